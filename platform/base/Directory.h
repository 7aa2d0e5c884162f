#pragma once
// Making folders. Paths are file names as Cp1252.h carries them; one holding a NUL is refused.
#include "platform/base/String.h"

// One folder level, as the platform's call makes it: FALSE when it exists or its parent is missing.
BOOL CreateDirectory(const CString& strPathName, void* lpSecurityAttributes);
// The folder and every missing parent; TRUE when the folder exists afterwards.
BOOL CreateDirectoryPath(const CString& strPathName);
