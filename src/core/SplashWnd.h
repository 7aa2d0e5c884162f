#pragma once
// The picture shown while the program starts: a modeless dialog shaped by the non-magenta
// pixels of its 300 x 300 picture; it hides itself 2500 ms after it was made. The design
// view's start-up timer destroys it once it is hidden and only then shows the main window.
#include "platform/kits/NewMenu.h"
#include "platform/gdi/Dc.h"

class CSplashWnd : public CNewDialog
{
public:
    CSplashWnd();
    ~CSplashWnd() override;

    // Makes the window from its template and shows it; FALSE when the window cannot be made.
    BOOL Show();

    int m_nWidth = 0;
    int m_nHeight = 0;

protected:
    DECLARE_MESSAGE_MAP()
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();

    CBitmap m_bmpSplash;
    CDC m_dcMem;
    CBitmap* m_pOldBitmap = nullptr;
};
