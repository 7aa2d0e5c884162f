#pragma once
// The program's own message box. The caller sets the five message fields of the application
// object (text, icon kind, captions each followed by a backquote, the "do not show again"
// offer, title) and runs the box modally; it sizes itself to the text and answers 1 to 3 for
// the buttons, 4 to 6 for the same buttons with the check box ticked.
#include "platform/kits/NewMenu.h"
#include "platform/kits/ShadeButton.h"
#include "src/ui/controls/IconStatic.h"
#include "src/ui/controls/SkinEdit.h"
#include "src/ui/controls/TransparentButton.h"
#include "src/res/Resource.h"

class CMessageDlg : public CNewDialog
{
public:
    explicit CMessageDlg(CWnd* pParent = nullptr);
    ~CMessageDlg() override;

    CShadeButton m_btn1;
    CShadeButton m_btn2;
    CShadeButton m_btn3;
    CSkinEdit m_editText;
    CTransparentButton m_chkDontShow;
    CIconStatic m_icon;
    int m_nButtons = 0;                 // captions shown, 1 to 3

protected:
    BOOL OnInitDialog() override;
    // Esc and the close box answer as the last button ("Cancel" of the three-button box).
    void OnCancel() override;
    void EndWithButton(int k);

    DECLARE_MESSAGE_MAP()
    afx_msg void OnButton1();
    afx_msg void OnButton2();
    afx_msg void OnButton3();
    afx_msg void OnClose();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnDestroy();

    HICON m_hSmallIcon = nullptr;
};
