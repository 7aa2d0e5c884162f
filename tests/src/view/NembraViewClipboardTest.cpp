// The view's clipboard commands through the desktop's clipboard: the text of a selection, the
// program's object record copied and pasted (renamed, unlinked, laid out for its sheet, one
// undo step), pictures as packed bitmaps winning over the record, Delete Object with undo and
// redo, and records from elsewhere that are not whole refused without harm.
#include "tests/src/view/InsertViewFixture.h"
#include "tests/support/TextObjects.h"
#include "src/core/NembraApp.h"
#include "src/core/ShowError.h"
#include "src/res/Resource.h"
#include "platform/image/XImage.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <ostream>

namespace {

// Lets a test write its end marks as '|', so "Hi|" is two letters and one mark. A literal '|'
// can't be part of such a text.
std::string Marks(const std::string& s)
{
    std::string out = s;
    for (char& ch : out) if (ch == '|') ch = TEXT_END_MARK;
    return out;
}

// Keeps each byte, the closing NUL included, so the expected strings have to carry that NUL as
// well.
std::string TextOf(const std::vector<BYTE>& bytes) { return std::string(bytes.begin(), bytes.end()); }

class ViewClipboard : public InsertViewTest
{
protected:
    // A text on the back cover with a line break, 40 x 20 units a character.
    CRichChild* AddNote(const char* pszName = "Note", const char* pszText = "Hello|World|")
    {
        // '~' stands for a line break inside one text: "Hello~World|" becomes Hello, a carriage
        // return, World and the end mark.
        TextObjectSpec s;
        s.pszName = pszName;
        s.pszOn = "Back Cover";
        s.rc = CRect(500, 500, 2500, 1300);
        s.strText = Marks(pszText);
        for (char& ch : s.strText) if (ch == '~') ch = '\r';
        return AddTextObject(*m_pView, s);
    }
    CRichChild* AddPicture(const char* pszName, const char* pszFile = "quad.png")
    {
        CRichChild* p = AddItem(pszName, "Image", "Back Cover", 2000, 2000, 1500, 1000);
        // The picture is decoded here and held by a shared pointer, which lets a test check later
        // that an undo brings back the same decoded object.
        auto pImage = std::make_shared<CxImage>(FixturePath(pszFile).c_str(), CNembraApp::GetImageFormat(pszFile));
        p->m_pImage = pImage;
        p->m_bAspectRatio = 1;
        return p;
    }
    // A record as Copy Object puts it.
    std::vector<BYTE> RecordOf(const char* pszName)
    {
        // Goes through the real selection and copy command, so it also leaves the object selected
        // and the record on the clipboard. Several tests call it just for that and ignore the
        // bytes returned.
        m_pView->SelectObjectByName(pszName);
        m_pView->OnCopyObject();
        return ClipboardBytes(theApp.m_cfObject);
    }
};

TEST_F(ViewClipboard, CopyTextPutsTheSelectedCharactersWithTheirLineEnds)
{
    CNembraView& v = MakeInsertView();
    AddNote("Note", "Caf\xe9~line two~end|");
    v.SelectObjectByName("Note");
    // The range is half open: 2 to 18 covers 16 characters, from the "f" at index 2 to the end
    // mark at 17.
    v.m_wndObjectEditor.SetSelection(2, 18);            // "f\xe9\rline two\rend" and the end mark
    v.OnEditCopy();
    // The end mark is dropped, each of the two carriage returns gains a line feed, and a NUL
    // closes the text: 16 - 1 + 2 + 1 = 18 bytes. The length is given because the string would
    // otherwise stop at its NUL.
    EXPECT_EQ(std::string("f\xe9\r\nline two\r\nend\0", 18), TextOf(ClipboardBytes(CF_TEXT)));
    // Read through Qt, the single byte 0xE9 has become the Unicode letter and the line ends are
    // plain line feeds.
    EXPECT_EQ(QString::fromUtf8("f\xc3\xa9\nline two\nend"), QGuiApplication::clipboard()->text());
    EXPECT_FALSE(IsClipboardFormatAvailable(theApp.m_cfObject));

    // A picture or a part has no text to copy: the clipboard keeps what it had.
    AddPicture("Photo");
    v.SelectObjectByName("Photo");
    v.OnEditCopy();
    v.SelectObjectByName("Back Cover");
    v.OnEditCopy();
    EXPECT_EQ(QString::fromUtf8("f\xc3\xa9\nline two\nend"), QGuiApplication::clipboard()->text());
}

TEST_F(ViewClipboard, ACopiedLinkedFieldPastesAsAnUnlinkedCopyUnderTheFirstFreeName)
{
    CNembraView& v = MakeInsertView();
    // The album title holds the same text as the linked field, so selecting the field does not
    // change it.
    v.m_albumInfo.m_strTitle = Marks("Brothers in Arms|").c_str();
    // Starting with number 2 leaves "Title(1)" free, which shows that the paste looks for the
    // lowest free number and does not count on from the original.
    CRichChild* pTitle = AddNote("Title(2)", "Brothers in Arms|");
    pTitle->m_bLinkText = 1;
    // One underlined character and an alignment other than the usual give the record formatting
    // that must survive the round trip.
    pTitle->m_arrUnderline[3] = 1;
    pTitle->m_strAlignment = "Right";
    const std::vector<BYTE> record = RecordOf("Title(2)");
    ASSERT_FALSE(record.empty());
    EXPECT_EQ(1, pTitle->m_bLinkText);               // the original keeps its link
    // Copying changes nothing in the design, so it must add no undo step.
    EXPECT_EQ(0, v.m_arrUndo.GetSize());

    EXPECT_FALSE(m_doc.IsModified());
    // The copy goes to the part shown at the time of the paste, not to the one the original is on.
    Show("Disc 1");
    v.OnPasteObject();
    CRichChild* p = v.FindObject("Title(1)");
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(p, v.GetSelectedObject());
    EXPECT_EQ(0, p->m_bLinkText);
    EXPECT_EQ("Disc 1", p->m_strPart);
    EXPECT_EQ("1", p->m_strPage);
    EXPECT_EQ(Marks("Brothers in Arms|"), p->GetText().Std());
    EXPECT_EQ(pTitle->GetFontString(), p->GetFontString());
    EXPECT_EQ(pTitle->GetColorString(), p->GetColorString());
    EXPECT_EQ(1, p->m_arrUnderline[3]);
    EXPECT_EQ("Right", p->m_strAlignment);
    EXPECT_EQ(1463, p->m_nWidth);               // fitted to the disc left of its hole
    // Changing the album field leaves the copy as it was pasted.
    v.m_albumInfo.m_strTitle = Marks("Making Movies|").c_str();
    // Selecting is where a linked text could take up the new album title, so the copy is selected
    // before its text is compared.
    v.SelectObjectByName("Title(1)");
    EXPECT_EQ(Marks("Brothers in Arms|"), p->GetText().Std());

    // One step that marks the design changed; undone, the copy goes, and comes back on redo.
    EXPECT_TRUE(m_doc.IsModified());
    ASSERT_EQ(1, v.m_arrUndo.GetSize());
    v.OnEditUndo();
    EXPECT_EQ("Title(2)", Items());
    v.OnEditRedo();
    EXPECT_EQ("Title(2),Title(1)", Items());
    EXPECT_EQ(Marks("Brothers in Arms|"), v.FindObject("Title(1)")->GetText().Std());
    // Pasted again it takes the next free name.
    v.OnPasteObject();
    // Numbers 1 and 2 are now both taken, so the next copy gets 3.
    EXPECT_EQ("Title(2),Title(1),Title(3)", Items());
}

// The part and layout of the track list copied, then the part it is pasted onto and the layout the
// copy must end up with.
struct LayoutCase { const char* pszFrom; const char* pszLayout; const char* pszOnto; const char* pszPasted; };
void PrintTo(const LayoutCase& c, std::ostream* os)
{
    *os << c.pszLayout << " from " << c.pszFrom << " onto " << c.pszOnto << " -> " << c.pszPasted;
}

class PastedTrackList : public ViewClipboard, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(PastedTrackList, TakesALayoutItsSheetOffers)
{
    const LayoutCase& c = GetParam();
    CNembraView& v = MakeInsertView(c.pszFrom);
    TextObjectSpec s;
    s.pszName = "Track List";
    s.pszType = "Track";
    s.pszOn = c.pszFrom;
    s.rc = CRect(100, 100, 1600, 1600);
    // One whole track: number, title and time, each closed by its own end mark.
    s.strText = Marks("1. |Go|1:05|");
    s.pszLayout = c.pszLayout;
    AddTextObject(v, s);
    RecordOf("Track List");
    Show(c.pszOnto);
    v.OnPasteObject();
    // The original still holds the plain name, so the copy is found under the first number.
    CRichChild* p = v.FindObject("Track List(1)");
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(c.pszPasted, p->m_strTextLayout.Std());
    EXPECT_EQ(c.pszOnto, p->m_strPart.Std());
}

// A layout that the target sheet offers too is kept, as "2 Columns" is on discs and covers.
// Otherwise the copy falls back to "Bottom" on a disc and to "1 Column" on a cover.
INSTANTIATE_TEST_SUITE_P(Layouts, PastedTrackList, ::testing::Values(
    LayoutCase{"Back Cover", "2 Columns", "Disc 1", "2 Columns"},
    LayoutCase{"Back Cover", "Table Format", "Disc 1", "Bottom"},
    LayoutCase{"Back Cover", "1 Column", "Disc 2", "Bottom"},
    LayoutCase{"Disc 1", "Left Side", "Back Cover", "1 Column"},
    LayoutCase{"Disc 1", "Bottom", "Front Cover", "1 Column"},
    LayoutCase{"Back Cover", "2 Columns", "Front Cover", "2 Columns"},
    LayoutCase{"Back Cover", "Table Format", "Back Cover", "Table Format"}),
    [](const auto& info) {
        const LayoutCase& c = info.param;
        // Layout and part names contain spaces, which GoogleTest does not accept in a test name,
        // so the text goes through CaseName.
        return CaseName(std::string(c.pszLayout) + " onto " + c.pszOnto);
    });

TEST_F(ViewClipboard, APictureOnTheClipboardWinsOverTheRecord)
{
    CNembraView& v = MakeInsertView();
    AddNote("Note");
    // Two pictures take the numbers 1 and 2, so a pasted picture must be named "Image(3)". A paste
    // of the record would show up as "Note(1)" instead.
    CRichChild* pPhoto = AddPicture("Image(1)");
    AddPicture("Image(2)");
    const std::vector<BYTE> record = RecordOf("Note");
    std::vector<BYTE> dib;
    ASSERT_TRUE(pPhoto->m_pImage->EncodeDib(dib));
    // Both formats go on in one payload, because a second call would empty the clipboard and leave
    // no choice to test.
    PutOnClipboard({{theApp.m_cfObject, record}, {CF_DIB, dib}});

    v.OnPasteObject();
    EXPECT_EQ("Note,Image(1),Image(2),Image(3)", Items());
    CRichChild* p = v.FindObject("Image(3)");
    ASSERT_TRUE(p->m_pImage && p->m_pImage->IsValid());
    EXPECT_EQ(pPhoto->m_pImage->GetWidth(), p->m_pImage->GetWidth());
    EXPECT_EQ(pPhoto->m_pImage->GetPixelColor(1, 1), p->m_pImage->GetPixelColor(1, 1));
    // The pasted picture comes from clipboard memory, so it has no file path to name.
    EXPECT_EQ("", p->m_strImagePath.Std());
    EXPECT_EQ(0, p->m_bBackground);
    EXPECT_EQ(1, p->m_bAspectRatio);
    // 1000 units on its longer side, in the picture's proportions.
    int w = 1000, h = 1000;
    // Starts from a 1000 x 1000 box and lets the view shrink it to the picture's proportions; w
    // and h then hold the size expected of the pasted object.
    ASSERT_TRUE(v.ConstrainAspectRatio(p, w, h, FALSE));
    EXPECT_EQ(w, p->m_nWidth);
    EXPECT_EQ(h, p->m_nHeight);
    EXPECT_EQ(1, v.m_arrUndo.GetSize());
    v.OnEditUndo();
    EXPECT_EQ("Note,Image(1),Image(2)", Items());
}

TEST_F(ViewClipboard, CopyObjectOfAPicturePutsItsBitmapWithoutTheColourChanges)
{
    CNembraView& v = MakeInsertView();
    CRichChild* p = AddPicture("Photo");
    // These changes belong to the object and not to its decoded picture. The bitmap copied must
    // equal the plain encoding of m_pImage made below.
    p->m_nHue = 90;
    p->m_nLightness = -40;
    v.SelectObjectByName("Photo");
    v.OnCopyObject();
    std::vector<BYTE> dib;
    ASSERT_TRUE(p->m_pImage->EncodeDib(dib));
    EXPECT_EQ(HexBytes(dib), HexBytes(ClipboardBytes(CF_DIB)));
    // A picture is offered as a bitmap alone. With no record beside it, a later paste makes a new
    // picture without the hue and lightness set here.
    EXPECT_FALSE(IsClipboardFormatAvailable(theApp.m_cfObject));
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasImage());
}

