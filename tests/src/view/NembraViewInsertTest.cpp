// Object creation and insertion: unique and numbered names, the defaults of texts, album
// fields and track lists on each kind of sheet, where new objects go with known offsets, the
// Insert command as one undo step with the Double CD question and the picture file dialog.
#include "tests/src/view/InsertViewFixture.h"
#include "tests/support/ViewMessageLog.h"
#include "src/core/ShowError.h"
#include "src/res/Resource.h"
#include "platform/image/XImage.h"
#include "platform/window/Dialog.h"
#include "platform/window/FileDialog.h"
#include <ostream>
#include <sstream>

namespace {

// ---- Names ----

struct NameCase { const char* pszExisting; const char* pszName; bool bNumbered; const char* pszResult; };
// GoogleTest finds PrintTo by argument-dependent lookup, so it must stay in the namespace of the
// struct. Without it a failing case is reported as raw bytes.
void PrintTo(const NameCase& c, std::ostream* os)
{
    *os << (c.bNumbered ? "numbered " : "unique ") << c.pszName << " among [" << c.pszExisting << "] -> " << c.pszResult;
}

class NameOfNewObject : public InsertViewTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(NameOfNewObject, IsTheFirstFreeCandidate)
{
    const NameCase& c = GetParam();
    CNembraView& v = MakeInsertView();
    std::stringstream names(c.pszExisting);
    std::string strName;
    // The items are added in the order written, which the X(2),X(1) case depends on. Only commas
    // split the list, so a name may hold spaces and brackets, and an empty list adds nothing.
    while (std::getline(names, strName, ','))
        if (!strName.empty()) AddItem(strName.c_str(), "Text", "Back Cover", 0, 0, 10, 10);
    CString str = c.pszName;
    // Both methods turn the base name into the result in place. The flag picks the style too: a
    // numbered name reads "Text 1", a unique one "Artist(1)".
    if (c.bNumbered) v.MakeNumberedName(str);
    else v.MakeUniqueName(str);
    EXPECT_EQ(c.pszResult, str.Std());
}

// In the X(2),X(1) case the candidate X(1) passes the first item and collides with the second, so
// it becomes X(2). Only a fresh look from the start of the list finds that X(2) is taken as well;
// a single pass would return a duplicate.
INSTANTIATE_TEST_SUITE_P(Names, NameOfNewObject, ::testing::Values(
    NameCase{"", "Artist", false, "Artist(1)"},                  // the bare name is never used
    NameCase{"Artist(1)", "Artist", false, "Artist(2)"},
    NameCase{"Image(1),Image(2)", "Image", false, "Image(3)"},
    NameCase{"Image(2)", "Image", false, "Image(1)"},             // a freed number is used again
    NameCase{"X(2),X(1)", "X", false, "X(3)"},                    // each taken name restarts the search
    NameCase{"artist(1)", "Artist", false, "Artist(1)"},          // names differ by case
    NameCase{"Year - Disc 2(1)", "Year - Disc 2", false, "Year - Disc 2(2)"},
    NameCase{"", "Text", true, "Text 1"},
    NameCase{"Text 1,Text(2)", "Text", true, "Text 2"},
    NameCase{"Text 2,Text 1", "Text", true, "Text 3"}),
    [](const auto& info) {
        const NameCase& c = info.param;
        // GoogleTest wants parameter names that are unique and made of letters, digits and
        // underscores, so the brackets, commas and spaces of the object names cannot be passed on
        // as they are.
        return CaseName(std::string(c.bNumbered ? "Numbered " : "Unique ") + c.pszName + " among " + c.pszExisting);
    });

// ---- Defaults by sheet ----

struct DefaultsCase
{
    const char* pszPart;          // where it is made
    const char* pszName;
    // Free text is expected in the numbered form, "Text 1", and linked kinds in the bracketed
    // form, "Artist(1)".
    const char* pszMadeName;
    const char* pszType;
    // 1 where the text is taken from the album data, 0 for free text.
    int bLinkText;
    const char* pszText;          // '|' for the end mark
    const char* pszWrap;
    const char* pszNumbers;       // "" for none
    const char* pszLayout;
};
void PrintTo(const DefaultsCase& c, std::ostream* os) { *os << c.pszName << " on " << c.pszPart; }

std::string Marks(const char* psz)
{
    // Works on a copy, so the case tables can keep readable literals while the view sees real end
    // marks.
    std::string s = psz;
    for (char& ch : s) if (ch == '|') ch = TEXT_END_MARK;
    return s;
}

class NewTextObject : public InsertViewTest, public ::testing::WithParamInterface<DefaultsCase> {};

TEST_P(NewTextObject, TakesTheDefaultsOfItsKindAndSheet)
{
    const DefaultsCase& c = GetParam();
    CNembraView& v = MakeInsertView(c.pszPart);
    // The album data has to be filled in before the object is made, because the linked kinds are
    // expected to hold this text as soon as CreateTextObject returns.
    v.m_albumInfo.m_strArtist = Marks("Dire Straits|").c_str();
    v.m_albumInfo.m_strTrackList = Marks("1. |Go|1:05|2. |Stop|0:42|").c_str();
    CRichChild* pPart = v.FindObject(c.pszPart);
    // A box of 2000 x 400 units, 100 units in from the corner of the part, so the same case layout
    // works on covers and discs wherever they lie.
    const CRect rc(pPart->m_nLeft + 100, pPart->m_nTop + 100, pPart->m_nLeft + 2100, pPart->m_nTop + 500);
    CRichChild* p = v.CreateTextObject(c.pszName, rc, TRUE);
    ASSERT_NE(nullptr, p);

    EXPECT_EQ(c.pszMadeName, p->m_strName.Std());
    EXPECT_EQ(c.pszType, p->m_strType.Std());
    EXPECT_EQ(c.pszPart, p->m_strPart.Std());
    EXPECT_EQ(pPart->m_strPage, p->m_strPage);
    // The requested box is passed through the same pixel rounding before it is compared, since the
    // stored rectangle need not match it to the unit.
    EXPECT_EQ(RectText(ThroughPixels(rc)), RectText(p->GetRect()));
    EXPECT_EQ("Center", p->m_strAlignment);
    EXPECT_EQ("0 degrees", p->m_strAngle);
    EXPECT_EQ(c.bLinkText, p->m_bLinkText);
    EXPECT_EQ(Marks(c.pszText), p->GetText().Std());
    EXPECT_EQ(c.pszWrap, p->m_strWrapStyle.Std());
    EXPECT_EQ(c.pszNumbers, p->m_strTrackNumbers.Std());
    EXPECT_EQ(c.pszLayout, p->m_strTextLayout.Std());
    EXPECT_EQ(1, p->m_bAutoFit);
    // One format at the first character: 40-point Arial, black, nothing underlined.
    EXPECT_EQ(Marks("0|Arial|400|400|0|"), p->GetFontString().Std());
    EXPECT_EQ(Marks("0|000000000|"), p->GetColorString().Std());
    const INT_PTR n = p->m_arrText.GetSize();
    // The three format arrays run parallel to the text array, one element to one element. These
    // are assertions because the loops below index them all with the same n.
    ASSERT_EQ(n, p->m_arrFonts.GetSize());
    ASSERT_EQ(n, p->m_arrColors.GetSize());
    ASSERT_EQ(n, p->m_arrUnderline.GetSize());
    EXPECT_EQ(1, p->m_arrFonts[0]->lfCharSet);
    for (INT_PTR i = 1; i < n; ++i) {
        // A null font or colour means that no new format starts at this character, so the one set
        // at index 0 goes on to the end of the text.
        EXPECT_EQ(nullptr, p->m_arrFonts[i]);
        EXPECT_EQ(nullptr, p->m_arrColors[i]);
    }
    // Underlining has a plain value for each character instead of a pointer, so this loop starts
    // at 0.
    for (INT_PTR i = 0; i < n; ++i) EXPECT_EQ(0, p->m_arrUnderline[i]);
    // Drawn last and current.
    EXPECT_EQ(p, v.m_arrObjects[v.m_arrObjects.GetSize() - 1]);
    EXPECT_EQ(p, v.GetSelectedObject());
}

// The track list shows how the sheet matters: both covers give the table layout with multi-line
// wrapping, while the disc gives word wrapping and the "Bottom" layout. Its linked text and track
// numbers stay the same on all three.
INSTANTIATE_TEST_SUITE_P(BySheet, NewTextObject, ::testing::Values(
    DefaultsCase{"Back Cover", "Text", "Text 1", "Text", 0, "Text|", "Word-Wrap", "", ""},
    DefaultsCase{"Disc 1", "Text", "Text 1", "Text", 0, "Text|", "Word-Wrap", "", ""},
    DefaultsCase{"Back Cover", "Artist", "Artist(1)", "Text", 1, "Dire Straits|", "Word-Wrap", "", ""},
    DefaultsCase{"Back Cover", "Track List", "Track List(1)", "Track", 1, "1. |Go|1:05|2. |Stop|0:42|",
                 "Multi-Line", "Track Numbers && Times", "Table Format"},
    DefaultsCase{"Front Cover", "Track List", "Track List(1)", "Track", 1, "1. |Go|1:05|2. |Stop|0:42|",
                 "Multi-Line", "Track Numbers && Times", "Table Format"},
    DefaultsCase{"Disc 1", "Track List", "Track List(1)", "Track", 1, "1. |Go|1:05|2. |Stop|0:42|",
                 "Word-Wrap", "Track Numbers && Times", "Bottom"}),
    [](const auto& info) { return CaseName(std::string(info.param.pszName) + " on " + info.param.pszPart); });

// ---- Placement ----

struct PlacementCase
{
    const char* pszName;
    const char* pszPart;
    // Three values count: "item" adds and selects an item, an empty string clears the selection,
    // and "part" matches neither branch and so keeps the selection MakeInsertView left.
    const char* pszCurrent;       // the current object, "" for none
    CRect rcCurrent;              // where a current item lies
    // The first tick seeds the horizontal offset; the sum of the other two seeds the vertical one.
    std::vector<DWORD> ticks;
    CSize size;
    BOOL bFit;
    CRect rcPlaced;
};
void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.pszName; }

