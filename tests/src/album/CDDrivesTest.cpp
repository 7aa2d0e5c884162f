// The CD-ROM object: initialised once, its drives are the machine's CD-ROM devices by path,
// and an index outside the list has no drive text.
#include "src/album/CDDrives.h"
#include "platform/cdrom/CDRom.h"
#include <gtest/gtest.h>

TEST(CDDriveList, IsBuiltOnceFromTheMachinesCDRomDevices)
{
    CCDDrives drives;
    EXPECT_EQ(0, drives.GetDriveCount());
    EXPECT_EQ(CString(), drives.GetDriveLetter(0));
    ASSERT_TRUE(drives.Init());
    EXPECT_TRUE(drives.m_bInitialized);
    CStringArray devices;
    const int nCount = AfxListCDDrives(CDROM_INFO_FILE, devices);
    ASSERT_EQ(nCount, drives.GetDriveCount());
    for (int i = 0; i < nCount; i++) {
        EXPECT_EQ(devices[i], drives.GetDriveLetter(i));
        EXPECT_TRUE(drives.m_arrDrives[i]->m_strName.IsEmpty());
    }
    EXPECT_EQ(CString(), drives.GetDriveLetter(nCount));
    EXPECT_EQ(CString(), drives.GetDriveLetter(-1));
    // A second Init changes nothing.
    EXPECT_FALSE(drives.Init());
    EXPECT_EQ(nCount, drives.GetDriveCount());
    EXPECT_EQ(nCount, (int)drives.m_arrDrives.GetSize());
}
