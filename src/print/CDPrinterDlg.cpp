/*
 * Lets the user pick a printer and a paper tray for printing on discs, working straight on the
 * application's disc device-mode and device-names handles. A new printer replaces the settings
 * behind those handles and sets off a timer that refills the tray list; a new tray is written into
 * the device mode itself. Both then go to the printer settings file at once, so closing the dialog
 * has nothing left to save. One form serves two uses: m_bReminder, which must be set before the
 * dialog runs, picks the reminder with its check box or a shorter plain layout.
 */
#include "src/print/CDPrinterDlg.h"
#include "src/print/PrintLabelsDlg.h"
#include "src/core/NembraApp.h"
#include "src/core/ShowError.h"
#include "src/core/DialogSkin.h"
#include "platform/window/CmdTarget.h"
#include "platform/window/Cursor.h"

BEGIN_MESSAGE_MAP(CCDPrinterDlg, CNewDialog)
    ON_WM_ERASEBKGND()
    ON_WM_SHOWWINDOW()
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_BN_CLICKED(IDC_CDPRINTER_PROPERTIES, &CCDPrinterDlg::OnProperties)
    ON_BN_CLICKED(IDC_CDPRINTER_HELP, &CCDPrinterDlg::OnHelpButton)
    ON_CBN_SELCHANGE(IDC_CDPRINTER, &CCDPrinterDlg::OnSelChangePrinter)
    ON_CBN_SELCHANGE(IDC_CDPRINTER_TRAY, &CCDPrinterDlg::OnSelChangeTray)
END_MESSAGE_MAP()

CCDPrinterDlg::CCDPrinterDlg(CWnd* pParent) : CNewDialog(IDD_CDPRINTER, pParent) {}

CCDPrinterDlg::~CCDPrinterDlg()
{
    // The print icon is made only for the reminder, and extraction may fail, so null handles are
    // skipped.
    for (HICON h : {m_hSmallIcon, m_hHelpIcon, m_hPrintIcon})
        if (h) DestroyIcon(h);
}

BOOL CCDPrinterDlg::OnInitDialog()
{
    try {
        CNewDialog::OnInitDialog();
        m_hSmallIcon = theApp.m_imageList16.ExtractIcon(18);
        if (m_hSmallIcon) SetIcon(m_hSmallIcon, FALSE);

        // Subclassing ties the members to the template's controls and must come before the lists
        // are filled or the controls moved through them.
        m_comboPrinter.SubclassDlgItem(IDC_CDPRINTER, this);
        m_comboTray.SubclassDlgItem(IDC_CDPRINTER_TRAY, this);
        m_chkDontShow.SubclassDlgItem(IDC_DONTSHOWAGAIN, this);
        for (CGroupBox* pGroup : {&m_groupPrinter, &m_groupTray}) {
            pGroup->SubclassDlgItem(pGroup == &m_groupPrinter ? IDC_CDPRINTER_GROUP : IDC_CDPRINTER_TRAY_GROUP, this);
            pGroup->m_bBlackEdge = 1;
        }
        m_lblNote1.SubclassDlgItem(IDC_CDPRINTER_NOTE1, this);
        m_lblNote2.SubclassDlgItem(IDC_CDPRINTER_NOTE2, this);
        // The template's height of a drop-down list is that of its open list; the box itself
        // is one line high.
        CRect rcLine(0, 0, 0, 12);
        // Turns 12 dialog units into pixels for the dialog's font, so the height follows the font
        // size.
        MapDialogRect(&rcLine);
        for (CComboBox* pCombo : {&m_comboPrinter, &m_comboTray}) {
            const CRect rc = ChildRect(this, pCombo);
            pCombo->MoveWindow(rc.left, rc.top, rc.Width(), rcLine.Height());
        }
        CShadeButton* apButtons[] = {&m_btnOK, &m_btnCancel, &m_btnHelp, &m_btnProperties};
        const UINT anIds[] = {IDOK, IDCANCEL, IDC_CDPRINTER_HELP, IDC_CDPRINTER_PROPERTIES};
        for (int i = 0; i < 4; ++i) {
            apButtons[i]->SubclassDlgItem(anIds[i], this);
            apButtons[i]->SetShade(SHS_SOFTBUMP, 8, 10, 0, 0);
            if (apButtons[i] != &m_btnHelp) apButtons[i]->SetTextFont(&theApp.m_fontUI);
        }
        m_hHelpIcon = theApp.m_imageList16.ExtractIcon(25);
        m_btnHelp.SetIcon(m_hHelpIcon);

        theApp.m_printerList.FillPrinterCombo(m_comboPrinter, theApp.GetPrinterName(1));

        // The trays come from the disc handles, not from the printer entry selected above.
        FillTrayList();

        const CString strNote = "These settings are saved separately, and are only used to print directly on the CD.";
        if (m_bReminder) {
            SetDlgItemText(IDC_CDPRINTER_NOTE2,
                           strNote + "\r\nThe 'CD Printer Properties' can also be accessed from the 'Print' dialog box.");
            m_hPrintIcon = theApp.m_imageList16.ExtractIcon(3);
            m_btnOK.SetIcon(m_hPrintIcon);
        } else {
            SetDlgItemText(IDC_CDPRINTER_NOTE2, strNote);
            LayOutPlainForm();
        }
        m_btnProperties.SetFocus();
    } catch (...) {
        ShowError(964);
    }
    // FALSE keeps the focus just set on the Properties button; TRUE would let the dialog manager
    // move it to the default control.
    return FALSE;
}

