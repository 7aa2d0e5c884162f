/*
 * Writes an edited cell's text back into the album field, which holds all tracks as one marked
 * string, and leaves the rest of that string as it was.
 */
#include "src/album/TrackListGrid.h"
#include "src/view/NembraView.h"
#include "src/model/RichChild.h"

IMPLEMENT_DYNAMIC(CTrackListGrid, CListCtrl)

void CTrackListGrid::UpdateCell(const CString& strText)
{
    CNembraView* pView = GetDesignView();
    const int nRows = GetItemCount();
    // Tracks count from 1, and the last row's item data is taken as the highest track number.
    if (!pView || m_nCurTrack <= 0 || nRows == 0 || m_nCurTrack > (int)GetItemData(nRows - 1)) return;
    if (m_nCurColumn < 1 || m_nCurColumn > 3) return;
    const CString strField = pView->GetAlbumField(m_wndEdit.m_strField);
    // Blocks end with 0x08, three to a track: number, name, time.
    int nBlock = 1, nTrack = 1, nAt = 0;
    // Stops at the first character of the wanted block: track 2, column 3 lies behind five marks.
    while (nAt < strField.GetLength() && !(nTrack == m_nCurTrack && nBlock == m_nCurColumn)) {
        if (strField[nAt] == TEXT_END_MARK) {
            if (++nBlock > 3) {
                nBlock = 1;
                nTrack++;
            }
        }
        nAt++;
    }
    // The field ended before that block, so nothing is written.
    if (nTrack != m_nCurTrack || nBlock != m_nCurColumn) return;
    int nEnd = nAt;
    while (nEnd < strField.GetLength() && strField[nEnd] != TEXT_END_MARK) nEnd++;
    CString strNew(strText);
    strNew.Replace("\r\n", "\r");
    pView->SetAlbumField(m_wndEdit.m_strField, strField.Left(nAt) + strNew + strField.Mid(nEnd), TRUE);
}

void CTrackListGrid::RedrawCurrentTrack()
{
    Invalidate(FALSE);
}