TEST_F(ViewClipboard, CopyImageOfAThumbnailPutsThePictureAndLeavesTheDesign)
{
    CNembraView& v = MakeInsertView();
    v.m_strThumbImagePath = FixturePath("quad.jpg").c_str();
    v.OnCopyImage();
    // The command uses up the thumbnail path, so a later Copy Image does not take the same
    // thumbnail again.
    EXPECT_EQ("", v.m_strThumbImagePath.Std());
    EXPECT_EQ("", Items());
    const std::vector<BYTE> dib = ClipboardBytes(CF_DIB);
    // The file is decoded a second time for comparison. JPEG is lossy, but both pictures come from
    // the same data, so the sampled pixel must match exactly.
    CxImage picture, file(FixturePath("quad.jpg").c_str(), IMAGE_JPG);
    ASSERT_TRUE(picture.CreateFromDib(dib.data(), dib.size()));
    EXPECT_EQ(file.GetWidth(), picture.GetWidth());
    EXPECT_EQ(file.GetHeight(), picture.GetHeight());
    EXPECT_EQ(file.GetPixelColor(3, 3), picture.GetPixelColor(3, 3));
}

TEST_F(ViewClipboard, DeleteObjectIsUndoneAndRedoneWithItsPicture)
{
    CNembraView& v = MakeInsertView();
    AddNote("Note");
    CRichChild* p = AddPicture("Photo");
    // The address is noted to prove that undo returns the picture already decoded. The object
    // itself is looked up by name after each undo, since the pointer p may no longer be valid.
    const CxImage* pDecoded = p->m_pImage.get();
    v.SelectObjectByName("Photo");
    v.OnDeleteObject();
    EXPECT_EQ("Note", Items());
    // With the picture gone, the selection falls back to the part it was on.
    EXPECT_EQ("Back Cover", v.GetSelectedObject()->m_strName);
    // The second round shows that an undo and a redo leave both steps in a state that can be used
    // again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        v.OnEditUndo();
        ASSERT_EQ("Note,Photo", Items());
        EXPECT_EQ(pDecoded, v.FindObject("Photo")->m_pImage.get());
        v.OnEditRedo();
        EXPECT_EQ("Note", Items());
    }
    // Cut Object is Copy Object and then Delete Object.
    v.OnEditUndo();
    // The last redo removed the photo, so it was brought back by the undo above before it can be
    // selected and cut.
    v.SelectObjectByName("Photo");
    v.OnCutObject();
    EXPECT_EQ("Note", Items());
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_DIB));
    v.OnPasteObject();
    // The cut left a bitmap and no record, so the paste names a new picture "Image(1)" and not
    // "Photo(1)".
    EXPECT_EQ("Note,Image(1)", Items());
}

