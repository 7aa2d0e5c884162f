#pragma once
// The program's resources by id are files in the res folder beside the executable:
// bitmaps "<id>.png", icons "icon<id>.png", cursors "cursor<id>.png".
#include "platform/base/ResourceDir.h"

enum class ResourceType { Bitmap, Icon, Cursor };

// The full path of the file of a resource id; empty when there is no such file.
CString AfxFindResourceFile(ResourceType type, UINT nID);
