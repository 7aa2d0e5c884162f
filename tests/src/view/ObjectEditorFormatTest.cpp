// The editor's formatting commands on a design in a view: per-character formats and their runs,
// font sizes, style toggles, colours of texts and of part fills, track-list presets on a disc,
// album-linked texts, backgrounds, bringing a picture to the front and the disc positions.
#include "tests/src/view/ViewWindow.h"
#include "tests/support/TextObjects.h"
#include "platform/image/XImage.h"
#include <cctype>
#include <cstring>
#include <memory>
#include <string>

namespace {

// Being a std::string, it can be joined to a literal with +, as in "1. " + kEnd.
const std::string kEnd(1, TEXT_END_MARK);

// The record in effect at an element, as the layout reads the arrays.
template <class T>
const T* InEffect(const CRecordArray<T>& arr, INT_PTR i)
{
    // Walks back to the nearest element with a record. With records at 0 and 3, element 5 gives
    // the one at 3 and element 2 the one at 0. Indexes past the array's end are stepped over, and
    // null means that no record lies at or before i.
    for (; i >= 0; --i)
        if (i < arr.GetSize() && arr[i]) return arr[i];
    return nullptr;
}

// One letter per element: 'B' bold in effect, '.' normal.
std::string Weights(const CRichChild* p)
{
    std::string s;
    // The result of InEffect is used unchecked, so the text needs a font record at element 0.
    for (INT_PTR i = 0; i < p->m_arrText.GetSize(); ++i) s += InEffect(p->m_arrFonts, i)->lfWeight >= 700 ? 'B' : '.';
    return s;
}

// One letter per element: '+' where the element has a record of its own.
template <class T>
std::string Records(const CRecordArray<T>& arr)
{
    std::string s;
    for (INT_PTR i = 0; i < arr.GetSize(); ++i) s += arr[i] ? '+' : '.';
    return s;
}

std::shared_ptr<const CxImage> Picture(int cx, int cy)
{
    auto p = std::make_shared<CxImage>();
    // Only the proportions of the picture count in these tests; its pixels are never looked at.
    p->Create(cx, cy, 24);
    return p;
}

class ObjectEditorFormat : public ViewWindowTest
{
protected:
    // The view is made in the constructor, so it is ready in each suite derived from this one
    // without a call in the test.
    ObjectEditorFormat() { MakeView(900, 700); }
    CObjectEditor& Editor() { return m_pView->m_wndObjectEditor; }

