/*
 * Runs Win32-style windows on top of Qt widgets. A CWndBridge joins a widget to its CWnd, the
 * widget's address serves as the HWND, and a table under a mutex maps live handles to bridges.
 * CreateEx makes widget, bridge and link before it sends WM_CREATE; DestroyWindow sends the
 * closing messages down the tree, then drops the handles and the link. A message goes from
 * SendMessage through WindowProc to OnWndMsg and the message map, and falls to the bridge's
 * default processing when nothing handles it. Handlers may destroy their window, so handles are
 * looked up again after calls that run them.
 */
#include "platform/window/Wnd.h"
#include "platform/window/CreateHook.h"
#include "platform/base/private/QtGeometry.h"
#include "platform/window/private/WndBridge.h"
#include "platform/window/Cursor.h"
#include "platform/window/Controls.h"
#include "platform/window/ListBox.h"
#include "platform/window/private/WndScroll.h"
#include "platform/window/private/ControlDefaults.h"
#include "platform/base/private/QtString.h"
#include <QApplication>
#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QComboBox>
#include <QScreen>
#include <QCursor>
#include <algorithm>
#include <mutex>
#include <unordered_map>

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

namespace {

// Live windows by handle. Worker threads post through it, so it is guarded.
std::mutex g_handleMutex;
// An entry proves that a window lives, not that a CWnd stands behind it: the bridge's m_pWnd may
// be null. The mutex is not recursive, so do not call FromHandle or run a handler while holding
// it.
std::unordered_map<HWND, CWndBridge*> g_handles;

// Kept as a handle and not a pointer, so GetCapture finds null once the window has left the table.
HWND g_hCapture = nullptr;

// A top-level window that the layer made for a CWnd of the program.
class CWndWidget : public QWidget
{
public:
    explicit CWndWidget(QWidget* pParent, Qt::WindowFlags flags) : QWidget(pParent, flags)
    {
        // Tells Qt that painting covers all pixels, so Qt does not clear the background first; a
        // paint path that skips an area leaves old content there.
        setAttribute(Qt::WA_OpaquePaintEvent);
        // Without tracking, Qt reports mouse moves only while a button is held.
        setMouseTracking(true);
    }
};

// Picks the widget kind from the class name in any letter case and from the type bits of the
// style. "Button" with style 0x50010009 masks to 9 and becomes a RadioButton; BS_OWNERDRAW falls
// to PushButton. An empty or unknown name gives Custom. CreateEx and CreateQWidget both ask with
// the same record, so their answers agree.
WndKind KindFromClass(const CString& strClass, DWORD dwStyle)
{
    CString cls = strClass;
    cls.MakeUpper();
    if (cls == "BUTTON") {
        switch (dwStyle & BS_TYPEMASK) {
        case BS_CHECKBOX: case BS_AUTOCHECKBOX: case BS_3STATE: case BS_AUTO3STATE: return WndKind::CheckBox;
        case BS_RADIOBUTTON: case BS_AUTORADIOBUTTON: return WndKind::RadioButton;
        case BS_GROUPBOX: return WndKind::GroupBox;
        default: return WndKind::PushButton;
        }
    }
    if (cls == "STATIC") return (dwStyle & SS_TYPEMASK) == SS_ICON ? WndKind::IconStatic : WndKind::Static;
    if (cls == "EDIT") return (dwStyle & ES_MULTILINE) ? WndKind::MultiEdit : WndKind::Edit;
    if (cls == "SCROLLBAR") return WndKind::ScrollBar;
    if (cls == "COMBOBOX") return WndKind::ComboBox;
    if (cls == "SYSLISTVIEW32") return WndKind::ListCtrl;
    return WndKind::Custom;
}

} // namespace

// Qt hands out the number on the first call and the static keeps it, so later calls agree.
// Initialisation of a local static is thread-safe, which matters because messages are also posted
// from worker threads.
QEvent::Type CPostedMessageEvent::EventType()
{
    static const QEvent::Type type = (QEvent::Type)QEvent::registerEventType();
    return type;
}

// ---------------------------------------------------------------------------------------------
// CWnd: handles and creation

CWnd::CWnd() = default;

// By this point the derived part of the object is gone, so WM_DESTROY and WM_NCDESTROY reach
// CWnd's own handlers. A class that needs them in its overrides must destroy the window before its
// destructor ends.
CWnd::~CWnd()
{
    if (m_hWnd) DestroyWindow();
}

// Gives null for a null, unknown or destroyed handle, and also for a live window without a CWnd;
// use IsWindowHandle to tell these apart.
CWnd* CWnd::FromHandle(HWND hWnd)
{
    if (!hWnd) return nullptr;
    std::lock_guard<std::mutex> lock(g_handleMutex);
    auto it = g_handles.find(hWnd);
    return it == g_handles.end() ? nullptr : it->second->m_pWnd;
}

BOOL CWnd::IsWindowHandle(HWND hWnd)
{
    if (!hWnd) return FALSE;
    std::lock_guard<std::mutex> lock(g_handleMutex);
    return g_handles.count(hWnd) != 0;
}

CWndBridge* CWndBridge::FromHandle(HWND hWnd)
{
    if (!hWnd) return nullptr;
    std::lock_guard<std::mutex> lock(g_handleMutex);
    auto it = g_handles.find(hWnd);
    return it == g_handles.end() ? nullptr : it->second;
}

// The pointer serves only as a key here, so a widget that the layer did not register simply gives
// null.
CWndBridge* CWndBridge::FromWidget(const QWidget* pWidget)
{
    return pWidget ? FromHandle((HWND)pWidget) : nullptr;
}

// Climbs to the nearest widget with a bridge. Qt builds some controls from several widgets, such
// as a QPlainTextEdit with its viewport, and focus or input on an inner one must be traced to the
// control.
CWndBridge* CWndBridge::ForWidget(const QWidget* pWidget)
{
    for (const QWidget* w = pWidget; w; w = w->parentWidget()) {
        if (CWndBridge* b = FromWidget(w)) return b;
    }
    return nullptr;
}

QWidget* CWnd::GetQWidget() const
{
    return m_pBridge ? m_pBridge->Widget() : nullptr;
}

// An override may change cs, because CreateEx reads class, style, parent and position only
// afterwards. FALSE stops creation before any widget exists.
BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    return TRUE;
}

// Where the parent's client area starts in the parent widget: inside its frame, below its menu bar.
static QPoint ParentClientOrigin(const QWidget* w)
{
    // Qt places a child from the corner of the parent widget, the platform from the parent's
    // client area. With a client area starting at (2, 25), a child asked for at (10, 10) goes to
    // (12, 35). Top-level windows use screen coordinates and need no shift.
    if (!w || w->isWindow()) return QPoint(0, 0);
    const CWndBridge* pb = CWndBridge::FromWidget(w->parentWidget());
    return pb ? pb->ClientOrigin() : QPoint(0, 0);
}

