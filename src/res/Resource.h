#pragma once
// Resource ids of the program: menus, dialogs and their controls, bitmaps, icons and timers.

#define IDR_MAINFRAME           128
#define IDR_CONTEXTMENU         195     // the design view's right-click menu

#define IDD_MESSAGEBOX          273
#define IDD_DOUBLECD            281
#define IDD_SPLASH              288

#define IDB_SPLASH              289
#define IDB_SKIN1               356
#define IDB_SKIN2               357
#define IDB_ICONS16             360
#define IDB_ICONS19             416
#define IDB_GRIPPER             429
// The skinned check box and the two-position sheet switch.
#define IDB_CHECK_DISABLED      387
#define IDB_CHECK_OFF           388
#define IDB_CHECK_ON            389
#define IDB_FRONTBACK1          394
#define IDB_FRONTBACK2          395
#define IDB_CASEBOOKLET1        430
#define IDB_CASEBOOKLET2        431

#define IDC_MSG_BUTTON1         1110
#define IDC_MSG_BUTTON2         1111
#define IDC_MSG_BUTTON3         1112
#define IDC_MSG_ICON            1113
#define IDC_MSG_TEXT            1114
#define IDC_MSG_DONTSHOW        1137

// The Double CD mode question.
#define IDC_DISC_QUESTION       1062
#define IDC_DISC_ICON           1119
#define IDC_DISC1               1129
#define IDC_DISC2               1130
#define ID_EDIT_COPYIMAGE       33009

#define IDC_CURSOR_ROTATED_IBEAM 417     // the I-beam of turned text
#define IDC_CURSOR_HSPLIT       437     // the panels' sizing edges: a split bar, arrows left and right

#define IDT_IMAGE_RENDER        1046
#define IDT_VIEW_REPAINT        1077
#define IDT_SPLASH_CLOSE        1079
#define IDT_VIEW_STARTUP        1081
#define IDT_FULL_REDRAW         1086
#define IDT_CONTEXT_POINT       1090
#define IDT_RESHOW_PART         1091
#define IDT_SELECTION_BLINK     1121
// The object editor's timers besides IDT_FULL_REDRAW and IDT_IMAGE_RENDER.
#define IDT_TRACK_TIP           1072
#define IDT_CARET               1082

#define ID_VIEW_GUIDES          32798
#define ID_VIEW_ZOOMOUT         32799
#define ID_VIEW_FRONTCOVER      32800
#define ID_VIEW_BACKCOVER       32801
#define ID_VIEW_DISCLABEL       32802
#define ID_VIEW_ZOOMIN          32803
#define ID_INSERT_ARTIST        32834
#define ID_INSERT_TITLE         32835
#define ID_INSERT_TRACK         32836
#define ID_INSERT_YEAR          32837
#define ID_INSERT_TOTALTIME     32838
#define ID_INSERT_GENRE         32839
#define ID_INSERT_TEXT          32840
#define ID_INSERT_IMAGE         32841
#define ID_LAYOUT_CENTERHORZ    32858
#define ID_LAYOUT_CENTERVERT    32859
#define ID_LAYOUT_SNAPTOGRID    32861
#define ID_LAYOUT_SHOWGRID      32862
#define ID_LAYOUT_GRIDSIZE      32863
#define ID_VIEW_DISC2           32865
#define ID_HELP_CONTENTS        32868
#define ID_LAYOUT_UNITS         32889
#define ID_BAR_UNDO             32998
#define ID_BAR_REDO             32999
#define ID_EDIT_CUTOBJECT       33001
#define ID_EDIT_COPYOBJECT      33002
#define ID_EDIT_PASTEOBJECT     33003
#define ID_EDIT_DELETEOBJECT    33004

