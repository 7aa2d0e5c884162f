/*
 * Holds the list of label templates with the chosen disc and insert indexes, and loads and saves
 * them as one file. Loading tries the settings folder, then the install folder, then the built-in
 * table, and ends in ValidateIndexes, which makes both indexes point into the list.
 * MatchInsertPaperToCase changes the insert template to suit a case kind and saves the list. The
 * two functions at the end work without the store and choose the part of a sheet nearest to a
 * rectangle.
 */
#include "src/model/LabelPaperStore.h"
#include "src/model/Archive.h"
#include "src/core/MessageDlg.h"
#include "src/core/NembraApp.h"
#include "src/core/Settings.h"
#include "src/core/ShowError.h"
#include "platform/base/CRuntime.h"
#include "platform/base/Directory.h"
#include "platform/base/File.h"
#include <cmath>

const char* const CLabelPaperStore::kFileName = "labels.ini";

namespace {

CString FilePath(const CString& strFolder)
{
    CString path(strFolder);
    if (!path.IsEmpty() && path[path.GetLength() - 1] != '/') path += '/';
    return path + CLabelPaperStore::kFileName;
}

struct BuiltIn
{
    const char* pszShort;
    const char* pszName;
    int nKind, nPage1, nPage2;
    int cx1, cy1, cx2, cy2;
    int nLeft1, nTop1, nWidth1, nHeight1;
    int nLeft2, nTop2, nWidth2, nHeight2;
    int bFolded, nTabWidth;
};

// The row order matters: a list built from this table uses index 0 as the disc paper and index 1
// as the insert paper.
const BuiltIn kBuiltIns[] = {
    {"Disc", "(CD/DVD Disc Label - Generic)", 0, 1, 0, 8500, 11000, 0, 0,
     1938, 688, 4625, 1600, 1938, 5688, 4625, 1600, 0, 0},
    {"Jewel", "(CD Jewel Case - Plain Paper)", 1, 2, 3, 11000, 8500, 8500, 11000,
     800, 800, 9520, 4760, 1300, 600, 5910, 4650, 1, 250},
    {"DVD", "(DVD Case - Plain Paper)", 2, 2, 3, 11000, 8500, 11000, 8500,
     775, 746, 9449, 7008, 145, 647, 10727, 7191, 1, 5079},
    {"DVD Slim", "(DVD Slim Case - Plain Paper)", 2, 2, 3, 11000, 8500, 11000, 8500,
     775, 746, 9449, 7008, 283, 647, 10433, 7191, 1, 5079},
};

// The program's own message box with the stop icon and a single OK.
void ShowSaveFailure()
{
    // The dialog takes its content from these fields of theApp, so they are set before it is
    // created.
    theApp.m_strMsgText = "Error saving template file.";
    theApp.m_nMsgIcon = 1;
    theApp.m_strMsgButtons = "OK`";
    theApp.m_bMsgDontShow = 0;
    theApp.m_strMsgTitle.Empty();
    CMessageDlg dlg;
    dlg.DoModal();
}

} // namespace

CLabelPaperList::~CLabelPaperList() { CLabelPaperStore(*this).RemoveAll(); }

void CLabelPaperStore::RemoveAll()
{
    // The list owns its templates; removing the pointers alone would leak them.
    for (INT_PTR i = 0; i < m_arrLabelPapers.GetSize(); ++i) delete m_arrLabelPapers[i];
    m_arrLabelPapers.RemoveAll();
}

