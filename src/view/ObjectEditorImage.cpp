// The picture side of the editor: the re-render worker of adjusted pictures.
#include "src/view/ObjectEditor.h"

void CObjectEditor::OnImageRenderTimer()
{
}
