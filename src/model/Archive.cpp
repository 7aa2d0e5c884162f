/*
 * Turns numbers, strings and object graphs into a little-endian byte stream over a CFile and back.
 * Stored values go through WriteRaw into one buffer that Flush empties; loaded values come through
 * Read, with FillBuffer topping the buffer up. Classes and objects draw index numbers from one
 * counter, so loading must meet them in the order in which they were stored. The array functions
 * at the end build on these parts and check a count against the bytes left before they allocate.
 */
#include "src/model/Archive.h"
#include "platform/base/Cp1252.h"
#include <cstring>

namespace {
// How the first word of a reference reads: 0 is null, 1 to 0x7FFE an object index, 0x7FFF
// announces a 32-bit index, 0x8000 plus n is a known class followed by a new object, and 0xFFFF
// starts a class record.
constexpr WORD kNullTag = 0x0000;
constexpr WORD kNewClassTag = 0xFFFF;
constexpr WORD kClassTag = 0x8000;
constexpr DWORD kBigClassTag = 0x80000000u;
constexpr WORD kBigObjectTag = 0x7FFF;
constexpr DWORD kMaxMapCount = 0x3FFFFFFEu;   // the highest index is one below this
constexpr int kMaxClassName = 64;
}

// The buffer has at least 128 bytes; with a size of 0 the loop in WriteRaw would never advance.
CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize)
    : m_pFile(pFile), m_nMode(nMode), m_buffer((size_t)(nBufSize < 128 ? 128 : nBufSize))
{
    if (IsLoading()) {
        ULONGLONG len = m_pFile->GetLength();
        ULONGLONG pos = m_pFile->GetPosition();
        m_nFileLeft = len > pos ? len - pos : 0;
        // The table gets one entry for each number NextIndex hands out, so an entry's position is
        // its index. The counter starts at 1 because of this entry.
        m_loadTable.push_back({nullptr, nullptr, 0});   // index 0: the null reference
    }
}

CArchive::~CArchive()
{
    if (!m_bClosed && IsStoring() && m_pFile) {
        // An exception must not leave a destructor, so a failed write goes unnoticed here. Call
        // Close to learn of it.
        try { Flush(); } catch (...) {}
    }
}

void CArchive::ThrowArchive(int cause) const
{
    throw CArchiveException(cause, m_strFileName);
}

// ---- buffering

void CArchive::WriteRaw(const void* p, UINT n)
{
    if (!IsStoring()) ThrowArchive(CArchiveException::readOnly);
    const BYTE* src = (const BYTE*)p;
    while (n) {
        if (m_nBufCur == m_buffer.size()) Flush();
        size_t k = std::min((size_t)n, m_buffer.size() - m_nBufCur);
        std::memcpy(m_buffer.data() + m_nBufCur, src, k);
        m_nBufCur += k;
        src += k;
        n -= (UINT)k;
    }
}

void CArchive::Flush()
{
    if (IsStoring() && m_nBufCur) {
        size_t n = m_nBufCur;
        // Reset before the write, so that a write that throws is not tried again by the
        // destructor.
        m_nBufCur = 0;
        m_pFile->Write(m_buffer.data(), (UINT)n);
    }
}

// Returns the number of unread bytes now in the buffer, the kept ones included; 0 means the end of
// the stream.
UINT CArchive::FillBuffer()
{
    // Keep what is left, then top up from the file.
    size_t left = m_nBufEnd - m_nBufCur;
    if (left && m_nBufCur) std::memmove(m_buffer.data(), m_buffer.data() + m_nBufCur, left);
    m_nBufCur = 0;
    m_nBufEnd = left;
    if (m_nFileLeft) {
        UINT want = (UINT)std::min<ULONGLONG>(m_buffer.size() - left, m_nFileLeft);
        UINT got = m_pFile->Read(m_buffer.data() + left, want);
        // A short read means the file ends sooner than its length promised. Zero keeps BytesLeft
        // from counting bytes that will not come.
        m_nFileLeft = got < want ? 0 : m_nFileLeft - got;
        m_nBufEnd += got;
    }
    return (UINT)m_nBufEnd;
}

ULONGLONG CArchive::BytesLeft() const
{
    // With a 10000-byte file and a 4096-byte buffer, after 100 bytes are read this is 5904 + 3996
    // = 9900.
    return m_nFileLeft + (m_nBufEnd - m_nBufCur);
}

