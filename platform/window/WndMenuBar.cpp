// A top-level window's menu bar on Qt: a QMenuBar across the top of the window showing the
// menu's pop-ups; Qt keeps its keys (Alt and the mnemonics) and its placement.
#include "platform/window/Wnd.h"
#include "platform/window/Menu.h"
#include "platform/window/private/MenuItems.h"
#include "platform/window/private/WndBridge.h"
#include <QAction>
#include <QMenu>
#include <QMenuBar>

int CWndBridge::MenuBarHeight(int nWidth) const
{
    if (!m_pMenuBar || m_pMenuBar->isHidden()) return 0;
    const int nForWidth = m_pMenuBar->heightForWidth(nWidth);
    return nForWidth > 0 ? nForWidth : m_pMenuBar->sizeHint().height();
}

void CWndBridge::LayoutMenuBar()
{
    QWidget* w = Widget();
    if (!m_pMenuBar || !w) return;
    m_pMenuBar->setGeometry(0, 0, w->width(), MenuBarHeight(w->width()));
}

BOOL CWnd::SetMenu(CMenu* pMenu)
{
    QWidget* w = GetQWidget();
    if (!w || !m_pBridge || !w->isWindow()) return FALSE;
    if (pMenu && !pMenu->GetQMenu()) return FALSE;
    delete m_pBridge->m_pMenuBar.data();
    m_pBridge->m_pMenu = pMenu;
    if (pMenu) {
        auto* pBar = new QMenuBar(w);
        pBar->setNativeMenuBar(false);
        for (QAction* a : MenuItemActions(pMenu->GetQMenu())) pBar->addAction(a);
        const HWND hWnd = m_hWnd;
        LinkPopupUpdates(pMenu, hWnd, pBar);
        QObject::connect(pBar, &QMenuBar::triggered, pBar, [hWnd](QAction* a) {
            KeepCheckMark(a);
            // As on Windows, the command arrives after the menu has closed.
            if (const UINT nID = ChosenCommand(a)) ::PostMessage(hWnd, WM_COMMAND, MAKEWPARAM(nID, 0), 0);
        });
        m_pBridge->m_pMenuBar = pBar;
        m_pBridge->LayoutMenuBar();
        pBar->show();
    }
    // The bar is part of the frame: the client area is asked for anew, and children keep
    // their client positions.
    if (m_pBridge->CalcClientArea(false)) {
        CRect rc;
        GetClientRect(&rc);
        SendMessage(WM_SIZE, 0, MAKELPARAM(rc.Width(), rc.Height()));
    }
    return TRUE;
}

CMenu* CWnd::GetMenu() const
{
    return m_pBridge ? m_pBridge->m_pMenu : nullptr;
}

void CWnd::DrawMenuBar()
{
    if (m_pBridge && m_pBridge->m_pMenuBar) m_pBridge->m_pMenuBar->update();
}
