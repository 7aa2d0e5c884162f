/*
 * Connects the view to the label paper list and to the choice of the part nearest to a rectangle.
 * The list methods build a short-lived store from the view's papers and its two paper indexes and
 * pass on one call with the folders or settings it needs. Picking a part hands a lookup callback
 * to a free function and takes over the part name it returns.
 */
#include "src/view/NembraView.h"
#include "src/core/NembraApp.h"
#include "src/model/LabelPaperStore.h"

namespace {

CLabelPaperStore Store(CNembraView& view)
{
    return CLabelPaperStore(view.m_arrLabelPapers, view.m_nDiscPaper, view.m_nInsertPaper);
}

} // namespace

void CNembraView::LoadLabelPapers()
{
    Store(*this).LoadLabelPapers(theApp.m_strSettingsFolder, theApp.m_strInstallFolder);
}

BOOL CNembraView::SaveLabelPapers()
{
    return Store(*this).SaveLabelPapers(theApp.m_strSettingsFolder);
}

void CNembraView::MakeBuiltInPaper(CLabelDim* pPaper, const CString& strShortName)
{
    if (pPaper) CLabelPaperStore::MakeBuiltInPaper(pPaper, strShortName);
}

void CNembraView::MatchInsertPaperToCase()
{
    Store(*this).MatchInsertPaperToCase(m_strCaseKind, theApp.m_settings, theApp.m_strSettingsFolder);
}

void CNembraView::PickPartNearest(int nLeft, int nTop, int nRight, int nBottom)
{
    struct Context { CNembraView* pView; RECT rc[2]; int nUsed; };
    Context ctx{this, {}, 0};
    // A part's rectangle in label units; a disc's height holds its hole, so a disc is as
    // high as it is wide.
    auto find = [](const char* pszName, void* p) -> const RECT* {
        Context* c = static_cast<Context*>(p);
        CRichChild* pPart = c->pView->FindObject(pszName);
        // The context has room for two rectangles, and the returned pointers lead into it. Each
        // part found takes a new slot, so an earlier pointer keeps its values; a third request
        // gets null.
        if (!pPart || c->nUsed >= 2) return nullptr;
        const int w = pPart->Width(), l = pPart->Left(), t = pPart->Top();
        const int h = pPart->m_strPage == "1" ? w : pPart->Height();
        RECT& rc = c->rc[c->nUsed++];
        rc = RECT{l, t, l + w, t + h};
        return &rc;
    };
    int nSheetHeight = 0;
    if (CRichChild* pPage = FindObject("Page " + m_strCurPage)) nSheetHeight = pPage->Height();
    CPartPick pick = ::PickPartNearest(RECT{nLeft, nTop, nRight, nBottom}, m_strCurPage, GetInsertPaper(),
                                       m_strDiscLayout, theApp.m_settings.m_nDiscPosition, m_strCurPart, nSheetHeight, find, &ctx);
    // An empty name means no choice, and the current part stays.
    if (!pick.strPart.IsEmpty()) m_strCurPart = pick.strPart;
}
