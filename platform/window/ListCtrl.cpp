/*
 * Implements a report-view list and its header on a QTreeWidget, with rows as top-level items.
 * Tree and Row turn a wrapper and an index into Qt objects or null, and the public methods turn
 * that null into their failure value. A cell's text is held both as display text and as raw bytes:
 * SetCell writes the two together and GetItemText reads the bytes. Qt lays rows out in the
 * viewport while callers use coordinates of the whole list widget, so rectangles and points are
 * mapped between the two. Columns must exist before InsertItem can keep a row's text.
 */
#include "platform/window/ListCtrl.h"
#include "platform/window/private/ControlDefaults.h"
#include "platform/base/private/QtString.h"
#include <QHeaderView>
#include <QPainter>
#include <QTreeWidget>

IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)
IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

namespace {

// Each cell keeps the program's bytes of its text; the row keeps its item data.
constexpr int kTextRole = Qt::UserRole;
// Item data sits in column 0 under this role. InsertColumn shifts only the text and its bytes, so
// the value stays in place when a new column 0 pushes the cells right.
constexpr int kDataRole = Qt::UserRole + 1;

QTreeWidget* Tree(const CWnd* pWnd)
{
    return qobject_cast<QTreeWidget*>(pWnd->GetQWidget());
}

// Null for an index outside the rows or a window without a tree, so a non-null row also proves
// that Tree(pWnd) is not null.
QTreeWidgetItem* Row(const CWnd* pWnd, int nItem)
{
    QTreeWidget* t = Tree(pWnd);
    return t && nItem >= 0 && nItem < t->topLevelItemCount() ? t->topLevelItem(nItem) : nullptr;
}

// A null text counts as empty. The bytes are stored beside the display text so that reading a cell
// back does not depend on converting the QString.
void SetCell(QTreeWidgetItem* pRow, int nCol, const char* psz)
{
    const CString str(psz ? psz : "");
    pRow->setText(nCol, ToQString(str));
    pRow->setData(nCol, kTextRole, QByteArray(str.GetString(), str.GetLength()));
}

} // namespace

QWidget* MakeListWidget(const CREATESTRUCT& cs, QWidget* pParent)
{
    auto* t = new QTreeWidget(pParent);
    t->setRootIsDecorated(false);
    // Qt then takes one row's height for all of them, so rows must not differ in height.
    t->setUniformRowHeights(true);
    t->setItemsExpandable(false);
    t->setAllColumnsShowFocus(true);
    // InsertColumn takes the tree's count as the columns added so far. With Qt's initial single
    // column left in place, the first insert would push an empty extra column to the right.
    t->setColumnCount(0);
    t->header()->setStretchLastSection(false);
    t->header()->setSectionsMovable(false);
    t->header()->setSectionsClickable(!(cs.style & LVS_NOSORTHEADER));
    t->setHeaderHidden(cs.style & LVS_NOCOLUMNHEADER);
    t->setSelectionMode((cs.style & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection
                                                   : QAbstractItemView::ExtendedSelection);
    if (!(cs.dwExStyle & WS_EX_CLIENTEDGE) && !(cs.style & WS_BORDER)) t->setFrameShape(QFrame::NoFrame);
    return t;
}

bool ListPaintTakenOver(CWndBridge* b, QEvent* pEvent)
{
    // The class's WM_PAINT; when it asks for the default, the list draws itself, otherwise
    // what the class drew on the client area is shown over the rows.
    auto* t = qobject_cast<QTreeWidget*>(b->Widget());
    if (!t || !b->m_pWnd) return false;
    CWndBridge::Dispatch d;
    d.message = WM_PAINT;
    d.pEvent = pEvent;
    // The outer dispatch is saved and put back, because d lives on this stack frame and must not
    // stay reachable after the return.
    CWndBridge::Dispatch* pOld = b->m_pDispatch;
    b->m_pDispatch = &d;
    b->m_pWnd->WindowProc(WM_PAINT, 0, 0);
    b->m_pDispatch = pOld;
    // The widget is asked for again because the handler may have destroyed it; t must not be used
    // in that case.
    if (d.bDefaultDone || !b->Widget()) return true;
    QWidget* view = t->viewport();
    QPainter p(view);
    // The backing image starts at the list's corner, not the viewport's. With no frame and a
    // header 24 pixels high, the copy starts at (0, 24) in the image and lands at (0, 0) in the
    // viewport.
    p.drawImage(QPoint(0, 0), b->Backing(), QRect(view->mapTo(t, QPoint(0, 0)), view->size()));
    return true;
}

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("SysListView32", nullptr, dwStyle, rect, pParentWnd, nID);
}

