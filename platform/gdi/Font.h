#pragma once
// CFont: a LOGFONT made real through fontconfig (Arial, Times New Roman and Courier New give
// their metric-compatible faces).
#include "platform/gdi/GdiObject.h"
#include "platform/base/String.h"

class CDC;

class CFont : public CGdiObject
{
public:
    static CFont* FromHandle(HFONT hFont);
    operator HFONT() const { return (HFONT)m_hObject; }

    BOOL CreateFontIndirect(const LOGFONT* lpLogFont);
    BOOL CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight,
                    BYTE bItalic, BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet,
                    BYTE nOutPrecision, BYTE nClipPrecision, BYTE nQuality,
                    BYTE nPitchAndFamily, LPCTSTR lpszFacename);
    // Heights in tenths of a point: the height becomes -|LOGPIXELSY x h / 720| in the
    // context's logical units (truncated, then mapped), the screen's when pDC is null.
    BOOL CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC = nullptr);
    BOOL CreatePointFontIndirect(const LOGFONT* lpLogFont, CDC* pDC = nullptr);
    int GetLogFont(LOGFONT* pLogFont) const;
};

HFONT CreateFontIndirect(const LOGFONT* lplf);
// The face fontconfig gives for a LOGFONT face name (for example "Liberation Sans" for "Arial").
CString GdiResolveFaceName(const char* pszFace, int nWeight, BOOL bItalic);
// TRUE when the face itself is installed, or one made to its metrics (Liberation for Arial,
// Times New Roman and Courier New).
BOOL GdiFaceInstalled(const char* pszFace);
