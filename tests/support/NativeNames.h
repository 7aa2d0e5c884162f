#pragma once
// File names as Linux holds them (bytes, UTF-8 where valid) that Windows-1252 cannot spell,
// shared by the suites that carry such names through the layer and the program.
#include <ostream>
#include <string>
#include <vector>

struct NativeName
{
    const char* pszWhat;                // names the case
    std::string stem;                   // the native bytes of a file name without extension
    const char* pszShown;               // the name as Qt shows it, in UTF-8
    bool bUtf8 = true;                  // Qt can name it (it is valid UTF-8)
};

inline void PrintTo(const NativeName& n, std::ostream* os) { *os << n.pszWhat; }

inline const std::vector<NativeName>& ForeignNames()
{
    static const std::vector<NativeName> names = {
        {"Cyrillic", "\xD0\xAD\xD1\x82\xD0\xB8\xD0\xBA\xD0\xB5\xD1\x82\xD0\xBA\xD0\xB0", "Этикетка"},
        {"Greek", "\xCE\x95\xCF\x84\xCE\xB9\xCE\xBA\xCE\xAD\xCF\x84\xCE\xB1", "Ετικέτα"},
        {"Japanese", "\xE3\x83\xA9\xE3\x83\x99\xE3\x83\xAB", "ラベル"},
        {"Emoji", "mix \xF0\x9F\x8E\xB5 tape", "mix 🎵 tape"},
        // Latin-1 bytes, as an old archive unpacks them; each shows as U+FFFD.
        {"NotUtf8", "caf\xE9 \xFF\xC3(", "caf\uFFFD \uFFFD\uFFFD(", false},
    };
    return names;
}
