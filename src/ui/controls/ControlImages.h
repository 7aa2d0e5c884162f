#pragma once
// The picture list of an image button: one bitmap per picture, added with magenta as the
// transparent colour. A picture that fails leaves the ones made before it in the list.
#include "platform/window/ImageList.h"

BOOL LoadControlImages(CImageList& list, int cx, int cy, const UINT* pIDs, int nCount);
