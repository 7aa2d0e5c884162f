// How the layer paints buttons: owner drawing for a button of any kind once its type says
// BS_OWNERDRAW (also when the class sets it while taking the control over), a group box's
// frame drawn by its class whatever its type field becomes, and what a control's class erases
// showing beneath the control as Qt draws it.
#include "platform/window/Controls.h"
#include "platform/window/PaintDC.h"
#include "platform/window/SysColor.h"
#include "tests/support/WindowShot.h"
#include <gtest/gtest.h>
#include <QApplication>
#include <QImage>
#include <QWidget>
#include <string>
#include <vector>

namespace {

const COLORREF kBack = RGB(0x20, 0x40, 0xC0);   // the window's background
const COLORREF kOwn = RGB(0xE0, 0x10, 0x10);    // what an owner-drawn button paints
const COLORREF kErase = RGB(0x10, 0xC0, 0x30);  // what a control's class erases with

class CPlainParent : public CWnd
{
public:
    std::vector<DRAWITEMSTRUCT> m_draws;    // draw requests no control took itself
protected:
    DECLARE_MESSAGE_MAP()
    afx_msg BOOL OnEraseBkgnd(CDC* pDC)
    {
        CRect rc;
        GetClientRect(&rc);
        pDC->FillSolidRect(&rc, kBack);
        return TRUE;
    }
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
    {
        m_draws.push_back(*lpDrawItemStruct);
        CWnd::OnDrawItem(nIDCtl, lpDrawItemStruct);
    }
};
BEGIN_MESSAGE_MAP(CPlainParent, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_DRAWITEM()
END_MESSAGE_MAP()

// A button class that makes itself owner-drawn when it takes a control over.
class COwnButton : public CButton
{
public:
    std::vector<DRAWITEMSTRUCT> m_draws;
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override
    {
        m_draws.push_back(*lpDIS);
        CDC::FromHandle(lpDIS->hDC)->FillSolidRect(&lpDIS->rcItem, kOwn);
    }
protected:
    void PreSubclassWindow() override { ModifyStyle(0, BS_OWNERDRAW); }
};

// A check box that takes the parent's hollow brush, so its text sits on what lies beneath.
class CHollowCheck : public CButton
{
protected:
    DECLARE_MESSAGE_MAP()
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT)
    {
        pDC->SetBkMode(TRANSPARENT);
        return (HBRUSH)GetStockObject(NULL_BRUSH);
    }
};
BEGIN_MESSAGE_MAP(CHollowCheck, CButton)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

// The same check box whose class erases its background itself.
class CErasingCheck : public CHollowCheck
{
protected:
    DECLARE_MESSAGE_MAP()
    afx_msg BOOL OnEraseBkgnd(CDC* pDC)
    {
        pDC->FillSolidRect(0, 0, 400, 100, kErase);
        return TRUE;
    }
};
BEGIN_MESSAGE_MAP(CErasingCheck, CHollowCheck)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

class ButtonPaint : public ::testing::Test
{
protected:
    ButtonPaint() { EXPECT_TRUE(m_parent.CreateEx(0, nullptr, "buttons", WS_POPUP | WS_VISIBLE, 10, 10, 220, 120, nullptr, 0)); }
    ~ButtonPaint() override { m_parent.DestroyWindow(); }
    // A standard button made as a template makes it, then taken over by the class.
    bool Make(CWnd& ctl, DWORD dwStyle, LPCTSTR pszText, const CRect& rc, UINT nID)
    {
        CWnd tmp;
        if (!tmp.CreateEx(0, "BUTTON", pszText, dwStyle | WS_CHILD | WS_VISIBLE, rc.left, rc.top, rc.Width(),
                          rc.Height(), m_parent.m_hWnd, nID))
            return false;
        return ctl.SubclassWindow(tmp.Detach()) != FALSE;
    }
    QImage Shot() { return WindowShot(m_parent); }
    static COLORREF At(const QImage& img, int x, int y) { return ShotPixel(img, x, y); }
    CPlainParent m_parent;
};

struct OwnerDrawCase { const char* pszKind; DWORD dwType; };
void PrintTo(const OwnerDrawCase& c, std::ostream* os) { *os << c.pszKind; }

class OwnerDrawnButtons : public ButtonPaint, public ::testing::WithParamInterface<OwnerDrawCase> {};

TEST_P(OwnerDrawnButtons, DrawThroughDrawItemOnceTheClassMakesThemOwnerDrawn)
{
    COwnButton btn;
    ASSERT_TRUE(Make(btn, GetParam().dwType, "Press", CRect(20, 20, 100, 44), 40));
    EXPECT_EQ((DWORD)BS_OWNERDRAW, btn.GetStyle() & BS_TYPEMASK);
    const QImage shot = Shot();
    ASSERT_FALSE(btn.m_draws.empty()) << "the draw request reaches the button's class";
    const DRAWITEMSTRUCT& dis = btn.m_draws.back();
    EXPECT_EQ((UINT)ODT_BUTTON, dis.CtlType);
    EXPECT_EQ(40u, dis.CtlID);
    EXPECT_EQ(CRect(0, 0, 80, 24), CRect(dis.rcItem));
    EXPECT_EQ(btn.m_hWnd, dis.hwndItem);
    for (CPoint pt : {CPoint(20, 20), CPoint(60, 32), CPoint(99, 43)}) EXPECT_EQ(kOwn, At(shot, pt.x, pt.y));
    EXPECT_EQ(kBack, At(shot, 100, 32));
}

INSTANTIATE_TEST_SUITE_P(Kinds, OwnerDrawnButtons, ::testing::Values(
    OwnerDrawCase{"PushButton", BS_PUSHBUTTON},
    OwnerDrawCase{"CheckBox", BS_AUTOCHECKBOX},
    OwnerDrawCase{"RadioButton", BS_AUTORADIOBUTTON}),
    [](const auto& info) { return std::string(info.param.pszKind); });

TEST_F(ButtonPaint, AGroupBoxDrawsItsFrameWhateverItsTypeFieldSays)
{
    CButton box;
    ASSERT_TRUE(Make(box, BS_GROUPBOX, "", CRect(10, 10, 110, 70), 41));
    const COLORREF crShadow = GetSysColor(COLOR_BTNSHADOW);
    auto frame = [&](const QImage& shot) {
        std::string s;
        // Down the middle column and along the middle row: the frame's lines and the inside.
        for (int y = 10; y < 70; y += 1) s += At(shot, 60, y) == crShadow ? '#' : At(shot, 60, y) == kBack ? '.' : '+';
        s += '|';
        for (int x = 10; x < 110; x += 1) s += At(shot, x, 40) == crShadow ? '#' : At(shot, x, 40) == kBack ? '.' : '+';
        return s;
    };
    const std::string drawn = frame(Shot());
    EXPECT_NE(std::string::npos, drawn.find('#')) << drawn;
    EXPECT_NE(std::string::npos, drawn.find('+')) << "the light line beside the shadow: " << drawn;
    EXPECT_NE(std::string::npos, drawn.find('.')) << "the window inside the frame: " << drawn;

    box.ModifyStyle(0, BS_TYPEMASK);
    m_parent.m_draws.clear();
    EXPECT_EQ(drawn, frame(Shot()));
    EXPECT_TRUE(m_parent.m_draws.empty()) << "not owner-drawn";
}

TEST_F(ButtonPaint, AGroupBoxMadeAfterTheControlsItHoldsLeavesThemInSight)
{
    COwnButton inside;
    CButton box;
    ASSERT_TRUE(Make(inside, BS_PUSHBUTTON, "Inside", CRect(30, 30, 90, 50), 44));
    ASSERT_TRUE(Make(box, BS_GROUPBOX, "Frame", CRect(10, 10, 110, 70), 45));
    const QImage shot = Shot();
    EXPECT_EQ(kOwn, At(shot, 31, 31));
    EXPECT_EQ(kOwn, At(shot, 89, 49));
}

TEST_F(ButtonPaint, WhatTheClassErasesShowsUnderTheQtDrawnControl)
{
    CErasingCheck erasing;
    CHollowCheck hollow;
    ASSERT_TRUE(Make(erasing, BS_AUTOCHECKBOX, "On", CRect(10, 10, 200, 30), 42));
    ASSERT_TRUE(Make(hollow, BS_AUTOCHECKBOX, "On", CRect(10, 50, 200, 70), 43));
    const QImage shot = Shot();
    // Right of the text: the class's own background, and the window's where the class erases
    // nothing.
    EXPECT_EQ(kErase, At(shot, 190, 20));
    EXPECT_EQ(kBack, At(shot, 190, 60));
    EXPECT_EQ(kBack, At(shot, 190, 40));
}

} // namespace
