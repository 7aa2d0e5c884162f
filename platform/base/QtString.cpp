/*
 * Converts text between CString and QString one code point at a time, with file names going back
 * through UTF-8 instead.
 */
#include "platform/base/private/QtString.h"
#include "platform/base/Cp1252.h"
#include <QList>

QString ToQString(const CString& str)
{
    QString out;
    out.reserve(str.GetLength());
    const std::string& s = str.Std();
    size_t pos = 0;
    while (pos < s.size()) {
        char32_t cp = NextNameChar(s, pos);
        // The flagged byte's value is lost here, so converting back cannot restore it.
        if (cp & kRawNameByte) cp = 0xFFFD;
        if (cp < 0x10000) out += QChar((char16_t)cp);
        else out += QString::fromUcs4(&cp, 1);
    }
    return out;
}

CString FromQString(const QString& str)
{
    std::string out;
    out.reserve((size_t)str.size());
    // Joins surrogate pairs, so U+1F600 is converted once, not as two halves.
    const QList<uint> ucs4 = str.toUcs4();
    for (uint cp : ucs4)
        out += UnicodeToCp1252(cp);
    return CString(out);
}

CString FromQStringName(const QString& str)
{
    // Qt hands paths to Linux as UTF-8.
    return NameFromNative(str.toUtf8().toStdString());
}
