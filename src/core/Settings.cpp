/*
 * Holds the program's settings in one record that starts from defaults, is filled from a settings
 * file or an earlier installation's registry values, and is written back whole. Loading and
 * importing overwrite only what they manage to read, so the constructor's values show through
 * everywhere else. ReadFromFolder and WriteToFolder both run Serialize, whose sequence of fields
 * is the file format. Folders and the window placement are checked apart from reading, by
 * ReplaceUnusableFolders and PlacementFits.
 */
#include "src/core/Settings.h"
#include "src/model/DesignVersion.h"
#include "src/core/ShowError.h"
#include "src/model/Archive.h"
#include "platform/base/CRuntime.h"
#include "platform/base/Directory.h"
#include "platform/base/File.h"
#include <cstring>

IMPLEMENT_SERIAL(CSettings, CObject, VERSIONABLE_SCHEMA | DESIGN_VERSION)

const char* const CSettings::kFileName = "settings.ini";

namespace {

// The 24 flag bytes of settings.ini, in file order.
BYTE CSettings::* const kFlags[24] = {
    &CSettings::m_bBrowseSubfolder, &CSettings::m_nBrowseFilter, &CSettings::m_bPrintFront,
    &CSettings::m_bPrintBack, &CSettings::m_bPrintDisc1, &CSettings::m_bPrintDisc2,
    &CSettings::m_bHelpScreen, &CSettings::m_bGuides, &CSettings::m_bSnapToGrid,
    &CSettings::m_bShowGrid, &CSettings::m_bUseFreedb, &CSettings::m_bUseCDText,
    &CSettings::m_bUseCDPlayerIni, &CSettings::m_bUseMP3Files, &CSettings::m_bUseID3Tags,
    &CSettings::m_bHelpImage, &CSettings::m_bHelpDoubleDisc, &CSettings::m_bHelpTrack,
    &CSettings::m_bHelpCDPrinter, &CSettings::m_bFrontBorder, &CSettings::m_bBackBorder,
    &CSettings::m_bDiscOutline, &CSettings::m_bFrontFold, &CSettings::m_bBackFold,
};

CString FilePath(const CString& strFolder)
{
    CString path(strFolder);
    if (!path.IsEmpty() && path[path.GetLength() - 1] != '/') path += '/';
    return path + CSettings::kFileName;
}

// Each field is read into a temporary first, so a stream that ends inside a field leaves that
// field at its default.
void SerializeText(CArchive& ar, CString& str)
{
    if (ar.IsStoring()) {
        ar << str;
    } else {
        CString s;
        ar >> s;
        str = s;
    }
}

void SerializeInt(CArchive& ar, int& n)
{
    if (ar.IsStoring()) {
        ar << n;
    } else {
        int v;
        ar >> v;
        n = v;
    }
}

void SerializePoint(CArchive& ar, POINT& pt)
{
    if (ar.IsStoring()) {
        ar << (int)pt.x << (int)pt.y;
    } else {
        // Both numbers are read before either is stored, so a stream that ends after x cannot pair
        // a new x with a default y.
        int x, y;
        ar >> x >> y;
        pt.x = x;
        pt.y = y;
    }
}

// --- the registry import ---

// A number read into a 4-byte buffer; FALSE when the value cannot be read.
BOOL QueryNumber(HKEY hKey, const char* pszName, DWORD& dwValue)
{
    // The buffer starts at zero, so a value shorter than four bytes reads as if padded: the single
    // byte 5 gives 5. The bytes are joined lowest first, so 2C 01 00 00 gives 300. A longer value
    // does not fit, the query fails and dwValue stays untouched.
    BYTE buf[4] = {0, 0, 0, 0};
    DWORD nSize = sizeof buf, nType = 0;
    if (RegQueryValueEx(hKey, pszName, nullptr, &nType, buf, &nSize) != ERROR_SUCCESS) return FALSE;
    dwValue = (DWORD)buf[0] | ((DWORD)buf[1] << 8) | ((DWORD)buf[2] << 16) | ((DWORD)buf[3] << 24);
    return TRUE;
}

// A text read into a 261-byte buffer; it ends at its first zero byte or at the bytes given back.
BOOL QueryText(HKEY hKey, const char* pszName, CString& str)
{
    char buf[261];
    DWORD nSize = sizeof buf, nType = 0;
    if (RegQueryValueEx(hKey, pszName, nullptr, &nType, (LPBYTE)buf, &nSize) != ERROR_SUCCESS)
        return FALSE;
    if (nSize > sizeof buf) nSize = sizeof buf;
    // The registry does not promise a terminating zero, so the search stays within the bytes
    // returned. An empty value gives an empty text and still TRUE, so it can replace a default.
    const char* pEnd = (const char*)std::memchr(buf, 0, nSize);
    str = CString(buf, pEnd ? (int)(pEnd - buf) : (int)nSize);
    return TRUE;
}

// Asks for the size alone, so a value counts even when QueryNumber or QueryText could not read it.
BOOL HasValue(HKEY hKey, const char* pszName)
{
    DWORD nSize = 0;
    return RegQueryValueEx(hKey, pszName, nullptr, nullptr, nullptr, &nSize) == ERROR_SUCCESS;
}

// "x,y": the number before the first comma and the one after it; no comma gives x = 0 and
// y = the whole text's number.
void SplitPair(const CString& str, int& x, int& y)
{
    int nComma = str.Find(',');
    if (nComma < 0) {
        x = 0;
        y = TextToInt(str);
    } else {
        x = TextToInt(str.Left(nComma));
        y = TextToInt(str.Mid(nComma + 1));
    }
}

// The number in characters nFirst .. nFirst + nCount - 1 of a text; FALSE when the text ends
// before nFirst, so a short value never reads past its end.
BOOL NumberAt(const CString& str, int nFirst, int nCount, int& n)
{
    if (nFirst >= str.GetLength()) return FALSE;
    n = TextToInt(str.Mid(nFirst, nCount));
    return TRUE;
}

} // namespace

