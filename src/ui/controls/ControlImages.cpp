#include "src/ui/controls/ControlImages.h"
#include "platform/gdi/Bitmap.h"

BOOL LoadControlImages(CImageList& list, int cx, int cy, const UINT* pIDs, int nCount)
{
    if (!list.Create(cx, cy, ILC_COLOR24 | ILC_MASK, nCount, 0)) return FALSE;
    for (int i = 0; i < nCount; i++) {
        // Pictures here are device-independent however they are loaded, so the plain load and
        // the DIB-section load of the older systems are the same call.
        CBitmap bmp;
        if (!bmp.LoadBitmap(pIDs[i]) || list.Add(&bmp, RGB(0xFF, 0x00, 0xFF)) < 0) return FALSE;
        bmp.DeleteObject();             // the list keeps its own copy
    }
    return TRUE;
}
