/*
 * Moves bytes between callers and a descriptor, a memory block or a temporary file, and reports
 * file failures as CFileException. The disk classes share m_fd, where a negative value means
 * closed. CAtomicFile sends its data through CFile::Write and remembers a failure; Commit then
 * either renames the temporary file or deletes it. Its order of use is Open, Write, then Commit or
 * Close; leaving out the last step discards the data. CMemFile overrides the I/O calls and keeps a
 * position of its own.
 */
#include "platform/base/File.h"
#include "platform/base/Cp1252.h"
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
std::string Native(const CString& path) { return NameToNative(path); }

// The file calls would stop at a NUL and reach another file, so such a path is no path.
bool RefusePath(const CString& path, CFileException* pError)
{
    if (IsWholePath(path)) return false;
    if (pError) *pError = CFileException(CFileException::badPath, EINVAL, path);
    return true;
}

void ThrowIfNotWhole(const CString& path)
{
    CFileException e;
    if (RefusePath(path, &e)) throw e;
}

[[noreturn]] void ThrowErrno(int err, const CString& name)
{
    throw CFileException(CFileException::OsErrorToCause(err), err, name);
}

// Shared by all CAtomicFile objects; a negative value switches the limit off.
std::atomic<long long> g_nFailAfter{-1};
}

CFile::CFile(const CString& strFileName, UINT nOpenFlags)
{
    CFileException e;
    if (!Open(strFileName, nOpenFlags, &e))
        throw e;
}

// A close failure is lost here, as a destructor must not throw; call Close first to learn of it.
CFile::~CFile()
{
    if (m_fd >= 0) ::close(m_fd);
}

BOOL CFile::Open(const CString& strFileName, UINT nOpenFlags, CFileException* pError)
{
    if (m_fd >= 0) Close();
    if (RefusePath(strFileName, pError)) return FALSE;
    int flags = O_CLOEXEC;
    // Only the low two bits choose the access mode, and the value 3 falls back to reading. The
    // share and text bits change nothing here.
    switch (nOpenFlags & 3) {
    case modeWrite: flags |= O_WRONLY; break;
    case modeReadWrite: flags |= O_RDWR; break;
    default: flags |= O_RDONLY; break;
    }
    if (nOpenFlags & modeCreate) {
        flags |= O_CREAT;
        if (!(nOpenFlags & modeNoTruncate)) flags |= O_TRUNC;
    }
    std::string path = Native(strFileName);
    int fd = ::open(path.c_str(), flags, 0666);
    if (fd < 0) {
        if (pError) *pError = CFileException(CFileException::OsErrorToCause(errno), errno, strFileName);
        return FALSE;
    }
    struct stat st;
    // POSIX lets a folder be opened for reading, so it is turned away here instead of failing at
    // the first Read.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        if (pError) *pError = CFileException(CFileException::accessDenied, EISDIR, strFileName);
        return FALSE;
    }
    m_fd = fd;
    m_strFileName = strFileName;
    return TRUE;
}

UINT CFile::Read(void* lpBuf, UINT nCount)
{
    if (m_fd < 0) throw CFileException(CFileException::genericException, EBADF, m_strFileName);
    UINT nDone = 0;
    // One read call may return less than asked for, so the loop goes on until the buffer is full
    // or the file ends.
    while (nDone < nCount) {
        ssize_t n = ::read(m_fd, (char*)lpBuf + nDone, nCount - nDone);
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowErrno(errno, m_strFileName);
        }
        if (n == 0) break;
        nDone += (UINT)n;
    }
    return nDone;
}

void CFile::Write(const void* lpBuf, UINT nCount)
{
    if (m_fd < 0) throw CFileException(CFileException::genericException, EBADF, m_strFileName);
    UINT nDone = 0;
    while (nDone < nCount) {
        ssize_t n = ::write(m_fd, (const char*)lpBuf + nDone, nCount - nDone);
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowErrno(errno, m_strFileName);
        }
        nDone += (UINT)n;
    }
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom)
{
    int whence = nFrom == current ? SEEK_CUR : (nFrom == end ? SEEK_END : SEEK_SET);
    off_t r = ::lseek(m_fd, (off_t)lOff, whence);
    if (r < 0) ThrowErrno(errno, m_strFileName);
    return (ULONGLONG)r;
}

