#pragma once
// CCmdTarget and message maps: each class lists the messages, commands and notifications it
// handles; dispatch walks the map of the object's class, then those of its base classes.
#include "platform/base/Object.h"
#include "platform/base/Geometry.h"
#include "platform/window/Messages.h"

class CCmdTarget;
class CCmdUI;
class CWnd;
class CMenu;
class CDC;
class CScrollBar;

// One map entry. pfn calls the handler with the message unpacked; it answers TRUE when the
// message was handled and may store a result.
typedef BOOL (*AFX_PMSG_DISPATCH)(CCmdTarget* pTarget, WPARAM wParam, LPARAM lParam, LRESULT* pResult, void* pExtra);

struct AFX_MSGMAP_ENTRY
{
    UINT nMessage;      // window message, WM_COMMAND, WM_NOTIFY, or WM_REFLECT_BASE + a message
    UINT nCode;         // notification code, CN_COMMAND or CN_UPDATE_COMMAND_UI
    UINT nID;           // first control or command id
    UINT nLastID;       // last id of a range
    AFX_PMSG_DISPATCH pfn;
};

struct AFX_MSGMAP
{
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Command-routing extras passed with a command or update request.
struct AFX_CMDHANDLERINFO
{
    CCmdTarget* pTarget;
};

class CCmdTarget : public CObject
{
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;

    // Routes a command (nCode CN_COMMAND, pExtra unused) or an update request (nCode
    // CN_UPDATE_COMMAND_UI, pExtra the CCmdUI) or a control notification (nCode the code).
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    // The wait cursor, as the framework's command targets offer it.
    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

    virtual const AFX_MSGMAP* GetMessageMap() const;
    static const AFX_MSGMAP* GetThisMessageMap();

    // Finds an entry for the message (and, for commands and notifications, code and id) in
    // this map or a base map.
    static const AFX_MSGMAP_ENTRY* FindMessageEntry(const AFX_MSGMAP* pMap, UINT nMsg, UINT nCode, UINT nID);
};

// The state that an update-command-UI handler sets on a menu item, a bar button or a control.
class CCmdUI
{
public:
    virtual ~CCmdUI() = default;
    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1);
    virtual void SetRadio(BOOL bOn = TRUE) { SetCheck(bOn ? 1 : 0); }
    virtual void SetText(LPCTSTR lpszText);
    // Runs the handler of the target's route; with no handler and bDisableIfNoHndler the item is disabled.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);

    UINT m_nID = 0;
    UINT m_nIndex = 0;
    CMenu* m_pMenu = nullptr;           // the menu that holds the item; null for bars and controls
    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // What the handlers asked for; the item's owner applies it.
    BOOL m_bEnabled = TRUE;
    int m_nCheck = -1;
    BOOL m_bTextSet = FALSE;
    CString m_strText;
};

class CWaitCursor
{
public:
    CWaitCursor();
    ~CWaitCursor();
    void Restore();
};

#define afx_msg

#define DECLARE_MESSAGE_MAP() \
protected: \
    static const AFX_MSGMAP* GetThisMessageMap(); \
    const AFX_MSGMAP* GetMessageMap() const override; \
protected:

#define BEGIN_MESSAGE_MAP(theClass, baseClass) \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap() \
    { \
        typedef theClass ThisClass; \
        typedef baseClass TheBaseClass; \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP() \
            {0, 0, 0, 0, nullptr} }; \
        static_assert(sizeof(ThisClass) > 0, "message map class"); \
        static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
        return &messageMap; \
    }

#define AFX_MSG_LAMBDA_ [](CCmdTarget* pTarget_, WPARAM wParam_, LPARAM lParam_, LRESULT* pResult_, void* pExtra_) -> BOOL
#define AFX_THIS_ static_cast<ThisClass*>(pTarget_)

// Commands, update handlers, control notifications
#define ON_COMMAND(id, memberFxn) \
    {WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(id), AFX_MSG_LAMBDA_ { (AFX_THIS_->*(memberFxn))(); return TRUE; }},
#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
    {WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(idLast), AFX_MSG_LAMBDA_ { (AFX_THIS_->*(memberFxn))((UINT)wParam_); return TRUE; }},
#define ON_UPDATE_COMMAND_UI(id, memberFxn) \
    {WM_COMMAND, CN_UPDATE_COMMAND_UI, (UINT)(id), (UINT)(id), AFX_MSG_LAMBDA_ { (AFX_THIS_->*(memberFxn))((CCmdUI*)pExtra_); return TRUE; }},
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn) \
    {WM_COMMAND, CN_UPDATE_COMMAND_UI, (UINT)(id), (UINT)(idLast), AFX_MSG_LAMBDA_ { (AFX_THIS_->*(memberFxn))((CCmdUI*)pExtra_); return TRUE; }},