class PlacedObject : public InsertViewTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(PlacedObject, IsCentredInItsBandWithTheDrawnOffsets)
{
    const PlacementCase& c = GetParam();
    CNembraView& v = MakeInsertView(c.pszPart);
    if (std::string(c.pszCurrent) == "item") {
        const CRect& r = c.rcCurrent;
        AddItem("Item", "Text", c.pszPart, r.left, r.top, r.Width(), r.Height());
        v.SelectObjectByName("Item");
    } else if (!*c.pszCurrent) {
        v.m_arrSelection.clear();
    }
    // The ticks are loaded after the setup and right before the call that draws from them, so the
    // offsets are the ones the case was worked out for.
    m_ticks.assign(c.ticks.begin(), c.ticks.end());
    CRect rc(0, 0, c.size.cx, c.size.cy);
    // The rectangle goes in with only its size set, at 0, 0, and comes back placed. With fitting
    // on, its width may shrink as well.
    v.PlacePastedObject(rc, c.bFit);
    EXPECT_EQ(RectText(c.rcPlaced), RectText(rc));
}

// Ticks 1000, 2000, 3000 draw 3304 (dx -152) and, seeded with 5000, 16366 (dy -183).
const std::vector<DWORD> kTicks = {1000, 2000, 3000};
// The expected offsets fit half of the draw's last three digits, negated below 500: 304 gives
// -152, 366 gives -183, 992 gives +496. BackCover: the band 1300 .. 7210 has its centre at 4255,
// less 750 and 152 is 3353. HeldAtTheRight: 4255 - 2900 + 496 is 1851, whose right edge 7651 is
// pulled back to 7210, leaving 1410. DiscPicture: the centre 2669 less 500 and 152 is 2017.
// FoldedCoverItself: the right half 5560 .. 10320 has its centre at 7940, less 1000 and 152 is
// 6788.
INSTANTIATE_TEST_SUITE_P(OnParts, PlacedObject, ::testing::Values(
    PlacementCase{"BackCover", "Back Cover", "part", {}, kTicks, {1500, 1500}, TRUE, {3353, 1992, 4853, 3492}},
    // 292 draws 992: dx +496 pushes past the right edge, which holds it; a box wider than the
    // band is then held at the left.
    PlacementCase{"HeldAtTheRight", "Back Cover", "part", {}, {292, 0, 0}, {5800, 400}, TRUE, {1410, 2706, 7210, 3106}},
    PlacementCase{"WiderThanTheBandNotFitted", "Back Cover", "part", {}, kTicks, {7000, 400}, FALSE, {1300, 2542, 8300, 2942}},
    // A disc: the square left of the hole less the margin, 1463 wide; fitted, then held at the left.
    PlacementCase{"DiscFitted", "Disc 1", "part", {}, kTicks, {2000, 400}, TRUE, {1938, 2617, 3401, 3017}},
    PlacementCase{"DiscPicture", "Disc 1", "part", {}, kTicks, {1000, 1000}, FALSE, {2017, 2317, 3017, 3317}},
    // The folded front cover: the half of the current object, the right one for the cover itself.
    PlacementCase{"FoldedCoverItself", "Front Cover", "part", {}, kTicks, {2000, 400}, TRUE, {6788, 2797, 8788, 3197}},
    PlacementCase{"FoldedLeftItem", "Front Cover", "item", {1000, 1000, 2000, 1500}, kTicks, {2000, 400}, TRUE,
                  {2028, 2797, 4028, 3197}},
    PlacementCase{"FoldedRightItem", "Front Cover", "item", {6000, 1000, 7000, 1500}, kTicks, {2000, 400}, TRUE,
                  {6788, 2797, 8788, 3197}},
    PlacementCase{"FoldedWithoutCurrent", "Front Cover", "", {}, kTicks, {2000, 400}, TRUE, {0, 0, 2000, 400}}),
    [](const auto& info) { return std::string(info.param.pszName); });

