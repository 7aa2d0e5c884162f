#pragma once
// The button kit's shaded push button: an owner-drawn button whose face is generated from the
// button colour by a shade (noise, diagonal, horizontal or vertical shades, bumps), lighter
// while the mouse is over it, with an optional icon and its own caption font. Made with
// BS_CHECKBOX or BS_AUTOCHECKBOX it works in check mode: each click turns its check over, it
// stands pressed while checked and shows its first icon then, its second otherwise.
#include "platform/window/Controls.h"
#include <memory>

class CFont;
class QImage;

// Shade types
#define SHS_NOISE       0
#define SHS_DIAGSHADE   1
#define SHS_HSHADE      2
#define SHS_VSHADE      3
#define SHS_HBUMP       4
#define SHS_VBUMP       5
#define SHS_SOFTBUMP    6
#define SHS_HARDBUMP    7
#define SHS_METAL       8

class CShadeButton : public CButton
{
    DECLARE_DYNAMIC(CShadeButton)
public:
    CShadeButton();
    ~CShadeButton() override;

    // The face: shade type, grain of the noise (0 none), the hover brightening in percent,
    // how much of crColor is mixed into the button colour (0 to 100) and that colour.
    void SetShade(UINT shadeID = SHS_NOISE, BYTE granularity = 8, BYTE highlight = 10,
                  BYTE coloring = 0, COLORREF color = 0);
    // The caption's font; the button does not own it. Null: the window's font.
    void SetTextFont(CFont* pFont);
    CFont* GetTextFont() const { return m_pTextFont; }
    void SetTextColor(COLORREF crText) { m_crText = crText; }
    void SetIcon(HICON hIcon) { m_hIcon = hIcon; m_hIconOut = nullptr; }
    // The check mode's pair: hIconIn while checked, hIconOut while not.
    void SetIcon(HICON hIconIn, HICON hIconOut) { m_hIcon = hIconIn; m_hIconOut = hIconOut; }
    BOOL IsCheckMode() const { return m_bCheckMode; }
    // The icon the button shows now.
    HICON CurrentIcon() const;
    UINT GetShadeID() const { return m_nShadeID; }

    // The face for one state: 0 normal, 1 hot (mouse over), 2 pressed, 3 disabled.
    const QImage& FaceImage(int nState, int cx, int cy);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void PreSubclassWindow() override;

private:
    void MakeFaces(int cx, int cy);
    UINT m_nShadeID = SHS_NOISE;
    BYTE m_nGranularity = 8;
    BYTE m_nHighlight = 10;
    BYTE m_nColoring = 0;
    COLORREF m_crColor = 0;
    COLORREF m_crText = 0;
    CFont* m_pTextFont = nullptr;
    HICON m_hIcon = nullptr;
    HICON m_hIconOut = nullptr;
    BOOL m_bCheckMode = FALSE;
    std::unique_ptr<QImage[]> m_pFaces;  // one per state, made at the first draw of a size
};
