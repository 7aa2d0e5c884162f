#pragma once
// The in-place editor of text and track-list objects and the formatting engine: it keeps the
// caret and the selection of the view's current object, draws them by inverting pixels of the
// part bitmaps, takes keys and typed characters, cuts and inserts text. A hidden child window
// of the view, so that it owns its timers.
#include "platform/base/Collections.h"
#include "platform/base/String.h"
#include "platform/window/Wnd.h"
#include "platform/base/Geometry.h"
#include <functional>
#include <utility>
#include <vector>

class CRichChild;
class CNembraView;
class CDC;

class CObjectEditor : public CWnd
{
public:
    CObjectEditor() = default;
    CObjectEditor(const CObjectEditor&) = delete;
    CObjectEditor& operator=(const CObjectEditor&) = delete;

    // The view's current object, and the first of its objects with a name (null: none).
    CRichChild* GetCurrentObject();
    CRichChild* FindObjectByName(const CString& strName);

    // The selection of a Text/Track current object (else 0, 0); elements nStart up to, not
    // including, nEnd; equal values are a caret before nStart.
    void GetSelection(int& nStart, int& nEnd);
    // Orders the range and stores it; in a track list a range over several cells grows to
    // whole cells.
    void SetSelection(int nStart, int nEnd);
    // The element at a point: in part-bitmap pixels, or with bViewCoords in client pixels.
    int HitTestChar(CPoint point, BOOL bViewCoords);
    // A click (nFlags 999: by the right button) and a drag in a Text/Track object.
    void OnMouseDown(CRichChild* pObject, CPoint point, UINT nFlags);
    void OnMouseDrag(CPoint point);
    // Erases the marks of an object that loses the selection.
    void LeaveObject(CRichChild* pObject);
    // One plain state per character rectangle of the current object.
    void ResetCharState();
    // The renderer's two stages: bitmaps cleared (1044), bitmaps drawn (1045).
    void OnPaintPhase(int nStage);
    // Draws caret and selection of an object (null: the current one) by inversion, or with
    // bClear erases every mark; with bRepaint the object is shown at once.
    void DrawCaret(CRichChild* pObject, BOOL bClear, BOOL bRepaint);
    void StartCaret();
    void StopCaret();

    // Keys as the view pre-translates them; the answer is not used, so keys also reach their
    // normal destination.
    BOOL PreTranslateKey(MSG* pMsg);
    void MoveCaret(UINT nKey, BOOL bDraw);
    void ExtendSelection(CRichChild* pObject, UINT nKey);
    void NextTrackCell(CRichChild* pObject);

    // Inserts at the caret into every selected object (linked copies too).
    void InsertText(const CString& strText);
    // Deletes the selection, or with a caret the element before it; with bKey whole track rows
    // go when the selection runs over them.
    void CutText(BOOL bCaret, BOOL bKey);
    void RenumberTracks(CRichChild* pObject);
    // Lays the current object (with bLinked its linked copies) out again; with bRepaint shows it.
    void RefreshObject(BOOL bLinked, BOOL bRepaint);

    // Moves or resizes an object (none: the current one); a value of 0 leaves that one as it
    // is for a text or picture. A part carries its objects and boundaries with it.
    void SetObjectRect(CRichChild* pObject, int nLeft, int nTop, int nWidth, int nHeight);

    // Drops the laid-out character boxes (and with bWithCells the track cells) of a Text/Track
    // object, so the next drawing lays it out again.
    void DiscardLayout(CRichChild* pObject, BOOL bWithCells);
    // Frees an object and everything it owns.
    void FreeObjectData(CRichChild* pObject);
    // Forgets caret and selection and frees every object of the design.
    void FreeAllObjects();

    // The font (Text/Track only) or colour (not of a "Page" or "Image") in effect at an
    // element: the nearest record at or before it; null when there is none.
    const LOGFONT* GetFontAt(CRichChild* pObject, int nIndex);
    const COLORREF* GetColorAt(CRichChild* pObject, int nIndex);
    // Drops every record equal to the one in effect before it.
    void MergeFontRuns(CRichChild* pObject);
    void MergeColorRuns(CRichChild* pObject);
    void ShowLastTrackTip();

    // A disc's text margin in units (a "Page" means the current part); every layout of the disc
    // sheet is made again. With bRefresh the margin is shown for a moment as the disc's outline.
    void SetTextMargin(CRichChild* pObject, int nMargin, BOOL bRefresh = FALSE);
    // Places the discs: 1 Disc 1 upper, 2 Disc 1 lower, 3 the second repeats the first, 4 Disc 1
    // to the other place; as one undo step, each disc's objects moving with it.
    void SetDiscPosition(int nRequest, BOOL bRefresh, BOOL bShow);
    // The formatting side: the tool bars follow the selection; a part loses its background.
    void UpdateFormatToolbar();
    void ClearPartBackground(CRichChild* pPart, BOOL bRefresh);
    // Timer 1046: swaps in the picture the re-render worker finished.
    void OnImageRenderTimer();

    CWordArray m_arrCharState;              // per character rectangle: 0 plain, 1 caret, 2 selected
    int m_nStartRow = 0, m_nEndRow = 0;     // track rows of the selection's ends
    int m_nStartCol = 0, m_nEndCol = 0;     // their columns: 1 number, 2 title, 3 time
    int m_nSelStart = 0;
    int m_nSelEnd = 0;
    int m_nFrameRow = -1, m_nFrameCol = -1; // the track cell framed last
    int m_nShownStart = -2, m_nShownEnd = -2;   // shown by the last drag step; -2 none
    int m_nAnchor = 0;                      // where a mouse or Shift selection started
    int m_nCaretX = -1;                     // pixel column kept for Up and Down; -1 none
    BYTE m_bKeyGate = 1;                    // key messages are handled while set
    BYTE m_bTipPending = 0;                 // the last-track tip is to be shown

