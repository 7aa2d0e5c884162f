#pragma once
// CImageList: a row of same-sized pictures (icons for menus, bars and dialogs) cut from a
// bitmap, with a mask colour that marks their transparent pixels.
#include "platform/window/WinDef.h"
#include "platform/base/Geometry.h"
#include <vector>

class CBitmap;
class CDC;
class QImage;

#define ILC_MASK        0x00000001
#define ILC_COLOR       0x00000000
#define ILC_COLORDDB    0x000000FE
#define ILC_COLOR4      0x00000004
#define ILC_COLOR8      0x00000008
#define ILC_COLOR16     0x00000010
#define ILC_COLOR24     0x00000018
#define ILC_COLOR32     0x00000020

#define ILD_NORMAL      0x00000000
#define ILD_TRANSPARENT 0x00000001

class CImageList
{
public:
    CImageList();
    ~CImageList();
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;
    BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow);
    BOOL DeleteImageList();
    BOOL IsCreated() const { return m_bCreated; }
    // Cuts the bitmap into pictures of the list's width; crMask marks the transparent pixels.
    // Returns the index of the first picture added, -1 on failure. With no room left (a list
    // made with no growth) the pictures past its room are left out.
    int Add(CBitmap* pbmImage, COLORREF crMask);
    int GetImageCount() const;
    BOOL GetImageSize(int* pcx, int* pcy) const;
    // A new icon of one picture; the caller destroys it. Null for a bad index.
    HICON ExtractIcon(int nImage) const;
    BOOL Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle) const;
    // The picture itself (platform use).
    const QImage* Image(int nImage) const;

private:
    BOOL m_bCreated = FALSE;
    int m_cx = 0;
    int m_cy = 0;
    UINT m_nFlags = 0;
    int m_nMax = 0;
    int m_nGrow = 0;
    std::vector<QImage> m_images;
};
