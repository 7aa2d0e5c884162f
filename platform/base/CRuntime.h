#pragma once
// The C-library conversions the program relies on, with the results of the platform's runtime
// whatever the C++ library does at the edges (overflow, no digits) and always in the C locale.
#include "platform/base/String.h"

// atoi: leading blanks, an optional sign, then digits; no digits give 0; out of range
// saturates at INT_MAX / INT_MIN as the platform's runtime does.
int TextToInt(const char* psz);

// sscanf(psz, "%f", &f) into a 32-bit float in the C locale; returns FALSE (and leaves *pf)
// when no number could be scanned.
BOOL ScanFloat(const char* psz, float* pf);

// _itoa: the text of a value in a radix from 2 to 36; negative values get a minus sign only
// in radix 10, as the platform's runtime does (other radixes show the 32-bit two's complement).
CString IntToText(int nValue, int nRadix = 10);
