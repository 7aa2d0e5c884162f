/*
 * Maps three CSIDL numbers to Qt's writable standard locations and copies the cleaned path, with
 * its NUL, to the caller's buffer. The buffer is written only on success.
 */
#include "platform/shell/ShellFolders.h"
#include "platform/base/private/QtString.h"
#include <QDir>
#include <QStandardPaths>
#include <cstring>

BOOL SHGetSpecialFolderPath(HWND hwndOwner, LPSTR lpszPath, int nFolder, BOOL fCreate)
{
    if (!lpszPath) return FALSE;
    QStandardPaths::StandardLocation loc;
    switch (nFolder) {
    case CSIDL_PERSONAL: loc = QStandardPaths::DocumentsLocation; break;
    case CSIDL_MYPICTURES: loc = QStandardPaths::PicturesLocation; break;
    case CSIDL_APPDATA: loc = QStandardPaths::GenericConfigLocation; break;
    default: return FALSE;
    }
    QString path = QStandardPaths::writableLocation(loc);
    if (path.isEmpty()) return FALSE;
    // mkpath also makes missing parents and succeeds when the folder already exists.
    if (fCreate && !QDir().mkpath(path)) return FALSE;
    CString s = FromQStringName(QDir::cleanPath(path));
    // A length equal to MAX_PATH is refused too, as the NUL needs a byte.
    if (s.GetLength() >= MAX_PATH) return FALSE;
    std::memcpy(lpszPath, s.GetString(), (size_t)s.GetLength() + 1);
    return TRUE;
}