// Builds the bare widget for the kind and turns style bits into Qt settings; bridge, text and
// geometry are CreateEx's work. A null result makes CreateEx fail.
QWidget* CWnd::CreateQWidget(const CREATESTRUCT& cs, QWidget* pParent)
{
    WndKind kind = KindFromClass(cs.lpszClass ? cs.lpszClass : "", (DWORD)cs.style);
    QWidget* w = nullptr;
    switch (kind) {
    case WndKind::PushButton: w = new QPushButton(pParent); break;
    case WndKind::CheckBox: w = new QCheckBox(pParent); break;
    case WndKind::RadioButton: {
        auto* r = new QRadioButton(pParent);
        // QRadioButton is exclusive among its siblings by default. Only the AUTO type should
        // behave so; with BS_RADIOBUTTON the program unchecks the others itself.
        r->setAutoExclusive((cs.style & BS_TYPEMASK) == BS_AUTORADIOBUTTON);
        w = r;
        break;
    }
    case WndKind::Static: case WndKind::IconStatic: case WndKind::GroupBox: {
        auto* l = new QLabel(pParent);
        // For a group box these low bits hold a button type: BS_GROUPBOX is 7, which matches
        // neither SS_CENTER nor SS_RIGHT, so its label goes to the left.
        l->setAlignment(((cs.style & SS_TYPEMASK) == SS_CENTER ? Qt::AlignHCenter
                         : (cs.style & SS_TYPEMASK) == SS_RIGHT ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
        l->setWordWrap(kind == WndKind::Static);
        // A static without SS_NOTIFY lets clicks through to the window below it. A group box keeps
        // them, but CreateEx puts it beneath its siblings, so the controls it surrounds still get
        // theirs.
        l->setAttribute(Qt::WA_TransparentForMouseEvents, !(cs.style & SS_NOTIFY) && kind != WndKind::GroupBox);
        w = l;
        break;
    }
    case WndKind::Edit: {
        auto* e = new QLineEdit(pParent);
        e->setFrame((cs.dwExStyle & WS_EX_CLIENTEDGE) || (cs.style & WS_BORDER));
        e->setReadOnly(cs.style & ES_READONLY);
        // ES_NUMBER refuses what the user types or pastes that is not a digit; the program's
        // own text is taken as given.
        if (cs.style & ES_NUMBER) e->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), e));
        w = e;
        break;
    }
    case WndKind::MultiEdit: {
        auto* e = new QPlainTextEdit(pParent);
        if (!(cs.dwExStyle & WS_EX_CLIENTEDGE) && !(cs.style & WS_BORDER)) e->setFrameShape(QFrame::NoFrame);
        e->setReadOnly(cs.style & ES_READONLY);
        e->setLineWrapMode((cs.style & ES_AUTOHSCROLL) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
        e->setHorizontalScrollBarPolicy((cs.style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        e->setVerticalScrollBarPolicy((cs.style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        // Qt leaves a margin round the text of a document by default; zero puts the text at the
        // edge of the control.
        e->document()->setDocumentMargin(0);
        w = e;
        break;
    }
    case WndKind::ComboBox:
        w = MakeComboWidget(pParent);
        break;
    case WndKind::ListCtrl:
        w = MakeListWidget(cs, pParent);
        break;
    // No widget is made for this kind, so w stays null and CreateEx returns FALSE.
    case WndKind::Header:
        break;
    case WndKind::ScrollBar:
        w = new QScrollBar((cs.style & SBS_VERT) ? Qt::Vertical : Qt::Horizontal, pParent);
        break;
    case WndKind::Custom: {
        // Plain Qt::Widget embeds the window in its parent; the flags below are for top-level
        // windows only. WS_POPUP | WS_CAPTION | WS_SYSMENU, for example, gives a dialog with a
        // title, a system menu and a close button, but no minimize or maximize button.
        Qt::WindowFlags flags = Qt::Widget;
        if (!(cs.style & WS_CHILD)) {
            bool bCaption = (cs.style & WS_CAPTION) == WS_CAPTION;
            if (cs.style & WS_POPUP) flags = bCaption ? Qt::Dialog : (Qt::Tool | Qt::FramelessWindowHint);
            else flags = Qt::Window;
            if (bCaption) {
                // CustomizeWindowHint turns off Qt's default title-bar set, so the window shows
                // just the parts added here.
                flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
                if (cs.style & WS_SYSMENU) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
                if (cs.style & WS_MINIMIZEBOX) flags |= Qt::WindowMinimizeButtonHint;
                if (cs.style & WS_MAXIMIZEBOX) flags |= Qt::WindowMaximizeButtonHint;
            } else {
                flags |= Qt::FramelessWindowHint;
            }
            if ((cs.dwExStyle & WS_EX_TOPMOST)) flags |= Qt::WindowStaysOnTopHint;
        }
        // Child windows of classes without a Qt counterpart get this widget too.
        w = new CWndWidget(pParent, flags);
        break;
    }
    }
    return w;
}

static AFX_CREATEWINDOWHOOK g_pfnCreateHook = nullptr;

// One hook serves all windows. The former one is returned so that the caller can put it back or
// pass calls on to it; null removes the hook.
AFX_CREATEWINDOWHOOK AfxSetCreateWindowHook(AFX_CREATEWINDOWHOOK pfnHook)
{
    AFX_CREATEWINDOWHOOK pfnOld = g_pfnCreateHook;
    g_pfnCreateHook = pfnHook;
    return pfnOld;
}

// Fails when this object already has a window. The order is fixed: callbacks settle cs, the widget
// and bridge are made and linked, text and geometry are set, WM_CREATE runs, and the window is
// shown last. Messages cannot run before the link, as SendMessage returns 0 without a bridge.
BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    int x, int y, int nWidth, int nHeight, HWND hWndParent, UINT_PTR nIDorHMenu,
                    LPVOID lpParam)
{
    if (m_hWnd) return FALSE;
    CREATESTRUCT cs = {};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = (LONG)dwStyle;
    cs.x = x; cs.y = y; cs.cx = nWidth; cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = (HMENU)nIDorHMenu;
    cs.lpCreateParams = lpParam;
    // Both callbacks may rewrite cs, so the kind, parent and style must be taken from cs after
    // them and not from the arguments.
    if (!PreCreateWindow(cs)) return FALSE;
    if (g_pfnCreateHook && !g_pfnCreateHook(cs)) return FALSE;
    const WndKind kind = KindFromClass(cs.lpszClass ? cs.lpszClass : "", (DWORD)cs.style);
    if (kind == WndKind::ScrollBar) AlignScrollBarControl(cs);

    CWndBridge* pParentBridge = CWndBridge::FromHandle(cs.hwndParent);
    QWidget* pParentWidget = pParentBridge ? pParentBridge->Widget() : nullptr;
    bool bChild = (cs.style & WS_CHILD) != 0;
    QWidget* w = CreateQWidget(cs, bChild ? pParentWidget : nullptr);
    if (!w) return FALSE;
    // The flags are passed again because setParent with the parent alone would turn the window
    // into an embedded child.
    if (!bChild && pParentWidget) {
        // An owned top-level window stays above its owner.
        w->setParent(pParentWidget->window(), w->windowFlags());
    }
    // An explicit hide is needed: Qt shows a child together with its parent unless it was hidden
    // on purpose, even when WS_VISIBLE was not asked for.
    w->hide();
    CWndBridge* b = new CWndBridge(w, kind);
    // Visibility is left out of the stored style because GetStyle reads it from the widget each
    // time.
    b->m_dwStyle = (DWORD)cs.style & ~WS_VISIBLE;
    b->m_dwExStyle = cs.dwExStyle;
    b->m_nID = bChild ? (int)(UINT_PTR)cs.hMenu : 0;
    if (cs.lpszName) {
        if (!bChild) w->setWindowTitle(ToQString(cs.lpszName));
    }
    AttachWidget(w);
    if (kind == WndKind::ScrollBar) LinkScrollBarControl(b);
    // A child takes its text through WM_SETTEXT, so its class can meet that message before
    // WM_CREATE. A top-level window has its title on the widget already, and the bridge keeps the
    // original bytes beside it.
    if (cs.lpszName && bChild) SetWindowText(cs.lpszName);
    else if (cs.lpszName) b->setProperty("wndText", QByteArray(cs.lpszName));
    if (cs.style & WS_DISABLED) w->setEnabled(false);
    // A group box paints none of its inside, so the controls it holds show whichever comes
    // first in the template: it sits beneath its siblings.
    if (kind == WndKind::GroupBox) w->lower();
    // A drop-down combo box is given the height of its list dropped down; the box itself is
    // as high as the platform makes one.
    if (kind == WndKind::ComboBox && (cs.style & 3) >= CBS_DROPDOWN && cs.cy > w->sizeHint().height())
        cs.cy = w->sizeHint().height();
    // Geometry: the outer rectangle; with no frame the client is the same.
    const QPoint at = QPoint(cs.x, cs.y) + (bChild ? ParentClientOrigin(w) : QPoint(0, 0));
    w->setGeometry(at.x(), at.y(), cs.cx > 0 ? cs.cx : 0, cs.cy > 0 ? cs.cy : 0);
    // The window says which part of it is its client area before it hears WM_CREATE.
    b->CalcClientArea(true);
    // Working out the client area can run the program's own handler, which may destroy the window
    // or hand it to another CWnd; creation then stops here.
    if (!IsWindowHandle(m_hWnd) || m_pBridge != b) return FALSE;

    // An answer of -1 from WM_CREATE refuses the window. It is complete by now, so it goes through
    // the full DestroyWindow path with its closing messages.
    LRESULT lr = SendMessage(WM_CREATE, 0, (LPARAM)&cs);
    if (lr == -1) {
        DestroyWindow();
        return FALSE;
    }
    // Shown only after WM_CREATE, so children made in that handler are there when the window first
    // appears.
    if (cs.style & WS_VISIBLE) ShowWindow(SW_SHOW);
    return TRUE;
}

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    // WS_CHILD is forced on, so nID becomes the control ID. Right and bottom are exclusive: {10,
    // 20, 110, 45} makes a window 100 wide and 25 high. The context arrives in the handler as
    // lpCreateParams.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, pParentWnd ? pParentWnd->m_hWnd : nullptr,
                    nID, (LPVOID)pContext);
}

// Sets the link in both directions: the bridge's m_pWnd and this object's m_pBridge and m_hWnd.
// The three belong together, and code that changes one must change the others. The widget must
// have its bridge in the handle table by now.
BOOL CWnd::AttachWidget(QWidget* pWidget)
{
    CWndBridge* b = CWndBridge::FromWidget(pWidget);
    if (!b) return FALSE;
    b->m_pWnd = this;
    m_pBridge = b;
    m_hWnd = b->Handle();
    return TRUE;
}

// Takes an existing window into an object that has none. PreSubclassWindow does not run here,
// unlike in SubclassWindow.
BOOL CWnd::Attach(HWND hWnd)
{
    if (m_hWnd || !hWnd) return FALSE;
    CWndBridge* b = CWndBridge::FromHandle(hWnd);
    if (!b) return FALSE;
    b->m_pWnd = this;
    m_pBridge = b;
    m_hWnd = hWnd;
    return TRUE;
}

// Lets go of the window without destroying it; the caller gets the handle, or null when there was
// none. The bridge's pointer is cleared only if it still names this object, since another CWnd may
// have taken the window over.
HWND CWnd::Detach()
{
    HWND h = m_hWnd;
    if (m_pBridge && m_pBridge->m_pWnd == this) m_pBridge->m_pWnd = nullptr;
    m_pBridge = nullptr;
    m_hWnd = nullptr;
    return h;
}

// Takes the window from the CWnd that held it. The old object loses handle and bridge, so its
// destructor will not destroy a window that is no longer its own. PreSubclassWindow comes last,
// when an override can already use the window.
BOOL CWnd::SubclassWindow(HWND hWnd)
{
    CWndBridge* b = CWndBridge::FromHandle(hWnd);
    if (!b || m_hWnd) return FALSE;
    if (b->m_pWnd && b->m_pWnd != this) {
        CWnd* pOld = b->m_pWnd;
        pOld->m_pBridge = nullptr;
        pOld->m_hWnd = nullptr;
    }
    b->m_pWnd = this;
    m_pBridge = b;
    m_hWnd = hWnd;
    PreSubclassWindow();
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    if (!pParent) return FALSE;
    CWnd* pItem = pParent->GetDlgItem((int)nID);
    if (!pItem) return FALSE;
    // The handle must be read before the item is emptied below, because the item is the only
    // source for it here.
    HWND h = pItem->m_hWnd;
    CWndBridge* b = CWndBridge::FromHandle(h);
    if (!b || m_hWnd) return FALSE;
    pItem->m_pBridge = nullptr;
    pItem->m_hWnd = nullptr;
    b->m_pWnd = this;
    m_pBridge = b;
    m_hWnd = h;
    PreSubclassWindow();
    return TRUE;
}

// Gives the window back to the default object kept in the bridge, if it has one. Bridge and handle
// are saved first because Detach clears both members.
HWND CWnd::UnsubclassWindow()
{
    CWndBridge* b = m_pBridge;
    HWND h = m_hWnd;
    Detach();
    if (b && b->m_pDefaultWnd) {
        b->m_pWnd = b->m_pDefaultWnd;
        b->m_pDefaultWnd->m_pBridge = b;
        b->m_pDefaultWnd->m_hWnd = h;
    }
    return h;
}

// Runs the closing messages through the children, depth first: a child gets WM_DESTROY before its
// own children and WM_NCDESTROY after them. No widget is deleted here; Qt deletes children
// together with their parent widget. Marking the bridge first makes a DestroyWindow call from one
// of these handlers return at once.
void CWnd::DetachTree()
{
    // Children first learn that their window is going.
    QWidget* w = GetQWidget();
    if (!w) return;
    const auto kids = w->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* k : kids) {
        CWndBridge* kb = CWndBridge::FromWidget(k);
        if (!kb || kb->m_bDestroying) continue;
        kb->m_bDestroying = true;
        if (CWnd* pKid = kb->m_pWnd) {
            pKid->SendMessage(WM_DESTROY);
            pKid->DetachTree();
            pKid->SendMessage(WM_NCDESTROY);
            // The handler may have detached the child or given the window to another object; only
            // an object still linked is unlinked here.
            if (pKid->m_pBridge == kb) {
                pKid->Detach();
                pKid->PostNcDestroy();
            }
        }
    }
}