void CArchive::CheckAvailable(ULONGLONG nBytes) const
{
    if (nBytes > BytesLeft()) ThrowArchive(CArchiveException::endOfFile);
}

UINT CArchive::Read(void* lpBuf, UINT nMax)
{
    if (!IsLoading()) ThrowArchive(CArchiveException::writeOnly);
    BYTE* dst = (BYTE*)lpBuf;
    UINT done = 0;
    while (done < nMax) {
        if (m_nBufCur == m_nBufEnd) {
            // Large blocks go straight from the file.
            if (nMax - done >= m_buffer.size() && m_nFileLeft) {
                // Bypassing the buffer keeps the byte order only because the buffer is empty at
                // this point.
                UINT want = (UINT)std::min<ULONGLONG>(nMax - done, m_nFileLeft);
                UINT got = m_pFile->Read(dst + done, want);
                m_nFileLeft = got < want ? 0 : m_nFileLeft - got;
                done += got;
                if (got < want) break;
                continue;
            }
            if (FillBuffer() == 0) break;
        }
        size_t k = std::min((size_t)(nMax - done), m_nBufEnd - m_nBufCur);
        std::memcpy(dst + done, m_buffer.data() + m_nBufCur, k);
        m_nBufCur += k;
        done += (UINT)k;
    }
    return done;
}

void CArchive::ReadExact(void* p, UINT n)
{
    if (Read(p, n) != n) ThrowArchive(CArchiveException::endOfFile);
}

// ---- primitives

CArchive& CArchive::operator<<(WORD w)
{
    // Shifts make the result independent of the machine's byte order: 0x1234 is stored as 34 12.
    BYTE b[2] = {(BYTE)w, (BYTE)(w >> 8)};
    WriteRaw(b, 2);
    return *this;
}

CArchive& CArchive::operator<<(DWORD dw)
{
    BYTE b[4] = {(BYTE)dw, (BYTE)(dw >> 8), (BYTE)(dw >> 16), (BYTE)(dw >> 24)};
    WriteRaw(b, 4);
    return *this;
}

CArchive& CArchive::operator<<(float f)
{
    DWORD v;
    std::memcpy(&v, &f, 4);
    return *this << v;
}

CArchive& CArchive::operator<<(double d)
{
    uint64_t v;
    std::memcpy(&v, &d, 8);
    *this << (DWORD)v;
    return *this << (DWORD)(v >> 32);
}

CArchive& CArchive::operator>>(WORD& w)
{
    BYTE b[2];
    ReadExact(b, 2);
    w = (WORD)(b[0] | (b[1] << 8));
    return *this;
}

CArchive& CArchive::operator>>(DWORD& dw)
{
    BYTE b[4];
    ReadExact(b, 4);
    dw = (DWORD)b[0] | ((DWORD)b[1] << 8) | ((DWORD)b[2] << 16) | ((DWORD)b[3] << 24);
    return *this;
}

CArchive& CArchive::operator>>(float& f)
{
    DWORD v;
    *this >> v;
    std::memcpy(&f, &v, 4);
    return *this;
}

CArchive& CArchive::operator>>(double& d)
{
    DWORD lo, hi;
    *this >> lo >> hi;
    uint64_t v = ((uint64_t)hi << 32) | lo;
    std::memcpy(&d, &v, 8);
    return *this;
}

// ---- strings

CArchive& CArchive::operator<<(const CString& str)
{
    // The length takes 1, 3 or 7 bytes: 254 is FE, 300 is FF 2C 01, and 65534 is FF FF FF FE FF 00
    // 00. The word 0xFFFE is not used for a length here because ReadStringLength takes it as the
    // wide-string marker.
    DWORD n = (DWORD)str.GetLength();
    if (n < 255) {
        *this << (BYTE)n;
    } else if (n < 0xFFFE) {
        *this << (BYTE)0xFF << (WORD)n;
    } else {
        *this << (BYTE)0xFF << (WORD)0xFFFF << n;
    }
    WriteRaw(str.GetString(), n);
    return *this;
}

