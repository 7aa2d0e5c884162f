/*
 * Exports one part of the design to a BMP, JPEG, PNG or TIFF file, with a preview and the
 * resulting size shown beforehand. The list positions double as the values handed to the renderer,
 * the preview and the settings, so the order of the entries matters. OK asks for a path and
 * creates a CExportJob, and the dialog stays open while a timer polls it: once the bitmap is
 * allocated the timer handler draws the part and starts the save, and once the file is written it
 * closes the dialog. Failures bring the dialog back to its open state. m_pJob is non-null just
 * while an export runs.
 */
#include "src/print/ExportImageDlg.h"
#include "src/core/NembraApp.h"
#include "src/core/ShowError.h"
#include "src/view/NembraView.h"
#include "platform/base/File.h"
#include "platform/image/XImage.h"
#include "platform/window/Cursor.h"
#include "platform/window/FileDialog.h"
#include "platform/window/PaintDC.h"

BEGIN_MESSAGE_MAP(CExportImageDlg, CNewDialog)
    ON_WM_ERASEBKGND()
    ON_WM_TIMER()
    ON_CBN_SELCHANGE(IDC_EXPORT_PART, &CExportImageDlg::OnPartChange)
    ON_CBN_SELCHANGE(IDC_EXPORT_DPI, &CExportImageDlg::OnResolutionChange)
    ON_CBN_SELCHANGE(IDC_EXPORT_BORDER, &CExportImageDlg::OnMarksChange)
    ON_CBN_SELCHANGE(IDC_EXPORT_OVERLAP, &CExportImageDlg::OnMarksChange)
END_MESSAGE_MAP()

namespace {
const char kCaption[] = " Export Label To Image File";
const char* const kTypeNames[4] = {"Bitmap File (*.bmp)", "JPEG File (*.jpg)", "PNG File (*.png)", "TIFF File (*.tif)"};
const char* const kExtensions[4] = {".bmp", ".jpg", ".png", ".tif"};

// Brings an index into 0..nCount-1, and gives 0 for an empty list. With three entries, 3 becomes 2
// and -1 becomes 0.
int Clamp(int n, int nCount) { return n < 0 || nCount <= 0 ? 0 : n >= nCount ? nCount - 1 : n; }
// A combo box without a selection reports -1; this reads it as the first entry, so callers can use
// the result as an index.
int Selected(const CComboBox& cmb) { return cmb.GetCurSel() < 0 ? 0 : cmb.GetCurSel(); }
} // namespace

CExportImageDlg::CExportImageDlg(CWnd* pParent) : CNewDialog(IDD_EXPORTIMAGE, pParent) {}

CExportImageDlg::~CExportImageDlg()
{
    // The job goes first, while the rest of the dialog is still intact.
    m_pJob.reset();
    if (m_hSmallIcon) DestroyIcon(m_hSmallIcon);
    if (m_hSaveIcon) DestroyIcon(m_hSaveIcon);
}

const char* CExportImageDlg::ExtensionOfType(int nType) { return kExtensions[Clamp(nType, 4)]; }

// The view set by the creator has priority over the active one. The result may be null, and
// callers have to test it.
CNembraView* CExportImageDlg::GetView() const { return m_pView ? m_pView : theApp.GetActiveView(); }

// The index is compared with the view's PART_ constants, so FillLists must add the parts in the
// order of those constants.
int CExportImageDlg::GetPart() const { return Selected(m_cmbPart); }
int CExportImageDlg::GetType() const { return Selected(m_cmbType); }
int CExportImageDlg::GetResolution() const { return Selected(m_cmbResolution); }
int CExportImageDlg::GetBorder() const { return Selected(m_cmbBorder); }
int CExportImageDlg::GetOverlap() const { return Selected(m_cmbOverlap); }

void CExportImageDlg::DoDataExchange(CDataExchange* pDX)
{
    CNewDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_EXPORT_PART, m_cmbPart);
    DDX_Control(pDX, IDC_EXPORT_TYPE, m_cmbType);
    DDX_Control(pDX, IDC_EXPORT_BORDER, m_cmbBorder);
    DDX_Control(pDX, IDC_EXPORT_OVERLAP, m_cmbOverlap);
    DDX_Control(pDX, IDC_EXPORT_DPI, m_cmbResolution);
}

