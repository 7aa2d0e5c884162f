#include "src/core/ShowError.h"
#include "platform/window/Dialog.h"
#include "src/core/MessageDlg.h"
#include "src/core/NembraApp.h"
#include <algorithm>
#include <iterator>

namespace {
CString g_strLast;

void Show(const CString& strText, UINT nType)
{
    g_strLast = strText;
    AfxMessageBox(strText, nType);
}
}

CString ErrorText(int nNumber)
{
    CString str;
    str.Format("Error %d", nNumber);
    return str;
}

CString StepErrorText(int nNumber, int nStep)
{
    // These reports have always read "Error N - Step s", without the colon the others carry;
    // users and support know them by those texts.
    static const int kWithoutColon[] = {17, 24, 93, 100, 280, 358, 668, 712, 764, 772, 782, 787, 808, 855, 872, 946};
    const bool bColon = std::find(std::begin(kWithoutColon), std::end(kWithoutColon), nNumber) == std::end(kWithoutColon);
    CString str;
    str.Format(bColon ? "Error %d - Step: %d" : "Error %d - Step %d", nNumber, nStep);
    return str;
}

void ShowError(int nNumber)
{
    Show(ErrorText(nNumber), MB_OK);
}

void ShowError(int nNumber, int nStep)
{
    Show(StepErrorText(nNumber, nStep), MB_OK);
}

int ShowMessageBox(const CString& strText, int nIcon, const CString& strButtons)
{
    // The box reads the five message fields of the application.
    theApp.m_strMsgText = strText;
    theApp.m_nMsgIcon = nIcon;
    theApp.m_strMsgButtons = strButtons;
    theApp.m_bMsgDontShow = 0;
    theApp.m_strMsgTitle.Empty();
    CMessageDlg dlg;
    const int nResult = (int)dlg.DoModal();
    // 4 to 6 are the buttons with the check box ticked, which no caller here offers.
    return nResult >= 4 && nResult <= 6 ? nResult - 3 : (nResult >= 1 && nResult <= 3 ? nResult : 2);
}

void ShowMessage(const CString& strText, int nIcon)
{
    ShowMessageBox(strText, nIcon, "OK`");
}

CString TakeLastErrorShown()
{
    CString str = g_strLast;
    g_strLast.Empty();
    return str;
}
