// The string table: for each tool-bar command "prompt\ntip". There is no status bar, so only
// the tips (the text after the newline) are shown, over the buttons.
#include "src/res/Resource.h"
#include "platform/window/StringTable.h"
#include "platform/window/Messages.h"

namespace {
// A static table pairs command ids with their texts, and RegisterStringTable hands it over whole
// in one call. The two groups follow the two tool bars, and an entry is tied to its button by the
// id alone, so the order here does not affect the bars. The newline splits an entry:
// ID_VIEW_ZOOMIN gives the tip "Zoom In". A text without a newline would have no tip part.
const STRINGTABLEENTRY kStrings[] = {
    // The Main tool bar.
    {ID_VIEW_FRONTCOVER, "Show the front cover\nFront Cover"},
    {ID_VIEW_BACKCOVER, "Show the back cover\nBack Cover"},
    {ID_VIEW_DISCLABEL, "Show the disc label\nDisc Label"},
    {ID_VIEW_DISC2, "Show the second disc label\nSecond Disc"},
    {ID_VIEW_ZOOMOUT, "Make the label smaller on the screen\nZoom Out"},
    {ID_VIEW_ZOOMIN, "Make the label larger on the screen\nZoom In"},
    {ID_READCD, "Read the titles of an audio CD\nRead CD"},
    {ID_BAR_INSERT, "Insert a text, an album field or a picture\nInsert"},
    {ID_VIEW_GUIDES, "Show or hide the cutting guides\nGuides"},
    {ID_EDIT_UNDO, "Undo the last change\nUndo"},
    {ID_EDIT_REDO, "Redo the change last undone\nRedo"},
    {ID_FILE_PRINT, "Print the labels\nPrint"},
    // The Properties tool bar.
    {ID_PROP_FONTNAME, "Choose the font of the text\nFont"},
    {ID_PROP_FONTSIZE, "Choose the size of the text\nFont Size"},
    {ID_PROP_BOLD, "Make the text bold or normal\nBold"},
    {ID_PROP_ITALIC, "Make the text italic or upright\nItalic"},
    {ID_PROP_UNDERLINE, "Underline the text or not\nUnderline"},
    {ID_PROP_ALIGNLEFT, "Line the text up on the left\nAlign Left"},
    {ID_PROP_ALIGNCENTER, "Centre the text\nCenter"},
    {ID_PROP_ALIGNRIGHT, "Line the text up on the right\nAlign Right"},
    {ID_PROP_ANGLE, "Turn the text\nText Angle"},
    {ID_PROP_WRAPPING, "Choose how lines wrap\nWrapping"},
    {ID_PROP_LINKING, "Link the text to its album field or not\nText Linking"},
    {ID_PROP_TRACKNUMBERS, "Choose what each track line shows\nTrack Numbers"},
    {ID_PROP_TRACKLAYOUT, "Choose how the track list is laid out\nTrack Layout"},
    {ID_PROP_BRINGTOFRONT, "Put the picture in front of the others\nBring to Front"},
    {ID_PROP_SETBACKGROUND, "Make the picture the background of the label\nSet as Background"},
    {ID_PROP_ASPECT, "Keep the picture's proportions or not\nAspect Ratio"},
    {ID_PROP_HUE, "Change the picture's hue\nHue"},
    {ID_PROP_SATURATION, "Change the picture's saturation\nSaturation"},
    {ID_PROP_LIGHTNESS, "Change the picture's lightness\nLightness"},
    {ID_PAGE_CHANGEPAPER, "Choose the label papers\nChange Label Paper"},
    {ID_PROP_EDITDIMENSIONS, "Edit the dimensions of the label paper\nEdit Dimensions"},
    {ID_PROP_TEXTMARGIN, "Choose the margin of text on the disc\nText Margin"},
    {ID_PROP_DISCPOSITION, "Choose where the disc lies on the sheet\nDisc Position"},
};
}

// The table lies outside any function, so its entries and their literals last as long as the
// program and can still be read after this call returns.
void RegisterStringTable()
{
    // The second argument counts entries, not bytes: the whole size divided by the size of one
    // entry. A new button therefore needs just its line in the table.
    AfxRegisterStringTable(kStrings, (int)(sizeof(kStrings) / sizeof(kStrings[0])));
}
