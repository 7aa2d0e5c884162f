#include "src/view/AlbumFieldUndo.h"
#include "src/view/NembraView.h"

CAlbumFieldUndo::CAlbumFieldUndo(CNembraView& view, const CString& strField)
    : m_view(view), m_strField(strField)
{
    m_pPart = view.FindObject(view.m_strCurPart);
    if (!m_pPart) return;
    m_strOwnPath = m_pPart->m_strImagePath;
    m_arrOwnText.Copy(m_pPart->m_arrText);
    try {
        m_pPart->m_strImagePath = strField;
        CarryFieldText();
        m_view.BeginUndoRecord();
        m_bOpen = TRUE;
        m_view.RecordUndoValue("prevText", m_pPart, "", "");
    } catch (...) {
        GiveBack();
        throw;
    }
}

void CAlbumFieldUndo::CarryFieldText()
{
    m_pPart->SetText(m_view.GetAlbumField(m_strField));
}

void CAlbumFieldUndo::Commit()
{
    if (!m_pPart || !m_bOpen) return;
    CarryFieldText();
    m_view.RecordUndoValue("nextText", m_pPart, "", "");
    GiveBack();
}

void CAlbumFieldUndo::GiveBack()
{
    if (!m_pPart) return;
    // The part's own path and characters come back after the step is closed, also when
    // closing it fails.
    struct Restore
    {
        CAlbumFieldUndo& self;
        CRichChild* pPart;
        ~Restore()
        {
            pPart->m_strImagePath = self.m_strOwnPath;
            pPart->m_arrText.Copy(self.m_arrOwnText);
        }
    } restore{*this, m_pPart};
    m_pPart = nullptr;
    if (m_bOpen) {
        m_bOpen = FALSE;
        m_view.EndUndoRecord();
    }
}

CAlbumFieldUndo::~CAlbumFieldUndo()
{
    try {
        GiveBack();
    } catch (...) {
        // Closing a step reports its own failures; a destructor throws nothing.
    }
}
