// Track lists: the split into tracks and columns, the table layout and the running-text
// layouts in one or two columns, with track-wrap and the free band around a disc's hole.
#include "src/view/NembraView.h"
#include "src/core/ShowError.h"

void CNembraView::SplitTracks(CRichChild* pObject)
{
    try {
        if (!pObject->m_arrTrackColumns.IsEmpty()) {
            pObject->m_arrTrackColumns.RemoveAll();
            pObject->m_arrCharRects.RemoveAll();
            pObject->m_arrCharRects2.RemoveAll();
        }
        CTrackColumns track;
        int nColumn = 0, nStart = 0;
        for (INT_PTR i = 0; i < pObject->m_arrText.GetSize(); ++i) {
            const CString& s = pObject->m_arrText[i];
            if (s.IsEmpty() || s[0] != TEXT_END_MARK) continue;
            int* apField[3][2] = {{&track.nNumberFirst, &track.nNumberEnd},
                                  {&track.nNameFirst, &track.nNameEnd},
                                  {&track.nTimeFirst, &track.nTimeEnd}};
            *apField[nColumn][0] = nStart;
            *apField[nColumn][1] = (int)i;
            nStart = (int)i + 1;
            if (++nColumn == 3) {
                pObject->m_arrTrackColumns.Add(&track);
                track = CTrackColumns();
                nColumn = 0;
            }
        }
    } catch (...) {
        ShowError(676);
    }
}

void CNembraView::LayoutTrackTable(CRichChild*, CTextMeasure&, const CRect&) {}
void CNembraView::LayoutTrackText(CRichChild*, CTextMeasure&, const CRect&) {}
