#pragma once
// A static that draws its icon at its top-left corner and nothing else.
#include "platform/window/Controls.h"

class CIconStatic : public CStatic
{
protected:
    DECLARE_MESSAGE_MAP()
    afx_msg void OnPaint();
};
