#pragma once
// A top-level window that erases itself with the skin (pattern 1 tiled from its client origin)
// and records the clicks its buttons report, with a 64 x 64 skin pattern whose every pixel
// tells where in the tile it lies, so a test can tell whose origin a skin was tiled from.
// The application's skin and font are put back after each test.
#include "src/core/NembraApp.h"
#include "src/res/Resource.h"
#include "platform/window/PaintDC.h"
#include "platform/window/Resource.h"
#include "tests/support/WindowShot.h"
#include <gtest/gtest.h>
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>
#include <string>
#include <vector>

class CSkinParent : public CWnd
{
public:
    struct Click { int nID; UINT nCode; };
    std::vector<Click> m_clicks;
    // What a callback reads when a click arrives (the check box's state, say).
    std::function<int()> m_readOnClick;
    std::vector<int> m_readings;

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        m_clicks.push_back({LOWORD(wParam), (UINT)HIWORD(wParam)});
        if (m_readOnClick) m_readings.push_back(m_readOnClick());
        return TRUE;
    }

protected:
    DECLARE_MESSAGE_MAP()
    afx_msg BOOL OnEraseBkgnd(CDC* pDC)
    {
        CRect rc;
        GetClientRect(&rc);
        theApp.PaintSkin(pDC, 0, 0, rc.right, rc.bottom, 0, 0, 1);
        return TRUE;
    }
};

// The program's own skin (pattern 1 as the start-up loads it) and interface font for a window
// shown to a screenshot; the application's skin is put back when it goes.
class CStartupSkin
{
public:
    CStartupSkin() : m_pOldSkin(theApp.m_pSkinDC1)
    {
        m_skin.CreateCompatibleDC(nullptr);
        m_pOldBitmap = m_pattern.LoadBitmap(IDB_SKIN1) ? m_skin.SelectObject(&m_pattern) : nullptr;
        theApp.m_pSkinDC1 = &m_skin;
        theApp.ChooseInterfaceFont(96);
    }
    ~CStartupSkin()
    {
        theApp.m_pSkinDC1 = m_pOldSkin;
        if (m_pOldBitmap) m_skin.SelectObject(m_pOldBitmap);
    }
    CStartupSkin(const CStartupSkin&) = delete;
    CStartupSkin& operator=(const CStartupSkin&) = delete;

private:
    CDC* m_pOldSkin;
    CDC m_skin;
    CBitmap m_pattern;
    CBitmap* m_pOldBitmap = nullptr;
};

class SkinWindowTest : public ::testing::Test
{
public:
    SkinWindowTest() : m_pOldSkin(theApp.m_pSkinDC1)
    {
        m_skin.CreateCompatibleDC(nullptr);
        m_pattern.CreateCompatibleBitmap(&m_skin, 64, 64);
        m_pOldBitmap = m_skin.SelectObject(&m_pattern);
        for (int y = 0; y < 64; y++)
            for (int x = 0; x < 64; x++) m_skin.SetPixel(x, y, SkinAt(x, y));
        theApp.m_pSkinDC1 = &m_skin;
        theApp.ChooseInterfaceFont(96);
        EXPECT_TRUE(m_parent.CreateEx(0, nullptr, "skin", WS_POPUP | WS_VISIBLE, 20, 20, 240, 160, nullptr, 0));
    }
    ~SkinWindowTest() override
    {
        if (m_parent.m_hWnd) m_parent.DestroyWindow();
        theApp.m_pSkinDC1 = m_pOldSkin;
        m_skin.SelectObject(m_pOldBitmap);
    }

    // The skin's pixel at a point of a window whose tiles start at its client origin: lighter
    // than any text colour, so a blend of text and skin is never darker than the text.
    static COLORREF SkinAt(int x, int y) { return RGB(128 + (x & 63) * 2, 128 + (y & 63) * 2, 0xC0); }

    // What the window and its controls show now, in the window's client coordinates.
    QImage Shot() { return WindowShot(m_parent); }
    static COLORREF At(const QImage& img, int x, int y) { return ShotPixel(img, x, y); }
    // A child's client point in the window's coordinates.
    CPoint InParent(CWnd& child, int x, int y)
    {
        CPoint pt(x, y);
        child.ClientToScreen(&pt);
        m_parent.ScreenToClient(&pt);
        return pt;
    }

    // A left-button press or release at a client point of the control, as the mouse gives it.
    static void Mouse(CWnd& wnd, QEvent::Type type, int x, int y)
    {
        QWidget* w = wnd.GetQWidget();
        const QPointF local(x, y);
        const QPointF global = w->mapToGlobal(local);
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, local, global, Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    static void Click(CWnd& wnd, int x, int y)
    {
        Mouse(wnd, QEvent::MouseButtonPress, x, y);
        Mouse(wnd, QEvent::MouseButtonRelease, x, y);
    }

    // A picture of the program as the control's image list has it: magenta where it is clear.
    static QImage Resource(UINT nID)
    {
        return QImage(QString::fromStdString(AfxFindResourceFile(ResourceType::Bitmap, nID).GetString()))
            .convertToFormat(QImage::Format_RGB32);
    }
    // Rows of the picture's pixels that differ from what the window shows at (x, y): none is
    // the picture drawn there whole, its magenta left to the skin beneath.
    std::vector<std::string> DiffersFrom(const QImage& shot, const QImage& pic, int x, int y, CWnd& ctl)
    {
        std::vector<std::string> diffs;
        for (int py = 0; py < pic.height(); py++)
            for (int px = 0; px < pic.width(); px++) {
                const QRgb c = pic.pixel(px, py);
                COLORREF want = RGB(qRed(c), qGreen(c), qBlue(c));
                if (want == RGB(255, 0, 255)) continue;
                const CPoint p = InParent(ctl, x + px, y + py);
                if (At(shot, p.x, p.y) != want && diffs.size() < 5)
                    diffs.push_back(std::to_string(px) + "," + std::to_string(py));
            }
        return diffs;
    }

    CSkinParent m_parent;

private:
    CDC* m_pOldSkin;
    CDC m_skin;
    CBitmap m_pattern;
    CBitmap* m_pOldBitmap = nullptr;
};

// A control of the standard class made as a dialog template makes it, then taken over by the
// program's class, as a dialog's subclassing does.
inline BOOL SubclassNew(CWnd& ctl, CWnd& parent, LPCTSTR pszClass, LPCTSTR pszText, DWORD dwStyle, DWORD dwExStyle,
                        const CRect& rc, UINT nID)
{
    CWnd tmp;
    if (!tmp.CreateEx(dwExStyle, pszClass, pszText, dwStyle | WS_CHILD | WS_VISIBLE, rc.left, rc.top, rc.Width(),
                      rc.Height(), parent.m_hWnd, nID))
        return FALSE;
    HWND h = tmp.Detach();
    return ctl.SubclassWindow(h);
}
