#pragma once
// Windows-1252 <-> Unicode. The program's text is 8-bit Windows-1252; Qt and the file system
// speak Unicode (UTF-8 for paths), so every crossing goes through these.
#include "platform/base/String.h"
#include <string>

char32_t Cp1252ToUnicode(unsigned char ch);
// The Windows-1252 byte of a code point, or '?' when the code page has none.
char UnicodeToCp1252(char32_t cp);

std::string Cp1252ToUtf8(const CString& str);
CString Utf8ToCp1252(const std::string& utf8);
