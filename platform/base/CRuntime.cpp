/*
 * Converts integers with hand-written digit loops and floats with sscanf under a temporary thread
 * locale. The functions are independent of each other.
 */
#include "platform/base/CRuntime.h"
#include <climits>
#include <clocale>
#include <cstdio>
#include <locale.h>

int TextToInt(const char* psz)
{
    if (!psz) return 0;
    const char* p = psz;
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\v' || *p == '\f') ++p;
    bool neg = false;
    if (*p == '+' || *p == '-') { neg = (*p == '-'); ++p; }
    long long v = 0;
    bool over = false;
    for (; *p >= '0' && *p <= '9'; ++p) {
        if (!over) {
            v = v * 10 + (*p - '0');
            // The bound is one past INT_MAX so that "-2147483648" still gets through. Beyond it v
            // stops growing while the remaining digits are skipped, which keeps the long long from
            // overflowing.
            if (v > (long long)INT_MAX + 1) over = true;
        }
    }
    if (neg) {
        v = -v;
        if (over || v < INT_MIN) return INT_MIN;
        return (int)v;
    }
    if (over || v > INT_MAX) return INT_MAX;
    return (int)v;
}

BOOL ScanFloat(const char* psz, float* pf)
{
    if (!psz || !pf) return FALSE;
    // A private C locale, so a user's decimal comma never changes what a file means.
    static locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", (locale_t)0);
    locale_t old = uselocale(cLocale);
    float f = 0.0f;
    int n = std::sscanf(psz, "%f", &f);
    // Restored before the result is tested, so the failure return leaves the caller's locale in
    // place too.
    uselocale(old);
    if (n != 1) return FALSE;
    *pf = f;
    return TRUE;
}

CString IntToText(int nValue, int nRadix)
{
    if (nRadix < 2 || nRadix > 36) return CString();
    char buf[40];
    char* p = buf + sizeof(buf);
    *--p = 0;
    bool neg = (nRadix == 10 && nValue < 0);
    // Unsigned negation also handles INT_MIN, whose magnitude 2147483648 does not fit an int.
    unsigned int u = neg ? 0u - (unsigned int)nValue : (unsigned int)nValue;
    do {
        unsigned int d = u % (unsigned)nRadix;
        *--p = (char)(d < 10 ? '0' + d : 'a' + d - 10);
        u /= (unsigned)nRadix;
    } while (u);
    if (neg) *--p = '-';
    return CString(p);
}
