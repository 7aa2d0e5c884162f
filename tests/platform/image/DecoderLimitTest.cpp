// Damaged files whose headers ask for far more memory than the file could ever describe. Each is
// decoded in a fresh copy of this test program whose allocator refuses any single block over
// kChildLimitMb (AddressSanitizer's limit, or the address-space limit without it), so a decoder
// that believes such a header dies in the child instead of taking gigabytes from the machine.
#include "platform/image/XImage.h"
#include "tests/support/TestSupport.h"
#include <gtest/gtest.h>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <ostream>
#include <spawn.h>
#include <string>
#include <utility>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr int kChildLimitMb = 100;
constexpr const char* kChildVar = "VINTRELLO_DECODE_ONE";   // "fixture|type|jpeg scale"
constexpr int kDecodedExit = 3;                             // the child decoded the file
constexpr int kTooBigExit = 86;                             // the allocator refused a block

#if defined(__SANITIZE_ADDRESS__)
#define VINTRELLO_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VINTRELLO_TEST_ASAN 1
#endif
#endif

#ifndef VINTRELLO_TEST_ASAN
// Without AddressSanitizer this program's own allocation calls stand in front of the C
// library's, so the child refuses a block over the limit as ASan's allocator would.
extern "C" void* __libc_malloc(size_t);
extern "C" void* __libc_calloc(size_t, size_t);
extern "C" void* __libc_realloc(void*, size_t);
size_t g_nChildLimit = 0;                                   // 0 outside the child
[[noreturn]] void RefuseBlock()
{
    static const char msg[] = "allocation over the child's limit\n";
    (void)!write(STDERR_FILENO, msg, sizeof msg - 1);
    _exit(kTooBigExit);
}
#endif

struct DamagedCase
{
    const char* file;
    int type;
    int nJpegScale;
    const char* what;       // what the header claims
};

void PrintTo(const DamagedCase& c, std::ostream* os)
{
    *os << c.file << " (" << c.what << ")";
    if (c.nJpegScale > 1) *os << " at 1/" << c.nJpegScale;
}

std::string CaseName(const DamagedCase& c)
{
    std::string s;
    for (const char* p = c.file; *p; ++p)
        s += std::isalnum((unsigned char)*p) ? *p : '_';
    return s;
}

// Runs the child and gives its exit status (or 128 + the signal) and what it wrote to stderr.
int RunChild(const DamagedCase& c, std::string& strErr)
{
    TempDir dir;
    const std::string errFile = dir.File("stderr.txt");
    // The parent's environment, less what would steer the child's tests or output elsewhere.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "ASAN_OPTIONS=", 13) != 0 && std::strncmp(*e, "GTEST_", 6) != 0 &&
            std::strncmp(*e, kChildVar, std::strlen(kChildVar)) != 0)
            env.push_back(*e);
    std::string asan = "ASAN_OPTIONS=";
    if (const char* old = std::getenv("ASAN_OPTIONS")) asan += std::string(old) + ":";
    asan += "detect_leaks=1:allocator_may_return_null=0:max_allocation_size_mb=" + std::to_string(kChildLimitMb) +
            ":exitcode=" + std::to_string(kTooBigExit);
    env.push_back(asan);
    env.push_back(std::string(kChildVar) + "=" + c.file + "|" + std::to_string(c.type) + "|" + std::to_string(c.nJpegScale));
    std::vector<char*> envp;
    for (std::string& s : env) envp.push_back(s.data());
    envp.push_back(nullptr);
    std::string filter = "--gtest_filter=DecoderChild.DecodeOne";
    std::string self = "/proc/self/exe";
    char* argv[] = {self.data(), filter.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        strErr = "cannot start the child: " + std::string(std::strerror(rc));
        return -1;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    std::ifstream in(errFile);
    strErr.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (strErr.size() > 4000) strErr = strErr.substr(0, 4000);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

class DamagedHeader : public ::testing::TestWithParam<DamagedCase> {};

// The decoder says no, without asking the allocator for the header's size first.
TEST_P(DamagedHeader, IsRefusedBeforeAllocating)
{
    const DamagedCase& c = GetParam();
    std::string strErr;
    const int status = RunChild(c, strErr);
    EXPECT_EQ(0, status) << (status == kDecodedExit ? "the damaged file was decoded" : "the child failed") << "\n"
                         << strErr;
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedHeader, ::testing::Values(
    DamagedCase{"damaged/wide_lines.pcx", IMAGE_PCX, 1, "65535 bytes a line, 4 planes, 18310 lines"},
    DamagedCase{"damaged/huge_chunk.png", IMAGE_PNG, 1, "a 2 GiB chunk"},
    DamagedCase{"damaged/huge_progressive.jpg", IMAGE_JPG, 8, "60000 x 60000 progressive"},
    DamagedCase{"damaged/no_pixels.bmp", IMAGE_BMP, 1, "16000 x 4000, 24 bits, no pixel data"},
    DamagedCase{"damaged/no_strips.tif", IMAGE_TIF, 1, "16000 x 4000 uncompressed, one strip of 3 bytes"}),
    [](const auto& info) { return CaseName(info.param); });

// The other half: the child's body, a test that exists only in a child the parent started.
void DecodeOneInChild(const std::string& spec)
{
    const size_t a = spec.find('|'), b = spec.find('|', a + 1);
    ASSERT_NE(std::string::npos, b);
#ifndef VINTRELLO_TEST_ASAN
    g_nChildLimit = (size_t)kChildLimitMb * 1024 * 1024;
#endif
    std::vector<uint8_t> bytes = ReadFileBytes(FixturePath(spec.substr(0, a)));
    CxImage img;
    img.SetJpegScale(std::atoi(spec.substr(b + 1).c_str()));
    const bool ok = img.Decode(bytes.data(), bytes.size(), std::atoi(spec.substr(a + 1, b - a - 1).c_str()));
    std::fflush(nullptr);
    if (ok) std::_Exit(kDecodedExit);
}

class DecodeOneTest : public ::testing::Test
{
public:
    explicit DecodeOneTest(std::string spec) : m_strSpec(std::move(spec)) {}
    void TestBody() override { DecodeOneInChild(m_strSpec); }
private:
    std::string m_strSpec;
};

const bool kChildRegistered = [] {
    const char* spec = std::getenv(kChildVar);
    if (!spec) return false;
    std::string s = spec;
    ::testing::RegisterTest("DecoderChild", "DecodeOne", nullptr, nullptr, __FILE__, __LINE__,
                            [s]() -> ::testing::Test* { return new DecodeOneTest(s); });
    return true;
}();

} // namespace

#ifndef VINTRELLO_TEST_ASAN
extern "C" void* malloc(size_t n)
{
    if (g_nChildLimit && n > g_nChildLimit) RefuseBlock();
    return __libc_malloc(n);
}
extern "C" void* calloc(size_t k, size_t n)
{
    if (g_nChildLimit && n && k > g_nChildLimit / n) RefuseBlock();
    return __libc_calloc(k, n);
}
extern "C" void* realloc(void* p, size_t n)
{
    if (g_nChildLimit && n > g_nChildLimit) RefuseBlock();
    return __libc_realloc(p, n);
}
#endif
