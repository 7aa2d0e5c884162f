/*
 * Carries text and file names between one-byte strings and UTF-8. Plain text goes through
 * Cp1252ToUtf8 and Utf8ToCp1252, which puts '?' where the code page has no character. Names go
 * through NameFromNative and NameToNative, which use escapes instead of '?'. NextNameChar reads
 * those escapes back, so its digit counts and value ranges must stay in step with what
 * NameFromNative writes.
 */
#include "platform/base/Cp1252.h"

namespace {
// 0x80..0x9F: the code page's own characters; the five holes map to the C1 controls,
// as the platform's conversion does, so every byte survives a round trip.
const char32_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Does not validate cp; that is up to the caller. U+20AC takes the three-byte branch and gives E2
// 82 AC.
void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) out += (char)cp;
    else if (cp < 0x800) { out += (char)(0xC0 | (cp >> 6)); out += (char)(0x80 | (cp & 0x3F)); }
    else if (cp < 0x10000) {
        out += (char)(0xE0 | (cp >> 12)); out += (char)(0x80 | ((cp >> 6) & 0x3F));
        out += (char)(0x80 | (cp & 0x3F));
    } else {
        out += (char)(0xF0 | (cp >> 18)); out += (char)(0x80 | ((cp >> 12) & 0x3F));
        out += (char)(0x80 | ((cp >> 6) & 0x3F)); out += (char)(0x80 | (cp & 0x3F));
    }
}

// The escape bytes; see Cp1252.h.
constexpr unsigned char kEscBmp = 0x81, kEscWide = 0x90, kEscByte = 0x8D;

int HexValue(unsigned char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The value of nDigits hex digits at s[pos], or -1 when they are not all there.
long ReadHex(const std::string& s, size_t pos, int nDigits)
{
    // Tested before any read, so an escape cut off by the end of the name gives -1.
    if (pos + (size_t)nDigits > s.size()) return -1;
    long v = 0;
    for (int i = 0; i < nDigits; ++i) {
        int d = HexValue((unsigned char)s[pos + (size_t)i]);
        if (d < 0) return -1;
        v = v * 16 + d;
    }
    return v;
}

// Pads with leading zeros to the fixed width the reader expects: 0x416 in 4 digits is "0416".
void AppendHex(std::string& out, unsigned long v, int nDigits)
{
    static const char kDigits[] = "0123456789ABCDEF";
    for (int i = nDigits - 1; i >= 0; --i) out += kDigits[(v >> (4 * i)) & 0xF];
}

// The code point of the valid UTF-8 sequence at s[i] and its length, or 0 when the byte at
// s[i] does not start one (overlong forms, surrogates and values past U+10FFFF are not valid).
size_t DecodeUtf8(const std::string& s, size_t i, char32_t& cp)
{
    unsigned char c = (unsigned char)s[i];
    size_t n;
    // The smallest code point that needs n bytes. C0 80 decodes to 0, which is below 0x80, so it
    // is refused as overlong.
    char32_t min;
    if (c < 0x80) { cp = c; return 1; }
    if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; n = 2; min = 0x80; }
    else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; n = 3; min = 0x800; }
    else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; n = 4; min = 0x10000; }
    else return 0;
    if (i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        unsigned char cc = (unsigned char)s[i + k];
        if ((cc & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (cc & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

// These are the entries of kHigh that map to themselves; the two lists must agree.
bool IsUndefinedByteChar(char32_t cp)
{
    return cp == 0x81 || cp == 0x8D || cp == 0x8F || cp == 0x90 || cp == 0x9D;
}
}

char32_t Cp1252ToUnicode(unsigned char ch)
{
    if (ch >= 0x80 && ch < 0xA0) return kHigh[ch - 0x80];
    return ch;
}

char UnicodeToCp1252(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return (char)cp;
    // The position in the table gives the byte: U+20AC at 0 is 0x80, U+0178 at 31 is 0x9F. The
    // five holes are found here as well, so U+0081 returns 0x81 and not '?'.
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == cp) return (char)(0x80 + i);
    return '?';
}

std::string Cp1252ToUtf8(const CString& str)
{
    std::string out;
    out.reserve((size_t)str.GetLength());
    for (char c : str.Std())
        AppendUtf8(out, Cp1252ToUnicode((unsigned char)c));
    return out;
}

CString Utf8ToCp1252(const std::string& s)
{
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = (unsigned char)s[i];
        char32_t cp;
        size_t n;
        if (c < 0x80) { cp = c; n = 1; }
        else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; n = 2; }
        else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; n = 3; }
        else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; n = 4; }
        else { out += '?'; ++i; continue; }
        if (i + n > s.size()) { out += '?'; break; }
        bool ok = true;
        for (size_t k = 1; k < n; ++k) {
            unsigned char cc = (unsigned char)s[i + k];
            if ((cc & 0xC0) != 0x80) { ok = false; break; }
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Only the lead byte is given up, since the byte that broke the sequence may start a
        // character itself: E2 41 42 becomes "?AB".
        if (!ok) { out += '?'; ++i; continue; }
        out += UnicodeToCp1252(cp);
        i += n;
    }
    return CString(out);
}

