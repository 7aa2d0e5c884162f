/*
 * Runs a two-way picture switch: a click sets m_bFront from its x position, GetPictureIndex turns
 * that and m_bCaseBooklet into one of four pictures, and DrawItem draws it.
 */
#include "src/ui/controls/ImageToggleButton.h"
#include "src/ui/controls/ControlImages.h"
#include "src/print/LabelWizardDlg.h"
#include "src/core/ShowError.h"
#include "src/res/Resource.h"

BEGIN_MESSAGE_MAP(CImageToggleButton, CButton)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CImageToggleButton::CImageToggleButton()
{
    static const UINT kImages[] = {IDB_FRONTBACK1, IDB_FRONTBACK2, IDB_CASEBOOKLET1, IDB_CASEBOOKLET2};
    if (!LoadControlImages(m_images, 145, 36, kImages, 4)) ShowError(574);
}

void CImageToggleButton::PreSubclassWindow()
{
    try {
        ModifyStyle(0, BS_OWNERDRAW);
        // Takes the size of the pictures, whatever size the control was created with; its position
        // stays.
        SetWindowPos(nullptr, 0, 0, 145, 36, SWP_NOMOVE | SWP_NOZORDER);
        CButton::PreSubclassWindow();
    } catch (...) {
        ShowError(575);
    }
}

int CImageToggleButton::GetPictureIndex() const
{
    // The two pairs run in opposite order. A click at x = 100 clears m_bFront in the first pair,
    // giving picture 1, but sets it in the case pair, giving picture 3.
    if (m_bCaseBooklet) return m_bFront ? 3 : 2;
    return m_bFront ? 0 : 1;
}

void CImageToggleButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    try {
        CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
        m_images.Draw(pDC, GetPictureIndex(), CPoint(0, 0), ILD_TRANSPARENT);
    } catch (...) {
        ShowError(576);
    }
}

void CImageToggleButton::OnLButtonDown(UINT nFlags, CPoint point)
{
    try {
        // "Front" is the left half; in the case pictures "Booklet", the first sheet, is the right.
        m_bFront = (m_bCaseBooklet ? point.x >= 64 : point.x < 64) ? 1 : 0;
        Default();
        // Under any other parent the click only changes the switch.
        if (auto* pWizard = dynamic_cast<CLabelWizardDlg*>(GetParent())) pWizard->UpdateLayout();
    } catch (...) {
        ShowError(577);
    }
}
