#pragma once
// How text objects are measured and drawn character by character: through the real fonts of a
// device context, or through fixed metrics that make a layout exact whatever fonts are
// installed. The layout and the drawing only ever see these interfaces.
#include "platform/gdi/GdiTypes.h"
#include "platform/base/Geometry.h"
#include <functional>
#include <memory>

class CDC;
class CFont;
class CRichChild;

// One character's advance and cell height and its font's descent, in label units.
struct CCharMetrics
{
    int cx = 0;
    int cy = 0;
    int nDescent = 0;
};

class CTextMeasure
{
public:
    virtual ~CTextMeasure() = default;
    // The font of the characters measured next; its height in tenths of a point, as the
    // object's font records hold it.
    virtual void SelectFont(const LOGFONT& lf) = 0;
    virtual CCharMetrics Measure(char ch) = 0;
};

// A font record as the layout and the drawing make it real: the height h (tenths of a point)
// becomes trunc(h x 1000 / LOGPIXELSY) logical units, goes to device units and is handed to
// the point-font creation, so the glyphs are h x 1000 / 720 label units high on any context
// whose logical unit is a label unit. The record itself is not changed.
BOOL CreateLayoutFont(CDC* pDC, const LOGFONT& lf, CFont& font);

// Measures with the fonts of a device context whose logical unit is one label unit. Advances
// are kept per font and size for the life of the program, so AutoFit's repeated passes and
// typing make no font again.
class CDCTextMeasure : public CTextMeasure
{
public:
    explicit CDCTextMeasure(CDC* pDC);
    ~CDCTextMeasure() override;
    void SelectFont(const LOGFONT& lf) override;
    CCharMetrics Measure(char ch) override;
    struct CFontMetrics;                    // one font's cached advances

private:
    CDC* m_pDC;
    LOGFONT m_lf{};
    CFontMetrics* m_pMetrics = nullptr;     // the cache entry of the font selected
    std::unique_ptr<CFont> m_pFont;         // made only when a character is not yet cached
    CFont* m_pOldFont = nullptr;
};

// Fixed metrics: every character is cy / 2 wide, cy = trunc(h x 1000 / 720) high (the height
// real fonts get), and the descent is cy / 5. A 7.2-point font is 50 x 100 with descent 20.
class CFixedTextMeasure : public CTextMeasure
{
public:
    void SelectFont(const LOGFONT& lf) override;
    CCharMetrics Measure(char ch) override;

private:
    int m_nHeight = 0;
};

// Where DrawTextObject puts characters and underlines: a device context, or a recorder.
class CTextCanvas
{
public:
    virtual ~CTextCanvas() = default;
    virtual void SelectFont(const LOGFONT& lf) = 0;     // height in tenths of a point
    virtual void SetColor(COLORREF cr) = 0;
    // One character with its reference point at (x, y), under the bottom text alignment.
    virtual void DrawChar(int x, int y, char ch) = 0;
    // A solid line of nWidth logical units in the text colour.
    virtual void DrawLine(int x1, int y1, int x2, int y2, int nWidth) = 0;
};

// The AutoFit size search of the text and track layouts, in tenths of a point: it starts at
// the first font's size raised to the next multiple of 5 and keeps to 25..5000 and 69 passes.
class CAutoFitSearch
{
public:
    explicit CAutoFitSearch(int nFirstHeight) : nSize((nFirstHeight / 5 + 1) * 5) {}
    // After a pass at nSize: FALSE when the search is over (bConverged says how it ended).
    bool Next(bool bFits);

    int nSize;
    int nFitted = -1;               // the largest size that fitted
    int nFailed = -1;               // the smallest that did not
    int nPasses = 0;
    bool bConverged = false;
};

// The passes of a layout: one without AutoFit; under AutoFit the size search, and when it ends
// without converging one more pass at the last size with AutoFit off, so lines overflow
// instead of failing.
void RunLayoutPasses(CRichChild* pObject, CAutoFitSearch& search, const std::function<bool(BOOL bFit)>& fnPass);

// What a character is to the line filling.
enum { LINE_CHAR = 0, LINE_BREAK = 1, LINE_END = 2, LINE_HIDDEN = 3, LINE_GAP = 4 };

// How a run of characters fills lines: a text's own rules, or a track list's.
struct CLineRules
{
    BOOL bWordWrap = FALSE;
    BOOL bSingleLine = FALSE;
    BOOL bFit = FALSE;                  // AutoFit: a line that does not fit fails the pass
    BOOL bDiscFit = FALSE;              // on a disc under AutoFit: the first line sinks until it fits
    BOOL bSecondSegment = FALSE;        // a line may go on beside the hole at the same height
    BOOL bFailWithoutBreak = TRUE;      // under AutoFit a full line without a break fails the pass
    int nSize = 0;                      // the AutoFit size written into the font records
    int nBandTop = 0, nBandBottom = 0;  // lines keep out of this band; equal: no band
    // Track lists say per character what it is (LINE_ values) and how wide it is, given its
    // measured width and a blank's; null for a text.
    std::function<int(int nIndex)> fnRole;
    std::function<int(int nIndex, int cx, int cxSpace)> fnWidth;
};