ULONGLONG CFile::GetLength() const
{
    struct stat st;
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0) ThrowErrno(errno ? errno : EBADF, m_strFileName);
    return (ULONGLONG)st.st_size;
}

ULONGLONG CFile::GetPosition() const
{
    off_t r = ::lseek(m_fd, 0, SEEK_CUR);
    if (r < 0) ThrowErrno(errno, m_strFileName);
    return (ULONGLONG)r;
}

void CFile::SetLength(ULONGLONG nNewLen)
{
    if (::ftruncate(m_fd, (off_t)nNewLen) != 0) ThrowErrno(errno, m_strFileName);
}

void CFile::Flush()
{
    // EINVAL means the descriptor cannot be synced, as with a pipe, and is not taken as a failure.
    if (m_fd >= 0 && ::fsync(m_fd) != 0 && errno != EINVAL) ThrowErrno(errno, m_strFileName);
}

void CFile::Close()
{
    if (m_fd >= 0) {
        int fd = m_fd;
        // Cleared before the close, so that a throw leaves the object closed and the destructor
        // does not close a number that may by then belong to another file.
        m_fd = -1;
        if (::close(fd) != 0 && errno != EINTR) ThrowErrno(errno, m_strFileName);
    }
}

void CFile::Abort()
{
    if (m_fd >= 0) { ::close(m_fd); m_fd = -1; }
}

BOOL CFile::Exists(const CString& strFileName)
{
    struct stat st;
    return IsWholePath(strFileName) && ::stat(Native(strFileName).c_str(), &st) == 0;
}

void CFile::Remove(const CString& strFileName)
{
    ThrowIfNotWhole(strFileName);
    if (::unlink(Native(strFileName).c_str()) != 0) ThrowErrno(errno, strFileName);
}

void CFile::Rename(const CString& strOld, const CString& strNew)
{
    ThrowIfNotWhole(strOld);
    ThrowIfNotWhole(strNew);
    if (::rename(Native(strOld).c_str(), Native(strNew).c_str()) != 0) ThrowErrno(errno, strOld);
}

// ---- CMemFile

CMemFile::CMemFile(const BYTE* pBuffer, UINT nBufferSize)
    : m_pAttached(pBuffer), m_nAttachedSize(pBuffer ? nBufferSize : 0)
{
    m_fd = -1;
}

UINT CMemFile::Read(void* lpBuf, UINT nCount)
{
    size_t size = m_pAttached ? m_nAttachedSize : m_buffer.size();
    const BYTE* data = m_pAttached ? m_pAttached : m_buffer.data();
    // A Seek may have gone past the end; without this test the subtraction below would wrap
    // around.
    if (m_nPosition >= size) return 0;
    size_t n = std::min((size_t)nCount, size - m_nPosition);
    if (n) std::memcpy(lpBuf, data + m_nPosition, n);
    m_nPosition += n;
    return (UINT)n;
}

void CMemFile::Write(const void* lpBuf, UINT nCount)
{
    if (m_pAttached) throw CFileException(CFileException::accessDenied);
    // Writing past the end grows the block, and resize zero-fills the gap: with 4 bytes and the
    // position at 6, a 2-byte write gives 8 bytes, of which bytes 4 and 5 are zero.
    if (m_nPosition + nCount > m_buffer.size()) m_buffer.resize(m_nPosition + nCount);
    if (nCount) std::memcpy(m_buffer.data() + m_nPosition, lpBuf, nCount);
    m_nPosition += nCount;
}

ULONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom)
{
    long long base = nFrom == current ? (long long)m_nPosition
                   : nFrom == end ? (long long)GetLength() : 0;
    long long pos = base + lOff;
    if (pos < 0) throw CFileException(CFileException::badSeek);
    m_nPosition = (size_t)pos;
    return (ULONGLONG)pos;
}

ULONGLONG CMemFile::GetLength() const
{
    return m_pAttached ? m_nAttachedSize : m_buffer.size();
}

void CMemFile::SetLength(ULONGLONG nNewLen)
{
    if (m_pAttached) throw CFileException(CFileException::accessDenied);
    m_buffer.resize((size_t)nNewLen);
    if (m_nPosition > m_buffer.size()) m_nPosition = m_buffer.size();
}