// Turns the reminder template into the plain form: hides the first note and the check box, closes
// the gap they leave, and shrinks the window to fit. The controls must already be subclassed.
void CCDPrinterDlg::LayOutPlainForm()
{
    if (CWnd* p = GetDlgItem(IDC_CDPRINTER_NOTE1)) p->ShowWindow(SW_HIDE);
    m_chkDontShow.ShowWindow(SW_HIDE);
    m_btnOK.SetWindowText("OK");
    CWnd* pGroup = GetDlgItem(IDC_CDPRINTER_GROUP);
    CWnd* pNote = GetDlgItem(IDC_CDPRINTER_NOTE2);
    if (!pGroup || !pNote) return;
    // The distance that brings the printer group to 14 pixels from the top. With the group at 60
    // it is 46, and each control in the list below moves up by 46.
    const int nUp = ChildRect(this, pGroup).top - 14;
    const UINT anMoved[] = {IDC_CDPRINTER_GROUP, IDC_CDPRINTER, IDC_CDPRINTER_PROPERTIES, IDC_CDPRINTER_TRAY_GROUP,
                            IDC_CDPRINTER_TRAY, IDC_CDPRINTER_NOTE2};
    for (UINT nID : anMoved) {
        CWnd* p = GetDlgItem(nID);
        if (!p) continue;
        CRect rc = ChildRect(this, p);
        p->MoveWindow(rc.left, rc.top - nUp, rc.Width(), rc.Height());
    }
    // Measured after the move, so the buttons follow the note's new place. OK, Cancel and Help
    // share this top edge; the height of OK sets the bottom of the form.
    const int nButtonsTop = ChildRect(this, pNote).bottom + 1;
    int nButtonsBottom = nButtonsTop;
    for (CWnd* p : {(CWnd*)&m_btnOK, (CWnd*)&m_btnCancel, (CWnd*)&m_btnHelp}) {
        CRect rc = ChildRect(this, p);
        p->MoveWindow(rc.left, nButtonsTop, rc.Width(), rc.Height());
        if (p == &m_btnOK) nButtonsBottom = nButtonsTop + rc.Height();
    }
    FitClientHeight(this, nButtonsBottom + 14);
}