TEST_F(ViewClipboard, DeleteObjectLeavesParts)
{
    CNembraView& v = MakeInsertView();
    // A cover, a tab, a booklet page and a disc: each must still be found after the command, and
    // none may leave an undo step.
    for (const char* pszPart : {"Back Cover", "Left Tab", "Page 3", "Disc 1"}) {
        v.SelectObjectByName(pszPart);
        v.OnDeleteObject();
        EXPECT_NE(nullptr, v.FindObject(pszPart)) << pszPart;
    }
    EXPECT_EQ(0, v.m_arrUndo.GetSize());
}

// A record cut short anywhere, or with a count that runs past its bytes, adds nothing.
TEST_F(ViewClipboard, ARecordThatIsNotWholeIsRefusedWithoutHarm)
{
    CNembraView& v = MakeInsertView();
    AddNote("Note", "Hi|");
    const std::vector<BYTE> record = RecordOf("Note");
    // Guards the loop below: with a record that is very short or empty, it would pass after few
    // cuts or none.
    ASSERT_GT(record.size(), 40u);
    // The last four bytes are the underline count and words, the last of which may go.
    for (size_t n = 1; n + 2 < record.size(); ++n) {
        SCOPED_TRACE(n);
        PutOnClipboard({{theApp.m_cfObject, std::vector<BYTE>(record.begin(), record.begin() + (long)n)}});
        // Takes away any error left by an earlier step, so the one checked after the paste belongs
        // to this cut.
        TakeLastErrorShown();
        v.OnPasteObject();
        ASSERT_EQ("Note", Items());
        EXPECT_EQ("Error 657", TakeLastErrorShown().Std());
    }
    // The name's length byte made huge: 0xFF then a word far beyond the record.
    std::vector<BYTE> huge = record;
    // The three bytes go in front and the old length byte, now at index 3, is removed. Read low
    // byte first, 0xF0 0xFF is a length of 65520 characters.
    huge.insert(huge.begin(), {0xFF, 0xF0, 0xFF});
    huge.erase(huge.begin() + 3);
    // A kind that is no text: the record is not the program's.
    CRichChild* pPage = v.FindObject("Page 3");
    v.SelectObjectByName("Page 3");
    std::vector<BYTE> page;
    {
        // Writes the page in the same way an object is stored, which gives a well-formed record of
        // a kind that paste must refuse.
        CMemFile file;
        CArchive ar(&file, CArchive::store);
        pPage->Serialize(ar);
        // The archive buffers what it writes, so it is closed before the bytes are taken from the
        // file.
        ar.Close();
        page.assign(file.GetData(), file.GetData() + file.GetLength());
    }
    // In turn: a length that runs past the end, a whole record of the wrong kind, and no bytes at
    // all.
    for (const std::vector<BYTE>& bad : {huge, page, std::vector<BYTE>()}) {
        PutOnClipboard({{theApp.m_cfObject, bad}});
        v.OnPasteObject();
        EXPECT_EQ("Note", Items());
    }
    // Checked after all the refused pastes together: none may have left an undo step or marked the
    // document changed.
    EXPECT_EQ(0, v.m_arrUndo.GetSize());
    EXPECT_FALSE(m_doc.IsModified());
    // The whole record still pastes.
    PutOnClipboard({{theApp.m_cfObject, record}});
    v.OnPasteObject();
    EXPECT_EQ("Note,Note(1)", Items());
}

