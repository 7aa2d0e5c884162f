#pragma once
// The Qt side of a window (platform code only): the bridge object sits on the widget as an
// event filter, turns Qt events into messages for the CWnd attached to the widget, and keeps
// the window's state that Qt does not hold (styles, id, timers, backing image, font, icons).
#include "platform/window/Wnd.h"
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QImage>
#include <QMargins>
#include <QRect>
#include <QEvent>
#include <QTimer>
#include <map>

class QTimer;
class QEvent;
class QMenuBar;

enum class WndKind { Custom, PushButton, CheckBox, RadioButton, GroupBox, Static, IconStatic, Edit, MultiEdit, ScrollBar, ComboBox, ListCtrl, Header };

// Posted messages travel as this event; the bridge delivers it to its window.
class CPostedMessageEvent : public QEvent
{
public:
    static QEvent::Type EventType();
    CPostedMessageEvent(UINT message, WPARAM wParam, LPARAM lParam)
        : QEvent(EventType()), m_message(message), m_wParam(wParam), m_lParam(lParam) {}
    UINT m_message;
    WPARAM m_wParam;
    LPARAM m_lParam;
};

class CWndBridge : public QObject
{
    Q_OBJECT
public:
    CWndBridge(QWidget* pWidget, WndKind kind);
    ~CWndBridge() override;

    static CWndBridge* FromHandle(HWND hWnd);             // null for dead handles
    static CWndBridge* FromWidget(const QWidget* pWidget); // the bridge on the widget itself
    // The window that receives input for a widget: the widget's own or the nearest parent's.
    static CWndBridge* ForWidget(const QWidget* pWidget);

    HWND Handle() const { return (HWND)m_pWidget.data(); }
    QWidget* Widget() const { return m_pWidget.data(); }

    bool eventFilter(QObject* pObj, QEvent* pEvent) override;

    // The message currently being dispatched for this window: what Default() completes.
    struct Dispatch
    {
        UINT message = 0;
        WPARAM wParam = 0;
        LPARAM lParam = 0;
        QEvent* pEvent = nullptr;     // the Qt event it came from, if any
        bool bDefaultDone = false;
    };
    LRESULT RunDefault(UINT message, WPARAM wParam, LPARAM lParam);
    Dispatch* m_pDispatch = nullptr;

    // Painting: renders WM_ERASEBKGND and WM_PAINT into the backing image.
    QImage& Backing();
    void RenderMessagesIntoBacking();
    bool PaintsItself() const;
    // A button of any kind whose type field says BS_OWNERDRAW (a group box stays a group box).
    bool IsOwnerDrawButton() const;
    // TRUE when the attached CWnd's class maps the message itself.
    bool ClassHandles(UINT message) const;
    // A standard control's backing: what its parent shows beneath it, then WM_ERASEBKGND when
    // its class handles it.
    void RenderBackgroundIntoBacking();
    void MarkInvalid(const QRect& rc, bool bErase);
    QRect m_rcInvalid;
    bool m_bErasePending = false;
    bool m_bPaintPending = true;
    int m_nRedrawLock = 0;

    void SetTimer(UINT_PTR nID, UINT nElapse);
    bool KillTimer(UINT_PTR nID);

    // Standard-control defaults for messages that no Qt event carries.
    bool StandardDefault(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    void NotifyParent(UINT nCode);

    CWnd* m_pWnd = nullptr;             // the CWnd attached now (null once detached)
    CWnd* m_pDefaultWnd = nullptr;      // a wrapper the layer made and owns for template controls
    QPointer<QWidget> m_pWidget;
    WndKind m_kind;
    DWORD m_dwStyle = 0;
    DWORD m_dwExStyle = 0;
    int m_nID = 0;
    CFont* m_pFont = nullptr;
    HICON m_hIcon[2] = {nullptr, nullptr};
    HICON m_hStaticIcon = nullptr;
    CRgn* m_pRgn = nullptr;             // owned
    CDC* m_pWindowDC = nullptr;
    int m_nDCRefs = 0;
    bool m_bDestroying = false;
    bool m_bLastMouseValid = false;
    QPoint m_ptLastMouse;
    std::map<UINT_PTR, QTimer*> m_timers;
    int m_nInDefault = 0;
    QObject* m_receiverOverride = nullptr;
    bool IsWindowHandleAlive() const;

    // The client area in the widget's coordinates, before the window's own scroll bars take
    // their room: what the window's WM_NCCALCSIZE answer leaves of the widget. Everything in
    // client coordinates (client rectangle, children, painting, mouse points) starts at its
    // corner; the rest of the widget is the non-client area.
    QRect ClientArea() const;
    QPoint ClientOrigin() const { return ClientArea().topLeft(); }
    // Asks the window for its client area (at creation, when its size or frame changes); the
    // answer is kept within the widget, and children move with the client area's corner.
    // TRUE when the client area changed.
    bool CalcClientArea(bool bCreating);
    bool m_bNcPaintPending = true;
    int m_nClientDCs = 0;               // device contexts drawing into the backing image now

    // The menu bar of a top-level window: it sits at the top of the window, and the default
    // WM_NCCALCSIZE answer starts the client area below it.
    CMenu* m_pMenu = nullptr;
    QPointer<QMenuBar> m_pMenuBar;
    int MenuBarHeight(int nWidth) const;
    void LayoutMenuBar();

private:
    QImage m_backing;
    // What the last answer left outside the client area at each edge: the client area follows
    // the widget's size between answers.
    QMargins m_ncMargins;
    bool TranslateMouse(QEvent* pEvent);
    bool TranslateKey(QEvent* pEvent);
    bool DeliverMessage(UINT message, WPARAM wParam, LPARAM lParam, QEvent* pEvent, LRESULT* pResult = nullptr);
};

// The drawing side of the standard defaults (window device contexts, fonts, colours).
bool FontDefault(CWndBridge* b, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
bool EraseDefault(CWndBridge* b, WPARAM wParam, LRESULT* pResult);
bool CtlColorDefault(CWndBridge* b, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
// Before a standard control paints: its colours from the parent's WM_CTLCOLOR answer.
void PrepareStandardPaint(CWndBridge* b);
// A standard control drawn by Qt whose class handles WM_ERASEBKGND: what the class erases is
// painted on the target (the control or its viewport) before Qt draws the control over it.
void PaintBackgroundUnderQt(CWndBridge* b, QWidget* pTarget);
// The button class's own WM_PAINT: the frame and caption of a group box; nothing for others.
bool PaintDefault(CWndBridge* b, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
void DeleteOwnedRegion(CWndBridge* b);
// The window's own answers to WM_NCCALCSIZE, WM_NCHITTEST and WM_NCPAINT.
bool NonClientDefault(CWndBridge* b, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
// WM_NCMOUSEMOVE for WM_MOUSEMOVE, WM_NCLBUTTONDOWN for WM_LBUTTONDOWN, ...; 0 for others.
UINT NonClientMouseMessage(UINT nClientMessage);

// Qt key code to the platform's virtual key; 0 for keys that have none.
UINT VirtualKeyFromQt(int nQtKey, bool bKeypad);
