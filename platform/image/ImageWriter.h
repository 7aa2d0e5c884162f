#pragma once
// Writing a bitmap's own pixels to an image file: the rows are read in place from the bitmap's
// memory, one at a time, and written through a temporary file in the target's folder that
// replaces the target only once it is complete.
#include "platform/base/String.h"
#include "platform/gdi/GdiTypes.h"
#include <atomic>

enum { IMAGE_WRITE_OK = 0, IMAGE_WRITE_FAILED = 1, IMAGE_WRITE_STOPPED = 2 };

// A 24- or 32-bit bitmap as a BMP, JPEG, PNG or TIFF file (the format codes of XImage.h) with
// the resolution stored in it. *pbStop, when given, is read between rows: once it is set the
// write ends with IMAGE_WRITE_STOPPED. A write that fails or stops leaves no file behind and
// the target as it was.
int SaveBitmapImage(HBITMAP hBitmap, const CString& strPath, int nType, int nXDpi, int nYDpi,
                    const std::atomic<bool>* pbStop = nullptr);
