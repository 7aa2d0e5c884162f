#pragma once
// The codecs behind CxImage::Decode and CxImage::Encode, one file each. A decoder fills an
// empty picture and returns false (with the picture's error text set) when the data is not a
// picture of its format; an encoder appends the file's bytes to out.
#include "platform/image/XImage.h"
#include <vector>

namespace ximage {

bool DecodeBmp(CxImage& img, const BYTE* p, size_t n);
bool EncodeBmp(const CxImage& img, std::vector<BYTE>& out);
// The bitmap part of a BMP file without its 14-byte file header (an icon's or the clipboard's
// DIB). bIconMask: the height holds the XOR and AND bitmaps; the AND mask becomes alpha.
bool DecodeDib(CxImage& img, const BYTE* p, size_t n, bool bIconMask);
// An icon entry's DIB: doubled height and an AND mask made from the alpha plane.
bool EncodeIcoDib(const CxImage& img, std::vector<BYTE>& out);

// The 40-byte info header of a BI_RGB DIB (a resolution of 0 stores none) and the 14-byte
// file header of a BMP file, shared by the picture encoder and the bitmap writer.
void AppendDibHeader(std::vector<BYTE>& out, int w, int h, int bpp, DWORD imageSize, int nXDpi, int nYDpi,
                     int nColors);
void AppendBmpFileHeader(std::vector<BYTE>& out, DWORD nFileSize, DWORD nBitsOffset);

bool DecodeJpeg(CxImage& img, const BYTE* p, size_t n);
bool EncodeJpeg(const CxImage& img, std::vector<BYTE>& out);

bool DecodePng(CxImage& img, const BYTE* p, size_t n);
bool EncodePng(const CxImage& img, std::vector<BYTE>& out);

bool DecodeIco(CxImage& img, const BYTE* p, size_t n);
bool EncodeIco(const CxImage& img, std::vector<BYTE>& out);

bool DecodePcx(CxImage& img, const BYTE* p, size_t n);
bool EncodePcx(const CxImage& img, std::vector<BYTE>& out);

bool DecodeGif(CxImage& img, const BYTE* p, size_t n);
bool EncodeGif(const CxImage& img, std::vector<BYTE>& out);

// libtiff reports through return values only, never on stderr.
void QuietTiff();

bool DecodeTiff(CxImage& img, const BYTE* p, size_t n);
bool EncodeTiff(const CxImage& img, std::vector<BYTE>& out);

// WMF (placeable or plain) and EMF, played into a picture.
bool DecodeMetafile(CxImage& img, const BYTE* p, size_t n);

// Largest picture the kit makes, so a hostile header cannot ask for gigabytes.
constexpr long long kMaxPixels = 64LL * 1024 * 1024;
constexpr int kMaxSide = 32767;
inline bool SizeOk(long long w, long long h)
{
    return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide && w * h <= kMaxPixels;
}

// Most working memory a library may take for one picture besides the picture itself (a
// progressive JPEG keeps all its coefficients, 2 bytes for each sample of the full size).
constexpr long long kMaxLibraryBytes = 512LL * 1024 * 1024;

// Little-endian readers with bounds checks done by the caller.
inline WORD Le16(const BYTE* p) { return (WORD)(p[0] | (p[1] << 8)); }
inline DWORD Le32(const BYTE* p) { return (DWORD)p[0] | ((DWORD)p[1] << 8) | ((DWORD)p[2] << 16) | ((DWORD)p[3] << 24); }
inline void Put16(std::vector<BYTE>& o, unsigned v) { o.push_back((BYTE)v); o.push_back((BYTE)(v >> 8)); }
inline void Put32(std::vector<BYTE>& o, DWORD v) { for (int i = 0; i < 4; ++i) o.push_back((BYTE)(v >> (8 * i))); }

// Dots per inch and pixels per metre, as BMP and PNG files store the resolution.
inline int DpiToPpm(int dpi) { return (int)(dpi * 10000LL / 254); }
inline int PpmToDpi(long ppm) { return ppm > 0 ? (int)((ppm * 254LL + 5000) / 10000) : 0; }

} // namespace ximage
