#pragma once
// For the suites that hold a window on screen for tools/screenshots.sh: the 16 x 16 icons and
// skin pattern 1 loaded as the start-up loads them, put back when the object goes.
#include "src/core/NembraApp.h"
#include "src/res/Resource.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Dc.h"

class ScreenshotResources
{
public:
    ScreenshotResources() : m_pOldSkin(theApp.m_pSkinDC1)
    {
        if (m_icons.LoadBitmap(IDB_ICONS16) && theApp.m_imageList16.Create(16, 16, ILC_COLOR24 | ILC_MASK, 26, 0))
            theApp.m_imageList16.Add(&m_icons, RGB(255, 0, 255));
        m_skin.CreateCompatibleDC(nullptr);
        m_pOldPattern = m_pattern.LoadBitmap(IDB_SKIN1) ? m_skin.SelectObject(&m_pattern) : nullptr;
        theApp.m_pSkinDC1 = &m_skin;
    }
    ~ScreenshotResources()
    {
        theApp.m_pSkinDC1 = m_pOldSkin;
        if (m_pOldPattern) m_skin.SelectObject(m_pOldPattern);
        theApp.m_imageList16.DeleteImageList();
    }
    ScreenshotResources(const ScreenshotResources&) = delete;
    ScreenshotResources& operator=(const ScreenshotResources&) = delete;

private:
    CDC* m_pOldSkin;
    CBitmap m_icons;
    CDC m_skin;
    CBitmap m_pattern;
    CBitmap* m_pOldPattern = nullptr;
};
