#pragma once
// Opening a web page or a local HTML file in the desktop's browser.
#include "platform/base/Types.h"
#include <functional>

// TRUE when the desktop took the request. A local path is opened as a file address.
BOOL ShellOpenUrl(LPCSTR pszUrlOrPath);
// The test suites catch the requests instead of starting a browser; an empty handler restores
// the desktop.
void SetShellOpenHandler(std::function<BOOL(LPCSTR)> fnHandler);
// TRUE when a file or folder is there.
BOOL ShellPathExists(LPCSTR pszPath);
