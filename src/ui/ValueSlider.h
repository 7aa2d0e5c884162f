#pragma once
// A slider with a value box beside its track (the Properties tool bar's hue, saturation and
// lightness). So far only the value box's side: stepping its value and reporting an edit.
#include "platform/window/Wnd.h"
#include "src/ui/controls/SkinEdit.h"

class CValueSlider : public CWnd
{
    DECLARE_DYNAMIC(CValueSlider)
public:
    // Posts WM_HSCROLL with SB_THUMBPOSITION and the box's value to the parent.
    void OnValueEdited();
    // Add or take the amount from the box's value, write it (a positive value with "+"), put
    // the caret at the end and report it.
    void StepUp(int nAmount);
    void StepDown(int nAmount);

    CSkinEdit m_wndValue;               // the value box, style 1; a child of the slider
};
