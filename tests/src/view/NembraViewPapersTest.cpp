/*
 * Checks how a view picks its insert paper when the case kind changes, and which cover a click
 * selects when both share a sheet. The fixture points the application's folders at temporary
 * directories and resets its settings, so labels.ini is read and written there. LoadLabelPapers
 * has to run first, since the tests choose papers by their index in the loaded list.
 */
#include "src/view/NembraView.h"
#include "src/core/NembraApp.h"
#include "tests/support/TestSupport.h"
#include <gtest/gtest.h>

namespace {

// The view's papers live in the application's settings folder.
class ViewPapers : public ::testing::Test
{
protected:
    // The old values are saved in the initializer list, before the body overwrites the globals
    // that the destructor restores.
    ViewPapers()
        : m_oldSettings(theApp.m_strSettingsFolder), m_oldInstall(theApp.m_strInstallFolder),
          m_oldAppSettings(theApp.m_settings)
    {
        theApp.m_strSettingsFolder = m_settings.Path().c_str();
        theApp.m_strInstallFolder = m_install.Path().c_str();
        theApp.m_settings = CSettings();
    }
    ~ViewPapers() override
    {
        theApp.m_strSettingsFolder = m_oldSettings;
        theApp.m_strInstallFolder = m_oldInstall;
        theApp.m_settings = m_oldAppSettings;
    }

    TempDir m_settings, m_install;
    CString m_oldSettings, m_oldInstall;
    CSettings m_oldAppSettings;
};

} // namespace

TEST_F(ViewPapers, SwitchingTheCaseKindRemembersThePaperOfEachKind)
{
    CNembraView view;
    view.LoadLabelPapers();
    ASSERT_EQ(4, view.m_arrLabelPapers.GetSize());
    view.m_nInsertPaper = 3;                        // the slim DVD paper
    view.m_strCaseKind = "Jewel";
    view.MatchInsertPaperToCase();
    EXPECT_EQ(1, view.m_nInsertPaper);
    // The index left behind is stored under its own kind, which lets the way back to "DVD" find
    // paper 3 again.
    EXPECT_EQ(3, theApp.m_settings.m_nLastDvdPaper);
    view.m_strCaseKind = "DVD";
    view.MatchInsertPaperToCase();
    EXPECT_EQ(3, view.m_nInsertPaper);
    EXPECT_EQ(1, theApp.m_settings.m_nLastJewelPaper);

    CNembraView again;
    again.LoadLabelPapers();
    EXPECT_EQ(3, again.m_nInsertPaper);             // labels.ini was written with the change
}

TEST_F(ViewPapers, TheNearerCoverOfASharedSheetBecomesCurrent)
{
    CNembraView view;
    view.LoadLabelPapers();
    CLabelDim* shared = new CLabelDim;
    view.MakeBuiltInPaper(shared, "Jewel");
    shared->m_nPage2 = 2;                           // both covers on sheet 2
    view.m_nInsertPaper = (int)view.m_arrLabelPapers.Add(shared);
    view.m_strCaseKind = "Jewel";
    view.m_strDiscLayout = "Single";
    view.CreateDefaultParts();
    view.m_strCurPage = "2";
    view.m_strCurPart = "Front Cover";
    CRichChild* back = view.FindObject("Back Cover");
    ASSERT_NE(nullptr, back);
    // A small box round the back cover's centre, picked while the front cover is current, so the
    // selection has to change.
    const int x = back->Left() + back->Width() / 2, y = back->Top() + back->Height() / 2;
    view.PickPartNearest(x - 10, y - 10, x + 10, y + 10);
    EXPECT_EQ("Back Cover", view.m_strCurPart);
}