CString NameFromNative(const std::string& native)
{
    std::string out;
    out.reserve(native.size());
    size_t i = 0;
    while (i < native.size()) {
        char32_t cp = 0;
        size_t n = DecodeUtf8(native, i, cp);
        // One byte is escaped and decoding resumes at the next, so a stray FF becomes 0x8D and
        // "FF" and the text after it is still read normally.
        if (n == 0) {
            out += (char)kEscByte;
            AppendHex(out, (unsigned char)native[i], 2);
            ++i;
            continue;
        }
        i += n;
        char ch = UnicodeToCp1252(cp);
        // A '?' result means "no such character" unless cp is itself '?'. The five undefined
        // characters do have a byte, but written bare it would read as the start of an escape, so
        // they are escaped too.
        if ((ch != '?' || cp == '?') && !IsUndefinedByteChar(cp)) out += ch;
        else if (cp < 0x10000) { out += (char)kEscBmp; AppendHex(out, cp, 4); }
        else { out += (char)kEscWide; AppendHex(out, cp, 6); }
    }
    return CString(out);
}

// Needs pos below the size of s. It moves pos by at least one, so a loop over a name ends.
char32_t NextNameChar(const std::string& s, size_t& pos)
{
    unsigned char c = (unsigned char)s[pos];
    long v = -1;
    if (c == kEscBmp) {
        v = ReadHex(s, pos + 1, 4);
        // The range turns down ReadHex's -1 as well as values NameFromNative does not write in
        // this form. The step of 5 is the opening byte and its 4 digits.
        if (v >= 0x80 && !(v >= 0xD800 && v <= 0xDFFF)) { pos += 5; return (char32_t)v; }
    } else if (c == kEscWide) {
        v = ReadHex(s, pos + 1, 6);
        if (v >= 0x10000 && v <= 0x10FFFF) { pos += 7; return (char32_t)v; }
    } else if (c == kEscByte) {
        v = ReadHex(s, pos + 1, 2);
        // The flag bit lies far above U+10FFFF, so a raw byte cannot be mistaken for a code point.
        if (v >= 0x80) { pos += 3; return kRawNameByte | (char32_t)v; }
    }
    // Not an escape: the byte is the code page's own character.
    ++pos;
    return Cp1252ToUnicode(c);
}

std::string NameToNative(const CString& name)
{
    const std::string& s = name.Std();
    std::string out;
    out.reserve(s.size());
    size_t pos = 0;
    while (pos < s.size()) {
        char32_t cp = NextNameChar(s, pos);
        // A raw byte goes out as it is; encoding it would turn FF into C3 BF and name a different
        // file.
        if (cp & kRawNameByte) out += (char)(cp & 0xFF);
        else AppendUtf8(out, cp);
    }
    return out;
}

bool IsWholePath(const CString& path)
{
    // The search covers the whole stored length, so it also finds a NUL with text after it.
    return path.Std().find('\0') == std::string::npos;
}
