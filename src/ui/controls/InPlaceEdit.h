#pragma once
// The album-field edits of the Text Editor panel and the cell editor of its track grid: every
// change is written into the design's album field at once, as one undo step.
#include "platform/window/Controls.h"

class CNembraView;
class CTrackListGrid;

class CInPlaceEdit : public CEdit
{
    DECLARE_DYNAMIC(CInPlaceEdit)
public:
    // Ctrl+Z and Ctrl+Y go to the design; in a track cell Tab, Up and Down move to the next
    // cell; Enter puts one line break at the caret.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    CString m_strField;                 // "Artist", "Year", "Track List - Disc 2", ...
    int m_nBreakPos = -1;               // where a line break is still to go in; -1 none
    int m_nRowHeight = 0;               // pixels; the panel lays its edits out by it

protected:
    DECLARE_MESSAGE_MAP()
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnUpdate();
    afx_msg void OnFocusGained();
    afx_msg void OnFocusLost();

private:
    BOOL IsTrackField() const;
    CTrackListGrid* Grid() const;
    void WriteField();
    // The grid's click at a point of its own, with its edge-drag state cleared for it, and the
    // matching button release in the editor.
    void ClickIntoGrid(CPoint ptGrid);
    void MoveToNextRow();
    void MoveToRowAcross(BOOL bDown);
    BOOL m_bWriting = FALSE;
};

// The design view: the main frame's active view; null without one.
CNembraView* GetDesignView();
