#include "platform/window/Resource.h"
#include "platform/base/private/QtString.h"
#include <QFileInfo>

CString AfxFindResourceFile(ResourceType type, UINT nID)
{
    const char* prefix = type == ResourceType::Icon ? "icon" : type == ResourceType::Cursor ? "cursor" : "";
    CString path;
    path.Format("%s/%s%u.png", AfxGetResourceFolder().GetString(), prefix, nID);
    return QFileInfo::exists(ToQString(path)) ? path : CString();
}
