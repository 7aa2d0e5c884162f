// Placing the label parts of the open design on the two chosen label papers: the disc paper
// for sheet 1, the insert paper for sheets 2 and 3.
#include "src/view/NembraView.h"
#include "src/core/NembraApp.h"
#include "src/core/ShowError.h"
#include "platform/base/CRuntime.h"
#include "platform/base/Exceptions.h"

CUndoRecordingOff::CUndoRecordingOff(CNembraView& view) : m_view(view)
{
    m_view.m_bUndoEnabled = FALSE;
}

CUndoRecordingOff::~CUndoRecordingOff()
{
    m_view.m_bUndoEnabled = TRUE;
}

void CNembraView::ApplyLabelPaper()
{
    try {
        CUndoRecordingOff recordingOff(*this);
        DeleteDiscRegions();
        // Placing the parts is not an edit: whatever could be undone before is gone.
        TruncateUndoList(0, TRUE);
        m_nUndoPos = -1;
        MatchInsertPaperToCase();
        // Both papers are looked up inside the list, whatever the indexes hold.
        const CLabelDim D = *GetDiscPaper();
        const CLabelDim I = *GetInsertPaper();
        if (D.m_sizePage1.cy == 5500) theApp.m_settings.m_nDiscPosition = 1;   // the disc printer's sheet
        const int nPosition = theApp.m_settings.m_nDiscPosition;
        const BOOL bFirstPlace = nPosition == 1 || (nPosition == 3 && m_strDiscLayout == "Single");
        for (INT_PTR i = 0; i < m_arrObjects.GetSize(); ++i) {
            CRichChild* p = m_arrObjects[i];
            if (!p) throw CInvalidArgException();        // a design with a hole in its list
            const CString& strName = p->m_strName;
            if (strName == "Page 1") {
                p->Width(D.m_sizePage1.cx);
                p->Height(D.m_sizePage1.cy);
            } else if (strName == "Page 2") {
                p->Width(I.m_sizePage1.cx);
                p->Height(I.m_sizePage1.cy);
            } else if (strName == "Page 3") {
                p->Width(I.m_sizePage2.cx);
                p->Height(I.m_sizePage2.cy);
            } else if (strName == "Front Cover") {
                p->m_strPage = IntToText(I.m_nPage1);
                // The objects keep their place on the front half: a folded cover keeps its
                // right half, an unfolded one grows to the left.
                if (p->m_bFolded && !I.m_bFolded) {
                    p->Width(p->Width() / 2);
                    p->Left(p->Left() + p->Width());
                } else if (!p->m_bFolded && I.m_bFolded) {
                    p->Left(p->Left() - p->Width());
                    p->Width(p->Width() * 2);
                }
                p->m_bFolded = I.m_bFolded;
                m_wndObjectEditor.SetObjectRect(p, I.m_nLeft1, I.m_nTop1, I.m_nWidth1, I.m_nHeight1);
            } else if (strName == "Back Cover") {
                p->m_strPage = IntToText(I.m_nPage2);
                p->m_nSpineWidth = I.m_nTabWidth;
                m_wndObjectEditor.SetObjectRect(p, I.m_nLeft2, I.m_nTop2, I.m_nWidth2, I.m_nHeight2);
            } else if (strName == "Disc 1" || strName == "Disc 2") {
                // Position 2, and 3 with two discs, exchange the two places.
                const BOOL bItem1 = (strName == "Disc 1") == (bFirstPlace != FALSE);
                if (bItem1) m_wndObjectEditor.SetObjectRect(p, D.m_nLeft1, D.m_nTop1, D.m_nWidth1, D.m_nHeight1);
                else m_wndObjectEditor.SetObjectRect(p, D.m_nLeft2, D.m_nTop2, D.m_nWidth2, D.m_nHeight2);
            }
        }
    } catch (...) {
        ShowError(117);
    }
}
