/*
 * Gives windows, controls and their owners one shared set of numbers: messages, notification
 * codes, style and state bits, and standard command ids. It holds macros only, so the rules lie in
 * how values relate: some names share a number, some form runs that code can test as a range, and
 * some are bits to be combined. The same number can mean different things to different window
 * classes, so a code has meaning only together with the kind of window that sends or receives it.
 */
#pragma once
// Window message numbers and control notification codes, with the platform's values.
#include "platform/window/WinDef.h"

#define WM_NULL             0x0000
#define WM_CREATE           0x0001
#define WM_DESTROY          0x0002
#define WM_MOVE             0x0003
#define WM_SIZE             0x0005
#define WM_ACTIVATE         0x0006
#define WM_SETFOCUS         0x0007
#define WM_KILLFOCUS        0x0008
#define WM_ENABLE           0x000A
#define WM_SETREDRAW        0x000B
#define WM_SETTEXT          0x000C
#define WM_GETTEXT          0x000D
#define WM_GETTEXTLENGTH    0x000E
#define WM_PAINT            0x000F
#define WM_CLOSE            0x0010
#define WM_QUIT             0x0012
#define WM_ERASEBKGND       0x0014
#define WM_SYSCOLORCHANGE   0x0015
#define WM_SHOWWINDOW       0x0018
#define WM_SETTINGCHANGE    0x001A
#define WM_ACTIVATEAPP      0x001C
#define WM_SETCURSOR        0x0020
#define WM_MOUSEACTIVATE    0x0021
#define WM_GETMINMAXINFO    0x0024
#define WM_DRAWITEM         0x002B
#define WM_MEASUREITEM      0x002C
#define WM_SETFONT          0x0030
#define WM_GETFONT          0x0031
#define WM_WINDOWPOSCHANGING 0x0046
#define WM_WINDOWPOSCHANGED 0x0047
#define WM_NOTIFY           0x004E
#define WM_HELP             0x0053
#define WM_CONTEXTMENU      0x007B
#define WM_GETICON          0x007F
#define WM_SETICON          0x0080
#define WM_NCCREATE         0x0081
#define WM_NCDESTROY        0x0082
#define WM_NCCALCSIZE       0x0083
#define WM_NCHITTEST        0x0084
#define WM_NCPAINT          0x0085
#define WM_GETDLGCODE       0x0087
// The non-client mouse messages carry a hit-test code in wParam and screen coordinates in lParam;
// the client ones from WM_MOUSEMOVE on carry key flags and client coordinates.
#define WM_NCMOUSEMOVE      0x00A0
#define WM_NCLBUTTONDOWN    0x00A1
#define WM_NCLBUTTONUP      0x00A2
#define WM_NCLBUTTONDBLCLK  0x00A3
#define WM_NCRBUTTONDOWN    0x00A4
#define WM_NCRBUTTONUP      0x00A5
#define WM_NCRBUTTONDBLCLK  0x00A6
#define WM_NCMBUTTONDOWN    0x00A7
#define WM_NCMBUTTONUP      0x00A8
#define WM_NCMBUTTONDBLCLK  0x00A9
#define WM_KEYDOWN          0x0100
#define WM_KEYUP            0x0101
#define WM_CHAR             0x0102
// Keys pressed with Alt held arrive as the SYS messages, so a handler of WM_KEYDOWN alone does not
// see them.
#define WM_SYSKEYDOWN       0x0104
#define WM_SYSKEYUP         0x0105
#define WM_SYSCHAR          0x0106
#define WM_INITDIALOG       0x0110
#define WM_COMMAND          0x0111
#define WM_SYSCOMMAND       0x0112
#define WM_TIMER            0x0113
#define WM_HSCROLL          0x0114
#define WM_VSCROLL          0x0115
// Comes before the pop-up is shown, which is the moment to set its items' checks and enabled
// states.
#define WM_INITMENUPOPUP    0x0117
#define WM_MENUSELECT       0x011F
// The seven colour messages run from 0x0132 to 0x0138 without a gap; the handler's answer is the
// brush for the background.
#define WM_CTLCOLORMSGBOX   0x0132
#define WM_CTLCOLOREDIT     0x0133
#define WM_CTLCOLORLISTBOX  0x0134
#define WM_CTLCOLORBTN      0x0135
#define WM_CTLCOLORDLG      0x0136
#define WM_CTLCOLORSCROLLBAR 0x0137
#define WM_CTLCOLORSTATIC   0x0138
// Shares its number with WM_MOUSEMOVE, so one switch cannot have a case for both names.
#define WM_MOUSEFIRST       0x0200
#define WM_MOUSEMOVE        0x0200
#define WM_LBUTTONDOWN      0x0201
#define WM_LBUTTONUP        0x0202
#define WM_LBUTTONDBLCLK    0x0203
#define WM_RBUTTONDOWN      0x0204
#define WM_RBUTTONUP        0x0205
#define WM_RBUTTONDBLCLK    0x0206
#define WM_MBUTTONDOWN      0x0207
#define WM_MBUTTONUP        0x0208
#define WM_MBUTTONDBLCLK    0x0209
#define WM_MOUSEWHEEL       0x020A
// The inclusive end of the mouse range, equal to WM_MOUSEWHEEL. WM_MOUSELEAVE (0x02A3) and the
// non-client messages fall outside a FIRST to LAST test.
#define WM_MOUSELAST        0x020A
#define WM_CAPTURECHANGED   0x0215
#define WM_MOUSELEAVE       0x02A3
#define WM_CUT              0x0300
#define WM_COPY             0x0301
#define WM_PASTE            0x0302
#define WM_CLEAR            0x0303
#define WM_UNDO             0x0304
// From here up to WM_APP the numbers belong to each window class, so a message in this range must
// go only to a window of the class that defines it.
#define WM_USER             0x0400
#define WM_APP              0x8000

