/*
 * Runs the print dialog, which also serves as the printer calibration form when the view is in
 * calibration mode. OpenDialog attaches the controls, restores the stored choices and lays out one
 * of the two forms. A click on a part goes through the disc printer rules, is mirrored to buttons,
 * check boxes and settings, and ends in a new sheet range in the view. OnOK reads the copies
 * again, refuses an empty choice, changes the printer if one is selected and closes.
 */
#include "src/print/PrintLabelsDlg.h"
#include "src/print/CDPrinterDlg.h"
#include "src/core/NembraApp.h"
#include "src/core/ShowError.h"
#include "src/core/DialogSkin.h"
#include "src/ui/MainFrame.h"
#include "src/view/NembraView.h"
#include "src/model/LabelDim.h"
#include "platform/window/CmdTarget.h"
#include "platform/window/SpinButton.h"
#include "platform/window/PaintDC.h"
#include "platform/print/DevMode.h"
#include "platform/base/GlobalMemory.h"
#include <algorithm>
#include <cstdlib>
#include <optional>

BEGIN_MESSAGE_MAP(CPrintLabelsDlg, CNewDialog)
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_HELP, &CPrintLabelsDlg::OnHelp)
    ON_BN_CLICKED(IDC_PRINT_FRONT, &CPrintLabelsDlg::OnSelectFront)
    ON_BN_CLICKED(IDC_PRINT_BACK, &CPrintLabelsDlg::OnSelectBack)
    ON_BN_CLICKED(IDC_PRINT_DISC1, &CPrintLabelsDlg::OnSelectDisc1)
    ON_BN_CLICKED(IDC_PRINT_DISC2, &CPrintLabelsDlg::OnSelectDisc2)
    ON_BN_CLICKED(IDC_PRINT_FRONT_CHECK, &CPrintLabelsDlg::OnFrontLabel)
    ON_BN_CLICKED(IDC_PRINT_BACK_CHECK, &CPrintLabelsDlg::OnBackLabel)
    ON_BN_CLICKED(IDC_PRINT_DISC1_CHECK, &CPrintLabelsDlg::OnDisc1Label)
    ON_BN_CLICKED(IDC_PRINT_DISC2_CHECK, &CPrintLabelsDlg::OnDisc2Label)
    ON_BN_CLICKED(IDC_PRINTER_PROPERTIES, &CPrintLabelsDlg::OnPrinterProperties)
    ON_BN_CLICKED(IDC_HELPBUTTON, &CPrintLabelsDlg::OnHelpButton)
    ON_EN_CHANGE(IDC_COPIES, &CPrintLabelsDlg::OnChangeCopies)
    ON_EN_UPDATE(IDC_OFFSET_HORZ, &CPrintLabelsDlg::OnUpdateOffsetX)
    ON_EN_UPDATE(IDC_OFFSET_VERT, &CPrintLabelsDlg::OnUpdateOffsetY)
    ON_EN_KILLFOCUS(IDC_OFFSET_HORZ, &CPrintLabelsDlg::OnKillFocusOffsetX)
    ON_EN_KILLFOCUS(IDC_OFFSET_VERT, &CPrintLabelsDlg::OnKillFocusOffsetY)
END_MESSAGE_MAP()

namespace {

// The Main tool bar's picture of each part for a case kind and disc layout: front, back, disc
// 1, disc 2 (-1 none).
struct PartImages { int anImage[4]; };
// A Jewel case with a Double layout gives 0, 1, 10, 11; another case with a single disc gives 14,
// 13, 2, -1.
PartImages PartImagesFor(BOOL bJewel, BOOL bDouble)
{
    PartImages p{{bJewel ? 0 : 14, bJewel ? 1 : 13, bDouble ? 10 : 2, bDouble ? 11 : -1}};
    return p;
}

} // namespace

CPrintLabelsDlg::CPrintLabelsDlg(CNembraView* pView) : CNewDialog(IDD_PRINT, pView), m_pView(pView)
{
    theApp.m_bSkipFrontSheet = 0;
    // Kept as the fallback for UpdatePageRange while the back page has no selected paper to offer.
    if (m_pView) m_nInsertPaper = m_pView->m_nInsertPaper;
}

// The icons came from ExtractIcon, which hands their ownership to the caller.
CPrintLabelsDlg::~CPrintLabelsDlg()
{
    for (HICON h : m_ahPartIcons)
        if (h) DestroyIcon(h);
    for (HICON h : {m_hSmallIcon, m_hPrintIcon, m_hHelpIcon})
        if (h) DestroyIcon(h);
}

// ---------------------------------------------------------------------------------------------
// The rules, without windows

BOOL CPrintLabelsDlg::CoverClearsDiscs(PrintChoice& c, BOOL bCDPaper)
{
    // TRUE means that a disc was really cleared, which tells OnSelectPart to write the choice back
    // and free the printer list.
    if (!bCDPaper || !(c.bDisc1 || c.bDisc2)) return FALSE;
    c.bDisc1 = c.bDisc2 = FALSE;
    return TRUE;
}