// A name that is not in the table leaves *pDim as it was. The values are gathered in a local
// template and assigned in one step.
void CLabelPaperStore::MakeBuiltInPaper(CLabelDim* pDim, const CString& strShortName)
{
    try {
        for (const BuiltIn& b : kBuiltIns) {
            if (strShortName != b.pszShort) continue;
            CLabelDim d;
            d.m_nKind = b.nKind;
            d.m_strName = b.pszName;
            d.m_nPage1 = b.nPage1;
            d.m_nPage2 = b.nPage2;
            d.m_sizePage1 = CSize(b.cx1, b.cy1);
            d.m_sizePage2 = CSize(b.cx2, b.cy2);
            d.m_nLeft1 = b.nLeft1;
            d.m_nTop1 = b.nTop1;
            d.m_nWidth1 = b.nWidth1;
            d.m_nHeight1 = b.nHeight1;
            d.m_nLeft2 = b.nLeft2;
            d.m_nTop2 = b.nTop2;
            d.m_nWidth2 = b.nWidth2;
            d.m_nHeight2 = b.nHeight2;
            d.m_bFolded = b.bFolded;
            d.m_nTabWidth = b.nTabWidth;
            *pDim = d;
            return;
        }
    } catch (...) {
        ShowError(940);
    }
}

int CLabelPaperStore::AddBuiltIn(const char* pszShortName)
{
    CLabelDim* p = new CLabelDim;
    MakeBuiltInPaper(p, pszShortName);
    return (int)m_arrLabelPapers.Add(p);
}

int CLabelPaperStore::FirstOfKind(int nKind) const
{
    for (INT_PTR i = 0; i < m_arrLabelPapers.GetSize(); ++i)
        if (m_arrLabelPapers[i]->m_nKind == nKind) return (int)i;
    return -1;
}

// FALSE means only that the file could not be opened, which sends LoadLabelPapers on to the next
// folder.
BOOL CLabelPaperStore::ReadFile(const CString& strPath)
{
    CFile file;
    if (!file.Open(strPath, CFile::modeRead | CFile::shareDenyWrite)) return FALSE;
    // Once the file is open it is the source, whatever it holds; a damaged one keeps what was
    // read so far.
    try {
        CArchive ar(&file, CArchive::load, 4096);
        // The templates one by one, so that those read before a failure stay in the list.
        const DWORD nCount = ar.ReadCount();
        ar.CheckAvailable((ULONGLONG)nCount * 2);   // every template is at least its tag word
        for (DWORD i = 0; i < nCount; ++i) {
            CLabelDim* p = static_cast<CLabelDim*>(ar.ReadNewObject(RUNTIME_CLASS(CLabelDim)));
            // Until Add succeeds the list does not own the template, so it is deleted here if Add
            // throws.
            try {
                m_arrLabelPapers.Add(p);
            } catch (...) {
                delete p;
                throw;
            }
        }
        CString strIndexes;
        ar >> strIndexes;
        // "0,1" gives disc 0 and insert 1, while "3" gives 3 for both. The range is not checked
        // here; ValidateIndexes does that after loading.
        int nComma = strIndexes.Find(',');
        m_nDiscPaper = TextToInt(nComma < 0 ? strIndexes : strIndexes.Left(nComma));
        m_nInsertPaper = TextToInt(strIndexes.Mid(nComma + 1));   // no comma: the whole text
    } catch (...) {
    }
    file.Abort();
    return TRUE;
}

void CLabelPaperStore::LoadLabelPapers(const CString& strSettingsFolder, const CString& strInstallFolder)
{
    // When neither file opens, the first pass saves the built-in templates and the second reads
    // them back. If the save fails, or the second pass finds no file either, the templates in
    // memory are kept.
    for (int nPass = 0; nPass < 2; ++nPass) {
        RemoveAll();
        // Set before reading, so a file that breaks off ahead of its index text still leaves
        // usable defaults.
        m_nDiscPaper = 0;
        m_nInsertPaper = 1;
        if (ReadFile(FilePath(strSettingsFolder)) || ReadFile(FilePath(strInstallFolder))) break;
        for (const BuiltIn& b : kBuiltIns) AddBuiltIn(b.pszShort);
        m_nDiscPaper = 0;
        m_nInsertPaper = 1;
        if (nPass == 1 || !SaveLabelPapers(strSettingsFolder)) break;
    }
    ValidateIndexes();
}