// The result counts characters, not bytes; nCharSize receives 1 or 2, and the caller multiplies.
UINT CArchive::ReadStringLength(int& nCharSize)
{
    nCharSize = 1;
    BYTE b;
    *this >> b;
    if (b < 0xFF) return b;
    WORD w;
    *this >> w;
    if (w == 0xFFFE) {
        // The wide-string marker: the real length follows in the same encoding. There the
        // word 0xFFFE is a length like any other, as the framework reads it.
        nCharSize = 2;
        *this >> b;
        if (b < 0xFF) return b;
        *this >> w;
    }
    if (w < 0xFFFF) return w;
    DWORD dw;
    *this >> dw;
    return dw;
}

CArchive& CArchive::operator>>(CString& str)
{
    int nCharSize;
    UINT n = ReadStringLength(nCharSize);
    // A damaged length fails here instead of causing a huge allocation. The product is formed in
    // 64 bits so that it cannot wrap.
    CheckAvailable((ULONGLONG)n * (ULONGLONG)nCharSize);
    if (nCharSize == 1) {
        CString s;
        char* p = s.GetBufferSetLength((int)n);
        ReadExact(p, n);
        str = s;
        return *this;
    }
    std::vector<BYTE> raw((size_t)n * 2);
    ReadExact(raw.data(), (UINT)raw.size());
    std::string out;
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        char32_t cu = raw[2 * i] | (raw[2 * i + 1] << 8);
        // A surrogate pair becomes one character: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
        // 0x1F600. A half without its partner is converted by itself.
        if (cu >= 0xD800 && cu < 0xDC00 && i + 1 < n) {
            char32_t lo = raw[2 * i + 2] | (raw[2 * i + 3] << 8);
            if (lo >= 0xDC00 && lo < 0xE000) {
                cu = 0x10000 + ((cu - 0xD800) << 10) + (lo - 0xDC00);
                ++i;
            }
        }
        out += UnicodeToCp1252(cu);
    }
    str = CString(out);
    return *this;
}

void CArchive::WriteString(const char* psz)
{
    if (psz) WriteRaw(psz, (UINT)std::strlen(psz));
}

// An empty line answers TRUE with an empty string, and so does a last line without LF with its
// text. Just one CR before the LF is dropped.
BOOL CArchive::ReadString(CString& str)
{
    if (!IsLoading()) ThrowArchive(CArchiveException::writeOnly);
    std::string line;
    bool any = false;
    for (;;) {
        if (m_nBufCur == m_nBufEnd && FillBuffer() == 0) break;
        any = true;
        char c = (char)m_buffer[m_nBufCur++];
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            str = CString(line);
            return TRUE;
        }
        line += c;
    }
    str = CString(line);
    return any ? TRUE : FALSE;
}

// ---- counts

void CArchive::WriteCount(DWORD dwCount)
{
    if (dwCount < 0xFFFF) {
        *this << (WORD)dwCount;
    } else {
        *this << (WORD)0xFFFF << dwCount;
    }
}

// The count is whatever the stream says, up to 32 bits. Pass it to CheckAvailable before sizing
// anything by it.
DWORD CArchive::ReadCount()
{
    WORD w;
    *this >> w;
    if (w != 0xFFFF) return w;
    DWORD dw;
    *this >> dw;
    return dw;
}

// ---- object references

DWORD CArchive::NextIndex()
{
    if (m_nMapCount >= kMaxMapCount) ThrowArchive(CArchiveException::badIndex);
    return m_nMapCount++;
}

// For two objects of one class that hold no others, the first writes FFFF, schema, name length and
// name, and the class takes index 1 and the object 2. The second writes 8001 and takes 3. Storing
// the first again writes just 0002.
void CArchive::WriteObject(const CObject* pOb)
{
    if (!IsStoring()) ThrowArchive(CArchiveException::readOnly);
    if (!pOb) {
        *this << kNullTag;
        return;
    }
    auto it = m_storeMap.find(pOb);
    if (it != m_storeMap.end()) {
        DWORD n = it->second;
        if (n < kBigObjectTag) *this << (WORD)n;
        else *this << kBigObjectTag << n;
        return;
    }
    const CRuntimeClass* pClass = pOb->GetRuntimeClass();
    if (!pOb->IsSerializable()) ThrowArchive(CArchiveException::badClass);
    auto ic = m_storeMap.find(pClass);
    if (ic != m_storeMap.end()) {
        DWORD c = ic->second;
        if (c < kBigObjectTag) *this << (WORD)(kClassTag | c);
        else *this << kBigObjectTag << (DWORD)(kBigClassTag | c);
    } else {
        WORD nLen = (WORD)std::strlen(pClass->m_lpszClassName);
        *this << kNewClassTag << (WORD)pClass->GetSchema() << nLen;
        WriteRaw(pClass->m_lpszClassName, nLen);
        m_storeMap[pClass] = NextIndex();
    }
    // The number is given before Serialize runs, so an object that refers back to this one writes
    // an index instead of recursing without end.
    m_storeMap[pOb] = NextIndex();
    const_cast<CObject*>(pOb)->Serialize(*this);
}

CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested)
{
    bool bNew;
    return ReadObjectImpl(pClassRefRequested, bNew);
}

CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested, bool& bNew)
{
    return ReadObjectImpl(pClassRefRequested, bNew);
}

void CArchive::DeleteLoadedObject(CObject* pOb)
{
    if (!pOb) return;
    // The entry itself stays, since removing it would shift later indexes. A later reference to it
    // fails with badIndex.
    for (LoadEntry& e : m_loadTable)
        if (e.pObject == pOb) e.pObject = nullptr;
    delete pOb;
}

CObject* CArchive::ReadObjectImpl(const CRuntimeClass* pClassRefRequested, bool& bNew)
{
    bNew = false;
    if (!IsLoading()) ThrowArchive(CArchiveException::writeOnly);
    WORD w;
    *this >> w;
    DWORD v;
    // Both widths are brought to the 32-bit form: 0x8003 becomes 0x80000003 and 0x0005 stays 5.
    // The new-class tag also passes through here, which is why the branches below test w for it.
    if (w == kBigObjectTag) *this >> v;
    else v = ((w & kClassTag) ? kBigClassTag : 0) | (w & ~kClassTag);

    if (w != kNewClassTag && !(v & kBigClassTag)) {
        // A reference to an object read earlier, or null.
        if (v == 0) return nullptr;
        // Class entries and deleted objects have a null pObject, so an index to either is refused
        // too.
        if (v >= m_loadTable.size() || !m_loadTable[v].pObject)
            ThrowArchive(CArchiveException::badIndex);
        CObject* pOb = m_loadTable[v].pObject;
        if (pClassRefRequested && !pOb->IsKindOf(pClassRefRequested))
            ThrowArchive(CArchiveException::badClass);
        return pOb;
    }

    const CRuntimeClass* pClass = nullptr;
    UINT nSchema = 0;
    if (w == kNewClassTag) {
        WORD wSchema, nLen;
        char name[kMaxClassName];
        try {
            *this >> wSchema >> nLen;
            // Tested before the name is read into the fixed array; 63 characters still leave room
            // for the closing zero.
            if (nLen >= kMaxClassName) ThrowArchive(CArchiveException::badClass);
            ReadExact(name, nLen);
        } catch (const CArchiveException&) {
            ThrowArchive(CArchiveException::badClass);
        }
        name[nLen] = 0;
        pClass = CRuntimeClass::FromName(name);
        if (!pClass || !pClass->m_pfnCreateObject) ThrowArchive(CArchiveException::badClass);
        nSchema = pClass->GetSchema();
        // A differing schema is accepted for a versionable class only, and the stored number is
        // passed on: a class at 420 read from a record of 310 gets 310.
        if (wSchema != (WORD)nSchema) {
            if (!pClass->IsVersionable()) ThrowArchive(CArchiveException::badSchema);
            nSchema = wSchema;
        }
        // The number is not needed, but the counter must advance together with the table.
        NextIndex();
        m_loadTable.push_back({pClass, nullptr, nSchema});
    } else {
        DWORD c = v & ~kBigClassTag;
        if (c == 0 || c >= m_loadTable.size() || !m_loadTable[c].pClass)
            ThrowArchive(CArchiveException::badIndex);
        pClass = m_loadTable[c].pClass;
        nSchema = m_loadTable[c].nSchema;
    }

    if (pClassRefRequested && !pClass->IsDerivedFrom(pClassRefRequested))
        ThrowArchive(CArchiveException::badClass);

    CObject* pOb = pClass->CreateObject();
    if (!pOb) ThrowArchive(CArchiveException::badClass);
    DWORD n;
    try {
        n = NextIndex();
    } catch (...) {
        delete pOb;
        throw;
    }
    // Entered before Serialize, as in WriteObject, so that references back to this object resolve
    // and nested objects take the numbers after it.
    m_loadTable.push_back({nullptr, pOb, 0});
    // Serialize may read nested objects, which set their own schema; the outer value is put back
    // on success and on failure.
    UINT nSaved = m_nObjectSchema;
    m_nObjectSchema = nSchema;
    try {
        pOb->Serialize(*this);
    } catch (...) {
        // Cleared before the object is deleted, so the table keeps no dangling pointer.
        m_loadTable[n].pObject = nullptr;
        delete pOb;
        m_nObjectSchema = nSaved;
        throw;
    }
    m_nObjectSchema = nSaved;
    bNew = true;
    return pOb;
}

