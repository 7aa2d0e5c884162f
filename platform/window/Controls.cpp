/*
 * Wraps the standard button, static, edit and scroll bar controls as thin classes over CWnd.
 * Create passes a fixed window class name to CWnd::Create, and nearly everything else becomes a
 * control message through SendMessage, so the state lives in the control and not in these objects.
 * CButton's GetState and SetState are different: they work directly on the Qt button behind the
 * window. SendMessage is not const, which is why the const getters cast their own constness away.
 */
#include "platform/window/Controls.h"
#include "platform/window/private/WndBridge.h"
#include <QAbstractButton>
#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

BOOL CScrollBar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("SCROLLBAR", nullptr, dwStyle, rect, pParentWnd, nID);
}

BOOL CButton::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("BUTTON", lpszCaption, dwStyle, rect, pParentWnd, nID);
}

int CButton::GetCheck() const
{
    return (int)const_cast<CButton*>(this)->SendMessage(BM_GETCHECK);
}

void CButton::SetCheck(int nCheck)
{
    SendMessage(BM_SETCHECK, (WPARAM)nCheck);
}

// Builds the flags from the live Qt button, so a checked button with the focus gives BST_CHECKED |
// BST_FOCUS. Gives 0 when there is no widget or it is not a QAbstractButton.
UINT CButton::GetState() const
{
    QAbstractButton* b = qobject_cast<QAbstractButton*>(GetQWidget());
    if (!b) return 0;
    UINT s = b->isChecked() ? BST_CHECKED : 0;
    if (b->isDown()) s |= BST_PUSHED;
    if (b->hasFocus()) s |= BST_FOCUS;
    return s;
}

void CButton::SetState(BOOL bHighlight)
{
    if (QAbstractButton* b = qobject_cast<QAbstractButton*>(GetQWidget())) b->setDown(bHighlight);
}

UINT CButton::GetButtonStyle() const
{
    // The low 16 bits hold the button's own style; the high 16 hold the general WS_ flags, which
    // are masked off.
    return GetStyle() & 0xFFFF;
}

void CButton::SetButtonStyle(UINT nStyle, BOOL bRedraw)
{
    SendMessage(BM_SETSTYLE, nStyle, bRedraw);
}

HICON CButton::SetIcon(HICON hIcon)
{
    return (HICON)SendMessage(STM_SETICON, (WPARAM)hIcon);
}

HICON CButton::GetIcon() const
{
    return (HICON)const_cast<CButton*>(this)->SendMessage(STM_GETICON);
}

// Turns the owner-draw message into a DrawItem call, and TRUE marks it as handled. With a zero
// lParam there is no structure to draw from, so the message goes to the base class.
BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_DRAWITEM && lParam) {
        DrawItem((LPDRAWITEMSTRUCT)lParam);
        return TRUE;
    }
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

BOOL CStatic::Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("STATIC", lpszText, dwStyle, rect, pParentWnd, nID);
}

HICON CStatic::SetIcon(HICON hIcon)
{
    return (HICON)SendMessage(STM_SETICON, (WPARAM)hIcon);
}

HICON CStatic::GetIcon() const
{
    return (HICON)const_cast<CStatic*>(this)->SendMessage(STM_GETICON);
}

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("EDIT", nullptr, dwStyle, rect, pParentWnd, nID);
}

int CEdit::GetLineCount() const
{
    return (int)const_cast<CEdit*>(this)->SendMessage(EM_GETLINECOUNT);
}

void CEdit::SetSel(int nStartChar, int nEndChar, BOOL bNoScroll)
{
    SendMessage(EM_SETSEL, (WPARAM)(INT_PTR)nStartChar, (LPARAM)nEndChar);
}

void CEdit::GetSel(int& nStartChar, int& nEndChar) const
{
    // Starting from 0 gives the caller defined values even if the message writes nothing.
    DWORD s = 0, e = 0;
    const_cast<CEdit*>(this)->SendMessage(EM_GETSEL, (WPARAM)&s, (LPARAM)&e);
    nStartChar = (int)s;
    nEndChar = (int)e;
}

BOOL CEdit::SetReadOnly(BOOL bReadOnly)
{
    return (BOOL)SendMessage(EM_SETREADONLY, (WPARAM)bReadOnly);
}

void CEdit::LimitText(int nChars)
{
    SendMessage(EM_LIMITTEXT, (WPARAM)nChars);
}

void CEdit::ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo)
{
    SendMessage(EM_REPLACESEL, (WPARAM)bCanUndo, (LPARAM)lpszNewText);
}

int CEdit::LineFromChar(int nIndex) const
{
    return (int)const_cast<CEdit*>(this)->SendMessage(EM_LINEFROMCHAR, (WPARAM)(INT_PTR)nIndex);
}

int CEdit::LineIndex(int nLine) const
{
    return (int)const_cast<CEdit*>(this)->SendMessage(EM_LINEINDEX, (WPARAM)(INT_PTR)nLine);
}

int CEdit::LineLength(int nLine) const
{
    return (int)const_cast<CEdit*>(this)->SendMessage(EM_LINELENGTH, (WPARAM)(INT_PTR)nLine);
}

int CEdit::GetLine(int nIndex, LPTSTR lpszBuffer, int nMaxLength) const
{
    // The buffer must have room for the WORD written into it below.
    if (!lpszBuffer || nMaxLength < (int)sizeof(WORD)) return 0;
    // The size travels in a WORD, so larger buffers are capped: 100000 is sent as 65535.
    const WORD nMax = (WORD)std::min(nMaxLength, 0xFFFF);
    // EM_GETLINE reads the capacity from the buffer's first WORD, so it must be written before the
    // send. Copying bytes puts no alignment demand on the buffer.
    std::memcpy(lpszBuffer, &nMax, sizeof(nMax));
    return (int)const_cast<CEdit*>(this)->SendMessage(EM_GETLINE, (WPARAM)(INT_PTR)nIndex, (LPARAM)lpszBuffer);
}

CPoint CEdit::PosFromChar(UINT nChar) const
{
    const DWORD dw = (DWORD)const_cast<CEdit*>(this)->SendMessage(EM_POSFROMCHAR, (WPARAM)nChar);
    // The casts to short restore the sign of a point outside the client area: a word of 0xFFFB
    // becomes -5, not 65531.
    return CPoint((short)LOWORD(dw), (short)HIWORD(dw));
}

int CEdit::CharFromPos(CPoint pt) const
{
    // Each coordinate is cut to 16 bits when packed.
    return (int)const_cast<CEdit*>(this)->SendMessage(EM_CHARFROMPOS, 0, MAKELPARAM(pt.x, pt.y));
}