// The span is lopsided: halving 499 and cutting gives 249 on the negative side, halving 999 gives
// 499 on the positive side.
TEST_F(InsertViewTest, OffsetsSpanMinus249To499BothWays)
{
    CNembraView& v = MakeInsertView();
    CRichChild* pBack = v.FindObject("Back Cover");
    // A band wide enough that no offset is held back.
    pBack->m_nLeft = 0;
    pBack->m_nWidth = 100000;
    pBack->m_nHeight = 100000;
    int nMinX = 0, nMaxX = 0, nMinY = 0, nMaxY = 0;
    for (DWORD t = 0; t < 20000; t += 7) {
        // For t = 14 the horizontal seed is 14 and the vertical one 7 + 8 = 15, so both directions
        // sweep through many seeds.
        m_ticks = {t, t / 2, t / 2 + 1};
        // Made anew in each round because the placement overwrites it.
        CRect rc(0, 0, 100, 100);
        v.PlacePastedObject(rc, FALSE);
        // Subtracts where a 100 x 100 box would lie without offsets: 50000 - 50 across, and the
        // same down from the part's top, which is still 600.
        const int dx = rc.left - 49950, dy = rc.top - (600 + 50000 - 50);
        nMinX = std::min(nMinX, dx), nMaxX = std::max(nMaxX, dx);
        nMinY = std::min(nMinY, dy), nMaxY = std::max(nMaxY, dy);
    }
    // The extremes must be hit exactly, so a coarser or shorter sweep of t could fail here
    // although the placement is unchanged.
    EXPECT_EQ(-249, nMinX);
    EXPECT_EQ(499, nMaxX);
    EXPECT_EQ(-249, nMinY);
    EXPECT_EQ(499, nMaxY);
}

