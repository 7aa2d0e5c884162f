#pragma once
// The clipboard: the standard formats and those a program registers by name, put and taken
// as movable global memory blocks while the clipboard is open. What is put between one
// EmptyClipboard and CloseClipboard reaches the desktop's clipboard as one payload.
#include "platform/window/WinDef.h"
#include "platform/base/GlobalMemory.h"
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

// FALSE while the clipboard is open already (by any window) or there is no desktop clipboard.
BOOL OpenClipboard(HWND hWndNewOwner);
// Puts what was set since EmptyClipboard on the desktop's clipboard and frees every block
// the clipboard held; FALSE when it was not open.
BOOL CloseClipboard();
// Drops what the clipboard offers; what is set afterwards replaces it on CloseClipboard.
BOOL EmptyClipboard();
// Takes the block (the clipboard owns and frees it from then on) and returns it; null when
// the clipboard is not open, the format is unknown or the block is not live.
//   CF_TEXT    bytes up to the first zero in Windows-1252; lines ended by "\r\n"
//   CF_DIB     a packed device-independent bitmap: info header, colours, pixel rows
//   registered the block's bytes as they are
HGLOBAL SetClipboardData(UINT uFormat, HGLOBAL hMem);
// A block the clipboard owns (valid until CloseClipboard), or null when the format is not
// offered. Text from other programs comes as Windows-1252 with every line ending ("\n",
// "\r\n" or a lone "\r") made "\r\n" and a closing zero; a picture as a 24-bit packed DIB.
HGLOBAL GetClipboardData(UINT uFormat);
BOOL IsClipboardFormatAvailable(UINT uFormat);
