// The main frame's accelerator table.
#include "src/res/Resource.h"
#include "platform/window/Accel.h"
#include "platform/window/Messages.h"

namespace {
// With FVIRTKEY the letters are virtual-key codes and have to be capitals: a lower-case 'n' has
// the code of the numeric keypad's decimal key, not of N.
const ACCEL kMainFrame[] = {
    {FVIRTKEY | FCONTROL, 'N', ID_FILE_NEW},
    {FVIRTKEY | FCONTROL, 'O', ID_FILE_OPEN},
    {FVIRTKEY | FCONTROL, 'S', ID_FILE_SAVE},
    {FVIRTKEY | FCONTROL, 'P', ID_FILE_PRINT},
    {FVIRTKEY | FCONTROL, 'Z', ID_EDIT_UNDO},
    {FVIRTKEY | FCONTROL, 'Y', ID_EDIT_REDO},
};
}

void RegisterAcceleratorTables()
{
    AfxRegisterAcceleratorTable(IDR_MAINFRAME, kMainFrame, (int)(sizeof(kMainFrame) / sizeof(kMainFrame[0])));
}