// The framework's private messages
#define WM_IDLEUPDATECMDUI  0x0363
#define WM_INITIALUPDATE    0x0364
#define WM_KICKIDLE         0x036A

// Reflected messages: the parent hands a control's notification back to the control itself.
#define WM_REFLECT_BASE     0xBC00

// Dialog messages
#define DM_GETDEFID         (WM_USER + 0)
// Works out as 0x0401, a number another window class may use for something else; send it to
// dialogs only.
#define DM_SETDEFID         (WM_USER + 1)
// Stands in the high word of the answer to DM_GETDEFID when the dialog has a default button; the
// low word is then that button's id.
#define DC_HASDEFID         0x534B

// Button notifications and messages
#define BN_CLICKED          0
// Button notifications reach the parent in the high word of WM_COMMAND's wParam, with the
// control's id in the low word.
#define BN_DOUBLECLICKED    5
#define BN_SETFOCUS         6
#define BN_KILLFOCUS        7
#define BM_GETCHECK         0x00F0
#define BM_SETCHECK         0x00F1
#define BM_GETSTATE         0x00F2
#define BM_SETSTATE         0x00F3
#define BM_SETSTYLE         0x00F4
#define BM_CLICK            0x00F5
#define BST_UNCHECKED       0x0000
#define BST_CHECKED         0x0001
#define BST_INDETERMINATE   0x0002
// A bit added to the check state in BM_GETSTATE's answer, so mask before comparing: a checked,
// pressed button gives 0x0005, and 0x0005 & 0x0003 is BST_CHECKED.
#define BST_PUSHED          0x0004
#define BST_FOCUS           0x0008

// Edit notifications and messages
#define EN_SETFOCUS         0x0100
#define EN_KILLFOCUS        0x0200
#define EN_CHANGE           0x0300
#define EN_UPDATE           0x0400
#define EM_GETSEL           0x00B0
// Takes the start and end of the selection; 0 and -1 select the whole text.
#define EM_SETSEL           0x00B1
#define EM_SCROLLCARET      0x00B7
#define EM_GETLINECOUNT     0x00BA
#define EM_LINEINDEX        0x00BB
// Takes a character index, not a line number; EM_LINEINDEX turns a line into the index of its
// first character.
#define EM_LINELENGTH       0x00C1
#define EM_REPLACESEL       0x00C2
#define EM_GETLINE          0x00C4
#define EM_SETREADONLY      0x00CF
#define EM_LIMITTEXT        0x00C5
#define EM_LINEFROMCHAR     0x00C9
#define EM_POSFROMCHAR      0x00D6
#define EM_CHARFROMPOS      0x00D7