// The content is dropped, so GetData or Detach must come first.
void CMemFile::Close()
{
    m_buffer.clear();
    m_pAttached = nullptr;
    m_nAttachedSize = 0;
    m_nPosition = 0;
}

const BYTE* CMemFile::GetData() const
{
    return m_pAttached ? m_pAttached : m_buffer.data();
}

std::vector<BYTE> CMemFile::Detach()
{
    std::vector<BYTE> out;
    // An attached block belongs to the caller and is copied; the object's own buffer is handed
    // over without a copy.
    if (m_pAttached) out.assign(m_pAttached, m_pAttached + m_nAttachedSize);
    else out.swap(m_buffer);
    Close();
    return out;
}

// ---- CAtomicFile

CAtomicFile::~CAtomicFile()
{
    Abort();
}

void CAtomicFile::FailWritesAfterForTesting(long long nBytes)
{
    g_nFailAfter = nBytes;
}

BOOL CAtomicFile::Open(const CString& strFileName, UINT, CFileException* pError)
{
    // Reopening discards an uncommitted file rather than committing it.
    Abort();
    if (RefusePath(strFileName, pError)) return FALSE;
    m_strTarget = strFileName;
    // mkstemp wants a writable template in the same folder, so rename stays on one file system.
    std::string tmpl = Native(strFileName) + ".XXXXXX";
    int fd = ::mkostemp(&tmpl[0], O_CLOEXEC);
    if (fd < 0) {
        if (pError) *pError = CFileException(CFileException::OsErrorToCause(errno), errno, strFileName);
        return FALSE;
    }
    // Keep the permissions an ordinary new file would get.
    mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat st;
    // mkostemp creates the file with mode 0600. An existing target passes on its mode; otherwise a
    // umask of 022 gives 0666 & ~022 = 0644.
    if (::stat(Native(strFileName).c_str(), &st) == 0) ::fchmod(fd, st.st_mode & 07777);
    else ::fchmod(fd, 0666 & ~mask);
    m_fd = fd;
    m_strTemp = NameFromNative(tmpl);
    m_strFileName = strFileName;
    m_nWritten = 0;
    m_nWriteError = 0;
    return TRUE;
}

void CAtomicFile::Write(const void* lpBuf, UINT nCount)
{
    long long failAfter = g_nFailAfter.load();
    // The write that would cross the limit fails whole: with a limit of 10 and 8 bytes written, 2
    // more pass, but 3 throw and none of them reach the file.
    if (failAfter >= 0 && m_nWritten + nCount > (unsigned long long)failAfter) {
        m_nWriteError = ENOSPC;
        throw CFileException(CFileException::diskFull, ENOSPC, m_strTarget);
    }
    try {
        CFile::Write(lpBuf, nCount);
    } catch (const CFileException& e) {
        // Must not be left at zero, as Commit reads zero as success.
        m_nWriteError = e.m_lOsError ? e.m_lOsError : EIO;
        throw;
    }
    m_nWritten += nCount;
}

void CAtomicFile::Commit()
{
    if (m_fd < 0) return;
    int fd = m_fd;
    m_fd = -1;
    // The first error wins and skips the sync and rename after it, yet close runs in every case.
    // The sync comes before the rename so that a crash does not leave the target's name on
    // unwritten data.
    int err = m_nWriteError;
    if (!err && ::fsync(fd) != 0 && errno != EINVAL) err = errno;
    if (::close(fd) != 0 && !err && errno != EINTR) err = errno;
    if (!err && ::rename(Native(m_strTemp).c_str(), Native(m_strTarget).c_str()) != 0) err = errno;
    if (err) {
        ::unlink(Native(m_strTemp).c_str());
        m_strTemp.Empty();
        ThrowErrno(err, m_strTarget);
    }
    // The temporary name is gone after the rename, so a later Abort must not try to unlink it.
    m_strTemp.Empty();
}

void CAtomicFile::Abort()
{
    if (m_fd >= 0) { ::close(m_fd); m_fd = -1; }
    if (!m_strTemp.IsEmpty()) {
        ::unlink(Native(m_strTemp).c_str());
        m_strTemp.Empty();
    }
}
