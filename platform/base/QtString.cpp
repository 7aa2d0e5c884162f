#include "platform/base/private/QtString.h"
#include "platform/base/Cp1252.h"
#include <QList>

QString ToQString(const CString& str)
{
    QString out;
    out.reserve(str.GetLength());
    for (char c : str.Std())
        out += QChar((char16_t)Cp1252ToUnicode((unsigned char)c));
    return out;
}

CString FromQString(const QString& str)
{
    std::string out;
    out.reserve((size_t)str.size());
    const QList<uint> ucs4 = str.toUcs4();
    for (uint cp : ucs4)
        out += UnicodeToCp1252(cp);
    return CString(out);
}
