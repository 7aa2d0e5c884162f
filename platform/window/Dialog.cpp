/*
 * Builds dialogs from registered templates, runs them modally or modelessly, and moves values
 * between controls and variables. A template must be registered before Create or DoModal looks it
 * up by id; CreateFromTemplate then makes the window, its font and its controls and sends
 * WM_INITDIALOG, whose default handling fills the controls through UpdateData. Return, Escape and
 * the close box become WM_COMMAND messages, which by default reach OnOK or OnCancel and then
 * EndDialog, and that stops the loop DoModal is waiting in. Message boxes are shown here as well
 * and share the modal depth counter with DoModal.
 */
#include "platform/window/Dialog.h"
#include "platform/window/Controls.h"
#include "platform/window/ComboBox.h"
#include "platform/window/ListCtrl.h"
#include "platform/window/TabCtrl.h"
#include "platform/window/ListBox.h"
#include "platform/window/SpinButton.h"
#include "platform/window/private/WndBridge.h"
#include "platform/window/private/ModalState.h"
#include "platform/base/private/QtString.h"
#include "platform/base/Exceptions.h"
#include <QApplication>
#include <QEventLoop>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include "platform/gdi/Font.h"
#include <cstring>
#include <map>
#include <mutex>

IMPLEMENT_DYNAMIC(CDialog, CWnd)

namespace {
std::mutex g_templateMutex;
// A local static is built on first use, so a template can be registered even while other static
// objects are still being set up. Callers hold g_templateMutex.
std::map<UINT, const DLGTEMPLATEDEF*>& Templates()
{
    static std::map<UINT, const DLGTEMPLATEDEF*> t;
    return t;
}
std::function<void(CDialog*)> g_modalHook;
std::function<int(const CString&, UINT)> g_msgBoxHandler;
// Counts the open DoModal calls and message boxes: a box shown from a modal dialog makes it 2.
int g_nModalDepth = 0;

int ScreenDpi()
{
    QScreen* s = QGuiApplication::primaryScreen();
    // Adding 0.5 rounds to the nearest whole number, so 95.6 becomes 96. Without a screen the
    // result is 96.
    int dpi = s ? (int)(s->logicalDotsPerInchX() + 0.5) : 96;
    return dpi > 0 ? dpi : 96;
}

// Computes a * b / c rounded to the nearest integer, halves away from zero: 7 * 6 / 4 is (42 + 2)
// / 4 = 11, and -7 gives -11. The product is 64-bit so that it cannot overflow; c must be
// positive.
int RoundDiv(int a, int b, int c)
{
    long long n = (long long)a * b;
    long long q = (n >= 0 ? n + c / 2 : n - c / 2) / c;
    return (int)q;
}
} // namespace

int AfxGetModalDepth()
{
    return g_nModalDepth;
}

void AfxRegisterDialogTemplate(const DLGTEMPLATEDEF* pTemplate)
{
    if (!pTemplate) return;
    std::lock_guard<std::mutex> lock(g_templateMutex);
    // Only the pointer is stored, so the template must outlive its use. A second template with the
    // same id replaces the first.
    Templates()[pTemplate->nID] = pTemplate;
}

const DLGTEMPLATEDEF* AfxFindDialogTemplate(UINT nID)
{
    std::lock_guard<std::mutex> lock(g_templateMutex);
    auto it = Templates().find(nID);
    return it == Templates().end() ? nullptr : it->second;
}

void AfxGetDialogBaseUnits(const char* lpszFace, int nPointSize, int* pcxBase, int* pcyBase)
{
    int dpi = ScreenDpi();
    int cx = 6, cy = 13;
    CString face = lpszFace ? lpszFace : "MS Sans Serif";
    if (!(face == "MS Sans Serif" && nPointSize == 8)) {
        // Other fonts: the average width of the letters and the character height, measured.
        QFont f(ToQString(face));
        // Points are converted at 96 dpi, not the screen's, because the final step scales by the
        // screen's dpi: 9 points are 12 pixels here.
        f.setPixelSize(RoundDiv(nPointSize > 0 ? nPointSize : 8, 96, 72));
        QFontMetrics fm(f);
        int w = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
        // The string has 52 letters, so w / 26 is twice the average width, and adding 1 before
        // halving rounds up: 338 gives 13, then 7.
        cx = (w / 26 + 1) / 2;
        cy = fm.height();
    }
    if (pcxBase) *pcxBase = RoundDiv(cx, dpi, 96);
    if (pcyBase) *pcyBase = RoundDiv(cy, dpi, 96);
}