BOOL CWnd::DestroyWindow()
{
    CWndBridge* b = m_pBridge;
    if (!b) return FALSE;
    // A handler of the closing messages may call DestroyWindow again; this ends the second call
    // before it repeats them.
    if (b->m_bDestroying) return TRUE;
    b->m_bDestroying = true;
    QWidget* w = b->Widget();
    HWND h = m_hWnd;
    // Released while the window can still receive WM_CAPTURECHANGED.
    if (g_hCapture == h) ReleaseCapture();
    // Stopped before WM_DESTROY so that no tick reaches a window half taken down. deleteLater is
    // used because this call may come from inside a timer's own tick.
    for (auto& t : b->m_timers) { t.second->stop(); t.second->deleteLater(); }
    b->m_timers.clear();
    SendMessage(WM_DESTROY);
    DetachTree();
    SendMessage(WM_NCDESTROY);
    // The widget vanishes at once but is deleted later from the event loop, since this call may be
    // running inside one of its event handlers.
    if (w) {
        w->hide();
        w->deleteLater();
    }
    // The bridge goes with the widget; the handle is dead from now on.
    {
        std::lock_guard<std::mutex> lock(g_handleMutex);
        g_handles.erase(h);
        // All descendants leave the table with the window, at any depth. Qt's inner widgets are in
        // this list too, but erasing an absent key does nothing.
        const auto kids = w ? w->findChildren<QWidget*>() : QList<QWidget*>();
        for (QWidget* k : kids) g_handles.erase((HWND)k);
    }
    // PostNcDestroy comes last and nothing touches a member after it, so an override may delete
    // the object.
    if (m_pBridge == b) {
        Detach();
        PostNcDestroy();
    }
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Message dispatch

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    // A map handler that returns FALSE ends up here as well, so the default processing still runs
    // after it.
    if (!OnWndMsg(message, wParam, lParam, &lResult)) lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

// Offers the message to the handlers and tells whether one took it. WM_COMMAND and WM_NOTIFY have
// their own routes; colour, measure and draw requests go to the control they concern first; the
// rest is looked up in the message map. FALSE sends the message on to DefWindowProc.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT lResult = 0;
    if (message == WM_COMMAND) {
        if (OnCommand(wParam, lParam)) {
            if (pResult) *pResult = 1;
            return TRUE;
        }
        return FALSE;
    }
    if (message == WM_NOTIFY) {
        if (OnNotify(wParam, lParam, &lResult)) {
            if (pResult) *pResult = lResult;
            return TRUE;
        }
        return FALSE;
    }
    void* pExtra = nullptr;
    UINT nLookup = message;
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
        // The controls' colour requests: the parent may answer, otherwise the control itself.
        CWnd* pCtl = CWnd::FromHandle((HWND)lParam);
        // The colour messages are consecutive, so the distance from the first one is the control
        // type: on the platform WM_CTLCOLORSTATIC, 0x0138, minus 0x0132 gives 6.
        UINT nCtlColor = message - WM_CTLCOLORMSGBOX;
        // The control's own map is asked before this window's map; an answer of 0 from the control
        // counts as none, and the search goes on here.
        if (pCtl && pCtl != this) {
            LRESULT lr = 0;
            if (pCtl->OnChildNotify(message, wParam, lParam, &lr)) {
                if (pResult) *pResult = lr;
                return TRUE;
            }
        }
        // All the colour messages share one map entry, filed under WM_CTLCOLOREDIT, and pExtra
        // tells the handler which type of control asks.
        nLookup = WM_CTLCOLOREDIT;
        pExtra = (void*)(UINT_PTR)nCtlColor;
    }
    // This message names its control by ID, not by handle, so the control must be a direct child
    // of this window. WM_DRAWITEM below carries a handle.
    if (message == WM_MEASUREITEM && lParam) {
        // An owner-drawn control measures its own items when its class can.
        if (CWnd* pCtl = GetDlgItem((int)((MEASUREITEMSTRUCT*)lParam)->CtlID)) {
            if (pCtl != this && pCtl->OnChildNotify(message, wParam, lParam, &lResult)) {
                if (pResult) *pResult = TRUE;
                return TRUE;
            }
        }
    }
    if (message == WM_DRAWITEM && lParam) {
        // An owner-drawn control draws itself when its class can.
        if (CWnd* pCtl = CWnd::FromHandle(((LPDRAWITEMSTRUCT)lParam)->hwndItem)) {
            if (pCtl != this && pCtl->OnChildNotify(message, wParam, lParam, &lResult)) {
                if (pResult) *pResult = TRUE;
                return TRUE;
            }
        }
    }
    const AFX_MSGMAP_ENTRY* pEntry = FindMessageEntry(GetMessageMap(), nLookup, 0, 0);
    if (!pEntry) return FALSE;
    if (!pEntry->pfn(this, wParam, lParam, &lResult, pExtra)) return FALSE;
    if (pResult) *pResult = lResult;
    return TRUE;
}