BOOL CExportImageDlg::OnInitDialog()
{
    AfxBeginWaitCursor();
    try {
        // The base call runs DoDataExchange, which attaches the combo boxes; they can't be filled
        // before it.
        CNewDialog::OnInitDialog();
        m_hSmallIcon = theApp.m_imageList16.ExtractIcon(18);
        if (m_hSmallIcon) SetIcon(m_hSmallIcon, FALSE);

        struct { CSkinLabel* p; UINT nID; BYTE bDark; } labels[] = {
            {&m_lblPart, IDC_EXPORT_PARTLABEL, 1}, {&m_lblType, IDC_EXPORT_TYPELABEL, 1},
            {&m_lblResolution, IDC_EXPORT_DPILABEL, 1}, {&m_lblBorder, IDC_EXPORT_BORDERLABEL, 1},
            {&m_lblOverlap, IDC_EXPORT_OVERLAPLABEL, 1}, {&m_lblPixels, IDC_EXPORT_PIXELS, 0},
            {&m_lblLength, IDC_EXPORT_LENGTH, 0}};
        for (const auto& l : labels) {
            l.p->SubclassDlgItem(l.nID, this);
            l.p->m_bDarkText = l.bDark;
        }
        m_groupSettings.SubclassDlgItem(IDC_EXPORT_SETTINGS, this);
        m_groupPreview.SubclassDlgItem(IDC_EXPORT_PREVIEWGROUP, this);
        m_groupSize.SubclassDlgItem(IDC_EXPORT_SIZEGROUP, this);
        for (CShadeButton* pButton : {&m_btnSave, &m_btnCancel}) {
            pButton->SubclassDlgItem(pButton == &m_btnSave ? IDOK : IDCANCEL, this);
            pButton->SetTextFont(&theApp.m_fontUI);
            pButton->SetShade(SHS_SOFTBUMP, 8, 10, 0, 0);
        }
        m_hSaveIcon = theApp.m_imageList16.ExtractIcon(23);
        if (m_hSaveIcon) m_btnSave.SetIcon(m_hSaveIcon);
        m_preview.SubclassDlgItem(IDC_EXPORT_PREVIEW, this);
        m_preview.m_bCentred = 1;
        m_preview.m_pView = m_pView;

        LOGFONT lf{};
        theApp.m_fontUI.GetLogFont(&lf);
        lf.lfWeight = 700;
        m_fontBold.CreateFontIndirect(&lf);

        FillLists();

        CSettings& s = theApp.m_settings;
        // A negative x is taken as no saved position: the dialog is centred once and that place
        // becomes the saved one. Otherwise only the position is restored, and the size stays the
        // template's.
        if (s.m_ptExportDialog.x < 0) {
            CenterWindow(theApp.m_pMainWnd);
            CRect rc;
            GetWindowRect(&rc);
            s.m_ptExportDialog = rc.TopLeft();
        }
        CRect rc;
        GetWindowRect(&rc);
        MoveWindow(s.m_ptExportDialog.x, s.m_ptExportDialog.y, rc.Width(), rc.Height());
        if (s.m_strExportFolder.IsEmpty()) s.m_strExportFolder = theApp.m_strPicturesFolder;

        // The number of parts depends on the design, so a saved index may be too high. Part 3,
        // "Disc 2", falls back to 2, "Disc Label", when the layout isn't "Double".
        m_cmbPart.SetCurSel(Clamp(s.m_nExportPart, m_cmbPart.GetCount()));
        m_cmbType.SetCurSel(Clamp(s.m_nExportType, m_cmbType.GetCount()));
        m_cmbResolution.SetCurSel(Clamp(s.m_nExportResolution, m_cmbResolution.GetCount()));
        m_cmbOverlap.SetCurSel(Clamp(s.m_nExportOverlap, m_cmbOverlap.GetCount()));
        // Comes after the part is selected, because the border choices depend on GetPart().
        FillBorderList(s.m_nExportBorder);

        ShowSizes();
        // Building the preview is left to the timer, so the dialog can finish opening first.
        SetTimer(IDT_EXPORT_PREVIEW, 1);
    } catch (...) {
        ShowError(1024);
    }
    AfxEndWaitCursor();
    return TRUE;
}

