#include "platform/window/Clipboard.h"
#include "platform/base/private/QtString.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <map>
#include <mutex>

namespace {
std::mutex g_mutex;
std::map<CString, std::pair<UINT, CString>>& Formats()
{
    static std::map<CString, std::pair<UINT, CString>> formats;
    return formats;
}
}

UINT RegisterClipboardFormat(LPCTSTR lpszFormat)
{
    if (!lpszFormat || !*lpszFormat) return 0;
    std::lock_guard<std::mutex> lock(g_mutex);
    auto& f = Formats();
    // Names compare without regard to case, as the platform's do.
    CString key = lpszFormat;
    key.MakeLower();
    auto it = f.find(key);
    if (it != f.end()) return it->second.first;
    UINT id = 0xC000 + (UINT)f.size();
    f[key] = std::make_pair(id, CString(lpszFormat));
    return id;
}

CString GetClipboardFormatName(UINT nFormat)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    for (auto& kv : Formats()) {
        if (kv.second.first == nFormat) return kv.second.second;
    }
    return CString();
}

CString ClipboardFormatMimeType(UINT nFormat)
{
    CString name = GetClipboardFormatName(nFormat);
    return name.IsEmpty() ? CString() : "application/x-" + name;
}

BOOL IsClipboardFormatAvailable(UINT nFormat)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return FALSE;
    const QMimeData* pData = QGuiApplication::clipboard()->mimeData();
    if (!pData) return FALSE;
    switch (nFormat) {
    case CF_TEXT: return pData->hasText();
    case CF_DIB: case CF_BITMAP: return pData->hasImage();
    default: break;
    }
    const CString strMime = ClipboardFormatMimeType(nFormat);
    return !strMime.IsEmpty() && pData->hasFormat(ToQString(strMime));
}