    // A text on a part, current, with the caret at its start.
    CRichChild* AddText(const std::string& strText, const char* pszName = "Text", const char* pszType = "Text",
                        const char* pszOn = "Front Cover")
    {
        TextObjectSpec s;
        s.pszName = pszName;
        s.pszType = pszType;
        s.pszOn = pszOn;
        s.rc = CRect(200, 200, 2200, 1200);
        s.strText = strText;
        CRichChild* p = AddTextObject(*m_pView, s);
        // The editor's commands act on the selected object, so the new text is selected. A test
        // that adds two texts therefore works on the later one unless it selects again.
        m_pView->SelectObjectByName(pszName);
        Editor().SetSelection(0, 0);
        return p;
    }
    CRichChild* AddPicture(const char* pszName, const char* pszPart, const CRect& rc, int nKind)
    {
        CRichChild* p = AddItem(pszName, "Image", pszPart, rc.left, rc.top, rc.Width(), rc.Height());
        p->m_pImage = Picture(40, 20);
        // The kind is written straight into the field, so the picture counts as a background
        // without SetAsBackground changing its rectangle or place in the list.
        p->m_bBackground = nKind;
        return p;
    }
    INT_PTR IndexOf(const char* pszName)
    {
        // The index in the object list is the z-order: a higher one lies further to the front. -1
        // means that no object has the name.
        for (INT_PTR i = 0; i < m_pView->m_arrObjects.GetSize(); ++i)
            if (m_pView->m_arrObjects[i]->m_strName == pszName) return i;
        return -1;
    }
    // One undo step around a command, as the tool bars make it.
    template <class Command>
    void AsOneStep(CRichChild* p, const char* pszArray, Command command)
    {
        // The order matters: the "prev" value is taken before the command and the "next" one after
        // it, both inside the same step. With "Color" the names become "prevColor" and
        // "nextColor".
        m_pView->BeginUndoRecord();
        m_pView->RecordUndoValue(CString("prev") + pszArray, p, "", "");
        command();
        m_pView->RecordUndoValue(CString("next") + pszArray, p, "", "");
        m_pView->EndUndoRecord();
    }
};

// ---- sizes ----

struct SizeCase { const char* pszText; int nHeight; int bAutoFit; };
void PrintTo(const SizeCase& c, std::ostream* os)
{
    *os << '"' << c.pszText << "\" -> " << c.nHeight << " tenths, AutoFit " << c.bAutoFit;
}
class FontSizes : public ObjectEditorFormat, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(FontSizes, GiveHalfPointsBetweenTheLimits)
{
    const SizeCase& c = GetParam();
    CRichChild* p = AddText("abc" + kEnd);
    // AutoFit starts as the opposite of what the row expects, so a command that left it alone
    // would fail the check.
    p->m_bAutoFit = c.bAutoFit ? 0 : 1;
    // Only element 1 is selected. The checks on 0 and 2 make sure that the new size neither
    // reaches back nor runs on past the selection.
    Editor().SetSelection(1, 2);
    Editor().SetFontSize(c.pszText);
    EXPECT_EQ(c.bAutoFit, p->m_bAutoFit);
    EXPECT_EQ(72, InEffect(p->m_arrFonts, 0)->lfHeight);
    EXPECT_EQ(c.nHeight, InEffect(p->m_arrFonts, 1)->lfHeight);
    EXPECT_EQ(72, InEffect(p->m_arrFonts, 2)->lfHeight);
}

// Heights are tenths of a point. 10.3 becomes 10.5 points, or 105; 1 is lifted to the lower limit
// of 25 and 600 is cut to the upper one of 5000. "AutoFit" switches the flag and leaves the height
// at 72.
INSTANTIATE_TEST_SUITE_P(Texts, FontSizes, ::testing::Values(
    SizeCase{"10", 100, 0},
    SizeCase{"10.3", 105, 0},               // raised to the next half point
    SizeCase{"1", 25, 0},
    SizeCase{"600", 5000, 0},
    SizeCase{"AutoFit", 72, 1}),            // no record changes
    [](const auto& info) {
        std::string s = info.param.pszText;
        // A test name may not contain a dot, so "10.3" becomes "Size10_3".
        for (char& ch : s) if (ch == '.') ch = '_';
        return "Size" + s;
    });

// ---- runs ----

struct RunCase { const char* pszName; int nSelStart, nSelEnd; int nBoldFrom; const char* pszWeights; const char* pszRecords; };
void PrintTo(const RunCase& c, std::ostream* os)
{
    *os << c.pszName << ": bold over " << c.nSelStart << ".." << c.nSelEnd << " gives " << c.pszWeights << " with records "
        << c.pszRecords;
}
class SelectedRuns : public ObjectEditorFormat, public ::testing::WithParamInterface<RunCase> {};

// "ab", a line break, "cd" and the end mark; a record of its own at element 0 only, or a bold
// one from nBoldFrom on.
TEST_P(SelectedRuns, ChangeOnlyTheSelectionAndKeepRecordsShort)
{
    const RunCase& c = GetParam();
    CRichChild* p = AddText("ab\rcd" + kEnd);
    if (c.nBoldFrom >= 0) {
        const LOGFONT lf = ArialFont(72, 700);
        // The array already has a record at 0. This second one makes everything from nBoldFrom to
        // the end bold, which is the run that a selection just before it should merge with.
        p->m_arrFonts.SetAt(c.nBoldFrom, &lf);
    }
    Editor().SetSelection(c.nSelStart, c.nSelEnd);
    Editor().m_formatShown.bBold = FALSE;
    Editor().SetBold();
    EXPECT_EQ(c.pszWeights, Weights(p));
    EXPECT_EQ(c.pszRecords, Records(p->m_arrFonts));
}

// Bold over 1..2 needs a record at 1 and another at 2 to return to normal. Over 3..5 the end mark
// at 5 turns bold as well, so no returning record is needed. In the last row the new record at 1
// already says what the one at 3 said, so the latter is dropped.
INSTANTIATE_TEST_SUITE_P(Bold, SelectedRuns, ::testing::Values(
    RunCase{"OneCharacter", 1, 2, -1, ".B....", "+++..."},
    RunCase{"UpToTheEndTakesTheEndMark", 3, 5, -1, "...BBB", "+..+.."},
    RunCase{"Everything", 0, 6, -1, "BBBBBB", "+....."},
    RunCase{"CaretOnly", 2, 2, -1, "BBBBBB", "+....."},
    RunCase{"JoinsTheBoldAfterIt", 1, 3, 3, ".BBBBB", "++...."}),
    [](const auto& info) { return std::string(info.param.pszName); });

// With only a caret every record of the text changes, whatever else it holds.
TEST_F(ObjectEditorFormat, CaretOnlyChangesEveryRecord)
{
    CRichChild* p = AddText("abcd" + kEnd);
    const LOGFONT lf = ArialFont(200);
    p->m_arrFonts.SetAt(2, &lf);
    Editor().SetSelection(1, 1);
    Editor().SetFontFace("Courier New");
    // No record is added or merged: both take the new face and keep their own heights, 72 and 200.
    EXPECT_EQ("+.+..", Records(p->m_arrFonts));
    EXPECT_STREQ("Courier New", p->m_arrFonts[0]->lfFaceName);
    EXPECT_STREQ("Courier New", p->m_arrFonts[2]->lfFaceName);
    EXPECT_EQ(72, p->m_arrFonts[0]->lfHeight);
    EXPECT_EQ(200, p->m_arrFonts[2]->lfHeight);
}

// ---- style toggles ----

struct StyleCase { const char* pszName; void (CObjectEditor::*pToggle)(); BOOL CObjectEditor::CFormatState::*pShown; };
void PrintTo(const StyleCase& c, std::ostream* os) { *os << c.pszName; }
class StyleToggles : public ObjectEditorFormat, public ::testing::WithParamInterface<StyleCase> {};

BOOL HasStyle(const CRichChild* p, const char* pszName, INT_PTR i)
{
    if (!std::strcmp(pszName, "Bold")) return InEffect(p->m_arrFonts, i)->lfWeight >= 700;
    if (!std::strcmp(pszName, "Italic")) return InEffect(p->m_arrFonts, i)->lfItalic != 0;
    // Underlining is a value for each element, not a sparse record, so it is read at i itself
    // without walking back.
    return p->m_arrUnderline[i] != 0;
}

// A tool bar that still shows an earlier selection decides nothing: the selection's own look is
// switched, on for a plain one and off again once all of it has the style.
TEST_P(StyleToggles, FollowTheSelectionNotTheBar)
{
    const StyleCase& c = GetParam();
    CRichChild* p = AddText("abcd" + kEnd);
    Editor().SetSelection(1, 3);
    // The flag claims that the style is already on while the text is plain. A toggle that trusted
    // it would switch the style off and change nothing.
    Editor().m_formatShown.*c.pShown = TRUE;
    (Editor().*c.pToggle)();
    EXPECT_FALSE(HasStyle(p, c.pszName, 0));
    EXPECT_TRUE(HasStyle(p, c.pszName, 1));
    EXPECT_TRUE(HasStyle(p, c.pszName, 2));
    EXPECT_FALSE(HasStyle(p, c.pszName, 3));
    // Now the flag is wrong the other way round: elements 1 and 2 have the style, so the second
    // call must remove it.
    Editor().m_formatShown.*c.pShown = FALSE;
    (Editor().*c.pToggle)();
    EXPECT_FALSE(HasStyle(p, c.pszName, 1));
    EXPECT_FALSE(HasStyle(p, c.pszName, 2));
}

INSTANTIATE_TEST_SUITE_P(Styles, StyleToggles, ::testing::Values(
    StyleCase{"Bold", &CObjectEditor::SetBold, &CObjectEditor::CFormatState::bBold},
    StyleCase{"Italic", &CObjectEditor::SetItalic, &CObjectEditor::CFormatState::bItalic},
    StyleCase{"Underline", &CObjectEditor::SetUnderline, &CObjectEditor::CFormatState::bUnderline}),
    [](const auto& info) { return std::string(info.param.pszName); });

// The bar shows a face and size only where the selection agrees, a style only where all has it.
TEST_F(ObjectEditorFormat, TheBarShowsWhatTheSelectionShares)
{
    CRichChild* p = AddText("abcd" + kEnd);
    const LOGFONT lfBig = ArialFont(200, 700);
    // The record at 2 holds to the end of the text, so 2..3 is wholly 20 point bold, while 1..3
    // mixes it with the plain 7.2 point of element 1.
    p->m_arrFonts.SetAt(2, &lfBig);
    p->m_bAutoFit = 1;
    Editor().SetSelection(2, 3);
    Editor().UpdateFormatToolbar();
    EXPECT_EQ(CString("Arial"), Editor().m_formatShown.strFace);
    EXPECT_EQ(CString("20.0 (AutoFit)"), Editor().m_formatShown.strSize);
    EXPECT_TRUE(Editor().m_formatShown.bBold);
    Editor().SetSelection(1, 3);
    Editor().UpdateFormatToolbar();
    EXPECT_EQ(CString("Arial"), Editor().m_formatShown.strFace);
    // Elements 1 and 2 differ in height, so the size is left empty; the face is Arial in both and
    // stays shown.
    EXPECT_EQ(CString(), Editor().m_formatShown.strSize);
    EXPECT_FALSE(Editor().m_formatShown.bBold);
}

// A face read from a file may fill its field to the last byte, without an end.
TEST_F(ObjectEditorFormat, AFaceFillingItsWholeFieldIsShownWhole)
{
    CRichChild* p = AddText("ab" + kEnd);
    LOGFONT lf = ArialFont(72);
    // All LF_FACESIZE bytes are filled and no terminating zero is left, so the reader has to stop
    // at the field's size rather than at a zero.
    std::memset(lf.lfFaceName, 'F', LF_FACESIZE);
    p->m_arrFonts.SetAt(0, &lf);
    Editor().UpdateFormatToolbar();
    EXPECT_EQ(CString(std::string(LF_FACESIZE, 'F').c_str()), Editor().m_formatShown.strFace);
}

// ---- colours ----

TEST_F(ObjectEditorFormat, ColourOfASelectionAndOfAWholeText)
{
    CRichChild* p = AddText("abcd" + kEnd);
    Editor().SetSelection(1, 2);
    Editor().SetColor(0x0000FF, FALSE);
    // The selection 1..2 gets its colour at 1, and a record at 2 brings the old colour back for
    // the rest.
    EXPECT_EQ("+++..", Records(p->m_arrColors));
    EXPECT_EQ(0u, *InEffect(p->m_arrColors, 0));
    EXPECT_EQ(0x0000FFu, *InEffect(p->m_arrColors, 1));
    EXPECT_EQ(0u, *InEffect(p->m_arrColors, 3));
    Editor().SetSelection(2, 2);
    Editor().SetColor(0x00FF00, FALSE);
    // With a caret only, the whole text takes one colour and the records at 1 and 2 go. Font
    // changes differ here: they keep every record, since each may hold other attributes.
    EXPECT_EQ("+....", Records(p->m_arrColors));
    EXPECT_EQ(0x00FF00u, *p->m_arrColors[0]);
}

struct FillCase { const char* pszName; int nShortOfRight; BOOL bPictureGoes; };
void PrintTo(const FillCase& c, std::ostream* os)
{
    *os << c.pszName << ": picture " << c.nShortOfRight << " units short of the right edge";
}
class PartFills : public ObjectEditorFormat, public ::testing::WithParamInterface<FillCase> {};

// A background picture that hides the whole part would hide its new colour: it goes, the fill
// moves above where it was, and one undo brings both back.
TEST_P(PartFills, ColourShowsThroughACoveringBackground)
{
    const FillCase& c = GetParam();
    CRichChild* pPart = m_pView->FindObject("Back Cover");
    CRect rc = pPart->GetRect();
    // The right edge is drawn in by the spine width plus the row's shortfall. A picture that
    // leaves only the spine free still counts as covering; 2 units more are tolerated and 3 are
    // not.
    rc.right -= pPart->m_nSpineWidth + c.nShortOfRight;
    AddPicture("Photo", "Back Cover", rc, 1);
    m_pView->SelectObjectByName("Back Cover");
    AsOneStep(pPart, "Color", [&] { Editor().SetColor(0x0000FF, FALSE); });
    EXPECT_EQ(0x0000FFu, *pPart->m_arrColors[0]);
    EXPECT_EQ(!c.bPictureGoes, m_pView->FindObject("Photo") != nullptr);
    if (c.bPictureGoes) {
        EXPECT_EQ(pPart, m_pView->GetSelectedObject());
    }

    m_pView->OnEditUndo();
    // The part is looked up again by name, so the checks after the undo do not depend on the
    // earlier pointer still being the object in the list.
    pPart = m_pView->FindObject("Back Cover");
    ASSERT_NE(nullptr, m_pView->FindObject("Photo"));
    EXPECT_EQ(1, m_pView->FindObject("Photo")->m_bBackground);
    // Undo has to restore the z-order along with the colour: a picture brought back beneath the
    // part's fill would be hidden by it.
    EXPECT_LT(IndexOf("Back Cover"), IndexOf("Photo"));
    EXPECT_EQ(0xFFFFFFu, *pPart->m_arrColors[0]);
    m_pView->OnEditRedo();
    EXPECT_EQ(!c.bPictureGoes, m_pView->FindObject("Photo") != nullptr);
    EXPECT_EQ(0x0000FFu, *m_pView->FindObject("Back Cover")->m_arrColors[0]);
}

INSTANTIATE_TEST_SUITE_P(Pictures, PartFills, ::testing::Values(
    FillCase{"CoversWithinTheTolerance", 2, TRUE},
    FillCase{"LeavesAStripFree", 3, FALSE}),
    [](const auto& info) { return std::string(info.param.pszName); });

// ---- track-list presets on a disc ----

struct PresetCase { const char* pszLayout; int nLeft, nTop, nWidth, nHeight; const char* pszWrap; };
void PrintTo(const PresetCase& c, std::ostream* os)
{
    *os << c.pszLayout << " -> " << c.nLeft << ", " << c.nTop << " " << c.nWidth << " x " << c.nHeight << " " << c.pszWrap;
}
class TrackPresets : public ObjectEditorFormat, public ::testing::WithParamInterface<PresetCase> {};

// Relative to Disc 1 (4680 across, a 1614 hole, margin 50); the list starts 2000 x 1000.
TEST_P(TrackPresets, PlaceTheListOnTheDisc)
{
    const PresetCase& c = GetParam();
    CRichChild* pDisc = m_pView->FindObject("Disc 1");
    // A disc keeps its diameter in the width and the diameter of its hole in the height, so these
    // two numbers do not describe a rectangle.
    pDisc->m_nWidth = 4680;
    pDisc->m_nHeight = 1614;
    pDisc->m_nTextMargin = 50;
    CRichChild* p = AddText("1. " + kEnd + "Track 1" + kEnd + " 0:01" + kEnd, "Track List", "Track", "Disc 1");
    // These three start with values other than the ones expected below, so the checks show that
    // the preset itself sets them.
    p->m_strTrackNumbers = "Text Only";
    p->m_strAlignment = "Left";
    p->m_strAngle = "90 degrees";
    Editor().ApplyTrackLayout(c.pszLayout, FALSE);
    EXPECT_EQ(c.nLeft, p->m_nLeft - pDisc->m_nLeft);
    EXPECT_EQ(c.nTop, p->m_nTop - pDisc->m_nTop);
    EXPECT_EQ(c.nWidth, p->m_nWidth);
    EXPECT_EQ(c.nHeight, p->m_nHeight);
    EXPECT_EQ(CString(c.pszWrap), p->m_strWrapStyle);
    EXPECT_EQ(CString(c.pszLayout), p->m_strTextLayout);
    EXPECT_EQ(CString("Track Numbers"), p->m_strTrackNumbers);
    EXPECT_EQ(CString("Center"), p->m_strAlignment);
    EXPECT_EQ(CString("0 degrees"), p->m_strAngle);
}

// The upper and lower bands take the ring between hole and edge less the margin: (4680 - 1614) / 2
// - 50 = 1483. The lower one starts at 4680 - 1483 = 3197. The side layouts are half the disc
// wide, 2340.
INSTANTIATE_TEST_SUITE_P(Layouts, TrackPresets, ::testing::Values(
    PresetCase{"Left Side", 0, 900, 2340, 3080, "Word-Wrap"},
    PresetCase{"Right Side", 2340, 900, 2340, 3080, "Word-Wrap"},
    PresetCase{"Top", 0, 0, 4680, 1483, "Track-Wrap"},
    PresetCase{"Bottom", 0, 3197, 4680, 1483, "Track-Wrap"},    // against the lower edge
    PresetCase{"Top && Bottom", 0, 0, 4680, 4680, "Track-Wrap"},
    PresetCase{"2 Columns", 0, 1540, 4680, 1650, "Word-Wrap"}),
    [](const auto& info) {
        std::string s;
        // Only letters and digits may appear in a test name, so "Top && Bottom" becomes
        // "TopBottom". The cast keeps a negative char out of isalnum, where it would be undefined.
        for (const char* q = info.param.pszLayout; *q; ++q) if (std::isalnum((unsigned char)*q)) s += *q;
        return s;
    });

// Off the disc sheet a layout is only recorded; a table gives up track wrapping.
TEST_F(ObjectEditorFormat, ATableOffTheDiscKeepsItsPlace)
{
    CRichChild* p = AddText("1. " + kEnd + "Track 1" + kEnd + " 0:01" + kEnd, "Track List", "Track", "Back Cover");
    p->m_strWrapStyle = "Track-Wrap";
    const CRect rc = p->GetRect();
    Editor().ApplyTrackLayout("Table Format", FALSE);
    EXPECT_EQ(CString("Table Format"), p->m_strTextLayout);
    EXPECT_EQ(CString("Word-Wrap"), p->m_strWrapStyle);
    EXPECT_EQ(rc, p->GetRect());
}

// ---- album-linked texts ----

struct LinkCase { const char* pszName; std::string strField; std::string strText; std::string strUnderline; };
void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.pszName; }
class LinkedTexts : public ObjectEditorFormat, public ::testing::WithParamInterface<LinkCase> {};