// The low word of wParam is the ID, the high word the notification code; lParam is the control's
// handle, or 0 for a menu or accelerator. The control sees its notification first, then OnCmdMsg
// looks for a handler.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT nID = LOWORD((DWORD)wParam);
    int nCode = HIWORD((DWORD)wParam);
    HWND hWndCtrl = (HWND)lParam;
    if (hWndCtrl) {
        // A control's notification: the control may handle it itself first.
        if (CWnd* pCtl = CWnd::FromHandle(hWndCtrl)) {
            LRESULT lr = 0;
            if (pCtl->OnChildNotify(WM_COMMAND, wParam, lParam, &lr)) return TRUE;
        }
        // Code 0 is a plain button click. As CN_COMMAND it reaches the same handler as a menu item
        // with that ID: wParam 0x000003E9 from a button runs the command handler for 1001.
        if (nCode == 0) nCode = CN_COMMAND;
    } else {
        nCode = CN_COMMAND;
        // Menu and accelerator commands check their update handler first, as the framework does.
        CCmdUI state;
        state.m_nID = nID;
        OnCmdMsg(nID, (int)CN_UPDATE_COMMAND_UI, &state, nullptr);
        // A disabled command counts as handled, so it reaches neither its handler nor the default
        // processing. An accelerator key can still be pressed while its menu item is grey.
        if (!state.m_bEnabled) return TRUE;
    }
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

// The control that sent the notification may answer first through its reflected handler; if it
// does not, this window's map is searched by notification code and control ID. A null header is
// refused.
BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pNMHDR = (NMHDR*)lParam;
    if (!pNMHDR) return FALSE;
    if (CWnd* pCtl = CWnd::FromHandle(pNMHDR->hwndFrom)) {
        if (pCtl->OnChildNotify(WM_NOTIFY, wParam, lParam, pResult)) return TRUE;
    }
    const AFX_MSGMAP_ENTRY* pEntry = FindMessageEntry(GetMessageMap(), WM_NOTIFY, pNMHDR->code, (UINT)pNMHDR->idFrom);
    if (!pEntry) return FALSE;
    return pEntry->pfn(this, wParam, lParam, pResult, nullptr);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

// Looks in the control's own map for the parent's message, filed under WM_REFLECT_BASE plus its
// number, so it cannot be mistaken for the same message sent to the control itself. Other
// messages, WM_DRAWITEM and WM_MEASUREITEM among them, give FALSE; a class that wants those
// overrides OnChildNotify.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT lr = 0;
    const AFX_MSGMAP* pMap = GetMessageMap();
    const AFX_MSGMAP_ENTRY* pEntry = nullptr;
    void* pExtra = nullptr;
    switch (message) {
    case WM_COMMAND:
        pEntry = FindMessageEntry(pMap, WM_REFLECT_BASE + WM_COMMAND, HIWORD((DWORD)wParam), 0);
        break;
    case WM_NOTIFY:
        if (lParam) pEntry = FindMessageEntry(pMap, WM_REFLECT_BASE + WM_NOTIFY, ((NMHDR*)lParam)->code, 0);
        break;
    case WM_CTLCOLORMSGBOX: case WM_CTLCOLOREDIT: case WM_CTLCOLORLISTBOX: case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG: case WM_CTLCOLORSCROLLBAR: case WM_CTLCOLORSTATIC:
        pEntry = FindMessageEntry(pMap, WM_REFLECT_BASE + WM_CTLCOLOREDIT, 0, 0);
        // The handler is not told which message came, so the control type takes the place of the
        // handle in lParam.
        lParam = (LPARAM)(message - WM_CTLCOLORMSGBOX);
        break;
    default:
        return FALSE;
    }
    if (!pEntry) return FALSE;
    BOOL bHandled = pEntry->pfn(this, wParam, lParam, &lr, pExtra);
    if (bHandled && pResult) *pResult = lr;
    // A control's own colour answer of 0 means "no brush": let the parent decide.
    if (bHandled && message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC && lr == 0) return FALSE;
    return bHandled;
}

// Runs the default processing for the message now in progress, with the parameters it was sent
// with. Outside a message there is no dispatch record and the result is 0.
LRESULT CWnd::Default()
{
    if (!m_pBridge || !m_pBridge->m_pDispatch) return 0;
    CWndBridge::Dispatch* d = m_pBridge->m_pDispatch;
    return DefWindowProc(d->message, d->wParam, d->lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_pBridge) return 0;
    return m_pBridge->RunDefault(message, wParam, lParam);
}

BOOL CWnd::PreTranslateMessage(MSG* pMsg)
{
    return FALSE;
}

// Offers a message to the target window and then to its ancestors, until one takes it. hWndStop is
// still asked but nothing above it; a top-level window also ends the walk, so an owner is not
// asked about its dialog's keys.
BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    for (HWND h = pMsg->hwnd; h; ) {
        CWnd* pWnd = CWnd::FromHandle(h);
        if (pWnd && pWnd->PreTranslateMessage(pMsg)) return TRUE;
        if (h == hWndStop) break;
        // Looked up anew because PreTranslateMessage may have destroyed the window; a dead handle
        // then ends the walk.
        CWndBridge* b = CWndBridge::FromHandle(h);
        QWidget* w = b ? b->Widget() : nullptr;
        if (!w || w->isWindow()) break;
        CWndBridge* pb = CWndBridge::ForWidget(w->parentWidget());
        h = pb ? pb->Handle() : nullptr;
    }
    return FALSE;
}