BOOL CLabelPaperStore::SaveLabelPapers(const CString& strSettingsFolder)
{
    try {
        if (strSettingsFolder.IsEmpty()) {      // no folder known yet: never the current one
            ShowSaveFailure();
            return FALSE;
        }
        CAtomicFile file;
        if (!file.Open(FilePath(strSettingsFolder))) {
            // The first open may fail because the folder does not exist, so it is created and the
            // open is tried once more.
            CreateDirectoryPath(strSettingsFolder);
            if (!file.Open(FilePath(strSettingsFolder))) {
                ShowSaveFailure();
                return FALSE;
            }
        }
        CArchive ar(&file, CArchive::store, 4096);
        // The order is templates first, then the "disc,insert" text, as ReadFile expects.
        SerializeObArray(ar, m_arrLabelPapers);
        CString strIndexes;
        strIndexes.Format("%d,%d", m_nDiscPaper, m_nInsertPaper);
        ar << strIndexes;
        // Close writes out the last buffered bytes, so it must come before Commit. It throws if
        // that write fails, and Commit is then skipped.
        ar.Close();
        file.Commit();
        return TRUE;
    } catch (...) {
        ShowError(558);
        return FALSE;
    }
}

// Only the range of an index is checked, not the kind of template it selects. An empty list
// receives every built-in template.
void CLabelPaperStore::ValidateIndexes()
{
    if (m_arrLabelPapers.GetSize() == 0) {
        for (const BuiltIn& b : kBuiltIns) AddBuiltIn(b.pszShort);
        m_nDiscPaper = 0;
        m_nInsertPaper = 1;
        return;
    }
    // Taken before a Disc template may be added: an insert index equal to the old size still
    // counts as out of range and does not land on that new template.
    const int nCount = (int)m_arrLabelPapers.GetSize();
    if (m_nDiscPaper < 0 || m_nDiscPaper >= nCount) {
        m_nDiscPaper = FirstOfKind(0);
        if (m_nDiscPaper < 0) m_nDiscPaper = AddBuiltIn("Disc");
    }
    if (m_nInsertPaper < 0 || m_nInsertPaper >= nCount) {
        int nJewel = FirstOfKind(1), nDvd = FirstOfKind(2);
        // Takes whichever kind comes first in the list: jewel at 3 and DVD at 1 gives 1, no jewel
        // and DVD at 2 gives 2, and neither gives -1.
        m_nInsertPaper = nJewel >= 0 && (nDvd < 0 || nJewel < nDvd) ? nJewel : nDvd;
        if (m_nInsertPaper < 0) m_nInsertPaper = AddBuiltIn("Jewel");
    }
}

// Returns TRUE only when the insert paper was switched. The settings object is updated but not
// saved here.
BOOL CLabelPaperStore::MatchInsertPaperToCase(const CString& strCaseKind, CSettings& settings,
                                              const CString& strSettingsFolder)
{
    try {
        ValidateIndexes();
        const int nKind = GetInsertPaper()->m_nKind;
        int nWanted;
        if (nKind == 1 && strCaseKind == "DVD") nWanted = 2;
        else if (nKind == 2 && strCaseKind == "Jewel") nWanted = 1;
        else return FALSE;
        // The paper being left is remembered under its own kind, and the one last used for the
        // wanted kind is the candidate. Going from jewel at 1 to "DVD" with 2 remembered stores 1
        // as the last jewel paper and selects 2.
        int& nLastOld = nWanted == 2 ? settings.m_nLastJewelPaper : settings.m_nLastDvdPaper;
        int& nLastNew = nWanted == 2 ? settings.m_nLastDvdPaper : settings.m_nLastJewelPaper;
        nLastOld = m_nInsertPaper;
        int nIndex = nLastNew;
        // The remembered index may no longer fit the list, so both its range and the kind found
        // there are checked.
        if (nIndex < 0 || nIndex >= m_arrLabelPapers.GetSize() || m_arrLabelPapers[nIndex]->m_nKind != nWanted) {
            nIndex = FirstOfKind(nWanted);
            if (nIndex < 0) nIndex = AddBuiltIn(nWanted == 2 ? "DVD" : "Jewel");
        }
        m_nInsertPaper = nIndex;
        nLastNew = nIndex;
        // The result is ignored: the switch stays in effect in memory even if the file could not
        // be written.
        SaveLabelPapers(strSettingsFolder);
        return TRUE;
    } catch (...) {
        ShowError(939);
        return FALSE;
    }
}

