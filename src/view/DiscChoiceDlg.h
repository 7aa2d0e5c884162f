#pragma once
// The Double CD mode question: which disc a new album field (or the Read CD result) is for.
// DoModal answers 1 (Disc 1), 2 (Disc 2) or -1 (cancelled); the main frame remembers the
// disc last clicked and opens the question with it.
#include "platform/kits/NewMenu.h"
#include "platform/kits/ShadeButton.h"
#include "src/ui/controls/IconStatic.h"
#include "src/ui/controls/TransparentButton.h"

class CDiscChoiceDlg : public CNewDialog
{
public:
    explicit CDiscChoiceDlg(const CString& strPrompt, CWnd* pParent = nullptr);
    ~CDiscChoiceDlg() override;

    CString m_strPrompt;
    CShadeButton m_btnOK;
    CShadeButton m_btnCancel;
    CIconStatic m_icon;
    CStatic m_stcQuestion;
    CTransparentButton m_btnDisc1;
    CTransparentButton m_btnDisc2;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    DECLARE_MESSAGE_MAP()
    afx_msg void OnDisc1();
    afx_msg void OnDisc2();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnDestroy();

    HICON m_hSmallIcon = nullptr;
};
