/*
 * Writes a region as text such as "(0,0,4,2)(0,2,6,4)" for tests to compare: GetRegionData is
 * asked for the size, then the data, and a mismatch between the two gives "error".
 */
#include "GdiTestUtil.h"
#include <vector>

std::string RegionRects(const CRgn& rgn)
{
    int n = rgn.GetRegionData(nullptr, 0);
    std::vector<char> buf((size_t)n);
    auto* data = reinterpret_cast<RGNDATA*>(buf.data());
    if (rgn.GetRegionData(data, n) != n) return "error";
    std::string s;
    auto* rects = reinterpret_cast<const RECT*>(buf.data() + data->rdh.dwSize);
    for (DWORD i = 0; i < data->rdh.nCount; i++) {
        const RECT& r = rects[i];
        s += "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
             std::to_string(r.bottom) + ")";
    }
    return s;
}
