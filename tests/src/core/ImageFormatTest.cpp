/*
 * Feeds file names to CNembraApp::GetImageFormat and compares the code it returns with the
 * expected IMAGE_ constant, one parameterized test per row of the table.
 */
#include "src/core/NembraApp.h"
#include "platform/image/XImage.h"
#include "tests/support/TestSupport.h"
#include <gtest/gtest.h>

struct FormatCase { const char* name; int code; };
// GoogleTest finds this overload through the argument's type and describes a case with it;
// otherwise it would dump the struct's bytes.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << "\"" << c.name << "\" is format " << c.code; }
class ImageFormatOfName : public ::testing::TestWithParam<FormatCase> {};

TEST_P(ImageFormatOfName, ByTheLastExtension)
{
    EXPECT_EQ(GetParam().code, CNembraApp::GetImageFormat(GetParam().name)) << GetParam().name;
}

// GoogleTest needs a distinct alphanumeric suffix for every test, so a name added here must still
// differ from the others after CaseName.
INSTANTIATE_TEST_SUITE_P(Names, ImageFormatOfName, ::testing::Values(
    FormatCase{"C:\\Pics\\Photo.JPEG", IMAGE_JPG},     // capitals fold
    FormatCase{"back.old.tif", IMAGE_TIF},              // the last extension counts
    FormatCase{"picture", IMAGE_UNKNOWN},               // no point: the whole name, not a format
    FormatCase{"logo. png ", IMAGE_PNG},                // blanks around the extension
    FormatCase{"a.bmp", IMAGE_BMP}, FormatCase{"a.dib", IMAGE_BMP},
    FormatCase{"a.jpg", IMAGE_JPG}, FormatCase{"a.ico", IMAGE_ICO},
    FormatCase{"a.pcx", IMAGE_PCX}, FormatCase{"a.wmf", IMAGE_WMF},
    FormatCase{"a.emf", IMAGE_WMF}, FormatCase{"a.gif", IMAGE_GIF},
    FormatCase{"a.tiff", IMAGE_TIF}, FormatCase{"a.", IMAGE_UNKNOWN},
    FormatCase{"a.txt", IMAGE_UNKNOWN}, FormatCase{"", IMAGE_UNKNOWN}),
    [](const auto& info) { return CaseName(info.param.name); });