// nCause is the disc just chosen, 1 or 2, or 0 when no disc was clicked. With both discs on in a
// Double layout, cause 2 keeps disc 2, while cause 0 keeps disc 1. The result is TRUE when a disc
// is left to print, and then both covers have been switched off.
BOOL CPrintLabelsDlg::ApplyDiscPrinterRules(PrintChoice& c, int nCause, BOOL bCDPaper, BOOL bDouble)
{
    if (!bCDPaper) return FALSE;
    // The disc printer takes one disc at a time.
    if (bDouble) {
        if (nCause == 1) c.bDisc2 = FALSE;
        else if (nCause == 2) c.bDisc1 = FALSE;
        else if (c.bDisc1 && c.bDisc2) c.bDisc2 = FALSE;
    }
    // Disc 2 counts only in a Double layout, so a choice left over from one cannot start a disc
    // job.
    if (!(c.bDisc1 || (c.bDisc2 && bDouble))) return FALSE;
    // Covers go to the paper printer, never in the same job.
    c.bFront = c.bBack = FALSE;
    return TRUE;
}

// Spreads the buttons with equal gaps, the outer ones included. In a group 400 wide, four buttons
// of 70 leave 120, which makes five gaps of 24, so they start at 24, 118, 212 and 306 from the
// left edge. The points are stored by part, not by place in the row, so callers need not know the
// DVD order. With three buttons the entry for disc 2 stays zero.
CPrintLabelsDlg::ButtonRow CPrintLabelsDlg::LayOutButtonRow(const CRect& rcGroup, CSize sizeButton, BOOL bDouble,
                                                            BOOL bDVD)
{
    ButtonRow row{};
    row.nButtons = bDouble ? 4 : 3;
    const int nGap = (rcGroup.Width() - row.nButtons * sizeButton.cx) / (row.nButtons + 1);
    const int nTop = rcGroup.top + rcGroup.Height() / 2 - sizeButton.cy / 2;
    // A DVD case is printed case first, booklet second: the buttons follow that order.
    const int anOrder[4] = {bDVD ? 1 : 0, bDVD ? 0 : 1, 2, 3};
    int x = rcGroup.left + nGap;
    for (int i = 0; i < row.nButtons; ++i, x += sizeButton.cx + nGap) {
        const int nPart = anOrder[i];
        row.ptButton[nPart] = CPoint(x, nTop);
        row.ptCheck[nPart] = CPoint(x + sizeButton.cx / 2 - 6, nTop + sizeButton.cy + 3);
    }
    return row;
}

// The cover tabs swap places for a DVD, as the buttons do. Disc 2 has a tab of its own only when
// there are more than three; otherwise it shares tab 2. An unknown part opens the first tab.
int CPrintLabelsDlg::OpeningTab(const CString& strPart, BOOL bDVD, int nTabs)
{
    if (strPart == "Front Cover") return bDVD ? 1 : 0;
    if (strPart == "Back Cover") return bDVD ? 0 : 1;
    if (strPart == "Disc 1") return 2;
    if (strPart == "Disc 2") return nTabs > 3 ? 3 : 2;
    return 0;
}

int CPrintLabelsDlg::ClampCalibration(int nOffset)
{
    return std::clamp(nOffset, -40, 40);
}

// Empty text or text without a leading number reads as 0 and becomes 1; "1500" becomes 999.
int CPrintLabelsDlg::CopiesFromText(const CString& strText)
{
    // A long run of digits must not wrap round to a small or negative count.
    const long n = std::strtol(strText.GetString(), nullptr, 10);
    return (int)std::clamp<long>(n, 1, 999);
}

// A minus sign is kept wherever it stands, so "1-2x" becomes "1-2". The later atoi stops at the
// second sign and reads 1.
CString CPrintLabelsDlg::FilterOffsetText(const CString& strText)
{
    CString str;
    for (int i = 0; i < strText.GetLength(); i++) {
        const char c = strText[i];
        if ((c >= '0' && c <= '9') || c == '-') str += c;
    }
    return str;
}

// ---------------------------------------------------------------------------------------------
// Opening

BOOL CPrintLabelsDlg::OnInitDialog()
{
    // OpenDialog advances this by reference, so that the error message can tell which stage
    // failed.
    int nStep = 0;
    CWaitCursor wait;
    try {
        OpenDialog(nStep);
    } catch (...) {
        ShowError(712, nStep);
    }
    // Cleared after a failure too, since the offset handlers do nothing while it is set.
    m_bInitializing = FALSE;
    if (m_btnOK.GetSafeHwnd()) m_btnOK.SetFocus();
    // FALSE tells the dialog manager that the focus was set here; TRUE would let it move the focus
    // to the first control.
    return FALSE;
}

