#include "platform/app/DockState.h"
#include "platform/app/WinApp.h"
#include <cstdint>

namespace {
// One bar is one binary entry: id, visible, floating, x, y, the count of dock-bar ids, then the
// ids, each a 32-bit little-endian number.
const int kFixedFields = 6;
// More bars or ids than any frame has means the entry is damaged.
const uint32_t kMaxBars = 256;
const uint32_t kMaxIds = 1024;

void PutU32(std::vector<BYTE>& out, uint32_t n)
{
    for (int i = 0; i < 4; i++) out.push_back((BYTE)(n >> (8 * i)));
}

uint32_t GetU32(const std::vector<BYTE>& in, size_t nField)
{
    uint32_t n = 0;
    for (int i = 0; i < 4; i++) n |= (uint32_t)in[nField * 4 + (size_t)i] << (8 * i);
    return n;
}

CString BarEntry(uint32_t nBar)
{
    CString s;
    s.Format("Bar%u", nBar);
    return s;
}
}

void CDockState::LoadState(LPCTSTR lpszProfileName)
{
    Clear();
    CWinApp* pApp = AfxGetApp();
    if (!pApp) return;
    const uint32_t nBars = pApp->GetProfileInt(lpszProfileName, "Bars", 0);
    if (nBars > kMaxBars) return;
    for (uint32_t b = 0; b < nBars; b++) {
        std::vector<BYTE> data;
        if (!pApp->GetProfileBinary(lpszProfileName, BarEntry(b), data) || data.size() < kFixedFields * 4) break;
        const uint32_t nIds = GetU32(data, 5);
        if (nIds > kMaxIds || data.size() != (kFixedFields + (size_t)nIds) * 4) break;
        CControlBarInfo info;
        info.m_nBarID = GetU32(data, 0);
        info.m_bVisible = GetU32(data, 1) != 0;
        info.m_bFloating = GetU32(data, 2) != 0;
        info.m_pointPos = CPoint((int)(int32_t)GetU32(data, 3), (int)(int32_t)GetU32(data, 4));
        for (uint32_t i = 0; i < nIds; i++) info.m_arrBarID.push_back(GetU32(data, kFixedFields + i));
        m_arrBarInfo.push_back(info);
    }
}

BOOL CDockState::SaveState(LPCTSTR lpszProfileName) const
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp || m_arrBarInfo.size() > kMaxBars) return FALSE;
    BOOL bOK = TRUE;
    for (size_t b = 0; b < m_arrBarInfo.size(); b++) {
        const CControlBarInfo& info = m_arrBarInfo[b];
        if (info.m_arrBarID.size() > kMaxIds) return FALSE;
        std::vector<BYTE> data;
        for (uint32_t n : {(uint32_t)info.m_nBarID, (uint32_t)(info.m_bVisible ? 1 : 0), (uint32_t)(info.m_bFloating ? 1 : 0),
                           (uint32_t)info.m_pointPos.x, (uint32_t)info.m_pointPos.y, (uint32_t)info.m_arrBarID.size()})
            PutU32(data, n);
        for (UINT n : info.m_arrBarID) PutU32(data, n);
        bOK &= pApp->WriteProfileBinary(lpszProfileName, BarEntry((uint32_t)b), data.data(), (UINT)data.size());
    }
    // The count last: a state cut short by a failed write reads as the bars written before.
    bOK &= pApp->WriteProfileInt(lpszProfileName, "Bars", (int)m_arrBarInfo.size());
    return bOK;
}