// These values remain wherever a load stops early or the registry has no value, so a new field
// needs a usable one here. Texts not listed start empty.
CSettings::CSettings()
    : m_strUnits("Inches"), m_strDefTemplate("Default1.vnt"),
      m_bBrowseSubfolder(1), m_nBrowseFilter(0),
      m_bPrintFront(0), m_bPrintBack(0), m_bPrintDisc1(0), m_bPrintDisc2(0),
      m_bHelpScreen(1), m_bGuides(0), m_bSnapToGrid(0), m_bShowGrid(0),
      m_bUseFreedb(1), m_bUseCDText(1), m_bUseCDPlayerIni(1), m_bUseMP3Files(1), m_bUseID3Tags(1),
      m_bHelpImage(1), m_bHelpDoubleDisc(1), m_bHelpTrack(1), m_bHelpCDPrinter(1),
      m_bFrontBorder(1), m_bBackBorder(1), m_bDiscOutline(0), m_bFrontFold(1), m_bBackFold(1),
      m_nDiscPosition(1), m_nBackOverlap(0), m_nFrontOverlap(0), m_nDiscOverlap(100),
      m_nGridX(100), m_nGridY(100), m_nCalibrationX(0), m_nCalibrationY(0),
      m_ptColorDialog(-1, -1), m_ptPrintDialog(-1, -1), m_ptExportDialog(-1, -1),
      m_nLastJewelPaper(-1), m_nLastDvdPaper(-1),
      m_nExportPart(2), m_nExportType(2), m_nExportResolution(1), m_nExportBorder(0),
      m_nExportOverlap(0)
{
    for (COLORREF& cr : m_crCustomColors) cr = 0xFFFFFF;
    m_wpMainFrame = FirstRunPlacement();
}

WINDOWPLACEMENT CSettings::FirstRunPlacement()
{
    WINDOWPLACEMENT wp;
    std::memset(&wp, 0, sizeof wp);
    // The size of the platform's record: three 4-byte numbers, two 8-byte points and a 16-byte
    // rectangle, 12 + 16 + 16 = 44. Serialize skips it, so a loaded placement keeps this value.
    wp.length = 44;
    wp.showCmd = SW_SHOWMAXIMIZED;
    return wp;
}

BOOL CSettings::PlacementFits(const WINDOWPLACEMENT& wp, const RECT& rcWork)
{
    if (wp.showCmd > (UINT)SW_MAX) return FALSE;
    const RECT& rc = wp.rcNormalPosition;
    // An empty rectangle is no rectangle: the start-up makes one from the work area.
    if (rc.right <= rc.left || rc.bottom <= rc.top) return TRUE;
    // Touching edges are allowed: in a work area of 0,0,1024,768 the rectangle 0,0,1024,768 fits,
    // while -1,0,800,600 does not.
    return rc.left >= rcWork.left && rc.top >= rcWork.top && rc.right <= rcWork.right && rc.bottom <= rcWork.bottom;
}

