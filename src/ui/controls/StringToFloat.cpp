/*
 * Scans a float from text, starting from a preset zero.
 */
#include "src/ui/controls/StringToFloat.h"
#include "platform/base/CRuntime.h"

float StringToFloat(const CString& str)
{
    float f = 0.0f;
    ScanFloat(str.GetString(), &f);
    return f;
}
