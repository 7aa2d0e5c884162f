#pragma once
// Text and track-list objects for the suites that lay out and draw them: one object on a part
// (or on a part's tab), its rectangle relative to that object, one font record and one colour at
// the first character, nothing underlined.
#include "src/view/NembraView.h"
#include <cstring>
#include <string>

struct TextObjectSpec
{
    const char* pszName = "Text";
    const char* pszType = "Text";           // "Text" or "Track"
    const char* pszOn = "Front Cover";      // the part, or a tab of one, the rectangle is in
    CRect rc;
    std::string strText;                    // with its end marks
    int nHeight = 72;
    int nWeight = 400;
    COLORREF cr = 0;
    const char* pszWrap = "Word-Wrap";
    const char* pszAlignment = "Left";
    const char* pszAngle = "0 degrees";
    const char* pszLayout = nullptr;        // the text layout, left as a new object has it when null
    const char* pszNumbers = nullptr;       // the track numbers, likewise
};

inline LOGFONT ArialFont(int nHeight, int nWeight = 400)
{
    LOGFONT lf{};
    lf.lfHeight = nHeight;
    lf.lfWeight = nWeight;
    lf.lfCharSet = 1;
    std::strcpy(lf.lfFaceName, "Arial");
    return lf;
}

inline CRichChild* AddTextObject(CNembraView& v, const TextObjectSpec& s)
{
    CRichChild* pOn = v.FindObject(s.pszOn);
    auto* p = new CRichChild;
    p->m_strName = s.pszName;
    p->m_strType = s.pszType;
    p->m_strPart = pOn->m_strPart;
    p->m_strPage = pOn->m_strPage;
    p->m_nLeft = pOn->m_nLeft + s.rc.left;
    p->m_nTop = pOn->m_nTop + s.rc.top;
    p->m_nWidth = s.rc.Width();
    p->m_nHeight = s.rc.Height();
    p->m_strWrapStyle = s.pszWrap;
    p->m_strAlignment = s.pszAlignment;
    p->m_strAngle = s.pszAngle;
    if (s.pszLayout) p->m_strTextLayout = s.pszLayout;
    if (s.pszNumbers) p->m_strTrackNumbers = s.pszNumbers;
    p->SetText(s.strText.c_str());
    const INT_PTR n = p->m_arrText.GetSize();
    p->m_arrFonts.SetSize(n);
    p->m_arrColors.SetSize(n);
    p->m_arrUnderline.SetSize(n);
    if (n > 0) {
        const LOGFONT lf = ArialFont(s.nHeight, s.nWeight);
        p->m_arrFonts.SetAt(0, &lf);
        p->m_arrColors.SetAt(0, &s.cr);
    }
    for (INT_PTR i = 0; i < n; ++i) p->m_arrUnderline[i] = 0;
    v.m_arrObjects.Add(p);
    return p;
}
