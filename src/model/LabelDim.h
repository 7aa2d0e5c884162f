#pragma once
// One label-paper template: where the two printable items of a kind of label stock lie on its
// sheets (the two discs of a disc-label sheet, or the front and back inserts of a case).
#include "platform/base/Geometry.h"
#include "src/model/Archive.h"

class CLabelDim : public CObject
{
    DECLARE_SERIAL(CLabelDim)
public:
    CLabelDim() = default;
    CLabelDim(const CLabelDim& src) = default;
    CLabelDim& operator=(const CLabelDim& src) = default;

    void Serialize(CArchive& ar) override;
    BOOL IsPrintOnDisc() const { return m_sizePage1.cx == 5500 && m_sizePage1.cy == 5500; }

    int m_nKind = 0;                    // 0 disc-label sheet, 1 jewel-case insert, 2 DVD-case insert
    CString m_strName;
    int m_nPage1 = 0;                   // sheet of item 1: 1 disc paper, 2 insert paper
    int m_nPage2 = 0;                   // sheet of item 2: 0 disc paper, 2 or 3 insert paper
    CSize m_sizePage1;                  // 5500 x 5500: the sheet of a printer that prints on discs
    CSize m_sizePage2;
    int m_nLeft1 = 0, m_nLeft2 = 0;
    int m_nTop1 = 0, m_nTop2 = 0;
    int m_nWidth1 = 0, m_nWidth2 = 0;   // a disc paper: the outer diameter
    int m_nHeight1 = 0, m_nHeight2 = 0; // a disc paper: the hole diameter
    int m_bFolded = 0;                  // item 1 is a folded booklet, the front the right half
    int m_nTabWidth = 0;                // the tabs at both ends of item 2
    CRect m_rcExtra[6];
};
