#pragma once
// CDialog: a modal or modeless dialog made from a template, with the standard keys (Esc
// cancels, Enter presses the default button) and dialog data exchange.
#include "platform/window/Wnd.h"
#include "platform/window/DialogTemplate.h"
#include <functional>

class CDialog : public CWnd
{
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog();
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // Modeless creation; the dialog shows when its template says WS_VISIBLE.
    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    BOOL CreateIndirect(const DLGTEMPLATEDEF* pTemplate, CWnd* pParentWnd = nullptr);
    // Runs the dialog until EndDialog and returns its result; -1 when it could not be made.
    virtual INT_PTR DoModal();
    // Ends the dialog: a modal one returns nResult from DoModal; a modeless one hides.
    void EndDialog(int nResult);
    BOOL IsModalRunning() const { return m_bModalRunning; }

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void MapDialogRect(LPRECT lpRect) const;
    DWORD GetDefID() const;
    void SetDefID(UINT nID);
    void GotoDlgCtrl(CWnd* pWndCtrl);

    // Tests drive modal dialogs through this: it runs once each modal dialog is shown.
    static void SetModalHookForTesting(std::function<void(CDialog*)> hook);

    UINT m_nIDHelp = 0;
    UINT m_nIDTemplate = 0;
    CWnd* m_pParentWnd = nullptr;

protected:
    DECLARE_MESSAGE_MAP()
    BOOL CreateFromTemplate(const DLGTEMPLATEDEF* pTemplate, CWnd* pParentWnd);
    int m_nModalResult = -1;
    BOOL m_bModalRunning = FALSE;
    BOOL m_bEnded = FALSE;
    int m_cxBase = 6, m_cyBase = 13;
    void* m_pLoop = nullptr;
    CFont* m_pDialogFont = nullptr;
};

// Dialog data exchange: values move between controls and members.
class CDataExchange
{
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate) : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}
    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    CWnd* PrepareCtrl(int nIDC);
    void Fail();
};

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);

// The framework's standard message box: text, buttons and icon by the MB_ flags.
int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
// Tests answer message boxes through this instead of a window; null restores the window.
void AfxSetMessageBoxHandlerForTesting(std::function<int(const CString& text, UINT nType)> handler);