// A horizontal unit is a quarter of the base width: 50 units at base 6 are 75 pixels.
int AfxDluToPixelsX(int x, int cxBase) { return RoundDiv(x, cxBase, 4); }
// A vertical unit is an eighth of the base height: 14 units at base 13 are 22.75, rounded to 23.
int AfxDluToPixelsY(int y, int cyBase) { return RoundDiv(y, cyBase, 8); }

// ---------------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, &CDialog::OnOK)
    ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog() = default;

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd)
{
    m_nIDHelp = nIDTemplate;
}

CDialog::~CDialog()
{
    // The window goes first because it and its controls were given the font that is deleted next.
    if (m_hWnd) DestroyWindow();
    delete m_pDialogFont;
}

void CDialog::SetModalHookForTesting(std::function<void(CDialog*)> hook)
{
    g_modalHook = std::move(hook);
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    m_nIDTemplate = nIDTemplate;
    // A help id that is already set is kept; otherwise the template's id serves.
    if (!m_nIDHelp) m_nIDHelp = nIDTemplate;
    m_pParentWnd = pParentWnd;
    const DLGTEMPLATEDEF* t = AfxFindDialogTemplate(nIDTemplate);
    if (!t) return FALSE;
    return CreateIndirect(t, pParentWnd);
}

BOOL CDialog::CreateIndirect(const DLGTEMPLATEDEF* pTemplate, CWnd* pParentWnd)
{
    m_bEnded = FALSE;
    if (!CreateFromTemplate(pTemplate, pParentWnd)) return FALSE;
    // The window is shown only now, after WM_INITDIALOG, so the user never sees it half filled. If
    // the handler ended the dialog it stays hidden, but the call still returns TRUE.
    if ((pTemplate->dwStyle & WS_VISIBLE) && !m_bEnded && m_hWnd) ShowWindow(SW_SHOWNORMAL);
    return TRUE;
}

