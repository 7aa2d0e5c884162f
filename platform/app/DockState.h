#pragma once
// What a frame keeps of its bars between runs, under one profile section: per bar its id,
// whether it is shown, whether it floats and where; per dock bar the ids it holds, row by row.
#include "platform/base/Object.h"
#include "platform/base/Geometry.h"
#include <vector>

// In a dock bar's list, 0 ends a row, and an id with this bit names a bar that is elsewhere now
// (hidden or floating) but keeps its place for when it comes back.
#define DOCKSTATE_PLACEHOLDER 0x10000u

struct CControlBarInfo
{
    UINT m_nBarID = 0;
    BOOL m_bVisible = TRUE;
    BOOL m_bFloating = FALSE;
    CPoint m_pointPos;
    std::vector<UINT> m_arrBarID;       // for a dock bar: the bars it holds, as above

    bool operator==(const CControlBarInfo& o) const
    {
        return m_nBarID == o.m_nBarID && m_bVisible == o.m_bVisible && m_bFloating == o.m_bFloating
            && m_pointPos == o.m_pointPos && m_arrBarID == o.m_arrBarID;
    }
};

class CDockState : public CObject
{
public:
    // Reads the section; an entry that cannot be read ends the list there. An empty or missing
    // section gives an empty state.
    void LoadState(LPCTSTR lpszProfileName);
    // Writes the section, replacing what it held. FALSE when the profile could not be written.
    BOOL SaveState(LPCTSTR lpszProfileName) const;
    void Clear() { m_arrBarInfo.clear(); }

    std::vector<CControlBarInfo> m_arrBarInfo;
};
