#pragma once
// The window text of a skinned static, drawn on a transparent background in the control's own
// font (WM_GETFONT) from the top-left corner of the client area: line breaks start new lines,
// nothing wraps, and nothing is clipped unless the format asks for it.
#include "platform/window/Wnd.h"
#include "platform/gdi/Dc.h"

void DrawControlText(CWnd* pWnd, CDC* pDC, UINT nFormat);
