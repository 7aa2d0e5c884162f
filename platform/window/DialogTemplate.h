#pragma once
// Dialog templates as tables: positions and sizes in dialog units, laid out with the base
// units of the template's font.
#include "platform/base/Types.h"

struct DLGITEMDEF
{
    const char* lpszClass;      // "BUTTON", "STATIC", "EDIT" or a program class
    const char* lpszText;
    int nID;
    DWORD dwStyle;              // WS_CHILD is implied
    DWORD dwExStyle;
    short x, y, cx, cy;
};

struct DLGTEMPLATEDEF
{
    UINT nID;
    DWORD dwStyle;
    DWORD dwExStyle;
    short x, y, cx, cy;
    const char* lpszTitle;
    const char* lpszFace;
    WORD wPointSize;
    const DLGITEMDEF* pItems;
    int nItems;
};

// The program registers its templates once; dialogs find them by id.
void AfxRegisterDialogTemplate(const DLGTEMPLATEDEF* pTemplate);
const DLGTEMPLATEDEF* AfxFindDialogTemplate(UINT nID);

// The base units of a dialog font in pixels (average character width, character height) at
// the screen's resolution. "MS Sans Serif" 8 at 96 dpi gives 6 x 13.
void AfxGetDialogBaseUnits(const char* lpszFace, int nPointSize, int* pcxBase, int* pcyBase);
// Dialog units to pixels with base units (x * cx / 4, y * cy / 8, rounded).
int AfxDluToPixelsX(int x, int cxBase);
int AfxDluToPixelsY(int y, int cyBase);