// The point is in label units; bAtPoint tells whether the paste should centre on it or fall back
// to the usual placement.
struct MenuPointCase { const char* pszName; CPoint ptLabel; bool bAtPoint; };
void PrintTo(const MenuPointCase& c, std::ostream* os) { *os << c.pszName; }

class PasteAtMenuPoint : public ViewClipboard, public ::testing::WithParamInterface<MenuPointCase> {};

TEST_P(PasteAtMenuPoint, CentresOnAPointInsideThePartOnly)
{
    const MenuPointCase& c = GetParam();
    CNembraView& v = MakeInsertView();
    AddNote("Note");                                 // 2000 x 800
    RecordOf("Note");
    Show("Back Cover");
    v.m_ptContextMenu = v.LabelToScreen(c.ptLabel);
    // The point is converted back from screen pixels because the trip rounds it. The expected
    // rectangle is built from this value and not from the case's own numbers.
    const CPoint pt = v.ScreenToLabel(v.m_ptContextMenu);
    v.OnPasteObject();
    CRichChild* p = v.FindObject("Note(1)");
    ASSERT_NE(nullptr, p);
    if (c.bAtPoint) {
        // Half of the note's 2000 x 800 lies on each side of the point, hence 1000 and 400.
        EXPECT_EQ(RectText(CRect(pt.x - 1000, pt.y - 400, pt.x + 1000, pt.y + 400)), RectText(p->GetRect()));
        EXPECT_EQ(pt, v.m_ptContextMenu);
    } else {
        // The band of the back cover with the offsets of ticks 1000, 2000 and 3000.
        EXPECT_EQ(RectText(CRect(3103, 2342, 5103, 3142)), RectText(p->GetRect()));
        // A point outside the part is discarded and reset to (-1, -1), while one inside is still
        // there after the paste.
        EXPECT_EQ(CPoint(-1, -1), v.m_ptContextMenu);
    }
}

