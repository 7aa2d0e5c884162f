/*
 * Translates between a CUPS queue and this layer's printer facts, margins and DEVMODE settings.
 * LoadFacts queries the destination over IPP, then reads the PPD for trays and options, with IPP
 * trays as the fallback. FillDefaults builds a complete DEVMODE from those facts, MergeDevMode
 * lays requested settings over one, and JobOptions turns the result into CUPS option names. Bin
 * ids are assigned while the facts are loaded, so merging and job building need facts of the same
 * printer. LoadMargins stands apart and asks the queue afresh on each call.
 */
#include "platform/print/private/CupsPrinter.h"
#include "platform/print/Printers.h"
#include <cups/cups.h>
#include <cups/ppd.h>
#include <algorithm>
#include <cstring>
#include <unistd.h>

// The PPD calls are marked deprecated, but a scheduler's queues all have a PPD and it is the
// one place that names the trays the way the user knows them.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace cupsprint {
namespace {

// CUPS is asked for the two papers by these names, and LoadFacts compares the default media with
// them exactly.
const char* const kLetter = "na_letter_8.5x11in";
const char* const kA4 = "iso_a4_210x297mm";

// Bin ids for the tray names drivers commonly use; the others get DMBIN_USER and up.
WORD KnownBin(const std::string& keyword)
{
    // Lower case lets "Tray1" and "TRAY1" both give DMBIN_UPPER. The cast matters because tolower
    // is undefined for negative values, which a byte above 127 can be as a char.
    std::string k;
    for (char c : keyword) k += (char)std::tolower((unsigned char)c);
    static const struct { const char* name; WORD bin; } kBins[] = {
        {"upper", DMBIN_UPPER}, {"top", DMBIN_UPPER}, {"tray1", DMBIN_UPPER},
        {"lower", DMBIN_LOWER}, {"bottom", DMBIN_LOWER}, {"tray2", DMBIN_LOWER},
        {"middle", DMBIN_MIDDLE}, {"manual", DMBIN_MANUAL}, {"manualfeed", DMBIN_MANUAL},
        {"envelope", DMBIN_ENVELOPE}, {"auto", DMBIN_AUTO}, {"autoselect", DMBIN_AUTO},
        {"tractor", DMBIN_TRACTOR}, {"largecapacity", DMBIN_LARGECAPACITY},
        {"large-capacity", DMBIN_LARGECAPACITY}, {"cassette", DMBIN_CASSETTE},
    };
    for (const auto& b : kBins)
        if (k == b.name) return b.bin;
    // Zero can mean no match because no DMBIN_ id is zero.
    return 0;
}

// Gives the trays distinct ids, since a DEVMODE names its tray by that number alone. The first
// tray to claim a known id keeps it: for Upper, Tray1 and Rear, the first gets 1, the second would
// be 1 again and gets 256 + 1 = 257, and the third gets 258. Ids from DMBIN_USER up follow the
// position, so they hold only while the list keeps its order.
void AssignBins(std::vector<Tray>& trays)
{
    std::vector<WORD> used;
    for (size_t i = 0; i < trays.size(); ++i) {
        WORD bin = KnownBin(trays[i].strKeyword);
        if (!bin || std::find(used.begin(), used.end(), bin) != used.end())
            bin = (WORD)(DMBIN_USER + i);
        trays[i].wBin = bin;
        used.push_back(bin);
    }
}

Margins FromSize(const cups_size_t& size)
{
    Margins m;
    m.nLeft = size.left;
    m.nTop = size.top;
    m.nRight = size.right;
    m.nBottom = size.bottom;
    return m;
}

// Writes m only on success, so the caller's margins survive a missing info or a paper the printer
// lacks.
bool MediaMargins(cups_dest_t* dest, cups_dinfo_t* info, const char* media, Margins& m)
{
    cups_size_t size;
    if (!info || !cupsGetDestMediaByName(CUPS_HTTP_DEFAULT, dest, info, media,
                                         CUPS_MEDIA_FLAGS_DEFAULT, &size))
        return false;
    m = FromSize(size);
    return true;
}

// Leaves the facts untouched when there is no PPD or it cannot be parsed. LoadFacts takes the
// empty tray list as its cue to ask over IPP.
void ReadPpd(const char* pszName, PrinterFacts& facts)
{
    const char* file = cupsGetPPD2(CUPS_HTTP_DEFAULT, pszName);
    if (!file) return;
    // cupsGetPPD2 returns the name of a temporary file in storage of its own, so the name is
    // copied first. Removing the file is up to the caller, and it goes right after the open,
    // whether or not that worked.
    std::string path(file);
    ppd_file_t* ppd = ppdOpenFile(path.c_str());
    ::unlink(path.c_str());
    if (!ppd) return;
    ppdMarkDefaults(ppd);
    if (ppd_option_t* slot = ppdFindOption(ppd, "InputSlot")) {
        for (int i = 0; i < slot->num_choices; ++i)
            facts.trays.push_back(Tray{slot->choices[i].choice, slot->choices[i].text, 0, false});
        // The ids are zero until this call, so the default can only be looked up after it. If the
        // PPD's default matches no choice, the first tray stands in.
        AssignBins(facts.trays);
        for (const Tray& t : facts.trays)
            if (t.strKeyword == slot->defchoice) facts.wDefaultBin = t.wBin;
        if (!facts.wDefaultBin && !facts.trays.empty()) facts.wDefaultBin = facts.trays[0].wBin;
    }
    // DEVMODE's own paper, tray and resolution fields cover these. Offering them as options too
    // would let one job carry two answers.
    static const char* const kOwnFields[] = {"PageSize", "PageRegion", "InputSlot", "Resolution"};
    for (int g = 0; g < ppd->num_groups; ++g) {
        const ppd_group_t& group = ppd->groups[g];
        for (int o = 0; o < group.num_options; ++o) {
            const ppd_option_t& opt = group.options[o];
            // An Option holds one default and one picked value, which a pick-many entry does not
            // fit, and a single choice leaves nothing to pick.
            if (opt.ui == PPD_UI_PICKMANY || opt.num_choices < 2) continue;
            if (std::any_of(std::begin(kOwnFields), std::end(kOwnFields),
                            [&](const char* k) { return std::strcmp(k, opt.keyword) == 0; }))
                continue;
            Option option{opt.keyword, opt.text, opt.defchoice, {}};
            for (int c = 0; c < opt.num_choices; ++c) {
                if (std::strcmp(opt.choices[c].choice, "Custom") == 0) continue;
                option.choices.push_back(Choice{opt.choices[c].choice, opt.choices[c].text});
            }
            // Counted again because leaving out Custom can bring two choices down to one.
            if (option.choices.size() >= 2) facts.options.push_back(option);
        }
    }
    ppdClose(ppd);
}

// A printer without a PPD (a driverless network queue): its trays from the IPP attributes.
void ReadIppTrays(cups_dest_t* dest, cups_dinfo_t* info, PrinterFacts& facts)
{
    ipp_attribute_t* a = cupsFindDestSupported(CUPS_HTTP_DEFAULT, dest, info, "media-source");
    for (int i = 0; a && i < ippGetCount(a); ++i) {
        const char* k = ippGetString(a, i, nullptr);
        if (!k) continue;
        const char* text = cupsLocalizeDestValue(CUPS_HTTP_DEFAULT, dest, info, "media-source", k);
        // The keyword is what a job sends back, and the text is for display. The final true sets
        // bIpp, which makes JobOptions use media-source instead of InputSlot.
        facts.trays.push_back(Tray{k, text ? text : k, 0, true});
    }
    AssignBins(facts.trays);
    ipp_attribute_t* d = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, "media-source");
    const char* def = d ? ippGetString(d, 0, nullptr) : nullptr;
    for (const Tray& t : facts.trays)
        if (def && t.strKeyword == def) facts.wDefaultBin = t.wBin;
    if (!facts.wDefaultBin && !facts.trays.empty()) facts.wDefaultBin = facts.trays[0].wBin;
}

} // namespace

