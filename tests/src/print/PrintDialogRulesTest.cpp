// The Print dialog's rules without its window: which part choices stand together on a paper of
// a printer that prints on discs, where the picture buttons sit in their group, and which tab
// the dialog opens on.
#include "src/print/PrintLabelsDlg.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <string>

namespace {

using Choice = CPrintLabelsDlg::PrintChoice;

std::string ChoiceText(const Choice& c)
{
    std::string s;
    if (c.bFront) s += "F";
    if (c.bBack) s += "B";
    if (c.bDisc1) s += "1";
    if (c.bDisc2) s += "2";
    return s.empty() ? "none" : s;
}

// nCause -1 is a cover chosen; 0, 1, 2 the causes of UpdateSelection.
struct ChoiceCase {
    const char* pszName;
    Choice before;
    int nCause;
    BOOL bCDPaper, bDouble;
    Choice after;
    BOOL bResult;                       // discs taken off (cover) or the disc printer's job
};
void PrintTo(const ChoiceCase& c, std::ostream* os)
{
    *os << ChoiceText(c.before) << (c.nCause < 0 ? " then a cover" : " cause " + std::to_string(c.nCause))
        << (c.bCDPaper ? " on CD paper" : " on plain paper") << (c.bDouble ? ", Double" : ", Single");
}
class ChoiceRules : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ChoiceRules, KeepTheDiscPrintersJobApartFromTheCovers)
{
    const ChoiceCase& c = GetParam();
    Choice got = c.before;
    const BOOL bResult = c.nCause < 0 ? CPrintLabelsDlg::CoverClearsDiscs(got, c.bCDPaper)
                                      : CPrintLabelsDlg::ApplyDiscPrinterRules(got, c.nCause, c.bCDPaper, c.bDouble);
    EXPECT_EQ(ChoiceText(c.after), ChoiceText(got));
    EXPECT_EQ(c.bResult, bResult);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChoiceRules, ::testing::Values(
    ChoiceCase{"DiscOnCDPaperClearsTheCovers", {1, 1, 1, 0}, 1, 1, 0, {0, 0, 1, 0}, 1},
    ChoiceCase{"DiscOnPlainPaperKeepsTheCovers", {1, 1, 1, 0}, 1, 0, 0, {1, 1, 1, 0}, 0},
    ChoiceCase{"OpeningOnCDPaperWithADiscClearsTheCovers", {1, 0, 1, 0}, 0, 1, 0, {0, 0, 1, 0}, 1},
    ChoiceCase{"OpeningOnCDPaperWithoutADiscKeepsTheCovers", {1, 1, 0, 0}, 0, 1, 0, {1, 1, 0, 0}, 0},
    ChoiceCase{"DoubleDisc2ClearsDisc1", {0, 0, 1, 1}, 2, 1, 1, {0, 0, 0, 1}, 1},
    ChoiceCase{"DoubleDisc1ClearsDisc2", {0, 0, 1, 1}, 1, 1, 1, {0, 0, 1, 0}, 1},
    ChoiceCase{"DoubleOpeningWithBothKeepsDisc1", {1, 0, 1, 1}, 0, 1, 1, {0, 0, 1, 0}, 1},
    ChoiceCase{"DoubleOnPlainPaperKeepsBothDiscs", {0, 0, 1, 1}, 2, 0, 1, {0, 0, 1, 1}, 0},
    ChoiceCase{"SingleDisc2CountsForNothing", {1, 0, 0, 1}, 0, 1, 0, {1, 0, 0, 1}, 0},
    ChoiceCase{"CoverOnCDPaperClearsTheDiscs", {1, 0, 1, 1}, -1, 1, 1, {1, 0, 0, 0}, 1},
    ChoiceCase{"CoverOnCDPaperWithoutDiscsChangesNothing", {0, 1, 0, 0}, -1, 1, 0, {0, 1, 0, 0}, 0},
    ChoiceCase{"CoverOnPlainPaperKeepsTheDiscs", {1, 0, 1, 0}, -1, 0, 0, {1, 0, 1, 0}, 0}),
    [](const auto& info) { return std::string(info.param.pszName); });

