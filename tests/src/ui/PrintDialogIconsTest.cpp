// The Print dialog's picture buttons over the running program: each shows its part's picture of
// the Main tool bar, the hot one while the part is chosen and the normal one while it is not,
// chosen by the case kind and the disc layout.
#include "tests/support/ApplicationRun.h"
#include "tests/support/MemDC.h"
#include "src/print/PrintLabelsDlg.h"
#include "src/ui/MainFrame.h"
#include "src/view/NembraView.h"
#include "platform/window/Cursor.h"
#include <string>

namespace {

struct IconsCase {
    const char* pszCase;
    const char* pszLayout;
    int anImage[4];                     // front, back, disc 1, disc 2 (-1: the button has none)
};
void PrintTo(const IconsCase& c, std::ostream* os) { *os << c.pszCase << ", " << c.pszLayout; }
class PrintDialogIcons : public ApplicationRun, public ::testing::WithParamInterface<IconsCase> {};

// The pixels of an icon, or of one image of a list, over magenta.
std::string Pixels(HICON hIcon, const CImageList* pList, int nImage)
{
    MemDC m(55, 40, RGB(255, 0, 255));
    if (pList) pList->Draw(&m.dc, nImage, CPoint(0, 0), ILD_TRANSPARENT);
    else if (hIcon) DrawIcon(m.dc.GetSafeHdc(), 0, 0, hIcon);
    std::string s;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 55; ++x) {
            const COLORREF c = m.dc.GetPixel(x, y);
            s.append({(char)GetRValue(c), (char)GetGValue(c), (char)GetBValue(c)});
        }
    return s;
}

TEST_P(PrintDialogIcons, AreTheMainBarsPicturesHotWhileChosen)
{
    const IconsCase& c = GetParam();
    Start();
    auto* pFrame = DYNAMIC_DOWNCAST(CMainFrame, theApp.m_pMainWnd);
    ASSERT_NE(nullptr, pFrame);
    ASSERT_TRUE(PumpUntil([&] { return pFrame->IsWindowVisible(); }, 6000));
    CNembraView* pView = theApp.GetActiveView();
    ASSERT_NE(nullptr, pView);
    for (INT_PTR i = 0; i < pView->m_arrObjects.GetSize(); ++i) delete pView->m_arrObjects[i];
    pView->m_arrObjects.RemoveAll();
    pView->m_strCaseKind = c.pszCase;
    pView->m_strDiscLayout = c.pszLayout;
    pView->CreateDefaultParts();
    // The hot and the normal pictures differ, or the test could not tell them apart.
    ASSERT_NE(Pixels(nullptr, &pFrame->m_ilMainBarHot, 0), Pixels(nullptr, &pFrame->m_ilMainBar, 0));
    int nChecked = 0;
    CDialog::SetModalHookForTesting([&](CDialog* pDlg) {
        auto* p = dynamic_cast<CPrintLabelsDlg*>(pDlg);
        ASSERT_NE(nullptr, p);
        CShadeButton* apButtons[4] = {&p->m_btnFront, &p->m_btnBack, &p->m_btnDisc1, &p->m_btnDisc2};
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            if (c.anImage[i] < 0) {
                EXPECT_FALSE(apButtons[i]->IsWindowVisible());
                continue;
            }
            apButtons[i]->SetCheck(BST_CHECKED);
            EXPECT_EQ(Pixels(nullptr, &pFrame->m_ilMainBarHot, c.anImage[i]), Pixels(apButtons[i]->CurrentIcon(), nullptr, 0));
            apButtons[i]->SetCheck(BST_UNCHECKED);
            EXPECT_EQ(Pixels(nullptr, &pFrame->m_ilMainBar, c.anImage[i]), Pixels(apButtons[i]->CurrentIcon(), nullptr, 0));
            ++nChecked;
        }
        pDlg->SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    {
        CPrintLabelsDlg dlg(pView);
        dlg.DoModal();
    }
    CDialog::SetModalHookForTesting(nullptr);
    EXPECT_GE(nChecked, 3);
}

INSTANTIATE_TEST_SUITE_P(Designs, PrintDialogIcons, ::testing::Values(
    IconsCase{"Jewel", "Single", {0, 1, 2, -1}},
    IconsCase{"DVD", "Single", {14, 13, 2, -1}},
    IconsCase{"Jewel", "Double", {0, 1, 10, 11}}),
    [](const auto& info) { return std::string(info.param.pszCase) + info.param.pszLayout; });

} // namespace