int CListCtrl::InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat, int nWidth)
{
    QTreeWidget* t = Tree(this);
    if (!t || nCol < 0) return -1;
    const int n = t->columnCount();
    if (nCol > n) nCol = n;
    QTreeWidgetItem* h = t->headerItem();
    // The new last column gives the shift a free place, and copying from right to left keeps a
    // text from being overwritten before it has moved. Inserting at 1 among 3 columns copies 2 to
    // 3, then 1 to 2, and column 1 is then emptied.
    t->setColumnCount(n + 1);
    // The later columns move one place on, headings and cells alike.
    for (int c = n; c > nCol; c--) h->setText(c, h->text(c - 1));
    for (int r = 0; r < t->topLevelItemCount(); r++) {
        QTreeWidgetItem* row = t->topLevelItem(r);
        for (int c = n; c > nCol; c--) {
            row->setText(c, row->text(c - 1));
            row->setData(c, kTextRole, row->data(c - 1, kTextRole));
        }
        SetCell(row, nCol, "");
    }
    h->setText(nCol, ToQString(lpszColumnHeading ? lpszColumnHeading : ""));
    const Qt::Alignment align = (nFormat & LVCFMT_RIGHT) ? Qt::AlignRight : (nFormat & LVCFMT_CENTER) ? Qt::AlignHCenter : Qt::AlignLeft;
    h->setTextAlignment(nCol, align | Qt::AlignVCenter);
    // A negative width, the default, leaves the section at the width Qt gave it.
    if (nWidth >= 0) t->header()->resizeSection(nCol, nWidth);
    return nCol;
}

int CListCtrl::GetColumnWidth(int nCol) const
{
    QTreeWidget* t = Tree(this);
    return t && nCol >= 0 && nCol < t->columnCount() ? t->header()->sectionSize(nCol) : 0;
}

BOOL CListCtrl::SetColumnWidth(int nCol, int cx)
{
    QTreeWidget* t = Tree(this);
    if (!t || nCol < 0 || nCol >= t->columnCount()) return FALSE;
    t->header()->resizeSection(nCol, cx < 0 ? 0 : cx);
    return TRUE;
}

// The wrapper is made on the first call; later calls find it through the header's bridge and
// return the same object.
CHeaderCtrl* CListCtrl::GetHeaderCtrl() const
{
    QTreeWidget* t = Tree(this);
    if (!t) return nullptr;
    QWidget* h = t->header();
    if (CWndBridge* hb = CWndBridge::FromWidget(h)) return DYNAMIC_DOWNCAST(CHeaderCtrl, hb->m_pWnd);
    auto* pHeader = new CHeaderCtrl;
    if (!pHeader->AttachHeader(h)) {
        delete pHeader;
        return nullptr;
    }
    return pHeader;
}

BOOL CHeaderCtrl::AttachHeader(QWidget* pHeader)
{
    // The header widget becomes a window of its own, which the layer owns with its wrapper.
    auto* b = new CWndBridge(pHeader, WndKind::Header);
    b->m_pDefaultWnd = this;
    return AttachWidget(pHeader);
}

int CHeaderCtrl::GetItemCount() const
{
    auto* h = qobject_cast<QHeaderView*>(GetQWidget());
    return h ? h->count() : 0;
}

BOOL CHeaderCtrl::GetItemRect(int nIndex, LPRECT lpRect) const
{
    auto* h = qobject_cast<QHeaderView*>(GetQWidget());
    if (!h || !lpRect || nIndex < 0 || nIndex >= h->count()) return FALSE;
    // The position allows for horizontal scrolling, so x is negative for a column scrolled partly
    // out on the left.
    const int x = h->sectionViewportPosition(nIndex);
    *lpRect = RECT{x, 0, x + h->sectionSize(nIndex), h->height()};
    return TRUE;
}

int CListCtrl::GetItemCount() const
{
    QTreeWidget* t = Tree(this);
    return t ? t->topLevelItemCount() : 0;
}

int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem)
{
    QTreeWidget* t = Tree(this);
    if (!t || nItem < 0) return -1;
    if (nItem > t->topLevelItemCount()) nItem = t->topLevelItemCount();
    auto* row = new QTreeWidgetItem;
    for (int c = 0; c < t->columnCount(); c++) SetCell(row, c, "");
    // Without columns the text is dropped: a column inserted later starts with empty cells in the
    // existing rows.
    if (t->columnCount() > 0) SetCell(row, 0, lpszItem);
    row->setData(0, kDataRole, QVariant::fromValue<qulonglong>(0));
    t->insertTopLevelItem(nItem, row);
    return nItem;
}

