#pragma once
// Making folders. Paths are Windows-1252 text, handed to the file system as UTF-8.
#include "platform/base/Types.h"

// One folder level, as the platform's call makes it: FALSE when it exists or its parent is missing.
BOOL CreateDirectory(LPCSTR lpPathName, void* lpSecurityAttributes);
// The folder and every missing parent; TRUE when the folder exists afterwards.
BOOL CreateDirectoryPath(LPCSTR lpPathName);
