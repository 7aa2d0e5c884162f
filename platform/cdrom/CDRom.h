#pragma once
// The machine's CD and DVD drives, as the kernel's CD-ROM driver lists them.
#include "platform/base/Collections.h"
#include <cstddef>

// Where the kernel lists its CD-ROM drives.
#define CDROM_INFO_FILE "/proc/sys/dev/cdrom/info"

// The device paths ("/dev/sr0", ...) of the drives on the info file's "drive name:" line that
// open (read-only, without waiting for a disc) as CD-ROM devices, in the kernel's numbering
// order; returns their count. A missing, unreadable or malformed info file gives none.
int AfxListCDDrives(LPCTSTR lpszInfoFile, CStringArray& arrDevices);

// The drive names in the text of an info file: the words after "drive name:" at the start of a
// line that are plain device names (1 to 32 letters, digits, '_' or '-'), each once, ordered by
// their numbering (sr2 before sr10). Lines longer than a line of the kernel's table are not read.
void AfxParseCDDriveNames(const char* pText, size_t nLength, CStringArray& arrNames);
