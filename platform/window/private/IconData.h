#pragma once
// What an icon or cursor handle points at (platform code only).
#include "platform/window/Cursor.h"
#include <QPixmap>
#include <QCursor>

struct HICON__
{
    QPixmap pixmap;
    QCursor cursor;
    bool bShared = false;       // the system's shapes and loaded resources are never freed
};

// Makes an icon handle from a picture; the caller owns it (DestroyIcon).
HICON CreateIconFromPixmap(const QPixmap& pixmap);
QPixmap PixmapFromIcon(HICON hIcon);
// The cursor a window shows: the shape set by SetCursor while the mouse is over it.
void ApplyCursorToWidget(class QWidget* pWidget, HCURSOR hCursor);
void SetCursorTargetWidget(class QWidget* pWidget);
