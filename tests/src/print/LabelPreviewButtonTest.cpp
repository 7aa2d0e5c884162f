// The label-part preview button: the fit of a part into the button, the cover marks and the
// paper-white overlap margin, the bleed test, its three drawing modes and the click message.
#include "src/print/LabelPreviewButton.h"
#include "src/res/Resource.h"
#include "tests/src/view/ViewWindow.h"
#include "platform/image/XImage.h"
#include "platform/window/Messages.h"
#include <memory>
#include <string>
#include <vector>

namespace {

// The greys have equal red, green and blue bytes, so they read the same whichever end of a
// COLORREF holds red. kSkin is the single colour the drawing tests expect wherever the button
// paints its skin.
const COLORREF kWhite = 0xFFFFFF, kBlack = 0, kGrey = 0x808080, kSkin = 0xB9B9B9;

// A parent that keeps the points of the clicks its preview posts, freeing each record.
class CClickParent : public CWnd
{
public:
    // One entry for each message received, in order of arrival, so an empty list means that
    // nothing was posted.
    std::vector<CPoint> m_clicks;
protected:
    DECLARE_MESSAGE_MAP()
    afx_msg LRESULT OnPreviewClick(WPARAM, LPARAM lParam)
    {
        // The message is posted, so the sender has moved on by the time it is handled and cannot
        // free the record. The receiver owns the array of two ints, x then y, and must release it
        // with delete[] after copying the values out.
        const int* p = (const int*)lParam;
        m_clicks.push_back(CPoint(p[0], p[1]));
        delete[] p;
        return 0;
    }
};
BEGIN_MESSAGE_MAP(CClickParent, CWnd)
    ON_MESSAGE(UWM_PREVIEWCLICK, &CClickParent::OnPreviewClick)
END_MESSAGE_MAP()

CxImage Pixels(CBitmap& bmp)
{
    CxImage img;
    EXPECT_TRUE(img.CreateFromHBITMAP((HBITMAP)bmp));
    return img;
}

// A plain bitmap of one colour, as a preview of that size would hold.
std::unique_ptr<CBitmap> Filled(int cx, int cy, COLORREF cr)
{
    // The pixels are set in a 24-bit image first, so the colour goes in exactly and can later be
    // compared for equality.
    CxImage img;
    img.Create(cx, cy, 24);
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x) img.SetPixelColor(x, y, cr);
    auto p = std::make_unique<CBitmap>();
    // Attach hands the bitmap handle to the CBitmap, which then deletes it. A preview given this
    // pointer in m_pBitmap therefore owns the picture completely.
    p->Attach(img.MakeBitmap());
    return p;
}

// A design view and, in a parent window, the export dialog's preview button of 272 x 270
// client pixels subclassed from a plain button as a dialog's control is.
class PreviewButtonTest : public ViewWindowTest
{
protected:
    // The old skin pointer is read in the initializer list, before the body overwrites the global
    // one. The destructor needs it to put the application back as it was for the next test.
    PreviewButtonTest() : m_pOldSkin(theApp.m_pSkinDC1)
    {
        // A skin context without its pattern paints plain grey, so the skin shows as one colour.
        m_skin.CreateCompatibleDC(nullptr);
        theApp.m_pSkinDC1 = &m_skin;
        MakeView(400, 300);
        EXPECT_TRUE(m_parent.CreateEx(0, nullptr, "parent", WS_POPUP | WS_VISIBLE, 0, 0, 400, 400, nullptr, 0));
        // The rectangle from 10, 10 to 282, 280 gives 272 x 270 pixels. Less 20 each way, that
        // leaves the 252 x 250 area behind the sizes expected in the fit cases. The button must
        // exist before the next step, which looks it up by its id under the parent.
        EXPECT_TRUE(m_plain.Create("", WS_CHILD | WS_VISIBLE, CRect(10, 10, 282, 280), &m_parent, 1126));
        EXPECT_TRUE(m_preview.SubclassDlgItem(1126, &m_parent));
        m_preview.m_pView = m_pView;
        // Centred drawing is the fixture's default. Tests of the other two modes clear this flag
        // before they draw.
        m_preview.m_bCentred = 1;
    }
    ~PreviewButtonTest() override
    {
        // The windows go while their C++ objects and the skin context are still alive. The global
        // pointer is restored last but still before m_skin, a member of this fixture, is
        // destroyed; otherwise the application would keep a pointer to a dead context.
        m_preview.DestroyWindow();
        m_parent.DestroyWindow();
        theApp.m_pSkinDC1 = m_pOldSkin;
    }
    // Callers use the result without checking it, so the name has to be that of a part in the
    // default design.
    CRichChild* Part(const char* pszName) { return m_pView->FindObject(pszName); }
    void SizePart(const char* pszName, int w, int h)
    {
        Part(pszName)->Width(w);
        Part(pszName)->Height(h);
    }

