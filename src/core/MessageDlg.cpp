/*
 * Shows a modal message box built from fields of the application object and reports the chosen
 * button as the dialog result. OnInitDialog reads the fields, lays out icon, text, optional check
 * box and buttons, and adds up the width and height they need before it resizes the window and
 * places the button row. The fields must therefore be set before the box is run, and title and
 * text are emptied once used. Button clicks go through EndWithButton, which reads the check box,
 * while OnCancel bypasses it.
 */
#include "src/core/MessageDlg.h"
#include "src/core/NembraApp.h"
#include "src/core/ShowError.h"
#include "src/core/DialogSkin.h"
#include "platform/window/Cursor.h"
#include "platform/window/PaintDC.h"

BEGIN_MESSAGE_MAP(CMessageDlg, CNewDialog)
    ON_BN_CLICKED(IDC_MSG_BUTTON1, &CMessageDlg::OnButton1)
    ON_BN_CLICKED(IDC_MSG_BUTTON2, &CMessageDlg::OnButton2)
    ON_BN_CLICKED(IDC_MSG_BUTTON3, &CMessageDlg::OnButton3)
    ON_WM_CLOSE()
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CMessageDlg::CMessageDlg(CWnd* pParent) : CNewDialog(IDD_MESSAGEBOX, pParent) {}

CMessageDlg::~CMessageDlg()
{
    // Still set only when OnDestroy did not release it, as ReleaseSmallIcon clears the handle.
    if (m_hSmallIcon) DestroyIcon(m_hSmallIcon);
}

