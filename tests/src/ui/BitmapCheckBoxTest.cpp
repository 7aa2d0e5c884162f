// The image check box: the box picture for each state on a skin tiled from the box's own
// origin, SetCheck with any non-zero flag, and the state it shows matching what its parent
// is told: toggled on the press, and back when the press ends outside with no click; and with
// pictures missing, the ones made before the first missing one.
#include "tests/src/ui/SkinWindow.h"
#include "src/ui/controls/BitmapCheckBox.h"
#include "src/ui/controls/ImageToggleButton.h"
#include "src/core/ShowError.h"
#include "platform/base/ResourceDir.h"
#include "tests/support/ScopedEnv.h"
#include "src/res/Resource.h"
#include "tests/support/TestSupport.h"
#include <QImage>

namespace {

const CRect kBox(10, 10, 110, 30);      // the picture at (0, 4) inside

class BitmapCheckBoxTest : public SkinWindowTest
{
protected:
    BitmapCheckBoxTest()
    {
        EXPECT_TRUE(m_box.Create("Subfolders", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, kBox, &m_parent, 200));
        m_box.SetFont(&theApp.m_fontUIScaled);
        m_parent.m_readOnClick = [this] { return m_box.GetCheck(); };
    }
    ~BitmapCheckBoxTest() override { m_box.DestroyWindow(); }
    std::vector<std::string> Shows(UINT nID) { return DiffersFrom(Shot(), Resource(nID), 0, 4, m_box); }
    CBitmapCheckBox m_box;
};

struct ImageCase
{
    int nCheck;
    bool bEnabled;
    UINT nImage;
};

void PrintTo(const ImageCase& c, std::ostream* os)
{
    *os << "check " << c.nCheck << (c.bEnabled ? " enabled" : " disabled") << " shows " << c.nImage;
}

class BitmapCheckBoxImages : public BitmapCheckBoxTest, public ::testing::WithParamInterface<ImageCase> {};

TEST_P(BitmapCheckBoxImages, ShowTheBoxForTheStateOnTheSkin)
{
    const ImageCase& c = GetParam();
    m_box.SetCheck(c.nCheck);
    if (!c.bEnabled) m_box.EnableWindow(FALSE);
    EXPECT_EQ(c.nCheck != 0, m_box.GetCheck() != 0);
    EXPECT_EQ(std::vector<std::string>{}, Shows(c.nImage));
    const QImage shot = Shot();
    // The picture's clear corner and the space right of the text show the box's own skin.
    for (CPoint pt : {CPoint(0, 0), CPoint(97, 3), CPoint(60, 18)})
        EXPECT_EQ(SkinAt(pt.x, pt.y), At(shot, kBox.left + pt.x, kBox.top + pt.y)) << pt.x << "," << pt.y;
}

INSTANTIATE_TEST_SUITE_P(States, BitmapCheckBoxImages, ::testing::Values(
    ImageCase{0, true, IDB_CHECK_OFF},
    ImageCase{1, true, IDB_CHECK_ON},
    ImageCase{5, true, IDB_CHECK_ON},
    ImageCase{0, false, IDB_CHECK_DISABLED},
    ImageCase{1, false, IDB_CHECK_DISABLED}),
    [](const auto& info) { std::ostringstream os; PrintTo(info.param, &os); return CaseName(os.str()); });

TEST_F(BitmapCheckBoxTest, TogglesOnThePressAndReportsTheClickOnRelease)
{
    Mouse(m_box, QEvent::MouseButtonPress, 5, 10);
    EXPECT_TRUE(m_box.GetCheck()) << "toggled by the press";
    EXPECT_TRUE(m_parent.m_clicks.empty());
    EXPECT_EQ(std::vector<std::string>{}, Shows(IDB_CHECK_ON));
    Mouse(m_box, QEvent::MouseButtonRelease, 5, 10);
    ASSERT_EQ(1u, m_parent.m_clicks.size());
    EXPECT_EQ(BN_CLICKED, m_parent.m_clicks[0].nCode);
    EXPECT_EQ(std::vector<int>{TRUE}, m_parent.m_readings) << "the parent reads the new state";
    EXPECT_TRUE(m_box.GetCheck());
    EXPECT_EQ(std::vector<std::string>{}, Shows(IDB_CHECK_ON));
}

TEST_F(BitmapCheckBoxTest, APressEndedOutsideTakesTheToggleBack)
{
    m_box.SetCheck(TRUE);
    Mouse(m_box, QEvent::MouseButtonPress, 5, 10);
    EXPECT_FALSE(m_box.GetCheck());
    Mouse(m_box, QEvent::MouseButtonRelease, 150, 10);
    EXPECT_TRUE(m_parent.m_clicks.empty()) << "no click was reported";
    EXPECT_TRUE(m_box.GetCheck()) << "so the state is the one the parent last knew";
    EXPECT_EQ(std::vector<std::string>{}, Shows(IDB_CHECK_ON));
}

TEST_F(BitmapCheckBoxTest, EachClickOfADoubleClickTogglesOnceAndIsReported)
{
    Click(m_box, 5, 10);
    Mouse(m_box, QEvent::MouseButtonDblClick, 5, 10);
    Mouse(m_box, QEvent::MouseButtonRelease, 5, 10);
    EXPECT_EQ((std::vector<int>{TRUE, FALSE}), m_parent.m_readings);
    EXPECT_FALSE(m_box.GetCheck());
}

} // namespace

namespace {

using ControlImagesMissing = SkinWindowTest;

// A resource folder holding only the first picture of each control.
class FirstPicturesOnly
{
public:
    FirstPicturesOnly() : m_env(AfxGetResourceFolderVariable().GetString(), m_dir.Path())
    {
        for (UINT nID : {IDB_CHECK_OFF, IDB_FRONTBACK1}) {
            const std::string from = m_from.GetString() + std::string("/") + std::to_string(nID) + ".png";
            WriteFileBytes(m_dir.File(std::to_string(nID) + ".png"), ReadFileBytes(from));
        }
    }
private:
    CString m_from = AfxGetResourceFolder();
    TempDir m_dir;
    ScopedEnv m_env;
};

TEST_F(ControlImagesMissing, TheControlsReportItAndDrawThePicturesMadeSoFar)
{
    TakeLastErrorShown();
    FirstPicturesOnly res;
    CBitmapCheckBox box;
    EXPECT_EQ(CString("Error 584"), TakeLastErrorShown());
    EXPECT_EQ(1, box.m_images.GetImageCount());
    CImageToggleButton sw;
    EXPECT_EQ(CString("Error 574"), TakeLastErrorShown());
    EXPECT_EQ(1, sw.m_images.GetImageCount());

    ASSERT_TRUE(box.Create("Subfolders", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, kBox, &m_parent, 200));
    EXPECT_EQ(std::vector<std::string>{}, DiffersFrom(Shot(), Resource(IDB_CHECK_OFF), 0, 4, box));
    box.SetCheck(TRUE);                          // no ticked picture: the skin shows
    const QImage shot = Shot();
    EXPECT_EQ(SkinAt(6, 10), At(shot, kBox.left + 6, kBox.top + 10));
    EXPECT_EQ(CString(""), TakeLastErrorShown()) << "drawing goes on without it";
}

} // namespace
