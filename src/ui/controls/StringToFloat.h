#pragma once
// The number at the start of a text typed into a measurement edit, in single precision.
#include "platform/base/String.h"

// A "%f" scan in the C locale ("10.5" whatever the user's decimal sign); 0 for a text that
// does not begin with a number.
float StringToFloat(const CString& str);