// Runs the message at once, before returning. The dispatch record lies on the stack and the former
// one is put back, so sends can nest: if a WM_SIZE handler sets the window text, Default means
// WM_SETTEXT inside that send and WM_SIZE again after it. The bridge is held in a local because
// the handler may clear m_pBridge.
LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_pBridge) return 0;
    CWndBridge* b = m_pBridge;
    CWndBridge::Dispatch d;
    d.message = message; d.wParam = wParam; d.lParam = lParam;
    CWndBridge::Dispatch* pOld = b->m_pDispatch;
    b->m_pDispatch = &d;
    LRESULT lr = WindowProc(message, wParam, lParam);
    // A window destroyed while the message ran keeps its bridge until the event loop deletes it.
    b->m_pDispatch = pOld;
    return lr;
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}

// Queues the message on the widget and can be called from any thread. The lock spans check and
// post, so the handle cannot leave the table in between. Qt owns the event from here on. The cast
// goes through QWidget* first so that the compiler converts to the QObject base properly.
BOOL PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    std::lock_guard<std::mutex> lock(g_handleMutex);
    auto it = g_handles.find(hWnd);
    if (it == g_handles.end()) return FALSE;
    QCoreApplication::postEvent((QObject*)(QWidget*)hWnd, new CPostedMessageEvent(message, wParam, lParam));
    return TRUE;
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep)
{
    QWidget* w = GetQWidget();
    if (!w) return;
    const auto kids = w->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* k : kids) {
        CWndBridge* kb = CWndBridge::FromWidget(k);
        // The list of children was taken before the loop, and a handler may have removed some of
        // them since; the lookup uses only the address, so a removed one is skipped.
        if (!kb || !kb->m_pWnd) continue;
        CWnd* pKid = kb->m_pWnd;
        pKid->SendMessage(message, wParam, lParam);
        // The child may have destroyed itself while handling the message, so its handle is checked
        // before the walk goes deeper.
        if (bDeep && CWnd::IsWindowHandle((HWND)k)) pKid->SendMessageToDescendants(message, wParam, lParam, TRUE);
    }
}

void CWnd::OnUpdateCmdUI(BOOL bDisableIfNoHndler)
{
}

// ---------------------------------------------------------------------------------------------
// Timers

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, void* lpfnTimer)
{
    if (!m_pBridge) return 0;
    // The bridge keeps the timer, and DestroyWindow stops those still running, so a window need
    // not kill its timers when it closes.
    m_pBridge->SetTimer(nIDEvent, nElapse);
    return nIDEvent;
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent)
{
    return m_pBridge && m_pBridge->KillTimer(nIDEvent);
}

// ---------------------------------------------------------------------------------------------
// Geometry

// A width or height from two edges or a caller, in the range a widget can take; computed
// wide, so edges from a damaged file cannot overflow.
static int ClampedSize(long long nSize)
{
    // Edges 10 and 5 give -5 and so 0. Right at the lowest int and left at the highest give
    // -4294967295, which a long long holds, and that becomes 0 too.
    return (int)std::clamp(nSize, 0LL, (long long)QWIDGETSIZE_MAX);
}

void CWnd::GetWindowRect(LPRECT lpRect) const
{
    QWidget* w = GetQWidget();
    if (!w || !lpRect) { if (lpRect) *lpRect = RECT{0, 0, 0, 0}; return; }
    // Screen coordinates in both cases. Qt gives a child's geometry relative to its parent, so its
    // corner is mapped to the screen; a top-level window counts with its frame.
    if (w->isWindow()) {
        *lpRect = FromQRect(w->frameGeometry());
    } else {
        *lpRect = FromQRect(QRect(w->mapToGlobal(QPoint(0, 0)), w->size()));
    }
}

void CWnd::GetClientRect(LPRECT lpRect) const
{
    QWidget* w = GetQWidget();
    if (!lpRect) return;
    if (!w) { *lpRect = RECT{0, 0, 0, 0}; return; }
    // The window's own scroll bars sit inside the widget, beside the client area.
    const QSize take = ScrollBarsTake(m_pBridge);
    // Always starts at (0, 0). A client area of 200 by 100 with a 17 pixel vertical bar gives 183
    // by 100; a bar wider than the area gives 0, not a negative width.
    const QSize area = m_pBridge->ClientArea().size();
    *lpRect = RECT{0, 0, std::max(0, area.width() - take.width()), std::max(0, area.height() - take.height())};
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint)
{
    // SWP_NOZORDER is needed with the null first argument, which would otherwise read as HWND_TOP
    // and raise the window.
    SetWindowPos(nullptr, x, y, nWidth, nHeight, SWP_NOZORDER | SWP_NOACTIVATE | (bRepaint ? 0 : SWP_NOREDRAW));
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint)
{
    MoveWindow(lpRect->left, lpRect->top, ClampedSize((long long)lpRect->right - lpRect->left),
               ClampedSize((long long)lpRect->bottom - lpRect->top), bRepaint);
}

