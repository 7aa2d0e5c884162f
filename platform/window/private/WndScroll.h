#pragma once
// The scroll bars of a window inside the layer: the room the window's own bars take from its
// client area, and the set-up of a scroll-bar control. Platform code only.
#include "platform/window/Wnd.h"
#include <QSize>

class CWndBridge;

// Width and height that the shown window bars take from the widget's area.
QSize ScrollBarsTake(const CWndBridge* b);
// Places the window's own bars at the edges of its client area (after that area changed).
void LayoutWindowScrollBars(CWndBridge* b);
// A scroll-bar control's rectangle: SBS_*ALIGN gives it the standard thickness at that edge.
void AlignScrollBarControl(CREATESTRUCT& cs);
// A scroll-bar control reports to its parent with WM_HSCROLL / WM_VSCROLL and its own handle.
void LinkScrollBarControl(CWndBridge* b);