CObject* CArchive::ReadNewObject(const CRuntimeClass* pClass)
{
    bool bNew;
    CObject* pOb = ReadObjectImpl(pClass, bNew);
    // Null, or an object that another element already owns.
    if (!pOb) ThrowArchive(CArchiveException::badClass);
    if (!bNew) ThrowArchive(CArchiveException::badIndex);
    return pOb;
}

UINT CArchive::GetObjectSchema()
{
    UINT n = m_nObjectSchema;
    m_nObjectSchema = kUnknownSchema;
    return n;
}

void CArchive::Close()
{
    if (m_bClosed) return;
    // Set before the flush, so a flush that throws is not repeated by the destructor.
    m_bClosed = true;
    if (IsStoring()) Flush();
}

void CArchive::Abort()
{
    m_bClosed = true;
    m_nBufCur = m_nBufEnd = 0;
}

// ---- arrays

void SerializeStringArray(CArchive& ar, CStringArray& arr)
{
    if (ar.IsStoring()) {
        ar.WriteCount((DWORD)arr.GetSize());
        for (INT_PTR i = 0; i < arr.GetSize(); ++i) ar << arr[i];
        return;
    }
    DWORD n = ar.ReadCount();
    ar.CheckAvailable(n);               // every string is at least its length byte
    // Elements go into a local array first; a failure midway leaves the caller's array as it was.
    CStringArray read;
    read.SetSize((INT_PTR)n);
    for (DWORD i = 0; i < n; ++i) ar >> read[(INT_PTR)i];
    arr.Copy(read);
}

void SerializeWordArray(CArchive& ar, CWordArray& arr)
{
    if (ar.IsStoring()) {
        ar.WriteCount((DWORD)arr.GetSize());
        for (INT_PTR i = 0; i < arr.GetSize(); ++i) ar << arr[i];
        return;
    }
    DWORD n = ar.ReadCount();
    ar.CheckAvailable((ULONGLONG)n * 2);
    CWordArray read;
    read.SetSize((INT_PTR)n);
    for (DWORD i = 0; i < n; ++i) ar >> read[(INT_PTR)i];
    arr.Copy(read);
}

// Loading replaces the pointers in arr without deleting the objects behind them, so the caller
// must release old elements first.
void SerializeObArray(CArchive& ar, CObArray& arr, const CRuntimeClass* pClass)
{
    if (ar.IsStoring()) {
        ar.WriteCount((DWORD)arr.GetSize());
        for (INT_PTR i = 0; i < arr.GetSize(); ++i) ar << arr[i];
        return;
    }
    DWORD n = ar.ReadCount();
    ar.CheckAvailable((ULONGLONG)n * 2);   // every reference is at least its tag word
    CObArray read;
    std::vector<CObject*> made;             // the new objects, each once
    try {
        for (DWORD i = 0; i < n; ++i) {
            // ReadNewObject either returns a new object or throws, so true holds for that path;
            // ReadObject sets the flag itself, to false for null.
            bool bNew = true;
            CObject* pOb = pClass ? ar.ReadNewObject(pClass) : ar.ReadObject(nullptr, bNew);
            if (bNew) made.push_back(pOb);
            read.Add(pOb);
        }
    } catch (...) {
        // The element that failed is not in this list; ReadObjectImpl has already deleted it.
        for (CObject* p : made) ar.DeleteLoadedObject(p);
        arr.RemoveAll();
        throw;
    }
    arr.Copy(read);
}