// Fills the lists whose entries stay the same while the dialog is open. Selections are lost here
// and are set by the caller. Without a view both strings are empty, which gives the names for a
// single disc in an ordinary case.
void CExportImageDlg::FillLists()
{
    CNembraView* pView = GetView();
    const CString strCase = pView ? pView->m_strCaseKind : CString();
    const CString strLayout = pView ? pView->m_strDiscLayout : CString();
    m_cmbPart.ResetContent();
    m_cmbPart.AddString(strCase == "DVD" ? "Booklet" : "Front Cover");
    m_cmbPart.AddString(strCase == "DVD" ? "Case" : "Back Cover");
    if (strLayout == "Double") {
        m_cmbPart.AddString("Disc 1");
        m_cmbPart.AddString("Disc 2");
    } else {
        m_cmbPart.AddString("Disc Label");
    }
    m_cmbType.ResetContent();
    for (const char* psz : kTypeNames) m_cmbType.AddString(psz);
    m_cmbResolution.ResetContent();
    for (const char* psz : {"150 DPI", "300 DPI", "600 DPI"}) m_cmbResolution.AddString(psz);
    m_cmbOverlap.ResetContent();
    // Both unit systems have four entries in the same order, so a saved index keeps its meaning
    // when the units change: 0.05 inch is 1.27 mm, shown as 1.3.
    if (theApp.m_settings.m_strUnits == "Inches")
        for (const char* psz : {"0.00 ''", "0.05 ''", "0.10 ''", "0.15 ''"}) m_cmbOverlap.AddString(psz);
    else
        for (const char* psz : {"0.0 mm", "1.3 mm", "2.5 mm", "3.8 mm"}) m_cmbOverlap.AddString(psz);
}

// Rebuilds the border choices for the selected part and selects nWanted as nearly as possible.
// Fold entries exist only for a folded front cover and for the back part. Going from "Border &
// Fold Line", index 3, to a disc leaves two entries, so the index is clamped to 1, "Border".
void CExportImageDlg::FillBorderList(int nWanted)
{
    // Records how far the work got, so the error message can name the stage that failed.
    int nStep = 0;
    try {
        nStep = 1;
        m_cmbBorder.ResetContent();
        m_cmbBorder.AddString("No Border");
        m_cmbBorder.AddString("Border");
        nStep = 2;
        const int nPart = GetPart();
        CNembraView* pView = GetView();
        CRichChild* pFront = pView ? pView->FindObject("Front Cover") : nullptr;
        if (nPart == CNembraView::PART_FRONT && pFront && pFront->m_bFolded) {
            m_cmbBorder.AddString("Fold Line");
            m_cmbBorder.AddString("Border & Fold Line");
        } else if (nPart == CNembraView::PART_BACK) {
            m_cmbBorder.AddString("Fold Lines");
            m_cmbBorder.AddString("Border & Fold Lines");
        }
        nStep = 3;
        m_cmbBorder.SetCurSel(Clamp(nWanted, m_cmbBorder.GetCount()));
    } catch (...) {
        ShowError(1026, nStep);
    }
}

// Gives 0 x 0 when there is no view or the calculation fails.
CSize CExportImageDlg::GetPixelSize()
{
    try {
        CNembraView* pView = GetView();
        if (!pView) return CSize(0, 0);
        // The renderer's own size, so the numbers shown are the file's.
        return pView->GetPartRenderSize(GetPart(), GetResolution(), GetOverlap());
    } catch (...) {
        ShowError(1052);
        return CSize(0, 0);
    }
}

void CExportImageDlg::ShowSizes()
{
    try {
        // Length is pixels divided by dots per inch: 1500 pixels at 300 DPI give 5.000 inches or
        // 127.0 mm. The casts to double keep the division from dropping the fraction.
        const CSize sz = GetPixelSize();
        const int nDpi = DpiOfResolution(GetResolution());
        CString strPixels, strLength;
        strPixels.Format("%d x %d pixels ", (int)sz.cx, (int)sz.cy);
        if (theApp.m_settings.m_strUnits == "Inches")
            strLength.Format("%.3f x %.3f inches", (double)sz.cx / nDpi, (double)sz.cy / nDpi);
        else
            strLength.Format("%.1f x %.1f millimeters", (double)sz.cx / nDpi * 25.4, (double)sz.cy / nDpi * 25.4);
        // Redrawing is held back until both texts are set, so the labels change together. Turning
        // it on again doesn't repaint by itself, hence the Invalidate calls.
        m_lblPixels.SetRedraw(FALSE);
        m_lblLength.SetRedraw(FALSE);
        m_lblPixels.SetWindowText(strPixels);
        m_lblLength.SetWindowText(strLength);
        m_lblPixels.SetRedraw(TRUE);
        m_lblLength.SetRedraw(TRUE);
        m_lblPixels.Invalidate();
        m_lblLength.Invalidate();
    } catch (...) {
        ShowError(1032);
    }
}

void CExportImageDlg::OnPartChange()
{
    try {
        // The current border is read before the list is emptied, so the choice survives wherever
        // the new part offers it.
        FillBorderList(GetBorder());
        SetTimer(IDT_EXPORT_PREVIEW, 1);
    } catch (...) {
        ShowError(1027);
    }
}