void CPrintLabelsDlg::OpenDialog(int& nStep)
{
    CNewDialog::OnInitDialog();
    if (!m_pView) return;
    CNembraView& v = *m_pView;
    const BOOL bCalibration = v.m_bCalibrationMode;

    nStep = 1;
    PlaceDialog();

    nStep = 2;
    int nCopies = v.m_nPrintCopies;
    if (HGLOBAL h = theApp.m_hPaperDevMode) {
        if (const auto* p = (const DEVMODE*)GlobalLock(h)) {
            // A block too small for a DEVMODE is not read, and the view's own count stands.
            if (GlobalSize(h) >= sizeof(DEVMODE)) nCopies = p->dmCopies;
            GlobalUnlock(h);
        }
    }
    v.m_nPrintCopies = std::clamp(nCopies, 1, 999);
    CString str;
    str.Format("%d", v.m_nPrintCopies);
    // Setting the text raises EN_CHANGE, so OnChangeCopies already runs here and stores the count
    // in both printer modes. It counts no pages yet, because the tabs have no window.
    SetDlgItemText(IDC_COPIES, str);

    nStep = 3;
    m_comboPrinter.SubclassDlgItem(IDC_PRINTER_NAME, this);
    // The template's height of a drop-down list is that of its open list.
    CRect rcLine(0, 0, 0, 12);
    // Turns 12 dialog units into pixels, so the height of the line follows the dialog's font.
    MapDialogRect(&rcLine);
    const CRect rcCombo = ChildRect(this, &m_comboPrinter);
    m_comboPrinter.MoveWindow(rcCombo.left, rcCombo.top, rcCombo.Width(), rcLine.Height());
    theApp.m_printerList.FillPrinterCombo(m_comboPrinter, theApp.GetPrinterName(0));

    nStep = 4;
    m_hSmallIcon = theApp.m_imageList16.ExtractIcon(18);
    if (m_hSmallIcon) SetIcon(m_hSmallIcon, FALSE);

    nStep = 5;
    m_tabs.SubclassDlgItem(IDC_PRINT_TABS, this);
    if (bCalibration) {
        const int anHidden[] = {IDC_PRINT_TABS, IDC_LABELS_GROUP, IDC_COPIES, IDC_COPIES_LABEL, IDC_COPIES_GROUP,
                                IDC_TOTALPAGES, IDC_PRINT_FRONT, IDC_PRINT_BACK, IDC_PRINT_DISC1, IDC_PRINT_DISC2,
                                // Below the shortened form: hidden so the keyboard cannot reach them.
                                IDC_COPIES_SPIN, IDC_PRINT_FRONT_CHECK, IDC_PRINT_BACK_CHECK, IDC_PRINT_DISC1_CHECK,
                                IDC_PRINT_DISC2_CHECK};
        for (int nID : anHidden)
            if (CWnd* p = GetDlgItem(nID)) p->ShowWindow(SW_HIDE);
    } else {
        // Both pointers are set before CreatePages, so they are in place when the pages start up.
        m_tabs.m_pView = m_pView;
        m_tabs.m_pDlg = this;
        // The disc page does not exist yet, so IsDiscPrinterPaper judges by the view's disc paper
        // here.
        m_tabs.InsertTabs(IsDouble() && IsDiscPrinterPaper());
        m_tabs.SetCurSel(OpeningTab(v.m_strCurPart, v.m_strCaseKind == "DVD", m_tabs.GetItemCount()));
        m_tabs.CreatePages();
    }

    nStep = 6;
    // From here on GetChoice reads the buttons instead of the settings, so SetChoice has to fill
    // them before anything relies on them.
    AttachControls();
    SetButtonIcons();

    nStep = 7;
    if (!bCalibration) {
        const CRect rcGroup = ChildRect(this, &m_groupLabels);
        const CSize sizeButton = ChildRect(this, &m_btnFront).Size();
        const ButtonRow row = LayOutButtonRow(rcGroup, sizeButton, IsDouble(), v.m_strCaseKind == "DVD");
        CShadeButton* apButtons[4] = {&m_btnFront, &m_btnBack, &m_btnDisc1, &m_btnDisc2};
        CTransparentButton* apChecks[4] = {&m_chkFront, &m_chkBack, &m_chkDisc1, &m_chkDisc2};
        for (int i = 0; i < row.nButtons; ++i) {
            MoveChild(this, apButtons[i], row.ptButton[i].x, row.ptButton[i].y);
            MoveChild(this, apChecks[i], row.ptCheck[i].x, row.ptCheck[i].y);
        }
        CSettings& s = theApp.m_settings;
        if (!IsDouble()) {
            m_btnDisc2.ShowWindow(SW_HIDE);
            m_chkDisc2.ShowWindow(SW_HIDE);
            // Cleared before SetChoice reads it, or the hidden button would be switched on.
            s.m_bPrintDisc2 = 0;
        } else {
            m_chkDisc2.ShowWindow(SW_SHOW);
        }
        SetChoice({s.m_bPrintFront, s.m_bPrintBack, s.m_bPrintDisc1, s.m_bPrintDisc2});
        if (auto* pSpin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_COPIES_SPIN))) pSpin->SetRange(1, 999);
        // Stored choices may break the disc printer's rules, for instance a cover together with a
        // disc, so they are checked once on opening.
        UpdateSelection(0);
    }

    nStep = 8;
    // Comes before the page count, because it chooses the one sheet that is to be counted.
    if (bCalibration) LayOutCalibrationForm();

    nStep = 9;
    UpdatePageCount();
    // No button has this ID, which leaves the dialog without a default button.
    SendMessage(DM_SETDEFID, (WPARAM)-1);
}