// "Artist" was "Abc" with its last element underlined.
TEST_P(LinkedTexts, TakeTheAlbumField)
{
    const LinkCase& c = GetParam();
    // The name "Artist" is what ties this text to the artist field of the album.
    CRichChild* p = AddText("Abc" + kEnd, "Artist");
    p->m_arrUnderline[3] = 1;
    p->m_bLinkText = 1;
    m_pView->m_albumInfo.m_strArtist = c.strField.c_str();
    Editor().RefreshLinkedText(nullptr, FALSE);
    EXPECT_EQ(CString(c.strText.c_str()), p->GetText());
    std::string strUnderline;
    for (INT_PTR i = 0; i < p->m_arrUnderline.GetSize(); ++i) strUnderline += p->m_arrUnderline[i] ? 'u' : '.';
    EXPECT_EQ(c.strUnderline, strUnderline);
    // Text, fonts and colours must keep one slot for each element, and the first needs a font
    // record of its own, or there would be no font in effect at the start.
    EXPECT_EQ(p->m_arrText.GetSize(), p->m_arrFonts.GetSize());
    EXPECT_EQ(p->m_arrText.GetSize(), p->m_arrColors.GetSize());
    EXPECT_EQ("+", Records(p->m_arrFonts).substr(0, 1));
}

