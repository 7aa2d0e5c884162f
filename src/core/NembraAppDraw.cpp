// The application object's shared drawing: the skin, the gripper and the help pages.
#include "src/core/NembraApp.h"
#include "src/core/DrawUtil.h"
#include "src/core/ShowError.h"
#include "platform/shell/ShellOpen.h"
#include "platform/window/Resource.h"
#include <cstdlib>

void CNembraApp::PaintSkin(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom, int nOriginX, int nOriginY,
                           int nPattern)
{
    int nStep = 0;
    try {
        nStep = 1;
        if (!m_pSkinDC1 || !pDC) return;
        CDC* pSrc = nPattern == 2 && m_pSkinDC2 ? m_pSkinDC2 : m_pSkinDC1;
        nStep = 2;
        CBitmap* pBmp = pSrc->GetCurrentBitmap();
        BITMAP bm;
        // A new memory context holds a 1 x 1 monochrome bitmap until a pattern is selected.
        if (!pBmp || !pBmp->GetBitmap(&bm) || bm.bmBitsPixel == 1 || bm.bmWidth <= 0 || bm.bmHeight <= 0) {
            pDC->FillSolidRect(nLeft, nTop, nRight - nLeft, nBottom - nTop, RGB(0xB9, 0xB9, 0xB9));
            return;
        }
        nStep = 3;
        const int w = bm.bmWidth, h = bm.bmHeight;
        // The last grid lines at or before the rectangle's corner; an origin to the right of or
        // below the corner steps back so the rectangle is covered all the same.
        int x0 = nOriginX + w * (std::abs(nOriginX - nLeft) / w);
        int y0 = nOriginY + h * (std::abs(nOriginY - nTop) / h);
        while (x0 > nLeft) x0 -= w;
        while (y0 > nTop) y0 -= h;
        nStep = 4;
        for (int x = x0; x < nRight; x += w) {
            for (int y = y0; y < nBottom; y += h) {
                int dx = x < nLeft ? nLeft : x;
                int dy = y < nTop ? nTop : y;
                int cx = (x + w < nRight ? x + w : nRight) - dx;
                int cy = (y + h < nBottom ? y + h : nBottom) - dy;
                if (cx > 0 && cy > 0) pDC->BitBlt(dx, dy, cx, cy, pSrc, dx - x, dy - y, SRCCOPY);
            }
        }
    } catch (...) {
        ShowError(471, nStep);
    }
}

void CNembraApp::DrawGripper(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom)
{
    try {
        if (!pDC || !m_imgGripper.IsValid()) return;
        const int w = m_imgGripper.GetWidth(), h = m_imgGripper.GetHeight();
        const int x = nLeft + (nRight - nLeft) / 2 - w / 2;
        // Centred in the rectangle itself, wherever it lies in the context.
        const int y = nTop + (nBottom - nTop) / 2 - h / 2;
        CDC dcMem;
        dcMem.CreateCompatibleDC(pDC);
        void* pBits = nullptr;
        CBitmap bmp;
        if (!bmp.Attach(CreateDibSection(pDC, w, h, &pBits, 32))) return;
        auto* px = static_cast<DWORD*>(pBits);
        for (int row = 0; row < h; row++)
            for (int col = 0; col < w; col++) {
                COLORREF c = m_imgGripper.GetPixelColor(col, row);
                px[(size_t)row * (size_t)w + (size_t)col] = (DWORD)GetBValue(c) | ((DWORD)GetGValue(c) << 8) | ((DWORD)GetRValue(c) << 16);
            }
        CBitmap* pOld = dcMem.SelectObject(&bmp);
        pDC->TransparentBlt(x, y, w, h, &dcMem, 0, 0, w, h, RGB(0xFF, 0x00, 0xFF));
        dcMem.SelectObject(pOld);
    } catch (...) {
        ShowError(1018);
    }
}

BOOL CNembraApp::ShowHelp(CWnd* /*pWnd*/, UINT nContextId)
{
    // One page per help context in res/help; an unknown context opens the contents.
    CString strFolder = AfxGetResourceFolder() + "/help/";
    CString strPage = strFolder + IntToString((int)nContextId) + ".html";
    if (!ShellPathExists(strPage)) strPage = strFolder + IntToString(IDH_CONTENTS) + ".html";
    return ShellOpenUrl(strPage);
}