// nIndex must be 0 to 23 and is not checked. A flag's place in kFlags is its place in the file, so
// reordering that table would give the moved flags each other's stored values.
BYTE* CSettings::FlagBytes(int nIndex) { return &(this->*kFlags[nIndex]); }

// Serves both directions, so one sequence defines writing and reading. Since nothing in the stream
// marks a field, inserting, removing or swapping one in the middle makes existing files read
// wrongly from there on. A field added at the end makes an older file run out there:
// ReadFromFolder reports an error and the new field keeps its default.
void CSettings::Serialize(CArchive& ar)
{
    SerializeText(ar, m_strCDDrive);
    SerializeText(ar, m_strUnits);
    SerializeText(ar, m_strDefTemplate);
    SerializeText(ar, m_strCDPlayerIni);
    SerializeText(ar, m_strFreedbOptions);
    SerializeText(ar, m_strBrowseDefaultPath);
    for (int i = 0; i < 24; ++i) {
        if (ar.IsStoring()) ar << *FlagBytes(i);
        else ar >> *FlagBytes(i);
    }
    SerializePoint(ar, m_ptColorDialog);
    SerializePoint(ar, m_ptPrintDialog);
    for (COLORREF& cr : m_crCustomColors) {
        if (ar.IsStoring()) ar << (DWORD)cr;
        else { DWORD v; ar >> v; cr = v; }
    }
    SerializeText(ar, m_strLastSaveFolder);
    SerializeText(ar, m_strLastOpenFolder);
    SerializeText(ar, m_strInsertImageFolder);
    SerializeInt(ar, m_nLastJewelPaper);
    SerializeInt(ar, m_nLastDvdPaper);
    SerializeText(ar, m_strReserved);
    SerializePoint(ar, m_ptExportDialog);
    SerializeInt(ar, m_nExportPart);
    SerializeInt(ar, m_nExportType);
    SerializeInt(ar, m_nExportResolution);
    SerializeInt(ar, m_nExportBorder);
    SerializeInt(ar, m_nExportOverlap);
    SerializeText(ar, m_strExportFolder);
    SerializeText(ar, m_strLabelsFolder);
    // The placement without its length, which stays the record's own size.
    if (ar.IsStoring()) {
        ar << (DWORD)m_wpMainFrame.flags << (DWORD)m_wpMainFrame.showCmd;
    } else {
        DWORD v;
        ar >> v;
        m_wpMainFrame.flags = v;
        ar >> v;
        m_wpMainFrame.showCmd = v;
    }
    SerializePoint(ar, m_wpMainFrame.ptMinPosition);
    SerializePoint(ar, m_wpMainFrame.ptMaxPosition);
    if (ar.IsStoring()) {
        const RECT& rc = m_wpMainFrame.rcNormalPosition;
        ar << (int)rc.left << (int)rc.top << (int)rc.right << (int)rc.bottom;
    } else {
        // All four sides are read before the rectangle changes, so it never mixes stored and
        // default sides.
        int l, t, r, b;
        ar >> l >> t >> r >> b;
        m_wpMainFrame.rcNormalPosition = RECT{l, t, r, b};
    }
}

// Walks the path step by step, with an imagined '/' after the last character so that a closing
// ".." is tested too. In "/a/../b" the separator at index 5 ends a step begun at 3, two characters
// that are both dots, so the path is refused. "/a/..b" passes, because its last step has three
// characters.
BOOL CSettings::IsUsableFolder(const CString& strFolder)
{
    const int nLength = strFolder.GetLength();
    if (nLength == 0 || strFolder[0] != '/') return FALSE;
    int nStepStart = 0;
    for (int i = 0; i <= nLength; ++i) {
        // The cast matters where char is signed: bytes above 0x7F would otherwise be negative,
        // fall below 0x20 and refuse names with accented letters.
        const unsigned char c = i < nLength ? (unsigned char)strFolder[i] : '/';
        if (c < 0x20 || c == 0x7F) return FALSE;
        // Either separator ends a step, so "..\" is refused as well as "../".
        if (c == '/' || c == '\\') {
            if (i - nStepStart == 2 && strFolder[nStepStart] == '.' && strFolder[nStepStart + 1] == '.')
                return FALSE;
            nStepStart = i + 1;
        }
    }
    return TRUE;
}

