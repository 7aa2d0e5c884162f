/*
 * Carries the platform's clipboard calls over to Qt's clipboard. Between OpenClipboard and
 * CloseClipboard, data that is set gathers in one shared state and reaches the desktop as a single
 * payload on close. Reads use that pending set once the clipboard has been emptied or set, and the
 * desktop's MIME data otherwise. Blocks given out or taken in are freed on close, so callers must
 * copy what they want to keep. The mutex covers only the format names, not the open state.
 */
#include "platform/window/Clipboard.h"
#include "platform/base/Cp1252.h"
#include "platform/base/private/QtString.h"
#include "platform/image/XImage.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

namespace {
std::mutex g_mutex;
// Maps the lower-case name to the id and to the spelling first registered.
std::map<CString, std::pair<UINT, CString>>& Formats()
{
    static std::map<CString, std::pair<UINT, CString>> formats;
    return formats;
}

// The exact bytes of a picture the program put, beside the image other programs read, so a
// picture copied and pasted within the program comes back as it went.
const char kDibMime[] = "application/x-windows-dib";

// One open clipboard at a time, on the user-interface thread.
struct OpenState
{
    bool bOpen = false;
    bool bEmptied = false;
    std::map<UINT, std::vector<BYTE>> put;      // set since EmptyClipboard
    std::vector<HGLOBAL> held;                  // blocks to free on close
};
OpenState& State()
{
    static OpenState state;
    return state;
}

QClipboard* DesktopClipboard()
{
    // Without a QGuiApplication, as in a console program, there is no clipboard and OpenClipboard
    // fails.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

const QMimeData* DesktopData()
{
    QClipboard* pClipboard = DesktopClipboard();
    return pClipboard ? pClipboard->mimeData() : nullptr;
}

// Copies the block's whole size; an empty result also stands for a block that cannot be locked.
std::vector<BYTE> BlockBytes(HGLOBAL h)
{
    std::vector<BYTE> bytes;
    const size_t n = GlobalSize(h);
    const BYTE* p = (const BYTE*)GlobalLock(h);
    if (!p) return bytes;
    bytes.assign(p, p + n);
    GlobalUnlock(h);
    return bytes;
}

HGLOBAL HeldBlock(const std::vector<BYTE>& bytes)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (!h) return nullptr;
    if (BYTE* p = (BYTE*)GlobalLock(h)) {
        if (!bytes.empty()) std::memcpy(p, bytes.data(), bytes.size());
        GlobalUnlock(h);
    }
    // The clipboard keeps ownership: the caller may use the block until CloseClipboard and must
    // not free it.
    State().held.push_back(h);
    return h;
}

std::vector<BYTE> ToBytes(const QByteArray& bytes) { return std::vector<BYTE>(bytes.begin(), bytes.end()); }

// Every line ending as the one the other side expects: "\n" on the desktop, "\r\n" here.
std::string WithLineEnds(const std::string& text, const char* pszEnd)
{
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '\r' || ch == '\n') {
            out += pszEnd;
            // A "\r\n" pair counts as one ending, a lone "\r" or "\n" as one each: "a\r\nb\rc"
            // becomes "a\nb\nc" for the desktop.
            if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += ch;
        }
    }
    return out;
}

QString TextForDesktop(const std::vector<BYTE>& bytes)
{
    // A block may be larger than its text, so the text ends at the first NUL, or at the end of the
    // block if there is none.
    size_t n = 0;
    while (n < bytes.size() && bytes[n]) ++n;
    const std::string text = WithLineEnds(std::string((const char*)bytes.data(), n), "\n");
    return QString::fromStdString(Cp1252ToUtf8(CString(text.c_str(), (int)text.size())));
}

std::vector<BYTE> TextFromDesktop(const QString& text)
{
    const CString cp = Utf8ToCp1252(text.toStdString());
    std::string s = WithLineEnds(std::string(cp.GetString(), (size_t)cp.GetLength()), "\r\n");
    std::vector<BYTE> bytes(s.begin(), s.end());
    // Readers of CF_TEXT find the end by this NUL.
    bytes.push_back(0);
    return bytes;
}

