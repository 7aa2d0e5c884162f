// The document's file commands, the save-changes question and the default designs.
#include "src/model/NembraDoc.h"
#include "platform/base/CRuntime.h"
#include "platform/base/File.h"
#include "platform/window/Dialog.h"
#include "platform/window/FileDialog.h"
#include "src/core/ShowError.h"
#include "src/core/NembraApp.h"
#include "src/view/NembraView.h"
#include "src/ui/MainFrame.h"

IMPLEMENT_DYNCREATE(CNembraDoc, CDocument)

BEGIN_MESSAGE_MAP(CNembraDoc, CDocument)
    ON_COMMAND(ID_FILE_NEW, &CNembraDoc::OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, &CNembraDoc::OnFileOpen)
    ON_COMMAND(ID_FILE_SAVE, &CNembraDoc::OnFileSave)
    ON_COMMAND(ID_FILE_SAVE_AS, &CNembraDoc::OnFileSaveAs)
    ON_COMMAND(ID_FILE_SAVEASDEFAULT, &CNembraDoc::OnFileSaveAsDefault)
END_MESSAGE_MAP()

namespace {

const char* const kFilter = "Vintrello (*.vnt)|*.vnt||";
const char* const kDefaultNames[] = {"Default1.vnt", "Default2.vnt", "Default1_dvd.vnt", "Default2_dvd.vnt"};

// Replacements of a design that cannot be read may start one another; this many is enough for
// every chain that ends (folder retries, then the blank default), and a chain that does not end
// is cut off there.
const int kMaxFallbackRounds = 8;

int LastSeparator(const CString& strPath)
{
    int a = strPath.ReverseFind('/'), b = strPath.ReverseFind('\\');
    return a > b ? a : b;
}

void ShowErrorNumber(int nError)
{
    ShowModelError(ErrorText(nError));
}

} // namespace

CNembraDoc::CNembraDoc() = default;

CNembraDoc::~CNembraDoc()
{
    ClearHeaders();
}

CNembraView* CNembraDoc::GetNembraView()
{
    if (m_pView)
        return m_pView;
    // The design view among the document's views.
    POSITION pos = GetFirstViewPosition();
    while (pos) {
        if (CNembraView* pView = dynamic_cast<CNembraView*>(GetNextView(pos)))
            return pView;
    }
    return nullptr;
}

BOOL CNembraDoc::IsDefaultDesignName(const CString& strName)
{
    for (const char* psz : kDefaultNames)
        if (strName == psz)
            return TRUE;
    return FALSE;
}

CString CNembraDoc::DefaultDesignName(const CString& strLayout, const CString& strCaseKind)
{
    const bool bDouble = strLayout == "Double", bDvd = strCaseKind == "DVD";
    return kDefaultNames[(bDvd ? 2 : 0) + (bDouble ? 1 : 0)];
}

BOOL CNembraDoc::IsPlainFileName(const CString& strName)
{
    if (strName.IsEmpty() || strName == "." || strName == "..")
        return FALSE;
    // No folder part of either kind, no drive, and no ".." anywhere.
    if (strName.FindOneOf("/\\:") >= 0 || strName.Find("..") >= 0)
        return FALSE;
    for (int i = 0; i < strName.GetLength(); ++i)
        if ((BYTE)strName[i] < 0x20)
            return FALSE;
    return TRUE;
}

CString CNembraDoc::DefaultDesignPath(const CString& strName)
{
    // A default design is written only under one of its own names, inside a labels folder that
    // is an absolute path: a relative or damaged folder (a control character, a NUL that would
    // cut the path at the file calls) could point the write at any file.
    const CString& strFolder = theApp.m_settings.m_strLabelsFolder;
    if (!IsDefaultDesignName(strName) || strFolder.IsEmpty() || strFolder[0] != '/')
        return CString();
    for (int i = 0; i < strFolder.GetLength(); ++i)
        if ((BYTE)strFolder[i] < 0x20 || (BYTE)strFolder[i] == 0x7F)
            return CString();
    return JoinPath(strFolder, strName);
}

CString CNembraDoc::JoinPath(const CString& strFolder, const CString& strName)
{
    if (strFolder.IsEmpty())
        return strName;
    const char last = strFolder[strFolder.GetLength() - 1];
    if (last == '/' || last == '\\')
        return strFolder + strName;
    return strFolder + "/" + strName;
}

int CNembraDoc::ShowMessageBox(const CString& strText, int nIcon, const CString& strButtons)
{
    if (CNembraView* pView = GetNembraView())
        pView->ReportMessage(strText);
    return ::ShowMessageBox(strText, nIcon, strButtons);
}

