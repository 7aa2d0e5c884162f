#pragma once
// An owner-drawn button showing a small picture in a dialog: a whole sheet (top-left mode), one
// label part with its cover marks built from the active design (centred mode), or a part of a
// memory context the owner draws (plain mode). A click is told to the parent with its point.
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Dc.h"
#include "platform/window/Controls.h"
#include <memory>

class CNembraView;
class CRichChild;

class CLabelPreviewButton : public CButton
{
public:
    CLabelPreviewButton();
    ~CLabelPreviewButton() override;

    void PreSubclassWindow() override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    // The preview of one part (0 Front Cover, 1 Back Cover, 2 Disc 1, 3 Disc 2) with its marks
    // code and overlap code, fitted into the client area less 20 pixels each way.
    void BuildPreview(int nPart, int nMarks, int nOverlap);
    // The border, fold and spine marks of a cover drawn into the preview at scale fScale.
    void DrawBorderMarks(int nPart, int nMarks, int nOverlap, float fScale, COLORREF crFill);
    // Whether a coloured fill, or a picture reaching past the part, shows in the overlap.
    BOOL BleedsIntoOverlap(CRichChild* pPart);
    void FreeImages();

    CDC* m_pSourceDC = nullptr;             // plain mode: the owner's drawing, not owned
    std::unique_ptr<CBitmap> m_pBitmap;     // top-left and centred modes: the only owner
    BYTE m_bTopLeft = 0;
    BYTE m_bCentred = 0;
    // The design shown by BuildPreview; null: the application's active design view.
    CNembraView* m_pView = nullptr;

protected:
    CNembraView* GetSourceView() const;

    DECLARE_MESSAGE_MAP()
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnDestroy();
};
