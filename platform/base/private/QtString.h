#pragma once
// The Qt side of the code-page boundary; only the platform layer includes this.
#include "platform/base/String.h"
#include <QString>

// Program text as Qt shows it. A file name's escapes (Cp1252.h) show as the characters they
// stand for, so titles and messages give a file's real name; an escaped byte that is not
// UTF-8 shows as U+FFFD, as Qt's own file lists show it.
QString ToQString(const CString& str);
// Text from Qt (typed by the user): characters Windows-1252 lacks become '?'.
CString FromQString(const QString& str);
// A path from Qt (a file dialog, a standard folder), carried whole as Cp1252.h describes.
CString FromQStringName(const QString& str);