int CNembraDoc::RunNewDocumentDialog()
{
    // The dialog's first choice: the current layout and case kind from the default design.
    CNembraView* pView = GetNembraView();
    const bool bDouble = pView && pView->m_strDiscLayout == "Double";
    const bool bDvd = pView && pView->m_strCaseKind == "DVD";
    return 10 * (1 + (bDouble ? 1 : 0) + (bDvd ? 2 : 0)) + 1;
}

BOOL CNembraDoc::SaveModified()
{
    try {
        if (!IsModified())
            return TRUE;
        const int nResult = ShowMessageBox("Save changes to " + GetTitle() + "?", 2, "Yes`No`Cancel`");
        if (nResult == 3)
            return FALSE;
        if (nResult == 2) {
            SetModifiedFlag(FALSE);
            return TRUE;
        }
        // Yes: the request goes on only when the changes are really saved.
        return OnFileSave();
    } catch (...) {
        ShowErrorNumber(155);
        return FALSE;
    }
}

BOOL CNembraDoc::OnSaveDocument(LPCTSTR)
{
    try {
        return OnFileSave();
    } catch (...) {
        ShowErrorNumber(150);
        return FALSE;
    }
}

BOOL CNembraDoc::OnOpenDocument(LPCTSTR lpszPathName)
{
    return OpenDesignFile(lpszPathName);
}

void CNembraDoc::DeleteContents()
{
    try {
        CDocument::DeleteContents();
    } catch (...) {
        ShowErrorNumber(146);
    }
}

BOOL CNembraDoc::CreateAndWrite(const CString& strPath)
{
    CAtomicFile file;
    if (!file.Open(strPath)) {
        ShowMessageBox("Error saving file.", 1, "OK`");
        return FALSE;
    }
    return WriteDesign(file);
}

BOOL CNembraDoc::OnFileSave()
{
    try {
        const CString strPath = GetPathName();
        const CString strName = strPath.Mid(LastSeparator(strPath) + 1);
        if (strName.IsEmpty() || IsDefaultDesignName(strName))
            return OnFileSaveAs();
        return CreateAndWrite(strPath);
    } catch (...) {
        ShowErrorNumber(145);
        return FALSE;
    }
}

BOOL CNembraDoc::OnFileSaveAs()
{
    try {
        CSettings& settings = theApp.m_settings;
        if (settings.m_strLastSaveFolder.IsEmpty())
            settings.m_strLastSaveFolder = theApp.m_bVista ? settings.m_strLabelsFolder : theApp.m_strDocumentsFolder;
        CFileDialog dlg(FALSE, "vnt", "Untitled.vnt", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kFilter);
        dlg.m_ofn.lpstrInitialDir = settings.m_strLastSaveFolder;
        if (dlg.DoModal() != IDOK)
            return FALSE;
        CString strPath = dlg.GetPathName();
        if (strPath.Right(4) != ".vnt") {
            CString strTail = strPath.Right(4);
            strTail.MakeLower();
            if (strTail == ".vnt" && strPath.GetLength() >= 4)
                strPath = strPath.Left(strPath.GetLength() - 4) + ".vnt";
            else
                strPath += ".vnt";
        }
        if (GetPathName().IsEmpty())
            SetPathName(strPath, FALSE);
        CAtomicFile file;
        if (!file.Open(strPath)) {
            ShowMessageBox("Error saving file.", 1, "OK`");
            return FALSE;
        }
        SetPathName(strPath, TRUE);
        settings.m_strLastSaveFolder = strPath.Left(LastSeparator(strPath) + 1);
        return WriteDesign(file);
    } catch (...) {
        ShowErrorNumber(147);
        return FALSE;
    }
}

BOOL CNembraDoc::SetLabelsFolderForRetry()
{
    // On the newer Windows the labels folder moves from Documents to the settings folder, then
    // to the program folder, when a default design cannot be made or found there.
    CSettings& settings = theApp.m_settings;
    if (!theApp.m_bVista)
        return FALSE;
    if (settings.m_strLabelsFolder == JoinPath(theApp.m_strDocumentsFolder, "My Labels")) {
        settings.m_strLabelsFolder = theApp.m_strSettingsFolder;
        return TRUE;
    }
    if (settings.m_strLabelsFolder == theApp.m_strSettingsFolder) {
        settings.m_strLabelsFolder = theApp.m_strInstallFolder;
        return TRUE;
    }
    return FALSE;
}