// The desktop's picture as a 24-bit packed DIB, transparency laid onto white.
std::vector<BYTE> DibFromImage(const QImage& image)
{
    std::vector<BYTE> dib;
    if (image.isNull()) return dib;
    QImage rgb(image.size(), QImage::Format_RGB888);
    rgb.fill(Qt::white);
    {
        // The inner scope ends the painter before the pixels are read.
        QPainter painter(&rgb);
        painter.drawImage(0, 0, image);
    }
    const int w = rgb.width(), h = rgb.height();
    // DIB rows are padded to four bytes: 5 pixels take 15 bytes and a stride of 16.
    const size_t nStride = ((size_t)w * 3 + 3) & ~(size_t)3;
    // 40 bytes of header, then the rows. The zero fill also covers the padding and the header
    // fields not set below, among them the compression, where 0 means uncompressed.
    dib.assign(40 + nStride * (size_t)h, 0);
    auto put32 = [&](size_t at, uint32_t v) {
        // Writes byte by byte, lowest first, so the result does not depend on the machine's byte
        // order.
        for (int i = 0; i < 4; ++i) dib[at + i] = (BYTE)(v >> (8 * i));
    };
    put32(0, 40);
    put32(4, (uint32_t)w);
    // A positive height declares the rows bottom-up, which the copy loop below must keep to.
    put32(8, (uint32_t)h);
    dib[12] = 1;                                // planes
    dib[14] = 24;                               // bits per pixel
    put32(20, (uint32_t)(nStride * (size_t)h));
    for (int y = 0; y < h; ++y) {
        const uchar* pSrc = rgb.constScanLine(h - 1 - y);   // rows bottom-up
        BYTE* pDst = dib.data() + 40 + nStride * (size_t)y;
        for (int x = 0; x < w; ++x) {
            // Qt's rows hold red, green, blue; a DIB holds blue, green, red.
            pDst[3 * x] = pSrc[3 * x + 2];
            pDst[3 * x + 1] = pSrc[3 * x + 1];
            pDst[3 * x + 2] = pSrc[3 * x];
        }
    }
    return dib;
}

// A packed DIB as an image other programs take; null when the bytes are not a bitmap.
QImage ImageFromDib(const std::vector<BYTE>& dib)
{
    CxImage picture;
    std::vector<BYTE> bmp;
    // A packed DIB lacks the file header that Qt's BMP reader needs, so the picture is encoded as
    // a complete BMP first.
    if (!picture.CreateFromDib(dib.data(), dib.size()) || !picture.Encode(bmp, IMAGE_BMP)) return QImage();
    return QImage::fromData(bmp.data(), (int)bmp.size(), "BMP");
}

// Makes one payload of all the formats set. An empty map still replaces the desktop's content,
// which is how emptying alone takes effect.
void Publish(const std::map<UINT, std::vector<BYTE>>& put)
{
    QClipboard* pClipboard = DesktopClipboard();
    if (!pClipboard) return;
    auto* pData = new QMimeData;
    for (const auto& kv : put) {
        const QByteArray bytes((const char*)kv.second.data(), (int)kv.second.size());
        if (kv.first == CF_TEXT) {
            pData->setText(TextForDesktop(kv.second));
        } else if (kv.first == CF_DIB) {
            // Stored even when the bytes cannot be turned into an image, so a paste within the
            // program still works.
            pData->setData(kDibMime, bytes);
            const QImage image = ImageFromDib(kv.second);
            if (!image.isNull()) pData->setImageData(image);
        } else {
            pData->setData(ToQString(ClipboardFormatMimeType(kv.first)), bytes);
        }
    }
    // The clipboard takes ownership of the data object, so it is not deleted here.
    pClipboard->setMimeData(pData);
}

BOOL IsKnownFormat(UINT uFormat)
{
    // The name lookup takes g_mutex, so this must not be called with it held.
    return uFormat == CF_TEXT || uFormat == CF_DIB || !GetClipboardFormatName(uFormat).IsEmpty();
}
}

UINT RegisterClipboardFormat(LPCTSTR lpszFormat)
{
    if (!lpszFormat || !*lpszFormat) return 0;
    std::lock_guard<std::mutex> lock(g_mutex);
    auto& f = Formats();
    // Names compare without regard to case, as the platform's do.
    CString key = lpszFormat;
    key.MakeLower();
    auto it = f.find(key);
    if (it != f.end()) return it->second.first;
    // Entries are never removed, so the size gives a fresh id each time: 0xC000, then 0xC001.
    UINT id = 0xC000 + (UINT)f.size();
    // Keeps the first spelling: registering "Foo" and then "FOO" gives one id, named "Foo".
    f[key] = std::make_pair(id, CString(lpszFormat));
    return id;
}

