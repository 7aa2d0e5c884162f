#pragma once
// CxImage: the image kit's picture. A device-independent bitmap (24 bits per pixel, or 8-bit
// indexes into a palette of up to 256 colours) with an optional 8-bit alpha plane, decoded from
// and encoded to the file formats by their format codes. Rows are stored bottom-up and padded to
// four bytes, as the platform's DIBs are, so row 0 of GetBits() is the bottom row.
#include "platform/base/Types.h"
#include "platform/gdi/GdiTypes.h"
#include <cstddef>
#include <string>
#include <vector>

// The kit's format numbers.
enum {
    IMAGE_BMP = 0,
    IMAGE_JPG = 1,
    IMAGE_PNG = 2,
    IMAGE_ICO = 3,
    IMAGE_PCX = 4,
    IMAGE_WMF = 5,      // WMF and EMF, decode only
    IMAGE_GIF = 6,
    IMAGE_TIF = 7,
    IMAGE_UNKNOWN = -1
};

class CxImage
{
public:
    // One palette entry in the platform's RGBQUAD byte order.
    struct PaletteEntry { BYTE rgbBlue; BYTE rgbGreen; BYTE rgbRed; BYTE rgbReserved; };

    CxImage() = default;
    explicit CxImage(int nType) : m_nType(nType) {}
    // Decodes a file or a memory block at once; IsValid() tells whether it worked.
    CxImage(const char* pszFileName, int nType);
    CxImage(const BYTE* pBuffer, size_t nSize, int nType);
    CxImage(const CxImage&) = default;
    CxImage& operator=(const CxImage&) = default;
    CxImage(CxImage&&) noexcept = default;
    CxImage& operator=(CxImage&&) noexcept = default;

    // Makes an empty picture of the given size: nBpp 24 (black) or 8 (all index 0, grey palette).
    bool Create(int nWidth, int nHeight, int nBpp, int nType = IMAGE_UNKNOWN);
    void Destroy();
    bool IsValid() const { return m_nWidth > 0 && m_nHeight > 0 && !m_bits.empty(); }

    // Decoding. A failed decode leaves the picture empty with GetLastError() set.
    bool Load(const char* pszFileName, int nType);
    bool Decode(const BYTE* pBuffer, size_t nSize, int nType);
    // Encoding; WMF has no encoder.
    bool Encode(std::vector<BYTE>& out, int nType) const;
    bool Save(const char* pszFileName, int nType) const;

    // Sizes and the raw buffer.
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    int GetBpp() const { return m_nBpp; }
    int GetEffWidth() const { return m_nEffWidth; }          // bytes per stored row
    size_t GetSize() const { return m_bits.size(); }
    BYTE* GetBits(int nRow = 0);                              // row counted from the bottom
    const BYTE* GetBits(int nRow = 0) const;
    int GetType() const { return m_nType; }                   // the format it was decoded from
    void SetType(int nType) { m_nType = nType; }
    const std::string& GetLastError() const { return m_strLastError; }

    // The palette (8-bit pictures only).
    int GetNumColors() const { return (int)m_palette.size(); }
    const PaletteEntry* GetPalette() const { return m_palette.empty() ? nullptr : m_palette.data(); }
    PaletteEntry* GetPalette() { return m_palette.empty() ? nullptr : m_palette.data(); }
    void SetPalette(const std::vector<PaletteEntry>& pal);
    bool IsGrayScale() const;

    // Pixels by top-down coordinates, as the platform's drawing calls count them.
    COLORREF GetPixelColor(int x, int y) const;               // RGB(); 0 outside the picture
    void SetPixelColor(int x, int y, COLORREF c);             // 24-bit pictures; nearest index else
    BYTE GetPixelIndex(int x, int y) const;

