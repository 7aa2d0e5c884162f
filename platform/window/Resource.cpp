#include "platform/window/Resource.h"
#include "platform/base/QtString.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdlib>
#include <map>
#include <mutex>

namespace {
std::mutex g_mutex;
std::map<std::pair<int, UINT>, CString>& Table()
{
    static std::map<std::pair<int, UINT>, CString> table;
    return table;
}
}

void AfxRegisterResourceFile(ResourceType type, UINT nID, const char* lpszFileName)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    Table()[std::make_pair((int)type, nID)] = lpszFileName ? lpszFileName : "";
}

CString AfxGetProgramFolder()
{
    QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    return FromQString(dir);
}

CString AfxGetResourceFolder()
{
    // VINTRELLO_RES_DIR names another folder (the test suites point it at the build's copy).
    if (const char* env = std::getenv("VINTRELLO_RES_DIR")) {
        if (*env) return env;
    }
    QString dir = ToQString(AfxGetProgramFolder());
    for (const char* rel : {"/res", "/../res"}) {
        QFileInfo fi(dir + rel);
        if (fi.isDir()) return FromQString(fi.canonicalFilePath());
    }
    return FromQString(dir + "/res");
}

CString AfxFindResourceFile(ResourceType type, UINT nID)
{
    CString name;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        auto it = Table().find(std::make_pair((int)type, nID));
        if (it == Table().end()) return CString();
        name = it->second;
    }
    return AfxGetResourceFolder() + "/" + name;
}