#define ON_CONTROL(wNotifyCode, id, memberFxn) \
    {WM_COMMAND, (UINT)(wNotifyCode), (UINT)(id), (UINT)(id), AFX_MSG_LAMBDA_ { (AFX_THIS_->*(memberFxn))(); return TRUE; }},
#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn) \
    {WM_COMMAND, (UINT)(wNotifyCode), (UINT)(id), (UINT)(idLast), AFX_MSG_LAMBDA_ { (AFX_THIS_->*(memberFxn))((UINT)wParam_); return TRUE; }},
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_SETFOCUS_REFLECT(memberFxn) ON_CONTROL_REFLECT(EN_SETFOCUS, memberFxn)
#define ON_EN_KILLFOCUS_REFLECT(memberFxn) ON_CONTROL_REFLECT(EN_KILLFOCUS, memberFxn)
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_SELCHANGE_REFLECT(memberFxn) ON_CONTROL_REFLECT(CBN_SELCHANGE, memberFxn)
#define ON_NOTIFY(wNotifyCode, id, memberFxn) \
    {WM_NOTIFY, (UINT)(wNotifyCode), (UINT)(id), (UINT)(id), AFX_MSG_LAMBDA_ { (AFX_THIS_->*(memberFxn))((NMHDR*)lParam_, pResult_); return TRUE; }},

// Notifications the parent reflects back to the control that sent them
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn) \
    {WM_REFLECT_BASE + WM_COMMAND, (UINT)(wNotifyCode), 0, 0, AFX_MSG_LAMBDA_ { (AFX_THIS_->*(memberFxn))(); return TRUE; }},
#define ON_CONTROL_REFLECT_EX(wNotifyCode, memberFxn) \
    {WM_REFLECT_BASE + WM_COMMAND, (UINT)(wNotifyCode), 0, 0, AFX_MSG_LAMBDA_ { return (AFX_THIS_->*(memberFxn))(); }},
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn) \
    {WM_REFLECT_BASE + WM_NOTIFY, (UINT)(wNotifyCode), 0, 0, AFX_MSG_LAMBDA_ { (AFX_THIS_->*(memberFxn))((NMHDR*)lParam_, pResult_); return TRUE; }},
#define ON_BN_CLICKED_REFLECT(memberFxn) ON_CONTROL_REFLECT(BN_CLICKED, memberFxn)
#define ON_EN_UPDATE_REFLECT(memberFxn) ON_CONTROL_REFLECT(EN_UPDATE, memberFxn)
#define ON_WM_CTLCOLOR_REFLECT() \
    {WM_REFLECT_BASE + WM_CTLCOLOREDIT, 0, 0, 0, AFX_MSG_LAMBDA_ { \
        *pResult_ = (LRESULT)AFX_THIS_->CtlColor(CDC::FromHandle((HDC)wParam_), (UINT)lParam_); return TRUE; }},

// Any message with the raw parameters
#define ON_MESSAGE(message, memberFxn) \
    {(UINT)(message), 0, 0, 0, AFX_MSG_LAMBDA_ { *pResult_ = (AFX_THIS_->*(memberFxn))(wParam_, lParam_); return TRUE; }},

// Window messages with the framework's handler names
#define ON_WM_CREATE() \
    {WM_CREATE, 0, 0, 0, AFX_MSG_LAMBDA_ { *pResult_ = AFX_THIS_->OnCreate((LPCREATESTRUCT)lParam_); return TRUE; }},
#define ON_WM_DESTROY() \
    {WM_DESTROY, 0, 0, 0, AFX_MSG_LAMBDA_ { AFX_THIS_->OnDestroy(); return TRUE; }},
#define ON_WM_NCDESTROY() \
    {WM_NCDESTROY, 0, 0, 0, AFX_MSG_LAMBDA_ { AFX_THIS_->OnNcDestroy(); return TRUE; }},
#define ON_WM_CLOSE() \
    {WM_CLOSE, 0, 0, 0, AFX_MSG_LAMBDA_ { AFX_THIS_->OnClose(); return TRUE; }},
#define ON_WM_PAINT() \
    {WM_PAINT, 0, 0, 0, AFX_MSG_LAMBDA_ { AFX_THIS_->OnPaint(); return TRUE; }},
#define ON_WM_ERASEBKGND() \
    {WM_ERASEBKGND, 0, 0, 0, AFX_MSG_LAMBDA_ { *pResult_ = AFX_THIS_->OnEraseBkgnd(CDC::FromHandle((HDC)wParam_)); return TRUE; }},