// Gathers what is known about one queue. An empty or unknown name returns the facts as
// constructed. Resolution, paper and copy limit are stored only when the answer is usable, so
// their starting values are the fallback. The info can be null for a queue that exists, and the
// PPD is still read then.
PrinterFacts LoadFacts(const char* pszName)
{
    PrinterFacts facts;
    if (!pszName || !*pszName) return facts;
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, pszName, nullptr);
    if (!dest) return facts;
    facts.bFound = true;
    facts.strName = pszName;
    cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest);
    if (info) {
        int units = 0;
        ipp_attribute_t* a = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, "printer-resolution");
        if (a && ippGetValueTag(a) == IPP_TAG_RESOLUTION) {
            int y = 0;
            int x = ippGetResolution(a, 0, &y, (ipp_res_t*)&units);
            // Dots per centimetre become dots per inch in whole numbers: 100 gives 25400 / 100 =
            // 254.
            if (units == IPP_RES_PER_CM) { x = x * 254 / 100; y = y * 254 / 100; }
            // Both directions must pass or neither is stored. The limit also keeps them inside the
            // short that FillDefaults casts to.
            if (x > 0 && y > 0 && x <= 9600 && y <= 9600) { facts.nDpiX = x; facts.nDpiY = y; }
        }
        a = cupsFindDestSupported(CUPS_HTTP_DEFAULT, dest, info, "printer-resolution");
        for (int i = 0; a && ippGetValueTag(a) == IPP_TAG_RESOLUTION && i < ippGetCount(a); ++i) {
            int y = 0;
            int x = ippGetResolution(a, i, &y, (ipp_res_t*)&units);
            // A choice is a single number, so a resolution that differs across and down is left
            // out.
            if (units == IPP_RES_PER_INCH && x == y && x > 0 && x <= 9600) facts.dpiChoices.push_back(x);
        }
        a = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, "media");
        const char* media = a ? ippGetString(a, 0, nullptr) : nullptr;
        if (media && std::strcmp(media, kLetter) == 0) {
            facts.nDefaultPaper = DMPAPER_LETTER;
        } else if (media && std::strcmp(media, kA4) == 0) {
            facts.nDefaultPaper = DMPAPER_A4;
        } else if (media) {
            cups_size_t size;
            if (cupsGetDestMediaByName(CUPS_HTTP_DEFAULT, dest, info, media, CUPS_MEDIA_FLAGS_DEFAULT,
                                       &size) && size.width > 0 && size.length > 0) {
                // CUPS measures in hundredths of a millimetre and DEVMODE in tenths, so A5, 14800
                // by 21000, is stored as 1480 by 2100.
                facts.nDefaultPaper = DMPAPER_USER;
                facts.nDefaultWidth = size.width / 10;
                facts.nDefaultLength = size.length / 10;
            }
        }
        cups_size_t size;
        facts.bLetter = cupsGetDestMediaByName(CUPS_HTTP_DEFAULT, dest, info, kLetter,
                                               CUPS_MEDIA_FLAGS_DEFAULT, &size) != 0;
        facts.bA4 = cupsGetDestMediaByName(CUPS_HTTP_DEFAULT, dest, info, kA4,
                                           CUPS_MEDIA_FLAGS_DEFAULT, &size) != 0;
        a = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, "print-color-mode");
        const char* color = a ? ippGetString(a, 0, nullptr) : nullptr;
        // Only an explicit monochrome default turns colour off; a printer that reports no mode
        // counts as colour.
        facts.bColor = !(color && std::strcmp(color, "monochrome") == 0);
        a = cupsFindDestSupported(CUPS_HTTP_DEFAULT, dest, info, "copies");
        if (a && ippGetValueTag(a) == IPP_TAG_RANGE) {
            int upper = 0;
            ippGetRange(a, 0, &upper);
            if (upper > 0) facts.nMaxCopies = std::min(upper, 9999);
        }
    }
    // The order matters: IPP trays are read only if the PPD gave none, as taking both could list a
    // tray twice.
    ReadPpd(pszName, facts);
    if (facts.trays.empty() && info) ReadIppTrays(dest, info, facts);
    if (info) cupsFreeDestInfo(info);
    cupsFreeDests(1, dest);
    return facts;
}

