#pragma once
// The user's persistent choices, read once at start from settings.ini in the settings folder
// and written once at exit; dialogs and commands read and write the fields directly.
// settings.ini is this record's fields in a fixed order, with no header, tag or version.
#include "platform/base/Object.h"
#include "platform/base/Geometry.h"
#include "platform/base/Registry.h"
#include "platform/window/WinDef.h"

class CArchive;

class CSettings : public CObject
{
    DECLARE_SERIAL(CSettings)
public:
    CSettings();

    void Serialize(CArchive& ar) override;

    // Reads settingsFolder/settings.ini. FALSE when there is no file to open (a first run);
    // a damaged file shows "Error 1105" and keeps what was read, the rest at the defaults.
    BOOL ReadFromFolder(const CString& strSettingsFolder);
    // Writes settingsFolder/settings.ini through a temporary file; when it cannot be created
    // the folder is made and the write tried once more. FALSE when both fail; a write that
    // fails throws the file's exception and leaves the old file as it was.
    BOOL WriteToFolder(const CString& strSettingsFolder);

    // Copies an earlier installation's values from an open registry key; "Error 1090" on a
    // failure, keeping what was imported so far.
    void ImportRegistrySettings(HKEY hKey);
    // Opens the local machine's "SOFTWARE\Quorvik\Vintrello" for reading and imports it;
    // FALSE when there is no such key.
    BOOL ImportEarlierInstallation();

    // A folder read from a settings or profile file is used only when it is an absolute path
    // without control characters (NUL among them) and without a ".." step.
    static BOOL IsUsableFolder(const CString& strFolder);
    // Every remembered folder that is not usable goes back to its default: the labels and
    // image-browser folders to the ones given, the dialogs' last folders to none. TRUE when
    // the labels folder was replaced.
    BOOL ReplaceUnusableFolders(const CString& strLabelsDefault, const CString& strBrowseDefault);

    // The main window's placement before any was stored: maximized, no normal rectangle.
    static WINDOWPLACEMENT FirstRunPlacement();
    // A stored placement is used only with a show command there is and a normal rectangle,
    // when it has one, that lies inside the work area; else the first run's takes its place.
    static BOOL PlacementFits(const WINDOWPLACEMENT& wp, const RECT& rcWork);

    static const char* const kFileName;         // "settings.ini"

    CString m_strCDDrive;
    CString m_strUnits;                 // "Inches" or "Millimeters"
    CString m_strDefTemplate;
    CString m_strCDPlayerIni;
    CString m_strFreedbOptions;
    CString m_strBrowseDefaultPath;
    BYTE m_bBrowseSubfolder;
    BYTE m_nBrowseFilter;
    BYTE m_bPrintFront;
    BYTE m_bPrintBack;
    BYTE m_bPrintDisc1;
    BYTE m_bPrintDisc2;
    BYTE m_bHelpScreen;                 // fresh settings: the help opens once at start
    BYTE m_bGuides;
    BYTE m_bSnapToGrid;
    BYTE m_bShowGrid;
    BYTE m_bUseFreedb;
    BYTE m_bUseCDText;
    BYTE m_bUseCDPlayerIni;
    BYTE m_bUseMP3Files;
    BYTE m_bUseID3Tags;
    BYTE m_bHelpImage;
    BYTE m_bHelpDoubleDisc;
    BYTE m_bHelpTrack;
    BYTE m_bHelpCDPrinter;
    BYTE m_bFrontBorder;
    BYTE m_bBackBorder;
    BYTE m_bDiscOutline;
    BYTE m_bFrontFold;
    BYTE m_bBackFold;
    // Not stored: back to these at every start.
    BYTE m_nDiscPosition;               // 1 first place, 2 second place, 3 duplicate disc
    int m_nBackOverlap;
    int m_nFrontOverlap;
    int m_nDiscOverlap;
    int m_nGridX;
    int m_nGridY;
    int m_nCalibrationX;
    int m_nCalibrationY;
    // Stored again.
    CPoint m_ptColorDialog;
    CPoint m_ptPrintDialog;
    CPoint m_ptExportDialog;            // negative: centred
    COLORREF m_crCustomColors[8];
    CString m_strLastSaveFolder;
    CString m_strLastOpenFolder;
    CString m_strInsertImageFolder;
    int m_nLastJewelPaper;              // -1 while none is remembered
    int m_nLastDvdPaper;
    CString m_strReserved;
    int m_nExportPart;
    int m_nExportType;
    int m_nExportResolution;
    int m_nExportBorder;
    int m_nExportOverlap;
    CString m_strExportFolder;
    CString m_strLabelsFolder;
    WINDOWPLACEMENT m_wpMainFrame;      // all but the length is stored

private:
    BYTE* FlagBytes(int nIndex);        // the 24 stored flags in file order
};