// "Queens" and its mark are 7 elements: 0 to 2 keep their look and 3 to 6 carry on the underline
// of the old last element. "Q" has 2 elements, both from the plain beginning. An empty field
// leaves text and underline as they were.
INSTANTIATE_TEST_SUITE_P(Fields, LinkedTexts, ::testing::Values(
    LinkCase{"Longer", "Queens" + kEnd, "Queens" + kEnd, "...uuuu"},
    LinkCase{"Shorter", "Q" + kEnd, "Q" + kEnd, ".."},
    LinkCase{"EmptyKeepsTheText", "", "Abc" + kEnd, "...u"}),
    [](const auto& info) { return std::string(info.param.pszName); });

// Two copies of the track list whose cells start at different places: each keeps the title
// look found at its own title cell.
TEST_F(ObjectEditorFormat, LinkedCopiesKeepTheirOwnCellFormats)
{
    CRichChild* p1 = AddText("1. " + kEnd + "Song" + kEnd + " 3:00" + kEnd, "Track List", "Track");
    CRichChild* p2 = AddText("10. " + kEnd + "A" + kEnd + " 1:00" + kEnd, "Track List(2)", "Track", "Back Cover");
    const LOGFONT lfBold = ArialFont(72, 700);
    LOGFONT lfItalic = ArialFont(90);
    lfItalic.lfItalic = 1;
    p1->m_arrFonts.SetAt(4, &lfBold);           // after "1. " and its end mark
    const LOGFONT lfPlain = ArialFont(72);
    p2->m_arrFonts.SetAt(5, &lfItalic);         // after "10. " and its end mark
    p2->m_arrFonts.SetAt(7, &lfPlain);          // the time cell
    // Element 5 is the title "A" and 6 its end mark, so the whole title cell is underlined and the
    // time cell from 7 on is not.
    p2->m_arrUnderline[5] = p2->m_arrUnderline[6] = 1;
    p1->m_bLinkText = p2->m_bLinkText = 1;
    // Only one of the copies is selected, yet both have to take the new list.
    m_pView->SelectObjectByName("Track List");
    // In the new text the first number is at 0..3, the title at 4..7 and the time at 8..13; the
    // second number is at 14..17 and its title at 18..22. The indexes 9, 16 and 19 below fall into
    // these cells.
    m_pView->m_albumInfo.m_strTrackList = ("1. " + kEnd + "New" + kEnd + " 2:00" + kEnd + "2. " + kEnd + "Next" + kEnd +
                                           " 4:00" + kEnd).c_str();
    Editor().RefreshLinkedText(nullptr, FALSE);
    for (CRichChild* p : {p1, p2}) {
        SCOPED_TRACE(p->m_strName.GetString());
        EXPECT_EQ(m_pView->m_albumInfo.m_strTrackList, p->GetText());
        ASSERT_EQ(p->m_arrText.GetSize(), p->m_arrFonts.GetSize());
        EXPECT_EQ(72, InEffect(p->m_arrFonts, 0)->lfHeight);
        EXPECT_EQ(72, InEffect(p->m_arrFonts, 9)->lfHeight);     // the time cell
        EXPECT_EQ(72, InEffect(p->m_arrFonts, 16)->lfHeight);    // the second number
    }
    EXPECT_EQ(700, InEffect(p1->m_arrFonts, 4)->lfWeight);
    EXPECT_EQ(700, InEffect(p1->m_arrFonts, 19)->lfWeight);      // the second title
    // The italic title of this copy began at 5 and now has to begin at 4. Carrying formats over by
    // index instead of by cell would leave element 4 with the look of the number.
    EXPECT_EQ(1, InEffect(p2->m_arrFonts, 4)->lfItalic);
    EXPECT_EQ(1, InEffect(p2->m_arrFonts, 19)->lfItalic);
    EXPECT_EQ(1, p2->m_arrUnderline[19]);
    EXPECT_EQ(0, p2->m_arrUnderline[9]);
    // The first copy had no underlining, so a mark here would mean that it took its look from the
    // second copy.
    EXPECT_EQ(0, p1->m_arrUnderline[19]);
}