// Works in the order position, size, frame, stacking, visibility, so a window shown by this call
// appears at its final place. The flags switch steps off, or ask for the frame, show and hide
// steps.
BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    QWidget* w = GetQWidget();
    if (!w) return FALSE;
    QRect outer = w->isWindow() ? w->frameGeometry() : w->geometry();
    QRect inner = w->geometry();
    // The caller gives the outer size but Qt's resize takes the inner one. With an outer 416 by
    // 339 round an inner 400 by 300, dw is 16 and dh is 39, and a request for 416 by 339 resizes
    // to 400 by 300.
    int dw = outer.width() - inner.width(), dh = outer.height() - inner.height();
    // A top-level window moves by its frame's corner, a child by its own: move() does both.
    // A child's position is in its parent's client area, which may start inside a frame.
    if (!(nFlags & SWP_NOMOVE)) w->move(QPoint(x, y) + ParentClientOrigin(w));
    if (!(nFlags & SWP_NOSIZE)) {
        const QSize old = w->size();
        w->resize(ClampedSize((long long)cx - dw), ClampedSize((long long)cy - dh));
        // A hidden window hears of its new size only when shown; its frame is asked now.
        if (w->size() != old && !w->isVisible() && !(nFlags & SWP_FRAMECHANGED)) m_pBridge->CalcClientArea(false);
    }
    if (nFlags & SWP_FRAMECHANGED) {
        // The frame is asked for again and drawn again (SWP_DRAWFRAME is the same flag).
        CWndBridge* b = m_pBridge;
        const bool bChanged = b->CalcClientArea(false);
        // The frame calculation can run the program's handler; if the window went or changed hands
        // there, the remaining steps are dropped.
        if (!IsWindowHandle((HWND)w) || m_pBridge != b) return TRUE;
        b->m_bNcPaintPending = true;
        if (!(nFlags & SWP_NOREDRAW)) b->MarkInvalid(w->rect(), true);
        // The client area can change while the widget keeps its size. Qt then reports no resize,
        // so WM_SIZE is sent from here.
        if (bChanged) {
            CRect rc;
            GetClientRect(&rc);
            SendMessage(WM_SIZE, 0, MAKELPARAM(rc.Width(), rc.Height()));
        }
    }
    if (!(nFlags & SWP_NOZORDER) && pWndInsertAfter == (const CWnd*)HWND_TOP) w->raise();
    if (nFlags & SWP_SHOWWINDOW) ShowWindow((nFlags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    if (nFlags & SWP_HIDEWINDOW) ShowWindow(SW_HIDE);
    return TRUE;
}

// Maps to the widget and then takes off the client area's offset. With the widget at (100, 100)
// and the client starting at (2, 25), screen point (150, 150) becomes (48, 25).
void CWnd::ScreenToClient(LPPOINT lpPoint) const
{
    QWidget* w = GetQWidget();
    if (!w || !lpPoint) return;
    *lpPoint = FromQPoint(w->mapFromGlobal(ToQPoint(*lpPoint)) - m_pBridge->ClientOrigin());
}

// Treats the rectangle as two points, which relies on RECT holding left, top, right, bottom in
// that order. The pointer must not be null; both corners shift alike, so the size stays.
void CWnd::ScreenToClient(LPRECT lpRect) const
{
    ScreenToClient((LPPOINT)&lpRect->left);
    ScreenToClient((LPPOINT)&lpRect->right);
}

// The exact reverse of ScreenToClient: the client offset is added before the widget maps to the
// screen.
void CWnd::ClientToScreen(LPPOINT lpPoint) const
{
    QWidget* w = GetQWidget();
    if (!w || !lpPoint) return;
    *lpPoint = FromQPoint(w->mapToGlobal(ToQPoint(*lpPoint) + m_pBridge->ClientOrigin()));
}

void CWnd::ClientToScreen(LPRECT lpRect) const
{
    ClientToScreen((LPPOINT)&lpRect->left);
    ClientToScreen((LPPOINT)&lpRect->right);
}

BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const
{
    QWidget* w = GetQWidget();
    if (!w || !lpwndpl) return FALSE;
    lpwndpl->length = sizeof(WINDOWPLACEMENT);
    lpwndpl->flags = 0;
    // Hidden is tested first, so a window that is hidden while minimized or maximized reports
    // SW_HIDE.
    lpwndpl->showCmd = !w->isVisible() ? SW_HIDE : w->isMinimized() ? SW_SHOWMINIMIZED
                       : w->isMaximized() ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    lpwndpl->ptMinPosition = POINT{-1, -1};
    lpwndpl->ptMaxPosition = POINT{-1, -1};
    QRect normal = w->isWindow() ? w->normalGeometry() : w->geometry();
    // Qt may have no restored geometry to give yet; the present one stands in for it.
    if (!normal.isValid()) normal = w->geometry();
    // The gap between outer and inner edges is the frame: outer left 100 and inner left 108 move
    // the normal rectangle's left edge by -8.
    QRect outer = w->isWindow() ? w->frameGeometry() : w->geometry();
    QRect inner = w->geometry();
    // The normal rectangle is the outer one, as the platform keeps it.
    normal.adjust(outer.left() - inner.left(), outer.top() - inner.top(),
                  outer.right() - inner.right(), outer.bottom() - inner.bottom());
    lpwndpl->rcNormalPosition = FromQRect(normal);
    return TRUE;
}

BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl)
{
    QWidget* w = GetQWidget();
    if (!w || !lpwndpl) return FALSE;
    const RECT& r = lpwndpl->rcNormalPosition;
    // An empty or inverted rectangle is ignored, so a record without a position changes only how
    // the window is shown.
    if (r.right > r.left && r.bottom > r.top) {
        w->move(r.left, r.top);
        w->resize(ClampedSize((long long)r.right - r.left), ClampedSize((long long)r.bottom - r.top));
    }
    ShowWindow((int)lpwndpl->showCmd);
    return TRUE;
}

void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    QWidget* w = GetQWidget();
    if (!w) return;
    QRect area;
    QWidget* owner = pAlternateOwner ? pAlternateOwner->GetQWidget() : (w->isWindow() ? w->parentWidget() : w->parentWidget());
    if (owner && owner->isVisible()) area = owner->isWindow() ? owner->frameGeometry() : QRect(QPoint(0, 0), owner->size());
    else if (QScreen* s = QGuiApplication::primaryScreen()) area = s->availableGeometry();
    QRect me = w->isWindow() ? w->frameGeometry() : w->geometry();
    // Half of the spare room goes on each side: in an area of 800 by 600 at (100, 50), a 300 by
    // 200 window goes to (350, 250). A window larger than the area gets a negative offset and
    // sticks out evenly.
    w->move(area.x() + (area.width() - me.width()) / 2, area.y() + (area.height() - me.height()) / 2);
}

// Returns whether the window was visible before, not whether the call worked. WM_SHOWWINDOW goes
// out before the change, and only when the visibility is to change.
BOOL CWnd::ShowWindow(int nCmdShow)
{
    QWidget* w = GetQWidget();
    if (!w) return FALSE;
    BOOL bWasVisible = w->isVisible();
    // isVisible is false whenever a parent is hidden, while isHidden tells the window's own state.
    // The note below needs the second.
    const bool bWasHidden = w->isHidden();
    bool bShow = nCmdShow != SW_HIDE;
    if (bShow != (bool)bWasVisible) SendMessage(WM_SHOWWINDOW, bShow, 0);
    // The WM_SHOWWINDOW handler may have destroyed the window, and the widget must not be touched
    // then.
    if (!IsWindowHandle(m_hWnd)) return bWasVisible;
    // A window shown or hidden hears of it as a change of its position record, as on the
    // platform, even while its parent is hidden.
    struct PosNote {
        CWnd* pWnd; QWidget* w; bool bWasHidden;
        // As a destructor this runs when ShowWindow returns, after the widget was shown or hidden,
        // raised and activated. A child shown under a hidden parent stays invisible, yet its
        // isHidden goes from true to false, so the note is still sent. The handle check covers a
        // window destroyed meanwhile.
        ~PosNote()
        {
            if (!CWnd::IsWindowHandle((HWND)w) || w->isHidden() == bWasHidden) return;
            WINDOWPOS wp = {};
            wp.hwnd = (HWND)w;
            wp.x = w->x(); wp.y = w->y(); wp.cx = w->width(); wp.cy = w->height();
            wp.flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | (w->isHidden() ? SWP_HIDEWINDOW : SWP_SHOWWINDOW);
            pWnd->SendMessage(WM_WINDOWPOSCHANGED, 0, (LPARAM)&wp);
        }
    } note{this, w, bWasHidden};
    switch (nCmdShow) {
    case SW_HIDE: w->hide(); break;
    case SW_SHOWMAXIMIZED: w->showMaximized(); break;
    case SW_SHOWMINIMIZED: case SW_MINIMIZE: case SW_SHOWMINNOACTIVE: w->showMinimized(); break;
    case SW_RESTORE: case SW_SHOWNORMAL:
        if (w->isWindow()) w->showNormal(); else w->show();
        break;
    default: w->show(); break;
    }
    // Showing a top-level window also brings it forward and activates it; SW_SHOWNA and
    // SW_SHOWNOACTIVATE leave the active window as it is.
    if (bShow && w->isWindow() && nCmdShow != SW_SHOWNA && nCmdShow != SW_SHOWNOACTIVATE) {
        w->raise();
        w->activateWindow();
    }
    return bWasVisible;
}

BOOL CWnd::IsWindowVisible() const
{
    QWidget* w = GetQWidget();
    return w && w->isVisible();
}

BOOL CWnd::IsIconic() const
{
    QWidget* w = GetQWidget();
    return w && w->isMinimized();
}

BOOL CWnd::IsZoomed() const
{
    QWidget* w = GetQWidget();
    return w && w->isMaximized();
}

// Returns TRUE if the window was disabled before, not as a sign of success. WM_ENABLE follows the
// change and is sent only when the state differs from the one asked for.
BOOL CWnd::EnableWindow(BOOL bEnable)
{
    QWidget* w = GetQWidget();
    if (!w) return FALSE;
    BOOL bWasDisabled = !w->isEnabled();
    if ((bool)bEnable != w->isEnabled()) {
        w->setEnabled(bEnable);
        SendMessage(WM_ENABLE, bEnable, 0);
    }
    return bWasDisabled;
}

BOOL CWnd::IsWindowEnabled() const
{
    QWidget* w = GetQWidget();
    return w && w->isEnabled();
}

void CWnd::BringWindowToTop()
{
    if (QWidget* w = GetQWidget()) w->raise();
}

