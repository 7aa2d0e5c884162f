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
#include <vector>

class CLabelDim;
class CNembraView;
class CPrintTabCtrl;
class CPrintLabelsDlg;
class CSettings;

// The "Error N" each page reports, by operation (0: the page has no such operation).
struct PrintPageErrors
{
    int nInit, nEdit, nDropDown, nDropDownWidth, nLayout, nSetBitmap, nPaint, nPaper, nDropBitmap, nBorder, nOverlap,
        nFillBorder, nClick, nErase;
};

// Stops the view painting while a paper is applied, and lets it paint again on every way out,
// a failure included; Resume lets it paint earlier.
class CPaintingSuspended
{
public:
    explicit CPaintingSuspended(CNembraView& view);
    ~CPaintingSuspended() { Resume(); }
    CPaintingSuspended(const CPaintingSuspended&) = delete;
    CPaintingSuspended& operator=(const CPaintingSuspended&) = delete;
    void Resume();

private:
    CNembraView& m_view;
};

// What the three pages share: the paper, border and overlap lists, the preview button holding
// the sheet picture and its placing.
class CPrintPage : public CDialog
{
public:
    enum { PAGE_FRONT = 0, PAGE_BACK = 1, PAGE_DISC = 2 };

    CPrintPage(UINT nIDTemplate, int nPage, const PrintPageErrors& errors);
    ~CPrintPage() override;

    // The view's label-paper index selected in the paper list, or -1 with none selected.
    int GetSelectedPaper() const;
    // The paper GetSelectedPaper names, or null.
    CLabelDim* GetSelectedLabelPaper() const;
    // Selects the item standing for the view's paper nPaper (none when no item does).
    void SelectPaper(int nPaper);
    // Takes the sheet picture over; the next paint places the preview button for it.
    void SetSheetBitmap(std::unique_ptr<CBitmap> pBitmap);
    BOOL HasSheetBitmap() const { return m_btnPreview.m_pBitmap != nullptr; }
    // Centres the preview button, sized to the sheet picture, in the space left of the lists.
    void LayoutPreview();
    // Deletes the cached part picture(s), so that the next sheet picture renders them anew.
    virtual void DropImages() = 0;
    BOOL DestroyWindow() override;

    // The border list of a page: its texts, the entry the settings select, and the settings an
    // entry writes. bFolded: the front cover is a folded booklet (front page only).
    static std::vector<CString> BorderChoices(int nPage, BOOL bFolded);
    static int BorderSelection(int nPage, BOOL bFolded, const CSettings& s);
    static void ApplyBorderChoice(int nPage, BOOL bFolded, int nIndex, CSettings& s);
    // The overlap list: its texts in the units, the entry of an overlap in label units (-1 for
    // none of the four) and the overlap of an entry.
    static std::vector<CString> OverlapChoices(const CString& strUnits);
    static int OverlapSelection(int nOverlap);
    static int OverlapOfChoice(int nIndex);
    // A click at pt in the preview button's client pixels as a point on a sheet of size
    // sizeSheet, the picture filling rcButton less one pixel of frame on every side.
    static CPoint ClickToLabel(CPoint pt, const CRect& rcButton, CSize sizeSheet);

    CLabelPreviewButton m_btnPreview;
    CComboBox m_cboPaper;
    CComboBox m_cboBorder;
    CComboBox m_cboOverlap;
    CTransparentStatic m_lblPaper, m_lblBorder, m_lblOverlap;
    CShadeButton m_btnEdit;
    BYTE m_bLayoutPending = 0;          // a new sheet picture waits for the next paint to place it
    const int m_nPage;

protected:
    CPrintTabCtrl* GetTabCtrl() const;
    CNembraView* GetView() const;
    CPrintLabelsDlg* GetPrintDlg() const;
    // This page's overlap setting.
    int& OverlapSetting() const;
    // The sheet picture drawn again, the preview redrawn and given the focus.
    void RedrawPreview(BOOL bDrawSheet);
    // Fills and selects the border list by the page's table.
    void FillBorderList();

    BOOL OnInitDialog() override;
    // What only some pages do at opening, after the shared lists are filled.
    virtual void InitPage() {}
    virtual void ChangePaper() = 0;
    virtual void EditPaper() = 0;
    virtual void PreviewClick(CPoint pt) = 0;
    // After a border or overlap change: a neighbour whose picture shows this page's marks.
    virtual void DropNeighbourSheet() {}
    virtual BOOL IsFolded() const { return FALSE; }

    const PrintPageErrors& m_errors;

    DECLARE_MESSAGE_MAP()
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSelChangePaper();
    afx_msg void OnDropDownPaper();
    afx_msg void OnSelChangeBorder();
    afx_msg void OnSelChangeOverlap();
    afx_msg void OnEditPaper();
    afx_msg LRESULT OnPreviewClick(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnLayoutPreview(WPARAM wParam, LPARAM lParam);
};

// The front and the back page: twins that differ in their part, settings and neighbour.
class CPrintCoverPage : public CPrintPage
{
public:
    CPrintCoverPage(UINT nIDTemplate, int nPage, const PrintPageErrors& errors);
    // Deletes the sheet picture, so that it is drawn again when the page is next shown.
    void DropSheetBitmap();
    void DropImages() override { m_pImage.reset(); }

    std::unique_ptr<CxImage> m_pImage;  // the rendered cover, empty until first drawn

protected:
    CPrintCoverPage& Neighbour() const;
    void ChangePaper() override;
    void EditPaper() override;
    void PreviewClick(CPoint pt) override;
    void DropNeighbourSheet() override { Neighbour().DropSheetBitmap(); }
};

class CPrintFrontPage : public CPrintCoverPage
{
public:
    CPrintFrontPage();
    // Refills and selects the border list: the fold entries only for a folded front cover.
    void FillBorderChoices();

protected:
    BOOL IsFolded() const override;
};

class CPrintBackPage : public CPrintCoverPage
{
public:
    CPrintBackPage();
};

class CPrintDiscPage : public CPrintPage
{
public:
    CPrintDiscPage();
    ~CPrintDiscPage() override;
    // Inserts the parent tab control's tabs again for the paper chosen here and selects tab 2.
    void RebuildTabs();
    void DropImages() override;
    // Selects the entry of the position list that says where the discs sit now.
    void SelectDiscPosition();
    // The paper change with the paper selected; bEvenUnchanged applies it also when it is
    // the paper in use (after the wizard edited it).
    void ApplyPaper(BOOL bEvenUnchanged);

    CComboBox m_cboDiscPosition;
    CTransparentStatic m_lblDiscPosition;
    CShadeButton m_btnCDPrinter;
    std::unique_ptr<CxImage> m_pImage1; // the rendered disc 1
    std::unique_ptr<CxImage> m_pImage2; // the rendered disc 2
    BYTE m_bPositionShown = 1;          // the position list, else "CD Printer Properties"
    HICON m_hCDPrinterIcon = nullptr;   // the CD Printer Properties button's, destroyed with the page

protected:
    void InitPage() override;
    void ChangePaper() override { ApplyPaper(FALSE); }
    void EditPaper() override;
    void PreviewClick(CPoint pt) override;
    // Shows the position list and its label, or in their place "CD Printer Properties".
    void ShowPositionList(BOOL bShow);
    BOOL IsPositionListShown() const { return m_bPositionShown; }
    void ChangeDiscPosition();

    DECLARE_MESSAGE_MAP()
    afx_msg void OnSelChangeDiscPosition();
    afx_msg void OnCDPrinterProperties();
};