BOOL CNembraDoc::OnFileSaveAsDefault()
{
    try {
        CNembraView* pView = GetNembraView();
        if (!pView)
            return FALSE;
        CSettings& settings = theApp.m_settings;
        for (int nRound = 0; nRound < kMaxFallbackRounds; ++nRound) {
            const CString strName = DefaultDesignName(pView->m_strDiscLayout, pView->m_strCaseKind);
            settings.m_strDefTemplate = strName;
            const CString strPath = DefaultDesignPath(strName);
            CAtomicFile file;
            if (!strPath.IsEmpty() && file.Open(strPath)) {
                const CString strOldPath = GetPathName();
                const BOOL bWasModified = IsModified();
                SetPathName(strPath, FALSE);
                const BOOL bWritten = WriteDesign(file);
                if (!strOldPath.IsEmpty()) {
                    // The document's own file was not written: its changes still need saving.
                    SetPathName(strOldPath, FALSE);
                    SetModifiedFlag(bWasModified);
                }
                pView->m_bSavedAsDefault = bWritten;
                if (theApp.m_bVista)
                    settings.m_strLabelsFolder = JoinPath(theApp.m_strDocumentsFolder, "My Labels");
                return bWritten;
            }
            if (!SetLabelsFolderForRetry())
                break;
        }
        ShowMessageBox("Error saving the default file.", 1, "OK`");
        return FALSE;
    } catch (...) {
        ShowErrorNumber(152);
        return FALSE;
    }
}

BOOL CNembraDoc::SaveDefaultIfMissing()
{
    CNembraView* pView = GetNembraView();
    if (!pView)
        return FALSE;
    const CString strPath = DefaultDesignPath(DefaultDesignName(pView->m_strDiscLayout, pView->m_strCaseKind));
    if (strPath.IsEmpty() || CFile::Exists(strPath))
        return FALSE;                    // a default design that is there is never replaced unasked
    return OnFileSaveAsDefault();
}

void CNembraDoc::DropFilePath()
{
    m_strPathName.Empty();
    SetTitle("Untitled.vnt");
}

void CNembraDoc::NewBlankDesignWithoutFile()
{
    NewBlankDesign();
    DropFilePath();
}

void CNembraDoc::PrepareFallback()
{
    m_bFallbackToDefault = FALSE;
    if (CNembraView* pView = GetNembraView()) {
        pView->m_strDiscLayout = "Single";
        pView->m_strCaseKind = "Jewel";
    }
    SetModifiedFlag(FALSE);
    SetTitle("Default.vnt");
}

void CNembraDoc::FallBackToDefault()
{
    PrepareFallback();
    OpenDefaultDesign();
}

void CNembraDoc::OpenDefaultDesign()
{
    // A replacement that starts another replacement: the chain stops at the blank design.
    if (m_nFallbackDepth >= 2) {
        NewBlankDesignWithoutFile();
        return;
    }
    ++m_nFallbackDepth;
    try {
        CSettings& settings = theApp.m_settings;
        const CString strFirstFolder = settings.m_strLabelsFolder;
        BOOL bBlankWritten = FALSE;
        for (int nRound = 0; nRound < kMaxFallbackRounds; ++nRound) {
            if (!SaveModified())
                break;
            const CString strPath = JoinPath(settings.m_strLabelsFolder, GetTitle());
            CFile file;
            if (file.Open(strPath, CFile::modeRead | CFile::typeBinary)) {
                SetPathName(strPath, TRUE);
                if (!ReadDesign(file)) {
                    // A default design that cannot be read leaves no empty view behind.
                    CNembraView* pView = GetNembraView();
                    if (pView && pView->m_arrObjects.GetSize() == 0)
                        NewBlankDesignWithoutFile();
                }
                if (theApp.m_bVista)
                    settings.m_strLabelsFolder = JoinPath(theApp.m_strDocumentsFolder, "My Labels");
                break;
            }
            if (m_bFallbackToDefault) {
                if (!SetLabelsFolderForRetry()) {
                    // No folder holds it: the blank default is made where the user's labels
                    // live, never beside the program (an installed copy is read-only).
                    settings.m_strLabelsFolder = strFirstFolder;
                    PrepareFallback();
                }
                continue;
            }
            // Nothing to open. The single-disc jewel default design is used when it is there;
            // else a blank one is made, written as the default design of its layout and case
            // only when no such file exists, then read back once from there. When that cannot
            // be done the blank stays open.
            const CString strDefault = DefaultDesignName("Single", "Jewel");
            if (GetTitle() != strDefault && CFile::Exists(JoinPath(settings.m_strLabelsFolder, strDefault))) {
                SetTitle(strDefault);
                continue;
            }
            NewBlankDesign();
            if (!bBlankWritten && SaveDefaultIfMissing()) {
                bBlankWritten = TRUE;
                SetTitle(settings.m_strDefTemplate);     // the name it was just written under
                continue;
            }
            m_strPathName.Empty();
            SetTitle("Untitled.vnt");
            break;
        }
    } catch (...) {
        ShowErrorNumber(151);
    }
    --m_nFallbackDepth;
}