// Makes the hidden window and its controls, then sends WM_INITDIALOG; showing it is left to
// CreateIndirect or DoModal. Fails for a null template, for an object that already has a window,
// and when the window no longer exists after initialisation.
BOOL CDialog::CreateFromTemplate(const DLGTEMPLATEDEF* t, CWnd* pParentWnd)
{
    if (!t || m_hWnd) return FALSE;
    AfxGetDialogBaseUnits(t->lpszFace, t->wPointSize, &m_cxBase, &m_cyBase);
    int x = AfxDluToPixelsX(t->x, m_cxBase), y = AfxDluToPixelsY(t->y, m_cyBase);
    int cx = AfxDluToPixelsX(t->cx, m_cxBase), cy = AfxDluToPixelsY(t->cy, m_cyBase);
    DWORD style = t->dwStyle & ~WS_VISIBLE;
    DWORD exStyle = t->dwExStyle;
    if (t->dwStyle & DS_SYSMODAL) exStyle |= WS_EX_TOPMOST;
    if (t->dwStyle & DS_MODALFRAME) exStyle |= WS_EX_DLGMODALFRAME;
    // A popup's template position is relative to the parent's client area, but the window is
    // placed in screen coordinates. With the client area at screen x 200, an x of 75 becomes 275.
    // A child dialog keeps its parent-relative position.
    if (!(style & WS_CHILD) && pParentWnd) {
        POINT pt = {x, y};
        pParentWnd->ClientToScreen(&pt);
        x = pt.x; y = pt.y;
    }
    if (!CreateEx(exStyle, "#32770", t->lpszTitle, style, x, y, cx, cy,
                  pParentWnd ? pParentWnd->m_hWnd : nullptr, 0))
        return FALSE;
    QWidget* w = GetQWidget();
    // The template's font, made by the drawing layer so that text measured on a device
    // context of a control matches what the control shows.
    delete m_pDialogFont;
    m_pDialogFont = new CFont;
    LOGFONT lf = {};
    // A negative height asks for the character height without internal leading: 8 points at 96 dpi
    // give -11.
    lf.lfHeight = -RoundDiv(t->wPointSize ? t->wPointSize : 8, ScreenDpi(), 72);
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    // The structure was zeroed and the last byte is never written, so even a name that is too long
    // ends in a NUL.
    std::strncpy(lf.lfFaceName, t->lpszFace ? t->lpszFace : "MS Sans Serif", LF_FACESIZE - 1);
    m_pDialogFont->CreateFontIndirect(&lf);
    SetFont(m_pDialogFont, FALSE);
    if (t->dwStyle & DS_CENTER) CenterWindow(pParentWnd);

    CWnd* pPrevCtl = nullptr;
    for (int i = 0; i < t->nItems; i++) {
        const DLGITEMDEF& it = t->pItems[i];
        CString cls = it.lpszClass ? it.lpszClass : "";
        cls.MakeUpper();
        // The class name was upper-cased above, so its case in the template does not matter.
        // Unknown classes get a plain CWnd. The casts give the branches of the conditional a
        // common type.
        CWnd* pCtl = cls == "BUTTON" ? new CButton : cls == "STATIC" ? (CWnd*)new CStatic
                   : cls == "EDIT" ? (CWnd*)new CEdit : cls == "COMBOBOX" ? (CWnd*)new CComboBox
                   : cls == "SYSLISTVIEW32" ? (CWnd*)new CListCtrl
                   : cls == "SYSTABCONTROL32" ? (CWnd*)new CTabCtrl
                   : cls == "LISTBOX" ? (CWnd*)new CListBox
                   : cls == "MSCTLS_UPDOWN32" ? (CWnd*)new CSpinButtonCtrl : new CWnd;
        DWORD ctlStyle = (it.dwStyle | WS_CHILD);
        if (!pCtl->CreateEx(it.dwExStyle, it.lpszClass, it.lpszText, ctlStyle & ~WS_VISIBLE,
                            AfxDluToPixelsX(it.x, m_cxBase), AfxDluToPixelsY(it.y, m_cyBase),
                            AfxDluToPixelsX(it.cx, m_cxBase), AfxDluToPixelsY(it.cy, m_cyBase),
                            m_hWnd, (UINT_PTR)(UINT)it.nID)) {
            // A control that can't be made is dropped and the rest of the dialog is still built;
            // pPrevCtl keeps pointing at the last one that worked.
            delete pCtl;
            continue;
        }
        CWndBridge* kb = CWndBridge::FromHandle(pCtl->m_hWnd);
        kb->m_pDefaultWnd = pCtl;
        QWidget* kw = kb->Widget();
        pCtl->SetFont(m_pDialogFont, FALSE);
        if (auto* pb = qobject_cast<QPushButton*>(kw)) {
            // Qt's automatic default is switched off so that the template's BS_DEFPUSHBUTTON alone
            // decides which button is marked here.
            pb->setAutoDefault(false);
            pb->setDefault((it.dwStyle & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
        }
        // An up-down with UDS_AUTOBUDDY steps the control made just before it.
        if (auto* pSpin = dynamic_cast<CSpinButtonCtrl*>(pCtl))
            if ((it.dwStyle & UDS_AUTOBUDDY) && pPrevCtl) pSpin->SetBuddy(pPrevCtl);
        // Shown last, once font, default mark and buddy are in place.
        if (ctlStyle & WS_VISIBLE) kw->show();
        pPrevCtl = pCtl;
    }
    // A nonzero answer asks for the default focus; zero means that the handler has placed it. The
    // handler may also destroy the window, hence the m_hWnd tests that follow.
    BOOL bSetFocus = (BOOL)SendMessage(WM_INITDIALOG, 0, 0);
    if (bSetFocus && m_hWnd) {
        // The first tab stop takes the focus.
        for (QWidget* k : w->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            CWndBridge* kb = CWndBridge::FromWidget(k);
            if (kb && (kb->m_dwStyle & WS_TABSTOP) && k->isEnabled()) { k->setFocus(); break; }
        }
    }
    return m_hWnd != nullptr;
}

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        // The return value goes back through SendMessage to CreateFromTemplate, where it decides
        // about the focus.
        return OnInitDialog();
    case WM_CLOSE:
        // The close box is the dialog's Cancel.
        SendMessage(WM_COMMAND, IDCANCEL, 0);
        return 0;
    case DM_GETDEFID:
        return GetDefID();
    case DM_SETDEFID:
        SetDefID((UINT)wParam);
        return TRUE;
    default:
        return CWnd::DefWindowProc(message, wParam, lParam);
    }
}

