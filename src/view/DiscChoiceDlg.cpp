/*
 * Runs a modal choice between two discs. OnInitDialog attaches the control members to the
 * template's windows and checks the button that matches the main frame's m_nDiscChoice. Clicks
 * write that value back at once, while the dialog's result is read from the buttons only on OK.
 */
#include "src/view/DiscChoiceDlg.h"
#include "src/core/NembraApp.h"
#include "src/core/ShowError.h"
#include "src/core/DialogSkin.h"
#include "src/res/Resource.h"
#include "src/ui/MainFrame.h"
#include "platform/window/Cursor.h"

BEGIN_MESSAGE_MAP(CDiscChoiceDlg, CNewDialog)
    ON_BN_CLICKED(IDC_DISC1, &CDiscChoiceDlg::OnDisc1)
    ON_BN_CLICKED(IDC_DISC2, &CDiscChoiceDlg::OnDisc2)
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {
// Null when there is no main window or it is of another class, so each caller tests the result.
CMainFrame* MainFrame() { return dynamic_cast<CMainFrame*>(AfxGetMainWnd()); }
}

CDiscChoiceDlg::CDiscChoiceDlg(const CString& strPrompt, CWnd* pParent)
    : CNewDialog(IDD_DOUBLECD, pParent), m_strPrompt(strPrompt)
{
}

CDiscChoiceDlg::~CDiscChoiceDlg()
{
    if (m_hSmallIcon) DestroyIcon(m_hSmallIcon);
}

BOOL CDiscChoiceDlg::OnInitDialog()
{
    try {
        CNewDialog::OnInitDialog();
        m_hSmallIcon = theApp.m_imageList16.ExtractIcon(18);
        if (m_hSmallIcon) SetIcon(m_hSmallIcon, FALSE);
        SetDlgItemText(IDC_DISC_QUESTION, m_strPrompt);
        for (CShadeButton* pButton : {&m_btnOK, &m_btnCancel}) {
            pButton->SubclassDlgItem(pButton == &m_btnOK ? IDOK : IDCANCEL, this);
            pButton->SetTextFont(&theApp.m_fontUI);
            pButton->SetShade(SHS_SOFTBUMP, 8, 10, 0, 0);
        }
        m_icon.SubclassDlgItem(IDC_DISC_ICON, this);
        // A stock system icon is shared, so unlike m_hSmallIcon it must not be destroyed.
        m_icon.SetIcon(LoadIcon(nullptr, IDI_INFORMATION));
        m_stcQuestion.SubclassDlgItem(IDC_DISC_QUESTION, this);
        m_btnDisc1.SubclassDlgItem(IDC_DISC1, this);
        m_btnDisc2.SubclassDlgItem(IDC_DISC2, this);
        CMainFrame* pFrame = MainFrame();
        // Without a frame Disc 1 is preset; with one, any value other than 1 presets Disc 2.
        const BOOL bDisc1 = !pFrame || pFrame->m_nDiscChoice == 1;
        CheckDlgButton(IDC_DISC1, bDisc1 ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(IDC_DISC2, bDisc1 ? BST_UNCHECKED : BST_CHECKED);
        return TRUE;
    } catch (...) {
        ShowError(393);
        return FALSE;
    }
}

void CDiscChoiceDlg::OnDisc1()
{
    // Stored on the click itself, so the choice outlasts a Cancel.
    if (CMainFrame* pFrame = MainFrame()) pFrame->m_nDiscChoice = 1;
}

void CDiscChoiceDlg::OnDisc2()
{
    if (CMainFrame* pFrame = MainFrame()) pFrame->m_nDiscChoice = 2;
}

void CDiscChoiceDlg::OnOK()
{
    try {
        EndDialog(IsDlgButtonChecked(IDC_DISC1) == BST_CHECKED ? 1 : 2);
    } catch (...) {
        ShowError(392);
    }
}

void CDiscChoiceDlg::OnCancel()
{
    // The framework's default would end with IDCANCEL, whose value is 2 and would read as Disc 2.
    EndDialog(-1);
}

BOOL CDiscChoiceDlg::OnEraseBkgnd(CDC* pDC)
{
    try {
        PaintDialogSkin(this, pDC);
    } catch (...) {
        ShowError(394);
    }
    // TRUE reports the background as erased, also when painting the skin failed.
    return TRUE;
}

void CDiscChoiceDlg::OnDestroy()
{
    try {
        ReleaseSmallIcon(this, m_hSmallIcon);
        CNewDialog::OnDestroy();
    } catch (...) {
        ShowError(861);
    }
}