// ---- backgrounds ----

struct BackgroundCase
{
    const char* pszName;
    const char* pszPart;
    const char* pszCase;
    int bFolded;
    int nAtX;                   // the picture's centre across its part, in hundredths
    // The value expected in m_bBackground. In the rows 1 goes with the whole part or the right
    // half, 2 with the left half, 3 with the Left Tab and 4 with the Right Tab.
    int nKind;
    const char* pszRect;        // what R is: the part, a half or a tab
    // How far each edge reaches beyond R. It is 0 on the side where a half or a tab meets the rest
    // of its part.
    int nGrowLeft, nGrowTop, nGrowRight, nGrowBottom;
};
void PrintTo(const BackgroundCase& c, std::ostream* os)
{
    *os << c.pszName << ": " << c.pszPart << " of a " << c.pszCase << " case at " << c.nAtX << "% -> kind " << c.nKind;
}
class Backgrounds : public ObjectEditorFormat, public ::testing::WithParamInterface<BackgroundCase> {};

// Overlaps: front 50, back 150, disc 100. The part already has a background of the kind.
TEST_P(Backgrounds, FillTheirPartOrHalfOrTab)
{
    const BackgroundCase& c = GetParam();
    theApp.m_settings.m_nFrontOverlap = 50;
    theApp.m_settings.m_nBackOverlap = 150;
    theApp.m_settings.m_nDiscOverlap = 100;
    m_pView->m_strCaseKind = c.pszCase;
    CRichChild* pPart = m_pView->FindObject(c.pszPart);
    pPart->m_bFolded = c.bFolded;
    const CRect rcPart = pPart->GetRect();
    // A background of the same kind that has to disappear when the new one takes its place.
    AddPicture("Old", c.pszPart, rcPart, c.nKind);
    const int x = rcPart.left + rcPart.Width() * c.nAtX / 100, y = rcPart.top + 300;
    CRichChild* p = AddPicture("Photo", c.pszPart, CRect(x - 100, y - 100, x + 100, y + 100), 0);
    // The lock starts on and must be released, because the picture is stretched to a rectangle
    // that need not have its proportions.
    p->m_bAspectRatio = 1;
    // An ordinary object of the same part, added after the photo, to show that the new background
    // ends up beneath it.
    AddPicture("Above", c.pszPart, CRect(x, y, x + 10, y + 10), 0);
    m_pView->SelectObjectByName("Photo");
    Editor().SetAsBackground(nullptr, TRUE);

    CRect rc = rcPart;
    const std::string strRect = c.pszRect;
    if (strRect == "right half") rc.left = rcPart.CenterPoint().x;
    else if (strRect == "left half") rc.right = rcPart.CenterPoint().x;
    else if (strRect != "part") rc = m_pView->FindObject(c.pszRect)->GetRect();
    rc.left -= c.nGrowLeft;
    rc.top -= c.nGrowTop;
    rc.right += c.nGrowRight;
    rc.bottom += c.nGrowBottom;
    EXPECT_EQ(c.nKind, p->m_bBackground);
    EXPECT_EQ(rc, p->GetRect());
    EXPECT_EQ(0, p->m_bAspectRatio);
    EXPECT_EQ(nullptr, m_pView->FindObject("Old"));
    // Above the part's fills and below its other objects.
    INT_PTR nLastFill = -1;
    // Finds the topmost fill of the part, tabs included where they belong to it. The background
    // must come directly after it, since lower down a fill would cover it.
    for (INT_PTR i = 0; i < m_pView->m_arrObjects.GetSize(); ++i)
        if (m_pView->m_arrObjects[i]->IsPartKind() && m_pView->m_arrObjects[i]->m_strPart == c.pszPart) nLastFill = i;
    EXPECT_EQ(nLastFill + 1, IndexOf("Photo"));
    EXPECT_LT(IndexOf("Photo"), IndexOf("Above"));
    EXPECT_EQ(p, m_pView->GetSelectedObject());
}