#define ON_WM_TIMER() \
    {WM_TIMER, 0, 0, 0, AFX_MSG_LAMBDA_ { AFX_THIS_->OnTimer((UINT_PTR)wParam_); return TRUE; }},
#define ON_WM_SIZE() \
    {WM_SIZE, 0, 0, 0, AFX_MSG_LAMBDA_ { AFX_THIS_->OnSize((UINT)wParam_, GET_X_LPARAM(lParam_), GET_Y_LPARAM(lParam_)); return TRUE; }},
#define ON_WM_MOVE() \
    {WM_MOVE, 0, 0, 0, AFX_MSG_LAMBDA_ { AFX_THIS_->OnMove(GET_X_LPARAM(lParam_), GET_Y_LPARAM(lParam_)); return TRUE; }},
#define ON_WM_SHOWWINDOW() \
    {WM_SHOWWINDOW, 0, 0, 0, AFX_MSG_LAMBDA_ { AFX_THIS_->OnShowWindow((BOOL)wParam_, (UINT)lParam_); return TRUE; }},
#define ON_WM_ENABLE() \
    {WM_ENABLE, 0, 0, 0, AFX_MSG_LAMBDA_ { AFX_THIS_->OnEnable((BOOL)wParam_); return TRUE; }},
#define ON_WM_SETFOCUS() \
    {WM_SETFOCUS, 0, 0, 0, AFX_MSG_LAMBDA_ { AFX_THIS_->OnSetFocus(CWnd::FromHandle((HWND)wParam_)); return TRUE; }},
#define ON_WM_KILLFOCUS() \
    {WM_KILLFOCUS, 0, 0, 0, AFX_MSG_LAMBDA_ { AFX_THIS_->OnKillFocus(CWnd::FromHandle((HWND)wParam_)); return TRUE; }},
#define ON_WM_SETCURSOR() \
    {WM_SETCURSOR, 0, 0, 0, AFX_MSG_LAMBDA_ { \
        *pResult_ = AFX_THIS_->OnSetCursor(CWnd::FromHandle((HWND)wParam_), LOWORD((DWORD)lParam_), HIWORD((DWORD)lParam_)); return TRUE; }},
#define ON_WM_CAPTURECHANGED() \
    {WM_CAPTURECHANGED, 0, 0, 0, AFX_MSG_LAMBDA_ { AFX_THIS_->OnCaptureChanged(CWnd::FromHandle((HWND)lParam_)); return TRUE; }},
#define AFX_ON_MOUSE_(msg, fn) \
    {msg, 0, 0, 0, AFX_MSG_LAMBDA_ { AFX_THIS_->fn((UINT)wParam_, CPoint(GET_X_LPARAM(lParam_), GET_Y_LPARAM(lParam_))); return TRUE; }},
#define ON_WM_MOUSEMOVE() AFX_ON_MOUSE_(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_LBUTTONDOWN() AFX_ON_MOUSE_(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_ON_MOUSE_(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() AFX_ON_MOUSE_(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_ON_MOUSE_(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_ON_MOUSE_(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_MBUTTONDOWN() AFX_ON_MOUSE_(WM_MBUTTONDOWN, OnMButtonDown)
#define ON_WM_MBUTTONUP() AFX_ON_MOUSE_(WM_MBUTTONUP, OnMButtonUp)
// The non-client area: the frame a window keeps around its client area.
#define ON_WM_NCCALCSIZE() \
    {WM_NCCALCSIZE, 0, 0, 0, AFX_MSG_LAMBDA_ { AFX_THIS_->OnNcCalcSize((BOOL)wParam_, (NCCALCSIZE_PARAMS*)lParam_); return TRUE; }},
#define ON_WM_NCPAINT() \
    {WM_NCPAINT, 0, 0, 0, AFX_MSG_LAMBDA_ { AFX_THIS_->OnNcPaint(); return TRUE; }},
#define ON_WM_NCHITTEST() \
    {WM_NCHITTEST, 0, 0, 0, AFX_MSG_LAMBDA_ { \
        *pResult_ = AFX_THIS_->OnNcHitTest(CPoint(GET_X_LPARAM(lParam_), GET_Y_LPARAM(lParam_))); return TRUE; }},
