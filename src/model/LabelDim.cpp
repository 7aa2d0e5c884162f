/*
 * Stores and loads one label template as a fixed row of fields. Both directions must keep the same
 * order, and the schema is not consulted, so a field added or moved here changes how existing
 * files are read.
 */
#include "src/model/LabelDim.h"
#include "src/model/DesignVersion.h"
#include "src/model/LabelModelView.h"

IMPLEMENT_SERIAL(CLabelDim, CObject, VERSIONABLE_SCHEMA | DESIGN_VERSION)

void CLabelDim::Serialize(CArchive& ar)
{
    try {
        if (ar.IsStoring()) {
            ar << m_nKind << m_strName << m_nPage1 << m_nPage2;
            ar << (int)m_sizePage1.cx << (int)m_sizePage1.cy << (int)m_sizePage2.cx << (int)m_sizePage2.cy;
            ar << m_nLeft1 << m_nLeft2 << m_nTop1 << m_nTop2 << m_nWidth1 << m_nWidth2
               << m_nHeight1 << m_nHeight2 << m_bFolded << m_nTabWidth;
            // All the rectangles are written, with no count before them, so the array size is part
            // of the format.
            for (const CRect& rc : m_rcExtra)
                ar << (int)rc.left << (int)rc.top << (int)rc.right << (int)rc.bottom;
            return;
        }
        int cx = 0, cy = 0;
        ar >> m_nKind >> m_strName >> m_nPage1 >> m_nPage2;
        ar >> cx >> cy;
        m_sizePage1 = CSize(cx, cy);
        ar >> cx >> cy;
        m_sizePage2 = CSize(cx, cy);
        ar >> m_nLeft1 >> m_nLeft2 >> m_nTop1 >> m_nTop2 >> m_nWidth1 >> m_nWidth2
           >> m_nHeight1 >> m_nHeight2 >> m_bFolded >> m_nTabWidth;
        for (CRect& rc : m_rcExtra) {
            int l, t, r, b;
            ar >> l >> t >> r >> b;
            rc = CRect(l, t, r, b);
        }
    } catch (...) {
        // Rethrown after the message so that the archive can delete the half-read object.
        ShowModelError("Error 702");
        throw;
    }
}