    CDC* m_pOldSkin;
    CDC m_skin;
    CClickParent m_parent;
    CButton m_plain;
    CLabelPreviewButton m_preview;
};

TEST_F(PreviewButtonTest, SubclassingMakesTheButtonOwnerDrawn)
{
    // The button type is a value held in the low style bits, not a single flag, so the mask is
    // needed before comparing. m_plain was created without an owner-draw style, so the type found
    // here comes from the subclassing.
    EXPECT_EQ((UINT)BS_OWNERDRAW, m_preview.GetButtonStyle() & BS_TYPEMASK);
}

// A part is fitted into the client area less 20 pixels: the width when it is wider than
// high, else the height.
struct FitCase { const char* pszPart; int nWidth, nHeight; int nOverlap; int cx, cy; };
// GoogleTest finds this by argument lookup and uses it in failure messages; without it a case
// would be shown as raw bytes.
void PrintTo(const FitCase& c, std::ostream* os)
{
    *os << c.pszPart << " " << c.nWidth << " x " << c.nHeight << " overlap code " << c.nOverlap << " shown " << c.cx
        << " x " << c.cy;
}
class PreviewFit : public PreviewButtonTest, public ::testing::WithParamInterface<FitCase> {};

// In the first case 500 x 250 pixels shrink by 252 / 500, giving 252 x 126. With overlap code 2
// the picture is 520 x 270 first, and 270 * 252 / 520 = 130.8 is cut to 130. The portrait part,
// 200 x 400, shrinks by 250 / 400 to 125 x 250.
TEST_P(PreviewFit, FillsTheWidthOfAWidePartAndTheHeightOfAnyOther)
{
    const FitCase& c = GetParam();
    SizePart(c.pszPart, c.nWidth, c.nHeight);
    // BuildPreview takes a part number: 0 is the front cover, 1 the back cover, and any other name
    // in these cases is Disc 1, number 2.
    const int nPart = std::string(c.pszPart) == "Front Cover" ? 0 : std::string(c.pszPart) == "Back Cover" ? 1 : 2;
    m_preview.BuildPreview(nPart, 0, c.nOverlap);
    ASSERT_TRUE(m_preview.m_pBitmap);
    EXPECT_EQ(CSize(c.cx, c.cy), m_preview.m_pBitmap->GetBitmapDimension());
}

INSTANTIATE_TEST_SUITE_P(Parts, PreviewFit, ::testing::Values(
    FitCase{"Front Cover", 5000, 2500, 0, 252, 126},     // 500 x 250 at 100 dpi
    FitCase{"Front Cover", 5000, 2500, 2, 252, 130},     // grown to 520 x 270
    FitCase{"Back Cover", 2000, 4000, 0, 125, 250},      // portrait: the height
    FitCase{"Back Cover", 3000, 3000, 0, 250, 250},      // square: the height too
    FitCase{"Disc 1", 4625, 1500, 0, 250, 250}),         // a disc is its outer square
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, and the part names contain
        // spaces, so they pass through CaseName first.
        const FitCase& c = info.param;
        return CaseName(c.pszPart) + "_" + std::to_string(c.nWidth) + "x" + std::to_string(c.nHeight) + "_o" +
               std::to_string(c.nOverlap);
    });

TEST_F(PreviewButtonTest, APartThatCannotBeRenderedLeavesNoPicture)
{
    // A picture is built first so that the last check proves an old picture is dropped, not merely
    // that none was ever made.
    m_preview.BuildPreview(0, 0, 0);
    ASSERT_TRUE(m_preview.m_pBitmap);
    m_preview.BuildPreview(3, 0, 0);                      // Disc 2 exists; then a part that does not
    m_preview.BuildPreview(7, 0, 0);
    EXPECT_FALSE(m_preview.m_pBitmap);
}

