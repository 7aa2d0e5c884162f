/*
 * Keeps an owned list of CD-ROM drives, filled once by Init from the device paths that
 * AfxListCDDrives returns. The count reads 0 until Init has finished, and since index checks go
 * through the count, lookups return an empty string until then too.
 */
#include "src/album/CDDrives.h"
#include "src/core/ShowError.h"
#include "platform/cdrom/CDRom.h"
#include <memory>

CCDDrives::CCDDrives() = default;

CCDDrives::~CCDDrives()
{
    FreeDrives();
}

void CCDDrives::FreeDrives()
{
    for (INT_PTR i = 0; i < m_arrDrives.GetSize(); i++) delete m_arrDrives[i];
    m_arrDrives.RemoveAll();
}

BOOL CCDDrives::Init()
{
    try {
        if (m_bInitialized) return FALSE;
        BuildDriveList();
        m_bInitialized = 1;
        return TRUE;
    } catch (...) {
        ShowError(203);
        return FALSE;
    }
}

void CCDDrives::BuildDriveList()
{
    try {
        // The drives the kernel's CD-ROM driver knows, each by its device path.
        CStringArray arrDevices;
        AfxListCDDrives(CDROM_INFO_FILE, arrDevices);
        for (INT_PTR i = 0; i < arrDevices.GetSize(); i++) {
            std::unique_ptr<CCDDriveInfo> pDrive(new CCDDriveInfo);
            pDrive->m_strDrive = arrDevices[i];
            // The list takes the pointer before the unique_ptr lets go of it, so an exception from
            // Add still frees the drive.
            m_arrDrives.Add(pDrive.get());
            pDrive.release();
        }
    } catch (...) {
        ShowError(590);
    }
}

int CCDDrives::GetDriveCount() const
{
    return m_bInitialized ? (int)m_arrDrives.GetSize() : 0;
}

CString CCDDrives::GetDriveLetter(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetDriveCount()) return CString();
    return m_arrDrives[nIndex]->m_strDrive;
}