// Meant to run after the fields are filled, since neither Serialize nor the registry import tests
// a folder. The two defaults are taken as given, without a check, and only the labels folder's
// replacement is reported.
BOOL CSettings::ReplaceUnusableFolders(const CString& strLabelsDefault, const CString& strBrowseDefault)
{
    BOOL bLabelsReplaced = FALSE;
    if (!IsUsableFolder(m_strLabelsFolder)) {
        m_strLabelsFolder = strLabelsDefault;
        bLabelsReplaced = TRUE;
    }
    if (!IsUsableFolder(m_strBrowseDefaultPath)) m_strBrowseDefaultPath = strBrowseDefault;
    for (CString* p : {&m_strLastSaveFolder, &m_strLastOpenFolder, &m_strInsertImageFolder, &m_strExportFolder})
        if (!IsUsableFolder(*p)) p->Empty();
    return bLabelsReplaced;
}

// TRUE means only that the file could be opened; a read that broke off also returns TRUE, after
// the error was shown.
BOOL CSettings::ReadFromFolder(const CString& strSettingsFolder)
{
    CFile file;
    if (!file.Open(FilePath(strSettingsFolder), CFile::modeRead | CFile::shareDenyWrite))
        return FALSE;
    try {
        CArchive ar(&file, CArchive::load, 4096);
        Serialize(ar);
        ar.Close();
    } catch (...) {
        ShowError(1105);
    }
    file.Abort();
    return TRUE;
}

BOOL CSettings::WriteToFolder(const CString& strSettingsFolder)
{
    // The folder is made only after Open has failed. The result of CreateDirectoryPath is not
    // looked at, because the second Open shows whether it helped.
    for (int nTry = 0; nTry < 2; ++nTry) {
        CAtomicFile file;
        if (!file.Open(FilePath(strSettingsFolder))) {
            CreateDirectoryPath(strSettingsFolder);
            continue;
        }
        // A write that fails throws to the caller; the temporary file goes with `file`, so
        // the old settings.ini stays as it was.
        CArchive ar(&file, CArchive::store, 4096);
        Serialize(ar);
        // Close pushes the archive's buffered bytes into the file, so it must come before Commit;
        // otherwise the end of the record could be missing from the committed file.
        ar.Close();
        file.Commit();
        return TRUE;
    }
    return FALSE;
}