// Combo box notifications, messages and styles
#define CB_OKAY             0
// Negative because 0 is a valid item index; test for CB_ERR, not for zero.
#define CB_ERR              (-1)
#define CB_ERRSPACE         (-2)
// As a notification it travels in a 16-bit word and arrives as 0xFFFF, so it equals -1 only after
// a cast to short.
#define CBN_ERRSPACE        (-1)
#define CBN_SELCHANGE       1
#define CBN_DBLCLK          2
#define CBN_SETFOCUS        3
#define CBN_KILLFOCUS       4
#define CBN_DROPDOWN        7
#define CBN_CLOSEUP         8
#define CB_ADDSTRING        0x0143
#define CB_DELETESTRING     0x0144
#define CB_GETCOUNT         0x0146
#define CB_GETCURSEL        0x0147
// The caller's buffer needs room for CB_GETLBTEXTLEN's count plus the ending zero.
#define CB_GETLBTEXT        0x0148
#define CB_GETLBTEXTLEN     0x0149
#define CB_INSERTSTRING     0x014A
#define CB_RESETCONTENT     0x014B
#define CB_FINDSTRING       0x014C
#define CB_SELECTSTRING     0x014D
#define CB_SETCURSEL        0x014E
#define CB_SHOWDROPDOWN     0x014F
#define CB_GETITEMDATA      0x0150
#define CB_SETITEMDATA      0x0151
#define CB_GETDROPPEDSTATE  0x0157
#define CB_FINDSTRINGEXACT  0x0158
#define CB_GETDROPPEDWIDTH  0x015F
#define CB_SETDROPPEDWIDTH  0x0160
#define CBS_SIMPLE          0x0001L
#define CBS_DROPDOWN        0x0002L
// The three kinds are values of a two-bit field, not separate flags: 0x0003 also contains
// CBS_DROPDOWN, so compare (style & 0x0003) with the kind.
#define CBS_DROPDOWNLIST    0x0003L
#define CBS_OWNERDRAWFIXED  0x0010L
#define CBS_OWNERDRAWVARIABLE 0x0020L
#define CBS_AUTOHSCROLL     0x0040L
#define CBS_SORT            0x0100L
#define CBS_HASSTRINGS      0x0200L
#define CBS_NOINTEGRALHEIGHT 0x0400L

// Static notifications and messages
#define STN_CLICKED         0
#define STM_SETICON         0x0170
#define STM_GETICON         0x0171
#define STM_SETIMAGE        0x0172
#define STM_GETIMAGE        0x0173

// Owner-draw control types and states
#define ODT_BUTTON          4
#define ODT_STATIC          5
#define ODA_DRAWENTIRE      0x0001
#define ODA_SELECT          0x0002
#define ODA_FOCUS           0x0004
// The ODS values are bits that can come together, such as selected with focus (0x0011); test them
// with &.
#define ODS_SELECTED        0x0001
#define ODS_DISABLED        0x0004
#define ODS_FOCUS           0x0010
#define ODS_DEFAULT         0x0020
#define ODS_HOTLIGHT        0x0040

// Command-routing codes used by the framework's OnCmdMsg
#define CN_COMMAND          0
// The largest UINT, which no 16-bit notification code can equal. CN_COMMAND is 0 like BN_CLICKED,
// so menu commands and button clicks look alike to a command handler.
#define CN_UPDATE_COMMAND_UI ((UINT)(-1))

// The framework's standard command ids
#define ID_FILE_NEW         0xE100
#define ID_FILE_OPEN        0xE101
#define ID_FILE_CLOSE       0xE102
#define ID_FILE_SAVE        0xE103
#define ID_FILE_SAVE_AS     0xE104
#define ID_FILE_PRINT_SETUP 0xE106
#define ID_FILE_PRINT       0xE107
#define ID_FILE_PRINT_DIRECT 0xE108
#define ID_FILE_PRINT_PREVIEW 0xE109
#define ID_FILE_MRU_FILE1   0xE110
// The inclusive end of sixteen consecutive ids, so the entry's index is the id less
// ID_FILE_MRU_FILE1: 0xE112 gives 2.
#define ID_FILE_MRU_FILE16  0xE11F
#define ID_EDIT_COPY        0xE122
#define ID_EDIT_CUT         0xE123
#define ID_EDIT_PASTE       0xE125
#define ID_EDIT_UNDO        0xE12B
#define ID_EDIT_REDO        0xE12C
#define ID_APP_ABOUT        0xE140
#define ID_APP_EXIT         0xE141
#define ID_HELP             0xE146

#define AFX_IDW_PANE_FIRST  0xE900
// The four dock bars are consecutive in the order top, left, right, bottom.
#define AFX_IDW_DOCKBAR_TOP 0xE81B
#define AFX_IDW_DOCKBAR_LEFT 0xE81C
#define AFX_IDW_DOCKBAR_RIGHT 0xE81D
#define AFX_IDW_DOCKBAR_BOTTOM 0xE81E