// Letter and A4 are looked up by name, other papers by size. If that finds nothing, the margins of
// the default media are used, and if those fail too, or the queue is unknown, the Margins come
// back as constructed.
Margins LoadMargins(const char* pszName, short nPaper, int nWidth, int nLength)
{
    Margins m;
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, pszName, nullptr);
    if (!dest) return m;
    cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest);
    bool bFound = false;
    if (nPaper == DMPAPER_LETTER) bFound = MediaMargins(dest, info, kLetter, m);
    else if (nPaper == DMPAPER_A4) bFound = MediaMargins(dest, info, kA4, m);
    else if (info && nWidth > 0 && nLength > 0) {
        cups_size_t size;
        // Tenths of a millimetre go back to hundredths here, so 1480 becomes 14800.
        if (cupsGetDestMediaBySize(CUPS_HTTP_DEFAULT, dest, info, nWidth * 10, nLength * 10,
                                   CUPS_MEDIA_FLAGS_DEFAULT, &size)) {
            m = FromSize(size);
            bFound = true;
        }
    }
    if (!bFound && info) {
        cups_size_t size;
        if (cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, dest, info, CUPS_MEDIA_FLAGS_DEFAULT, &size))
            m = FromSize(size);
    }
    if (info) cupsFreeDestInfo(info);
    cupsFreeDests(1, dest);
    return m;
}