// ---- The Insert command ----

TEST_F(InsertViewTest, EachInsertIsOneStepNamedAfterTheOnesBefore)
{
    CNembraView& v = MakeInsertView();
    v.m_albumInfo.m_strArtist = Marks("Dire Straits|").c_str();
    // A clean start, so that the modified flag checked below can only come from the inserts.
    EXPECT_FALSE(m_doc.IsModified());
    for (const char* pszKind : {"Artist", "Artist", "Text", "Text"}) v.InsertObject(pszKind);
    EXPECT_EQ("Artist(1),Artist(2),Text 1,Text 2", Items());
    EXPECT_EQ(4, v.m_arrUndo.GetSize());
    EXPECT_TRUE(m_doc.IsModified());
    // The box of the kind, placed by the band and the offsets.
    CRichChild* p = v.FindObject("Artist(1)");
    // The band's centre 4255, 2925 less half of the 2000 x 400 box and the offsets of 152 and 183
    // gives 3103, 2542.
    EXPECT_EQ(RectText(ThroughPixels(CRect(3103, 2542, 5103, 2942))), RectText(p->GetRect()));
    EXPECT_EQ(p->m_strPart, "Back Cover");

    v.OnEditUndo();
    v.OnEditUndo();
    EXPECT_EQ("Artist(1),Artist(2)", Items());
    v.OnEditRedo();
    EXPECT_EQ("Artist(1),Artist(2),Text 1", Items());
    // Redo has to bring back the content too, not just an object with the right name.
    EXPECT_EQ(CString("Text") + TEXT_END_MARK, v.FindObject("Text 1")->GetText());
}

