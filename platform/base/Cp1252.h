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

// File names. A native name (bytes, UTF-8 where they are valid) travels in CString as
// Windows-1252 where the code page has the character. Each character it lacks, and each byte
// that is not part of valid UTF-8, becomes an escape: a byte the code page leaves undefined,
// then upper-case hex digits of a fixed width for that byte:
//   0x81 hhhh     a character of the Basic Multilingual Plane (Cyrillic, Greek, Japanese)
//   0x90 hhhhhh   a character beyond it (an emoji)
//   0x8D hh       a byte that is not UTF-8 (0x80..0xFF)
// The undefined bytes' own characters (U+0081, U+008D, U+008F, U+0090, U+009D) are escaped
// too, so in a converted name those bytes only ever open an escape, and every native name,
// even one that spells an escape, converts back to exactly its bytes. Hex digits are read in
// either case, so a name lower-cased by the program still means the same characters.
CString NameFromNative(const std::string& native);
std::string NameToNative(const CString& name);

// Reads one character of a carried name at pos and moves past it: the code point, or
// kRawNameByte | b for an escaped byte b that is not UTF-8.
constexpr char32_t kRawNameByte = 0x80000000u;
char32_t NextNameChar(const std::string& name, size_t& pos);

// TRUE when a path can be handed to the file system whole: a NUL inside it would cut it.
bool IsWholePath(const CString& path);
