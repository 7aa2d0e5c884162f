#pragma once
// The track grid of the Text Editor panel: the track-list field shown as rows of number, name
// and time cells, edited in place. So far the fields its cell editor uses and the writing of
// the edited cell into the field.
#include "platform/window/ListCtrl.h"
#include "src/ui/controls/InPlaceEdit.h"

class CTrackListGrid : public CListCtrl
{
    DECLARE_DYNAMIC(CTrackListGrid)
public:
    // Replaces the current cell's block of the track-list field with the text ("\r\n" kept
    // as "\r") and shows the field in the panel again.
    void UpdateCell(const CString& strText);
    // Redraws the rows around the current and the previous track.
    void RedrawCurrentTrack();

    // The smallest widths of the number, name and time columns; the Text Editor panel's
    // default width is their sum with its frame.
    int m_nMinNumberWidth = 28;
    int m_nMinNameWidth = 64;
    int m_nMinTimeWidth = 36;
    CString m_strDragEdge;              // "Left", "Right", "Edge" or empty
    int m_nCurTrack = -1;               // track number of the cell being edited; -1 or 0 none
    int m_nCurColumn = -1;              // 1 number, 2 name, 3 time
    CInPlaceEdit m_wndEdit;             // the cell editor, a child of the grid
};
