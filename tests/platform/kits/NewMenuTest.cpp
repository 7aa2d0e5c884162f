// The menu kit's menus: a pop-up title shown first but no item of the menu, and item pictures
// by command id taken from an image list, in nested pop-ups too.
#include "platform/kits/NewMenu.h"
#include "platform/gdi/Bitmap.h"
#include "platform/window/ImageList.h"
#include <gtest/gtest.h>
#include <QAction>
#include <QImage>
#include <QMenu>
#include <vector>

namespace {

const UINT kKitMenu = 9101;
const MENUTEMPLATEITEM kItems[] = {
    {MF_POPUP | MF_END, 0, ""},
        {MF_POPUP, 0, "Insert"},
            {MF_STRING | MF_END, 701, "Image"},
        {MF_STRING, 702, "Undo"},
        {MF_STRING | MF_END, 703, "Redo"},
};

class KitMenu : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AfxRegisterMenuTemplate(kKitMenu, kItems, (int)(sizeof(kItems) / sizeof(kItems[0])));
        ASSERT_TRUE(menu.LoadMenu(kKitMenu));
        pPopup = static_cast<CNewMenu*>(menu.GetSubMenu(0));
        ASSERT_NE(nullptr, pPopup);
    }
    CNewMenu menu;
    CNewMenu* pPopup = nullptr;
};

TEST_F(KitMenu, TheTitleIsShownFirstAndCannotBeChosenButIsNoItem)
{
    pPopup->SetMenuTitle(" ", 6);
    pPopup->SetMenuTitle(" ", 6);                        // once, however often it is set
    EXPECT_EQ(" ", pPopup->GetMenuTitle());
    EXPECT_EQ(6u, pPopup->GetMenuTitleFlags());
    const QList<QAction*> shown = pPopup->GetQMenu()->actions();
    ASSERT_EQ(4, shown.size());
    EXPECT_EQ(QString(" "), shown[0]->text());
    EXPECT_FALSE(shown[0]->isEnabled());
    // Positions and counts are those of the table.
    EXPECT_EQ(3, pPopup->GetMenuItemCount());
    EXPECT_NE(nullptr, pPopup->GetSubMenu(0));
    EXPECT_EQ(702u, pPopup->GetMenuItemID(1));
    EXPECT_EQ(703u, pPopup->GetMenuItemID(2));
}

TEST_F(KitMenu, ItemsShowTheListsPictureOfTheirCommandInNestedPopupsToo)
{
    // Two 16 x 16 pictures side by side: red, then blue (32-bit rows, blue green red order).
    std::vector<unsigned char> bits(32 * 16 * 4, 0);
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 32; x++) {
            unsigned char* p = &bits[(size_t)(y * 32 + x) * 4];
            if (x < 16) p[2] = 255;
            else p[0] = 255;
        }
    CBitmap bmp;
    ASSERT_TRUE(bmp.CreateBitmap(32, 16, 1, 32, bits.data()));
    CImageList list;
    ASSERT_TRUE(list.Create(16, 16, ILC_COLOR24 | ILC_MASK, 2, 0));
    ASSERT_EQ(0, list.Add(&bmp, RGB(255, 0, 255)));

    EXPECT_TRUE(menu.ModifyODMenu(nullptr, 701, &list, 1));
    EXPECT_TRUE(pPopup->ModifyODMenu(nullptr, 702, &list, 0));
    EXPECT_FALSE(pPopup->ModifyODMenu(nullptr, 999, &list, 0));
    auto colourOf = [](QAction* a) {
        QImage img = a->icon().pixmap(16, 16).toImage();
        return img.isNull() ? QColor() : img.pixelColor(8, 8);
    };
    QAction* pImage = pPopup->GetSubMenu(0)->GetQMenu()->actions().value(0);
    QAction* pUndo = pPopup->GetQMenu()->actions().value(1);
    QAction* pRedo = pPopup->GetQMenu()->actions().value(2);
    ASSERT_TRUE(pImage && pUndo && pRedo);
    EXPECT_EQ(QColor(0, 0, 255), colourOf(pImage));
    EXPECT_EQ(QColor(255, 0, 0), colourOf(pUndo));
    EXPECT_TRUE(pRedo->icon().isNull());
    EXPECT_EQ(QString("Undo"), pUndo->text());           // no text given, none changed
}

} // namespace
