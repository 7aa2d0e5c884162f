#include "platform/app/FrameWnd.h"
#include "platform/base/QtString.h"
#include <QMainWindow>

CFrameWnd::CFrameWnd() = default;
CFrameWnd::~CFrameWnd() = default;

BOOL CFrameWnd::Create(const char* lpszWindowName)
{
    auto w = std::make_unique<QMainWindow>();
    w->setWindowTitle(ToQString(lpszWindowName));
    w->resize(1024, 720);
    m_pWidget = std::move(w);
    return TRUE;
}

BOOL CFrameWnd::ShowWindow(int nCmdShow)
{
    if (!m_pWidget) return FALSE;
    BOOL bWasVisible = m_pWidget->isVisible();
    switch (nCmdShow) {
    case SW_HIDE: m_pWidget->hide(); break;
    case SW_SHOWMAXIMIZED: m_pWidget->showMaximized(); break;
    default: m_pWidget->show(); break;
    }
    return bWasVisible;
}

CString CFrameWnd::GetWindowText() const
{
    return m_pWidget ? FromQString(m_pWidget->windowTitle()) : CString();
}
