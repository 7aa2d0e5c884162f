// The picture side of the editor: the re-render worker of adjusted pictures.
#include "src/view/ObjectEditor.h"

void CObjectEditor::OnImageRenderTimer()
{
    // No re-render of an adjusted picture is ever pending yet.
}