// The block at p must hold sizeof(DEVMODE) + DEVMODE_OPTION_BYTES bytes, as all of it is cleared.
// Those zeros end a name cut at 31 bytes and make the option area an empty list.
void FillDefaults(const PrinterFacts& facts, DEVMODE* p)
{
    std::memset(p, 0, sizeof(DEVMODE) + DEVMODE_OPTION_BYTES);
    std::strncpy(p->dmDeviceName, facts.strName.c_str(), CCHDEVICENAME - 1);
    p->dmSpecVersion = DM_SPECVERSION;
    p->dmDriverVersion = DM_DRIVERVERSION_CUPS;
    p->dmSize = sizeof(DEVMODE);
    p->dmDriverExtra = DEVMODE_OPTION_BYTES;
    p->dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_SCALE | DM_COPIES | DM_PRINTQUALITY |
                  DM_YRESOLUTION | DM_COLOR | DM_COLLATE;
    p->dmOrientation = DMORIENT_PORTRAIT;
    p->dmPaperSize = facts.nDefaultPaper;
    if (facts.nDefaultPaper == DMPAPER_USER) {
        p->dmFields |= DM_PAPERWIDTH | DM_PAPERLENGTH;
        // A length above 32767, about 3.28 metres, is cut to that, because the bare cast to short
        // could turn it negative.
        p->dmPaperWidth = (short)std::min(facts.nDefaultWidth, 32767);
        p->dmPaperLength = (short)std::min(facts.nDefaultLength, 32767);
    }
    p->dmScale = 100;
    p->dmCopies = 1;
    if (facts.wDefaultBin) {
        p->dmFields |= DM_DEFAULTSOURCE;
        p->dmDefaultSource = (short)facts.wDefaultBin;
    }
    p->dmPrintQuality = (short)facts.nDpiX;
    p->dmYResolution = (short)facts.nDpiY;
    p->dmColor = facts.bColor ? DMCOLOR_COLOR : DMCOLOR_MONOCHROME;
    p->dmDuplex = DMDUP_SIMPLEX;
    p->dmCollate = DMCOLLATE_TRUE;
}

