// The image format code of a file name, shared by picture loading, design files and export.
#include "src/core/NembraApp.h"
#include "platform/image/XImage.h"
#include "src/core/ShowError.h"

int CNembraApp::GetImageFormat(const CString& strFileName)
{
    try {
        // The text after the last ".", or the whole name when there is none.
        CString strExt = strFileName.Mid(strFileName.ReverseFind('.') + 1);
        strExt.MakeLower();
        strExt.Trim();
        if (strExt.IsEmpty())
            return IMAGE_UNKNOWN;
        if (strExt == "bmp" || strExt == "dib") return IMAGE_BMP;
        if (strExt == "jpg" || strExt == "jpeg") return IMAGE_JPG;
        if (strExt == "png") return IMAGE_PNG;
        if (strExt == "ico") return IMAGE_ICO;
        if (strExt == "pcx") return IMAGE_PCX;
        if (strExt == "wmf" || strExt == "emf") return IMAGE_WMF;
        if (strExt == "gif") return IMAGE_GIF;
        if (strExt == "tif" || strExt == "tiff") return IMAGE_TIF;
        return IMAGE_UNKNOWN;
    } catch (...) {
        ShowError(470);
        return IMAGE_UNKNOWN;
    }
}
