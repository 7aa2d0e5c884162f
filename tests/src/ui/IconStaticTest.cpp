// The icon static: its icon at its corner in the icon's own size, the window's skin around and
// through the icon's clear pixels, and nothing else.
#include "tests/src/ui/SkinWindow.h"
#include "src/ui/controls/IconStatic.h"
#include "src/res/Resource.h"
#include <QImage>

namespace {

using IconStaticTest = SkinWindowTest;

TEST_F(IconStaticTest, DrawsItsIconWholeOnTheWindowsSkin)
{
    CIconStatic icon;
    ASSERT_TRUE(SubclassNew(icon, m_parent, "STATIC", "", SS_ICON, 0, CRect(13, 7, 23, 17), 16));
    icon.SetIcon(theApp.LoadIcon(IDR_MAINFRAME));
    CRect rc;
    icon.GetClientRect(&rc);
    EXPECT_EQ(CRect(0, 0, 32, 32), rc) << "the icon's own size";
    const QImage shot = Shot();
    const QImage pic(QString::fromStdString(AfxFindResourceFile(ResourceType::Icon, IDR_MAINFRAME).GetString()));
    ASSERT_EQ(QSize(32, 32), pic.size());
    int nDiffer = 0;
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++) {
            const QRgb c = pic.pixel(x, y);
            const COLORREF want = qAlpha(c) == 0 ? SkinAt(13 + x, 7 + y) : RGB(qRed(c), qGreen(c), qBlue(c));
            if (At(shot, 13 + x, 7 + y) != want) nDiffer++;
        }
    EXPECT_EQ(0, nDiffer);
}

} // namespace
