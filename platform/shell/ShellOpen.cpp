/*
 * Passes a web address or an absolute path to the desktop, unless an installed handler takes the
 * request first. The mutex guards the handler, which is shared by all threads.
 */
#include "platform/shell/ShellOpen.h"
#include "platform/base/private/QtString.h"
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>
#include <mutex>

static std::mutex s_mutex;
static std::function<BOOL(LPCSTR)> s_handler;

void SetShellOpenHandler(std::function<BOOL(LPCSTR)> fnHandler)
{
    std::lock_guard<std::mutex> lock(s_mutex);
    s_handler = std::move(fnHandler);
}

BOOL ShellOpenUrl(LPCSTR pszUrlOrPath)
{
    if (!pszUrlOrPath || !*pszUrlOrPath) return FALSE;
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        // Called with the lock held, so the handler must not call ShellOpenUrl or
        // SetShellOpenHandler: std::mutex is not recursive. It gets the text before any scheme
        // check.
        if (s_handler) return s_handler(pszUrlOrPath);
    }
    QString s = ToQString(CString(pszUrlOrPath));
    QUrl url;
    // fromLocalFile keeps "#" and "?" as parts of the file name. A relative path has no scheme and
    // is refused below.
    if (s.startsWith('/')) url = QUrl::fromLocalFile(s);
    else url = QUrl(s, QUrl::StrictMode);
    // Only web pages and files: no other scheme reaches the desktop's handlers.
    if (!url.isValid() || (url.scheme() != "file" && url.scheme() != "http" && url.scheme() != "https"))
        return FALSE;
    return QDesktopServices::openUrl(url) ? TRUE : FALSE;
}

BOOL ShellPathExists(LPCSTR pszPath)
{
    return pszPath && *pszPath && QFileInfo::exists(ToQString(CString(pszPath)));
}
