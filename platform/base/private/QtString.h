#pragma once
// The Qt side of the code-page boundary; only the platform layer includes this.
#include "platform/base/String.h"
#include <QString>

QString ToQString(const CString& str);
CString FromQString(const QString& str);
