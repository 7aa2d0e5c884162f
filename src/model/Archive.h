#pragma once
// The archive stream every file of the program is made of (design files, settings.ini,
// printer.ini, printerCD.ini, labels.ini) and the clipboard's object format: the framework's
// binary serialization, little-endian, byte for byte as the framework writes it.
#include "platform/base/Collections.h"
#include "platform/base/File.h"
#include <unordered_map>
#include <vector>

class CArchive
{
public:
    enum Mode { store = 0, load = 1 };
    static constexpr UINT kUnknownSchema = (UINT)-1;

    CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096);
    ~CArchive();                        // flushes a store archive that was not closed, quietly
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return m_nMode == load; }
    BOOL IsStoring() const { return m_nMode == store; }
    CFile* GetFile() const { return m_pFile; }

    // Primitives. Reading fails with CArchiveException::endOfFile when the stream is short.
    CArchive& operator<<(BYTE b) { WriteRaw(&b, 1); return *this; }
    CArchive& operator<<(char ch) { WriteRaw(&ch, 1); return *this; }
    CArchive& operator<<(bool b) { BYTE v = b ? 1 : 0; WriteRaw(&v, 1); return *this; }
    CArchive& operator<<(WORD w);
    CArchive& operator<<(int n) { return *this << (DWORD)n; }
    CArchive& operator<<(DWORD dw);
    CArchive& operator<<(float f);
    CArchive& operator<<(double d);
    CArchive& operator<<(const CString& str);
    CArchive& operator<<(const char* psz) { return *this << CString(psz); }
    CArchive& operator<<(const CObject* pOb) { WriteObject(pOb); return *this; }

    CArchive& operator>>(BYTE& b) { ReadExact(&b, 1); return *this; }
    CArchive& operator>>(char& ch) { ReadExact(&ch, 1); return *this; }
    CArchive& operator>>(bool& b) { BYTE v; ReadExact(&v, 1); b = v != 0; return *this; }
    CArchive& operator>>(WORD& w);
    CArchive& operator>>(int& n) { DWORD v; *this >> v; n = (int)v; return *this; }
    CArchive& operator>>(DWORD& dw);
    CArchive& operator>>(float& f);
    CArchive& operator>>(double& d);
    CArchive& operator>>(CString& str);
    CArchive& operator>>(CObject*& pOb) { pOb = ReadObject(nullptr); return *this; }

    // Raw blocks: exactly the caller's bytes. A short read at the end of the stream is not an
    // error here; it returns how many bytes there were.
    void Write(const void* lpBuf, UINT nMax) { WriteRaw(lpBuf, nMax); }
    UINT Read(void* lpBuf, UINT nMax);

    // Text: WriteString writes the characters only; ReadString takes one line ended by LF or
    // CR LF and answers FALSE at the end of the stream when nothing was read.
    void WriteString(const char* psz);
    BOOL ReadString(CString& str);

    // Element counts: one word up to 65534, else 0xFFFF and a 32-bit count.
    void WriteCount(DWORD dwCount);
    DWORD ReadCount();

    // Object references with the class records and the shared index table.
    void WriteObject(const CObject* pOb);
    // Returns a new object, one read earlier or null; pClassRefRequested, when given, is the
    // class the object must be (or derive from), else CArchiveException::badClass.
    CObject* ReadObject(const CRuntimeClass* pClassRefRequested);
    // Like ReadObject, but the reference must be a new object of the class, never null and
    // never an object read before; the caller owns what it gets.
    CObject* ReadNewObject(const CRuntimeClass* pClass);
    // Like ReadObject; bNew tells whether this call made the object (the caller owns it) or
    // handed back one read before.
    CObject* ReadObject(const CRuntimeClass* pClassRefRequested, bool& bNew);
    // Deletes an object this archive made, and forgets it, so no later reference reaches it.
    void DeleteLoadedObject(CObject* pOb);

    // The schema under which the object being read was written; a second call in the same
    // object answers kUnknownSchema.
    UINT GetObjectSchema();
    void SetObjectSchema(UINT nSchema) { m_nObjectSchema = nSchema; }

    // Bytes the stream still holds (loading only).
    ULONGLONG BytesLeft() const;
    // Fails with endOfFile when fewer than nBytes remain, before anything is allocated.
    void CheckAvailable(ULONGLONG nBytes) const;

    void Flush();
    void Close();                       // store: writes the buffer out; throws on failure
    void Abort();                       // detaches without writing

    CString m_strFileName;
    // The version of the design file being read, for records whose layout changed between
    // versions; 0 reads the current form (new files, the clipboard's objects). A design file's
    // header record (CText) sets it from the schema its class was written under.
    int m_nDesignVersion = 0;

private:
    void WriteRaw(const void* p, UINT n);
    void ReadExact(void* p, UINT n);
    UINT FillBuffer();
    UINT ReadStringLength(int& nCharSize);
    [[noreturn]] void ThrowArchive(int cause) const;
    CObject* ReadObjectImpl(const CRuntimeClass* pClassRefRequested, bool& bNew);
    DWORD NextIndex();

    CFile* m_pFile;
    UINT m_nMode;
    std::vector<BYTE> m_buffer;
    size_t m_nBufCur = 0;
    size_t m_nBufEnd = 0;
    ULONGLONG m_nFileLeft = 0;          // loading: bytes not yet pulled into the buffer
    bool m_bClosed = false;

    // The index table. Index 0 is the null reference; classes and objects share the numbers.
    struct LoadEntry { const CRuntimeClass* pClass; CObject* pObject; UINT nSchema; };
    std::vector<LoadEntry> m_loadTable;
    std::unordered_map<const void*, DWORD> m_storeMap;
    DWORD m_nMapCount = 1;
    UINT m_nObjectSchema = kUnknownSchema;
};

// The array forms: a count, then the elements.
void SerializeStringArray(CArchive& ar, CStringArray& arr);
void SerializeWordArray(CArchive& ar, CWordArray& arr);
// Object arrays. Storing writes each element's reference. Loading with pClass set accepts only
// new objects of that class (no nulls, no second references), so the array owns each element
// once. On a failure the objects the array's elements made are deleted (once each; objects
// read before the array are left to their owners) and the array is left empty.
void SerializeObArray(CArchive& ar, CObArray& arr, const CRuntimeClass* pClass = nullptr);
