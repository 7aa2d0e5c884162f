/*
 * Edits the Qt menu behind a CNewMenu and adds thin layers over the dialog and frame window
 * classes. Qt properties on the actions tie it together: one marks the title, which SetMenuTitle
 * looks up and reuses, and one holds the command id that ModifyODMenu matches through SetIcons.
 * The dialog attaches its system menu before the base class initialises it.
 */
#include "platform/kits/NewMenu.h"
#include "platform/window/ImageList.h"
#include "platform/window/private/MenuItems.h"
#include "platform/base/private/QtString.h"
#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QPixmap>

IMPLEMENT_DYNAMIC(CNewMenu, CMenu)
IMPLEMENT_DYNAMIC(CNewDialog, CDialog)

// The items are drawn by Qt's own menu painting for now; the program's item painter (skin
// pattern, highlight, state pictures) takes over the drawing when it comes.

void CNewMenu::SetMenuTitle(const CString& strTitle, UINT nTitleFlags)
{
    QMenu* pMenu = GetQMenu();
    if (!pMenu) return;
    m_strTitle = strTitle;
    m_nTitleFlags = nTitleFlags;
    QAction* pTitle = nullptr;
    for (QAction* a : pMenu->actions())
        if (a->property(kMenuDecorationProperty).toBool()) pTitle = a;
    if (!pTitle) {
        pTitle = new QAction(pMenu);
        pTitle->setProperty(kMenuDecorationProperty, true);
        pTitle->setEnabled(false);
        // Inserting before a null action appends, which covers an empty menu.
        pMenu->insertAction(pMenu->actions().isEmpty() ? nullptr : pMenu->actions().first(), pTitle);
    }
    pTitle->setText(ToQString(strTitle));
}

namespace {
// Walks submenus as well and changes each entry with the id, returning how many it changed. An
// action that opens a submenu is entered, not matched itself.
int SetIcons(QMenu* pMenu, UINT nID, const QIcon& icon, const QString* pText)
{
    int n = 0;
    for (QAction* a : MenuItemActions(pMenu)) {
        if (a->menu()) {
            n += SetIcons(a->menu(), nID, icon, pText);
        } else if (!a->isSeparator() && a->property(kMenuCommandProperty).toUInt() == nID) {
            a->setIcon(icon);
            if (pText) a->setText(*pText);
            n++;
        }
    }
    return n;
}
}

BOOL CNewMenu::ModifyODMenu(LPCTSTR lpszText, UINT nID, CImageList* pImageList, int nImage)
{
    // Id 0 is refused because a missing command property also reads as 0 and would match.
    if (!GetQMenu() || nID == 0) return FALSE;
    // Stays empty without a usable image, which removes the entry's present icon. A null text, by
    // contrast, keeps the old wording.
    QIcon icon;
    if (pImageList && nImage >= 0 && nImage < pImageList->GetImageCount()) {
        if (const QImage* pImage = pImageList->Image(nImage)) icon = QIcon(QPixmap::fromImage(*pImage));
    }
    const QString strText = lpszText ? ToQString(lpszText) : QString();
    return SetIcons(GetQMenu(), nID, icon, lpszText ? &strText : nullptr) > 0;
}
// The dynamic-creation form lets the framework construct this frame from its runtime class.
IMPLEMENT_DYNCREATE(CNewFrameWnd, CFrameWnd)

UINT CNewFrameWnd::s_nMenuDrawMode = 0;

BOOL CNewDialog::OnInitDialog()
{
    AttachSystemMenu();
    return CDialog::OnInitDialog();
}

BOOL CNewFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    return CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext);
}
