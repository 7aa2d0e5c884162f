#pragma once
// The framework's exception classes. They are thrown by value and caught by reference
// (catch (const CException&) or catch (...)), so nothing needs deleting afterwards.
#include "platform/base/String.h"

class CException
{
public:
    virtual ~CException() = default;
    // The message the framework would show for this failure.
    virtual CString GetErrorMessage() const { return "An unknown error has occurred."; }
    void Delete() {}    // kept so code shaped like the framework's reads naturally; nothing to free
};

class CMemoryException : public CException
{
public:
    CString GetErrorMessage() const override { return "Out of memory."; }
};

class CInvalidArgException : public CException
{
public:
    CString GetErrorMessage() const override { return "Encountered an improper argument."; }
};

class CNotSupportedException : public CException
{
public:
    CString GetErrorMessage() const override { return "Unsupported operation was attempted."; }
};

class CUserException : public CException
{
};

class CResourceException : public CException
{
public:
    CString GetErrorMessage() const override { return "A required resource was unavailable."; }
};

class CFileException : public CException
{
public:
    enum Cause {
        none, genericException, fileNotFound, badPath, tooManyOpenFiles, accessDenied,
        invalidFile, removeCurrentDir, directoryFull, badSeek, hardIO, sharingViolation,
        lockViolation, diskFull, endOfFile
    };
    explicit CFileException(int cause = none, int osError = 0, const CString& fileName = CString())
        : m_cause(cause), m_lOsError(osError), m_strFileName(fileName) {}
    CString GetErrorMessage() const override;
    static int OsErrorToCause(int err);   // errno to a cause

    int m_cause;
    int m_lOsError;
    CString m_strFileName;
};

class CArchiveException : public CException
{
public:
    enum Cause {
        none, genericException, readOnly, endOfFile, writeOnly, badIndex, badClass, badSchema
    };
    explicit CArchiveException(int cause = none, const CString& fileName = CString())
        : m_cause(cause), m_strFileName(fileName) {}
    CString GetErrorMessage() const override;

    int m_cause;
    CString m_strFileName;
};