BOOL CNembraDoc::OpenAndReadDesign(const CString& strPath, CString* pstrFolder)
{
    CFile file;
    if (!file.Open(strPath, CFile::modeRead | CFile::typeBinary)) {
        ShowMessageBox("Error opening file.", 1, "OK`");
        return FALSE;
    }
    SetPathName(strPath, TRUE);
    if (pstrFolder)
        *pstrFolder = strPath.Left(LastSeparator(strPath) + 1);
    return ReadDesign(file);
}

BOOL CNembraDoc::OpenDesignFile(const CString& strPath)
{
    try {
        return OpenAndReadDesign(strPath, nullptr);
    } catch (...) {
        ShowErrorNumber(156);
        return FALSE;
    }
}

void CNembraDoc::OpenStartupDesign()
{
    try {
        if (!SaveModified())
            return;
        if (!theApp.m_strCmdLineFile.IsEmpty()) {
            OpenDesignFile(theApp.m_strCmdLineFile);
            return;
        }
        // The name comes from the settings file: only a default design's name opens, never a
        // path that leads out of the labels folder.
        const CString strName = theApp.m_settings.m_strDefTemplate;
        SetTitle(IsDefaultDesignName(strName) ? strName : CString("Default1.vnt"));
        OpenDefaultDesign();
    } catch (...) {
        ShowErrorNumber(947);
    }
}

void CNembraDoc::OnFileOpen()
{
    try {
        if (!SaveModified())
            return;
        CSettings& settings = theApp.m_settings;
        if (settings.m_strLastOpenFolder.IsEmpty())
            settings.m_strLastOpenFolder = settings.m_strLabelsFolder;
        CFileDialog dlg(TRUE, "vnt", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kFilter);
        dlg.m_ofn.lpstrInitialDir = settings.m_strLastOpenFolder;
        if (dlg.DoModal() != IDOK)
            return;
        OpenAndReadDesign(dlg.GetPathName(), &settings.m_strLastOpenFolder);
    } catch (...) {
        ShowErrorNumber(148);
    }
}

void CNembraDoc::OnFileNew()
{
    try {
        if (!SaveModified())
            return;
        const int nResult = RunNewDocumentDialog();
        if (nResult < 0)
            return;
        const int k = nResult / 10, d = nResult % 10;
        if (k < 1 || k > 4)
            return;
        const CString strLayout = (k == 2 || k == 4) ? "Double" : "Single";
        const CString strCase = k >= 3 ? "DVD" : "Jewel";
        if (d == 1) {
            SetTitle(DefaultDesignName(strLayout, strCase));
            OpenDefaultDesign();
            return;
        }
        // A new blank design belongs to no file: Save asks for a name.
        m_strPathName.Empty();
        SetTitle("Untitled.vnt");
        if (CNembraView* pView = GetNembraView()) {
            pView->m_strDiscLayout = strLayout;
            pView->m_strCaseKind = strCase;
        }
        NewBlankDesign();
    } catch (...) {
        ShowErrorNumber(948);
    }
}

void CNembraDoc::NewBlankDesign()
{
    try {
        CNembraView* pView = GetNembraView();
        if (!pView)
            return;
        pView->m_bUndoEnabled = FALSE;
        pView->m_bPaintEnabled = FALSE;
        pView->ResetView();
        pView->CreateDefaultParts();
        if (pView->m_strDiscLayout.IsEmpty()) pView->m_strDiscLayout = "Single";
        if (pView->m_strCaseKind.IsEmpty()) pView->m_strCaseKind = "Jewel";
        UpdateMainToolBarOf(pView);
        ClearHeaders();
        pView->SelectObjectByName(pView->m_strCurPart);
        pView->m_bPaintEnabled = TRUE;
        pView->ShowPartCentered(TRUE, FALSE);
        SetModifiedFlag(FALSE);
        pView->ShowPart("");
        pView->m_bUndoEnabled = TRUE;
    } catch (...) {
        ShowErrorNumber(158);
    }
}