BOOL CListCtrl::DeleteItem(int nItem)
{
    // Deleting a tree item also takes it out of its tree. For a bad index row is null, the delete
    // does nothing and the answer is FALSE.
    QTreeWidgetItem* row = Row(this, nItem);
    delete row;
    return row != nullptr;
}

BOOL CListCtrl::DeleteAllItems()
{
    QTreeWidget* t = Tree(this);
    if (!t) return FALSE;
    t->clear();
    return TRUE;
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR lpszText)
{
    QTreeWidgetItem* row = Row(this, nItem);
    if (!row || nSubItem < 0 || nSubItem >= Tree(this)->columnCount()) return FALSE;
    SetCell(row, nSubItem, lpszText);
    return TRUE;
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const
{
    QTreeWidgetItem* row = Row(this, nItem);
    if (!row || nSubItem < 0 || nSubItem >= Tree(this)->columnCount()) return CString();
    const QByteArray bytes = row->data(nSubItem, kTextRole).toByteArray();
    return CString(bytes.constData(), (int)bytes.size());
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData)
{
    QTreeWidgetItem* row = Row(this, nItem);
    if (!row) return FALSE;
    row->setData(0, kDataRole, QVariant::fromValue<qulonglong>((qulonglong)dwData));
    return TRUE;
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const
{
    // A bad index and a row whose value was not set both give 0.
    QTreeWidgetItem* row = Row(this, nItem);
    return row ? (DWORD_PTR)row->data(0, kDataRole).toULongLong() : 0;
}

BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const
{
    QTreeWidgetItem* row = Row(this, nItem);
    if (!row || !lpRect) return FALSE;
    QTreeWidget* t = Tree(this);
    QRect rc = t->visualItemRect(row);
    // The row across all columns, as the list lays it out.
    int nRight = 0;
    for (int c = 0; c < t->columnCount(); c++) nRight = std::max(nRight, t->header()->sectionViewportPosition(c) + t->header()->sectionSize(c));
    rc.setLeft(t->header()->sectionViewportPosition(0) < 0 ? rc.left() : std::min(rc.left(), 0));
    // QRect's right edge is inclusive, hence the -1. Unscrolled columns of 100 and 50 give nRight
    // 150 and a right edge of 149, so the width is 150 and RECT's exclusive right edge comes out
    // at 150.
    if (nCode == LVIR_BOUNDS) rc.setRight(nRight - 1);
    const QPoint at = t->viewport()->mapTo(t, rc.topLeft());
    *lpRect = RECT{at.x(), at.y(), at.x() + rc.width(), at.y() + rc.height()};
    return TRUE;
}

BOOL CListCtrl::GetSubItemRect(int nItem, int nSubItem, int nArea, CRect& ref) const
{
    QTreeWidget* t = Tree(this);
    if (!t || nSubItem < 0 || nSubItem >= t->columnCount()) return FALSE;
    RECT rc;
    if (!GetItemRect(nItem, &rc, LVIR_BOUNDS)) return FALSE;
    const int x = t->viewport()->mapTo(t, QPoint(t->header()->sectionViewportPosition(nSubItem), 0)).x();
    ref = CRect(x, rc.top, x + t->header()->sectionSize(nSubItem), rc.bottom);
    return TRUE;
}

int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    if (pFlags) *pFlags = 0;
    QTreeWidget* t = Tree(this);
    if (!t) return -1;
    const QPoint inView = t->viewport()->mapFrom(t, QPoint(pt.x, pt.y));
    if (!t->viewport()->rect().contains(inView)) return -1;
    // Looking at x = 0 makes the whole line count, so a point to the right of the last column
    // still finds its row.
    QTreeWidgetItem* row = t->itemAt(QPoint(0, inView.y()));
    return row ? t->indexOfTopLevelItem(row) : -1;
}

int CListCtrl::GetSelectionMark() const
{
    QTreeWidget* t = Tree(this);
    if (!t || !t->currentItem()) return -1;
    return t->indexOfTopLevelItem(t->currentItem());
}

BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask)
{
    QTreeWidgetItem* row = Row(this, nItem);
    if (!row) return FALSE;
    // A bit takes effect only when nMask names it: LVIS_SELECTED in the mask with nState 0
    // deselects the row.
    if (nMask & LVIS_SELECTED) row->setSelected((nState & LVIS_SELECTED) != 0);
    // NoUpdate moves the focus without touching the selection, which Qt would otherwise change
    // along with the current item.
    if ((nMask & LVIS_FOCUSED) && (nState & LVIS_FOCUSED)) Tree(this)->setCurrentItem(row, 0, QItemSelectionModel::NoUpdate);
    return TRUE;
}
