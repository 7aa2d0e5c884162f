#pragma once
// A list of word-wrapped texts, each with an icon from an image list beside it (the New
// Document and Read CD dialogs). Owner-drawn with variable heights; disabled, it shows its
// items on the skin.
#include "platform/window/ListBox.h"
#include "platform/gdi/Dc.h"

class CImageList;

class CIconListBox : public CListBox
{
    DECLARE_DYNAMIC(CIconListBox)
public:
    void SetImageList(CImageList* pImageList);       // not owned; null for none
    // The result of LB_ADDSTRING; the item remembers its icon when it was added.
    int AddItem(const CString& strText, int nImage);
    void RemoveAll();

    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    CImageList* m_pImageList = nullptr;
    int m_cxIcon = 0;
    int m_cyIcon = 0;

protected:
    DECLARE_MESSAGE_MAP()
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnDestroy();

private:
    struct ItemRecord { int nImage; };
    void FreeRecords();
};
