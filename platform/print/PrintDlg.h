#pragma once
// The print dialog's record: the device mode and device names blocks it works on; and the
// print dialog itself, which keeps its own copies of those blocks and the printer context of
// the job made from them.
#include "platform/print/DevMode.h"
#include "platform/window/WinDef.h"
#include "platform/base/String.h"
#include <memory>

struct PRINTDLG
{
    DWORD lStructSize;
    HWND hwndOwner;
    HGLOBAL hDevMode;
    HGLOBAL hDevNames;
    DWORD Flags;
    WORD nFromPage;
    WORD nToPage;
    WORD nMinPage;
    WORD nMaxPage;
    WORD nCopies;
};
typedef PRINTDLG* LPPRINTDLG;

#define PD_ALLPAGES             0x00000000
#define PD_SELECTION            0x00000001
#define PD_PAGENUMS             0x00000002
#define PD_NOSELECTION          0x00000004
#define PD_NOPAGENUMS           0x00000008
#define PD_COLLATE              0x00000010
#define PD_PRINTSETUP           0x00000040
#define PD_RETURNDEFAULT        0x00000400

class CWnd;
class CPrinterDC;

class CPrintDialog
{
public:
    explicit CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags = PD_ALLPAGES, CWnd* pParentWnd = nullptr);
    ~CPrintDialog();
    CPrintDialog(const CPrintDialog&) = delete;
    CPrintDialog& operator=(const CPrintDialog&) = delete;

    // Our dialog: the printer, its Properties, and (not in the set-up form) the copies.
    // IDOK or IDCANCEL; on OK the blocks of m_pd are those of the chosen printer.
    INT_PTR DoModal();

    // Copies of the two blocks become the dialog's own (the old ones are freed).
    BOOL SetHandles(HGLOBAL hDevMode, HGLOBAL hDevNames);
    // The dialog's device mode (its block stays the dialog's); null for a block that is not
    // a sound device mode of this layer.
    DEVMODE* GetDevMode() const;
    CString GetDeviceName() const;
    int GetCopies() const;
    BOOL PrintRange() const { return (m_pd.Flags & PD_PAGENUMS) != 0; }
    int GetFromPage() const { return m_pd.nFromPage; }
    int GetToPage() const { return m_pd.nToPage; }

    // The printer context of the job, made from the two blocks; the dialog owns it.
    CPrinterDC* CreatePrinterDC();
    CPrinterDC* GetPrinterDC() const { return m_pDC.get(); }

    PRINTDLG m_pd;

private:
    BOOL m_bSetupOnly;
    CWnd* m_pParentWnd;
    std::unique_ptr<CPrinterDC> m_pDC;
};
