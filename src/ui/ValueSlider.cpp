/*
 * Steps the number in the edit box and tells the parent about it as a scroll message. StepUp and
 * StepDown read the box, WriteStep puts the new text in, and OnValueEdited posts whatever the box
 * then holds.
 */
#include "src/ui/ValueSlider.h"
#include "platform/base/CRuntime.h"

IMPLEMENT_DYNAMIC(CValueSlider, CWnd)

namespace {

int BoxValue(const CEdit& box)
{
    CString str;
    box.GetWindowText(str);
    // As atoi reads it: a leading "+" is allowed, text that is no number counts as 0.
    return TextToInt(str.GetString());
}

void WriteStep(CValueSlider& slider, int nValue)
{
    CString str = IntToText(nValue);
    // 5 is written as "+5", while 0 and -5 keep their plain form.
    if (nValue > 0) str = "+" + str;
    slider.m_wndValue.SetWindowText(str);
    slider.m_wndValue.SetSel(str.GetLength(), str.GetLength());
    slider.OnValueEdited();
}

} // namespace

void CValueSlider::OnValueEdited()
{
    CWnd* pParent = GetParent();
    if (!pParent || !m_wndValue.GetSafeHwnd()) return;
    pParent->PostMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, BoxValue(m_wndValue)), (LPARAM)m_hWnd);
}

void CValueSlider::StepUp(int nAmount)
{
    WriteStep(*this, BoxValue(m_wndValue) + nAmount);
}

void CValueSlider::StepDown(int nAmount)
{
    WriteStep(*this, BoxValue(m_wndValue) - nAmount);
}
