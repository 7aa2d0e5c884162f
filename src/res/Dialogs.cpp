// The dialog templates, in dialog units of their font.
#include "src/res/Resource.h"
#include "platform/window/DialogTemplate.h"
#include "platform/window/Messages.h"
#include "platform/window/WinDef.h"
#include "platform/window/SpinButton.h"
#include "platform/window/Messages.h"

namespace {

// The three buttons and the check box start hidden, because they carry no WS_VISIBLE; the dialog's
// code has to caption and show the buttons a message needs. The text is a read-only edit field one
// line high, from 12 to 24, and the check box begins right at 24, so a longer text needs the items
// below it moved down.
const DLGITEMDEF kMessageBoxItems[] = {
    {"BUTTON", "", IDC_MSG_BUTTON1, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 29, 34, 50, 14},
    {"BUTTON", "", IDC_MSG_BUTTON2, BS_PUSHBUTTON | WS_TABSTOP, 0, 88, 34, 50, 14},
    {"BUTTON", "", IDC_MSG_BUTTON3, BS_PUSHBUTTON | WS_TABSTOP, 0, 149, 34, 50, 14},
    {"STATIC", "", IDC_MSG_ICON, SS_ICON | WS_VISIBLE, 0, 8, 7, 20, 20},
    {"EDIT", "", IDC_MSG_TEXT, ES_MULTILINE | ES_READONLY | WS_VISIBLE, 0, 36, 12, 288, 12},
    {"BUTTON", "Do not show this message again.", IDC_MSG_DONTSHOW, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 37, 24, 184, 9},
};

// The caption is empty and has to be set at run time. The item count is computed from the array,
// here and in the other templates with items, so a new row needs no second change.
const DLGTEMPLATEDEF kMessageBox = {
    IDD_MESSAGEBOX, DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0,
    0, 0, 331, 57, "", "MS Sans Serif", 8,
    kMessageBoxItems, (int)(sizeof(kMessageBoxItems) / sizeof(kMessageBoxItems[0]))};

// No item carries WS_GROUP, so the two radio buttons belong to one group and choosing one clears
// the other. Neither is checked by the template, so the starting choice has to come from code.
// Item order is also tab order: OK and Cancel come before the radio buttons although they stand
// below them.
const DLGITEMDEF kDoubleCDItems[] = {
    {"BUTTON", "OK", IDOK, BS_DEFPUSHBUTTON | WS_VISIBLE | WS_TABSTOP, 0, 44, 59, 50, 14},
    {"BUTTON", "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_VISIBLE | WS_TABSTOP, 0, 103, 59, 50, 14},
    {"STATIC", "Which disc would you like to add the text?", IDC_DISC_QUESTION, SS_LEFT | WS_VISIBLE, 0, 38, 8, 158, 8},
    {"BUTTON", "Disc 1", IDC_DISC1, BS_AUTORADIOBUTTON | WS_VISIBLE | WS_TABSTOP, 0, 81, 25, 36, 10},
    {"BUTTON", "Disc 2", IDC_DISC2, BS_AUTORADIOBUTTON | WS_VISIBLE | WS_TABSTOP, 0, 81, 40, 36, 10},
    {"STATIC", "", IDC_DISC_ICON, SS_ICON | WS_VISIBLE, 0, 11, 8, 21, 20},
};

// DS_CENTER is absent here, unlike in the message box, so the template itself does not centre this
// dialog.
const DLGTEMPLATEDEF kDoubleCD = {
    IDD_DOUBLECD, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0,
    0, 0, 199, 82, " Double CD mode", "MS Sans Serif", 8,
    kDoubleCDItems, (int)(sizeof(kDoubleCDItems) / sizeof(kDoubleCDItems[0]))};

// This window has no items, caption or border, so whatever it shows has to be painted or created
// by its own code. DS_SYSMODAL makes it a topmost window.
const DLGTEMPLATEDEF kSplash = {
    IDD_SPLASH, DS_SYSMODAL | DS_CENTER | WS_POPUP, 0,
    0, 0, 206, 186, "", "MS Sans Serif", 8, nullptr, 0};

// Printing: the CD Printer Properties dialog (its reminder form; the plain form moves and hides
// items at start).
const DLGITEMDEF kCDPrinterItems[] = {
    {"STATIC", "Please make sure the settings are correct to print directly on the CD.", IDC_CDPRINTER_NOTE1, SS_LEFT | WS_VISIBLE, 0, 9, 9, 258, 11},
    {"BUTTON", "CD Printer", IDC_CDPRINTER_GROUP, BS_GROUPBOX | WS_VISIBLE, 0, 8, 24, 264, 33},
    {"COMBOBOX", "", IDC_CDPRINTER, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE, 0, 16, 36, 190, 150},
    {"BUTTON", "Properties", IDC_CDPRINTER_PROPERTIES, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 0, 213, 36, 50, 14},
    {"BUTTON", "Select the CD Printer Tray", IDC_CDPRINTER_TRAY_GROUP, BS_GROUPBOX | WS_VISIBLE, 0, 8, 66, 264, 33},
    {"COMBOBOX", "", IDC_CDPRINTER_TRAY, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE, 0, 16, 78, 190, 126},
    {"STATIC", "", IDC_CDPRINTER_NOTE2, SS_LEFT | WS_VISIBLE, 0, 9, 110, 260, 17},
    {"BUTTON", "Do not show this message again.", IDC_DONTSHOWAGAIN, BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, 0, 11, 138, 184, 9},
    {"BUTTON", "Print", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 0, 145, 156, 50, 14},
    {"BUTTON", "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 0, 201, 156, 50, 14},
    {"BUTTON", "", IDC_CDPRINTER_HELP, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 0, 257, 156, 15, 14},
};

// A group box only draws a frame; the lists and the button inside it are its siblings, so moving
// or hiding a group means handling each of them too. A drop-down's height includes its opened
// list, which is why 150 and 126 reach far past the frames of 33. The second note is empty and
// gets its text at run time.
const DLGTEMPLATEDEF kCDPrinter = {
    IDD_CDPRINTER, DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0,
    0, 0, 281, 181, " CD Printer Properties", "MS Sans Serif", 8,
    kCDPrinterItems, (int)(sizeof(kCDPrinterItems) / sizeof(kCDPrinterItems[0]))};

// The Print dialog: the calibration items are hidden until the calibration form shows them.
const DLGITEMDEF kPrintItems[] = {
    {"BUTTON", "Printer", IDC_PRINTER_GROUP, BS_GROUPBOX | WS_VISIBLE, 0, 8, 4, 277, 32},
    {"COMBOBOX", "", IDC_PRINTER_NAME, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE, 0, 16, 16, 205, 152},
    {"BUTTON", "&Properties", IDC_PRINTER_PROPERTIES, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 0, 228, 16, 50, 14},
    {"SysTabControl32", "", IDC_PRINT_TABS, WS_TABSTOP | WS_VISIBLE, 0, 8, 48, 278, 150},
    {"BUTTON", "Printer Calibration Offset", IDC_CALIBRATION_GROUP, BS_GROUPBOX, 0, 8, 47, 277, 100},
    {"STATIC", "Horizontal:", IDC_OFFSET_HORZ_LABEL, SS_LEFT, 0, 30, 70, 34, 8},
    {"EDIT", "", IDC_OFFSET_HORZ, WS_BORDER | WS_TABSTOP, 0, 30, 78, 34, 12},
    {"msctls_updown32", "", IDC_OFFSET_HORZ_SPIN, UDS_SETBUDDYINT | UDS_AUTOBUDDY | UDS_ALIGNRIGHT | UDS_ARROWKEYS, 0, 63, 77, 11, 14},
    {"STATIC", "Vertical:", IDC_OFFSET_VERT_LABEL, SS_LEFT, 0, 30, 104, 26, 8},
    {"EDIT", "", IDC_OFFSET_VERT, WS_BORDER | WS_TABSTOP, 0, 30, 112, 34, 12},
    {"msctls_updown32", "", IDC_OFFSET_VERT_SPIN, UDS_SETBUDDYINT | UDS_AUTOBUDDY | UDS_ALIGNRIGHT | UDS_ARROWKEYS, 0, 64, 111, 11, 14},
    {"STATIC", "To set these values correctly, please print a\r\ncalibration sheet and follow the directions on\r\nthe printed page.",
     IDC_CALIBRATION_HINT, SS_LEFT, 0, 92, 87, 166, 28},
    {"BUTTON", "Select the labels to print", IDC_LABELS_GROUP, BS_GROUPBOX | WS_VISIBLE, 0, 8, 209, 204, 61},
    {"BUTTON", "", IDC_PRINT_FRONT, BS_CHECKBOX | WS_TABSTOP | WS_VISIBLE, 0, 22, 223, 33, 28},
    {"BUTTON", "", IDC_PRINT_BACK, BS_CHECKBOX | WS_TABSTOP | WS_VISIBLE, 0, 60, 223, 33, 28},
    {"BUTTON", "", IDC_PRINT_DISC1, BS_CHECKBOX | WS_TABSTOP | WS_VISIBLE, 0, 100, 223, 33, 28},
    {"BUTTON", "", IDC_PRINT_DISC2, BS_CHECKBOX | WS_TABSTOP | WS_VISIBLE, 0, 138, 223, 33, 28},
    {"BUTTON", "", IDC_PRINT_FRONT_CHECK, BS_CHECKBOX | WS_TABSTOP | WS_VISIBLE, 0, 19, 250, 10, 10},
    {"BUTTON", "", IDC_PRINT_BACK_CHECK, BS_CHECKBOX | WS_TABSTOP | WS_VISIBLE, 0, 60, 250, 10, 10},
    {"BUTTON", "", IDC_PRINT_DISC1_CHECK, BS_CHECKBOX | WS_TABSTOP | WS_VISIBLE, 0, 101, 250, 10, 10},
    {"BUTTON", "", IDC_PRINT_DISC2_CHECK, BS_CHECKBOX | WS_TABSTOP, 0, 137, 250, 10, 10},
    {"BUTTON", "", IDC_COPIES_GROUP, BS_GROUPBOX | WS_VISIBLE, 0, 211, 209, 74, 61},
    {"STATIC", "Copies:", IDC_COPIES_LABEL, SS_LEFT | WS_VISIBLE, 0, 233, 229, 24, 8},
    {"EDIT", "", IDC_COPIES, ES_NUMBER | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 0, 233, 238, 30, 12},
    {"msctls_updown32", "", IDC_COPIES_SPIN, UDS_SETBUDDYINT | UDS_AUTOBUDDY | UDS_ALIGNRIGHT | UDS_ARROWKEYS | WS_VISIBLE, 0, 258, 237, 11, 14},
    {"STATIC", "Total pages to print: 1", IDC_TOTALPAGES, SS_LEFT | WS_VISIBLE, 0, 8, 285, 77, 12},
    {"BUTTON", "Print", IDOK, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 0, 155, 282, 50, 14},
    {"BUTTON", "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 0, 213, 282, 50, 14},
    {"BUTTON", "", IDC_HELPBUTTON, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 0, 270, 282, 15, 14},
};

// The calibration group covers nearly the same area as the tab control, so only one of the two
// forms can be visible at a time. UDS_AUTOBUDDY ties a spin button to the item just before it, so
// each has to stay directly after its edit field. The label boxes are BS_CHECKBOX without the
// automatic style: a click does not change them until code sets the check. Only the copies field
// has ES_NUMBER; the offset fields also accept a minus sign. The second disc's small check box
// starts hidden.
const DLGTEMPLATEDEF kPrint = {
    IDD_PRINT, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0,
    0, 0, 293, 305, " Print", "MS Sans Serif", 8,
    kPrintItems, (int)(sizeof(kPrintItems) / sizeof(kPrintItems[0]))};
// The export of a label part to an image file.
const DLGITEMDEF kExportImageItems[] = {
    {"BUTTON", "Preview", IDC_EXPORT_PREVIEWGROUP, BS_GROUPBOX | WS_VISIBLE, 0, 7, 4, 257, 242},
    {"BUTTON", "", IDC_EXPORT_PREVIEW, BS_PUSHBUTTON | WS_VISIBLE, 0, 9, 12, 252, 231},
    {"BUTTON", "Image Settings", IDC_EXPORT_SETTINGS, BS_GROUPBOX | WS_VISIBLE, 0, 273, 4, 103, 187},
    {"STATIC", "Label", IDC_EXPORT_PARTLABEL, SS_LEFT | WS_VISIBLE, 0, 283, 19, 86, 8},
    {"COMBOBOX", "", IDC_EXPORT_PART, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE, 0, 283, 28, 84, 100},
    {"STATIC", "Image Type", IDC_EXPORT_TYPELABEL, SS_LEFT | WS_VISIBLE, 0, 283, 48, 86, 8},
    {"COMBOBOX", "", IDC_EXPORT_TYPE, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE, 0, 283, 57, 84, 100},
    {"STATIC", "Resolution (Dots Per Inch)", IDC_EXPORT_DPILABEL, SS_LEFT | WS_VISIBLE, 0, 283, 77, 86, 8},
    {"COMBOBOX", "", IDC_EXPORT_DPI, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE, 0, 283, 86, 84, 100},
    {"STATIC", "Border", IDC_EXPORT_BORDERLABEL, SS_LEFT | WS_VISIBLE, 0, 283, 106, 86, 8},
    {"COMBOBOX", "", IDC_EXPORT_BORDER, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE, 0, 283, 115, 84, 100},
    {"STATIC", "Background Overlap", IDC_EXPORT_OVERLAPLABEL, SS_LEFT | WS_VISIBLE, 0, 283, 135, 86, 8},
    {"COMBOBOX", "", IDC_EXPORT_OVERLAP, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE, 0, 283, 144, 84, 100},
    {"BUTTON", "Width x Height", IDC_EXPORT_SIZEGROUP, BS_GROUPBOX | WS_VISIBLE, 0, 273, 199, 103, 47},
    {"STATIC", "", IDC_EXPORT_PIXELS, SS_CENTER | WS_VISIBLE, 0, 277, 215, 96, 10},
    {"STATIC", "", IDC_EXPORT_LENGTH, SS_CENTER | WS_VISIBLE, 0, 277, 229, 96, 10},
    {"BUTTON", "Save Image", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 0, 250, 254, 70, 14},
    {"BUTTON", "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 0, 327, 254, 50, 14},
};

// The preview is a push button without WS_TABSTOP, so the Tab key passes it by. The lists have no
// CBS_SORT and keep the order in which entries are added, so that order matters to code that goes
// by index. The two size lines are empty until code fills them in.
const DLGTEMPLATEDEF kExportImage = {
    IDD_EXPORTIMAGE, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0,
    0, 0, 385, 274, " Export Label To Image File", "MS Sans Serif", 8,
    kExportImageItems, (int)(sizeof(kExportImageItems) / sizeof(kExportImageItems[0]))};

// The Print dialog's pages, one per sheet; the front and back pages differ only in their label.
#define PRINTPAGE_ITEMS(previewHeight, paperText, paperWidth, paperDrop, overlapWidth) \
    {"BUTTON", "", IDC_PREVIEW, BS_PUSHBUTTON | WS_VISIBLE, 0, 4, 4, 97, previewHeight}, \
    {"STATIC", paperText, IDC_LABELPAPER_LABEL, SS_LEFT | WS_VISIBLE, 0, 152, 10, paperWidth, 8}, \
    {"COMBOBOX", "", IDC_LABELPAPER, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE, 0, 152, 19, 100, paperDrop}, \
    {"BUTTON", "Edit", IDC_EDITPAPER, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 0, 254, 19, 18, 12}, \
    {"STATIC", "Border", IDC_BORDER_LABEL, SS_LEFT | WS_VISIBLE, 0, 152, 41, 22, 8}, \
    {"COMBOBOX", "", IDC_BORDER, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE, 0, 152, 50, 100, 116}, \
    {"STATIC", "Background Overlap", IDC_OVERLAP_LABEL, SS_LEFT | WS_VISIBLE, 0, 152, 72, overlapWidth, 8}, \
    {"COMBOBOX", "", IDC_OVERLAP, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE, 0, 152, 81, 100, 116}

// The back page uses this same array, so a change here shows on both cover pages. The paper list
// has CBS_SORT: an entry's index follows the alphabet and not the order of adding, so a paper has
// to be found by its text or item data.
const DLGITEMDEF kPrintFrontItems[] = {PRINTPAGE_ITEMS(89, "Label Paper", 39, 116, 60)};
// The CD printer button stands at 108 to 122, across the disc position label at 103 and its list
// at 112. It starts hidden, and showing it calls for hiding those two. The preview is 10 units
// taller than on the cover pages, and the paper list opens to 238 units instead of 116.
const DLGITEMDEF kPrintDiscItems[] = {
    PRINTPAGE_ITEMS(99, "Label Type", 36, 238, 87),
    {"STATIC", "Duplicate - Disc Position", IDC_DISCPOSITION_LABEL, SS_LEFT | WS_VISIBLE, 0, 152, 103, 93, 8},
    {"COMBOBOX", "", IDC_DISCPOSITION, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE, 0, 152, 112, 100, 116},
    {"BUTTON", "CD Printer Properties", IDC_CDPRINTERPROPS, BS_PUSHBUTTON | WS_TABSTOP, 0, 152, 108, 100, 14},
};
#undef PRINTPAGE_ITEMS

// A child window without caption or WS_VISIBLE: CreatePages makes it inside the tab control, and
// OnSelChange shows it when its tab is current. The height matters beyond the layout, because
// DrawSheetPreview derives the size of the sheet picture from the page's client height.
const DLGTEMPLATEDEF kPrintFront = {
    IDD_PRINTPAGE_FRONT, WS_CHILD, 0, 0, 0, 275, 136, "", "MS Sans Serif", 8,
    kPrintFrontItems, (int)(sizeof(kPrintFrontItems) / sizeof(kPrintFrontItems[0]))};
// Front and back share their control ids as well as their items, so a control has to be looked up
// through its own page's window and not by id alone.
const DLGTEMPLATEDEF kPrintBack = {
    IDD_PRINTPAGE_BACK, WS_CHILD, 0, 0, 0, 275, 136, "", "MS Sans Serif", 8,
    kPrintFrontItems, (int)(sizeof(kPrintFrontItems) / sizeof(kPrintFrontItems[0]))};
// The size equals that of the cover pages, so the three can take each other's place inside the tab
// control. At 275 x 136 units they fit into its 278 x 150, which leaves 14 units of height for the
// row of tabs.
const DLGTEMPLATEDEF kPrintDisc = {
    IDD_PRINTPAGE_DISC, WS_CHILD, 0, 0, 0, 275, 136, "", "MS Sans Serif", 8,
    kPrintDiscItems, (int)(sizeof(kPrintDiscItems) / sizeof(kPrintDiscItems[0]))};

} // namespace

void RegisterDialogTemplates()
{
    // The templates are visible only inside this source file, so a new one can be used elsewhere
    // only after a line is added here. Registration passes pointers to static data, which stays
    // valid for the whole run. It has to happen before the first dialog is created from one of
    // these ids.
    AfxRegisterDialogTemplate(&kMessageBox);
    AfxRegisterDialogTemplate(&kCDPrinter);
    AfxRegisterDialogTemplate(&kPrint);
    AfxRegisterDialogTemplate(&kSplash);
    AfxRegisterDialogTemplate(&kDoubleCD);
    AfxRegisterDialogTemplate(&kExportImage);
    AfxRegisterDialogTemplate(&kPrintFront);
    AfxRegisterDialogTemplate(&kPrintBack);
    AfxRegisterDialogTemplate(&kPrintDisc);
}