TEST_F(InsertViewTest, ChosenFromTheMenuTheBoxIsCentredWhereItOpened)
{
    CNembraView& v = MakeInsertView();
    const CPoint ptLabel(4000, 3000);
    v.m_ptContextMenu = v.LabelToScreen(ptLabel);
    // Worked out before the insert, which overwrites m_ptContextMenu with label coordinates;
    // converting it afterwards would convert twice.
    const CPoint pt = v.ScreenToLabel(v.m_ptContextMenu);
    // The screen point maps back to within a pixel of the label point.
    ASSERT_NEAR(ptLabel.x, pt.x, 18);
    ASSERT_NEAR(ptLabel.y, pt.y, 18);
    v.InsertObject("Track List");
    CRichChild* p = v.FindObject("Track List(1)");
    ASSERT_NE(nullptr, p);
    // Half of the 1500 x 1500 track list box on either side of the point, with no random offset
    // added.
    EXPECT_EQ(RectText(ThroughPixels(CRect(pt.x - 750, pt.y - 750, pt.x + 750, pt.y + 750))), RectText(p->GetRect()));
    EXPECT_EQ(pt, v.m_ptContextMenu);       // converted in place
}

// nButton is the disc button to click first, 0 to keep the preset choice; nPressed is the button
// that closes the dialog.
struct DiscAnswer { const char* pszName; int nButton; int nPressed; const char* pszItems; int nSteps; };
void PrintTo(const DiscAnswer& c, std::ostream* os) { *os << c.pszName; }

class DoubleDesignInsert : public InsertViewTest, public ::testing::WithParamInterface<DiscAnswer> {};

