/*
 * Keeps a plain pointer to the active design view, which it does not own, and routes model errors
 * there or to standard error.
 */
#include "src/model/LabelModelView.h"
#include <cstdio>

namespace {
CLabelModelView* g_pActiveView = nullptr;
}

CLabelModelView* GetActiveLabelView()
{
    return g_pActiveView;
}

void SetActiveLabelView(CLabelModelView* pView)
{
    g_pActiveView = pView;
}

void ShowModelError(const CString& strMessage)
{
    if (CLabelModelView* pView = GetActiveLabelView()) {
        pView->ShowErrorMessage(strMessage);
        return;
    }
    std::fprintf(stderr, "%s\n", strMessage.GetString());
}
