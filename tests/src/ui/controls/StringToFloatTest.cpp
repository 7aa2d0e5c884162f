// Measurement texts read as the "%f" scan reads them in the C locale, also while the process's
// numeric locale writes a decimal comma.
#include "src/ui/controls/StringToFloat.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TestSupport.h"
#include <gtest/gtest.h>
#include <clocale>
#include <cstdio>
#include <string>

namespace {

struct FloatCase { const char* pszName; const char* pszText; float fValue; };
void PrintTo(const FloatCase& c, std::ostream* os) { *os << '"' << c.pszText << "\" -> " << c.fValue; }

// LC_NUMERIC of a German locale (decimal comma) from the fixtures, put back to "C" afterwards.
class CommaDecimalLocale
{
public:
    CommaDecimalLocale() : m_path("LOCPATH", FixturePath("locale"))
    {
        m_bSet = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    }
    ~CommaDecimalLocale() { std::setlocale(LC_NUMERIC, "C"); }
    bool IsSet() const { return m_bSet; }
private:
    ScopedEnv m_path;
    bool m_bSet = false;
};

class StringToFloatScan : public ::testing::TestWithParam<FloatCase> {};
TEST_P(StringToFloatScan, ReadsTheLeadingNumberWithADecimalPointUnderACommaLocale)
{
    const FloatCase& c = GetParam();
    CommaDecimalLocale locale;
    ASSERT_TRUE(locale.IsSet());
    char buf[16];
    std::snprintf(buf, sizeof(buf), "%.1f", 1.5);
    ASSERT_STREQ("1,5", buf) << "the locale's own numbers use the comma";
    EXPECT_EQ(c.fValue, StringToFloat(c.pszText));
}
INSTANTIATE_TEST_SUITE_P(Texts, StringToFloatScan, ::testing::Values(
    FloatCase{"Millimetres", "10.5", 10.5f},
    FloatCase{"SinglePrecision", "0.1", 0.1f},          // the float nearest 0.1, not the double
    FloatCase{"LeadingBlanksAndUnit", "  3.25 mm", 3.25f},
    FloatCase{"NegativeWithExponent", "-1.5e2", -150.0f},
    FloatCase{"CommaEndsTheNumber", "2,75", 2.0f},
    FloatCase{"NoNumber", "abc", 0.0f},
    FloatCase{"Empty", "", 0.0f}),
    [](const auto& info) { return std::string(info.param.pszName); });

} // namespace
