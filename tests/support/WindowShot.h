#pragma once
// What a window and its controls show now, as the screen would get it (Qt's own rendering of
// the window with every child), and one pixel of it as a COLORREF. For suites that drive Qt.
#include "platform/window/Wnd.h"
#include <QImage>
#include <QWidget>

inline QImage WindowShot(CWnd& wnd)
{
    AfxPumpMessages();
    return wnd.GetQWidget()->grab().toImage();
}

inline COLORREF ShotPixel(const QImage& img, int x, int y)
{
    const QRgb c = img.pixel(x, y);
    return RGB(qRed(c), qGreen(c), qBlue(c));
}