// Each field changes only after its own query succeeds, so a missing value keeps what the field
// held. The shared dw and str may still hold an earlier value's result and must not be used
// outside such a test.
void CSettings::ImportRegistrySettings(HKEY hKey)
{
    try {
        DWORD dw = 0;
        CString str;
        if (QueryNumber(hKey, "PrintFront", dw)) m_bPrintFront = dw != 0;
        if (QueryNumber(hKey, "PrintBack", dw)) m_bPrintBack = dw != 0;
        if (QueryNumber(hKey, "PrintDisc1", dw)) m_bPrintDisc1 = dw != 0;
        if (QueryNumber(hKey, "PrintDisc2", dw)) m_bPrintDisc2 = dw != 0;
        if (QueryText(hKey, "lastDrive", str)) m_strCDDrive = str;
        if (QueryText(hKey, "Units", str)) m_strUnits = str;
        // The presence of the value turns the help off and its content does not matter, so a
        // stored 1 has the same effect as a stored 0.
        if (HasValue(hKey, "HelpScreen")) m_bHelpScreen = 0;
        if (QueryNumber(hKey, "Guides", dw)) m_bGuides = dw != 0;
        if (QueryNumber(hKey, "SnapToGrid", dw)) m_bSnapToGrid = dw != 0;
        if (QueryNumber(hKey, "ShowGrid", dw)) m_bShowGrid = dw != 0;
        if (QueryText(hKey, "GridSize", str)) SplitPair(str, m_nGridX, m_nGridY);
        if (QueryText(hKey, "PrintOffset", str)) SplitPair(str, m_nCalibrationX, m_nCalibrationY);
        // "defTemplate" counts only without any "Template", even one that cannot be read.
        if (HasValue(hKey, "Template")) {
            if (QueryNumber(hKey, "Template", dw) && dw == 2) m_strDefTemplate = "Default2.vnt";
        } else if (QueryText(hKey, "defTemplate", str)) {
            m_strDefTemplate = str;
        }
        // These flags are on for exactly 1, whereas the print and grid flags above are on for any
        // nonzero number: a 2 sets m_bPrintFront to 1 but would set m_bUseFreedb to 0.
        if (QueryNumber(hKey, "bFreedb", dw)) m_bUseFreedb = dw == 1;
        if (QueryNumber(hKey, "bCDText", dw)) m_bUseCDText = dw == 1;
        if (QueryNumber(hKey, "bCDPlayer", dw)) m_bUseCDPlayerIni = dw == 1;
        if (QueryNumber(hKey, "bMp3", dw)) m_bUseMP3Files = dw == 1;
        if (QueryNumber(hKey, "bMp3Tag", dw)) m_bUseID3Tags = dw == 1;
        if (QueryText(hKey, "CDPlayerPath", str)) m_strCDPlayerIni = str;
        if (QueryText(hKey, "FreedbOptions", str)) m_strFreedbOptions = str;
        if (QueryNumber(hKey, "BrowseSubfolder", dw)) m_bBrowseSubfolder = dw == 1;
        if (QueryText(hKey, "BrowseDefaultPath", str)) m_strBrowseDefaultPath = str;
        if (QueryNumber(hKey, "BrowseFilter", dw)) m_nBrowseFilter = (BYTE)(dw & 0xFF);
        if (HasValue(hKey, "bHelpImage")) m_bHelpImage = 0;
        if (HasValue(hKey, "bHelpDoubleDisc")) m_bHelpDoubleDisc = 0;
        if (HasValue(hKey, "bHelpTrack")) m_bHelpTrack = 0;
        if (HasValue(hKey, "bHelpCDPrinter")) m_bHelpCDPrinter = 0;
        // For example "110112100150200" gives the marks 1, 1, 0, 1, 1, disc position 2, front
        // overlap 100, back overlap 150 and disc overlap 200.
        if (QueryText(hKey, "PrintOptions", str)) {
            // Five mark characters, the disc position, then three 3-digit overlaps. A character
            // past the end of the text counts as not "1"; a number past it is left alone.
            BYTE* marks[5] = {&m_bFrontBorder, &m_bBackBorder, &m_bDiscOutline, &m_bFrontFold,
                              &m_bBackFold};
            for (int i = 0; i < 5; ++i) *marks[i] = (i < str.GetLength() && str[i] == '1');
            int n = 0;
            if (NumberAt(str, 5, 1, n)) m_nDiscPosition = (BYTE)((n == 0 || n > 3) ? 1 : n);
            // Three characters can hold a negative number such as "-12"; it falls back to the
            // constructor's value, 0 here and for the back overlap, 100 for the disc.
            if (NumberAt(str, 6, 3, n)) m_nFrontOverlap = n < 0 ? 0 : n;
            if (NumberAt(str, 9, 3, n)) m_nBackOverlap = n < 0 ? 0 : n;
            if (NumberAt(str, 12, 3, n)) m_nDiscOverlap = n < 0 ? 100 : n;
        }
        int n = 0;
        if (QueryText(hKey, "ColorDialog", str)) {
            if (NumberAt(str, 0, 5, n)) m_ptColorDialog.x = n;
            if (NumberAt(str, 5, 5, n)) m_ptColorDialog.y = n;
        }
        if (QueryText(hKey, "PrintDialog", str)) {
            if (NumberAt(str, 0, 5, n)) m_ptPrintDialog.x = n;
            if (NumberAt(str, 5, 5, n)) m_ptPrintDialog.y = n;
        }
    } catch (...) {
        ShowError(1090);
    }
}

// TRUE means that the key was opened, even if the import then stopped at an error.
// ImportRegistrySettings catches its own exceptions, so the key is closed after a failed import
// too.
BOOL CSettings::ImportEarlierInstallation()
{
    HKEY hKey = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Quorvik\\Vintrello", 0, KEY_READ, &hKey) !=
        ERROR_SUCCESS)
        return FALSE;
    ImportRegistrySettings(hKey);
    RegCloseKey(hKey);
    return TRUE;
}
