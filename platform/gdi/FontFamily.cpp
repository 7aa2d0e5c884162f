#include "platform/gdi/FontFamily.h"
#include "platform/base/private/QtString.h"
#include <QFontDatabase>
#include <QStringList>

BOOL GdiFontFamilyExists(const char* pszFamily)
{
    if (!pszFamily || !*pszFamily) return FALSE;
    const QString name = ToQString(pszFamily);
    for (const QString& family : QFontDatabase::families()) {
        // Families that fontconfig names with a foundry in brackets still count by their name.
        QString plain = family;
        int n = plain.indexOf(" [");
        if (n > 0) plain = plain.left(n);
        if (plain.compare(name, Qt::CaseInsensitive) == 0) return TRUE;
    }
    return FALSE;
}
