// The formatting commands of the editor.
#include "src/view/ObjectEditor.h"

void CObjectEditor::UpdateFormatToolbar()
{
}

void CObjectEditor::ClearPartBackground(CRichChild* pPart, BOOL bRefresh)
{
}
