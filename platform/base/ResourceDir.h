#pragma once
// Where the running program lives and where its resource files are. Every name comes from the
// executable's own path, so the layer knows no program by name.
#include "platform/base/String.h"

// The folder of the executable, without a trailing separator.
CString AfxGetProgramFolder();
// The executable's file name without its folder.
CString AfxGetProgramName();
// The environment variable that names another resource folder: the executable's name in
// capitals, other characters than letters and digits as '_', then "_RES_DIR".
CString AfxGetResourceFolderVariable();
// The folder of the resource files: the one the environment variable names; else the one
// SetResourceFolder fixed; else "res" beside the executable or one folder up (a build tree),
// the first that exists; else "res" beside the executable.
CString AfxGetResourceFolder();
// Fixes the folder AfxGetResourceFolder answers when the environment names none; null or empty
// leaves it to the search again.
void SetResourceFolder(LPCSTR pszFolder);