// Printing: the Print dialog, the CD Printer Properties dialog and the calibration command.
#define ID_FILE_PRINTCALIBRATION    32870
#define IDD_CDPRINTER               439
#define IDD_PRINT                   1539
#define IDT_TRAY_LIST               1047
#define IDC_CDPRINTER               1038
#define IDC_CDPRINTER_NOTE1         1062
#define IDC_CDPRINTER_NOTE2         1119
#define IDC_CDPRINTER_GROUP         1120
#define IDC_CDPRINTER_TRAY_GROUP    1121
#define IDC_CDPRINTER_HELP          1126
#define IDC_CDPRINTER_PROPERTIES    1127
#define IDC_DONTSHOWAGAIN           1137
#define IDC_CDPRINTER_TRAY          1200
#define IDC_CALIBRATION_GROUP       1062
#define IDC_OFFSET_HORZ_LABEL       1119
#define IDC_OFFSET_HORZ             1071
#define IDC_OFFSET_VERT_LABEL       1120
#define IDC_OFFSET_VERT             1082
#define IDC_COPIES_LABEL            1170
#define IDC_COPIES                  1154
#define IDC_TOTALPAGES              1202
// The Print dialog's up-downs.
#define IDC_OFFSET_HORZ_SPIN        1161
#define IDC_OFFSET_VERT_SPIN        1162
#define IDC_COPIES_SPIN             1163
// The Print dialog's printer, tabs, part choices, copies group and buttons.
#define IDC_PRINTER_PROPERTIES      1025
#define IDC_LABELS_GROUP            1072
#define IDC_PRINTER_GROUP           1075
#define IDC_PRINT_FRONT_CHECK       1116
#define IDC_PRINT_FRONT             1126
#define IDC_PRINT_BACK              1127
#define IDC_PRINT_DISC1             1128
#define IDC_PRINT_DISC2             1129
#define IDC_HELPBUTTON              1130
#define IDC_PRINT_BACK_CHECK        1132
#define IDC_PRINT_DISC1_CHECK       1133
#define IDC_PRINT_DISC2_CHECK       1134
#define IDC_PRINTER_NAME            1139
#define IDC_COPIES_GROUP            1201
#define IDC_CALIBRATION_HINT        1203
#define IDC_PRINT_TABS              1204
// The Print dialog's pages and the sheet-picture timers of its tab control.
#define IDD_PRINTPAGE_FRONT         398
#define IDD_PRINTPAGE_BACK          399
#define IDD_PRINTPAGE_DISC          400
#define IDC_PREVIEW                 1126
#define IDC_LABELPAPER_LABEL        1062
#define IDC_LABELPAPER              1038
#define IDC_EDITPAPER               1127
#define IDC_BORDER_LABEL            1119
#define IDC_BORDER                  1200
#define IDC_OVERLAP_LABEL           1120
#define IDC_OVERLAP                 1176
#define IDC_DISCPOSITION_LABEL      1121
#define IDC_DISCPOSITION            1205
#define IDC_CDPRINTERPROPS          1129
#define IDT_SHEET_FRONT             1104
#define IDT_SHEET_BACK              1106
#define IDT_SHEET_DISC              1107
#define UWM_LAYOUTPREVIEW           (0x0400 + 65)   // a page places its preview after painting
// The main frame: its bars and panels, image lists, cursor and commands.
#define IDB_MAINBAR             246
#define IDB_ICONS16_DISABLED    264
#define IDB_READCD_ICONS        272
#define IDB_MAINBAR_HOT         348
#define IDB_MAINBAR_DISABLED    358
#define IDB_PROPBAR             413
#define IDB_PROPBAR_HOT         414
#define IDB_DOCTYPE_ICONS       433
#define IDW_TEXTEDITOR          1048
#define IDW_COLORTOOLBAR        1053
#define IDW_MAINTOOLBAR         1054
#define IDW_IMAGES              1057
#define IDW_PROPERTIESTOOLBAR   1060
#define ID_READCD               32828
#define ID_FILE_SAVEASDEFAULT 32845
#define ID_VIEW_MAINTOOLBAR     32846
#define ID_LAYOUT_CHANGEPAPER   32867
#define ID_VIEW_IMAGETOOLBAR    32877
#define ID_VIEW_COLORTOOLBAR    32938
#define ID_VIEW_PROPERTIESTOOLBAR 32945
#define ID_BAR_INSERT           32997   // the Main tool bar's Insert drop-down
#define ID_VIEW_TEXTEDITOR      33015
#define ID_FILE_EXPORTIMAGE     33016
#define ID_HELP_WEBSITE         33018

// The Properties tool bar's buttons and the controls on its separators, by command id.
#define ID_PROP_BOLD            32939
#define ID_PROP_ITALIC          32940
#define ID_PROP_UNDERLINE       32941
#define ID_PROP_ALIGNLEFT       32942
#define ID_PROP_ALIGNCENTER     32943
#define ID_PROP_ALIGNRIGHT      32944
#define ID_PROP_FONTNAME        32946
#define ID_PROP_FONTSIZE        32947
#define ID_PROP_TRACKLAYOUT     32948
#define ID_PROP_ANGLE           32949
#define ID_PROP_TRACKNUMBERS    32950
#define ID_PROP_WRAPPING        32951
#define ID_PROP_LINKING         32952
#define ID_PROP_BRINGTOFRONT    32953
#define ID_PROP_SETBACKGROUND   32954
#define ID_PROP_ASPECT          32955
#define ID_PAGE_CHANGEPAPER     32987
#define ID_PROP_DISCPOSITION    32988
#define ID_PROP_TEXTMARGIN      32992
#define ID_PROP_EDITDIMENSIONS  33017
#define ID_PROP_HUE             33019
#define ID_PROP_SATURATION      33020
#define ID_PROP_LIGHTNESS       33021

// Register the dialog templates, accelerator tables, menus and the string table; the
// application does it once at construction.
void RegisterDialogTemplates();
void RegisterAcceleratorTables();
void RegisterMenuTemplates();
void RegisterStringTable();

// Export of a label part to an image file, and the label-part preview button.
#define UWM_PREVIEWCLICK        (0x0400 + 64)   // lParam: a new int[2] (x, y) the receiver frees
#define IDT_PREVIEW_ZOOM        1063
#define IDD_EXPORTIMAGE         440
#define IDC_EXPORT_PART         1038
#define IDC_EXPORT_SETTINGS     1062
#define IDC_EXPORT_PREVIEWGROUP 1119
#define IDC_EXPORT_PARTLABEL    1120
#define IDC_EXPORT_TYPELABEL    1121
#define IDC_EXPORT_PREVIEW      1126
#define IDC_EXPORT_DPILABEL     1166
#define IDC_EXPORT_BORDERLABEL  1168
#define IDC_EXPORT_OVERLAPLABEL 1170
#define IDC_EXPORT_SIZEGROUP    1171
#define IDC_EXPORT_PIXELS       1173
#define IDC_EXPORT_DPI          1176
#define IDC_EXPORT_BORDER       1177
#define IDC_EXPORT_OVERLAP      1178
#define IDC_EXPORT_TYPE         1200
#define IDC_EXPORT_LENGTH       1201
#define IDT_EXPORT_PROGRESS     1061
#define IDT_EXPORT_PREVIEW      1062
