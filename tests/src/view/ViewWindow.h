#pragma once
// A design view in a window of a given client size, with the built-in label papers read from a
// fresh settings folder and a new design's parts. The settings and folders are put back after.
#include "src/view/NembraView.h"
#include "src/core/NembraApp.h"
#include "tests/support/TestSupport.h"
#include <gtest/gtest.h>

class ViewWindowTest : public ::testing::Test
{
protected:
    ViewWindowTest()
        : m_oldSettings(theApp.m_strSettingsFolder), m_oldInstall(theApp.m_strInstallFolder),
          m_oldValues(theApp.m_settings)
    {
        theApp.m_strSettingsFolder = m_settings.Path().c_str();
        theApp.m_strInstallFolder = m_install.Path().c_str();
        theApp.m_settings = CSettings();
        theApp.m_settings.m_nDiscPosition = 1;
    }
    ~ViewWindowTest() override
    {
        // The view deletes itself with its window.
        if (m_pView && m_pView->m_hWnd) m_pView->DestroyWindow();
        else delete m_pView;
        theApp.m_strSettingsFolder = m_oldSettings;
        theApp.m_strInstallFolder = m_oldInstall;
        theApp.m_settings = m_oldValues;
    }

    // A view of cx x cy client pixels at 96 dpi, holding the parts of a new design of a case
    // kind and disc layout (a jewel case and one disc unless told); pView, when given, is the
    // new view to use (a test's own kind of view).
    CNembraView& MakeView(int cx, int cy, CNembraView* pView = nullptr, const char* pszCase = "Jewel",
                          const char* pszLayout = "Single")
    {
        m_pView = pView ? pView : new CNembraView;
        CNembraView& v = *m_pView;
        EXPECT_TRUE(v.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, cx, cy), nullptr, 1));
        SetDpi(96);
        v.MeasureScrollBars();
        v.LoadLabelPapers();
        v.m_strDiscLayout = pszLayout;
        v.m_strCaseKind = pszCase;
        v.CreateDefaultParts();
        return v;
    }
    void SetDpi(int nDpi)
    {
        m_pView->m_fUnitsPerPixelX = m_pView->m_fUnitsPerPixelY = (float)(1000.0 / nDpi);
        m_pView->m_nPartDpiX = m_pView->m_nPartDpiY = nDpi;
    }
    // Makes the named part current and shows it with the zoom as it is.
    void Show(const char* pszPart)
    {
        m_pView->SelectObjectByName(pszPart);
        m_pView->ShowPart(pszPart);
    }

    // An item on a part, placed without an undo step as reading a design does.
    CRichChild* AddItem(const char* pszName, const char* pszType, const char* pszPart, int l, int t, int w, int h)
    {
        auto* p = new CRichChild;
        p->m_strName = pszName;
        p->m_strType = pszType;
        p->m_strPart = pszPart;
        p->m_strPage = m_pView->FindObject(pszPart)->m_strPage;
        p->m_nLeft = l;
        p->m_nTop = t;
        p->m_nWidth = w;
        p->m_nHeight = h;
        p->m_strAngle = "0 degrees";
        m_pView->m_arrObjects.Add(p);
        return p;
    }
    // The client pixel of a label point.
    CPoint At(int x, int y) { return m_pView->LabelRectToClient(CRect(x, y, x, y), TRUE, TRUE).TopLeft(); }

    TempDir m_settings, m_install;
    CString m_oldSettings, m_oldInstall;
    CSettings m_oldValues;
    CNembraView* m_pView = nullptr;
};

// The same view laying its texts out with fixed metrics, so every box is exact.
class FixedTextViewTest : public ViewWindowTest
{
protected:
    CNembraView& MakeTextView()
    {
        CNembraView& v = MakeView(400, 300);
        v.m_pTextMeasure = &m_fixed;
        return v;
    }
    CFixedTextMeasure m_fixed;
};
