#pragma once
// The in-place editor of a text object: it holds the object being edited (none while no
// object is open for editing) and takes the characters typed into it.
#include "platform/base/String.h"
#include "platform/base/Geometry.h"
#include <functional>
#include <utility>
#include <vector>

class CRichChild;
class CNembraView;

class CObjectEditor
{
public:
    // Inserts typed characters at the caret of the edited object; without one, nothing is
    // edited and the characters have nowhere to go.
    void InsertText(const CString& strText);
    // Lays the edited object (and, with bLinked, the texts linked to it) out again and redraws it.
    void RefreshObject(BOOL bRelayout, BOOL bLinked);

    // Moves or resizes an object (none: the current one); a value of 0 leaves that one as it
    // is for a text or picture. A part carries its objects and boundaries with it.
    void SetObjectRect(CRichChild* pObject, int nLeft, int nTop, int nWidth, int nHeight);

    // ---- What undo and mouse editing ask of the editor ----
    // The text selection of the edited object (start and end character indexes).
    void GetSelection(int& nStart, int& nEnd) const { nStart = m_nSelStart; nEnd = m_nSelEnd; }
    void SetSelection(int nStart, int nEnd);
    // Drops the laid-out character boxes (and with bTracks the track cells) of an object,
    // so the next drawing lays it out again.
    void DiscardLayout(CRichChild* pObject, BOOL bTracks);
    // Frees what an object holds beyond its values: picture, caches and laid-out runs.
    void FreeObjectData(CRichChild* pObject);
    // A disc's text margin in units (a "Page" means the current part); every layout of the disc
    // sheet is made again. With bRefresh the margin is shown for a moment as the disc's outline.
    void SetTextMargin(CRichChild* pObject, int nMargin, BOOL bRefresh = FALSE);
    // The editor lets go of an object that stops being current or is freed.
    void LeaveObject(CRichChild* pObject);
    void ResetCharState();
    void StopCaret() {}
    // Places the discs: 1 Disc 1 upper, 2 Disc 1 lower, 3 the second repeats the first, 4 Disc 1
    // to the other place; as one undo step, each disc's objects moving with it.
    void SetDiscPosition(int nRequest, BOOL bRefresh, BOOL bShow);
    int m_nSelStart = 0;
    int m_nSelEnd = 0;
    // ---- end ----

    CNembraView* m_pView = nullptr;         // the view whose objects the editor works on
    CRichChild* m_pObject = nullptr;
    int m_nCaret = 0;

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
    void ClearPartBackground(CRichChild* pPart, BOOL bRefresh);
    BOOL IsPartCoveredByImage(CRichChild* pPart);
    // Hue, saturation and lightness of the current picture, its display remade by a worker
    // thread; bRecord makes the change one undo step.
    void SetImageHSL(int nHue, int nSaturation, int nLightness, BOOL bRecord);
    // The 10 ms watch (IDT_IMAGE_RENDER) over the worker: shows what it finished.
    void OnImageRenderTimer();
    // The current text's format as the Properties tool bar shows it.
    void UpdateFormatToolbar();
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

private:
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
