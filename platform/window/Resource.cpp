/*
 * Turns a resource id into the path of a picture file on disk. The folder is the environment's
 * choice when set, else a res folder beside the program or one level up, and it is looked up anew
 * on each call.
 */
#include "platform/window/Resource.h"
#include "platform/base/Cp1252.h"
#include "platform/base/QtString.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdlib>

CString AfxGetProgramFolder()
{
    // The application's folder is known only once a QCoreApplication exists; before that the
    // current folder serves.
    QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    return FromQStringName(dir);
}

CString AfxGetResourceFolder()
{
    // VINTRELLO_RES_DIR names another folder (the test suites point it at the build's copy).
    if (const char* env = std::getenv("VINTRELLO_RES_DIR")) {
        if (*env) return NameFromNative(env);
    }
    QString dir = ToQString(AfxGetProgramFolder());
    for (const char* rel : {"/res", "/../res"}) {
        QFileInfo fi(dir + rel);
        if (fi.isDir()) return FromQStringName(fi.canonicalFilePath());
    }
    // With neither folder present a path still comes back, and AfxFindResourceFile then answers
    // empty.
    return FromQStringName(dir + "/res");
}

CString AfxFindResourceFile(ResourceType type, UINT nID)
{
    const char* prefix = type == ResourceType::Icon ? "icon" : type == ResourceType::Cursor ? "cursor" : "";
    CString path;
    // Icon 128 gives "icon128.png"; a bitmap has no prefix and gives "128.png".
    path.Format("%s/%s%u.png", AfxGetResourceFolder().GetString(), prefix, nID);
    return QFileInfo::exists(ToQString(path)) ? path : CString();
}
