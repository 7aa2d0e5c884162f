// The program's menu tables.
#include "src/res/Resource.h"
#include "platform/window/Menu.h"
#include "platform/window/Messages.h"

namespace {
// The context menu is one flat table whose nesting comes from flags alone: MF_POPUP opens a level
// with the entries after it, and MF_END closes the current one. The root holds a single untitled
// popup, which contains the Insert submenu and the edit commands. RegisterMenuTemplates hands the
// table over under IDR_CONTEXTMENU. An item added after "Image" or "Delete Object" must take over
// the MF_END flag, or the level ends too early.
const MENUTEMPLATEITEM kContextMenu[] = {
    {MF_POPUP | MF_END, 0, ""},
        {MF_POPUP, 0, "Insert"},
            {MF_STRING, ID_INSERT_ARTIST, "Artist"},
            {MF_STRING, ID_INSERT_TITLE, "Title"},
            {MF_STRING, ID_INSERT_TRACK, "Track"},
            {MF_STRING, ID_INSERT_YEAR, "Year"},
            {MF_STRING, ID_INSERT_TOTALTIME, "Total Time"},
            {MF_STRING, ID_INSERT_GENRE, "Genre"},
            {MF_STRING, ID_INSERT_TEXT, "Text"},
            {MF_STRING | MF_END, ID_INSERT_IMAGE, "Image"},
        {MF_SEPARATOR, 0, nullptr},
        {MF_STRING, ID_EDIT_UNDO, "Undo\tCtrl+Z"},
        {MF_STRING, ID_EDIT_REDO, "Redo\tCtrl+Y"},
        {MF_SEPARATOR, 0, nullptr},
        {MF_STRING, ID_EDIT_CUT, "Cut Text\tCtrl+X"},
        {MF_STRING, ID_EDIT_COPY, "Copy Text\tCtrl+C"},
        {MF_STRING, ID_EDIT_PASTE, "Paste Text\tCtrl+V"},
        {MF_SEPARATOR, 0, nullptr},
        {MF_STRING, ID_EDIT_CUTOBJECT, "Cut Object"},
        {MF_STRING, ID_EDIT_COPYOBJECT, "Copy Object"},
        {MF_STRING, ID_EDIT_PASTEOBJECT, "Paste Object"},
        {MF_STRING | MF_END, ID_EDIT_DELETEOBJECT, "Delete Object"},
};
}

void RegisterMenuTemplates()
{
    // The count comes from the array's size, so added entries are registered without another edit.
    AfxRegisterMenuTemplate(IDR_CONTEXTMENU, kContextMenu, (int)(sizeof(kContextMenu) / sizeof(kContextMenu[0])));
}
