#pragma once
// Clipboard formats: the standard ones and those a program registers by name.
#include "platform/window/WinDef.h"
#include "platform/base/String.h"

#define CF_TEXT 1
#define CF_BITMAP 2
#define CF_DIB 8

// The format id of a name, the same id for the same name in one run (0xC000 and up); 0 for
// an empty name.
UINT RegisterClipboardFormat(LPCTSTR lpszFormat);
// The registered name of a format id; empty for standard or unknown ids.
CString GetClipboardFormatName(UINT nFormat);
// The MIME type under which a registered format travels on the desktop's clipboard.
CString ClipboardFormatMimeType(UINT nFormat);
// TRUE while the desktop's clipboard holds data of the format: CF_TEXT text, CF_DIB a picture,
// a registered format its private MIME type.
BOOL IsClipboardFormatAvailable(UINT nFormat);