CString GetClipboardFormatName(UINT nFormat)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    for (auto& kv : Formats()) {
        if (kv.second.first == nFormat) return kv.second.second;
    }
    return CString();
}

CString ClipboardFormatMimeType(UINT nFormat)
{
    CString name = GetClipboardFormatName(nFormat);
    // Built from the first spelling, so copying and pasting programs must arrive at the same name
    // to exchange the data.
    return name.IsEmpty() ? CString() : "application/x-" + name;
}

BOOL OpenClipboard(HWND)
{
    OpenState& s = State();
    // A second open before the close is refused, whichever window asks.
    if (s.bOpen || !DesktopClipboard()) return FALSE;
    s.bOpen = true;
    s.bEmptied = false;
    s.put.clear();
    return TRUE;
}

BOOL CloseClipboard()
{
    OpenState& s = State();
    if (!s.bOpen) return FALSE;
    // Opening only to read leaves the desktop's content alone.
    if (s.bEmptied) Publish(s.put);
    for (HGLOBAL h : s.held) GlobalFree(h);
    s.held.clear();
    s.put.clear();
    s.bOpen = s.bEmptied = false;
    return TRUE;
}

BOOL EmptyClipboard()
{
    OpenState& s = State();
    if (!s.bOpen) return FALSE;
    s.put.clear();
    // The desktop keeps its content until the close; only the view through these calls is empty at
    // once.
    s.bEmptied = true;
    return TRUE;
}

HGLOBAL SetClipboardData(UINT uFormat, HGLOBAL hMem)
{
    OpenState& s = State();
    // The lock is a trial that the handle is usable. When null comes back, the block still belongs
    // to the caller.
    if (!s.bOpen || !IsKnownFormat(uFormat) || !GlobalLock(hMem)) return nullptr;
    GlobalUnlock(hMem);
    // Set without emptying first, it still makes one new payload.
    if (!s.bEmptied) {
        s.bEmptied = true;
        s.put.clear();
    }
    // The bytes are copied now, so later changes to the block are not published.
    s.put[uFormat] = BlockBytes(hMem);
    // From here on the clipboard owns the block and frees it on close.
    s.held.push_back(hMem);
    return hMem;
}

HGLOBAL GetClipboardData(UINT uFormat)
{
    OpenState& s = State();
    if (!s.bOpen) return nullptr;
    // Within the command that set it, the clipboard gives back what was set.
    if (s.bEmptied) {
        auto it = s.put.find(uFormat);
        // A format not set since the emptying gives null, even if the desktop still holds it.
        return it != s.put.end() ? HeldBlock(it->second) : nullptr;
    }
    const QMimeData* pData = DesktopData();
    if (!pData) return nullptr;
    if (uFormat == CF_TEXT) return pData->hasText() ? HeldBlock(TextFromDesktop(pData->text())) : nullptr;
    if (uFormat == CF_DIB) {
        // The program's own exact bytes come before the image, which would be rebuilt as 24-bit.
        if (pData->hasFormat(kDibMime)) return HeldBlock(ToBytes(pData->data(kDibMime)));
        if (!pData->hasImage()) return nullptr;
        const std::vector<BYTE> dib = DibFromImage(qvariant_cast<QImage>(pData->imageData()));
        return dib.empty() ? nullptr : HeldBlock(dib);
    }
    const CString strMime = ClipboardFormatMimeType(uFormat);
    if (strMime.IsEmpty() || !pData->hasFormat(ToQString(strMime))) return nullptr;
    return HeldBlock(ToBytes(pData->data(ToQString(strMime))));
}

BOOL IsClipboardFormatAvailable(UINT uFormat)
{
    OpenState& s = State();
    // Follows the same choice of source as GetClipboardData, but also answers while the clipboard
    // is closed, then from the desktop.
    if (s.bOpen && s.bEmptied) return s.put.count(uFormat) != 0;
    const QMimeData* pData = DesktopData();
    if (!pData) return FALSE;
    if (uFormat == CF_TEXT) return pData->hasText();
    if (uFormat == CF_DIB) return pData->hasFormat(kDibMime) || pData->hasImage();
    const CString strMime = ClipboardFormatMimeType(uFormat);
    return !strMime.IsEmpty() && pData->hasFormat(ToQString(strMime));
}