// Copies the variables into the controls and lets the first tab stop take the focus. An override
// that leaves out UpdateData(FALSE) also leaves out the attaching done by DDX_Control.
BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    // When validation fails the dialog stays open for the user to correct the entry.
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

// Records the result, hides the window and stops the modal loop if there is one. The window is not
// destroyed here, since the call usually comes from one of its own message handlers; DoModal does
// that after the loop. For a modeless dialog the window is only hidden.
void CDialog::EndDialog(int nResult)
{
    m_nModalResult = nResult;
    m_bEnded = TRUE;
    if (m_hWnd) ShowWindow(SW_HIDE);
    if (m_pLoop) static_cast<QEventLoop*>(m_pLoop)->quit();
}

// Creates the dialog, runs a nested event loop until EndDialog, destroys the window and returns
// the result. It gives -1 when the template is unknown or creation fails. If OnInitDialog calls
// EndDialog(IDOK), the dialog is never shown and IDOK is returned.
INT_PTR CDialog::DoModal()
{
    const DLGTEMPLATEDEF* t = AfxFindDialogTemplate(m_nIDTemplate);
    if (!t) return -1;
    m_bEnded = FALSE;
    m_nModalResult = -1;
    // Raised before creation so that code run from OnInitDialog already sees the dialog counted.
    g_nModalDepth++;
    if (!CreateFromTemplate(t, m_pParentWnd)) {
        g_nModalDepth--;
        return -1;
    }
    if (!m_bEnded && m_hWnd) {
        QWidget* w = GetQWidget();
        // Must be set before the window is shown; Qt does not apply a changed modality to a
        // visible window.
        w->setWindowModality(Qt::ApplicationModal);
        ShowWindow(SW_SHOWNORMAL);
        QEventLoop loop;
        m_pLoop = &loop;
        m_bModalRunning = TRUE;
        if (g_modalHook) {
            QPointer<QWidget> pw(w);
            // The zero timer lets the hook run from inside the loop started below, so it can end
            // the dialog. With w as context, the call is dropped if the widget is gone by then.
            QTimer::singleShot(0, w, [this, pw]() { if (pw && g_modalHook) g_modalHook(this); });
        }
        // Showing the window can run handlers that end the dialog. A quit() before exec() has no
        // effect, so without this test the loop would wait with nobody left to stop it.
        if (!m_bEnded) loop.exec();
        // The loop is a local object, so the pointer is cleared before it goes out of scope.
        m_pLoop = nullptr;
        m_bModalRunning = FALSE;
    }
    if (m_hWnd) DestroyWindow();
    g_nModalDepth--;
    return m_nModalResult;
}

// Handles the dialog keys before the focused control sees them. TRUE means that the key is used
// up, FALSE that it goes on to the control. Only key presses sent to this dialog or its children
// count.
BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN || !m_hWnd) return FALSE;
    CWnd* pFrom = CWnd::FromHandle(pMsg->hwnd);
    if (pFrom != this && !IsChild(pFrom)) return FALSE;
    if (pMsg->wParam == VK_ESCAPE) {
        SendMessage(WM_COMMAND, IDCANCEL, 0);
        return TRUE;
    }
    // F1 asks the dialog for its help; a dialog that gives none lets the key go on.
    if (pMsg->wParam == VK_F1 && SendMessage(WM_HELP, 0, 0)) return TRUE;
    if (pMsg->wParam == VK_RETURN) {
        if (pFrom && pFrom != this) {
            DWORD s = pFrom->GetStyle();
            // A multi-line edit that wants Return gets it as a line break. The class test is
            // needed because the low style bits mean something else for other kinds of control.
            if ((s & ES_MULTILINE) && (s & ES_WANTRETURN) && pFrom->IsKindOf(RUNTIME_CLASS(CEdit))) return FALSE;
            // A push button with the focus is clicked itself, ahead of the default button.
            if (qobject_cast<QPushButton*>(pFrom->GetQWidget())) {
                pFrom->SendMessage(BM_CLICK);
                return TRUE;
            }
        }
        DWORD def = GetDefID();
        // Without a default button Return counts as IDOK, even if the dialog has no control with
        // that id; the command is then sent with a zero lParam.
        UINT nID = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
        CWnd* pBtn = GetDlgItem((int)nID);
        // A disabled or hidden default button must not fire, and the key is swallowed.
        if (pBtn && (!pBtn->IsWindowEnabled() || !pBtn->IsWindowVisible())) return TRUE;
        SendMessage(WM_COMMAND, MAKEWPARAM((int)nID, BN_CLICKED), pBtn ? (LPARAM)pBtn->m_hWnd : 0);
        return TRUE;
    }
    return FALSE;
}