void CPrintLabelsDlg::PlaceDialog()
{
    // A reference, so a centre worked out below is also stored in the settings.
    CPoint& pt = theApp.m_settings.m_ptPrintDialog;
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    // A negative x means that no position has been stored. With the main window from 100 to 1100
    // and a client width of 600, x becomes 600 - 300 = 300.
    if (pt.x < 0) {
        CWnd* pMain = theApp.m_pMainWnd ? theApp.m_pMainWnd : m_pView;
        if (!pMain || !pMain->GetSafeHwnd()) return;
        CRect rcMain, rcClient;
        pMain->GetWindowRect(&rcMain);
        GetClientRect(&rcClient);
        pt = CPoint((rcMain.left + rcMain.right) / 2 - rcClient.Width() / 2,
                    (rcMain.top + rcMain.bottom) / 2 - rcClient.Height() / 2);
    }
    SetWindowPos(nullptr, pt.x, pt.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

// Ties the member objects to the template's controls. Until this has run they have no window,
// which is why other methods test GetSafeHwnd before using them.
void CPrintLabelsDlg::AttachControls()
{
    struct { CGroupBox* p; int nID; } groups[] = {{&m_groupPrinter, IDC_PRINTER_GROUP},
                                                 {&m_groupCalibration, IDC_CALIBRATION_GROUP},
                                                 {&m_groupLabels, IDC_LABELS_GROUP},
                                                 {&m_groupCopies, IDC_COPIES_GROUP}};
    for (const auto& g : groups) {
        g.p->SubclassDlgItem(g.nID, this);
        g.p->m_bBlackEdge = 1;
    }
    struct { CShadeButton* p; int nID; BOOL bText; } buttons[] = {
        {&m_btnProperties, IDC_PRINTER_PROPERTIES, TRUE}, {&m_btnOK, IDOK, TRUE}, {&m_btnCancel, IDCANCEL, TRUE},
        {&m_btnHelp, IDC_HELPBUTTON, TRUE}, {&m_btnFront, IDC_PRINT_FRONT, FALSE}, {&m_btnBack, IDC_PRINT_BACK, FALSE},
        {&m_btnDisc1, IDC_PRINT_DISC1, FALSE}, {&m_btnDisc2, IDC_PRINT_DISC2, FALSE}};
    for (const auto& b : buttons) {
        b.p->SubclassDlgItem(b.nID, this);
        b.p->SetShade(SHS_SOFTBUMP, 8, 10, 0, 0);
        // The four part buttons show a picture, so they get no text font.
        if (b.bText) b.p->SetTextFont(&theApp.m_fontUI);
    }
    struct { CTransparentButton* p; int nID; } checks[] = {{&m_chkFront, IDC_PRINT_FRONT_CHECK},
                                                          {&m_chkBack, IDC_PRINT_BACK_CHECK},
                                                          {&m_chkDisc1, IDC_PRINT_DISC1_CHECK},
                                                          {&m_chkDisc2, IDC_PRINT_DISC2_CHECK}};
    for (const auto& c : checks) c.p->SubclassDlgItem(c.nID, this);
    struct { CTransparentStatic* p; int nID; } labels[] = {{&m_lblHorz, IDC_OFFSET_HORZ_LABEL},
                                                          {&m_lblVert, IDC_OFFSET_VERT_LABEL},
                                                          {&m_lblHint, IDC_CALIBRATION_HINT},
                                                          {&m_lblCopies, IDC_COPIES_LABEL}};
    for (const auto& l : labels) l.p->SubclassDlgItem(l.nID, this);
    m_lblTotal.SubclassDlgItem(IDC_TOTALPAGES, this);
}

void CPrintLabelsDlg::SetButtonIcons()
{
    m_hPrintIcon = theApp.m_imageList16.ExtractIcon(3);
    if (m_hPrintIcon) m_btnOK.SetIcon(m_hPrintIcon);
    m_hHelpIcon = theApp.m_imageList16.ExtractIcon(25);
    if (m_hHelpIcon) m_btnHelp.SetIcon(m_hHelpIcon);
    auto* pFrame = dynamic_cast<CMainFrame*>(theApp.m_pMainWnd);
    // The part pictures come from the main frame's tool bar; without that frame the buttons keep
    // only their shading.
    if (!pFrame) return;
    // The calibration form prints disc 1 alone, whatever the layout.
    const PartImages images =
        PartImagesFor(m_pView->m_strCaseKind == "Jewel", !m_pView->m_bCalibrationMode && IsDouble());
    CShadeButton* apButtons[4] = {&m_btnFront, &m_btnBack, &m_btnDisc1, &m_btnDisc2};
    for (int i = 0; i < 4; ++i) {
        const int n = images.anImage[i];
        if (n < 0) continue;
        // Checked (chosen) shows the tool bar's hot picture, unchecked its normal one.
        m_ahPartIcons[2 * i] = pFrame->m_ilMainBarHot.ExtractIcon(n);
        m_ahPartIcons[2 * i + 1] = pFrame->m_ilMainBar.ExtractIcon(n);
        apButtons[i]->SetIcon(m_ahPartIcons[2 * i], m_ahPartIcons[2 * i + 1]);
    }
}

// Turns the dialog into the short calibration form: disc 1 is chosen, the offset fields are filled
// and shown, and the bottom buttons move up below them. It needs the controls attached and the
// Print icon loaded, because the width of the Print button depends on both.
void CPrintLabelsDlg::LayOutCalibrationForm()
{
    SetChoice({FALSE, FALSE, TRUE, FALSE});

    // Three characters are enough for the longest value allowed, "-40".
    for (int nID : {IDC_OFFSET_HORZ, IDC_OFFSET_VERT})
        if (auto* pEdit = dynamic_cast<CEdit*>(GetDlgItem(nID))) pEdit->LimitText(3);
    CString str;
    str.Format("%d", theApp.m_settings.m_nCalibrationX);
    SetDlgItemText(IDC_OFFSET_HORZ, str);
    str.Format("%d", theApp.m_settings.m_nCalibrationY);
    SetDlgItemText(IDC_OFFSET_VERT, str);
    const int anShown[] = {IDC_CALIBRATION_GROUP, IDC_OFFSET_HORZ_LABEL, IDC_OFFSET_VERT_LABEL, IDC_OFFSET_HORZ_SPIN,
                           IDC_OFFSET_VERT_SPIN, IDC_OFFSET_HORZ, IDC_OFFSET_VERT, IDC_CALIBRATION_HINT};
    for (int nID : anShown)
        if (CWnd* p = GetDlgItem(nID)) p->ShowWindow(SW_SHOW);

    const CString strPrint = "Print Calibration Sheet";
    m_btnOK.SetWindowText(strPrint);
    int nTextWidth = 0;
    {
        CClientDC dc(&m_btnCancel);
        // The text has to be measured in the font the button draws with. The old font goes back
        // before the device context is destroyed.
        CFont* pOld = dc.SelectObject(&theApp.m_fontUI);
        nTextWidth = dc.GetTextExtent(strPrint).cx;
        dc.SelectObject(pOld);
    }
    const int nTop = ChildRect(this, &m_groupCalibration).bottom + 16;
    const CRect rcOK = ChildRect(this, &m_btnOK);
    // The button kit puts the Print icon in 20 pixels before the text; the text needs its 16 of
    // margin besides, or the caption is cut at its end.
    const int nWidth = nTextWidth + 16 + (m_hPrintIcon ? 20 : 0);
    // The right edge stays and the button grows to the left: a text of 130 with the icon needs 130
    // + 16 + 20 = 166, so a right edge at 400 puts the left one at 234.
    m_btnOK.MoveWindow(rcOK.right - nWidth, nTop, nWidth, rcOK.Height());
    MoveChild(this, &m_btnCancel, ChildRect(this, &m_btnCancel).left, nTop);
    MoveChild(this, &m_btnHelp, ChildRect(this, &m_btnHelp).left, nTop);
    // The faces are made for a size; the new width needs new ones.
    m_btnOK.SetShade(SHS_SOFTBUMP, 8, 10, 0, 0);

    SetWindowText(" Printer Calibration");
    // The same limits as in ClampCalibration, so arrows and typing end at the same values.
    for (int nID : {IDC_OFFSET_HORZ_SPIN, IDC_OFFSET_VERT_SPIN})
        if (auto* pSpin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(nID))) pSpin->SetRange(-40, 40);

    // Done last, as the new height is measured from the Print button's final place.
    FitClientHeight(this, ChildRect(this, &m_btnOK).bottom + 15);
}

// ---------------------------------------------------------------------------------------------
// Choices

BOOL CPrintLabelsDlg::IsDouble() const
{
    return m_pView && m_pView->m_strDiscLayout == "Double";
}

// The selection on the disc page comes first, since it is what the user sees. The view's paper
// stands in while that page has no window or no selection, as in calibration mode.
BOOL CPrintLabelsDlg::IsDiscPrinterPaper()
{
    const CLabelDim* pPaper = m_tabs.m_pageDisc.GetSafeHwnd() ? m_tabs.m_pageDisc.GetSelectedLabelPaper() : nullptr;
    if (!pPaper && m_pView) pPaper = m_pView->GetDiscPaper();
    return pPaper && CPrintTabCtrl::IsCDPrinterPaper(*pPaper);
}

CPrintLabelsDlg::PrintChoice CPrintLabelsDlg::GetChoice() const
{
    // Before the buttons exist they are what the stored choices will set them to.
    if (!m_btnFront.GetSafeHwnd()) {
        const CSettings& s = theApp.m_settings;
        return {s.m_bPrintFront, s.m_bPrintBack, s.m_bPrintDisc1, s.m_bPrintDisc2};
    }
    auto on = [](const CShadeButton& b) { return (BOOL)(b.GetSafeHwnd() && b.GetCheck() == BST_CHECKED); };
    return {on(m_btnFront), on(m_btnBack), on(m_btnDisc1), on(m_btnDisc2)};
}

// Keeps button, check box and stored setting of each part equal. Changing one of them elsewhere
// without coming through here would let them drift apart.
void CPrintLabelsDlg::SetChoice(const PrintChoice& c)
{
    struct { CShadeButton* pButton; CTransparentButton* pCheck; BOOL bOn; } parts[] = {
        {&m_btnFront, &m_chkFront, c.bFront}, {&m_btnBack, &m_chkBack, c.bBack},
        {&m_btnDisc1, &m_chkDisc1, c.bDisc1}, {&m_btnDisc2, &m_chkDisc2, c.bDisc2}};
    for (const auto& p : parts) {
        if (p.pButton->GetSafeHwnd()) p.pButton->SetCheck(p.bOn ? BST_CHECKED : BST_UNCHECKED);
        if (p.pCheck->GetSafeHwnd()) p.pCheck->SetCheck(p.bOn ? BST_CHECKED : BST_UNCHECKED);
    }
    // The calibration form's choice is for its one sheet; the stored choices stay the user's.
    if (m_pView && m_pView->m_bCalibrationMode) return;
    CSettings& s = theApp.m_settings;
    s.m_bPrintFront = (BYTE)c.bFront;
    s.m_bPrintBack = (BYTE)c.bBack;
    s.m_bPrintDisc1 = (BYTE)c.bDisc1;
    s.m_bPrintDisc2 = (BYTE)c.bDisc2;
}

// Switched off while a disc printer job is chosen, because the paper printer in the list does not
// take part in it.
void CPrintLabelsDlg::EnablePrinterChoice(BOOL bEnable)
{
    for (CWnd* p : {(CWnd*)&m_btnProperties, (CWnd*)&m_comboPrinter}) {
        if (!p->GetSafeHwnd()) continue;
        p->EnableWindow(bEnable);
        p->Invalidate();
    }
}

void CPrintLabelsDlg::OnSelectPart(CShadeButton& button, int nError)
{
    try {
        // The click has already changed the button; writing the choice back carries it to the
        // check box and the settings.
        PrintChoice c = GetChoice();
        SetChoice(c);
        if (&button == &m_btnFront || &button == &m_btnBack) {
            // With a disc printer's paper a cover and a disc exclude each other, and the last
            // click wins: clicking Front while disc 1 is on switches disc 1 off.
            if (CoverClearsDiscs(c, IsDiscPrinterPaper())) {
                SetChoice(c);
                EnablePrinterChoice(TRUE);
            }
        } else if (button.GetCheck() == BST_CHECKED) {
            UpdateSelection(&button == &m_btnDisc1 ? 1 : 2);
        } else {
            EnablePrinterChoice(TRUE);
        }
        UpdatePageCount();
    } catch (...) {
        ShowError(nError);
    }
}

// The button holds the state. A click on the check box flips the button and runs the button's
// handler, whose SetChoice then sets the check box to match.
void CPrintLabelsDlg::ToggleFromCheckBox(CShadeButton& button, void (CPrintLabelsDlg::*pHandler)())
{
    button.SetCheck(button.GetCheck() == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
    (this->*pHandler)();
}

// Applies the disc printer's rules to the current choice. nCause is passed on to
// ApplyDiscPrinterRules: the disc clicked, or 0 after opening or a change of paper. With other
// papers it only frees the printer list.
void CPrintLabelsDlg::UpdateSelection(int nCause)
{
    int nStep = 1;
    try {
        if (!IsDiscPrinterPaper()) {
            EnablePrinterChoice(TRUE);
            return;
        }
        nStep = 2;
        PrintChoice c = GetChoice();
        const BOOL bDiscPrinter = ApplyDiscPrinterRules(c, nCause, TRUE, IsDouble());
        nStep = 3;
        // Must come before the page count and the tab change: the count reads the buttons, and
        // ShowChosenDiscTab reads the settings.
        SetChoice(c);
        if (bDiscPrinter) UpdatePageCount();
        nStep = 4;
        EnablePrinterChoice(!bDiscPrinter);
        if (bDiscPrinter) ShowChosenDiscTab();
    } catch (...) {
        ShowError(946, nStep);
    }
}

void CPrintLabelsDlg::ShowChosenDiscTab()
{
    if (!m_tabs.GetSafeHwnd()) return;
    const CSettings& s = theApp.m_settings;
    const int nTab = s.m_bPrintDisc1 ? 2 : s.m_bPrintDisc2 ? 3 : -1;
    // Disc 2 has no tab 3 unless the tabs were built for it; the present tab then stays.
    if (nTab < 0 || nTab >= m_tabs.GetItemCount()) return;
    m_tabs.SetCurSel(nTab);
    // SetCurSel alone sends no notice, so the page is switched by this call.
    m_tabs.OnSelChange();
}

// ---------------------------------------------------------------------------------------------
// Copies, range and offsets

void CPrintLabelsDlg::SetCopies(int nCopies)
{
    // At most 999, the count also fits the short dmCopies.
    nCopies = std::clamp(nCopies, 1, 999);
    if (m_pView) m_pView->m_nPrintCopies = nCopies;
    // Paper printer and disc printer each have their own mode; both get the count, so it holds
    // whichever one prints. A block too small for a DEVMODE is skipped rather than written past
    // its end.
    for (HGLOBAL hMode : {theApp.m_hPaperDevMode, theApp.m_hDiscDevMode}) {
        if (!hMode || GlobalSize(hMode) < sizeof(DEVMODE)) continue;
        if (auto* p = (DEVMODE*)GlobalLock(hMode)) {
            p->dmCopies = (short)nCopies;
            GlobalUnlock(hMode);
        }
    }
}

// Runs on every change of the text and does not rewrite it. A box emptied while typing therefore
// counts as 1 copy but stays empty on screen.
void CPrintLabelsDlg::OnChangeCopies()
{
    int nStep = 1;
    try {
        if (!m_hWnd || !GetDlgItem(IDC_COPIES)) return;
        CString str;
        GetDlgItemText(IDC_COPIES, str);
        nStep = 2;
        SetCopies(CopiesFromText(str));
        nStep = 3;
        if (!m_bInitializing && m_tabs.GetSafeHwnd()) UpdatePageCount();
    } catch (...) {
        ShowError(714, nStep);
    }
}

void CPrintLabelsDlg::FilterOffsetEdit(int nID)
{
    try {
        if (m_bInitializing) return;
        auto* pEdit = dynamic_cast<CEdit*>(GetDlgItem(nID));
        if (!pEdit) return;
        CString str;
        pEdit->GetWindowText(str);
        const CString strKept = FilterOffsetText(str);
        // SetWindowText below raises EN_UPDATE again; the nested call finds nothing left to remove
        // and stops here, which ends the recursion.
        if (strKept == str) return;
        pEdit->SetWindowText(strKept);
        // Replacing the text puts the caret at the start, so it is moved to the end for further
        // typing.
        pEdit->SetSel(strKept.GetLength(), strKept.GetLength());
    } catch (...) {
        ShowError(336);
    }
}

// The range is applied when the field loses the focus, not at each key, so a lone "-" can be typed
// first. Left as it is, "-" becomes 0, and "99" becomes 40.
void CPrintLabelsDlg::ClampOffsetEdit(int nID, int nError)
{
    try {
        if (m_bInitializing || !GetDlgItem(nID)) return;
        CString str;
        GetDlgItemText(nID, str);
        str.Format("%d", ClampCalibration(atoi(str)));
        SetDlgItemText(nID, str);
    } catch (...) {
        ShowError(nError);
    }
}

void CPrintLabelsDlg::UpdatePageCount()
{
    try {
        UpdatePageRange();
    } catch (...) {
        ShowError(330);
    }
}

// Turns the chosen parts into the view's range of sheets: the disc is sheet 1, the front sheet 2,
// the back sheet 2 or 3 depending on its paper. No choice leaves the range at 0, which OnOK and
// TotalPagesText take as nothing to print.
void CPrintLabelsDlg::UpdatePageRange()
{
    if (!m_pView) return;
    CNembraView& v = *m_pView;
    CLabelDim* pInsert = nullptr;
    if (!v.m_bCalibrationMode && m_tabs.GetSafeHwnd()) pInsert = m_tabs.m_pageBack.GetSafeHwnd() ? m_tabs.m_pageBack.GetSelectedLabelPaper() : nullptr;
    // A saved index outside the list falls back to the view's insert paper.
    if (!pInsert)
        pInsert = m_nInsertPaper >= 0 && m_nInsertPaper < v.m_arrLabelPapers.GetSize() ? v.m_arrLabelPapers[m_nInsertPaper]
                                                                                      : v.GetInsertPaper();
    const int nBackSheet = pInsert->m_nPage2 == 2 ? 2 : 3;
    const PrintChoice c = GetChoice();
    const BOOL bDisc = c.bDisc1 || (c.bDisc2 && IsDouble());
    int nFirst = 0, nLast = 0;
    // The last assignment that applies wins, so the first sheet is tested from high to low and the
    // last sheet from low to high.
    if (c.bBack) nFirst = nBackSheet;
    if (c.bFront) nFirst = 2;
    if (bDisc) nFirst = 1;
    if (bDisc) nLast = 1;
    if (c.bFront) nLast = 2;
    if (c.bBack) nLast = nBackSheet;
    // A range cannot leave out its middle sheet. Disc and back on sheets 1 and 3 become the range
    // 1 to 2 with the skip flag set, so two pages are counted and not three.
    if (nFirst == 1 && nLast == 3 && !c.bFront) {
        nLast = 2;
        theApp.m_bSkipFrontSheet = 1;
    } else {
        theApp.m_bSkipFrontSheet = 0;
    }
    v.m_nPrintFrom = nFirst;
    v.m_nPrintTo = nLast;
    if (m_lblTotal.GetSafeHwnd()) {
        m_lblTotal.SetWindowText(TotalPagesText());
        m_lblTotal.Invalidate();
    }
}

CString CPrintLabelsDlg::TotalPagesText() const
{
    CString str;
    // Sheets 1 to 3 with 2 copies give (3 - 1 + 1) * 2 = 6.
    const int n = !m_pView || m_pView->m_nPrintFrom == 0
                      ? 0
                      : (m_pView->m_nPrintTo - m_pView->m_nPrintFrom + 1) * m_pView->m_nPrintCopies;
    str.Format("Total pages to print: %d", n);
    return str;
}

// Reads the field once more on OK and works out the range again, so that OnOK tests current
// values.
void CPrintLabelsDlg::ReadCopies()
{
    if (!m_pView || !m_hWnd) return;
    CString str;
    GetDlgItemText(IDC_COPIES, str);
    SetCopies(CopiesFromText(str));
    UpdatePageCount();
}

void CPrintLabelsDlg::SaveCalibrationOffsets()
{
    try {
        SaveOffsets();
    } catch (...) {
        ShowError(334);
    }
}

void CPrintLabelsDlg::SaveOffsets()
{
    // Outside calibration mode the offset fields are not filled in, and saving them would
    // overwrite the stored offsets.
    if (!m_pView || !m_pView->m_bCalibrationMode || !m_hWnd) return;
    CString strX, strY;
    GetDlgItemText(IDC_OFFSET_HORZ, strX);
    GetDlgItemText(IDC_OFFSET_VERT, strY);
    // An offset outside the scale would move the print off the sheet.
    theApp.m_settings.m_nCalibrationX = ClampCalibration(atoi(strX));
    theApp.m_settings.m_nCalibrationY = ClampCalibration(atoi(strY));
}

// ---------------------------------------------------------------------------------------------
// Printer, closing, help and skin

void CPrintLabelsDlg::OnPrinterProperties()
{
    try {
        theApp.EditPrinterProperties(this, &m_comboPrinter, 0);
    } catch (...) {
        ShowError(1010);
    }
}

void CPrintLabelsDlg::SaveWindowPos()
{
    try {
        if (!m_hWnd) return;
        CRect rc;
        GetWindowRect(&rc);
        // Negative values become 0, because PlaceDialog takes a negative x as no stored position.
        theApp.m_settings.m_ptPrintDialog = CPoint(std::max(0, (int)rc.left), std::max(0, (int)rc.top));
    } catch (...) {
        ShowError(1008);
    }
}

// Closes the dialog only when something is chosen and, for a disc job, the reminder has been
// confirmed. Either early return leaves it open with the choices unchanged.
void CPrintLabelsDlg::OnOK()
{
    try {
        if (!m_pView) return;
        CNembraView& v = *m_pView;
        // Held in an optional so that the wait cursor can be given up before a message or dialog
        // opens and taken again afterwards.
        std::optional<CWaitCursor> wait(std::in_place);
        SaveWindowPos();
        // Has to run before the test below, since it also renews m_nPrintFrom.
        ReadCopies();
        if (v.m_nPrintFrom == 0) {
            wait.reset();
            ShowMessageBox(v.m_bCalibrationMode ? "Please select a calibration sheet to print."
                                                : "Please select the labels to print.",
                           2, "OK`");
            return;
        }
        const CSettings& s = theApp.m_settings;
        // The settings can be read here, because SetChoice keeps them equal to the buttons outside
        // calibration mode.
        if (!v.m_bCalibrationMode && IsDiscPrinterPaper() &&
            (s.m_bPrintDisc1 || (s.m_bPrintDisc2 && IsDouble()))) {
            if (s.m_bHelpCDPrinter) {
                wait.reset();
                CCDPrinterDlg reminder(this);
                reminder.m_bReminder = 1;
                if (reminder.DoModal() != IDOK) {
                    ShowWindow(SW_SHOW);
                    return;
                }
                wait.emplace();
            }
            v.m_bPrintOnDisc = TRUE;
        }
        const int nPrinter = m_comboPrinter.GetSafeHwnd() ? m_comboPrinter.GetCurSel() : CB_ERR;
        // Without a selected entry the current printer stays.
        if (nPrinter != CB_ERR) {
            CString strName;
            m_comboPrinter.GetLBText(nPrinter, strName);
            theApp.ChangePrinter(strName, 0);
        }
        SaveCalibrationOffsets();
        // EndDialog only ends the modal loop after this handler returns, so the view can still be
        // repainted below.
        EndDialog(IDOK);
        v.RepaintObject(nullptr, FALSE);
    } catch (...) {
        ShowError(1008);
    }
}

void CPrintLabelsDlg::OnCancel()
{
    // Cancelling drops the print job but keeps the offsets and the window position. Both are read
    // from the window, so they are saved before the base class closes it.
    SaveCalibrationOffsets();
    SaveWindowPos();
    CNewDialog::OnCancel();
}

void CPrintLabelsDlg::OnHelpButton()
{
    try {
        theApp.ShowHelp(this, m_pView && m_pView->m_bCalibrationMode ? IDH_CALIBRATION : IDH_PRINT);
    } catch (...) {
        ShowError(998);
    }
}

LRESULT CPrintLabelsDlg::OnHelp(WPARAM, LPARAM)
{
    try {
        theApp.ShowHelp(this, m_pView && m_pView->m_bCalibrationMode ? IDH_CALIBRATION : IDH_PRINT);
    } catch (...) {
        ShowError(999);
    }
    // TRUE marks the help request as handled.
    return TRUE;
}

BOOL CPrintLabelsDlg::OnEraseBkgnd(CDC* pDC)
{
    try {
        PaintDialogSkin(this, pDC);
    } catch (...) {
        ShowError(337);
    }
    // TRUE tells Windows that the background is done, so it does not erase it once more.
    return TRUE;
}

void CPrintLabelsDlg::OnDestroy()
{
    // Done while the window still exists, before the base class handles its destruction.
    ReleaseSmallIcon(this, m_hSmallIcon);
    CNewDialog::OnDestroy();
}