BOOL CWnd::SetForegroundWindow()
{
    QWidget* w = GetQWidget();
    if (!w) return FALSE;
    w->window()->activateWindow();
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Text and styles

void CWnd::SetWindowText(LPCTSTR lpszString)
{
    // Goes through the message so that a class handling WM_SETTEXT sees the change; null becomes
    // an empty string.
    SendMessage(WM_SETTEXT, 0, (LPARAM)(lpszString ? lpszString : ""));
}

void CWnd::GetWindowText(CString& rString) const
{
    int n = GetWindowTextLength();
    // One byte more than the text for the terminator: "Hello" has length 5 and gets 6 bytes. The
    // zero fill keeps the buffer a valid string even if the handler writes nothing.
    std::vector<char> buf((size_t)n + 1, 0);
    const_cast<CWnd*>(this)->SendMessage(WM_GETTEXT, (WPARAM)buf.size(), (LPARAM)buf.data());
    rString = buf.data();
}

int CWnd::GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const
{
    // nMaxCount counts the terminator too, so a buffer of 1 has room for no text.
    if (!lpszStringBuf || nMaxCount <= 0) return 0;
    return (int)const_cast<CWnd*>(this)->SendMessage(WM_GETTEXT, (WPARAM)nMaxCount, (LPARAM)lpszStringBuf);
}

int CWnd::GetWindowTextLength() const
{
    return (int)const_cast<CWnd*>(this)->SendMessage(WM_GETTEXTLENGTH);
}

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon)
{
    return (HICON)SendMessage(WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, (LPARAM)hIcon);
}

HICON CWnd::GetIcon(BOOL bBigIcon) const
{
    return m_pBridge ? m_pBridge->m_hIcon[bBigIcon ? 1 : 0] : nullptr;
}

DWORD CWnd::GetStyle() const
{
    if (!m_pBridge) return 0;
    // The stored visible and disabled bits are dropped and taken from the widget, so they follow
    // its true state. Both depend on the parents too: a child of a hidden or disabled parent reads
    // as hidden or disabled.
    DWORD s = m_pBridge->m_dwStyle & ~(WS_VISIBLE | WS_DISABLED);
    QWidget* w = GetQWidget();
    if (w && w->isVisible()) s |= WS_VISIBLE;
    if (w && !w->isEnabled()) s |= WS_DISABLED;
    return s;
}

DWORD CWnd::GetExStyle() const
{
    return m_pBridge ? m_pBridge->m_dwExStyle : 0;
}

// Removes first and adds second, so a bit named in both ends up set. Taking out BS_TYPEMASK and
// adding BS_OWNERDRAW turns 0x50010001 into 0x5001000B. WS_VISIBLE and WS_DISABLED have no effect
// on the window here; use ShowWindow and EnableWindow.
BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    if (!m_pBridge) return FALSE;
    DWORD before = m_pBridge->m_dwStyle;
    m_pBridge->m_dwStyle = (before & ~dwRemove) | dwAdd;
    if (QAbstractButton* b = qobject_cast<QAbstractButton*>(GetQWidget())) {
        if (auto* pb = qobject_cast<QPushButton*>(b)) pb->setDefault((m_pBridge->m_dwStyle & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
        // A button that became owner-drawn (or stopped being) is drawn anew the other way.
        if ((before ^ m_pBridge->m_dwStyle) & BS_TYPEMASK) m_pBridge->MarkInvalid(b->rect(), true);
    }
    return before != m_pBridge->m_dwStyle;
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    if (!m_pBridge) return FALSE;
    DWORD before = m_pBridge->m_dwExStyle;
    m_pBridge->m_dwExStyle = (before & ~dwRemove) | dwAdd;
    return before != m_pBridge->m_dwExStyle;
}

// ---------------------------------------------------------------------------------------------
// Family

CWnd* CWnd::GetParent() const
{
    QWidget* w = GetQWidget();
    if (!w || !w->parentWidget()) return nullptr;
    // Parents without a bridge are stepped over. An owned top-level window has its owner's window
    // as Qt parent, so the owner is returned.
    CWndBridge* b = CWndBridge::ForWidget(w->parentWidget());
    return b ? b->m_pWnd : nullptr;
}

CWnd* CWnd::GetTopLevelParent() const
{
    QWidget* w = GetQWidget();
    if (!w) return nullptr;
    CWndBridge* b = CWndBridge::ForWidget(w->window());
    return b ? b->m_pWnd : nullptr;
}

// Searches direct children only, and the first match in Qt's child list wins when an ID repeats,
// as with IDC_STATIC. Children without a CWnd are passed over.
CWnd* CWnd::GetDlgItem(int nID) const
{
    QWidget* w = GetQWidget();
    if (!w) return nullptr;
    const auto kids = w->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* k : kids) {
        CWndBridge* kb = CWndBridge::FromWidget(k);
        if (kb && kb->m_nID == nID && kb->m_pWnd) return kb->m_pWnd;
    }
    return nullptr;
}

int CWnd::GetDlgCtrlID() const
{
    return m_pBridge ? m_pBridge->m_nID : 0;
}

int CWnd::SetDlgCtrlID(int nID)
{
    if (!m_pBridge) return 0;
    int old = m_pBridge->m_nID;
    m_pBridge->m_nID = nID;
    return old;
}

BOOL CWnd::IsChild(const CWnd* pWnd) const
{
    QWidget* me = GetQWidget();
    QWidget* w = pWnd ? pWnd->GetQWidget() : nullptr;
    if (!me || !w || me == w) return FALSE;
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        if (p == me) return TRUE;
        // Ends at the first top-level ancestor, after comparing it: a dialog is a parent of its
        // controls, but the dialog's owner is not.
        if (p->isWindow()) break;
    }
    return FALSE;
}

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck)
{
    if (CWnd* p = GetDlgItem(nIDButton)) p->SendMessage(BM_SETCHECK, nCheck);
}

UINT CWnd::IsDlgButtonChecked(int nIDButton) const
{
    CWnd* p = GetDlgItem(nIDButton);
    return p ? (UINT)p->SendMessage(BM_GETCHECK) : 0;
}

void CWnd::SetDlgItemText(int nID, LPCTSTR lpszString)
{
    if (CWnd* p = GetDlgItem(nID)) p->SetWindowText(lpszString);
}

int CWnd::GetDlgItemText(int nID, CString& rString) const
{
    // Emptied first, so a missing control leaves an empty string and length 0.
    rString.Empty();
    if (CWnd* p = GetDlgItem(nID)) p->GetWindowText(rString);
    return rString.GetLength();
}

// ---------------------------------------------------------------------------------------------
// Focus and capture

CWnd* CWnd::SetFocus()
{
    // Read before the change, as the return value is the window that had the focus.
    CWnd* pOld = GetFocus();
    if (QWidget* w = GetQWidget()) w->setFocus(Qt::OtherFocusReason);
    return pOld;
}

CWnd* CWnd::GetFocus()
{
    // The focus may sit on an inner widget of a control, so the search climbs to the nearest
    // bridge. The result is null when no widget of the program has the focus.
    CWndBridge* b = CWndBridge::ForWidget(QApplication::focusWidget());
    return b ? b->m_pWnd : nullptr;
}

HWND GetFocusHandle()
{
    CWndBridge* b = CWndBridge::ForWidget(QApplication::focusWidget());
    return b ? b->Handle() : nullptr;
}

CWnd* CWnd::SetCapture()
{
    CWnd* pOld = GetCapture();
    QWidget* w = GetQWidget();
    if (!w) return pOld;
    // The former holder must lose the capture first, so that it is told with WM_CAPTURECHANGED. A
    // window that captures twice does not notify itself.
    if (g_hCapture && g_hCapture != m_hWnd) ReleaseCapture();
    g_hCapture = m_hWnd;
    // Qt lets only visible widgets grab the mouse; a hidden window is still recorded as the
    // holder.
    if (w->isVisible()) w->grabMouse();
    return pOld;
}

CWnd* CWnd::GetCapture()
{
    return CWnd::FromHandle(g_hCapture);
}

