#pragma once
// Whether the system has a font family of exactly this name (what enumerating the family on a
// device context finds).
#include "platform/base/Types.h"

BOOL GdiFontFamilyExists(const char* pszFamily);