// Compares centre points and returns 1, 2, or 0 for no choice; one missing rectangle is enough for
// 0. Distances are cut to whole numbers and a tie goes to the second, so 5.0 against 5.8 picks the
// second. Anything beyond 1000000 is not chosen.
int PickNearestOfTwo(const RECT& rcGiven, const RECT* pFirst, const RECT* pSecond)
{
    if (!pFirst || !pSecond) return 0;
    const long long x = ((long long)rcGiven.left + rcGiven.right) / 2;
    const long long y = ((long long)rcGiven.top + rcGiven.bottom) / 2;
    auto distance = [&](const RECT& rc) {
        long long dx = ((long long)rc.left + rc.right) / 2 - x;
        long long dy = ((long long)rc.top + rc.bottom) / 2 - y;
        return (long long)std::sqrt((double)(dx * dx + dy * dy));
    };
    const long long kFar = 1000000;
    int nPick = 0;
    long long nBest = kFar;
    long long d1 = distance(*pFirst);
    if (d1 <= kFar) {
        nPick = 1;
        nBest = d1;
    }
    if (distance(*pSecond) <= nBest) nPick = 2;
    return nPick;
}

CPartPick PickPartNearest(const RECT& rcGiven, const CString& strSheet, const CLabelDim* pInsertPaper,
                          const CString& strDiscLayout, int nDiscPosition, const CString& strCurrentPart,
                          int nSheetHeight, const RECT* (*pfnFindPart)(const char* pszName, void* pContext),
                          void* pContext)
{
    CPartPick pick;
    try {
        const bool bDiscSheet = strSheet == "1";
        const char* pszFirst = nullptr;
        const char* pszSecond = nullptr;
        if (!bDiscSheet) {
            // The covers compete only when both lie on the same sheet. The built-in insert papers
            // use sheets 2 and 3, so for them strPart stays empty.
            if (pInsertPaper && pInsertPaper->m_nPage1 == pInsertPaper->m_nPage2) {
                pszFirst = "Front Cover";
                pszSecond = "Back Cover";
            }
        } else if (strDiscLayout == "Double" || (strDiscLayout == "Single" && nDiscPosition == 3)) {
            pszFirst = "Disc 1";
            pszSecond = "Disc 2";
        }
        if (pszFirst) {
            int n = PickNearestOfTwo(rcGiven, pfnFindPart(pszFirst, pContext), pfnFindPart(pszSecond, pContext));
            if (n) pick.strPart = n == 1 ? pszFirst : pszSecond;
        }
        if (bDiscSheet && strDiscLayout == "Single") {
            // Without a nearest part, the current one decides. In the "Single" layout "Disc 2" is
            // turned into "Disc 1", and a disc position is requested unless the sheet height is
            // 5500.
            CString strNow = pick.strPart.IsEmpty() ? strCurrentPart : pick.strPart;
            if (strNow == "Disc 2") {
                pick.bDiscPositionRequest = nSheetHeight != 5500;
                pick.strPart = "Disc 1";
            }
        }
    } catch (...) {
        ShowError(925);
        // A fresh result drops anything set before the failure.
        return CPartPick();
    }
    return pick;
}