BOOL ReleaseCapture()
{
    HWND h = g_hCapture;
    if (!h) return TRUE;
    // Cleared before the message goes out, so a WM_CAPTURECHANGED handler that calls
    // ReleaseCapture again finds nothing to release and no loop arises.
    g_hCapture = nullptr;
    if (CWndBridge* b = CWndBridge::FromHandle(h)) {
        if (QWidget* w = b->Widget()) w->releaseMouse();
        if (b->m_pWnd) b->m_pWnd->SendMessage(WM_CAPTURECHANGED, 0, 0);
    }
    return TRUE;
}

HWND GetCaptureHandle()
{
    return g_hCapture;
}

CWnd* CWnd::GetActiveWindow()
{
    CWndBridge* b = CWndBridge::ForWidget(QApplication::activeWindow());
    return b ? b->m_pWnd : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Painting requests

void CWnd::Invalidate(BOOL bErase)
{
    if (!m_pBridge) return;
    QWidget* w = GetQWidget();
    if (!w) return;
    m_pBridge->MarkInvalid(m_pBridge->ClientArea(), bErase);
}

void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase)
{
    if (!m_pBridge) return;
    QWidget* w = GetQWidget();
    if (!w) return;
    // Client coordinates: only the client area is marked.
    const QRect area = m_pBridge->ClientArea();
    // Moved from client to widget coordinates, then cut to the client area. With the area 200 by
    // 100 at (2, 25), {0, 0, 300, 10} marks 200 by 10 at (2, 25). A null rectangle marks the whole
    // area.
    const QRect r = lpRect ? ToQRect(*lpRect).translated(area.topLeft()) & area : area;
    m_pBridge->MarkInvalid(r, bErase);
}

void CWnd::UpdateWindow()
{
    QWidget* w = GetQWidget();
    // Paints at once, without waiting for the event loop, but only if something was marked;
    // otherwise the call costs nothing.
    if (!w || !m_pBridge || !m_pBridge->m_bPaintPending) return;
    if (w->isVisible()) w->repaint();
}

// Marks first and paints last, so that RDW_UPDATENOW draws what this same call marked. RDW_FRAME
// counts only together with RDW_INVALIDATE.
BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, CRgn* prgnUpdate, UINT flags)
{
    if (flags & RDW_INVALIDATE) InvalidateRect(lpRectUpdate, (flags & RDW_ERASE) != 0);
    if ((flags & (RDW_INVALIDATE | RDW_FRAME)) == (RDW_INVALIDATE | RDW_FRAME) && m_pBridge) {
        // The frame is painted again too, before the client.
        m_pBridge->m_bNcPaintPending = true;
        if (QWidget* w = GetQWidget()) w->update();
    }
    if (flags & RDW_ALLCHILDREN) {
        if (QWidget* w = GetQWidget()) {
            // Covers descendants at any depth, each marked over its whole widget and not just its
            // client area.
            for (QWidget* k : w->findChildren<QWidget*>()) {
                if (CWndBridge* kb = CWndBridge::FromWidget(k)) kb->MarkInvalid(k->rect(), (flags & RDW_ERASE) != 0);
            }
        }
    }
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) UpdateWindow();
    return TRUE;
}

void CWnd::SetRedraw(BOOL bRedraw)
{
    // Qt schedules a repaint of the widget when updates are switched on again, so changes made
    // meanwhile appear.
    if (QWidget* w = GetQWidget()) w->setUpdatesEnabled(bRedraw);
}

CMenu* CWnd::GetSystemMenu(BOOL bRevert) const
{
    // The window manager draws and runs the system menu; the program cannot reach it.
    return nullptr;
}


// ---------------------------------------------------------------------------------------------
// Default handlers: the window's own processing of the message being dispatched.

int CWnd::OnCreate(LPCREATESTRUCT) { return (int)Default(); }
// These handlers ignore their arguments: Default repeats the message with its original parameters.
// An override that passes changed values to the base class changes nothing that way; it has to
// call DefWindowProc with them.
void CWnd::OnDestroy() { Default(); }
void CWnd::OnNcDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return (BOOL)Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return (BOOL)Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMButtonUp(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return (BOOL)Default(); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSettingChange(UINT, LPCTSTR) { Default(); }
void CWnd::OnWindowPosChanged(WINDOWPOS*) { Default(); }
void CWnd::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    Default();
}

const AFX_MSGMAP* CWnd::GetThisMessageMap()
{
    // The table holds only its end row, so a search passes straight on to CCmdTarget's map, linked
    // below.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {&CCmdTarget::GetThisMessageMap, &entries[0]};
    return &map;
}

// Derived classes override this to give their own map; a search starts there and follows the links
// to the base classes.
const AFX_MSGMAP* CWnd::GetMessageMap() const
{
    return GetThisMessageMap();
}

// ---------------------------------------------------------------------------------------------
// Application-wide calls

int GetSystemMetrics(int nIndex)
{
    QScreen* s = QGuiApplication::primaryScreen();
    QSize sz = s ? s->size() : QSize(1024, 768);
    switch (nIndex) {
    case SM_CXSCREEN: return sz.width();
    case SM_CYSCREEN: return sz.height();
    case SM_CXVSCROLL: case SM_CYHSCROLL: return 17;
    case SM_CYCAPTION: return 23;
    case SM_CXBORDER: case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME: case SM_CYDLGFRAME: return 3;
    case SM_CXEDGE: case SM_CYEDGE: return 2;
    case SM_CXICON: case SM_CYICON: return 32;
    case SM_CXSMICON: case SM_CYSMICON: return 16;
    default: return 0;
    }
}

BOOL SystemParametersInfo(UINT uiAction, UINT uiParam, void* pvParam, UINT fWinIni)
{
    // pvParam must point to the type that the action fills, a RECT here and a BOOL below. With
    // null or another action the result is FALSE and nothing is written.
    if (uiAction == SPI_GETWORKAREA && pvParam) {
        QScreen* s = QGuiApplication::primaryScreen();
        QRect r = s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
        *(RECT*)pvParam = FromQRect(r);
        return TRUE;
    }
    // Captions are drawn with a gradient, as on a current Windows.
    if (uiAction == SPI_GETGRADIENTCAPTIONS && pvParam) {
        *(BOOL*)pvParam = TRUE;
        return TRUE;
    }
    return FALSE;
}

BOOL GetCursorPos(LPPOINT lpPoint)
{
    if (!lpPoint) return FALSE;
    QPoint p = QCursor::pos();
    lpPoint->x = p.x(); lpPoint->y = p.y();
    return TRUE;
}

DWORD GetMessagePos()
{
    QPoint p = QCursor::pos();
    // The cursor's place at the time of the call. Each coordinate is cut to 16 bits: (-20, 300)
    // packs to 0x012CFFEC, and GET_X_LPARAM reads -20 back.
    return MAKELONG((WORD)(short)p.x(), (WORD)(short)p.y());
}

// The last step delivers what handlers posted during the middle one. Handlers run inside this call
// and may destroy windows, so a caller should check its handles afterwards.
void AfxPumpMessages()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents();
}

// Registration of a bridge in the handle table; the bridge's destructor removes it.
void RegisterBridgeHandle(CWndBridge* b)
{
    std::lock_guard<std::mutex> lock(g_handleMutex);
    g_handles[b->Handle()] = b;
}

void UnregisterBridgeHandle(CWndBridge* b, HWND h)
{
    std::lock_guard<std::mutex> lock(g_handleMutex);
    auto it = g_handles.find(h);
    // DestroyWindow may have dropped the handle long before, and the address may since belong to a
    // new window; the entry goes only if it still names this bridge.
    if (it != g_handles.end() && it->second == b) g_handles.erase(it);
}

LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The table's lock is already free when the message runs, so handlers can look up handles
    // themselves. A window without a CWnd gets no processing, not even the default, and the result
    // is 0.
    CWnd* p = CWnd::FromHandle(hWnd);
    return p ? p->SendMessage(message, wParam, lParam) : 0;
}
