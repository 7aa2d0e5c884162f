// The dialog templates, in dialog units of their font.
#include "src/res/Resource.h"
#include "platform/window/DialogTemplate.h"
#include "platform/window/Messages.h"
#include "platform/window/WinDef.h"

namespace {

const DLGITEMDEF kMessageBoxItems[] = {
    {"BUTTON", "", IDC_MSG_BUTTON1, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 29, 34, 50, 14},
    {"BUTTON", "", IDC_MSG_BUTTON2, BS_PUSHBUTTON | WS_TABSTOP, 0, 88, 34, 50, 14},
    {"BUTTON", "", IDC_MSG_BUTTON3, BS_PUSHBUTTON | WS_TABSTOP, 0, 149, 34, 50, 14},
    {"STATIC", "", IDC_MSG_ICON, SS_ICON | WS_VISIBLE, 0, 8, 7, 20, 20},
    {"EDIT", "", IDC_MSG_TEXT, ES_MULTILINE | ES_READONLY | WS_VISIBLE, 0, 36, 12, 288, 12},
    {"BUTTON", "Do not show this message again.", IDC_MSG_DONTSHOW, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 37, 24, 184, 9},
};

const DLGTEMPLATEDEF kMessageBox = {
    IDD_MESSAGEBOX, DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0,
    0, 0, 331, 57, "", "MS Sans Serif", 8,
    kMessageBoxItems, (int)(sizeof(kMessageBoxItems) / sizeof(kMessageBoxItems[0]))};

const DLGTEMPLATEDEF kSplash = {
    IDD_SPLASH, DS_SYSMODAL | DS_CENTER | WS_POPUP, 0,
    0, 0, 206, 186, "", "MS Sans Serif", 8, nullptr, 0};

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

const DLGTEMPLATEDEF kExportImage = {
    IDD_EXPORTIMAGE, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0,
    0, 0, 385, 274, " Export Label To Image File", "MS Sans Serif", 8,
    kExportImageItems, (int)(sizeof(kExportImageItems) / sizeof(kExportImageItems[0]))};

} // namespace

void RegisterDialogTemplates()
{
    AfxRegisterDialogTemplate(&kMessageBox);
    AfxRegisterDialogTemplate(&kSplash);
    AfxRegisterDialogTemplate(&kExportImage);
}
