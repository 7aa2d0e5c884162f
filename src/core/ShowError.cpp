#include "src/core/ShowError.h"
#include <cstdio>

namespace {
CString g_strLast;

void Show(const CString& strText)
{
    g_strLast = strText;
    std::fprintf(stderr, "%s\n", strText.GetString());
}
}

void ShowError(int nNumber)
{
    CString str;
    str.Format("Error %d", nNumber);
    Show(str);
}

void ShowError(int nNumber, int nStep)
{
    CString str;
    str.Format("Error %d - Step: %d", nNumber, nStep);
    Show(str);
}

CString TakeLastErrorShown()
{
    CString str = g_strLast;
    g_strLast.Empty();
    return str;
}

void ShowMessage(const CString& strText, int) { Show(strText); }
