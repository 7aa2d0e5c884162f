#pragma once
// A design view with a document and an empty desktop clipboard, whose placement draws its
// offsets from ticks the test gives. The clipboard is emptied again when the test ends.
#include "tests/src/view/ViewWindow.h"
#include "platform/app/Document.h"
#include "platform/window/Clipboard.h"
#include "platform/window/Dialog.h"
#include <deque>
#include <string>
#include <vector>

// A rectangle as a failure shows it.
inline std::string RectText(const CRect& rc)
{
    return std::to_string(rc.left) + "," + std::to_string(rc.top) + "," + std::to_string(rc.right) + "," +
           std::to_string(rc.bottom);
}

class InsertViewTest : public FixedTextViewTest
{
protected:
    // The program's own message box answers OK unless a test drives the dialogs itself.
    // The object format is registered as the application's start-up registers it.
    InsertViewTest() : m_cfOldObject(theApp.m_cfObject)
    {
        theApp.m_cfObject = RegisterClipboardFormat("QuorvikVintrello");
        EmptyDesktopClipboard();
        AnswerEveryDialogOK();
    }
    ~InsertViewTest() override
    {
        CDialog::SetModalHookForTesting(nullptr);
        EmptyDesktopClipboard();
        theApp.m_cfObject = m_cfOldObject;
    }
    static void AnswerEveryDialogOK()
    {
        CDialog::SetModalHookForTesting([](CDialog* pDlg) { pDlg->EndDialog(IDOK); });
    }
    // Where a rectangle in label units lands after the trip to client pixels and back, as a
    // new object's box does when it is kept inside its part.
    CRect ThroughPixels(const CRect& rc) const
    {
        return m_pView->ClientRectToLabel(m_pView->LabelRectToClient(rc, TRUE, TRUE), TRUE);
    }

    static void EmptyDesktopClipboard()
    {
        if (OpenClipboard(nullptr)) {
            EmptyClipboard();
            CloseClipboard();
        }
    }

    // The view on a Letter jewel-case design with the part shown, a document to mark
    // modified, and placement ticks 1000, 2000, 3000, ... unless a test queues its own.
    CNembraView& MakeInsertView(const char* pszPart = "Back Cover")
    {
        CNembraView& v = MakeTextView();
        m_doc.AddView(&v);
        v.m_fnTickCount = [this]() -> DWORD {
            if (!m_ticks.empty()) {
                const DWORD n = m_ticks.front();
                m_ticks.pop_front();
                return n;
            }
            return m_nNextTick += 1000;
        };
        Show(pszPart);
        return v;
    }

    // The names of the items (everything but the parts) in z-order.
    std::string Items() const
    {
        std::string s;
        for (INT_PTR i = 0; i < m_pView->m_arrObjects.GetSize(); ++i) {
            const CRichChild* p = m_pView->m_arrObjects[i];
            if (p->m_strType == "Cover" || p->m_strType == "Boundary" || p->m_strType == "Page") continue;
            s += (s.empty() ? "" : ",") + p->m_strName.Std();
        }
        return s;
    }

    // What the clipboard offers in one format; empty when it does not.
    static std::vector<BYTE> ClipboardBytes(UINT uFormat)
    {
        std::vector<BYTE> bytes;
        if (!OpenClipboard(nullptr)) return bytes;
        if (HGLOBAL h = GetClipboardData(uFormat)) {
            const BYTE* p = (const BYTE*)GlobalLock(h);
            bytes.assign(p, p + GlobalSize(h));
            GlobalUnlock(h);
        }
        CloseClipboard();
        return bytes;
    }
    // Puts formats on the clipboard as one payload, as another command or program would.
    static void PutOnClipboard(const std::vector<std::pair<UINT, std::vector<BYTE>>>& formats)
    {
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        for (const auto& f : formats) {
            HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, f.second.size());
            std::copy(f.second.begin(), f.second.end(), (BYTE*)GlobalLock(h));
            GlobalUnlock(h);
            if (!SetClipboardData(f.first, h)) GlobalFree(h);
        }
        CloseClipboard();
    }

    UINT m_cfOldObject;
    CDocument m_doc;
    std::deque<DWORD> m_ticks;
    DWORD m_nNextTick = 0;
};
