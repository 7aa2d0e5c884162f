#include "tests/src/ui/SkinWindow.h"
#include <QWidget>              // the suite drives Qt: it grabs what windows show

BEGIN_MESSAGE_MAP(CSkinParent, CWnd)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()
