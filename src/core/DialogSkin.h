#pragma once
// What the program's skinned dialogs share: the skin painted behind the whole client area, the
// small caption icon each one loads for itself and must hand back when it closes, and the
// placing of their controls as they lay themselves out.
#include "platform/window/Cursor.h"
#include "platform/window/Wnd.h"

class CDC;

// Paints the skin over pDlg's client rectangle from the skin's own origin.
void PaintDialogSkin(CWnd* pDlg, CDC* pDC);
// Takes the caption icon off pDlg and destroys it; hIcon is left empty (nothing happens when it is).
void ReleaseSmallIcon(CWnd* pDlg, HICON& hIcon);
// A child's window rectangle in its parent's client coordinates.
CRect ChildRect(CWnd* pParent, CWnd* pChild);
// Moves a child to (x, y) of its parent's client area, its size kept.
void MoveChild(CWnd* pParent, CWnd* pChild, int x, int y);
// Sets the window's height so that its client area ends at nClientBottom; its width is kept.
void FitClientHeight(CWnd* pDlg, int nClientBottom);
