#include "src/core/ShowError.h"
#include "platform/window/Dialog.h"

namespace {
CString g_strLast;

void Show(const CString& strText, UINT nType)
{
    g_strLast = strText;
    AfxMessageBox(strText, nType);
}
}

void ShowError(int nNumber)
{
    CString str;
    str.Format("Error %d", nNumber);
    Show(str, MB_OK);
}

void ShowError(int nNumber, int nStep)
{
    CString str;
    str.Format("Error %d - Step: %d", nNumber, nStep);
    Show(str, MB_OK);
}

void ShowMessage(const CString& strText, int nIcon)
{
    static const UINT kIcons[] = {0, MB_ICONSTOP, MB_ICONEXCLAMATION, MB_ICONINFORMATION, 0};
    Show(strText, MB_OK | kIcons[nIcon >= 0 && nIcon <= 4 ? nIcon : 0]);
}

CString TakeLastErrorShown()
{
    CString str = g_strLast;
    g_strLast.Empty();
    return str;
}
