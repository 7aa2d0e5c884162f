// The dialog templates, in dialog units of their font.
#include "src/res/Resource.h"
#include "platform/window/DialogTemplate.h"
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

const DLGITEMDEF kDoubleCDItems[] = {
    {"BUTTON", "OK", IDOK, BS_DEFPUSHBUTTON | WS_VISIBLE | WS_TABSTOP, 0, 44, 59, 50, 14},
    {"BUTTON", "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_VISIBLE | WS_TABSTOP, 0, 103, 59, 50, 14},
    {"STATIC", "Which disc would you like to add the text?", IDC_DISC_QUESTION, SS_LEFT | WS_VISIBLE, 0, 38, 8, 158, 8},
    {"BUTTON", "Disc 1", IDC_DISC1, BS_AUTORADIOBUTTON | WS_VISIBLE | WS_TABSTOP, 0, 81, 25, 36, 10},
    {"BUTTON", "Disc 2", IDC_DISC2, BS_AUTORADIOBUTTON | WS_VISIBLE | WS_TABSTOP, 0, 81, 40, 36, 10},
    {"STATIC", "", IDC_DISC_ICON, SS_ICON | WS_VISIBLE, 0, 11, 8, 21, 20},
};

const DLGTEMPLATEDEF kDoubleCD = {
    IDD_DOUBLECD, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0,
    0, 0, 199, 82, " Double CD mode", "MS Sans Serif", 8,
    kDoubleCDItems, (int)(sizeof(kDoubleCDItems) / sizeof(kDoubleCDItems[0]))};

const DLGTEMPLATEDEF kSplash = {
    IDD_SPLASH, DS_SYSMODAL | DS_CENTER | WS_POPUP, 0,
    0, 0, 206, 186, "", "MS Sans Serif", 8, nullptr, 0};

} // namespace

void RegisterDialogTemplates()
{
    AfxRegisterDialogTemplate(&kMessageBox);
    AfxRegisterDialogTemplate(&kSplash);
    AfxRegisterDialogTemplate(&kDoubleCD);
}
