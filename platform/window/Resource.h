#pragma once
// The program's resources: pictures, icons and cursors by id are files in the res folder
// beside the executable; the program registers which file each id names.
#include "platform/base/String.h"

enum class ResourceType { Bitmap, Icon, Cursor };

void AfxRegisterResourceFile(ResourceType type, UINT nID, const char* lpszFileName);
// The full path of the file of a resource id; empty when the id is not registered.
CString AfxFindResourceFile(ResourceType type, UINT nID);
// The folder that holds the resource files ("res" beside the executable).
CString AfxGetResourceFolder();
// The folder of the executable.
CString AfxGetProgramFolder();
