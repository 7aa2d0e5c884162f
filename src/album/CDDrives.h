#pragma once
// The program's access to the machine's CD-ROM drives: the list of drives and the text of
// each. The main frame owns one, initialised when it is created; its drive count decides
// whether Read CD can run. (Reading a disc's table of contents and CD-TEXT comes later.)
#include "platform/base/Collections.h"

// One drive.
class CCDDriveInfo
{
public:
    CString m_strName;                  // empty: the device path names no vendor or product
    CString m_strNameNoSpaces;
    CString m_strDrive;                 // the drive text: its device path ("/dev/sr0")
    BYTE m_nAdapter = 0;
    BYTE m_nTarget = 0;
    BYTE m_nLun = 0;
};

class CCDDrives
{
public:
    CCDDrives();
    virtual ~CCDDrives();
    CCDDrives(const CCDDrives&) = delete;
    CCDDrives& operator=(const CCDDrives&) = delete;

    // Builds the drive list, once: FALSE when already initialised or on a failure.
    BOOL Init();
    // The drive count; 0 before Init.
    int GetDriveCount() const;
    // The drive text of a drive; "" for an index outside the list.
    CString GetDriveLetter(int nIndex) const;

    BYTE m_bInitialized = 0;
    CTypedPtrArray<CPtrArray, CCDDriveInfo*> m_arrDrives;      // owned, in list order

protected:
    void BuildDriveList();
    void FreeDrives();
};
