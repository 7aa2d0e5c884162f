#pragma once
// Cursors and icons: the standard shapes by id, pictures from the program's resources, the
// current cursor and the wait cursor.
#include "platform/window/WinDef.h"
#include "platform/base/String.h"

#define MAKEINTRESOURCE(i) ((LPCSTR)(ULONG_PTR)((WORD)(i)))
#define IS_INTRESOURCE(p) ((((ULONG_PTR)(p)) >> 16) == 0)

#define IDC_ARROW       MAKEINTRESOURCE(32512)
#define IDC_IBEAM       MAKEINTRESOURCE(32513)
#define IDC_WAIT        MAKEINTRESOURCE(32514)
#define IDC_CROSS       MAKEINTRESOURCE(32515)
#define IDC_UPARROW     MAKEINTRESOURCE(32516)
#define IDC_SIZENWSE    MAKEINTRESOURCE(32642)
#define IDC_SIZENESW    MAKEINTRESOURCE(32643)
#define IDC_SIZEWE      MAKEINTRESOURCE(32644)
#define IDC_SIZENS      MAKEINTRESOURCE(32645)
#define IDC_SIZEALL     MAKEINTRESOURCE(32646)
#define IDC_NO          MAKEINTRESOURCE(32648)
#define IDC_HAND        MAKEINTRESOURCE(32649)

#define IDI_APPLICATION MAKEINTRESOURCE(32512)
#define IDI_HAND        MAKEINTRESOURCE(32513)
#define IDI_QUESTION    MAKEINTRESOURCE(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCE(32515)
#define IDI_ASTERISK    MAKEINTRESOURCE(32516)
#define IDI_ERROR       IDI_HAND
#define IDI_WARNING     IDI_EXCLAMATION
#define IDI_INFORMATION IDI_ASTERISK

// With hInstance null: the system's shapes; otherwise the program's resource of that id.
HCURSOR LoadCursor(HINSTANCE hInstance, LPCSTR lpCursorName);
HICON LoadIcon(HINSTANCE hInstance, LPCSTR lpIconName);
// The program's own cursor or icon resources by id.
HCURSOR AfxLoadCursor(UINT nIDResource);
HICON AfxLoadIcon(UINT nIDResource);
BOOL DestroyIcon(HICON hIcon);
BOOL DestroyCursor(HCURSOR hCursor);
// The pixel size of an icon; 0 x 0 for none.
BOOL GetIconSize(HICON hIcon, int* pcx, int* pcy);

// Sets the cursor of the window under the mouse until the next WM_SETCURSOR; returns the
// previous one.
HCURSOR SetCursor(HCURSOR hCursor);
HCURSOR GetCursor();

struct HDC__;
typedef HDC__* HDC;
// Draws an icon at its own size with its transparent pixels left out.
BOOL DrawIcon(HDC hDC, int x, int y, HICON hIcon);

// The wait cursor stays while any request for it is open.
void AfxBeginWaitCursor();
void AfxEndWaitCursor();
BOOL AfxIsWaitCursor();

// The instance handle the resource calls take: the program itself.
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