void CCDPrinterDlg::ShowTrayControls(BOOL bShow)
{
    if (CWnd* p = GetDlgItem(IDC_CDPRINTER_TRAY_GROUP)) p->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    m_comboTray.ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

void CCDPrinterDlg::FillTrayList()
{
    try {
        CStringArray arrNames;
        CWordArray arrBins;
        theApp.GetPaperBins(theApp.m_hDiscDevMode, theApp.m_hDiscDevNames, arrNames, arrBins);
        // Names and bin ids are matched by index, so lists of different length can't be used. The
        // early return leaves the old entries in the hidden combo box.
        if (arrNames.GetSize() <= 1 || arrBins.GetSize() != arrNames.GetSize()) {
            ShowTrayControls(FALSE);
            return;
        }
        m_comboTray.ResetContent();
        for (INT_PTR i = 0; i < arrNames.GetSize(); ++i) {
            CString strName = arrNames[i];
            strName.Trim();
            // The id goes on the entry just added: two trays of one name keep their own ids.
            const int nIndex = m_comboTray.AddString(strName);
            if (nIndex != CB_ERR) m_comboTray.SetItemData(nIndex, arrBins[i]);
        }
        // Also shows the controls again, which an earlier printer with a single tray may have
        // hidden.
        SelectCurrentTray();
    } catch (...) {
        ShowError(1062);
    }
}

// Finds the tray by bin id rather than by name or position. Without a usable device mode bHave
// stays FALSE, the search is skipped, and the controls are hidden as if no tray matched.
void CCDPrinterDlg::SelectCurrentTray()
{
    try {
        short nSource = 0;
        BOOL bHave = FALSE;
        if (HGLOBAL h = theApp.m_hDiscDevMode) {
            const DEVMODE* p = (const DEVMODE*)GlobalLock(h);
            // The size of the memory block goes into the check so that the structure is tested
            // against what was really allocated before a field is read.
            if (p && IsValidDevMode(p, GlobalSize(h))) {
                nSource = p->dmDefaultSource;
                bHave = TRUE;
            }
            if (p) GlobalUnlock(h);
        }
        int nFound = CB_ERR;
        // The item data holds an unsigned id while dmDefaultSource is a signed short. Bin 40000
        // reads as -25536 there, and the cast through WORD makes it 40000 again; a direct widening
        // would never match. The loop runs to the end, so the last of several equal ids wins.
        for (int i = 0; bHave && i < m_comboTray.GetCount(); ++i)
            if (m_comboTray.GetItemData(i) == (DWORD_PTR)(WORD)nSource) nFound = i;
        if (nFound == CB_ERR) {
            ShowTrayControls(FALSE);
            return;
        }
        ShowTrayControls(TRUE);
        m_comboTray.SetCurSel(nFound);
    } catch (...) {
        ShowError(1063);
    }
}

BOOL CCDPrinterDlg::OnEraseBkgnd(CDC* pDC)
{
    try {
        PaintDialogSkin(this, pDC);
    } catch (...) {
        ShowError(965);
    }
    return TRUE;
}

void CCDPrinterDlg::OnShowWindow(BOOL bShow, UINT nStatus)
{
    try {
        CNewDialog::OnShowWindow(bShow, nStatus);
        // The reminder stands in for the Print dialog until it is answered.
        if (bShow && m_bReminder && m_pParentWnd && m_pParentWnd->GetSafeHwnd()) m_pParentWnd->ShowWindow(SW_HIDE);
    } catch (...) {
        ShowError(969);
    }
}

void CCDPrinterDlg::OnTimer(UINT_PTR nIDEvent)
{
    try {
        if (nIDEvent != IDT_TRAY_LIST) return;
        // Windows timers repeat, so this one is stopped before the list is filled and runs once
        // for each request.
        KillTimer(IDT_TRAY_LIST);
        FillTrayList();
    } catch (...) {
        ShowError(1066);
    }
}

void CCDPrinterDlg::OnDestroy()
{
    try {
        KillTimer(IDT_TRAY_LIST);
        // Takes the icon off the window while the window still exists; the handle itself is
        // destroyed later, in the destructor.
        if (m_hSmallIcon) SetIcon(nullptr, FALSE);
        CNewDialog::OnDestroy();
    } catch (...) {
        ShowError(966);
    }
}

void CCDPrinterDlg::OnProperties()
{
    try {
        theApp.EditPrinterProperties(this, &m_comboPrinter, 1);
        // The properties may have changed the paper source, so the selection is matched again. The
        // tray entries are kept.
        SelectCurrentTray();
    } catch (...) {
        ShowError(970);
    }
}

void CCDPrinterDlg::OnHelpButton()
{
    try {
        theApp.ShowHelp(this, IDH_CDPRINTER);
    } catch (...) {
        ShowError(997);
    }
}

// Makes the chosen printer the disc printer. SetPrinterByName comes before the save, which passes
// on the disc handles; the argument 1 goes with these handles throughout the dialog.
void CCDPrinterDlg::OnSelChangePrinter()
{
    try {
        CWaitCursor wait;
        const int nSel = m_comboPrinter.GetCurSel();
        if (nSel == CB_ERR) return;
        CString strName;
        m_comboPrinter.GetLBText(nSel, strName);
        theApp.SetPrinterByName(strName, 1);
        theApp.PrinterIniFile(theApp.m_hDiscDevMode, theApp.m_hDiscDevNames, 1);
        // The refill waits for the timer message, so this notification returns to the combo box
        // first. Asking again before it fires restarts the same timer.
        SetTimer(IDT_TRAY_LIST, 0, nullptr);
    } catch (...) {
        ShowError(1064);
    }
}

void CCDPrinterDlg::OnSelChangeTray()
{
    try {
        CWaitCursor wait;
        const int nSel = m_comboTray.GetCurSel();
        if (nSel == CB_ERR) return;
        // The reverse of the widening in SelectCurrentTray: id 40000 goes back into the short as
        // -25536 with its bits unchanged.
        const short nBin = (short)(WORD)m_comboTray.GetItemData(nSel);
        HGLOBAL h = theApp.m_hDiscDevMode;
        DEVMODE* p = h ? (DEVMODE*)GlobalLock(h) : nullptr;
        if (!p) return;
        if (IsValidDevMode(p, GlobalSize(h))) {
            // A driver heeds dmDefaultSource only when its bit in dmFields is set, so the two are
            // changed together.
            p->dmFields |= DM_DEFAULTSOURCE;
            p->dmDefaultSource = nBin;
        }
        // Unlocked before the save, which is handed the same memory handle.
        GlobalUnlock(h);
        theApp.PrinterIniFile(theApp.m_hDiscDevMode, theApp.m_hDiscDevNames, 1);
    } catch (...) {
        ShowError(1065);
    }
}

void CCDPrinterDlg::ApplyDontShow()
{
    // The flag is only ever cleared here; leaving the box unticked changes nothing. The window
    // test covers a check box that was never subclassed.
    if (m_bReminder && m_chkDontShow.GetSafeHwnd() && m_chkDontShow.GetCheck() == BST_CHECKED)
        theApp.m_settings.m_bHelpCDPrinter = 0;
}

void CCDPrinterDlg::OnOK()
{
    try {
        // Read before EndDialog, while the check box still exists. Cancel does the same, so the
        // tick counts whichever way the reminder is answered.
        ApplyDontShow();
        EndDialog(IDOK);
    } catch (...) {
        ShowError(967);
    }
}

void CCDPrinterDlg::OnCancel()
{
    try {
        ApplyDontShow();
        // The Print dialog comes back on the page of the disc the user meant to print.
        if (m_bReminder)
            if (auto* pPrint = dynamic_cast<CPrintLabelsDlg*>(m_pParentWnd)) pPrint->ShowChosenDiscTab();
        EndDialog(IDCANCEL);
    } catch (...) {
        ShowError(968);
    }
}