// Only a cover with a marks code gets marks; a disc's preview keeps the renderer's outlines alone.
struct MarksCase { int nPart; int nMarks; bool bChanges; };
void PrintTo(const MarksCase& c, std::ostream* os) { *os << "part " << c.nPart << " marks " << c.nMarks; }
class MarksAdded : public PreviewButtonTest, public ::testing::WithParamInterface<MarksCase> {};

TEST_P(MarksAdded, OnlyOnCoversWithAMarksCode)
{
    const MarksCase& c = GetParam();
    // The picture starts all white, so any black pixel afterwards must come from the marks. The
    // test asks only whether there are some, since their places are checked separately at scale
    // one.
    m_preview.m_pBitmap = Filled(100, 80, kWhite);
    m_preview.DrawBorderMarks(c.nPart, c.nMarks, 0, 0.2f, kWhite);
    const CxImage img = Pixels(*m_preview.m_pBitmap);
    int nBlack = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 100; ++x) nBlack += img.GetPixelColor(x, y) == kBlack;
    EXPECT_EQ(c.bChanges, nBlack > 0);
}

// Both covers are tried with code 0, and the discs with codes 1 and 3, none of which may draw.
// Codes 1, 2 and 3 each appear once on a cover.
INSTANTIATE_TEST_SUITE_P(Codes, MarksAdded, ::testing::Values(
    MarksCase{0, 0, false}, MarksCase{1, 0, false}, MarksCase{2, 1, false}, MarksCase{3, 3, false},
    MarksCase{0, 1, true}, MarksCase{1, 2, true}, MarksCase{1, 3, true}),
    [](const auto& info) { return "Part" + std::to_string(info.param.nPart) + "Marks" + std::to_string(info.param.nMarks); });

TEST_F(PreviewButtonTest, SpineLinesLieTwentySixPixelsInsideAtScaleOne)
{
    Part("Back Cover")->m_nSpineWidth = 250;
    m_preview.m_pBitmap = Filled(200, 60, kWhite);
    m_preview.DrawBorderMarks(1, 2, 0, 1.0f, kWhite);
    const CxImage img = Pixels(*m_preview.m_pBitmap);
    // The whole row is compared as text, so a failure shows where the lines really fell, and an
    // extra line elsewhere also fails. The expected columns are 26 and 174.
    std::string row;
    for (int x = 0; x < 200; ++x) row += img.GetPixelColor(x, 30) == kBlack ? '#' : '.';
    std::string want(200, '.');
    want[26] = want[200 - 26] = '#';
    EXPECT_EQ(want, row);
    // The first and last rows are checked too, since the lines must run the full height of the
    // picture.
    EXPECT_EQ(kBlack, img.GetPixelColor(26, 0));
    EXPECT_EQ(kBlack, img.GetPixelColor(26, 59));
}

TEST_F(PreviewButtonTest, TheFoldLineRunsDownTheMiddle)
{
    // An odd width has one middle column: 101 / 2 = 50, with 50 columns on either side. Code 2 on
    // the front cover gives this fold line, while on the back cover it gives the two spine lines.
    // The edge columns stay white, so no border is drawn with it.
    m_preview.m_pBitmap = Filled(101, 40, kWhite);
    m_preview.DrawBorderMarks(0, 2, 0, 1.0f, kWhite);
    const CxImage img = Pixels(*m_preview.m_pBitmap);
    std::string row;
    for (int x = 0; x < 101; ++x) row += img.GetPixelColor(x, 20) == kBlack ? '#' : '.';
    std::string want(101, '.');
    want[50] = '#';
    EXPECT_EQ(want, row);
}

