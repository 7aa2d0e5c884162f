/*
 * Carries out the searching, cutting, editing and formatting of CString on a single std::string,
 * counting in bytes. Pieces come back as new strings, while the editing methods change the string
 * in place. Searches answer -1 when nothing matches. A negative start is taken as 0, but GetAt and
 * SetAt throw for an index outside the text. Letter case and white space go by fixed ASCII ranges,
 * so the locale has no influence on them.
 */
#include "platform/base/String.h"
#include "platform/base/Exceptions.h"
#include <algorithm>
#include <cstring>
#include <cstdio>
#include <vector>

namespace {
char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? (char)(c - 'a' + 'A') : c; }
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? (char)(c - 'A' + 'a') : c; }
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
}

char CString::GetAt(int nIndex) const
{
    // An index equal to the length is refused too, so the terminating zero cannot be read this
    // way.
    if (nIndex < 0 || nIndex >= GetLength())
        throw CInvalidArgException();
    return m_str[(size_t)nIndex];
}

void CString::SetAt(int nIndex, char ch)
{
    if (nIndex < 0 || nIndex >= GetLength())
        throw CInvalidArgException();
    m_str[(size_t)nIndex] = ch;
}

int CString::Compare(const char* psz) const
{
    // Unsigned byte order, like strcmp.
    int r = std::strcmp(m_str.c_str(), psz ? psz : "");
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int CString::CompareNoCase(const char* psz) const
{
    // The bytes are compared unsigned, so those from 0x80 up sort after ASCII. Accented letters do
    // not fold: 0xC9 and 0xE9 stay different. The comparison ends at the first zero byte.
    const unsigned char* a = (const unsigned char*)m_str.c_str();
    const unsigned char* b = (const unsigned char*)(psz ? psz : "");
    for (;; ++a, ++b) {
        unsigned char ca = (unsigned char)AsciiLower((char)*a);
        unsigned char cb = (unsigned char)AsciiLower((char)*b);
        if (ca != cb) return ca < cb ? -1 : 1;
        if (ca == 0) return 0;
    }
}

CString CString::Mid(int nFirst) const
{
    return Mid(nFirst, GetLength() - nFirst);
}

CString CString::Mid(int nFirst, int nCount) const
{
    if (nFirst < 0) nFirst = 0;
    if (nCount < 0) nCount = 0;
    int n = GetLength();
    if (nFirst >= n) return CString();
    // The sum is formed in 64 bits, because a caller may pass INT_MAX for "the rest": Mid(4,
    // INT_MAX) on "abcdef" cuts nCount to 2 and gives "ef".
    if ((long long)nFirst + nCount > n) nCount = n - nFirst;
    return CString(m_str.substr((size_t)nFirst, (size_t)nCount));
}

CString CString::Left(int nCount) const
{
    if (nCount < 0) nCount = 0;
    return CString(m_str.substr(0, (size_t)std::min(nCount, GetLength())));
}

CString CString::Right(int nCount) const
{
    if (nCount < 0) nCount = 0;
    int n = GetLength();
    if (nCount >= n) return *this;
    return CString(m_str.substr((size_t)(n - nCount)));
}

CString CString::SpanIncluding(const char* pszCharSet) const
{
    size_t n = std::strspn(m_str.c_str(), pszCharSet ? pszCharSet : "");
    return CString(m_str.substr(0, n));
}

CString CString::SpanExcluding(const char* pszCharSet) const
{
    size_t n = std::strcspn(m_str.c_str(), pszCharSet ? pszCharSet : "");
    return CString(m_str.substr(0, n));
}

int CString::Find(char ch, int nStart) const
{
    if (nStart < 0) nStart = 0;
    if (nStart >= GetLength()) return -1;
    size_t p = m_str.find(ch, (size_t)nStart);
    return p == std::string::npos ? -1 : (int)p;
}

int CString::Find(const char* pszSub, int nStart) const
{
    if (nStart < 0) nStart = 0;
    // Unlike the search for a character, a start equal to the length is allowed here: empty text
    // is found there, and other text gives -1.
    if (nStart > GetLength()) return -1;
    size_t p = m_str.find(pszSub ? pszSub : "", (size_t)nStart);
    return p == std::string::npos ? -1 : (int)p;
}

int CString::ReverseFind(char ch) const
{
    size_t p = m_str.rfind(ch);
    return p == std::string::npos ? -1 : (int)p;
}

int CString::FindOneOf(const char* pszCharSet) const
{
    size_t p = m_str.find_first_of(pszCharSet ? pszCharSet : "");
    return p == std::string::npos ? -1 : (int)p;
}

int CString::Replace(char chOld, char chNew)
{
    int n = 0;
    for (char& c : m_str)
        if (c == chOld) { c = chNew; ++n; }
    return n;
}

int CString::Replace(const char* pszOld, const char* pszNew)
{
    std::string from = pszOld ? pszOld : "";
    std::string to = pszNew ? pszNew : "";
    // Empty text would match without moving pos forward, and the loop below would never end.
    if (from.empty()) return 0;
    int n = 0;
    std::string out;
    size_t pos = 0;
    for (;;) {
        size_t p = m_str.find(from, pos);
        if (p == std::string::npos) break;
        out.append(m_str, pos, p - pos);
        out += to;
        // The search goes on behind the match in the old text, so inserted text is not searched
        // again: replacing "aa" by "a" in "aaa" makes one replacement and leaves "aa".
        pos = p + from.size();
        ++n;
    }
    if (n) { out.append(m_str, pos, std::string::npos); m_str.swap(out); }
    return n;
}

int CString::Remove(char ch)
{
    size_t before = m_str.size();
    m_str.erase(std::remove(m_str.begin(), m_str.end(), ch), m_str.end());
    return (int)(before - m_str.size());
}

int CString::Insert(int nIndex, char ch)
{
    char s[2] = {ch, 0};
    // A zero byte would end the text form used below and insert nothing, so it goes in by count.
    if (ch == 0) {
        if (nIndex < 0) nIndex = 0;
        if (nIndex > GetLength()) nIndex = GetLength();
        m_str.insert((size_t)nIndex, 1, '\0');
        return GetLength();
    }
    return Insert(nIndex, s);
}

int CString::Insert(int nIndex, const char* psz)
{
    if (nIndex < 0) nIndex = 0;
    if (nIndex > GetLength()) nIndex = GetLength();
    m_str.insert((size_t)nIndex, psz ? psz : "");
    return GetLength();
}

int CString::Delete(int nIndex, int nCount)
{
    if (nIndex < 0) nIndex = 0;
    // A count of zero or less, or a start at or past the end, deletes nothing; the length is
    // returned all the same.
    if (nCount > 0 && nIndex < GetLength()) {
        if ((long long)nIndex + nCount > GetLength()) nCount = GetLength() - nIndex;
        m_str.erase((size_t)nIndex, (size_t)nCount);
    }
    return GetLength();
}

CString& CString::MakeUpper()
{
    for (char& c : m_str) c = AsciiUpper(c);
    return *this;
}

CString& CString::MakeLower()
{
    for (char& c : m_str) c = AsciiLower(c);
    return *this;
}

CString& CString::MakeReverse()
{
    std::reverse(m_str.begin(), m_str.end());
    return *this;
}

CString& CString::TrimLeft()
{
    size_t i = 0;
    while (i < m_str.size() && IsSpace(m_str[i])) ++i;
    m_str.erase(0, i);
    return *this;
}

CString& CString::TrimRight()
{
    size_t n = m_str.size();
    while (n > 0 && IsSpace(m_str[n - 1])) --n;
    m_str.resize(n);
    return *this;
}

CString& CString::TrimLeft(char ch)
{
    size_t i = 0;
    while (i < m_str.size() && m_str[i] == ch) ++i;
    m_str.erase(0, i);
    return *this;
}

CString& CString::TrimRight(char ch)
{
    size_t n = m_str.size();
    while (n > 0 && m_str[n - 1] == ch) --n;
    m_str.resize(n);
    return *this;
}

CString& CString::TrimLeft(const char* pszTargets)
{
    size_t p = m_str.find_first_not_of(pszTargets ? pszTargets : "");
    // No position found means that the whole string consists of targets, or is empty, so
    // everything goes.
    m_str.erase(0, p == std::string::npos ? m_str.size() : p);
    return *this;
}

CString& CString::TrimRight(const char* pszTargets)
{
    size_t p = m_str.find_last_not_of(pszTargets ? pszTargets : "");
    // p is the last byte to keep, hence the length p + 1.
    m_str.resize(p == std::string::npos ? 0 : p + 1);
    return *this;
}

void CString::FormatV(const char* pszFormat, va_list args)
{
    va_list copy;
    // The first vsnprintf only measures, but it uses up its argument list. It gets a copy, so that
    // args is still at its start for the second pass.
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, pszFormat, copy);
    va_end(copy);
    if (n < 0) { m_str.clear(); return; }
    // One byte more than the text, for the zero vsnprintf writes. As the text is built outside
    // m_str, an argument may point into this very string.
    std::vector<char> buf((size_t)n + 1);
    std::vsnprintf(buf.data(), buf.size(), pszFormat, args);
    m_str.assign(buf.data(), (size_t)n);
}

void CString::Format(const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    FormatV(pszFormat, args);
    va_end(args);
}

void CString::AppendFormat(const char* pszFormat, ...)
{
    // The new text is formatted apart and then appended, so the arguments may refer to the string
    // being extended.
    CString more;
    va_list args;
    va_start(args, pszFormat);
    more.FormatV(pszFormat, args);
    va_end(args);
    m_str += more.m_str;
}

char* CString::GetBuffer(int nMinLength)
{
    if (nMinLength > GetLength())
        m_str.resize((size_t)nMinLength);
    // The pointer holds until the string is next resized. After growing, the length includes the
    // added zero bytes: GetBuffer(10) on "abc" makes GetLength 10 until ReleaseBuffer() finds the
    // first zero and sets it back to 3.
    return &m_str[0];
}

char* CString::GetBufferSetLength(int nLength)
{
    m_str.resize(nLength > 0 ? (size_t)nLength : 0);
    return &m_str[0];
}

void CString::ReleaseBuffer(int nNewLength)
{
    // A given length can only shorten the string; one beyond the present size leaves it as it is.
    if (nNewLength < 0)
        m_str.resize(std::strlen(m_str.c_str()));
    else
        m_str.resize(std::min((size_t)nNewLength, m_str.size()));
}