// A value from in counts only if its dmFields bit is set and it is in range; otherwise out keeps
// its own. So out must already be complete, as FillDefaults leaves it.
void MergeDevMode(const PrinterFacts& facts, const DEVMODE* in, DEVMODE* out)
{
    const DWORD f = in->dmFields;
    if ((f & DM_ORIENTATION) &&
        (in->dmOrientation == DMORIENT_PORTRAIT || in->dmOrientation == DMORIENT_LANDSCAPE))
        out->dmOrientation = in->dmOrientation;
    if (f & DM_PAPERSIZE) {
        if (in->dmPaperSize == DMPAPER_LETTER || in->dmPaperSize == DMPAPER_A4) {
            out->dmPaperSize = in->dmPaperSize;
            // A named paper also clears a custom size left in out, so the flags and numbers cannot
            // contradict it.
            out->dmFields &= ~(DM_PAPERWIDTH | DM_PAPERLENGTH);
            out->dmPaperWidth = out->dmPaperLength = 0;
        } else if (in->dmPaperSize == DMPAPER_USER && in->dmPaperWidth > 0 && in->dmPaperLength > 0) {
            out->dmPaperSize = DMPAPER_USER;
            out->dmFields |= DM_PAPERWIDTH | DM_PAPERLENGTH;
            out->dmPaperWidth = in->dmPaperWidth;
            out->dmPaperLength = in->dmPaperLength;
        }
    }
    if ((f & DM_SCALE) && in->dmScale >= 10 && in->dmScale <= 400) out->dmScale = in->dmScale;
    if ((f & DM_COPIES) && in->dmCopies >= 1)
        out->dmCopies = (short)std::min<int>(in->dmCopies, facts.nMaxCopies);
    if (f & DM_DEFAULTSOURCE) {
        // A bin id that no tray here has is dropped, and out keeps its tray.
        for (const Tray& t : facts.trays)
            if (t.wBin == (WORD)in->dmDefaultSource) {
                out->dmFields |= DM_DEFAULTSOURCE;
                out->dmDefaultSource = in->dmDefaultSource;
            }
    }
    if ((f & DM_PRINTQUALITY) && in->dmPrintQuality > 0 && in->dmPrintQuality <= 9600) {
        out->dmPrintQuality = in->dmPrintQuality;
        // A request for 300 without a usable down value gives 300 by 300, not 300 by whatever out
        // had before.
        out->dmYResolution = (f & DM_YRESOLUTION) && in->dmYResolution > 0 && in->dmYResolution <= 9600
                                 ? in->dmYResolution : in->dmPrintQuality;
    }
    if ((f & DM_COLOR) && (in->dmColor == DMCOLOR_COLOR || in->dmColor == DMCOLOR_MONOCHROME))
        out->dmColor = in->dmColor;
    if ((f & DM_COLLATE) && (in->dmCollate == DMCOLLATE_TRUE || in->dmCollate == DMCOLLATE_FALSE))
        out->dmCollate = in->dmCollate;
    if (in->dmDriverVersion == DM_DRIVERVERSION_CUPS && in->dmDriverExtra == DEVMODE_OPTION_BYTES) {
        // Only choices this printer offers are kept.
        CStringArray names, values, keepNames, keepValues;
        GetDevModeOptions(in, names, values);
        for (INT_PTR i = 0; i < names.GetSize(); ++i)
            for (const Option& o : facts.options)
                if (o.strKeyword == names[i].Std())
                    for (const Choice& c : o.choices)
                        if (c.strKeyword == values[i].Std()) {
                            keepNames.Add(names[i]);
                            keepValues.Add(values[i]);
                        }
        // The list in out is replaced, not added to: if no option was kept, it ends up empty.
        SetDevModeOptions(out, keepNames, keepValues);
    }
}

// Paper, orientation, scale and copies are not among the pairs returned. Colour is mentioned only
// when it is monochrome, and the printer's own options come last, as stored.
std::vector<std::pair<std::string, std::string>> JobOptions(const PrinterFacts& facts,
                                                            const DEVMODE* p)
{
    std::vector<std::pair<std::string, std::string>> out;
    if (p->dmFields & DM_DEFAULTSOURCE)
        for (const Tray& t : facts.trays)
            if (t.wBin == (WORD)p->dmDefaultSource)
                out.emplace_back(t.bIpp ? "media-source" : "InputSlot", t.strKeyword);
    // A value of 600 is sent as "600dpi", while zero or a negative one sends no resolution.
    if ((p->dmFields & DM_PRINTQUALITY) && p->dmPrintQuality > 0) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%ddpi", (int)p->dmPrintQuality);
        out.emplace_back("Resolution", buf);
    }
    if ((p->dmFields & DM_COLOR) && p->dmColor == DMCOLOR_MONOCHROME)
        out.emplace_back("print-color-mode", "monochrome");
    CStringArray names, values;
    GetDevModeOptions(p, names, values);
    for (INT_PTR i = 0; i < names.GetSize(); ++i) out.emplace_back(names[i].Std(), values[i].Std());
    return out;
}

} // namespace cupsprint