// On a folded front 70% lies right of the fold and picks the right half, 30% the left. A Jewel
// back takes the whole part even at 2%. On a DVD back the nearer tab wins although the picture
// need not touch it: 40% goes left and 60% right.
INSTANTIATE_TEST_SUITE_P(Parts, Backgrounds, ::testing::Values(
    BackgroundCase{"Disc", "Disc 1", "Jewel", 0, 50, 1, "part", 100, 100, 100, 100},
    BackgroundCase{"Front", "Front Cover", "Jewel", 0, 30, 1, "part", 50, 50, 50, 50},
    BackgroundCase{"FoldedFrontRight", "Front Cover", "Jewel", 1, 70, 1, "right half", 0, 50, 50, 50},
    BackgroundCase{"FoldedFrontLeft", "Front Cover", "Jewel", 1, 30, 2, "left half", 50, 50, 0, 50},
    BackgroundCase{"JewelBack", "Back Cover", "Jewel", 0, 2, 1, "part", 150, 150, 150, 150},
    BackgroundCase{"DvdLeftTab", "Back Cover", "DVD", 0, 2, 3, "Left Tab", 150, 150, 0, 150},
    BackgroundCase{"DvdNearerTheRightTab", "Back Cover", "DVD", 0, 60, 4, "Right Tab", 0, 150, 150, 150},
    BackgroundCase{"DvdNearerTheLeftTab", "Back Cover", "DVD", 0, 40, 3, "Left Tab", 150, 150, 0, 150}),
    [](const auto& info) { return std::string(info.param.pszName); });

// A background brought to the front is an ordinary picture again: a 1250-unit square near the
// middle of its half of a folded cover, fitted to the picture's proportions, above everything.
TEST_F(ObjectEditorFormat, ABackgroundBroughtToTheFrontIsASquareNearTheMiddle)
{
    CRichChild* pFront = m_pView->FindObject("Front Cover");
    pFront->m_bFolded = 1;
    const CRect rcPart = pFront->GetRect();
    // Kind 2 is the background of the left half, so the picture should land around a quarter of
    // the cover's width, not around its middle.
    CRichChild* p = AddPicture("Photo", "Front Cover", rcPart, 2);
    AddItem("Caption", "Text", "Front Cover", rcPart.left, rcPart.top, 100, 100);
    m_pView->SelectObjectByName("Photo");
    Editor().BringToFront(nullptr);
    EXPECT_EQ(0, p->m_bBackground);
    EXPECT_EQ(1, p->m_bAspectRatio);
    EXPECT_EQ(1250, p->m_nWidth);
    EXPECT_EQ(625, p->m_nHeight);               // the picture is twice as wide as high
    // 625 is half of the 1250-unit square, which centres it on the half. The position may lie up
    // to 999 units further right and down, so the checks accept a range instead of one point.
    const int nLeft = rcPart.left + rcPart.Width() / 4 - 625, nTop = rcPart.top + rcPart.Height() / 2 - 625;
    EXPECT_GE(p->m_nLeft, nLeft);
    EXPECT_LE(p->m_nLeft, nLeft + 999);
    EXPECT_GE(p->m_nTop, nTop);
    EXPECT_LE(p->m_nTop, nTop + 999);
    EXPECT_EQ(m_pView->m_arrObjects.GetSize() - 1, IndexOf("Photo"));
    EXPECT_EQ(p, m_pView->GetSelectedObject());
}

// ---- disc positions ----

struct DiscCase { const char* pszName; int nSetting; int nRequest; BOOL bSwapped; int nSettingAfter; };
void PrintTo(const DiscCase& c, std::ostream* os)
{
    *os << c.pszName << ": setting " << c.nSetting << ", request " << c.nRequest << " -> setting " << c.nSettingAfter
        << (c.bSwapped ? ", swapped" : ", in place");
}
class DiscPositions : public ObjectEditorFormat, public ::testing::WithParamInterface<DiscCase> {};

