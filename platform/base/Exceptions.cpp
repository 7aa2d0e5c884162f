/*
 * Turns numeric failure causes into message text and errno values into file causes. After a failed
 * system call, errno goes through OsErrorToCause into a CFileException, and GetErrorMessage later
 * picks the sentence from that cause alone.
 */
#include "platform/base/Exceptions.h"
#include <cerrno>

CString CFileException::GetErrorMessage() const
{
    switch (m_cause) {
    case fileNotFound: return "File not found.";
    case badPath: return "The path is not valid.";
    case tooManyOpenFiles: return "Too many open files.";
    case accessDenied: return "Access denied.";
    case invalidFile: return "The file is not valid.";
    case diskFull: return "The disk is full.";
    case endOfFile: return "Unexpected end of file.";
    case hardIO: return "A hardware I/O error was reported.";
    case badSeek: return "The seek failed.";
    // Causes without a sentence of their own, such as sharingViolation and none, end here.
    default: return "A file error has occurred.";
    }
}

// Several errno values share one cause, so the mapping cannot be reversed: EACCES and EROFS both
// become accessDenied. Keep the errno in m_lOsError when the difference matters.
int CFileException::OsErrorToCause(int err)
{
    switch (err) {
    case 0: return none;
    case ENOENT: return fileNotFound;
    case ENOTDIR: case ENAMETOOLONG: case ELOOP: return badPath;
    case EMFILE: case ENFILE: return tooManyOpenFiles;
    case EACCES: case EPERM: case EROFS: case EISDIR: return accessDenied;
    case ENOSPC: case EDQUOT: return diskFull;
    case EIO: return hardIO;
    case ESPIPE: case EINVAL: return badSeek;
    default: return genericException;
    }
}

CString CArchiveException::GetErrorMessage() const
{
    switch (m_cause) {
    case endOfFile: return "Attempted to access an object past its end.";
    case badIndex: return "Invalid file format.";
    case badClass: return "Unexpected object was encountered.";
    case badSchema: return "Attempted an unsupported operation.";
    case readOnly: return "Tried to write to an archive opened for loading.";
    case writeOnly: return "Tried to read from an archive opened for storing.";
    default: return "An unexpected error occurred while reading or writing an archive.";
    }
}