    // Alpha plane, one byte per pixel, bottom-up rows of GetWidth() bytes.
    bool AlphaIsValid() const { return !m_alpha.empty(); }
    void AlphaCreate();                                       // fully opaque
    void AlphaDelete() { m_alpha.clear(); }
    BYTE AlphaGet(int x, int y) const;                        // top-down coordinates
    void AlphaSet(int x, int y, BYTE a);
    const BYTE* GetAlphaBits() const { return m_alpha.empty() ? nullptr : m_alpha.data(); }
    // Blends the alpha plane onto the background colour and removes it; a palette picture
    // becomes 24-bit when it is not opaque. Without an alpha plane nothing changes.
    void AlphaFlatten(COLORREF crBackground = RGB(255, 255, 255));

    // Transparency: a palette index (GIF, PNG with one transparent entry) or none (-1). A
    // true-colour picture with an index set leaves out the pixels of its transparent colour.
    int GetTransIndex() const { return m_nTransIndex; }
    void SetTransIndex(int nIndex) { m_nTransIndex = nIndex; }
    COLORREF GetTransColor() const;                           // a palette picture: its entry's
    void SetTransColor(COLORREF cr) { m_crTransColor = cr; }
    bool IsTransparent() const { return m_nTransIndex >= 0 || !m_alpha.empty(); }

    // Resolution stored in the file (dots per inch; 96 when the file says nothing).
    int GetXDPI() const { return m_nXDpi; }
    int GetYDPI() const { return m_nYDpi; }
    void SetXDPI(int nDpi) { m_nXDpi = nDpi > 0 ? nDpi : 96; }
    void SetYDPI(int nDpi) { m_nYDpi = nDpi > 0 ? nDpi : 96; }

    // Decoding options: the JPEG scale 1/denominator (1, 2, 4 or 8) and the page (frame) of
    // a TIFF or GIF file; the number of pages is known after a decode.
    void SetJpegScale(int nDenominator) { m_nJpegScale = nDenominator; }
    int GetJpegScale() const { return m_nJpegScale; }
    void SetJpegQuality(int nQuality) { m_nJpegQuality = nQuality; }
    int GetJpegQuality() const { return m_nJpegQuality; }
    void SetFrame(int nFrame) { m_nFrame = nFrame; }
    int GetFrame() const { return m_nFrame; }
    int GetNumFrames() const { return m_nNumFrames; }
    void SetNumFrames(int n) { m_nNumFrames = n; }

    // A new picture of the given size, bilinear, the edge pixels repeated beyond the border;
    // always 24-bit (the alpha plane is resampled too).
    CxImage Resample(int nNewWidth, int nNewHeight) const;
    // A 24-bit copy of a palette picture (a 24-bit picture is copied as it is).
    CxImage ToTrueColor() const;

    // The drawing layer (XImageGdi.cpp). A packed DIB is an info header, colours and bits, as
    // the clipboard carries pictures; a bitmap made here is a 24-bit DIB section the caller owns.
    bool CreateFromDib(const BYTE* pDib, size_t nSize);
    // The program's picture of that id: res/<id>.png (or .jpg, .bmp, .ico by the format)
    // in the resource folder beside the executable.
    bool LoadResource(UINT nID, int nType = IMAGE_PNG);
    bool EncodeDib(std::vector<BYTE>& out) const;
    bool CreateFromHBITMAP(HBITMAP hBitmap);
    HBITMAP MakeBitmap(HDC hdc = nullptr) const;
    // Draws the picture stretched into the rectangle; a transparent index, or alpha below one
    // half, leaves the destination as it was.
    bool Draw(HDC hdc, const RECT& rc) const;

    // Sets an error text and returns false, for the codecs.
    bool Fail(const char* pszWhy);

private:
    void AllocBits();

    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nBpp = 0;
    int m_nEffWidth = 0;
    int m_nType = IMAGE_UNKNOWN;
    std::vector<BYTE> m_bits;
    std::vector<PaletteEntry> m_palette;
    std::vector<BYTE> m_alpha;
    int m_nTransIndex = -1;
    COLORREF m_crTransColor = 0;
    int m_nXDpi = 96;
    int m_nYDpi = 96;
    int m_nJpegScale = 1;
    int m_nJpegQuality = 90;
    int m_nFrame = 0;
    int m_nNumFrames = 0;
    std::string m_strLastError;
};
