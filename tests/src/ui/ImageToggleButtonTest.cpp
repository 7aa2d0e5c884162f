// The sheet switch: made from a template push button it becomes owner-drawn and 145 x 36 where
// it stood; a click left or right of x 64 chooses the half, the front being the left half of
// the Front | Back pictures and the right half of the Case | Booklet pictures.
#include "tests/src/ui/SkinWindow.h"
#include "src/ui/controls/ImageToggleButton.h"
#include "src/res/Resource.h"
#include "tests/support/TestSupport.h"
#include <QImage>

namespace {

struct SwitchCase
{
    BYTE bCaseBooklet;
    int x;
    BYTE bFront;
    UINT nPicture;
};

void PrintTo(const SwitchCase& c, std::ostream* os)
{
    *os << (c.bCaseBooklet ? "case pictures" : "front pictures") << " at x " << c.x;
}

class ImageToggleSwitch : public SkinWindowTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(ImageToggleSwitch, ChoosesTheHalfUnderTheClick)
{
    const SwitchCase& c = GetParam();
    CImageToggleButton sw;
    sw.m_bCaseBooklet = c.bCaseBooklet;
    sw.m_bFront = c.bFront ? 0 : 1;              // the other half first
    ASSERT_TRUE(SubclassNew(sw, m_parent, "BUTTON", "", BS_PUSHBUTTON, 0, CRect(30, 40, 100, 60), 1204));
    CRect rc;
    sw.GetWindowRect(&rc);
    m_parent.ScreenToClient(&rc);
    EXPECT_EQ(CRect(30, 40, 175, 76), rc) << "sized where it stood";
    EXPECT_EQ((DWORD)BS_OWNERDRAW, sw.GetStyle() & BS_TYPEMASK);

    Click(sw, c.x, 18);
    EXPECT_EQ(c.bFront, sw.m_bFront);
    EXPECT_EQ(std::vector<std::string>{}, DiffersFrom(Shot(), Resource(c.nPicture), 0, 0, sw));
}

INSTANTIATE_TEST_SUITE_P(Clicks, ImageToggleSwitch, ::testing::Values(
    SwitchCase{0, 63, 1, IDB_FRONTBACK1},
    SwitchCase{0, 64, 0, IDB_FRONTBACK2},
    SwitchCase{1, 63, 0, IDB_CASEBOOKLET1},
    SwitchCase{1, 64, 1, IDB_CASEBOOKLET2}),
    [](const auto& info) { std::ostringstream os; PrintTo(info.param, &os); return CaseName(os.str()); });

} // namespace