BOOL CMessageDlg::OnInitDialog()
{
    try {
        CNewDialog::OnInitDialog();

        m_hSmallIcon = theApp.m_imageList16.ExtractIcon(18);
        if (m_hSmallIcon) SetIcon(m_hSmallIcon, FALSE);
        SetWindowText(theApp.m_strMsgTitle.IsEmpty() ? CString(" Vintrello") : theApp.m_strMsgTitle);

        // The captions, each ended by a backquote.
        CShadeButton* buttons[3] = {&m_btn1, &m_btn2, &m_btn3};
        m_nButtons = 0;
        const CString& captions = theApp.m_strMsgButtons;
        int nStart = 0;
        // "Yes`No`" makes two buttons; a piece with no closing backquote is ignored, and so is
        // what follows a third caption.
        while (m_nButtons < 3) {
            int nEnd = captions.Find('`', nStart);
            if (nEnd < 0) break;
            CShadeButton& btn = *buttons[m_nButtons];
            CWnd* pItem = GetDlgItem(IDC_MSG_BUTTON1 + m_nButtons);
            if (pItem) pItem->SetWindowText(captions.Mid(nStart, nEnd - nStart));
            btn.SubclassDlgItem(IDC_MSG_BUTTON1 + m_nButtons, this);
            btn.SetTextFont(&theApp.m_fontUI);
            btn.SetShade(SHS_SOFTBUMP, 8, 10, 0, 0);
            m_nButtons++;
            nStart = nEnd + 1;
        }

        CRect rcWindow, rcClient;
        GetWindowRect(&rcWindow);
        GetClientRect(&rcClient);
        // Margins of 15 pixels left and right, and the same above and below plus the frame.
        int nWidth = 30;
        int nHeight = 30 + (rcWindow.Height() - rcClient.Height());

        // Icon
        m_icon.SubclassDlgItem(IDC_MSG_ICON, this);
        HICON hIcon = nullptr;
        switch (theApp.m_nMsgIcon) {
        case 1: hIcon = LoadIcon(nullptr, IDI_HAND); break;
        case 2: hIcon = LoadIcon(nullptr, IDI_EXCLAMATION); break;
        case 3: hIcon = LoadIcon(nullptr, IDI_ASTERISK); break;
        case 4: hIcon = theApp.LoadIcon(IDR_MAINFRAME); break;
        default: break;
        }
        m_icon.SetIcon(hIcon);
        CRect rcIcon = ChildRect(this, &m_icon);
        m_icon.SetWindowPos(nullptr, 15, 15, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        m_icon.ShowWindow(SW_SHOW);
        rcIcon = ChildRect(this, &m_icon);
        nWidth += rcIcon.Width();
        nHeight += rcIcon.Height();

        // Text: as wide as its widest line, as high as the lines the edit makes of it.
        m_editText.SubclassDlgItem(IDC_MSG_TEXT, this);
        int nTextWidth = 0, nLineHeight = 0;
        {
            CClientDC dc(&m_editText);
            CFont* pOld = dc.SelectObject(m_editText.GetFont());
            const CString& text = theApp.m_strMsgText;
            int nPos = 0;
            for (;;) {
                int nEnd = text.Find("\r\n", nPos);
                CString line = nEnd < 0 ? text.Mid(nPos) : text.Mid(nPos, nEnd - nPos);
                CSize sz = dc.GetTextExtent(line);
                if (sz.cx > nTextWidth) nTextWidth = sz.cx;
                if (sz.cy > nLineHeight) nLineHeight = sz.cy;
                if (nEnd < 0) break;
                nPos = nEnd + 2;
            }
            // When no line gave a height, the font's own height keeps the edit from collapsing to
            // nothing.
            if (nLineHeight == 0) {
                TEXTMETRIC tm;
                dc.GetTextMetrics(&tm);
                nLineHeight = tm.tmHeight;
            }
            if (pOld) dc.SelectObject(pOld);
        }
        nTextWidth += 6;
        m_editText.SetWindowText(theApp.m_strMsgText);
        int nLines = m_editText.GetLineCount();
        int nTextHeight = nLineHeight * (nLines > 1 ? nLines : 1);

        int nTextLeft = rcIcon.right + 15;
        int nTextTop = 15;
        // A text shorter than the icon is centred on it: icon 32 and text 16 give a top of 15 + 8
        // = 23.
        if (rcIcon.Height() > nTextHeight) nTextTop = 15 + (rcIcon.Height() - nTextHeight) / 2;
        m_editText.SetWindowPos(nullptr, nTextLeft, nTextTop, nTextWidth, nTextHeight, SWP_NOZORDER);
        CRect rcText(nTextLeft, nTextTop, nTextLeft + nTextWidth, nTextTop + nTextHeight);
        // With icon width 32 and text width 206 the total is 30 + 32 + 206 + 15 = 283: margins,
        // icon, text and the gap between them.
        nWidth += nTextWidth + 15;
        if (rcText.bottom > rcIcon.bottom) nHeight += rcText.bottom - rcIcon.bottom;

        // The offer not to show the message again stands in for the text from here on.
        if (theApp.m_bMsgDontShow == 1) {
            m_chkDontShow.SubclassDlgItem(IDC_MSG_DONTSHOW, this);
            m_chkDontShow.SetWindowPos(nullptr, rcText.left, rcText.bottom + 15, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
            m_chkDontShow.ShowWindow(SW_SHOW);
            CRect rcCheck = ChildRect(this, &m_chkDontShow);
            nHeight += rcCheck.Height() + 15;
            rcText = rcCheck;
        }

        // The button row.
        CRect rcButton = ChildRect(this, GetDlgItem(IDC_MSG_BUTTON1));
        int bw = rcButton.Width();
        int n = m_nButtons;
        // Three buttons 75 wide need 225, two gaps of 10 and margins of 30, together 275; a
        // smaller width is raised to that.
        int nRow = n * bw + (n - 1) * 10 + 30;
        if (nRow > nWidth) nWidth = nRow;
        nHeight += rcButton.Height() + 15;
        SetWindowPos(nullptr, 0, 0, nWidth, nHeight, SWP_NOMOVE | SWP_NOZORDER);

        // The client area is read again after the resize, or the row would be centred in the old
        // width.
        GetClientRect(&rcClient);
        int nRefBottom = rcIcon.bottom > rcText.bottom ? rcIcon.bottom : rcText.bottom;
        int y = nRefBottom + 15;
        int x = (rcClient.Width() - n * bw - (n - 1) * 10) / 2;
        for (int i = 0; i < n; i++) {
            buttons[i]->SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
            buttons[i]->ShowWindow(SW_SHOW);
            x += bw + 10;
        }

        // Emptied so that the next box does not inherit them; a box without a title gets the
        // default one.
        theApp.m_strMsgTitle.Empty();
        theApp.m_strMsgText.Empty();
        return TRUE;
    } catch (...) {
        ShowError(304);
        return FALSE;
    }
}

// The offer is cleared before the dialog ends, so the next box does not show it unasked. Button 2
// answers 2, or 5 with the box ticked; the check box is attached to its control only when it was
// offered.
void CMessageDlg::EndWithButton(int k)
{
    BYTE bOffered = theApp.m_bMsgDontShow;
    theApp.m_bMsgDontShow = 0;
    if (bOffered == 1 && m_chkDontShow.m_hWnd && m_chkDontShow.GetCheck() == BST_CHECKED) EndDialog(k + 3);
    else EndDialog(k);
}

void CMessageDlg::OnButton1()
{
    try { EndWithButton(1); } catch (...) { ShowError(305); }
}

void CMessageDlg::OnButton2()
{
    try { EndWithButton(2); } catch (...) { ShowError(306); }
}

void CMessageDlg::OnButton3()
{
    try { EndWithButton(3); } catch (...) { ShowError(307); }
}

void CMessageDlg::OnClose()
{
    try {
        theApp.m_bMsgDontShow = 0;
        CNewDialog::OnClose();
    } catch (...) {
        ShowError(308);
    }
}

// The tick is not read here, so the answer stays between 1 and 3; IDCANCEL serves a box without
// buttons.
void CMessageDlg::OnCancel()
{
    // Closing the box is never a choice the user did not see: it answers as the last button,
    // so "Save changes?" closed with Esc cancels instead of discarding.
    EndDialog(m_nButtons > 0 ? m_nButtons : IDCANCEL);
}

BOOL CMessageDlg::OnEraseBkgnd(CDC* pDC)
{
    try {
        PaintDialogSkin(this, pDC);
    } catch (...) {
        ShowError(309);
    }
    // Tells Windows the background is done, so it does not paint its own over the skin.
    return TRUE;
}

void CMessageDlg::OnDestroy()
{
    try {
        // Must run while the window still exists, since the icon is taken off it first.
        ReleaseSmallIcon(this, m_hSmallIcon);
        CNewDialog::OnDestroy();
    } catch (...) {
        ShowError(506);
    }
}