#define ON_WM_NCMOUSEMOVE() AFX_ON_MOUSE_(WM_NCMOUSEMOVE, OnNcMouseMove)
#define ON_WM_NCLBUTTONDOWN() AFX_ON_MOUSE_(WM_NCLBUTTONDOWN, OnNcLButtonDown)
#define ON_WM_NCLBUTTONUP() AFX_ON_MOUSE_(WM_NCLBUTTONUP, OnNcLButtonUp)
#define ON_WM_NCLBUTTONDBLCLK() AFX_ON_MOUSE_(WM_NCLBUTTONDBLCLK, OnNcLButtonDblClk)
#define ON_WM_NCRBUTTONDOWN() AFX_ON_MOUSE_(WM_NCRBUTTONDOWN, OnNcRButtonDown)
#define ON_WM_NCRBUTTONUP() AFX_ON_MOUSE_(WM_NCRBUTTONUP, OnNcRButtonUp)
#define ON_WM_CONTEXTMENU() \
    {WM_CONTEXTMENU, 0, 0, 0, AFX_MSG_LAMBDA_ { \
        AFX_THIS_->OnContextMenu(CWnd::FromHandle((HWND)wParam_), CPoint(GET_X_LPARAM(lParam_), GET_Y_LPARAM(lParam_))); return TRUE; }},
// The handler's file includes platform/window/Menu.h.
#define ON_WM_INITMENUPOPUP() \
    {WM_INITMENUPOPUP, 0, 0, 0, AFX_MSG_LAMBDA_ { \
        AFX_THIS_->OnInitMenuPopup(CMenu::FromHandle((HMENU)wParam_), LOWORD((DWORD)lParam_), (BOOL)HIWORD((DWORD)lParam_)); return TRUE; }},
#define ON_WM_MOUSEWHEEL() \
    {WM_MOUSEWHEEL, 0, 0, 0, AFX_MSG_LAMBDA_ { \
        *pResult_ = AFX_THIS_->OnMouseWheel(LOWORD((DWORD)wParam_), (short)HIWORD((DWORD)wParam_), CPoint(GET_X_LPARAM(lParam_), GET_Y_LPARAM(lParam_))); return TRUE; }},
#define AFX_ON_KEY_(msg, fn) \
    {msg, 0, 0, 0, AFX_MSG_LAMBDA_ { AFX_THIS_->fn((UINT)wParam_, LOWORD((DWORD)lParam_), HIWORD((DWORD)lParam_)); return TRUE; }},
#define ON_WM_KEYDOWN() AFX_ON_KEY_(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() AFX_ON_KEY_(WM_KEYUP, OnKeyUp)
#define ON_WM_CHAR() AFX_ON_KEY_(WM_CHAR, OnChar)
#define ON_WM_CTLCOLOR() \
    {WM_CTLCOLOREDIT, 0, 0, 0, AFX_MSG_LAMBDA_ { \
        *pResult_ = (LRESULT)AFX_THIS_->OnCtlColor(CDC::FromHandle((HDC)wParam_), CWnd::FromHandle((HWND)lParam_), (UINT)(UINT_PTR)pExtra_); return TRUE; }},
#define ON_WM_DRAWITEM() \
    {WM_DRAWITEM, 0, 0, 0, AFX_MSG_LAMBDA_ { AFX_THIS_->OnDrawItem((int)wParam_, (LPDRAWITEMSTRUCT)lParam_); return TRUE; }},
#define ON_WM_SETTINGCHANGE() \
    {WM_SETTINGCHANGE, 0, 0, 0, AFX_MSG_LAMBDA_ { AFX_THIS_->OnSettingChange((UINT)wParam_, (LPCTSTR)lParam_); return TRUE; }},
#define ON_WM_WINDOWPOSCHANGED() \
    {WM_WINDOWPOSCHANGED, 0, 0, 0, AFX_MSG_LAMBDA_ { AFX_THIS_->OnWindowPosChanged((WINDOWPOS*)lParam_); return TRUE; }},
// Any control may report with its handle (a slider does); the handler gets it as the scroll bar
// argument, a pointer to compare, whatever the control's class.
#define ON_WM_HSCROLL() \
    {WM_HSCROLL, 0, 0, 0, AFX_MSG_LAMBDA_ { AFX_THIS_->OnHScroll(LOWORD((DWORD)wParam_), HIWORD((DWORD)wParam_), reinterpret_cast<CScrollBar*>(CWnd::FromHandle((HWND)lParam_))); return TRUE; }},
#define ON_WM_VSCROLL() \
    {WM_VSCROLL, 0, 0, 0, AFX_MSG_LAMBDA_ { AFX_THIS_->OnVScroll(LOWORD((DWORD)wParam_), HIWORD((DWORD)wParam_), reinterpret_cast<CScrollBar*>(CWnd::FromHandle((HWND)lParam_))); return TRUE; }},