// With an overlap the margin shows as paper unless something of the part reaches into it; the
// border lies on the part's own edge either way.
enum class Bleed { None, ColouredFill, ColouredTab, PictureOutside, PictureInside, OtherPartColoured };
// bBleeds serves twice: as the expected answer of BleedsIntoOverlap and as the choice of the
// margin colour expected after drawing.
struct BleedCase { Bleed what; const char* pszName; bool bBleeds; };
void PrintTo(const BleedCase& c, std::ostream* os) { *os << c.pszName; }
class OverlapMargin : public PreviewButtonTest, public ::testing::WithParamInterface<BleedCase>
{
protected:
    // Changes one thing in the design. The picture cases are placed relative to the front cover's
    // corner and count on its size being 1000 x 500 already, so SizePart has to come first.
    void Arrange(Bleed what)
    {
        const COLORREF red = 0x0000FF;
        CRichChild* pFront = Part("Front Cover");
        const int l = pFront->Left(), t = pFront->Top();
        switch (what) {
        case Bleed::None: break;
        case Bleed::ColouredFill: pFront->m_arrColors.SetAt(0, &red); break;
        case Bleed::ColouredTab: Part("Front Cover (Inside)")->m_arrColors.SetAt(0, &red); break;
        // This picture starts 10 units left of the cover and ends at t + 600, below the cover's
        // bottom at t + 500. The inside one spans l + 10 to l + 510 and t + 100 to t + 400, clear
        // of all four edges.
        case Bleed::PictureOutside: AddItem("Photo", "Image", "Front Cover", l - 10, t + 100, 500, 500); break;
        case Bleed::PictureInside: AddItem("Photo", "Image", "Front Cover", l + 10, t + 100, 500, 300); break;
        case Bleed::OtherPartColoured: Part("Back Cover")->m_arrColors.SetAt(0, &red); break;
        }
    }
};

TEST_P(OverlapMargin, IsPaperWhiteWhenNothingBleeds)
{
    const BleedCase& c = GetParam();
    SizePart("Front Cover", 1000, 500);                   // 100 x 50 pixels at the offset 10, 10
    Arrange(c.what);
    EXPECT_EQ(c.bBleeds, (bool)m_preview.BleedsIntoOverlap(Part("Front Cover")));
    // The bitmap is the 100 x 50 part plus 10 pixels of overlap on each side. Grey stands for what
    // the renderer drew, so a pixel that is still grey was left alone.
    m_preview.m_pBitmap = Filled(120, 70, kGrey);
    m_preview.DrawBorderMarks(0, 1, 2, 1.0f, kWhite);
    const CxImage img = Pixels(*m_preview.m_pBitmap);
    const COLORREF margin = c.bBleeds ? kGrey : kWhite;
    EXPECT_EQ(margin, img.GetPixelColor(0, 0));
    // Columns 9 and 110 are the margin columns that touch the part, which fills 10 to 109.
    // Together with the two outer corners they show that the white covers the margin right up to
    // the part's edge.
    EXPECT_EQ(margin, img.GetPixelColor(9, 30));
    EXPECT_EQ(margin, img.GetPixelColor(119, 69));
    EXPECT_EQ(margin, img.GetPixelColor(110, 30));
    EXPECT_EQ(kBlack, img.GetPixelColor(10, 10));        // the border on the part's edge
    EXPECT_EQ(kBlack, img.GetPixelColor(109, 59));
    EXPECT_EQ(kGrey, img.GetPixelColor(50, 30));         // the part itself untouched
}

INSTANTIATE_TEST_SUITE_P(Objects, OverlapMargin, ::testing::Values(
    BleedCase{Bleed::None, "WhiteParts", false},
    BleedCase{Bleed::ColouredFill, "ColouredFill", true},
    BleedCase{Bleed::ColouredTab, "ColouredInsideCover", true},
    BleedCase{Bleed::PictureOutside, "PictureOutside", true},
    BleedCase{Bleed::PictureInside, "PictureInside", false},
    BleedCase{Bleed::OtherPartColoured, "OtherPartColoured", false}),
    [](const auto& info) { return std::string(info.param.pszName); });

// The item drawn into a memory context, as the button's paint hands it over.
CxImage Drawn(CLabelPreviewButton& b, int cx, int cy)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bmp;
    bmp.CreateBitmap(cx, cy, 1, 32, nullptr);
    CBitmap* pOld = dc.SelectObject(&bmp);
    // Black is neither the skin's nor the pictures' colour, so a pixel that is still black shows
    // that DrawItem painted nothing there.
    dc.FillSolidRect(0, 0, cx, cy, kBlack);
    // Only the context and the rectangle are filled in; the zeroed rest means no selected, focused
    // or disabled state.
    DRAWITEMSTRUCT dis = {};
    dis.hDC = dc.GetSafeHdc();
    dis.rcItem = CRect(0, 0, cx, cy);
    b.DrawItem(&dis);
    CxImage img;
    img.Create(cx, cy, 24);
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x) img.SetPixelColor(x, y, dc.GetPixel(x, y));
    // bmp is declared after dc and so destroyed first. It has to be out of the context by then,
    // because a bitmap still selected cannot be deleted.
    dc.SelectObject(pOld);
    return img;
}

