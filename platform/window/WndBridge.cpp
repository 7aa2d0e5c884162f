/*
 * Carries one widget's Qt events into the window's message handling and carries unhandled messages
 * back to Qt. The event filter receives an event, a translator builds the message and offers it to
 * the pre-translate hook, and DeliverMessage notes the event beside the message before calling the
 * window's WindowProc. When the handling comes to RunDefault, the noted event goes back to the
 * control for Qt's own processing; a message with no event behind it is answered from a table of
 * standard defaults. Handlers may destroy the window, so the translators test it again between
 * deliveries.
 */
#include "platform/window/private/WndBridge.h"
#include "platform/window/private/IconData.h"
#include "platform/window/private/MessageHooks.h"
#include "platform/window/private/ControlDefaults.h"
#include "platform/base/private/QtString.h"
#include "platform/base/Cp1252.h"
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <cstring>

void RegisterBridgeHandle(CWndBridge* b);
void UnregisterBridgeHandle(CWndBridge* b, HWND h);
HWND GetCaptureHandle();

namespace {
// The modifiers and buttons of the latest translated input, from which GetKeyState answers. A key
// event renews only the modifiers.
Qt::KeyboardModifiers g_inputModifiers;
Qt::MouseButtons g_inputButtons;
// While null, AfxCallPreTranslate walks the window tree itself.
BOOL (*g_pfnPreTranslate)(MSG*) = nullptr;
void (*g_pfnKickIdle)() = nullptr;
}

// Both hooks are replaced together, and either may be null: pre-translation then falls back to the
// tree walk and the idle kick does nothing.
void AfxSetWindowHooks(BOOL (*pfnPreTranslate)(MSG*), void (*pfnKickIdle)())
{
    g_pfnPreTranslate = pfnPreTranslate;
    g_pfnKickIdle = pfnKickIdle;
}

// TRUE means the message was consumed, and the translators then drop it together with its Qt
// event.
BOOL AfxCallPreTranslate(MSG* pMsg)
{
    if (g_pfnPreTranslate) return g_pfnPreTranslate(pMsg);
    return CWnd::WalkPreTranslateTree(nullptr, pMsg);
}

// Called ahead of posted messages, timers, keys, mouse buttons, the wheel and closing, but not for
// plain mouse moves.
void AfxKickIdle()
{
    if (g_pfnKickIdle) g_pfnKickIdle();
}

// The bridge becomes a child object of its widget, so Qt deletes it along with the widget. The
// signal connections name the bridge as their context and therefore end with it.
CWndBridge::CWndBridge(QWidget* pWidget, WndKind kind)
    : QObject(pWidget), m_pWidget(pWidget), m_kind(kind)
{
    RegisterBridgeHandle(this);
    pWidget->installEventFilter(this);
    auto notify = [this](UINT nCode) { NotifyParent(nCode); };
    if (auto* b = qobject_cast<QAbstractButton*>(pWidget)) {
        // Qt emits clicked for the user and for click(), but not for setChecked(), so BM_CLICK
        // notifies the parent while BM_SETCHECK does not.
        QObject::connect(b, &QAbstractButton::clicked, this, [notify]() { notify(BN_CLICKED); });
    }
    if (auto* e = qobject_cast<QLineEdit*>(pWidget)) {
        // textChanged also follows setText(), so a single-line edit tells its parent about text
        // set by the program too. The update notice goes out before the change notice.
        QObject::connect(e, &QLineEdit::textChanged, this, [notify]() { notify(EN_UPDATE); notify(EN_CHANGE); });
    }
    if (auto* e = qobject_cast<QPlainTextEdit*>(pWidget)) {
        QObject::connect(e, &QPlainTextEdit::textChanged, this, [notify]() { notify(EN_UPDATE); notify(EN_CHANGE); });
    }
    // Input reaches an edit or a list through its viewport.
    if (kind == WndKind::MultiEdit || kind == WndKind::ListCtrl)
        if (auto* a = qobject_cast<QAbstractScrollArea*>(pWidget)) a->viewport()->installEventFilter(this);
    if (auto* c = qobject_cast<QComboBox*>(pWidget)) {
        // Only the user's choice: the program's own choosing is silent.
        QObject::connect(c, QOverload<int>::of(&QComboBox::activated), this, [notify]() { notify(CBN_SELCHANGE); });
    }
    // A top-level window takes the focus by Tab or click; a child that paints itself takes it by
    // click only, so Tab passes over it.
    if (kind == WndKind::Custom) pWidget->setFocusPolicy(pWidget->isWindow() ? Qt::StrongFocus : Qt::ClickFocus);
}

CWndBridge::~CWndBridge()
{
    // The parent object is the widget, and its address serves here only as the key of the entry to
    // remove.
    UnregisterBridgeHandle(this, (HWND)parent());
    // The timers are Qt children of the bridge as well. Deleting a child takes it off its parent's
    // list, so Qt does not delete it a second time.
    for (auto& t : m_timers) delete t.second;
    m_timers.clear();
    // The CWnd may have moved on to another bridge, in which case its handle must stay as it is.
    if (m_pWnd && m_pWnd->m_pBridge == this) {
        m_pWnd->m_pBridge = nullptr;
        m_pWnd->m_hWnd = nullptr;
    }
    // The bridge owns this CWnd. It goes after the links above are cut, so that if it was the
    // attached one it no longer points at this bridge while it is destroyed.
    delete m_pDefaultWnd;
    m_pDefaultWnd = nullptr;
    DeleteOwnedRegion(this);
}

// Sends WM_COMMAND to the CWnd of the parent widget, with the control's id in the low word and the
// code in the high word: code 2 from control 100 gives wParam 0x00020064. Nothing is sent during
// destruction, for a widget without a parent, or when the parent has no CWnd.
void CWndBridge::NotifyParent(UINT nCode)
{
    QWidget* w = Widget();
    if (!w || m_bDestroying || !w->parentWidget()) return;
    CWndBridge* pb = CWndBridge::ForWidget(w->parentWidget());
    if (!pb || !pb->m_pWnd) return;
    pb->m_pWnd->SendMessage(WM_COMMAND, MAKEWPARAM(m_nID, (int)nCode), (LPARAM)Handle());
}

// ---------------------------------------------------------------------------------------------
// Timers