void CExportImageDlg::OnResolutionChange()
{
    try {
        // The preview is built without the resolution, so only the numbers need renewing.
        ShowSizes();
    } catch (...) {
        ShowError(1033);
    }
}

// Setting a timer that is already pending restarts it, so quick changes end in one preview. Its
// handler also renews the sizes, which depend on the overlap.
void CExportImageDlg::OnMarksChange() { SetTimer(IDT_EXPORT_PREVIEW, 1); }

BOOL CExportImageDlg::OnEraseBkgnd(CDC* pDC)
{
    try {
        CRect rc;
        GetClientRect(&rc);
        theApp.PaintSkin(pDC, rc.left, rc.top, rc.right, rc.bottom, 0, 0, 1);
    } catch (...) {
        ShowError(1020);
    }
    return TRUE;
}

// Asks for the file and starts the export. The base OnOK isn't called, as it would close the
// dialog before the file exists; OnTimer ends the dialog after the write.
void CExportImageDlg::OnOK()
{
    try {
        // A further OK during an export is ignored, so a running job is never replaced.
        if (m_pJob) return;
        const int nType = GetType();
        const CString strExt = ExtensionOfType(nType);
        const int nFormat = CNembraApp::GetImageFormat("Untitled" + strExt);
        // For JPEG this gives "JPEG File (*.jpg)|*.jpg||": description, pattern and the closing
        // bar of the filter list.
        const CString strFilter = CString(kTypeNames[Clamp(nType, 4)]) + "|*" + strExt + "||";
        CString strFolder = theApp.m_settings.m_strExportFolder;
        // StartExport stores the whole file path in the folder setting. Such a path fails the
        // directory test and is cut at its last slash: "C:/Pics/Cover.jpg" becomes "C:/Pics".
        if (!CFile::Exists(strFolder + "/.")) {           // the last file written: its folder
            const int n = strFolder.ReverseFind('/');
            strFolder = n > 0 ? strFolder.Left(n) : CString();
        }
        // The overwrite question waits for the name the file will really have.
        CFileDialog dlg(FALSE, nullptr, "Untitled" + strExt, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, strFilter, this);
        dlg.m_ofn.lpstrTitle = "Save Image";
        dlg.m_ofn.nFilterIndex = 1;
        dlg.m_ofn.lpstrInitialDir = strFolder;
        if (dlg.DoModal() != IDOK) return;
        const CString strPath = ExportPathWithExtension(dlg.GetPathName(), strExt);
        // Any answer but 1 returns to the open dialog with no job created.
        if (CFile::Exists(strPath) &&
            ShowMessageBox(strPath + " already exists.\r\nDo you want to replace it?", 2, "Yes`No`") != 1)
            return;
        StartExport(strPath, nFormat);
    } catch (...) {
        ShowError(1034);
    }
}

void CExportImageDlg::StartExport(const CString& strPath, int nFormat)
{
    AfxBeginWaitCursor();
    m_bWaiting = TRUE;
    m_btnSave.ShowWindow(SW_HIDE);
    // The part, resolution, border and overlap are read again when the bitmap is drawn. Locking
    // the lists keeps them in step with the size the bitmap is allocated for here.
    for (CComboBox* p : {&m_cmbPart, &m_cmbType, &m_cmbResolution, &m_cmbBorder, &m_cmbOverlap}) p->EnableWindow(FALSE);
    theApp.m_settings.m_strExportFolder = strPath;
    m_strDots.Empty();
    m_pJob = std::make_unique<CExportJob>(strPath, nFormat, GetPixelSize(), DpiOfResolution(GetResolution()));
    m_pJob->SetStatus(" Creating Image File");
    SetTimer(IDT_EXPORT_PROGRESS, 100);
    m_pJob->StartAllocation();
}

// Ends the job and its polling. m_bWaiting pairs the wait cursor of StartExport with exactly one
// release, so a second call does no harm.
void CExportImageDlg::EndExport()
{
    KillTimer(IDT_EXPORT_PROGRESS);
    m_pJob.reset();
    if (m_bWaiting) {
        AfxEndWaitCursor();
        m_bWaiting = FALSE;
    }
}

// Undoes what StartExport did to the controls, so the user can change the settings and try again.
// The job is gone afterwards; whatever is needed from it must be copied first.
void CExportImageDlg::ReturnToOpenState()
{
    EndExport();
    SetWindowText(kCaption);
    for (CComboBox* p : {&m_cmbPart, &m_cmbType, &m_cmbResolution, &m_cmbBorder, &m_cmbOverlap}) p->EnableWindow(TRUE);
    m_btnSave.ShowWindow(SW_SHOW);
}

