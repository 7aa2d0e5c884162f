#pragma once
// What the program's skinned dialogs share: the skin painted behind the whole client area, and
// the small caption icon each one loads for itself and must hand back when it closes.
#include "platform/window/Cursor.h"
#include "platform/window/Wnd.h"

class CDC;

// Paints the skin over pDlg's client rectangle from the skin's own origin.
void PaintDialogSkin(CWnd* pDlg, CDC* pDC);
// Takes the caption icon off pDlg and destroys it; hIcon is left empty (nothing happens when it is).
void ReleaseSmallIcon(CWnd* pDlg, HICON& hIcon);
