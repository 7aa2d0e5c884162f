#pragma once
// The pages of the Print dialog's tab control: for one sheet each, its label paper, border and
// fold marks, background overlap (and on the disc page the discs' places), with a picture of
// the sheet that the tab control draws.
#include "platform/image/XImage.h"
#include "platform/kits/ShadeButton.h"
#include "platform/window/ComboBox.h"
#include "platform/window/Dialog.h"
#include "src/print/LabelPreviewButton.h"
#include "src/ui/controls/TransparentStatic.h"
#include "src/res/Resource.h"
#include <memory>

class CLabelDim;
class CNembraView;
class CPrintTabCtrl;
class CPrintLabelsDlg;

// What the three pages share: the paper, border and overlap lists, the preview button holding
// the sheet picture and its placing.
class CPrintPage : public CDialog
{
public:
    CPrintPage(UINT nIDTemplate, const int* pErrors);
    ~CPrintPage() override;

    // The view's label-paper index selected in the paper list, or -1 with none selected.
    int GetSelectedPaper() const;
    // The paper GetSelectedPaper names, or null.
    CLabelDim* GetSelectedLabelPaper() const;
    // Takes the sheet picture over; the next paint places the preview button for it.
    void SetSheetBitmap(std::unique_ptr<CBitmap> pBitmap);
    BOOL HasSheetBitmap() const { return m_btnPreview.m_pBitmap != nullptr; }
    // Centres the preview button, sized to the sheet picture, in the space left of the lists.
    void LayoutPreview();

    CLabelPreviewButton m_btnPreview;
    CComboBox m_cboPaper;
    CComboBox m_cboBorder;
    CComboBox m_cboOverlap;
    BYTE m_bLayoutPending = 0;

protected:
    const int* m_pErrors;               // this page's error numbers, by operation
    CPrintTabCtrl* GetTabCtrl() const;
    CNembraView* GetView() const;
    CPrintLabelsDlg* GetPrintDlg() const;
};

class CPrintFrontPage : public CPrintPage
{
public:
    CPrintFrontPage();
    // Refills and selects the border list: the fold entries only for a folded front cover.
    void FillBorderChoices();
    // Deletes the sheet picture, so that it is drawn again when the page is next shown.
    void DropSheetBitmap();

    std::unique_ptr<CxImage> m_pImage;  // the rendered front cover, empty until first drawn
};

class CPrintBackPage : public CPrintPage
{
public:
    CPrintBackPage();
    void DropSheetBitmap();

    std::unique_ptr<CxImage> m_pImage;  // the rendered back cover
};

class CPrintDiscPage : public CPrintPage
{
public:
    CPrintDiscPage();
    // Inserts the parent tab control's tabs again for the paper chosen here and selects tab 2.
    void RebuildTabs();

    CComboBox m_cboDiscPosition;
    std::unique_ptr<CxImage> m_pImage1; // the rendered disc 1
    std::unique_ptr<CxImage> m_pImage2; // the rendered disc 2
};