TEST_P(DoubleDesignInsert, AsksForTheDiscAndNamesTheFieldAfterIt)
{
    const DiscAnswer& c = GetParam();
    CNembraView& v = MakeInsertView();
    v.m_strDiscLayout = "Double";
    v.m_albumInfo.m_strYear = Marks("1985|").c_str();
    v.m_albumInfo.m_strYear2 = Marks("1986|").c_str();
    CString strPrompt, strCaption;
    BOOL bDisc1Checked = FALSE;
    // Installed before the insert because the dialog is modal: InsertObject returns only once the
    // hook has pressed a closing button.
    CDialog::SetModalHookForTesting([&](CDialog* pDlg) {
        pDlg->GetDlgItem(IDC_DISC_QUESTION)->GetWindowText(strPrompt);
        pDlg->GetWindowText(strCaption);
        // Read before any click, as clicking the other disc would change the preset choice.
        bDisc1Checked = pDlg->IsDlgButtonChecked(IDC_DISC1) == BST_CHECKED;
        if (c.nButton) pDlg->GetDlgItem(c.nButton)->SendMessage(BM_CLICK);
        pDlg->GetDlgItem(c.nPressed)->SendMessage(BM_CLICK);
    });
    v.InsertObject("Year");
    // The hook above holds references to locals of this test, so it has to be replaced before they
    // go out of scope.
    AnswerEveryDialogOK();
    EXPECT_EQ("Which disc would you like to add the text?", strPrompt.Std());
    EXPECT_EQ(" Double CD mode", strCaption.Std());
    EXPECT_TRUE(bDisc1Checked);                  // no frame has remembered another disc
    EXPECT_EQ(c.pszItems, Items());
    EXPECT_EQ(c.nSteps, v.m_arrUndo.GetSize());
    // With one object made, the item list is also its name. After Cancel there is nothing to find
    // and the block is skipped.
    if (CRichChild* p = v.FindObject(c.pszItems)) {
        EXPECT_EQ(1, p->m_bLinkText);
        EXPECT_EQ(c.nButton == IDC_DISC2 ? Marks("1986|") : Marks("1985|"), p->GetText().Std());
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, DoubleDesignInsert, ::testing::Values(
    DiscAnswer{"Disc1", 0, IDOK, "Year - Disc 1(1)", 1},
    DiscAnswer{"Disc2", IDC_DISC2, IDOK, "Year - Disc 2(1)", 1},
    DiscAnswer{"Cancelled", IDC_DISC2, IDCANCEL, "", 0}),
    [](const auto& info) { return std::string(info.param.pszName); });

TEST_F(InsertViewTest, FreeTextOnADoubleDesignAsksNothing)
{
    CNembraView& v = MakeInsertView();
    v.m_strDiscLayout = "Double";
    int nAsked = 0;
    CDialog::SetModalHookForTesting([&](CDialog* pDlg) {
        nAsked++;
        // Ends a dialog that should not have opened, so a failure shows up in the count and does
        // not hang the test.
        pDlg->EndDialog(-1);
    });
    v.InsertObject("Text");
    AnswerEveryDialogOK();
    EXPECT_EQ(0, nAsked);
    EXPECT_EQ("Text 1", Items());
}

// The folder the file dialog opens in and the one it remembers.
class InsertImage : public InsertViewTest
{
protected:
    // The queued answers are static and would otherwise reach the next test when one is left
    // unused.
    ~InsertImage() override { CFileDialog::ClearAnswersForTesting(); }
};

TEST_F(InsertImage, APictureFileBecomesAnImageOfItsProportionsInOneStep)
{
    CNembraView& v = MakeInsertView();
    // With no remembered folder the dialog has to fall back on the pictures folder, which is what
    // the first check below looks at.
    theApp.m_settings.m_strInsertImageFolder.Empty();
    const CString strOldPictures = theApp.m_strPicturesFolder;
    theApp.m_strPicturesFolder = "/pictures/";
    const std::string strPath = FixturePath("quad.png");
    CFileDialog::QueueAnswerForTesting(IDOK, strPath.c_str());
    v.InsertObject("Image");
    const CString strInitial = CFileDialog::LastInitialDirForTesting();
    // The application object outlives the test, so the folder is put back before the first
    // assertion that could leave early.
    theApp.m_strPicturesFolder = strOldPictures;

    EXPECT_EQ("/pictures/", strInitial.Std());
    EXPECT_EQ(FixturePath("") , theApp.m_settings.m_strInsertImageFolder.Std());
    CRichChild* p = v.FindObject("Image(1)");
    ASSERT_NE(nullptr, p);
    ASSERT_TRUE(p->m_pImage && p->m_pImage->IsValid());
    EXPECT_EQ(strPath, p->m_strImagePath.Std());
    EXPECT_EQ(1, p->m_bAspectRatio);
    EXPECT_EQ(0, p->m_bBackground);
    // 1500 x 1500 placed, then fitted to the picture's proportions from its top-left corner.
    const CRect rcPlaced = ThroughPixels(CRect(3353, 1992, 4853, 3492));
    // ConstrainAspectRatio changes both lengths in place, so the expected size comes from the same
    // rule that the insert applies.
    int w = rcPlaced.Width(), h = rcPlaced.Height();
    ASSERT_TRUE(v.ConstrainAspectRatio(p, w, h, FALSE));
    EXPECT_EQ(RectText(CRect(rcPlaced.left, rcPlaced.top, rcPlaced.left + w, rcPlaced.top + h)), RectText(p->GetRect()));
    EXPECT_EQ(1, v.m_arrUndo.GetSize());
    v.OnEditUndo();
    EXPECT_EQ("", Items());
    v.OnEditRedo();
    ASSERT_EQ("Image(1)", Items());
    // Looked up again by name, because the object p pointed to was removed by the undo.
    EXPECT_TRUE(v.FindObject("Image(1)")->m_pImage != nullptr);
}

TEST_F(InsertImage, APictureThatCannotBeReadChangesNothing)
{
    CNembraView& v = MakeInsertView();
    ViewMessageLog log(v);
    // The dialog itself succeeds here; the failure comes later, when the chosen file is loaded,
    // and must leave no undo step behind.
    CFileDialog::QueueAnswerForTesting(IDOK, FixturePath("damaged/no_pixels.bmp").c_str());
    v.InsertObject("Image");
    EXPECT_EQ("Invalid image format.", log.LastMessage());
    EXPECT_EQ("", Items());
    EXPECT_EQ(0, v.m_arrUndo.GetSize());
    EXPECT_FALSE(v.CanUndo());
    EXPECT_FALSE(m_doc.IsModified());

    CFileDialog::QueueAnswerForTesting(IDCANCEL);
    v.InsertObject("Image");
    EXPECT_EQ(0, v.m_arrUndo.GetSize());
}

TEST_F(InsertImage, ABackgroundPictureGoesUnderTheItemsOfItsPartAndTakesItsSize)
{
    CNembraView& v = MakeInsertView();
    AddItem("Over", "Text", "Back Cover", 2000, 2000, 500, 500);
    // With no overlap the picture's rectangle can be compared directly with that of its part.
    theApp.m_settings.m_nBackOverlap = 0;
    // The rectangle given here does not survive: a background takes the part's rectangle, and its
    // proportions are unlocked so that it can fill it.
    CRichChild* p = v.CreateImageObject(CRect(2000, 1000, 3500, 2500), FixturePath("quad.png").c_str(), TRUE);
    ASSERT_NE(nullptr, p);
    EXPECT_EQ("Image(1)", p->m_strName.Std());
    EXPECT_NE(0, p->m_bBackground);
    EXPECT_EQ(0, p->m_bAspectRatio);
    EXPECT_EQ(RectText(v.FindObject("Back Cover")->GetRect()), RectText(p->GetRect()));
    // The list is in drawing order, so the picture has to be put in front of "Over" although it
    // was made later.
    EXPECT_EQ("Image(1),Over", Items());
    EXPECT_EQ(p, v.GetSelectedObject());
}

} // namespace
