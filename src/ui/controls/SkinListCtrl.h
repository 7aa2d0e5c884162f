#pragma once
// A list control on the skin: while disabled it shows only the skin, no rows.
#include "platform/window/ListCtrl.h"

class CSkinListCtrl : public CListCtrl
{
    DECLARE_DYNAMIC(CSkinListCtrl)
protected:
    DECLARE_MESSAGE_MAP()
    afx_msg void OnPaint();
};