// Converts dialog units to pixels in place, using the base units set by CreateFromTemplate. Each
// edge is rounded on its own: at base 6, left 1 and right 4 become 2 and 6, a width of 4, while a
// width of 3 alone would give 5.
void CDialog::MapDialogRect(LPRECT lpRect) const
{
    lpRect->left = AfxDluToPixelsX(lpRect->left, m_cxBase);
    lpRect->right = AfxDluToPixelsX(lpRect->right, m_cxBase);
    lpRect->top = AfxDluToPixelsY(lpRect->top, m_cyBase);
    lpRect->bottom = AfxDluToPixelsY(lpRect->bottom, m_cyBase);
}

// Returns the default button's id in the low word and DC_HASDEFID in the high word, or 0 when
// there is none. It reads the stored style, not Qt's default flag.
DWORD CDialog::GetDefID() const
{
    QWidget* w = GetQWidget();
    if (!w) return 0;
    for (QWidget* k : w->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        CWndBridge* kb = CWndBridge::FromWidget(k);
        if (kb && kb->m_kind == WndKind::PushButton && (kb->m_dwStyle & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            return MAKELONG((WORD)kb->m_nID, DC_HASDEFID);
    }
    return 0;
}

// Moves the default mark by changing styles: the matching plain push button is promoted and other
// default buttons are demoted. An id that matches no button therefore leaves the dialog without a
// default.
void CDialog::SetDefID(UINT nID)
{
    QWidget* w = GetQWidget();
    if (!w) return;
    for (QWidget* k : w->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        CWndBridge* kb = CWndBridge::FromWidget(k);
        if (!kb || kb->m_kind != WndKind::PushButton || !kb->m_pWnd) continue;
        DWORD type = kb->m_dwStyle & BS_TYPEMASK;
        if (kb->m_nID == (int)nID && type == BS_PUSHBUTTON) kb->m_pWnd->SendMessage(BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
        else if (kb->m_nID != (int)nID && type == BS_DEFPUSHBUTTON) kb->m_pWnd->SendMessage(BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    }
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl)
{
    if (pWndCtrl) pWndCtrl->SetFocus();
}

// ---------------------------------------------------------------------------------------------
// Data exchange

BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    // The flag gives the direction: TRUE reads the controls into the variables, FALSE writes them
    // out. A CUserException from Fail turns into FALSE, but variables exchanged before it keep
    // their new values.
    CDataExchange dx(this, bSaveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (const CUserException&) {
        return FALSE;
    }
    return TRUE;
}

CWnd* CDataExchange::PrepareCtrl(int nIDC)
{
    CWnd* p = m_pDlgWnd ? m_pDlgWnd->GetDlgItem(nIDC) : nullptr;
    // A missing control throws, so the exchange functions can use the result without a null test.
    if (!p) throw CNotSupportedException();
    return p;
}

void CDataExchange::Fail()
{
    // Throwing skips the rest of DoDataExchange, so nothing after a failed field is exchanged.
    throw CUserException();
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    CWnd* p = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) p->GetWindowText(value);
    else p->SetWindowText(value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    CWnd* p = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        CString s;
        p->GetWindowText(s);
        s.Trim();
        char* end = nullptr;
        long v = std::strtol(s.GetString(), &end, 10);
        // Empty text needs its own test because strtol returns 0 for it. The end pointer catches
        // trailing characters: "12abc" stops at the a and is refused. Fail throws, so value is
        // unchanged after bad input.
        if (s.IsEmpty() || (end && *end) || v < INT32_MIN || v > INT32_MAX) {
            AfxMessageBox("Please enter an integer.", MB_ICONEXCLAMATION);
            pDX->Fail();
        }
        value = (int)v;
    } else {
        CString s;
        s.Format("%d", value);
        p->SetWindowText(s);
    }
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    CWnd* p = pDX->PrepareCtrl(nIDC);
    // The raw check state is stored, so a three-state box can yield more than 0 and 1.
    if (pDX->m_bSaveAndValidate) value = (int)p->SendMessage(BM_GETCHECK);
    else p->SendMessage(BM_SETCHECK, (WPARAM)value);
}

// Exchanges a radio group as the zero-based index of its checked button: with the second of three
// checked, value is 1. Reading gives -1 when none is checked, and writing -1 clears them all,
// since no index matches it.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    // The radio buttons of a group follow each other in the template; the first names the group.
    CWnd* pFirst = pDX->PrepareCtrl(nIDC);
    QWidget* parent = pFirst->GetQWidget()->parentWidget();
    bool bIn = false;
    int i = 0;
    if (pDX->m_bSaveAndValidate) value = -1;
    for (QWidget* k : parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        CWndBridge* kb = CWndBridge::FromWidget(k);
        if (!kb) continue;
        // The first button is recognised by its handle before the end test, so its own WS_GROUP
        // does not end the scan. After it, the next WS_GROUP or a control of another kind does.
        if (kb->Handle() == pFirst->m_hWnd) bIn = true;
        else if (bIn && (kb->m_kind != WndKind::RadioButton || (kb->m_dwStyle & WS_GROUP))) break;
        if (!bIn || !kb->m_pWnd) continue;
        if (pDX->m_bSaveAndValidate) {
            if (kb->m_pWnd->SendMessage(BM_GETCHECK) == BST_CHECKED) value = i;
        } else {
            kb->m_pWnd->SendMessage(BM_SETCHECK, i == value ? BST_CHECKED : BST_UNCHECKED);
        }
        i++;
    }
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    // Attaching happens once, on the first exchange in either direction; later exchanges find the
    // handle set and do nothing.
    if (rControl.m_hWnd) return;
    if (!rControl.SubclassDlgItem((UINT)nIDC, pDX->m_pDlgWnd)) throw CNotSupportedException();
}

// ---------------------------------------------------------------------------------------------

void AfxSetMessageBoxHandlerForTesting(std::function<int(const CString&, UINT)> handler)
{
    g_msgBoxHandler = std::move(handler);
}

// Shows a box and returns the id of the button chosen. An installed handler answers instead, on
// the calling thread and with no window. Without an application object the answer is IDCANCEL.
int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT nIDHelp)
{
    CString text = lpszText ? lpszText : "";
    if (g_msgBoxHandler) return g_msgBoxHandler(text, nType);
    // A box is a window, and windows live on the user-interface thread: a worker that reports a
    // failure waits there for the answer instead of making a window of its own.
    QCoreApplication* pApp = QCoreApplication::instance();
    if (!pApp) return IDCANCEL;
    // The thread test also prevents a deadlock: a blocking queued call to one's own thread would
    // never return. The lambda may capture by reference because this thread waits until it has
    // finished.
    if (QThread::currentThread() != pApp->thread()) {
        int nResult = IDCANCEL;
        QMetaObject::invokeMethod(
            pApp, [&]() { nResult = AfxMessageBox(text, nType, nIDHelp); }, Qt::BlockingQueuedConnection);
        return nResult;
    }
    QMessageBox box;
    box.setWindowTitle(QCoreApplication::applicationName());
    box.setText(ToQString(text));
    switch (nType & MB_ICONMASK) {
    case MB_ICONHAND: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONASTERISK: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    struct B { QMessageBox::StandardButton b; int id; };
    std::vector<B> buttons;
    switch (nType & MB_TYPEMASK) {
    case MB_OKCANCEL: buttons = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}}; break;
    case MB_ABORTRETRYIGNORE: buttons = {{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}}; break;
    case MB_YESNOCANCEL: buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}}; break;
    case MB_YESNO: buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}}; break;
    case MB_RETRYCANCEL: buttons = {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}}; break;
    default: buttons = {{QMessageBox::Ok, IDOK}}; break;
    }
    QMessageBox::StandardButtons all;
    for (auto& b : buttons) all |= b.b;
    box.setStandardButtons(all);
    // A real box counts as modal while it is open; boxes answered by the handler never reach this
    // point.
    g_nModalDepth++;
    int r = box.exec();
    g_nModalDepth--;
    for (auto& b : buttons) if (r == b.b) return b.id;
    // Closed without a button: Cancel when there is one, else the only answer.
    for (auto& b : buttons) if (b.id == IDCANCEL) return IDCANCEL;
    // The order of the lists above matters here: without a Cancel the last entry is the answer,
    // IDOK for a plain box and IDNO for a yes/no box.
    return buttons.back().id;
}
