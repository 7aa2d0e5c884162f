#pragma once
// The Export Label to Image File dialog: one label part, an image type, a resolution, a border
// and a background overlap chosen beside a live preview and the size of the result; Save Image
// runs the export (CExportJob) while the caption's dots move, and closes the dialog once the
// file is written.
#include "src/print/ExportJob.h"
#include "src/print/LabelPreviewButton.h"
#include "src/res/Resource.h"
#include "src/ui/controls/GroupBox.h"
#include "src/ui/controls/SkinLabel.h"
#include "platform/gdi/Font.h"
#include "platform/kits/NewMenu.h"
#include "platform/kits/ShadeButton.h"
#include "platform/window/ComboBox.h"
#include <memory>

class CNembraView;

class CExportImageDlg : public CNewDialog
{
public:
    explicit CExportImageDlg(CWnd* pParent = nullptr);
    ~CExportImageDlg() override;

    BOOL DestroyWindow() override;

    // The choices as list indices, read from the lists.
    int GetPart() const;
    int GetType() const;
    int GetResolution() const;
    int GetBorder() const;
    int GetOverlap() const;
    static int DpiOfResolution(int nResolution) { return nResolution == 1 ? 300 : nResolution == 2 ? 600 : 150; }
    static const char* ExtensionOfType(int nType);

    CShadeButton m_btnSave;
    CShadeButton m_btnCancel;
    CGroupBox m_groupSettings, m_groupPreview, m_groupSize;
    CSkinLabel m_lblPart, m_lblType, m_lblResolution, m_lblBorder, m_lblOverlap, m_lblPixels, m_lblLength;
    CLabelPreviewButton m_preview;
    CComboBox m_cmbPart, m_cmbType, m_cmbBorder, m_cmbOverlap, m_cmbResolution;
    // The design exported; null: the application's active design view.
    CNembraView* m_pView = nullptr;
    // The export running, or none while the dialog is open for choosing.
    std::unique_ptr<CExportJob> m_pJob;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    CNembraView* GetView() const;
    void FillLists();
    void FillBorderList(int nWanted);
    void ShowSizes();
    CSize GetPixelSize();
    void UpdateCaption();
    // The export's timer, job and wait cursor gone.
    void EndExport();
    // Back to choosing after a failed export: Save shown, lists enabled, no wait cursor.
    void ReturnToOpenState();
    void StartExport(const CString& strPath, int nFormat);

    DECLARE_MESSAGE_MAP()
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnPartChange();
    afx_msg void OnResolutionChange();
    afx_msg void OnMarksChange();

    CFont m_fontBold;
    CString m_strDots;
    CString m_strDotsStatus;                    // the status the dots were built for
    BOOL m_bWaiting = FALSE;                    // the export's wait cursor is shown
    HICON m_hSmallIcon = nullptr;
    HICON m_hSaveIcon = nullptr;
};
