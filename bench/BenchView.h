#pragma once
// The label view the benchmarks measure: a visible view of the given size with the label papers
// loaded and the default parts of a jewel case in the given disc layout ("Single" or "Double").
#include "src/view/NembraView.h"

inline CNembraView& MakeBenchView(int cx, int cy, const char* pszDiscLayout)
{
    auto* pView = new CNembraView;
    CNembraView& v = *pView;
    v.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, cx, cy), nullptr, 1);
    v.LoadLabelPapers();
    v.m_strDiscLayout = pszDiscLayout;
    v.m_strCaseKind = "Jewel";
    v.CreateDefaultParts();
    return v;
}
