#pragma once
// CFile over a POSIX file descriptor, CMemFile over a growable or attached memory block, and
// CAtomicFile, which writes a temporary file beside the target and renames it over the target
// only on Commit, so a failed save never destroys what was there.
#include "platform/base/Object.h"
#include "platform/base/Exceptions.h"
#include <vector>

class CFile : public CObject
{
public:
    enum OpenFlags {
        modeRead = 0x0000, modeWrite = 0x0001, modeReadWrite = 0x0002,
        shareCompat = 0x0000, shareExclusive = 0x0010, shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030, shareDenyNone = 0x0040,
        modeNoInherit = 0x0080, modeCreate = 0x1000, modeNoTruncate = 0x2000,
        typeText = 0x4000, typeBinary = 0x8000
    };
    enum SeekPosition { begin = 0, current = 1, end = 2 };

    CFile() = default;
    CFile(const CString& strFileName, UINT nOpenFlags);  // throws CFileException
    ~CFile() override;
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // Paths are file names as Cp1252.h carries them, handed to the file system as their native
    // bytes. A path holding a NUL is refused as an invalid path, never cut short.
    virtual BOOL Open(const CString& strFileName, UINT nOpenFlags, CFileException* pError = nullptr);
    virtual UINT Read(void* lpBuf, UINT nCount);          // fewer bytes at the end of the file
    virtual void Write(const void* lpBuf, UINT nCount);   // throws CFileException
    virtual ULONGLONG Seek(LONGLONG lOff, UINT nFrom);
    virtual ULONGLONG GetLength() const;
    virtual ULONGLONG GetPosition() const;
    virtual void SetLength(ULONGLONG nNewLen);
    virtual void Flush();
    virtual void Close();
    virtual void Abort();                                  // close, ignoring failures
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    void SeekToBegin() { Seek(0, begin); }
    BOOL IsOpen() const { return m_fd >= 0; }
    const CString& GetFilePath() const { return m_strFileName; }

    static BOOL Exists(const CString& strFileName);
    static void Remove(const CString& strFileName);        // throws CFileException
    static void Rename(const CString& strOld, const CString& strNew);

protected:
    int m_fd = -1;
    CString m_strFileName;
};

class CMemFile : public CFile
{
public:
    CMemFile() = default;
    // Reads (or overwrites in place) a block the caller owns; it never grows.
    CMemFile(const BYTE* pBuffer, UINT nBufferSize);

    BOOL Open(const CString&, UINT, CFileException* = nullptr) override { return FALSE; }
    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    ULONGLONG GetLength() const override;
    ULONGLONG GetPosition() const override { return m_nPosition; }
    void SetLength(ULONGLONG nNewLen) override;
    void Flush() override {}
    void Close() override;
    void Abort() override { Close(); }

    // The bytes written so far (the file's whole content).
    const BYTE* GetData() const;
    std::vector<BYTE> Detach();

private:
    std::vector<BYTE> m_buffer;
    const BYTE* m_pAttached = nullptr;
    size_t m_nAttachedSize = 0;
    size_t m_nPosition = 0;
};

class CAtomicFile : public CFile
{
public:
    CAtomicFile() = default;
    ~CAtomicFile() override;
    // Opens a new temporary file in the target's folder for writing.
    BOOL Open(const CString& strFileName, UINT nOpenFlags = modeCreate | modeWrite,
              CFileException* pError = nullptr) override;
    // Flushes to disk and renames over the target; throws CFileException on failure. After a
    // write that failed (even one whose exception a caller swallowed) it throws the temporary
    // file away instead, so a cut file never replaces the target.
    void Commit();
    // Throws the temporary file away; the target stays as it was.
    void Abort() override;
    void Close() override { Commit(); }

    // Tests set this to make the next writes fail after the given number of bytes.
    static void FailWritesAfterForTesting(long long nBytes);

    void Write(const void* lpBuf, UINT nCount) override;

private:
    CString m_strTarget;
    CString m_strTemp;
    unsigned long long m_nWritten = 0;
    int m_nWriteError = 0;          // the error of the first write that failed
};