INSTANTIATE_TEST_SUITE_P(Points, PasteAtMenuPoint, ::testing::Values(
    MenuPointCase{"Inside", {4000, 3000}, true},
    MenuPointCase{"LeftOfThePart", {900, 3000}, false},
    MenuPointCase{"BelowThePart", {4000, 5400}, false}),
    [](const auto& info) { return std::string(info.param.pszName); });

// ---- Text of a track-list selection ----

struct TrackCopyCase
{
    const char* pszName;
    int nTracks;
    // The selected cells: track (1-based) and column (1 number, 2 title, 3 time).
    std::vector<std::pair<int, int>> cells;
    // The expected text without its closing NUL, which the test adds itself.
    const char* pszText;
};
void PrintTo(const TrackCopyCase& c, std::ostream* os) { *os << c.pszName << " of " << c.nTracks << " tracks"; }

class TrackListCopy : public ViewClipboard, public ::testing::WithParamInterface<TrackCopyCase> {};

TEST_P(TrackListCopy, GivesTheSelectedCellsTrackByTrack)
{
    const TrackCopyCase& c = GetParam();
    CNembraView& v = MakeInsertView();
    // Track 2 becomes "2. |Title 2| 2:02|". The spaces between the columns are part of the cells,
    // so cells copied side by side need no separator added.
    std::string strText;
    for (int t = 1; t <= c.nTracks; ++t)
        strText += std::to_string(t) + ". |Title " + std::to_string(t) + "| " + std::to_string(t) + ":0" +
                   std::to_string(t) + "|";
    TextObjectSpec s;
    s.pszName = "Track List";
    s.pszType = "Track";
    s.pszOn = "Back Cover";
    s.rc = CRect(100, 100, 4100, 3100);
    s.strText = Marks(strText);
    CRichChild* p = AddTextObject(v, s);
    v.SelectObjectByName("Track List");

    // The cells shown selected, as the editor marks them.
    CObjectEditor& ed = v.m_wndObjectEditor;
    const INT_PTR n = p->m_arrText.GetSize();
    // One state for each character of the text, all cleared first so that just the cells of the
    // case are selected.
    ed.m_arrCharState.SetSize(n);
    for (INT_PTR i = 0; i < n; ++i) ed.m_arrCharState[i] = 0;
    // The first row starts far too high and the last one below zero, so the first selected
    // character sets both.
    int nTrack = 1, nColumn = 1, nFirstRow = 1 << 30, nLastRow = -1;
    for (INT_PTR i = 0; i < n; ++i) {
        // An end mark closes a cell. After the third one the column returns to 1 and the next
        // track begins; the marks themselves stay unselected.
        if (p->m_arrText[i] == CString(TEXT_END_MARK)) {
            if (++nColumn == 4) nColumn = 1, nTrack++;
            continue;
        }
        for (const auto& cell : c.cells)
            if (cell.first == nTrack && cell.second == nColumn) {
                ed.m_arrCharState[i] = 2;
                // Tracks count from 1 in the cases but rows count from 0 in the editor, so track 2
                // is row 1.
                nFirstRow = std::min(nFirstRow, nTrack - 1);
                nLastRow = std::max(nLastRow, nTrack - 1);
            }
    }
    // The rows are set by hand along with the character states, because no mouse or key selection
    // has run to fill them in.
    ed.m_nStartRow = nFirstRow;
    ed.m_nEndRow = nLastRow;
    v.OnEditCopy();
    std::string expected = c.pszText;
    expected.push_back('\0');
    EXPECT_EQ(expected, TextOf(ClipboardBytes(CF_TEXT)));
}