    CNembraView* m_pView = nullptr;         // the view whose objects the editor works on

    // ---- formatting ----
    // The per-character commands change the selected runs, or with only a caret the whole
    // text; their callers wrap them in one undo step ("prevFont"/"nextFont" and the like).
    void SetFontFace(const CString& strFace);
    void SetFontSize(const CString& strSize);       // points, or "AutoFit"
    void SetColor(COLORREF crColor, BOOL bRefresh); // texts per character, parts their fill
    void SetBold();                                 // each toggles what the selection shows
    void SetItalic();
    void SetUnderline();
    void AlignLeft(BOOL bRefresh);
    void AlignRight(BOOL bRefresh);
    void AlignCenter(BOOL bRefresh);
    void SetWrapStyle(const CString& strWrap);
    void SetTrackNumbers(const CString& strMode);
    void ApplyTrackLayout(const CString& strLayout, BOOL bRefresh);
    void SetAngle(const CString& strAngle);
    void SetLinkText(BOOL bOn, BOOL bRefresh);
    // The album field of each linked text (none: of every one) becomes its text; bTimeOnly
    // refreshes only the "Time" texts among the plain ones.
    void RefreshLinkedText(CRichChild* pObject, BOOL bTimeOnly);
    // Pictures (none: the current object).
    void SetAspectLock(BOOL bOn, BOOL bRefresh);
    void BringToFront(CRichChild* pImage);
    void SetAsBackground(CRichChild* pImage, BOOL bRefresh);
    // A part's fill and its background picture (none: the current object).
    BOOL IsPartCoveredByImage(CRichChild* pPart);
    // Hue, saturation and lightness of the current picture, its display remade by a worker
    // thread; bRecord makes the change one undo step.
    void SetImageHSL(int nHue, int nSaturation, int nLightness, BOOL bRecord);
    // The current text's format as the Properties tool bar shows it.
    void RefreshPropertyBar();

    // What the selection shows: a face or size only when all agree (else empty), each style
    // only when every element has it.
    struct CFormatState
    {
        CString strFace;
        CString strSize;                // "12.0", "12.0 (AutoFit)"
        BOOL bBold = FALSE;
        BOOL bItalic = FALSE;
        BOOL bUnderline = FALSE;
    };
    CFormatState GetSelectionFormat();
    CFormatState m_formatShown;         // as UpdateFormatToolbar found it last

    // The worker's passes since the program started, and a call it makes before each pass
    // (on its own thread; empty: none), so a test can hold a pass while it changes values.
    static int GetImageRenderPasses();
    static void SetImageRenderPassHook(std::function<void()> fnBeforePass);


protected:
    DECLARE_MESSAGE_MAP()
    afx_msg void OnTimer(UINT_PTR nIDEvent);

private:
    // The character of an element ('\0' outside the text), and which columns a track list shows
    // ("trackNumbers"; titles always show).
    static char CharAt(const CRichChild* pObject, INT_PTR nIndex);
    static BOOL NumbersShown(const CRichChild* pObject);
    static BOOL TimesShown(const CRichChild* pObject);
    // The track cells of an object, split first when the layout has not made them.
    void EnsureCells(CRichChild* pObject);
    // Row and column of the cell holding an element; FALSE when none holds it.
    BOOL FindCell(CRichChild* pObject, int nIndex, int& nRow, int& nCol);
    // First and end-mark index of a cell (column 1 to 3) of a row.
    static void CellRange(const CRichChild* pObject, int nRow, int nCol, int& nFirst, int& nEnd);
    // The character rectangle of an element in part-bitmap pixels.
    CRect CharPixelRect(CRichChild* pObject, int nIndex);
    // The caret bar at an element's leading edge, inverted in a part bitmap.
    void InvertRotatedRect(CDC* pDC, const CRect& rc, const CString& strAngle);
    // The frame of inverted lines around the selected cells of a track list; with bClear only
    // the frame drawn before is erased.
    void DrawCellFrame(CRichChild* pObject, CDC* pDC, BOOL bClear);
    // The text rectangle turned by the object's angle within its part, in part pixels.
    CRect GetRotatedTextRect(CRichChild* pObject);
    // Deletes the elements from nLast down to nFirst of one object.
    void CutRange(CRichChild* pObject, int nFirst, int nLast, BOOL bRows, BOOL bRange);
    // The prev/next text, font, colour and underline undo values of an object.
    void RecordTextUndo(CRichChild* pObject, BOOL bNext);
    // Every object of the view's selection.
    void SelectedObjects(CTypedPtrArray<CObArray, CRichChild*>& arr);
    // The caret goes to an element and the marks are drawn again.
    void PlaceCaret(CRichChild* pObject, int nIndex);

    CRect m_rcFrame;                        // where the cell frame was drawn, to erase it
    // Whether element i of the current object is selected for formatting.
    BOOL IsFormatSelected(const CRichChild* pObject, INT_PTR i) const;
    // The selected runs, each first..last, the end mark after a run joining it.
    std::vector<std::pair<INT_PTR, INT_PTR>> SelectedRuns(const CRichChild* pObject) const;
    void ChangeFonts(const std::function<void(LOGFONT&)>& change);
    void ToggleStyle(int nStyle, int nError);
    void SetAlignment(const char* pszAlignment, BOOL bRefresh, int nError);
    void SetTextAttribute(CString (CRichChild::*pAccessor)(const CString&), const CString& strValue, int nError);
    // The first background picture of a part's kind, and the kind of a part's fill.
    int PartBackgroundKind(const CRichChild* pPart) const;
    void RemoveObject(CRichChild* pObject);
};