TEST_F(PreviewButtonTest, CentredModeCentresThePictureInTheSkinAndCopiesNoSource)
{
    m_preview.m_pBitmap = Filled(10, 6, kWhite);
    // The formula gives 16, 7, so the 10 x 6 picture fills columns 16 to 25 and rows 7 to 12. The
    // checks take its two opposite corners and the pixels just outside them.
    const CxImage img = Drawn(m_preview, 40, 20);         // at ((40 / 2) + 1 - 5, 20 / 2 - 3)
    EXPECT_EQ(kWhite, img.GetPixelColor(16, 7));
    EXPECT_EQ(kWhite, img.GetPixelColor(25, 12));
    EXPECT_EQ(kSkin, img.GetPixelColor(15, 7));
    EXPECT_EQ(kSkin, img.GetPixelColor(26, 12));
    EXPECT_EQ(kSkin, img.GetPixelColor(16, 13));
    EXPECT_EQ(kSkin, img.GetPixelColor(0, 0));
}

TEST_F(PreviewButtonTest, TopLeftModeDrawsAtTheCornerAndNothingWithoutAPicture)
{
    m_preview.m_bCentred = 0;
    m_preview.m_bTopLeft = 1;
    // Without a picture not even the skin is painted, so the black background survives. Once there
    // is a picture, the area round it does get the skin.
    EXPECT_EQ(kBlack, Drawn(m_preview, 30, 20).GetPixelColor(15, 10));
    m_preview.m_pBitmap = Filled(10, 6, kWhite);
    const CxImage img = Drawn(m_preview, 30, 20);
    EXPECT_EQ(kWhite, img.GetPixelColor(0, 0));
    EXPECT_EQ(kWhite, img.GetPixelColor(9, 5));
    EXPECT_EQ(kSkin, img.GetPixelColor(10, 5));
    EXPECT_EQ(kSkin, img.GetPixelColor(29, 19));
}

TEST_F(PreviewButtonTest, PlainModeCopiesTheOwnersDrawing)
{
    // With both mode flags off the button copies from m_pSourceDC. The source has the same 30 x 20
    // size as the item, so its two opposite corners are enough to show a full copy.
    m_preview.m_bCentred = 0;
    CDC src;
    src.CreateCompatibleDC(nullptr);
    std::unique_ptr<CBitmap> pSource = Filled(30, 20, kGrey);
    CBitmap* pOld = src.SelectObject(pSource.get());
    m_preview.m_pSourceDC = &src;
    const CxImage img = Drawn(m_preview, 30, 20);
    // The preview is a fixture member and outlives src, so the borrowed pointer is cleared before
    // src goes out of scope.
    m_preview.m_pSourceDC = nullptr;
    src.SelectObject(pOld);
    EXPECT_EQ(kGrey, img.GetPixelColor(0, 0));
    EXPECT_EQ(kGrey, img.GetPixelColor(29, 19));
}

TEST_F(PreviewButtonTest, AClickIsPostedOnlyWhileAPictureIsShown)
{
    m_preview.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 40));
    m_preview.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(30, 40));
    // SendMessage runs the mouse handlers at once, but the click they produce is posted to the
    // parent. The queue must be pumped before the list is read, here to make the empty result mean
    // something.
    AfxPumpMessages();
    EXPECT_TRUE(m_parent.m_clicks.empty());
    m_preview.BuildPreview(0, 1, 0);
    ASSERT_TRUE(m_preview.m_pBitmap);
    m_preview.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 40));
    m_preview.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(30, 40));
    AfxPumpMessages();
    // One press and release gives exactly one record, in the button's own client coordinates.
    EXPECT_EQ(std::vector<CPoint>{CPoint(30, 40)}, m_parent.m_clicks);
}

TEST_F(PreviewButtonTest, DestroyingTheButtonFreesItsPicture)
{
    m_preview.BuildPreview(2, 1, 0);
    ASSERT_TRUE(m_preview.m_pBitmap);
    // The window is destroyed while the C++ object lives on, so the picture must be released along
    // with the window and not just by the destructor. The fixture's later DestroyWindow call then
    // finds no window.
    m_preview.DestroyWindow();
    EXPECT_FALSE(m_preview.m_pBitmap);
}

} // namespace
