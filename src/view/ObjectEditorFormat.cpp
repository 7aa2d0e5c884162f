// The formatting commands of the editor.
#include "src/view/ObjectEditor.h"

void CObjectEditor::UpdateFormatToolbar()
{
    // No tool bar shows the format of the selection yet.
}

void CObjectEditor::ClearPartBackground(CRichChild* pPart, BOOL bRefresh)
{
    // A part keeps its background until backgrounds can be set and cleared.
}
