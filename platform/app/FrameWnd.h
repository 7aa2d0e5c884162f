#pragma once
// CFrameWnd: a top-level frame that holds a view (and later bars), routes commands to the
// active view, its document, the frame and the application, and names itself after the document.
#include "platform/window/Wnd.h"
#include "platform/app/DocTemplate.h"
#include "platform/window/Accel.h"
#include "platform/app/ControlBar.h"
#include <vector>

class CView;
class CControlBar;
class CDocument;
class CDockState;
class CDockBar;
class CMiniDockFrameWnd;

#define FWS_ADDTOTITLE 0x00008000L

class CFrameWnd : public CWnd
{
    DECLARE_DYNCREATE(CFrameWnd)
public:
    CFrameWnd();
    ~CFrameWnd() override;

    static const RECT rectDefault;

    // Creates the frame from its resource id: the title from the application, the view from
    // the context.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr, LPCTSTR lpszMenuName = nullptr,
                DWORD dwExStyle = 0, CCreateContext* pContext = nullptr);
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);

    virtual void ActivateFrame(int nCmdShow = -1);
    // Shows or hides a bar of the frame and lays the frame out again.
    void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);
    // Places the four dock bars (top and bottom across the width, left and right between them)
    // and the view in what they leave.
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    // Asks for RecalcLayout once the queue is empty; many asks make one layout.
    void DelayRecalcLayout(BOOL bNotify = TRUE);

    // Docking: EnableDocking makes the frame's four dock bars (those dwDockStyle names; a
    // subclass may make its own CDockBar subclasses with the AFX_IDW_DOCKBAR_* ids instead).
    void EnableDocking(DWORD dwDockStyle);
    // Docks the bar on the dock bar of that id (0: the first one the bar allows), at lpRect
    // (screen) or on a row of its own at the end.
    void DockControlBar(CControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
    void DockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect = nullptr);
    // Floats the bar in a mini frame whose top-left is point (screen), lying as dwStyle says
    // (CBRS_ALIGN_TOP: horizontal).
    void FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle = CBRS_ALIGN_TOP);
    // The frame's dock bar of that id, or nullptr.
    CDockBar* GetDockBar(UINT nDockBarID) const;
    // The dock bar whose edge takes a bar allowed on dwDockStyle and whose rectangle (screen,
    // grown a little so an empty edge can be hit) holds pt; nullptr when none.
    CDockBar* CanDock(CPoint ptScreen, DWORD dwDockStyle) const;
    // The class of the floating frames FloatControlBar makes (a CMiniDockFrameWnd).
    const CRuntimeClass* m_pFloatingFrameClass;
    // The frame's bar of that id; nullptr when it has none.
    CControlBar* GetControlBar(UINT nID) const;
    // The bars' state kept under a profile section: written whole, and read back onto the bars
    // the frame has (an entry of a bar it lacks is passed over).
    void GetDockState(CDockState& state) const;
    void SetDockState(const CDockState& state);
    BOOL SaveBarState(LPCTSTR lpszProfileName) const;
    void LoadBarState(LPCTSTR lpszProfileName);
    virtual void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);

    CView* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    virtual CDocument* GetActiveDocument();

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void PostNcDestroy() override;

    // The frame's keys: the accelerator table of its resource id, used after every window
    // from the focus up has had its PreTranslateMessage.
    BOOL LoadAccelTable(LPCTSTR lpszResourceName);
    HACCEL m_hAccelTable = nullptr;

    CString m_strTitle;
    UINT m_nIDHelp = 0;
    // Menu items whose command no one handles are shown disabled.
    BOOL m_bAutoMenuEnable = TRUE;

protected:
    DECLARE_MESSAGE_MAP()
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnClose();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    // The items of an opening pop-up take their commands' states from the route.
    afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    afx_msg LRESULT OnDelayedLayout(WPARAM wParam, LPARAM lParam);
    CView* m_pViewActive = nullptr;
    BOOL m_bLayoutPending = FALSE;
    // The floating frames made for this frame's bars; they go with the frame.
    std::vector<CMiniDockFrameWnd*> m_arrMiniFrames;
    friend class CMiniDockFrameWnd;
    CMiniDockFrameWnd* CreateFloatingFrame(DWORD dwStyle);
};