// A selection over several tracks ends with a line break when more tracks follow, as in tracks 2
// and 3 of 5, and without one when it reaches the last, as in 2 and 3 of 3. A selection within one
// track gets no line break.
INSTANTIATE_TEST_SUITE_P(Selections, TrackListCopy, ::testing::Values(
    TrackCopyCase{"TitlesOfTwoAndThree", 5, {{2, 2}, {3, 2}}, "Title 2\r\nTitle 3\r\n"},
    TrackCopyCase{"TitlesUpToTheLast", 3, {{2, 2}, {3, 2}}, "Title 2\r\nTitle 3"},
    TrackCopyCase{"NumberAndTitleOfOne", 5, {{2, 1}, {2, 2}}, "2. Title 2"},
    TrackCopyCase{"WholeRowsOfTwo", 4, {{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}, {2, 3}},
                  "1. Title 1 1:01\r\n2. Title 2 2:02\r\n"},
    TrackCopyCase{"TimeOfTheLast", 3, {{3, 3}}, " 3:03"}),
    [](const auto& info) { return std::string(info.param.pszName); });

TEST_F(ViewClipboard, PasteTextInsertsTheLinesAsTheTextsOwnInOneStep)
{
    CNembraView& v = MakeInsertView();
    AddNote("Note", "Hi|");
    v.SelectObjectByName("Note");
    // A caret after "Hi" and before the end mark, so the pasted text must land inside the text and
    // leave the mark last.
    v.m_wndObjectEditor.SetSelection(2, 2);
    // Mixes both kinds of line end, a tab, a control character and a letter outside ASCII. Each
    // line end must become one carriage return, the tab and the control character a space each,
    // and the letter the single byte 0xE9.
    QGuiApplication::clipboard()->setText(QString::fromUtf8("one\r\ntwo\tthree\x08x\ncaf\xc3\xa9"));
    v.OnEditPaste();
    CRichChild* p = v.FindObject("Note");
    EXPECT_EQ(std::string("Hione\rtwo three x\rcaf\xe9") + TEXT_END_MARK, p->GetText().Std());
    ASSERT_EQ(1, v.m_arrUndo.GetSize());
    v.OnEditUndo();
    EXPECT_EQ(Marks("Hi|"), v.FindObject("Note")->GetText().Std());
}

