/*
 * Runs a drop-down list on a Qt combo box through Win32-style messages. The CComboBox methods pack
 * their arguments into SendMessage, and ComboDefault answers the CB_ and text messages on the
 * bridge's widget. Item text is kept twice, as a QString for display and as the program's own
 * bytes; reads, searches and sorting use the bytes. Adding, removing and choosing items by message
 * blocks the widget's signals, so the parent hears nothing, while opening the list notifies it
 * first.
 */
#include "platform/window/ComboBox.h"
#include "platform/window/private/ControlDefaults.h"
#include "platform/base/private/QtString.h"
#include <QAbstractItemView>
#include <QComboBox>
#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CComboBox, CWnd)

namespace {

// Each item keeps the program's bytes of its text (shown through the code-page table) and
// its item data.
constexpr int kTextRole = Qt::UserRole;
constexpr int kDataRole = Qt::UserRole + 1;

// Reads the stored bytes, not the displayed text, so lengths and comparisons stay in the program's
// own encoding.
CString ItemText(const QComboBox* c, int i)
{
    const QByteArray bytes = c->itemData(i, kTextRole).toByteArray();
    return CString(bytes.constData(), (int)bytes.size());
}

// The cast turns a WPARAM made from -1 back into -1, so a negative index fails the range test
// instead of looking huge.
bool ValidIndex(const QComboBox* c, WPARAM wParam)
{
    const int i = (int)(INT_PTR)wParam;
    return i >= 0 && i < c->count();
}

// An index outside 0 to count appends, which is how -1 means the end; a null text is stored as an
// empty one. Returns the index the item really got.
int InsertItem(QComboBox* c, int nIndex, const char* psz)
{
    const CString str(psz ? psz : "");
    if (nIndex < 0 || nIndex > c->count()) nIndex = c->count();
    // Signals stay blocked until the selection is settled, because Qt may change the current item
    // during the insert and would report it as a choice.
    c->blockSignals(true);
    c->insertItem(nIndex, ToQString(str));
    c->setItemData(nIndex, QByteArray(str.GetString(), str.GetLength()), kTextRole);
    c->setItemData(nIndex, QVariant::fromValue<qulonglong>(0), kDataRole);
    // A list with nothing chosen stays so: Qt chooses the first item it is given.
    if (c->count() == 1) c->setCurrentIndex(-1);
    c->blockSignals(false);
    return nIndex;
}

// Chooses an item (-1: none) as the program does, so the parent hears nothing.
void Choose(QComboBox* c, int i)
{
    c->blockSignals(true);
    c->setCurrentIndex(i);
    c->blockSignals(false);
}

// The first item after nStartAfter (wrapping round) whose text matches; CB_ERR for none.
int Find(const QComboBox* c, WPARAM wParam, const char* psz, bool bExact)
{
    if (!psz) return CB_ERR;
    const int n = c->count();
    const int nLen = (int)std::strlen(psz);
    int nStart = (int)(INT_PTR)wParam;
    // An index out of range searches the whole list. With three items and a start of 1 the order
    // is 2, 0, 1, so the start item is tried last. An empty list never enters the loop, which
    // keeps the modulo from dividing by zero.
    if (nStart < -1 || nStart >= n) nStart = -1;
    for (int k = 1; k <= n; k++) {
        const int i = (nStart + k) % n;
        const CString str = ItemText(c, i);
        if (bExact ? str.CompareNoCase(psz) == 0 : str.Left(nLen).CompareNoCase(psz) == 0) return i;
    }
    return CB_ERR;
}

const char kDroppedWidth[] = "vintrelloDroppedWidth";

// An unset property reads as 0, so the control's own width is the floor: for a control 120 wide, a
// set width of 200 gives 200 and one of 80 gives 120.
int DroppedWidth(const QComboBox* c)
{
    return std::max(c->width(), c->property(kDroppedWidth).toInt());
}

class CComboWidget : public QComboBox
{
public:
    using QComboBox::QComboBox;
    // The parent is notified before the width is read and the list opens, so items it adds on
    // CBN_DROPDOWN show in the same opening.
    void showPopup() override
    {
        if (CWndBridge* b = CWndBridge::ForWidget(this)) b->NotifyParent(CBN_DROPDOWN);
        // The parent's answer may have filled or emptied the list, or closed the control.
        view()->setMinimumWidth(DroppedWidth(this));
        QComboBox::showPopup();
    }
};

} // namespace

QWidget* MakeComboWidget(QWidget* pParent)
{
    return new CComboWidget(pParent);
}

