#pragma once
// What the print layer learns about one CUPS queue: its defaults, its trays, its options and
// the printable margins of a paper. Inside platform/print only.
#include "platform/print/DevMode.h"
#include "platform/window/WinDef.h"
#include <string>
#include <vector>

namespace cupsprint {

struct Tray
{
    std::string strKeyword;     // the driver's name for it (PPD InputSlot choice or IPP keyword)
    std::string strText;        // what the user sees, UTF-8
    WORD wBin;                  // the bin id the device mode keeps
    bool bIpp = false;          // an IPP media-source keyword rather than a PPD choice
};

struct Choice
{
    std::string strKeyword;
    std::string strText;
};

struct Option
{
    std::string strKeyword;     // a PPD main keyword
    std::string strText;
    std::string strDefault;
    std::vector<Choice> choices;
};

// Margins in hundredths of a millimetre of a portrait sheet.
struct Margins
{
    int nLeft = 0, nTop = 0, nRight = 0, nBottom = 0;
};

struct PrinterFacts
{
    bool bFound = false;
    std::string strName;
    int nDpiX = 300, nDpiY = 300;
    std::vector<int> dpiChoices;
    short nDefaultPaper = DMPAPER_A4;
    int nDefaultWidth = 2100, nDefaultLength = 2970;     // tenths of a millimetre
    bool bColor = true;
    bool bDuplex = false;
    int nMaxCopies = 999;
    std::vector<Tray> trays;
    WORD wDefaultBin = 0;                                // 0: the printer has no trays to choose
    std::vector<Option> options;                         // the driver's other choices
    bool bLetter = true, bA4 = true;                     // papers the printer takes
};

// Asks the scheduler; bFound false when there is no such queue.
PrinterFacts LoadFacts(const char* pszName);
// The printable margins of a paper on that printer (a paper it does not know: its default paper's).
Margins LoadMargins(const char* pszName, short nPaper, int nWidth, int nLength);
// The device mode that holds the printer's own defaults.
void FillDefaults(const PrinterFacts& facts, DEVMODE* pDevMode);
// Fields of pIn that are set (dmFields) and make sense, copied over pOut.
void MergeDevMode(const PrinterFacts& facts, const DEVMODE* pIn, DEVMODE* pOut);
// The CUPS options a print job gets from a device mode: tray, resolution and the options.
std::vector<std::pair<std::string, std::string>> JobOptions(const PrinterFacts& facts,
                                                            const DEVMODE* pDevMode);

// Our properties dialog: TRUE when the user chose OK (pDevMode then holds the choices).
BOOL RunPropertiesDialog(HWND hWnd, const PrinterFacts& facts, DEVMODE* pDevMode);

} // namespace cupsprint
