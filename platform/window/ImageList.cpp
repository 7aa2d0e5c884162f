/*
 * Cuts bitmaps into pictures of one width, keeps them as images and draws them or makes icons of
 * them by index. Create must come first, since it sets the size and room that Add works with. The
 * mask colour is applied once, as pictures are added, so drawing relies on their alpha alone.
 * Image checks the index for both ExtractIcon and Draw.
 */
#include "platform/window/ImageList.h"
#include "platform/base/private/QtGeometry.h"
#include "platform/window/private/IconData.h"
#include "platform/gdi/Dc.h"
#include <QImage>
#include <QPainter>

CImageList::CImageList() = default;
CImageList::~CImageList() = default;

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow)
{
    // Add divides by the width, so zero must be refused here.
    if (cx <= 0 || cy <= 0 || nInitial < 0 || nGrow < 0) return FALSE;
    m_images.clear();
    m_cx = cx;
    m_cy = cy;
    m_nFlags = nFlags;
    // nInitial is room, not a count of pictures: the list starts empty.
    m_nMax = nInitial;
    m_nGrow = nGrow;
    m_bCreated = TRUE;
    return TRUE;
}

BOOL CImageList::DeleteImageList()
{
    BOOL bWas = m_bCreated;
    m_images.clear();
    m_bCreated = FALSE;
    return bWas;
}

int CImageList::Add(CBitmap* pbmImage, COLORREF crMask)
{
    if (!m_bCreated || !pbmImage || !pbmImage->m_hObject) return -1;
    BITMAP bm = {};
    if (!pbmImage->GetBitmap(&bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0) return -1;
    // The pixels as top-down 32-bit rows.
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = bm.bmWidth;
    // A negative height asks for the top row first, the order in which QImage stores its rows.
    bi.bmiHeader.biHeight = -bm.bmHeight;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    QImage all(bm.bmWidth, bm.bmHeight, QImage::Format_RGB32);
    HDC hdc = CreateCompatibleDC(nullptr);
    int nRows = GetDIBits(hdc, (HBITMAP)pbmImage->m_hObject, 0, (UINT)bm.bmHeight, all.bits(), &bi, DIB_RGB_COLORS);
    DeleteDC(hdc);
    if (nRows <= 0) return -1;
    int nFirst = (int)m_images.size();
    // Only whole pictures are cut: a bitmap 70 wide with m_cx 16 gives 4, and the last 6 columns
    // are left out.
    int nCount = bm.bmWidth / m_cx;
    for (int i = 0; i < nCount; i++) {
        if ((int)m_images.size() >= m_nMax) {
            if (m_nGrow <= 0) break;
            // Room grows by a fixed step: with room for 4 and a growth of 2, the fifth picture
            // raises it to 6.
            m_nMax += m_nGrow;
        }
        // A bitmap lower than m_cy gives lower pictures. The alpha format is needed for the
        // transparent pixels set below.
        QImage pic = all.copy(i * m_cx, 0, m_cx, std::min(m_cy, bm.bmHeight)).convertToFormat(QImage::Format_ARGB32);
        if (m_nFlags & ILC_MASK) {
            QRgb mask = ToQRgb(crMask);
            for (int y = 0; y < pic.height(); y++) {
                QRgb* row = (QRgb*)pic.scanLine(y);
                for (int x = 0; x < pic.width(); x++) {
                    // The top byte is left out of the comparison so that only colour decides; 0 is
                    // fully transparent.
                    if ((row[x] & 0xFFFFFF) == (mask & 0xFFFFFF)) row[x] = 0;
                }
            }
        }
        m_images.push_back(pic);
    }
    return (int)m_images.size() > nFirst ? nFirst : -1;
}

BOOL CImageList::GetImageSize(int* pcx, int* pcy) const
{
    if (pcx) *pcx = m_cx;
    if (pcy) *pcy = m_cy;
    return m_bCreated;
}

int CImageList::GetImageCount() const { return (int)m_images.size(); }

const QImage* CImageList::Image(int nImage) const
{
    // The pointer is into the vector, so it must not be kept across Add, Create or
    // DeleteImageList.
    return nImage >= 0 && nImage < (int)m_images.size() ? &m_images[(size_t)nImage] : nullptr;
}

HICON CImageList::ExtractIcon(int nImage) const
{
    const QImage* img = Image(nImage);
    return img ? CreateIconFromPixmap(QPixmap::fromImage(*img)) : nullptr;
}

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle) const
{
    const QImage* img = Image(nImage);
    if (!img || !pDC) return FALSE;
    // The painter writes to the surface image directly, past the DC, so the DC is flushed first
    // and the point is converted to device units here.
    pDC->Flush();
    QImage* surface = pDC->GetSurfaceImage();
    if (!surface) return FALSE;
    CPoint dp(pt.x, pt.y);
    pDC->LPtoDP(&dp);
    QPainter p(surface);
    p.drawImage(dp.x, dp.y, *img);
    return TRUE;
}