// Returns true with *pResult set when the message was handled; false leaves *pResult untouched,
// for a widget that is no combo box or a message not listed here.
bool ComboDefault(CWndBridge* b, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* c = qobject_cast<QComboBox*>(b->Widget());
    if (!c) return false;
    const char* psz = (const char*)lParam;
    switch (message) {
    case CB_RESETCONTENT:
        c->blockSignals(true);
        c->clear();
        c->blockSignals(false);
        *pResult = CB_OKAY;
        return true;
    case CB_ADDSTRING: {
        int nAt = c->count();
        // Walking past equal texts puts a duplicate after the earlier ones: adding "pear" to
        // "apple", "Pear", "plum" gives index 2. This relies on the list being in order already,
        // and CB_INSERTSTRING does not sort.
        if (b->m_dwStyle & CBS_SORT) {
            nAt = 0;
            while (nAt < c->count() && ItemText(c, nAt).CompareNoCase(psz ? psz : "") <= 0) nAt++;
        }
        *pResult = InsertItem(c, nAt, psz);
        return true;
    }
    case CB_INSERTSTRING: {
        const int i = (int)(INT_PTR)wParam;
        // InsertItem would append for a bad index, so the error has to be caught before the call.
        if (i < -1 || i > c->count()) { *pResult = CB_ERR; return true; }
        *pResult = InsertItem(c, i, psz);
        return true;
    }
    case CB_DELETESTRING:
        if (!ValidIndex(c, wParam)) { *pResult = CB_ERR; return true; }
        c->blockSignals(true);
        c->removeItem((int)wParam);
        c->blockSignals(false);
        *pResult = c->count();
        return true;
    case CB_GETCOUNT:
        *pResult = c->count();
        return true;
    case CB_GETCURSEL:
        *pResult = c->currentIndex() < 0 ? CB_ERR : c->currentIndex();
        return true;
    case CB_SETCURSEL: {
        const int i = (int)(INT_PTR)wParam;
        const bool bValid = ValidIndex(c, wParam);
        // A bad index clears the choice just as -1 does, and both answer CB_ERR.
        Choose(c, bValid ? i : -1);
        *pResult = bValid ? i : CB_ERR;
        return true;
    }
    case CB_GETLBTEXTLEN:
        *pResult = ValidIndex(c, wParam) ? ItemText(c, (int)wParam).GetLength() : CB_ERR;
        return true;
    case CB_GETLBTEXT: {
        if (!ValidIndex(c, wParam) || !lParam) { *pResult = CB_ERR; return true; }
        // The caller's buffer holds GetLBTextLen + 1 bytes, as the call requires.
        const CString str = ItemText(c, (int)wParam);
        std::memcpy((char*)lParam, str.GetString(), (size_t)str.GetLength() + 1);
        *pResult = str.GetLength();
        return true;
    }
    case CB_GETITEMDATA:
        *pResult = ValidIndex(c, wParam) ? (LRESULT)c->itemData((int)wParam, kDataRole).toULongLong() : CB_ERR;
        return true;
    case CB_SETITEMDATA:
        if (!ValidIndex(c, wParam)) { *pResult = CB_ERR; return true; }
        c->setItemData((int)wParam, QVariant::fromValue<qulonglong>((qulonglong)lParam), kDataRole);
        *pResult = CB_OKAY;
        return true;
    case CB_FINDSTRING: case CB_FINDSTRINGEXACT:
        *pResult = Find(c, wParam, psz, message == CB_FINDSTRINGEXACT);
        return true;
    case CB_SELECTSTRING: {
        const int i = Find(c, wParam, psz, false);
        // Unlike CB_SETCURSEL, a failed search leaves the present choice alone.
        if (i != CB_ERR) Choose(c, i);
        *pResult = i;
        return true;
    }
    case CB_SHOWDROPDOWN:
        // showPopup is virtual, so opening a CComboWidget by message sends the parent CBN_DROPDOWN
        // too.
        if (wParam) c->showPopup();
        else c->hidePopup();
        *pResult = TRUE;
        return true;
    case CB_GETDROPPEDWIDTH:
        *pResult = DroppedWidth(c);
        return true;
    case CB_SETDROPPEDWIDTH:
        c->setProperty(kDroppedWidth, (int)wParam);
        *pResult = DroppedWidth(c);
        return true;
    case CB_GETDROPPEDSTATE:
        *pResult = c->view() && c->view()->isVisible();
        return true;
    case WM_GETTEXT: case WM_GETTEXTLENGTH: {
        // A drop-down list's text is its chosen item's.
        const CString str = c->currentIndex() < 0 ? CString() : ItemText(c, c->currentIndex());
        if (message == WM_GETTEXTLENGTH) { *pResult = str.GetLength(); return true; }
        const int nMax = (int)wParam;
        char* buf = (char*)lParam;
        *pResult = 0;
        if (!buf || nMax <= 0) return true;
        // One byte is kept back for the closing zero: "Violet" into a buffer of 5 copies "Viol"
        // and answers 4.
        const int n = std::min(str.GetLength(), nMax - 1);
        std::memcpy(buf, str.GetString(), (size_t)n);
        buf[n] = 0;
        *pResult = n;
        return true;
    }
    case WM_SETTEXT: {
        // A drop-down list has no text of its own: the text chooses the item it names exactly.
        const int i = Find(c, (WPARAM)-1, psz, true);
        if (i != CB_ERR) Choose(c, i);
        *pResult = i == CB_ERR ? CB_ERR : TRUE;
        return true;
    }
    default:
        return false;
    }
}

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("COMBOBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}

void CComboBox::ResetContent() { SendMessage(CB_RESETCONTENT); }
int CComboBox::AddString(LPCTSTR lpszString) { return (int)SendMessage(CB_ADDSTRING, 0, (LPARAM)lpszString); }
int CComboBox::InsertString(int nIndex, LPCTSTR lpszString)
{
    return (int)SendMessage(CB_INSERTSTRING, (WPARAM)(INT_PTR)nIndex, (LPARAM)lpszString);
}
int CComboBox::DeleteString(UINT nIndex) { return (int)SendMessage(CB_DELETESTRING, nIndex); }
// The const queries cast constness away to call SendMessage; the messages they send only read the
// widget.
int CComboBox::GetCount() const { return (int)const_cast<CComboBox*>(this)->SendMessage(CB_GETCOUNT); }
int CComboBox::GetCurSel() const { return (int)const_cast<CComboBox*>(this)->SendMessage(CB_GETCURSEL); }
int CComboBox::SetCurSel(int nSelect) { return (int)SendMessage(CB_SETCURSEL, (WPARAM)(INT_PTR)nSelect); }
int CComboBox::GetLBText(int nIndex, LPTSTR lpszText) const
{
    return (int)const_cast<CComboBox*>(this)->SendMessage(CB_GETLBTEXT, (WPARAM)(INT_PTR)nIndex, (LPARAM)lpszText);
}
void CComboBox::GetLBText(int nIndex, CString& rString) const
{
    rString.Empty();
    // The length call doubles as the index check, since CB_ERR is negative. The extra byte in the
    // buffer takes the closing zero that CB_GETLBTEXT copies along.
    const int n = GetLBTextLen(nIndex);
    if (n < 0) return;
    std::string buf((size_t)n + 1, '\0');
    if (GetLBText(nIndex, &buf[0]) == CB_ERR) return;
    rString = CString(buf.c_str());
}
int CComboBox::GetLBTextLen(int nIndex) const
{
    return (int)const_cast<CComboBox*>(this)->SendMessage(CB_GETLBTEXTLEN, (WPARAM)(INT_PTR)nIndex);
}
DWORD_PTR CComboBox::GetItemData(int nIndex) const
{
    return (DWORD_PTR)const_cast<CComboBox*>(this)->SendMessage(CB_GETITEMDATA, (WPARAM)(INT_PTR)nIndex);
}
int CComboBox::SetItemData(int nIndex, DWORD_PTR dwItemData)
{
    return (int)SendMessage(CB_SETITEMDATA, (WPARAM)(INT_PTR)nIndex, (LPARAM)dwItemData);
}
int CComboBox::FindString(int nStartAfter, LPCTSTR lpszString) const
{
    return (int)const_cast<CComboBox*>(this)->SendMessage(CB_FINDSTRING, (WPARAM)(INT_PTR)nStartAfter, (LPARAM)lpszString);
}
int CComboBox::FindStringExact(int nIndexStart, LPCTSTR lpszFind) const
{
    return (int)const_cast<CComboBox*>(this)->SendMessage(CB_FINDSTRINGEXACT, (WPARAM)(INT_PTR)nIndexStart, (LPARAM)lpszFind);
}
int CComboBox::SelectString(int nStartAfter, LPCTSTR lpszString)
{
    return (int)SendMessage(CB_SELECTSTRING, (WPARAM)(INT_PTR)nStartAfter, (LPARAM)lpszString);
}
void CComboBox::ShowDropDown(BOOL bShowIt) { SendMessage(CB_SHOWDROPDOWN, (WPARAM)bShowIt); }
BOOL CComboBox::GetDroppedState() const { return (BOOL)const_cast<CComboBox*>(this)->SendMessage(CB_GETDROPPEDSTATE); }
int CComboBox::GetDroppedWidth() const { return (int)const_cast<CComboBox*>(this)->SendMessage(CB_GETDROPPEDWIDTH); }
// Returns the width in effect, so a value below the control's own width gives back the control's.
int CComboBox::SetDroppedWidth(UINT nWidth) { return (int)SendMessage(CB_SETDROPPEDWIDTH, (WPARAM)nWidth); }