// A group of 306 x 99 pixels at (12, 340) and buttons of 50 x 46, as the template gives them at
// 96 dots per inch, rounded.
struct RowCase {
    const char* pszName;
    BOOL bDouble, bDVD;
    int nButtons;
    int anLeft[4];                      // front, back, disc 1, disc 2 (-1 not placed)
};
void PrintTo(const RowCase& c, std::ostream* os)
{
    *os << (c.bDVD ? "DVD" : "Jewel") << (c.bDouble ? ", Double" : ", Single");
}
class ButtonRow : public ::testing::TestWithParam<RowCase> {};

TEST_P(ButtonRow, FillsTheGroupWithEqualGapsInTheCasesOrder)
{
    const RowCase& c = GetParam();
    const CRect rcGroup(12, 340, 318, 439);
    const CPrintLabelsDlg::ButtonRow row = CPrintLabelsDlg::LayOutButtonRow(rcGroup, CSize(50, 46), c.bDouble, c.bDVD);
    ASSERT_EQ(c.nButtons, row.nButtons);
    for (int i = 0; i < 4; ++i) {
        if (c.anLeft[i] < 0) continue;
        SCOPED_TRACE(i);
        EXPECT_EQ(c.anLeft[i], row.ptButton[i].x);
        // Centred on the group's middle line: 340 + 99 / 2 - 46 / 2.
        EXPECT_EQ(366, row.ptButton[i].y);
        // The check box centred under its button, 3 pixels below it.
        EXPECT_EQ(c.anLeft[i] + 25 - 6, row.ptCheck[i].x);
        EXPECT_EQ(366 + 46 + 3, row.ptCheck[i].y);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, ButtonRow, ::testing::Values(
    // Three buttons: gaps of (306 - 150) / 4 = 39.
    RowCase{"JewelSingle", 0, 0, 3, {51, 140, 229, -1}},
    RowCase{"DVDSingleHasTheCaseFirst", 0, 1, 3, {140, 51, 229, -1}},
    // Four buttons: gaps of (306 - 200) / 5 = 21.
    RowCase{"JewelDouble", 1, 0, 4, {33, 104, 175, 246}},
    RowCase{"DVDDouble", 1, 1, 4, {104, 33, 175, 246}}),
    [](const auto& info) { return std::string(info.param.pszName); });

struct TabCase { const char* pszPart; BOOL bDVD; int nTabs; int nTab; };
void PrintTo(const TabCase& c, std::ostream* os)
{
    *os << c.pszPart << (c.bDVD ? " of a DVD" : " of a jewel case") << " with " << c.nTabs << " tabs";
}
class OpeningTab : public ::testing::TestWithParam<TabCase> {};

TEST_P(OpeningTab, ShowsTheViewsCurrentPart)
{
    const TabCase& c = GetParam();
    EXPECT_EQ(c.nTab, CPrintLabelsDlg::OpeningTab(c.pszPart, c.bDVD, c.nTabs));
}

INSTANTIATE_TEST_SUITE_P(Parts, OpeningTab, ::testing::Values(
    TabCase{"Front Cover", 0, 3, 0}, TabCase{"Front Cover", 1, 3, 1}, TabCase{"Back Cover", 0, 3, 1},
    TabCase{"Back Cover", 1, 3, 0}, TabCase{"Disc 1", 0, 4, 2}, TabCase{"Disc 2", 0, 4, 3},
    TabCase{"Disc 2", 0, 3, 2}, TabCase{"Page 1", 1, 3, 0}),
    [](const auto& info) {
        std::string s = info.param.pszPart;
        s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
        return s + (info.param.bDVD ? "DVD" : "Jewel") + std::to_string(info.param.nTabs);
    });

} // namespace