TEST_F(ViewClipboard, CutTextPutsTheSelectionAndTakesItOutInOneStep)
{
    CNembraView& v = MakeInsertView();
    AddNote("Note", "Hello~World|");
    v.SelectObjectByName("Note");
    // Indexes 3 to 7, with the line break at 5. Taking them out joins "Hel" and "rld" into one
    // line.
    v.m_wndObjectEditor.SetSelection(3, 8);          // "lo\rWo"
    v.OnEditCut();
    // Five characters, a line feed added after the carriage return, and the closing NUL make 7
    // bytes.
    EXPECT_EQ(std::string("lo\r\nWo\0", 7), TextOf(ClipboardBytes(CF_TEXT)));
    EXPECT_EQ(Marks("Helrld|"), v.FindObject("Note")->GetText().Std());
    ASSERT_EQ(1, v.m_arrUndo.GetSize());
    v.OnEditUndo();
    EXPECT_EQ(Marks("Hello\rWorld|"), v.FindObject("Note")->GetText().Std());
}

// ---- Command states ----

struct StateCase
{
    const char* pszName;
    const char* pszSelected;
    // The start may be greater than the end, as in a selection made backwards; equal values are a
    // caret with nothing selected.
    int nSelStart, nSelEnd;
    const char* pszClipboard;     // "", "text", "picture" or "record"
    UINT nID;
    BOOL bEnabled;
};
void PrintTo(const StateCase& c, std::ostream* os) { *os << c.pszName; }

