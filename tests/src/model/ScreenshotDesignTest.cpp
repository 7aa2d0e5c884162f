// Writes the design that tools/screenshots.sh opens to show texts as the user sees them: a
// title and a line of text on the disc's ring, a spine text turned by 90 degrees on the back
// cover's left tab and a track list in two columns on the back cover. Runs only for the script.
#include "tests/support/TextObjects.h"
#include "tests/src/model/DesignTestSupport.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>

namespace {

// A text in Arial (Liberation Sans here), placed by a rectangle relative to the object it lies on.
CRichChild* AddText(CNembraView& v, const char* pszName, const char* pszType, const char* pszOn, const CRect& rc,
                    const char* pszText, int nHeight, COLORREF cr, const char* pszAngle, const char* pszLayout)
{
    TextObjectSpec s;
    s.pszName = pszName;
    s.pszType = pszType;
    s.pszOn = pszOn;
    s.rc = rc;
    s.strText = pszText;
    s.nHeight = nHeight;
    s.nWeight = 700;
    s.cr = cr;
    s.pszAlignment = "Center";
    s.pszAngle = pszAngle;
    s.pszLayout = pszLayout;
    s.pszNumbers = "Track Numbers && Times";
    return AddTextObject(v, s);
}

TEST(ScreenshotDesign, WritesTextsOnTheDiscAndTheBackCover)
{
    const char* pszPath = std::getenv("VINTRELLO_SCREENSHOT_DESIGN");
    if (!pszPath || !*pszPath) GTEST_SKIP() << "writes the design of tools/screenshots.sh only";
    DesignFixture f;
    f.Blank();
    CNembraView& v = *f.m_view;
    CRichChild* pDisc = v.FindObject("Disc 1");
    ASSERT_NE(nullptr, pDisc);
    const int n = pDisc->m_nWidth;
    AddText(v, "Title", "Text", "Disc 1", CRect(0, 200, n, 1700), "NIGHT DRIVE\x08", 320, 0x802020, "0 degrees", "Table Format");
    AddText(v, "Note", "Text", "Disc 1", CRect(0, n - 1250, n, n - 150),
            "Recorded live at the harbour hall, summer of the long rain\x08", 200, 0x206020, "0 degrees",
            "Table Format");
    ASSERT_NE(nullptr, v.FindObject("Back Cover"));
    CRichChild* pTab = v.FindObject("Left Tab");
    ASSERT_NE(nullptr, pTab);
    AddText(v, "Spine", "Text", "Left Tab", CRect(0, 0, pTab->m_nWidth, pTab->m_nHeight), "THE BAND - NIGHT DRIVE\x08", 160,
            0x202080, "90 degrees", "Table Format");
    AddText(v, "Track List", "Track", "Back Cover", CRect(600, 700, 5100, 4200),
            "1. \x08Intro\x08 1:02\x08" "2. \x08Long Road Home\x08 4:31\x08" "3. \x08Harbour Lights\x08 3:47\x08"
            "4. \x08" "Coda\x08 0:58\x08" "5. \x08Rain Again\x08 5:12\x08",
            180, 0, "0 degrees", "2 Columns");
    v.m_strCurPart = "Disc 1";
    CAtomicFile file;
    ASSERT_TRUE(file.Open(pszPath));
    ASSERT_TRUE(f.m_doc->WriteDesign(file));
}

} // namespace
