#pragma once
// A static whose text is drawn straight onto whatever lies beneath it (the dialog's skin).
#include "platform/window/Controls.h"

class CTransparentStatic : public CStatic
{
protected:
    DECLARE_MESSAGE_MAP()
    afx_msg void OnPaint();
};
