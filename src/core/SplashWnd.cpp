/*
 * Shows a picture as a shaped window for a limited time during start-up. Show makes the window,
 * and OnCreate starts the timer, cuts the window to the picture and selects the bitmap into a
 * memory context that OnEraseBkgnd copies from. When the timer fires the dialog only hides; the
 * bitmap and context live until OnDestroy.
 */
#include "src/core/SplashWnd.h"
#include "src/core/NembraApp.h"
#include "src/core/ShowError.h"
#include "src/core/DrawUtil.h"
#include "src/res/Resource.h"

BEGIN_MESSAGE_MAP(CSplashWnd, CNewDialog)
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
    ON_WM_TIMER()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CSplashWnd::CSplashWnd() : CNewDialog(IDD_SPLASH, nullptr) {}

CSplashWnd::~CSplashWnd()
{
    if (m_hWnd) DestroyWindow();
}

BOOL CSplashWnd::Show()
{
    if (!Create(IDD_SPLASH, nullptr)) return FALSE;
    ShowWindow(SW_SHOW);
    UpdateWindow();
    return TRUE;
}

int CSplashWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CNewDialog::OnCreate(lpCreateStruct) == -1) return -1;
    // The hide timer runs before anything that can fail, so the splash window always goes
    // and always releases the main window.
    SetTimer(IDT_SPLASH_CLOSE, 2500, nullptr);
    try {
        AttachSystemMenu();
        if (m_bmpSplash.LoadBitmap(IDB_SPLASH)) {
            HRGN hRgn = CreateRegionFromBitmap((HBITMAP)m_bmpSplash.m_hObject, RGB(255, 0, 255), TRUE);
            // The system owns the region once it is set, so it must not be deleted here.
            if (hRgn) SetWindowRgn(hRgn, TRUE);
            BITMAP bm = {};
            m_bmpSplash.GetBitmap(&bm);
            m_nWidth = bm.bmWidth;
            m_nHeight = bm.bmHeight;
            if (m_dcMem.CreateCompatibleDC(nullptr)) m_pOldBitmap = m_dcMem.SelectObject(&m_bmpSplash);
        }
    } catch (...) {
        ShowError(374);
    }
    return 0;
}

BOOL CSplashWnd::OnEraseBkgnd(CDC* pDC)
{
    if (m_dcMem.m_hDC && m_nWidth > 0) pDC->BitBlt(0, 0, m_nWidth, m_nHeight, &m_dcMem, 0, 0, SRCCOPY);
    return TRUE;
}

void CSplashWnd::OnTimer(UINT_PTR nIDEvent)
{
    try {
        if (nIDEvent != IDT_SPLASH_CLOSE) return;
        KillTimer(IDT_SPLASH_CLOSE);
        // On a modeless dialog EndDialog hides the window without destroying it.
        EndDialog(1);
    } catch (...) {
        ShowError(377);
    }
}

void CSplashWnd::OnDestroy()
{
    try {
        if (m_dcMem.m_hDC) {
            // A bitmap cannot be deleted while it is selected into a context, so the old one goes
            // back first.
            if (m_pOldBitmap) m_dcMem.SelectObject(m_pOldBitmap);
            m_pOldBitmap = nullptr;
            m_dcMem.DeleteDC();
        }
        m_bmpSplash.DeleteObject();
        CNewDialog::OnDestroy();
    } catch (...) {
        ShowError(375);
    }
}