// Shows the job's status with one more dot at each tick, and needs a live job. A new status starts
// over: " Creating Image File" is first followed by " ." and then by " ..".
void CExportImageDlg::UpdateCaption()
{
    const CString strStatus = m_pJob->GetStatus();
    if (strStatus != m_strDotsStatus) {
        m_strDotsStatus = strStatus;
        m_strDots = " ";
    }
    m_strDots += ".";
    const CString strCaption = strStatus + m_strDots;
    SetWindowText(strCaption);
    CClientDC dc(this);
    CFont* pOld = dc.SelectObject(&m_fontBold);
    // Once the text is wider than 530 pixels in the bold font, the dots are cleared and the next
    // tick starts again with one.
    if (dc.GetTextExtent(strCaption).cx > 530) m_strDots.Empty();
    if (pOld) dc.SelectObject(pOld);
}

void CExportImageDlg::OnTimer(UINT_PTR nIDEvent)
{
    try {
        if (nIDEvent == IDT_EXPORT_PREVIEW) {
            KillTimer(IDT_EXPORT_PREVIEW);
            AfxBeginWaitCursor();
            m_preview.BuildPreview(GetPart(), GetBorder(), GetOverlap());
            m_preview.Invalidate();
            ShowSizes();
            AfxEndWaitCursor();
            return;
        }
        if (nIDEvent != IDT_EXPORT_PROGRESS) {
            CNewDialog::OnTimer(nIDEvent);
            return;
        }
        // KillTimer doesn't remove a timer message already in the queue, so a tick can still
        // arrive after the job has ended.
        if (!m_pJob) {
            KillTimer(IDT_EXPORT_PROGRESS);
            return;
        }
        UpdateCaption();
        const int nState = m_pJob->GetState();
        if (nState == CExportJob::STATE_ALLOCATED) {
            // Cleared before going on, so later ticks don't take the same allocation for a new one
            // while the file is being saved.
            m_pJob->ResetState();
            if (!m_pJob->HasBitmap()) {
                // Copied out because ReturnToOpenState destroys the job.
                const int nError = m_pJob->m_nError;
                ReturnToOpenState();
                if (nError) ShowError(nError);
                ShowMessage("Your computer does not have enough memory to complete this operation.\r\n\r\n"
                            "Please choose a smaller resolution (300 DPI or below).", 2);
                return;
            }
            CNembraView* pView = GetView();
            // Drawing runs inside this timer handler, between allocation and save, so the window
            // handles no other messages until it returns.
            if (!pView || !m_pJob->Render(*pView, GetPart(), GetResolution(), GetBorder(), GetOverlap())) {
                ReturnToOpenState();
                ShowMessage("The label part could not be drawn into the image.", 2);
                return;
            }
            m_pJob->StartSave();
        } else if (nState == CExportJob::STATE_WRITTEN) {
            // The controls aren't restored, as the dialog closes at once.
            EndExport();
            EndDialog(IDOK);
        } else if (nState == CExportJob::STATE_WRITE_FAILED) {
            // Path, error and step are copied before the job that holds them is freed.
            const CString strPath = m_pJob->m_strPath;
            const int nError = m_pJob->m_nError, nStep = m_pJob->m_nErrorStep;
            ReturnToOpenState();
            if (nError) ShowError(nError, nStep);
            ShowMessage("The image file could not be written:\r\n" + strPath, 2);
        }
    } catch (...) {
        ShowError(1031);
    }
}

void CExportImageDlg::OnCancel()
{
    // A running export stops here: its worker is waited for and its file left out.
    if (m_pJob) ReturnToOpenState();
    CNewDialog::OnCancel();
}

BOOL CExportImageDlg::DestroyWindow()
{
    // Saves the position and the choices while the window and its combo boxes still exist; after
    // the base call they could no longer be read. An error here is reported, but the window is
    // destroyed all the same.
    try {
        if (m_pJob) ReturnToOpenState();
        KillTimer(IDT_EXPORT_PREVIEW);
        CRect rc;
        GetWindowRect(&rc);
        CSettings& s = theApp.m_settings;
        s.m_ptExportDialog = rc.TopLeft();
        s.m_nExportPart = GetPart();
        s.m_nExportType = GetType();
        s.m_nExportResolution = GetResolution();
        s.m_nExportBorder = GetBorder();
        s.m_nExportOverlap = GetOverlap();
    } catch (...) {
        ShowError(1093);
    }
    return CNewDialog::DestroyWindow();
}