void CWndBridge::SetTimer(UINT_PTR nID, UINT nElapse)
{
    QTimer* t = nullptr;
    // Setting an id that is already running restarts the same timer with the new interval. Its
    // timeout stays connected once, so each tick gives one WM_TIMER.
    auto it = m_timers.find(nID);
    if (it != m_timers.end()) {
        t = it->second;
    } else {
        t = new QTimer(this);
        // Coarse Qt timers may fire up to 5% early; the platform's window timers never do.
        t->setTimerType(Qt::PreciseTimer);
        m_timers[nID] = t;
        QObject::connect(t, &QTimer::timeout, this, [this, nID]() {
            // A tick can still arrive while the window is being taken down; it is dropped.
            if (!m_pWnd || m_bDestroying) return;
            AfxKickIdle();
            m_pWnd->SendMessage(WM_TIMER, nID, 0);
        });
    }
    // QTimer takes an int, so the interval is held between 1 and 0x7FFFFFFF ms: 0 becomes 1, and
    // 0xFFFFFFFF becomes 0x7FFFFFFF instead of turning negative.
    t->start((int)(nElapse < 1 ? 1 : nElapse > 0x7FFFFFFF ? 0x7FFFFFFF : nElapse));
}

bool CWndBridge::KillTimer(UINT_PTR nID)
{
    auto it = m_timers.find(nID);
    if (it == m_timers.end()) return false;
    it->second->stop();
    // The call may come from this timer's own WM_TIMER handler, while its timeout signal is still
    // running, so the object is deleted later from the event loop.
    it->second->deleteLater();
    m_timers.erase(it);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Delivery

bool CWndBridge::DeliverMessage(UINT message, WPARAM wParam, LPARAM lParam, QEvent* pEvent, LRESULT* pResult)
{
    // False tells the event filter that nobody took the message, and Qt goes on with the event.
    if (!m_pWnd) return false;
    // Notes the message being handled and the Qt event behind it, for RunDefault to find. The
    // record lives on this call's stack: a delivery made from inside a handler puts its own in
    // front, and the older one comes back when that delivery returns.
    Dispatch d;
    d.message = message; d.wParam = wParam; d.lParam = lParam; d.pEvent = pEvent;
    Dispatch* pOld = m_pDispatch;
    m_pDispatch = &d;
    LRESULT lr = m_pWnd->WindowProc(message, wParam, lParam);
    m_pDispatch = pOld;
    if (pResult) *pResult = lr;
    return true;
}

// Runs the default for a message in one of two ways: by letting Qt process the event the message
// came from, or, when there is no such event, by answering from StandardDefault.
LRESULT CWndBridge::RunDefault(UINT message, WPARAM wParam, LPARAM lParam)
{
    Dispatch* d = m_pDispatch;
    // The event is used only for the message it was delivered as, so a handler that asks the
    // default for another message does not use it up. It is also used only once: a second request
    // for the same message goes to StandardDefault. A custom window has no Qt control behaviour to
    // run.
    if (d && d->pEvent && d->message == message && !d->bDefaultDone && m_kind != WndKind::Custom) {
        // Complete the Qt event the message came from: the control's own processing.
        d->bDefaultDone = true;
        QWidget* target = Widget();
        QObject* receiver = target;
        if (auto* e = qobject_cast<QPlainTextEdit*>(target)) {
            // A multi-line edit handles keys, painting and focus itself, while the mouse and the
            // wheel belong to its viewport.
            if (d->pEvent->type() != QEvent::KeyPress && d->pEvent->type() != QEvent::KeyRelease
                && d->pEvent->type() != QEvent::Paint && d->pEvent->type() != QEvent::FocusIn
                && d->pEvent->type() != QEvent::FocusOut)
                receiver = e->viewport();
        }
        // An event that the filter caught on a viewport goes back to that same viewport, whatever
        // the choice above.
        if (m_receiverOverride) receiver = m_receiverOverride;
        // While this is above zero the event filter lets everything through. Without it the event
        // sent below would be translated into the same message again. It is a count because
        // defaults can nest.
        m_nInDefault++;
        QCoreApplication::sendEvent(receiver, d->pEvent);
        m_nInDefault--;
        return 0;
    }
    LRESULT lr = 0;
    StandardDefault(message, wParam, lParam, &lr);
    return lr;
}

// Lays out each paragraph separately and adds up the lines. An empty paragraph counts as one, so
// "ab", an empty line and "cd" give 3 when each fits the width, and an empty text gives 1.
static int EditLineCount(QWidget* w, QPlainTextEdit* e)
{
    // The lines the text takes at the edit's width, wrapped lines counted, as the edit lays it out.
    QString text = e->toPlainText();
    // Without wrapping, the lines are the line breaks plus one.
    if (e->lineWrapMode() == QPlainTextEdit::NoWrap) return text.count('\n') + 1;
    // The formatting width: the edit's own width inside its frame (the viewport of a window
    // not yet shown has no size of its own).
    qreal width = e->contentsRect().width() - 2 * e->document()->documentMargin();
    // When frame and margins leave no room, the widget's full width stands in, so that the layout
    // has a positive width to wrap at.
    if (width <= 0) width = w->width();
    int n = 0;
    const QStringList paras = text.split('\n');
    for (QString para : paras) {
        if (para.endsWith('\r')) para.chop(1);
        QTextLayout layout(para, e->font());
        QTextOption opt;
        opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(opt);
        layout.beginLayout();
        int lines = 0;
        for (;;) {
            QTextLine line = layout.createLine();
            if (!line.isValid()) break;
            // The width decides where this line ends, and so where the next createLine() begins.
            line.setLineWidth(width);
            lines++;
        }
        layout.endLayout();
        n += lines > 0 ? lines : 1;
    }
    return n;
}

// The standard defaults, one function per group of messages; the bridge has a widget.
namespace {

// Sets or reads a window's text. Edits are read from their widget, because the user may have typed
// since the text was set; other windows give back the bytes stored by WM_SETTEXT.
bool TextDefault(CWndBridge* b, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    QWidget* w = b->Widget();
    if (message == WM_SETTEXT) {
        QString text = ToQString(lParam ? (const char*)lParam : "");
        if (auto* btn = qobject_cast<QAbstractButton*>(w)) btn->setText(text);
        else if (auto* l = qobject_cast<QLabel*>(w)) l->setText(text);
        else if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(text);
        else if (auto* e = qobject_cast<QPlainTextEdit*>(w)) {
            // A multi-line edit given its text by the program tells its parent nothing.
            const bool bBlocked = e->blockSignals(true);
            // The edit holds its text with plain line feeds; reading puts the carriage returns
            // back.
            e->setPlainText(QString(text).replace("\r\n", "\n"));
            // Puts back the earlier state and not simply false, in case the signals were already
            // blocked by a caller.
            e->blockSignals(bBlocked);
        }
        else if (w->isWindow()) w->setWindowTitle(text);
        // The text's own bytes, so reading it back gives a file name in it whole.
        b->setProperty("wndText", QByteArray(lParam ? (const char*)lParam : ""));
        if (b->m_kind == WndKind::Custom || b->PaintsItself()) b->MarkInvalid(w->rect(), true);
        *pResult = TRUE;
        return true;
    }
    // WM_GETTEXT and WM_GETTEXTLENGTH.
    CString s;
    if (auto* e = qobject_cast<QLineEdit*>(w)) s = FromQString(e->text());
    else if (auto* e = qobject_cast<QPlainTextEdit*>(w)) s = FromQString(e->toPlainText().replace("\n", "\r\n"));
    else s = CString(b->property("wndText").toByteArray().toStdString());
    // The length is in bytes without the closing zero, and a line break in a multi-line edit
    // counts as two.
    if (message == WM_GETTEXTLENGTH) { *pResult = s.GetLength(); return true; }
    int nMax = (int)wParam;
    char* buf = (char*)lParam;
    // Without room for even the closing zero nothing is written, and the result stays 0 as
    // StandardDefault set it.
    if (!buf || nMax <= 0) return true;
    // One byte is kept for the closing zero: "Hello" into a buffer of 4 copies 3 bytes, giving
    // "Hel" and a result of 3.
    int n = std::min(s.GetLength(), nMax - 1);
    std::memcpy(buf, s.GetString(), (size_t)n);
    buf[n] = 0;
    *pResult = n;
    return true;
}

bool ButtonDefault(CWndBridge* b, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    QWidget* w = b->Widget();
    auto* btn = qobject_cast<QAbstractButton*>(w);
    switch (message) {
    case BM_GETCHECK:
        if (btn) *pResult = btn->isChecked() ? BST_CHECKED : BST_UNCHECKED;
        return true;
    case BM_SETCHECK:
        if (btn && btn->isCheckable()) {
            bool bExclusive = btn->autoExclusive();
            // Qt does not let the checked button of an exclusive group be unchecked directly, so a
            // radio button's exclusivity is lifted for the moment. It stays on when checking, so
            // that the other buttons of the group are cleared.
            if (!wParam) btn->setAutoExclusive(false);
            btn->setChecked(wParam == BST_CHECKED);
            btn->setAutoExclusive(bExclusive);
        }
        return true;
    case BM_CLICK:
        if (btn) btn->click();
        return true;
    default:                             // BM_SETSTYLE
        // Only the low word is the button's own style; the high word holds the general window
        // style and is kept. Style 0x50010003 with wParam 0x000B becomes 0x5001000B.
        b->m_dwStyle = (b->m_dwStyle & ~0xFFFFu) | (DWORD)(wParam & 0xFFFF);
        if (auto* push = qobject_cast<QPushButton*>(w)) push->setDefault((wParam & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
        // Here lParam says whether to redraw at once.
        if (lParam) b->MarkInvalid(w->rect(), true);
        return true;
    }
}

// Sets or returns the picture of a static control. Setting hands the earlier handle back to the
// caller and does not release it here.
bool StaticImageDefault(CWndBridge* b, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == STM_GETICON || message == STM_GETIMAGE) {
        *pResult = (LRESULT)b->m_hStaticIcon;
        return true;
    }
    QWidget* w = b->Widget();
    HICON hOld = b->m_hStaticIcon;
    // STM_SETICON carries the handle in wParam, STM_SETIMAGE in lParam, where its wParam names the
    // image type.
    b->m_hStaticIcon = (HICON)(message == STM_SETICON ? wParam : lParam);
    // An icon static takes the size of its icon, as the platform's does (not when it centres
    // its picture).
    if (b->m_kind == WndKind::IconStatic && b->m_hStaticIcon && !(b->m_dwStyle & 0x200)) {
        QPixmap pm = PixmapFromIcon(b->m_hStaticIcon);
        if (!pm.isNull()) w->resize(pm.size());
    }
    if (auto* l = qobject_cast<QLabel*>(w)) {
        // A static that paints itself draws the picture through its own painting, so the label is
        // not given one as well.
        if (!b->PaintsItself()) l->setPixmap(PixmapFromIcon(b->m_hStaticIcon));
    }
    b->MarkInvalid(w->rect(), true);
    *pResult = (LRESULT)hOld;
    return true;
}

bool EditDefault(CWndBridge* b, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    QWidget* w = b->Widget();
    auto* line = qobject_cast<QLineEdit*>(w);
    auto* multi = qobject_cast<QPlainTextEdit*>(w);
    switch (message) {
    case EM_GETLINECOUNT:
        *pResult = multi ? EditLineCount(w, multi) : 1;
        return true;
    case EM_SETREADONLY:
        if (line) line->setReadOnly(wParam);
        if (multi) multi->setReadOnly(wParam);
        // The style word is kept in step with the widget's read-only state.
        b->m_dwStyle = wParam ? (b->m_dwStyle | ES_READONLY) : (b->m_dwStyle & ~(DWORD)ES_READONLY);
        *pResult = TRUE;
        return true;
    default:
        return false;
    }
}

bool IconDefault(CWndBridge* b, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Slot 1 holds the big icon; any other wParam means the small one in slot 0.
    const int i = wParam == ICON_BIG ? 1 : 0;
    if (message == WM_GETICON) {
        *pResult = (LRESULT)b->m_hIcon[i];
        return true;
    }
    QWidget* w = b->Widget();
    HICON hOld = b->m_hIcon[i];
    b->m_hIcon[i] = (HICON)lParam;
    if (w->isWindow()) {
        // The title bar shows the small icon, or the big one while no small one is set. Clearing
        // both gives the window an empty icon.
        HICON hShow = b->m_hIcon[0] ? b->m_hIcon[0] : b->m_hIcon[1];
        w->setWindowIcon(hShow ? QIcon(PixmapFromIcon(hShow)) : QIcon());
    }
    *pResult = (LRESULT)hOld;
    return true;
}

// Fits EraseDefault, which needs neither the message nor lParam, to the signature of the table.
bool EraseBackgroundDefault(CWndBridge* b, UINT, WPARAM wParam, LPARAM, LRESULT* pResult)
{
    return EraseDefault(b, wParam, pResult);
}

// Closing destroys the window unless the program's class handles WM_CLOSE and leaves out the
// default.
bool CloseDefault(CWndBridge* b, UINT, WPARAM, LPARAM, LRESULT*)
{
    if (b->m_pWnd) b->m_pWnd->DestroyWindow();
    return true;
}

// Asks the parent's CWnd first and then sets the cursor by the part under the mouse: low word of
// lParam the hit code, high word the mouse message.
bool CursorDefault(CWndBridge* b, UINT, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    QWidget* w = b->Widget();
    // The parent may choose the cursor first; otherwise the window's own.
    if (w->parentWidget() && !w->isWindow()) {
        if (CWndBridge* pb = CWndBridge::ForWidget(w->parentWidget())) {
            if (pb->m_pWnd && pb->m_pWnd->SendMessage(WM_SETCURSOR, wParam, lParam)) { *pResult = TRUE; return true; }
        }
    }
    // The cast to short keeps negative hit codes negative: 0xFFFF becomes -1, which matches
    // neither branch below and leaves the cursor alone.
    const short nHit = (short)LOWORD((DWORD)lParam);
    if (nHit == HTCLIENT) {
        bool bText = b->m_kind == WndKind::Edit || b->m_kind == WndKind::MultiEdit;
        HCURSOR h = LoadCursor(nullptr, bText ? IDC_IBEAM : IDC_ARROW);
        QWidget* target = w;
        // The mouse is over the edit's viewport, so the cursor has to be set there to be seen.
        if (auto* e = qobject_cast<QPlainTextEdit*>(w)) target = e->viewport();
        ApplyCursorToWidget(target, h);
    } else if (nHit > HTCLIENT) {
        // The frame's edges show the sizing cursors, its other parts the arrow.
        LPCSTR id = IDC_ARROW;
        switch (nHit) {
        case HTLEFT: case HTRIGHT: id = IDC_SIZEWE; break;
        case HTTOP: case HTBOTTOM: id = IDC_SIZENS; break;
        case HTTOPLEFT: case HTBOTTOMRIGHT: id = IDC_SIZENWSE; break;
        case HTTOPRIGHT: case HTBOTTOMLEFT: id = IDC_SIZENESW; break;
        default: break;
        }
        ApplyCursorToWidget(w, LoadCursor(nullptr, id));
    }
    // The result is still 0, which says that nobody chose a cursor explicitly. A child asking this
    // window as its parent thus goes on to set its own.
    return true;
}

bool WheelDefault(CWndBridge* b, UINT, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    QWidget* w = b->Widget();
    // An unhandled wheel turn goes to the parent, as the platform does.
    if (w->parentWidget() && !w->isWindow()) {
        // The parent's default passes the turn on in the same way, so it climbs until a class
        // handles it or a top-level window is reached, where the result stays 0.
        if (CWndBridge* pb = CWndBridge::ForWidget(w->parentWidget())) {
            if (pb->m_pWnd) *pResult = pb->m_pWnd->SendMessage(WM_MOUSEWHEEL, wParam, lParam);
        }
    }
    return true;
}

// One row of the table below. A function may serve several messages and tells them apart by the
// message it is passed.
struct StandardGroup
{
    UINT message;
    bool (*pDefault)(CWndBridge* b, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
};
// Searched from the top by StandardDefault, which stops at the first row with the message. A
// message that needs a default answer without a Qt event gets its row here.
const StandardGroup kStandardDefaults[] = {
    {WM_SETTEXT, TextDefault}, {WM_GETTEXT, TextDefault}, {WM_GETTEXTLENGTH, TextDefault},
    {BM_GETCHECK, ButtonDefault}, {BM_SETCHECK, ButtonDefault}, {BM_CLICK, ButtonDefault},
    {BM_SETSTYLE, ButtonDefault},
    {STM_SETICON, StaticImageDefault}, {STM_SETIMAGE, StaticImageDefault},
    {STM_GETICON, StaticImageDefault}, {STM_GETIMAGE, StaticImageDefault},
    {EM_GETLINECOUNT, EditDefault}, {EM_SETREADONLY, EditDefault},
    {WM_SETICON, IconDefault}, {WM_GETICON, IconDefault},
    {WM_SETFONT, FontDefault}, {WM_GETFONT, FontDefault},
    {WM_ERASEBKGND, EraseBackgroundDefault},
    {WM_PAINT, PaintDefault},
    {WM_CLOSE, CloseDefault},
    {WM_SETCURSOR, CursorDefault},
    {WM_MOUSEWHEEL, WheelDefault},
    {WM_NCCALCSIZE, NonClientDefault}, {WM_NCHITTEST, NonClientDefault}, {WM_NCPAINT, NonClientDefault},
    {WM_CTLCOLORMSGBOX, CtlColorDefault}, {WM_CTLCOLOREDIT, CtlColorDefault},
    {WM_CTLCOLORLISTBOX, CtlColorDefault}, {WM_CTLCOLORBTN, CtlColorDefault},
    {WM_CTLCOLORDLG, CtlColorDefault}, {WM_CTLCOLORSCROLLBAR, CtlColorDefault},
    {WM_CTLCOLORSTATIC, CtlColorDefault},
};

} // namespace

// Answers a message without the help of a Qt event. The result starts at 0, and the functions
// called rely on this where they have nothing to report. False means that no default exists.
bool CWndBridge::StandardDefault(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    *pResult = 0;
    if (!Widget()) return false;
    // Combo boxes and edits get the first go, so they can answer a message differently from the
    // common table.
    if (m_kind == WndKind::ComboBox && ComboDefault(this, message, wParam, lParam, pResult)) return true;
    if ((m_kind == WndKind::Edit || m_kind == WndKind::MultiEdit) && EditQueryDefault(this, message, wParam, lParam, pResult))
        return true;
    for (const StandardGroup& g : kStandardDefaults)
        if (g.message == message) return g.pDefault(this, message, wParam, lParam, pResult);
    return false;                        // no standard answer (DM_GETDEFID among them)
}

// ---------------------------------------------------------------------------------------------
// Event translation

static UINT MouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods)
{
    UINT f = 0;
    if (buttons & Qt::LeftButton) f |= MK_LBUTTON;
    if (buttons & Qt::RightButton) f |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton) f |= MK_MBUTTON;
    if (mods & Qt::ShiftModifier) f |= MK_SHIFT;
    if (mods & Qt::ControlModifier) f |= MK_CONTROL;
    return f;
}

// Turns a mouse event into its messages, in this order: hit test, cursor, pre-translation, then
// the mouse message itself. The value returned becomes the event filter's answer, so true keeps
// the event from going on to Qt.
bool CWndBridge::TranslateMouse(QEvent* pEvent)
{
    QWidget* w = Widget();
    if (pEvent->type() == QEvent::Wheel) {
        auto* we = static_cast<QWheelEvent*>(pEvent);
        QPoint g = we->globalPosition().toPoint();
        int delta = we->angleDelta().y();
        UINT flags = MouseFlags(we->buttons(), we->modifiers());
        AfxKickIdle();
        // The wheel message carries the screen point, not the client one. Key flags go in the low
        // word and the turn in the high word: one notch forward, 120, with Ctrl held gives wParam
        // 0x00780008.
        MSG msg = {Handle(), WM_MOUSEWHEEL, MAKEWPARAM((int)flags, delta), MAKELPARAM(g.x(), g.y()), 0, {g.x(), g.y()}};
        if (AfxCallPreTranslate(&msg)) return true;
        return DeliverMessage(WM_MOUSEWHEEL, msg.wParam, msg.lParam, pEvent);
    }
    auto* me = static_cast<QMouseEvent*>(pEvent);
    // Stored before any message goes out, so that GetKeyState in a handler sees the state of this
    // very event.
    g_inputModifiers = me->modifiers();
    g_inputButtons = me->buttons();
    // Positions are the window's client coordinates, even when the event came to a viewport.
    const QPoint g = me->globalPosition().toPoint();
    // With the widget at (100, 50) on the screen and its client area starting at (3, 20), a mouse
    // at (110, 80) is at (10, 30) in the widget and (7, 10) in the client area.
    QPoint pt = w->mapFromGlobal(g) - ClientOrigin();
    UINT flags = MouseFlags(me->buttons(), me->modifiers());
    UINT msgId = 0;
    Qt::MouseButton btn = me->button();
    switch (pEvent->type()) {
    case QEvent::MouseMove:
        // A move that does not change the position sends nothing. Presses and releases store the
        // position too, so a move right after a click at the same point is dropped as well.
        if (m_bLastMouseValid && pt == m_ptLastMouse) return true;
        msgId = WM_MOUSEMOVE;
        break;
    case QEvent::MouseButtonPress:
        msgId = btn == Qt::LeftButton ? WM_LBUTTONDOWN : btn == Qt::RightButton ? WM_RBUTTONDOWN
              : btn == Qt::MiddleButton ? WM_MBUTTONDOWN : 0;
        break;
    case QEvent::MouseButtonRelease:
        msgId = btn == Qt::LeftButton ? WM_LBUTTONUP : btn == Qt::RightButton ? WM_RBUTTONUP
              : btn == Qt::MiddleButton ? WM_MBUTTONUP : 0;
        break;
    case QEvent::MouseButtonDblClick:
        msgId = btn == Qt::LeftButton ? WM_LBUTTONDBLCLK : btn == Qt::RightButton ? WM_RBUTTONDBLCLK
              : btn == Qt::MiddleButton ? WM_MBUTTONDBLCLK : 0;
        break;
    default:
        return false;
    }
    // Buttons other than left, right and middle have no message here and are left to Qt.
    if (!msgId) return false;
    m_bLastMouseValid = true;
    m_ptLastMouse = pt;
    if (msgId != WM_MOUSEMOVE) AfxKickIdle();
    // With a capture, the hit test and WM_SETCURSOR are skipped, and the message is a client one
    // even when the point lies over the frame or outside the window.
    HWND hCapture = GetCaptureHandle();
    // Without a capture the window says which of its parts is under the mouse: the frame's
    // parts hear the WM_NC* message with that code and the screen point.
    int nHit = HTCLIENT;
    if (!hCapture && m_kind == WndKind::Custom) {
        LRESULT lr = HTCLIENT;
        // The point goes out in screen coordinates. The result is preset to HTCLIENT, so an
        // undelivered question counts as the client area.
        DeliverMessage(WM_NCHITTEST, 0, MAKELPARAM(g.x(), g.y()), nullptr, &lr);
        // The handler may have destroyed or detached the window; the event then counts as done.
        if (!m_pWnd || !IsWindowHandleAlive()) return true;
        nHit = (int)lr;
    }
    if (!hCapture) {
        SetCursorTargetWidget(w);
        // The high word holds the client form of the mouse message even when the hit is on the
        // frame.
        DeliverMessage(WM_SETCURSOR, (WPARAM)Handle(), MAKELPARAM(nHit, (int)msgId), nullptr);
        if (!m_pWnd || !IsWindowHandleAlive()) return true;
    }
    const bool bClient = nHit == HTCLIENT;
    const UINT nDeliver = bClient ? msgId : NonClientMouseMessage(msgId);
    // A client message carries the key flags and the client point; a frame message carries the hit
    // code and the screen point.
    MSG msg = {Handle(), nDeliver, bClient ? (WPARAM)flags : (WPARAM)nHit,
               bClient ? MAKELPARAM(pt.x(), pt.y()) : MAKELPARAM(g.x(), g.y()), 0, {g.x(), g.y()}};
    if (AfxCallPreTranslate(&msg)) return true;
    if (!m_pWnd) return true;
    // The parameters are read back from msg, so a change made to them during pre-translation takes
    // effect. The event goes along so that RunDefault can let the control finish it.
    const bool bDone = DeliverMessage(nDeliver, msg.wParam, msg.lParam, pEvent);
    // As on Windows, a right click ends in WM_CONTEXTMENU after its button messages.
    if (msgId == WM_RBUTTONUP && m_kind == WndKind::Custom && m_pWnd && IsWindowHandleAlive())
        DeliverMessage(WM_CONTEXTMENU, (WPARAM)Handle(), MAKELPARAM(g.x(), g.y()), nullptr);
    return bDone;
}

// False as soon as destruction has begun, even while the handle is still registered.
bool CWndBridge::IsWindowHandleAlive() const
{
    return CWnd::IsWindowHandle(Handle()) && !m_bDestroying;
}

// Answers from the latest translated input, not from the keyboard as it is now. The set high bit
// makes the value negative, so a test for less than zero works. Keys not listed are reported as
// up.
short GetKeyState(int nVirtKey)
{
    bool bDown = false;
    switch (nVirtKey) {
    case VK_SHIFT: bDown = g_inputModifiers & Qt::ShiftModifier; break;
    case VK_CONTROL: bDown = g_inputModifiers & Qt::ControlModifier; break;
    case VK_MENU: bDown = g_inputModifiers & Qt::AltModifier; break;
    case VK_LBUTTON: bDown = g_inputButtons & Qt::LeftButton; break;
    case VK_RBUTTON: bDown = g_inputButtons & Qt::RightButton; break;
    case VK_MBUTTON: bDown = g_inputButtons & Qt::MiddleButton; break;
    default: break;
    }
    return bDown ? (short)0x8000 : 0;
}

// Turns a key press into a key-down message followed by one WM_CHAR for each byte of its text, and
// a release into a key-up message.
bool CWndBridge::TranslateKey(QEvent* pEvent)
{
    auto* ke = static_cast<QKeyEvent*>(pEvent);
    g_inputModifiers = ke->modifiers();
    bool bKeypad = (ke->modifiers() & Qt::KeypadModifier) != 0;
    UINT vk = VirtualKeyFromQt(ke->key(), bKeypad);
    // With Alt held, keys go out as WM_SYSKEYDOWN and WM_SYSKEYUP. The Alt key itself is left out,
    // so its own press stays an ordinary key-down.
    bool bAlt = (ke->modifiers() & Qt::AltModifier) != 0 && vk != VK_MENU;
    bool bStd = m_kind != WndKind::Custom;
    AfxKickIdle();
    if (pEvent->type() == QEvent::KeyRelease) {
        // Auto-repeat comes as repeated key-downs with one key-up at the end.
        if (ke->isAutoRepeat()) return true;
        UINT id = bAlt ? WM_SYSKEYUP : WM_KEYUP;
        // A release sets the two top bits, was down before and is now going up, over a repeat
        // count of 1. Scan code 0x1E gives lParam 0xC01E0001.
        LPARAM lp = (LPARAM)(DWORD)MAKELONG(1, (WORD)(0xC000 | (ke->nativeScanCode() & 0xFF)));
        MSG msg = {Handle(), id, vk, lp, 0, {0, 0}};
        if (AfxCallPreTranslate(&msg)) return true;
        const bool bDone = DeliverMessage(id, vk, lp, pEvent);
        // The menu key asks for the context menu, at the mouse when it is over the window.
        if (vk == VK_APPS && !bStd && m_pWnd && IsWindowHandleAlive()) {
            QPoint g = QCursor::pos();
            // With the mouse elsewhere, the menu opens at the widget's top left corner.
            if (!Widget()->rect().contains(Widget()->mapFromGlobal(g))) g = Widget()->mapToGlobal(QPoint(0, 0));
            DeliverMessage(WM_CONTEXTMENU, (WPARAM)Handle(), MAKELPARAM(g.x(), g.y()), nullptr);
        }
        return bDone;
    }
    UINT id = bAlt ? WM_SYSKEYDOWN : WM_KEYDOWN;
    // 0x4000 marks a key that was already down and 0x2000 the Alt key. Scan code 0x1E repeating
    // gives lParam 0x401E0001, and with Alt also held 0x601E0001.
    WORD hi = (WORD)((ke->nativeScanCode() & 0xFF) | (ke->isAutoRepeat() ? 0x4000 : 0) | (bAlt ? 0x2000 : 0));
    LPARAM lp = (LPARAM)(DWORD)MAKELONG(1, hi);
    CString chars = FromQString(ke->text());
    // Alt combinations send no WM_CHAR, even when Qt gives the key a text.
    bool bHasText = !chars.IsEmpty() && !bAlt;
    // A control's own key processing runs once: with the character when the key makes one.
    QEvent* pKeyDownEvent = (bStd && !bHasText) ? pEvent : nullptr;
    // A key without a virtual-key code sends no key-down, but any text it makes still arrives as
    // WM_CHAR.
    if (vk) {
        MSG msg = {Handle(), id, vk, lp, 0, {0, 0}};
        if (AfxCallPreTranslate(&msg)) return true;
        if (!m_pWnd) return true;
        if (pKeyDownEvent) return DeliverMessage(id, vk, lp, pKeyDownEvent);
        // The event is held back here, because a default for the key-down would already type the
        // character and the WM_CHAR below would then have nothing left to do.
        DeliverMessage(id, vk, lp, nullptr);
    }
    if (!bHasText) {
        return true;
    }
    bool bFirst = true;
    for (int i = 0; i < chars.GetLength(); i++) {
        if (!m_pWnd || !IsWindowHandleAlive()) return true;
        UINT ch = (BYTE)chars[i];
        MSG msg = {Handle(), WM_CHAR, ch, lp, 0, {0, 0}};
        // When pre-translation takes the first character, the Qt event is given up with it; a
        // later byte must not bring the whole key back to the control.
        if (AfxCallPreTranslate(&msg)) { bFirst = false; continue; }
        if (!m_pWnd) return true;
        // The event holds the key's entire text, so only the first byte carries it. Passing it
        // with every byte would type the text several times.
        DeliverMessage(WM_CHAR, ch, lp, (bStd && bFirst) ? pEvent : nullptr);
        bFirst = false;
    }
    return true;
}

// The button type is one value in the low bits and not a flag of its own, so it is masked out
// before the comparison.
bool CWndBridge::IsOwnerDrawButton() const
{
    const bool bButton = m_kind == WndKind::PushButton || m_kind == WndKind::CheckBox || m_kind == WndKind::RadioButton;
    return bButton && (m_dwStyle & BS_TYPEMASK) == BS_OWNERDRAW;
}

// Looks in the message map of the attached CWnd's class and its bases; without a CWnd the answer
// is false.
bool CWndBridge::ClassHandles(UINT message) const
{
    return m_pWnd && CCmdTarget::FindMessageEntry(m_pWnd->GetMessageMap(), message, 0, 0) != nullptr;
}

bool CWndBridge::PaintsItself() const
{
    // A group box is drawn through a device context like the owner-drawn buttons, so its frame
    // follows the same pixel rules whether its class paints it or the layer does.
    if (m_kind == WndKind::Custom || m_kind == WndKind::GroupBox || IsOwnerDrawButton()) return true;
    // Any other control paints itself as soon as its class has a WM_PAINT entry; until then Qt
    // draws it.
    return ClassHandles(WM_PAINT);
}

// Collects what has to be redrawn until the next paint. A request to erase stays pending even when
// a later call does not ask for one.
void CWndBridge::MarkInvalid(const QRect& rc, bool bErase)
{
    QWidget* w = Widget();
    if (!w) return;
    // The union is one bounding rectangle: (0, 0) sized 10 by 10 and (20, 20) sized 5 by 5 give
    // (0, 0) sized 25 by 25.
    m_rcInvalid = m_rcInvalid.united(rc.intersected(w->rect()));
    if (bErase) m_bErasePending = true;
    m_bPaintPending = true;
    if (!PaintsItself()) {
        // Qt draws this control, so it is updated as a whole and not by the part.
        w->update();
        return;
    }
    w->update(rc);
}

// Returns the image the window draws into, made or resized to fit the widget. Callers must be
// ready for a null image.
QImage& CWndBridge::Backing()
{
    QWidget* w = Widget();
    QSize sz = w ? w->size() : QSize(0, 0);
    // An image of zero width or height would be null, so an empty window gets at least one pixel
    // each way.
    if (sz.width() < 1) sz.setWidth(1);
    if (sz.height() < 1) sz.setHeight(1);
    // Larger than the whole desktop: nobody sees those pixels, so no image is made for them
    // (a null image, which painting passes over and a device context refuses).
    if (const QScreen* pScreen = w ? w->screen() : nullptr) {
        const QSize desk = pScreen->virtualSize();
        if (sz.width() > desk.width() || sz.height() > desk.height()) {
            m_backing = QImage();
            return m_backing;
        }
    }
    // A device context drawing on the image keeps it as it is; the next paint resizes it.
    if (m_backing.size() != sz && !(m_nClientDCs > 0 && !m_backing.isNull())) {
        QImage img(sz, QImage::Format_RGB32);
        img.fill(Qt::white);
        if (!m_backing.isNull()) {
            QPainter p(&img);
            // The old picture stays at the top left: growing adds white to the right and below,
            // shrinking cuts off.
            p.drawImage(0, 0, m_backing);
        }
        m_backing = img;
    }
    return m_backing;
}

// Receives the events of the widget and, where the constructor hooked it, of its viewport. True
// ends the event here; false lets Qt process it as usual.
bool CWndBridge::eventFilter(QObject* pObj, QEvent* pEvent)
{
    QWidget* w = Widget();
    if (!w) return false;
    // RunDefault is handing an event to the control, which must get it untranslated.
    if (m_nInDefault > 0) return false;
    bool bViewport = false;
    if (pObj != w) {
        auto* a = qobject_cast<QAbstractScrollArea*>(w);
        // Only the widget and its own viewport are translated; any other object's events pass
        // through.
        if (!a || pObj != a->viewport()) return false;
        bViewport = true;
    }
    QEvent::Type t = pEvent->type();
    if (t == CPostedMessageEvent::EventType()) {
        auto* pm = static_cast<CPostedMessageEvent*>(pEvent);
        // A posted message whose window is detached or being destroyed is dropped, yet still
        // counts as handled, since Qt has no use for it.
        if (m_pWnd && !m_bDestroying) {
            AfxKickIdle();
            DeliverMessage(pm->m_message, pm->m_wParam, pm->m_lParam, nullptr);
        }
        return true;
    }
    if (!m_pWnd || m_bDestroying) return false;
    // Remembers which object received the event for the time of this call, so that RunDefault
    // returns it to the same one. The destructor restores the earlier receiver on every way out,
    // nested events included.
    struct ReceiverScope {
        CWndBridge* b; QObject* old;
        ReceiverScope(CWndBridge* bb, QObject* r) : b(bb), old(bb->m_receiverOverride) { b->m_receiverOverride = r; }
        ~ReceiverScope() { b->m_receiverOverride = old; }
    } scope(this, bViewport ? pObj : nullptr);
    switch (t) {
    case QEvent::MouseMove: case QEvent::MouseButtonPress: case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: case QEvent::Wheel:
        return TranslateMouse(pEvent);
    case QEvent::KeyPress: case QEvent::KeyRelease:
        // Keys are translated on the widget itself, so one that passes through the viewport is not
        // turned into messages a second time.
        if (bViewport) return false;
        return TranslateKey(pEvent);
    case QEvent::ContextMenu:
        // A window that paints itself has its WM_CONTEXTMENU from the button and key messages.
        return m_kind == WndKind::Custom && !bViewport;
    case QEvent::Paint:
        if (bViewport && m_kind == WndKind::ListCtrl && PaintsItself()) return ListPaintTakenOver(this, pEvent);
        if (bViewport && !PaintsItself()) {
            // The background is laid down first, and Qt then draws the control over it because the
            // event goes on.
            PaintBackgroundUnderQt(this, static_cast<QPlainTextEdit*>(w)->viewport());
            PrepareStandardPaint(this);
            return false;
        }
        if (PaintsItself()) {
            // A control's look follows Qt's state (pressed, hot, focus), so it renders every time.
            if (m_kind != WndKind::Custom || m_bPaintPending || m_bNcPaintPending || m_rcInvalid.isValid())
                RenderMessagesIntoBacking();
            // The handlers have drawn into the backing image, which is copied to the screen here.
            // A custom window with nothing pending is repainted from the image alone, without any
            // message.
            QPainter p(bViewport ? static_cast<QAbstractScrollArea*>(w)->viewport() : w);
            p.drawImage(0, 0, Backing());
            return true;
        }
        PaintBackgroundUnderQt(this, w);
        PrepareStandardPaint(this);
        return false;
    case QEvent::Resize: {
        if (bViewport) return false;
        m_bPaintPending = true;
        m_bErasePending = true;
        m_rcInvalid = w->rect();
        m_bNcPaintPending = true;
        UINT nType = w->isMaximized() ? 2 : w->isMinimized() ? 1 : 0;
        // The menu bar and the client area are settled before WM_SIZE, which reports the size of
        // the client area and not of the widget.
        LayoutMenuBar();
        CalcClientArea(false);
        // The window may have gone during the layout steps; WM_SIZE is then left out.
        if (!m_pWnd || !IsWindowHandleAlive()) return false;
        const QSize area = ClientArea().size();
        DeliverMessage(WM_SIZE, nType, MAKELPARAM(area.width(), area.height()), nullptr);
        return false;
    }
    case QEvent::Move:
        if (bViewport) return false;
        DeliverMessage(WM_MOVE, 0, MAKELPARAM(w->x(), w->y()), nullptr);
        return false;
    case QEvent::Show:
        if (bViewport) return false;
        // Being shown marks client area and frame for a full redraw, whatever the image held
        // before.
        m_bPaintPending = true;
        m_bErasePending = true;
        m_bNcPaintPending = true;
        m_rcInvalid = w->rect();
        return false;
    case QEvent::Close:
        if (bViewport) return false;
        // Keeps Qt from closing the window by itself. It goes only if the handling of WM_CLOSE
        // destroys it, so a program can refuse.
        pEvent->ignore();
        AfxKickIdle();
        DeliverMessage(WM_CLOSE, 0, 0, nullptr);
        return true;
    case QEvent::FocusIn:
        if (bViewport) return false;
        // The message goes out without the event, and Qt does its own focus work afterwards
        // because false is returned. For edits and combo boxes the parent is notified after the
        // control's own message.
        DeliverMessage(WM_SETFOCUS, 0, 0, nullptr);
        if (m_kind == WndKind::Edit || m_kind == WndKind::MultiEdit) NotifyParent(EN_SETFOCUS);
        if (m_kind == WndKind::ComboBox) NotifyParent(CBN_SETFOCUS);
        return false;
    case QEvent::FocusOut:
        if (bViewport) return false;
        DeliverMessage(WM_KILLFOCUS, 0, 0, nullptr);
        if (m_kind == WndKind::Edit || m_kind == WndKind::MultiEdit) NotifyParent(EN_KILLFOCUS);
        if (m_kind == WndKind::ComboBox) NotifyParent(CBN_KILLFOCUS);
        return false;
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------------------------

UINT VirtualKeyFromQt(int k, bool bKeypad)
{
    // Comes first because the same Qt key means another virtual key on the keypad: minus is
    // VK_SUBTRACT here and VK_OEM_MINUS further down. Keypad keys not listed, such as the arrows,
    // fall through to the common table.
    if (bKeypad) {
        if (k >= Qt::Key_0 && k <= Qt::Key_9) return VK_NUMPAD0 + (UINT)(k - Qt::Key_0);
        switch (k) {
        case Qt::Key_Asterisk: return VK_MULTIPLY;
        case Qt::Key_Plus: return VK_ADD;
        case Qt::Key_Minus: return VK_SUBTRACT;
        case Qt::Key_Period: case Qt::Key_Comma: return VK_DECIMAL;
        case Qt::Key_Slash: return VK_DIVIDE;
        case Qt::Key_Enter: return VK_RETURN;
        default: break;
        }
    }
    // Qt uses one code for a letter whether shifted or not, so both "a" and "A" give 'A'; the case
    // shows only in WM_CHAR.
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return 'A' + (UINT)(k - Qt::Key_A);
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return '0' + (UINT)(k - Qt::Key_0);
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return VK_F1 + (UINT)(k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace: return VK_BACK;
    // Qt reports Shift+Tab as a key of its own; the platform knows only Tab, with Shift read
    // separately.
    case Qt::Key_Tab: case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Clear: return VK_CLEAR;
    case Qt::Key_Return: case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Pause: return VK_PAUSE;
    case Qt::Key_CapsLock: return VK_CAPITAL;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Menu: return VK_APPS;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Print: return VK_SNAPSHOT;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Help: return VK_HELP;
    case Qt::Key_NumLock: return VK_NUMLOCK;
    case Qt::Key_ScrollLock: return VK_SCROLL;
    // Punctuation by its key on a US keyboard, shifted or not.
    case Qt::Key_Semicolon: case Qt::Key_Colon: return VK_OEM_1;
    case Qt::Key_Equal: case Qt::Key_Plus: return VK_OEM_PLUS;
    case Qt::Key_Comma: case Qt::Key_Less: return VK_OEM_COMMA;
    case Qt::Key_Minus: case Qt::Key_Underscore: return VK_OEM_MINUS;
    case Qt::Key_Period: case Qt::Key_Greater: return VK_OEM_PERIOD;
    case Qt::Key_Slash: case Qt::Key_Question: return VK_OEM_2;
    case Qt::Key_QuoteLeft: case Qt::Key_AsciiTilde: return VK_OEM_3;
    case Qt::Key_BracketLeft: case Qt::Key_BraceLeft: return VK_OEM_4;
    case Qt::Key_Backslash: case Qt::Key_Bar: return VK_OEM_5;
    case Qt::Key_BracketRight: case Qt::Key_BraceRight: return VK_OEM_6;
    case Qt::Key_Apostrophe: case Qt::Key_QuoteDbl: return VK_OEM_7;
    // The shifted digit row of a US keyboard goes back to its digits: Shift+1 arrives as an
    // exclamation mark and gives '1'.
    case Qt::Key_Exclam: return '1';
    case Qt::Key_At: return '2';
    case Qt::Key_NumberSign: return '3';
    case Qt::Key_Dollar: return '4';
    case Qt::Key_Percent: return '5';
    case Qt::Key_AsciiCircum: return '6';
    case Qt::Key_Ampersand: return '7';
    case Qt::Key_Asterisk: return '8';
    case Qt::Key_ParenLeft: return '9';
    case Qt::Key_ParenRight: return '0';
    // With 0, TranslateKey sends no key-down for the key, only the characters it makes.
    default: return 0;
    }
}