// Disc 1 starts in the upper place with a text on it; one undo puts discs and setting back.
TEST_P(DiscPositions, MoveEachDiscWithItsObjects)
{
    const DiscCase& c = GetParam();
    CRichChild* pDisc1 = m_pView->FindObject("Disc 1");
    CRichChild* pDisc2 = m_pView->FindObject("Disc 2");
    // The expected moves below assume this starting order; without it "swapped" would mean
    // nothing.
    ASSERT_LT(pDisc1->Top(), pDisc2->Top());
    CRichChild* pText = AddText("abc" + kEnd, "Text", "Text", "Disc 1");
    const CPoint pt1 = pDisc1->GetRect().TopLeft(), pt2 = pDisc2->GetRect().TopLeft(), ptText = pText->GetRect().TopLeft();
    theApp.m_settings.m_nDiscPosition = (BYTE)c.nSetting;
    Editor().SetDiscPosition(c.nRequest, FALSE, FALSE);
    EXPECT_EQ(c.nSettingAfter, theApp.m_settings.m_nDiscPosition);
    EXPECT_EQ(c.bSwapped ? pt2 : pt1, pDisc1->GetRect().TopLeft());
    EXPECT_EQ(c.bSwapped ? pt1 : pt2, pDisc2->GetRect().TopLeft());
    // The text follows its disc by the same offset, pt2 - pt1, and so keeps its place relative to
    // the disc.
    EXPECT_EQ(c.bSwapped ? ptText + (pt2 - pt1) : ptText, pText->GetRect().TopLeft());

    m_pView->OnEditUndo();
    // The setting has to come back even in the rows where no disc moves, so the step cannot
    // consist of object positions alone.
    EXPECT_EQ(c.nSetting, theApp.m_settings.m_nDiscPosition);
    EXPECT_EQ(pt1, m_pView->FindObject("Disc 1")->GetRect().TopLeft());
    EXPECT_EQ(ptText, m_pView->FindObject("Text")->GetRect().TopLeft());
}

// Whether discs move depends on where Disc 1 lies, not on the old setting: in the first row the
// setting is 2, but Disc 1 is already in the upper place, so request 1 only changes the setting.
// Request 4 swaps from either place and leaves a setting of 3 as it is.
INSTANTIATE_TEST_SUITE_P(Requests, DiscPositions, ::testing::Values(
    DiscCase{"UpperAlready", 2, 1, FALSE, 1},           // nothing moves, the setting is kept
    DiscCase{"Lower", 1, 2, TRUE, 2},
    DiscCase{"Duplicate", 1, 3, FALSE, 3},
    DiscCase{"OtherPlace", 1, 4, TRUE, 2},
    DiscCase{"OtherPlaceKeepsTheDuplicate", 3, 4, TRUE, 3}),
    [](const auto& info) { return std::string(info.param.pszName); });

// ---- track numbers ----

struct NumbersCase { const char* pszMode; int nCaret; int nCaretAfter; };
void PrintTo(const NumbersCase& c, std::ostream* os)
{
    *os << c.pszMode << " with the caret at " << c.nCaret << " -> " << c.nCaretAfter;
}
class TrackNumberModes : public ObjectEditorFormat, public ::testing::WithParamInterface<NumbersCase> {};

// "1. " 0..3, "Song" 4..8, " 3:00" 9..14: a caret in a column the mode hides goes to the title.
TEST_P(TrackNumberModes, MoveACaretOutOfAHiddenColumn)
{
    const NumbersCase& c = GetParam();
    CRichChild* p = AddText("1. " + kEnd + "Song" + kEnd + " 3:00" + kEnd, "Track List", "Track");
    m_pView->SplitTracks(p);
    Editor().SetSelection(c.nCaret, c.nCaret);
    Editor().SetTrackNumbers(c.pszMode);
    EXPECT_EQ(CString(c.pszMode), p->m_strTrackNumbers);
    // Both ends of the selection are checked, so a caret that moves must stay a caret and not
    // become a range from the hidden column to the title.
    EXPECT_EQ(c.nCaretAfter, Editor().m_nSelStart);
    EXPECT_EQ(c.nCaretAfter, Editor().m_nSelEnd);
}

// "Track Times" hides the numbers, so 1 goes to the title at 4 while 10 stays. "Track Numbers"
// hides the times, so 10 goes to 4 and 1 stays. "Text Only" hides both columns, and the last mode
// hides neither.
INSTANTIATE_TEST_SUITE_P(Modes, TrackNumberModes, ::testing::Values(
    NumbersCase{"Track Times", 1, 4},
    NumbersCase{"Track Times", 10, 10},
    NumbersCase{"Track Numbers", 10, 4},
    NumbersCase{"Track Numbers", 1, 1},
    NumbersCase{"Text Only", 1, 4},
    NumbersCase{"Track Numbers && Times", 10, 10}),
    [](const auto& info) {
        std::string s;
        for (const char* q = info.param.pszMode; *q; ++q) if (std::isalnum((unsigned char)*q)) s += *q;
        // The caret is part of the name because a mode appears in more than one row and test names
        // must be unique.
        return s + "At" + std::to_string(info.param.nCaret);
    });

// ---- linking, proportions, part backgrounds, margins ----

TEST_F(ObjectEditorFormat, LinkingJoinsTheCopiesAndTakesTheField)
{
    CRichChild* pCopy = AddText("Old" + kEnd, "Artist(2)", "Text", "Back Cover");
    pCopy->m_bLinkText = 1;
    // Added last, so this is the selected text that SetLinkText works on; the copy on the Back
    // Cover is already linked.
    CRichChild* p = AddText("Mine" + kEnd, "Artist");
    m_pView->m_albumInfo.m_strArtist = ("Band" + kEnd).c_str();
    Editor().SetLinkText(TRUE, FALSE);
    EXPECT_EQ(1, p->m_bLinkText);
    // Linking selects the copy along with the text, and unlinking below has to reduce the
    // selection to the text alone.
    EXPECT_EQ(2u, m_pView->m_arrSelection.size());
    EXPECT_EQ(CString(("Band" + kEnd).c_str()), p->GetText());
    Editor().SetLinkText(FALSE, FALSE);
    EXPECT_EQ(0, p->m_bLinkText);
    EXPECT_EQ(1u, m_pView->m_arrSelection.size());
    EXPECT_EQ(p, m_pView->GetSelectedObject());
}

