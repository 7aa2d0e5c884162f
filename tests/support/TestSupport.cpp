/*
 * Helpers for the test suites that read and write whole files, turn text and bytes into printable
 * forms, keep a temporary folder for an object's lifetime and parse arguments through the
 * application. Failing to read a file or make a folder throws, while failed writes and removals go
 * unreported. ParseArguments borrows the application's argument fields for one parse.
 */
#include "tests/support/TestSupport.h"
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

std::string FixturePath(const std::string& name)
{
    return std::string(VINTRELLO_FIXTURES) + "/" + name;
}

std::vector<uint8_t> ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write((const char*)bytes.data(), (std::streamsize)bytes.size());
}

std::string CaseName(const std::string& text)
{
    if (text.empty()) return "Empty";
    std::string name;
    // Unsigned, since isalnum is undefined for negative values; "a-b" and "a b" both give "a_b".
    for (unsigned char c : text) name += std::isalnum(c) ? (char)c : '_';
    return name;
}

std::string HexBytes(const std::vector<uint8_t>& bytes)
{
    static const char kDigits[] = "0123456789ABCDEF";
    std::string s;
    for (uint8_t b : bytes) {
        if (!s.empty()) s += ' ';
        s += kDigits[b >> 4];
        s += kDigits[b & 15];
    }
    return s;
}

TempDir::TempDir()
{
    std::string tmpl = (std::filesystem::temp_directory_path() / "vintrello-test-XXXXXX").string();
    // mkdtemp fills in the X's in place, so tmpl then holds the real path.
    if (!mkdtemp(&tmpl[0])) throw std::runtime_error("mkdtemp failed");
    m_path = tmpl;
}

TempDir::~TempDir()
{
    // With an error code, remove_all reports failure without throwing from the destructor.
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

CCommandLineInfo ParseArguments(CWinApp& app, std::vector<std::string> args)
{
    std::vector<char*> argv;
    // These point into args, which must not change until parsing ends.
    for (std::string& a : args) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    const int argcOld = app.m_argc;
    char** argvOld = app.m_argv;
    app.m_argc = (int)args.size();
    app.m_argv = argv.data();
    CCommandLineInfo info;
    app.ParseCommandLine(info);
    app.m_argc = argcOld;
    app.m_argv = argvOld;
    return info;
}
