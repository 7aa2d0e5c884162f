/*
 * Gives an edit two behaviours, chosen by m_nStyle, which the handlers test on every message. In
 * style 0 they swallow left clicks and hand back an empty brush. In style 1 they paint the skin
 * and turn stepping keys, the wheel and text changes into calls on the CValueSlider that is the
 * parent window. The slider is looked up anew each time, so under a parent of another class those
 * calls are simply left out.
 */
#include "src/ui/controls/SkinEdit.h"
#include "src/ui/ValueSlider.h"
#include "src/core/NembraApp.h"
#include "src/core/ShowError.h"

IMPLEMENT_DYNAMIC(CSkinEdit, CEdit)

BEGIN_MESSAGE_MAP(CSkinEdit, CEdit)
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_EN_UPDATE_REFLECT(&CSkinEdit::OnUpdate)
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

namespace {

CValueSlider* SliderOf(const CSkinEdit& edit)
{
    return DYNAMIC_DOWNCAST(CValueSlider, edit.GetParent());
}

} // namespace

HBRUSH CSkinEdit::CtlColor(CDC* pDC, UINT nCtlColor)
{
    try {
        if (pDC) pDC->SetBkMode(TRANSPARENT);
        // Display text lets the parent's skin show through; the spin edit keeps the parent's colours.
        return m_nStyle == 0 ? (HBRUSH)GetStockObject(NULL_BRUSH) : nullptr;
    } catch (...) {
        ShowError(423);
        return nullptr;
    }
}

BOOL CSkinEdit::OnEraseBkgnd(CDC* pDC)
{
    try {
        if (m_nStyle != 1) return CEdit::OnEraseBkgnd(pDC);
        CRect rc;
        GetClientRect(&rc);
        theApp.PaintSkin(pDC, rc.left, rc.top, rc.right, rc.bottom, 0, 0, 1);
        return FALSE;
    } catch (...) {
        ShowError(422);
        return FALSE;
    }
}

void CSkinEdit::OnLButtonDown(UINT nFlags, CPoint point)
{
    try {
        // Display text takes no caret and no selection from a click.
        if (m_nStyle == 1) CEdit::OnLButtonDown(nFlags, point);
    } catch (...) {
        ShowError(1098);
    }
}

void CSkinEdit::OnUpdate()
{
    try {
        if (m_nStyle != 1) return;
        if (CValueSlider* pSlider = SliderOf(*this)) pSlider->OnValueEdited();
    } catch (...) {
        ShowError(1097);
    }
}

BOOL CSkinEdit::PreTranslateMessage(MSG* pMsg)
{
    try {
        if (m_nStyle == 1 && pMsg->hwnd == m_hWnd) {
            if (pMsg->message == WM_KEYDOWN) {
                struct StepKey { UINT nKey; int nAmount; };
                // The sign gives the direction and the size the step: Page Down matches {VK_NEXT,
                // -10} and becomes StepDown(10).
                static const StepKey kSteps[] = {{VK_UP, 1}, {VK_DOWN, -1}, {VK_PRIOR, 10}, {VK_NEXT, -10}};
                for (const StepKey& k : kSteps) {
                    if (pMsg->wParam != k.nKey) continue;
                    if (CValueSlider* pSlider = SliderOf(*this)) {
                        if (k.nAmount > 0) pSlider->StepUp(k.nAmount);
                        else pSlider->StepDown(-k.nAmount);
                    }
                    // The key is consumed even when there is no slider, so the edit never moves
                    // its caret for it.
                    return TRUE;
                }
            } else if (pMsg->message == WM_CHAR) {
                const UINT ch = (UINT)pMsg->wParam;
                // Control characters other than Backspace fail this test too. Keys that arrive
                // only as WM_KEYDOWN and are not in the table, such as Left or Delete, still reach
                // the edit.
                const BOOL bPass = (ch >= '0' && ch <= '9') || ch == VK_BACK || ch == '+' || ch == '-';
                if (!bPass) return TRUE;
            }
        }
        return CEdit::PreTranslateMessage(pMsg);
    } catch (...) {
        ShowError(1096);
        // After a failure the message counts as handled, so the edit does not act on it as well.
        return TRUE;
    }
}

BOOL CSkinEdit::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    try {
        if (m_nStyle == 1) {
            if (CValueSlider* pSlider = SliderOf(*this)) {
                // Only the sign of zDelta counts: -120 and -240 both give StepDown(3).
                if (zDelta < 0) pSlider->StepDown(3);
                else pSlider->StepUp(3);
            }
        }
        return CEdit::OnMouseWheel(nFlags, zDelta, pt);
    } catch (...) {
        ShowError(1095);
        return FALSE;
    }
}