// Records what the update handler decided.
class CStateProbe : public CCmdUI
{
public:
    void Enable(BOOL bOn) override { m_nEnabled = bOn ? 1 : 0; }
    // Stays -1 until a handler calls Enable. A command that reaches no handler then fails the test
    // instead of passing as disabled.
    int m_nEnabled = -1;
};

class CommandState : public ViewClipboard, public ::testing::WithParamInterface<StateCase> {};

TEST_P(CommandState, FollowsTheSelectionAndTheClipboard)
{
    const StateCase& c = GetParam();
    CNembraView& v = MakeInsertView();
    AddNote("Note");
    AddPicture("Photo");
    const std::string strClip = c.pszClipboard;
    if (strClip == "text") PutOnClipboard({{CF_TEXT, {'h', 'i', 0}}});
    if (strClip == "picture") {
        std::vector<BYTE> dib;
        ASSERT_TRUE(v.FindObject("Photo")->m_pImage->EncodeDib(dib));
        PutOnClipboard({{CF_DIB, dib}});
    }
    // Making the record selects the note, so the object of the case is selected after this step
    // and not before.
    if (strClip == "record") RecordOf("Note");
    v.SelectObjectByName(c.pszSelected);
    // The range is set for pictures and parts too, which shows that a range left in the editor
    // does not enable Copy when the selected object has no text.
    v.m_wndObjectEditor.SetSelection(c.nSelStart, c.nSelEnd);
    CStateProbe probe;
    probe.m_nID = c.nID;
    // Sends the probe through the view's own command routing, so the test covers the link from the
    // command ID to its handler as well as the handler's decision.
    probe.DoUpdate(&v, FALSE);
    EXPECT_EQ(c.bEnabled ? 1 : 0, probe.m_nEnabled);
}

// Text commands depend on the selected object as well as on the range or clipboard, while Paste
// Object is enabled with just a part selected, for a record or a picture but not for text.
INSTANTIATE_TEST_SUITE_P(Commands, CommandState, ::testing::Values(
    StateCase{"CopyTextOfARange", "Note", 0, 3, "", ID_EDIT_COPY, TRUE},
    StateCase{"CutTextOfARange", "Note", 3, 1, "", ID_EDIT_CUT, TRUE},
    StateCase{"CopyTextOfACaret", "Note", 2, 2, "", ID_EDIT_COPY, FALSE},
    StateCase{"CopyTextOfAPicture", "Photo", 0, 3, "", ID_EDIT_COPY, FALSE},
    StateCase{"PasteTextWithText", "Note", 0, 0, "text", ID_EDIT_PASTE, TRUE},
    StateCase{"PasteTextWithAPicture", "Note", 0, 0, "picture", ID_EDIT_PASTE, FALSE},
    StateCase{"PasteTextOnAPart", "Back Cover", 0, 0, "text", ID_EDIT_PASTE, FALSE},
    StateCase{"PasteObjectWithARecord", "Back Cover", 0, 0, "record", ID_EDIT_PASTEOBJECT, TRUE},
    StateCase{"PasteObjectWithAPicture", "Back Cover", 0, 0, "picture", ID_EDIT_PASTEOBJECT, TRUE},
    StateCase{"PasteObjectWithText", "Back Cover", 0, 0, "text", ID_EDIT_PASTEOBJECT, FALSE},
    StateCase{"DeleteAText", "Note", 0, 0, "", ID_EDIT_DELETEOBJECT, TRUE},
    StateCase{"DeleteAPicture", "Photo", 0, 0, "", ID_EDIT_DELETEOBJECT, TRUE},
    StateCase{"DeleteAPart", "Back Cover", 0, 0, "", ID_EDIT_DELETEOBJECT, FALSE}),
    [](const auto& info) { return std::string(info.param.pszName); });

} // namespace
