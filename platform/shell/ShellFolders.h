#pragma once
// The shell's special folders, from the XDG user folders: Documents, Pictures, and the
// application-data folder (the user's configuration folder).
#include "platform/base/String.h"
#include "platform/window/WinDef.h"

#define CSIDL_PERSONAL      0x0005
#define CSIDL_APPDATA       0x001A
#define CSIDL_MYPICTURES    0x0027

// Fills lpszPath (MAX_PATH bytes) with the folder; with fCreate the folder is made when it is
// missing. FALSE when the folder is unknown or does not fit.
BOOL SHGetSpecialFolderPath(HWND hwndOwner, LPSTR lpszPath, int nFolder, BOOL fCreate);