TEST_F(ObjectEditorFormat, TheProportionLockFitsThePictureOrStaysOff)
{
    CRichChild* pFront = m_pView->FindObject("Front Cover");
    CRichChild* p = AddPicture("Photo", "Front Cover", CRect(pFront->m_nLeft, pFront->m_nTop, pFront->m_nLeft + 1000,
                                                              pFront->m_nTop + 1000), 0);
    m_pView->SelectObjectByName("Photo");
    Editor().SetAspectLock(TRUE, FALSE);
    EXPECT_EQ(1, p->m_bAspectRatio);
    EXPECT_EQ(1000, p->m_nWidth);
    // The picture is 40 x 20. The width of 1000 is kept and the height follows as 1000 * 20 / 40 =
    // 500.
    EXPECT_EQ(500, p->m_nHeight);
    Editor().SetAspectLock(FALSE, FALSE);
    EXPECT_EQ(0, p->m_bAspectRatio);
    // Without a picture there are no proportions to hold, so the request leaves the lock off.
    p->m_pImage.reset();
    Editor().SetAspectLock(TRUE, FALSE);
    EXPECT_EQ(0, p->m_bAspectRatio);
}

// The inside half of a folded front cover loses its own background and turns white; the outer
// half keeps both.
TEST_F(ObjectEditorFormat, ClearingTheInsideHalfLeavesTheOuterHalf)
{
    CRichChild* pFront = m_pView->FindObject("Front Cover");
    pFront->m_bFolded = 1;
    const COLORREF crRed = 0x0000FF;
    pFront->m_arrColors.SetAt(0, &crRed);
    CRichChild* pInside = m_pView->FindObject("Front Cover (Inside)");
    pInside->m_arrColors.SetAt(0, &crRed);
    // Both pictures have the same rectangle, so only their kind, 1 for the outer half and 2 for
    // the inside, can tell which one has to go.
    AddPicture("Outer", "Front Cover", pFront->GetRect(), 1);
    AddPicture("Inner", "Front Cover", pFront->GetRect(), 2);
    Editor().ClearPartBackground(pInside, FALSE);
    EXPECT_EQ(nullptr, m_pView->FindObject("Inner"));
    EXPECT_NE(nullptr, m_pView->FindObject("Outer"));
    EXPECT_EQ(0xFFFFFFu, *pInside->m_arrColors[0]);
    EXPECT_EQ(crRed, *pFront->m_arrColors[0]);
    EXPECT_EQ(pInside, m_pView->GetSelectedObject());
}

// A part's whole fill turns white: the cover and its tabs.
TEST_F(ObjectEditorFormat, ClearingABackCoverWhitensItsTabsToo)
{
    const COLORREF crRed = 0x0000FF;
    // The tabs are objects with fills of their own, so each is coloured separately and clearing
    // the cover has to reach all three.
    for (const char* pszName : {"Back Cover", "Left Tab", "Right Tab"}) m_pView->FindObject(pszName)->m_arrColors.SetAt(0, &crRed);
    AddPicture("Photo", "Back Cover", m_pView->FindObject("Back Cover")->GetRect(), 1);
    Editor().ClearPartBackground(m_pView->FindObject("Back Cover"), FALSE);
    EXPECT_EQ(nullptr, m_pView->FindObject("Photo"));
    for (const char* pszName : {"Back Cover", "Left Tab", "Right Tab"}) {
        CRichChild* p = m_pView->FindObject(pszName);
        // A single record must remain: any further one would still colour a later piece of the
        // fill.
        EXPECT_EQ(1, p->m_arrColors.GetSize()) << pszName;
        EXPECT_EQ(0xFFFFFFu, *p->m_arrColors[0]) << pszName;
    }
}

// A new margin drops the disc's ring and the layout of every text on the disc sheet; a "Page"
// stands for the current part.
TEST_F(ObjectEditorFormat, AMarginLaysOutTheDiscSheetAgain)
{
    CRichChild* pOnDisc2 = AddText("abc" + kEnd, "Disc Text", "Text", "Disc 2");
    CRichChild* pOnFront = AddText("abc" + kEnd, "Front Text");
    const CRect rc(1, 1, 2, 2);
    // An arbitrary rectangle stands for a finished layout; an empty array afterwards means that
    // the layout was dropped.
    for (CRichChild* p : {pOnDisc2, pOnFront}) p->m_arrCharRects.Add(&rc);
    // The view takes over this region. The test does not delete it and only checks that the
    // pointer is null once the margin has changed.
    m_pView->m_pRingRgn[0] = new CRgn;
    m_pView->m_pRingRgn[0]->CreateRectRgn(0, 0, 10, 10);
    m_pView->SelectObjectByName("Page 1");
    // The selected object is a "Page" and no object is passed to SetTextMargin, so this name
    // decides that the margin goes to Disc 1.
    m_pView->m_strCurPart = "Disc 1";
    Editor().SetTextMargin(nullptr, 150, FALSE);
    EXPECT_EQ(150, m_pView->FindObject("Disc 1")->m_nTextMargin);
    EXPECT_EQ(50, m_pView->FindObject("Disc 2")->m_nTextMargin);
    EXPECT_EQ(nullptr, m_pView->m_pRingRgn[0]);
    // The margin changed on Disc 1 only, yet the text on Disc 2 loses its layout as well, because
    // the whole disc sheet is laid out again. The text on the Front Cover keeps its own.
    EXPECT_TRUE(pOnDisc2->m_arrCharRects.IsEmpty());
    EXPECT_EQ(1, pOnFront->m_arrCharRects.GetSize());
}

} // namespace
