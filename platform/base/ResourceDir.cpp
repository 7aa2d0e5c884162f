/*
 * Finds the running program through the kernel's link to its executable and works out where its
 * resource files are. AfxGetResourceFolder asks its sources afresh at each call, so a change of
 * the environment or of the folder set by SetResourceFolder shows at the next one. The fixed
 * folder is the only state kept here, and a mutex guards it.
 */
#include "platform/base/ResourceDir.h"
#include "platform/base/Cp1252.h"
#include "platform/base/private/QtString.h"
#include <QDir>
#include <QFileInfo>
#include <cctype>
#include <cstdlib>
#include <mutex>
#include <string>

namespace {

std::mutex s_mutex;
std::string s_strFixed;                 // set by SetResourceFolder

// The kernel's link to the running executable: it needs no application object, so the
// application's constructor may ask for its name.
QFileInfo Executable()
{
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget());
}

} // namespace

CString AfxGetProgramFolder()
{
    QFileInfo exe = Executable();
    return FromQStringName(exe.fileName().isEmpty() ? QDir::currentPath() : exe.absolutePath());
}

CString AfxGetProgramName()
{
    return FromQStringName(Executable().fileName());
}

CString AfxGetResourceFolderVariable()
{
    CString strName = AfxGetProgramName();
    CString strVar;
    for (int i = 0; i < strName.GetLength(); i++) {
        unsigned char ch = (unsigned char)strName[i];
        // The range test keeps bytes from 0x80 up out of the locale's hands: "my-app2" gives
        // "MY_APP2_RES_DIR".
        strVar += ch < 0x80 && std::isalnum(ch) ? (char)std::toupper(ch) : '_';
    }
    return strVar + "_RES_DIR";
}

CString AfxGetResourceFolder()
{
    // A variable that is set but empty counts as not set.
    if (const char* env = std::getenv(AfxGetResourceFolderVariable().GetString()); env && *env) return NameFromNative(env);
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        // The result is built from the text before the lock is released, so another thread's
        // SetResourceFolder cannot change it halfway.
        if (!s_strFixed.empty()) return s_strFixed.c_str();
    }
    QString dir = ToQString(AfxGetProgramFolder());
    for (const char* rel : {"/res", "/../res"}) {
        QFileInfo fi(dir + rel);
        if (fi.isDir()) return FromQStringName(fi.canonicalFilePath());
    }
    return FromQStringName(dir + "/res");
}

void SetResourceFolder(LPCSTR pszFolder)
{
    std::lock_guard<std::mutex> lock(s_mutex);
    s_strFixed = pszFolder ? pszFolder : "";
}
