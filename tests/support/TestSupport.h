#pragma once
// Helpers shared by the test suites.
#include "platform/app/WinApp.h"
#include <string>
#include <vector>
#include <cstdint>

// The path of a file under tests/fixtures.
std::string FixturePath(const std::string& name);
std::vector<uint8_t> ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);

// A parameterised case's name made from readable text: letters and digits stay, every other
// character becomes an underscore (the only other character a test name may hold), so texts
// that differ only in a blank or a bracket keep apart; the empty text is "Empty".
std::string CaseName(const std::string& text);
// Bytes as they print in a failure: "FF 00 7A".
std::string HexBytes(const std::vector<uint8_t>& bytes);

// What the application's command-line parser makes of these arguments (the program's name
// first); the application's own arguments are back when it returns.
CCommandLineInfo ParseArguments(CWinApp& app, std::vector<std::string> args);

// A fresh folder that is removed with its contents when the object goes.
class TempDir
{
public:
    TempDir();
    ~TempDir();
    const std::string& Path() const { return m_path; }
    std::string File(const std::string& name) const { return m_path + "/" + name; }
private:
    std::string m_path;
};
