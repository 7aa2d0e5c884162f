/*
 * Declares the vocabulary that window code shares: handle types, message and placement records,
 * style and command constants, and helpers that pack two numbers into one message parameter.
 * Creation code fills a CREATESTRUCT and hands it round before the window exists; later calls pass
 * WINDOWPOS, WINDOWPLACEMENT or NMHDR through an LPARAM cast to a pointer. Many constants are
 * numbers inside a masked field and not single bits, so they must be masked and compared instead
 * of tested with &. Some share a value, and the kind of window or control decides which meaning
 * holds.
 */
#pragma once
// Window handles, styles, show commands and the small structures of the window layer, with the
// values the platform gives them.
#include "platform/base/Types.h"

// A handle type points to a structure that is declared but not defined here, so the compiler keeps
// an HWND apart from an HMENU and refuses to look inside either. Wnd.cpp casts a widget's address
// to HWND, so treat a handle as a key to look up.
struct HWND__;
typedef HWND__* HWND;
struct HMENU__;
typedef HMENU__* HMENU;
struct HICON__;
typedef HICON__* HICON;
// The same type as HICON, so two overloads cannot differ by icon and cursor alone.
typedef HICON HCURSOR;
struct HINSTANCE__;
typedef HINSTANCE__* HINSTANCE;
typedef UINT CLIPFORMAT;

struct MSG
{
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};
typedef MSG* LPMSG;

// CWnd::CreateEx fills this, lets PreCreateWindow and the creation hook change it, and only then
// reads it back. The same record, with those changes, is what WM_CREATE carries in lParam.
struct CREATESTRUCT
{
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    // For a child window this holds the control's ID cast to a handle, not a menu; CreateEx reads
    // it back as a number when WS_CHILD is set.
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    // Signed, while the styles are handled as DWORD elsewhere: WS_POPUP takes the top bit and
    // makes this value negative, so test bits with & and do not compare with < or >.
    LONG style;
    LPCSTR lpszName;
    LPCSTR lpszClass;
    DWORD dwExStyle;
};
typedef CREATESTRUCT* LPCREATESTRUCT;

struct WINDOWPLACEMENT
{
    UINT length;
    UINT flags;
    UINT showCmd;
    POINT ptMinPosition;
    POINT ptMaxPosition;
    RECT rcNormalPosition;
};

// The flags say which fields count: with SWP_NOMOVE the receiver ignores x and y, with SWP_NOSIZE
// it ignores cx and cy.
struct WINDOWPOS
{
    HWND hwnd;
    HWND hwndInsertAfter;
    int x;
    int y;
    int cx;
    int cy;
    UINT flags;
};
typedef WINDOWPOS* PWINDOWPOS;
typedef WINDOWPOS* LPWINDOWPOS;

// WM_NCCALCSIZE with wParam TRUE: rgrc[0] comes as the window's new rectangle (in its parent's
// client coordinates) and goes back as its client rectangle; rgrc[1] and rgrc[2] are the old
// window and client rectangles.
struct NCCALCSIZE_PARAMS
{
    RECT rgrc[3];
    PWINDOWPOS lppos;
};
typedef NCCALCSIZE_PARAMS* LPNCCALCSIZE_PARAMS;

// Notification records begin with this header, so a receiver can read lParam as an NMHDR first and
// cast to the larger type once code tells which one it is.
struct NMHDR
{
    HWND hwndFrom;
    UINT_PTR idFrom;
    UINT code;
};

// Window styles
#define WS_OVERLAPPED       0x00000000L
// WS_OVERLAPPED is 0 and cannot be tested with &: a window is overlapped when neither WS_POPUP nor
// WS_CHILD is set.
#define WS_POPUP            0x80000000L
#define WS_CHILD            0x40000000L
#define WS_MINIMIZE         0x20000000L
#define WS_VISIBLE          0x10000000L
#define WS_DISABLED         0x08000000L
#define WS_CLIPSIBLINGS     0x04000000L
#define WS_CLIPCHILDREN     0x02000000L
#define WS_MAXIMIZE         0x01000000L
// Two bits, WS_BORDER | WS_DLGFRAME. Test it with (style & WS_CAPTION) == WS_CAPTION, since a
// window with only WS_BORDER gives 0x00800000, which is not zero either.
#define WS_CAPTION          0x00C00000L
#define WS_BORDER           0x00800000L
#define WS_DLGFRAME         0x00400000L
#define WS_VSCROLL          0x00200000L
#define WS_HSCROLL          0x00100000L
#define WS_SYSMENU          0x00080000L
#define WS_THICKFRAME       0x00040000L
#define WS_GROUP            0x00020000L
#define WS_TABSTOP          0x00010000L
// Shares its bit with WS_GROUP, as WS_MAXIMIZEBOX does with WS_TABSTOP. On a child control the bit
// concerns keyboard navigation, on a captioned window the title-bar button.
#define WS_MINIMIZEBOX      0x00020000L
#define WS_MAXIMIZEBOX      0x00010000L
#define WS_OVERLAPPEDWINDOW (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)

#define WS_EX_DLGMODALFRAME 0x00000001L
#define WS_EX_TOPMOST       0x00000008L
#define WS_EX_TRANSPARENT   0x00000020L
#define WS_EX_TOOLWINDOW    0x00000080L
#define WS_EX_WINDOWEDGE    0x00000100L
#define WS_EX_CLIENTEDGE    0x00000200L
#define WS_EX_STATICEDGE    0x00020000L

// Dialog styles
#define DS_SETFONT          0x40L
#define DS_MODALFRAME       0x80L
#define DS_SYSMODAL         0x02L
#define DS_CENTER           0x0800L

// Button styles
#define BS_PUSHBUTTON       0x00000000L
#define BS_DEFPUSHBUTTON    0x00000001L
#define BS_CHECKBOX         0x00000002L
#define BS_AUTOCHECKBOX     0x00000003L
#define BS_RADIOBUTTON      0x00000004L
#define BS_3STATE           0x00000005L
#define BS_AUTO3STATE       0x00000006L
#define BS_GROUPBOX         0x00000007L
#define BS_AUTORADIOBUTTON  0x00000009L
#define BS_OWNERDRAW        0x0000000BL
// The button type is a number in the low four bits. BS_AUTORADIOBUTTON is 9, so 9 &
// BS_DEFPUSHBUTTON is 1 although it is no push button; mask first, then compare.
#define BS_TYPEMASK         0x0000000FL
#define BS_LEFT             0x00000100L
#define BS_RIGHT            0x00000200L
#define BS_CENTER           0x00000300L
#define BS_FLAT             0x00008000L

// Static styles
#define SS_LEFT             0x00000000L
#define SS_CENTER           0x00000001L
#define SS_RIGHT            0x00000002L
#define SS_ICON             0x00000003L
#define SS_BITMAP           0x0000000EL
#define SS_NOTIFY           0x00000100L
// SS_ICON is 3, which contains the bits of both SS_CENTER and SS_RIGHT, so static types too are
// compared after masking.
#define SS_TYPEMASK         0x0000001FL

// Edit styles
#define ES_LEFT             0x0000L
#define ES_CENTER           0x0001L
#define ES_RIGHT            0x0002L
#define ES_MULTILINE        0x0004L
#define ES_AUTOVSCROLL      0x0040L
#define ES_AUTOHSCROLL      0x0080L
#define ES_NOHIDESEL        0x0100L
#define ES_READONLY         0x0800L
#define ES_WANTRETURN       0x1000L
#define ES_NUMBER           0x2000L

// Show commands
#define SW_HIDE             0
#define SW_SHOWNORMAL       1
#define SW_NORMAL           1
#define SW_SHOWMINIMIZED    2
#define SW_SHOWMAXIMIZED    3
#define SW_MAXIMIZE         3
#define SW_SHOWNOACTIVATE   4
#define SW_SHOW             5
#define SW_MINIMIZE         6
#define SW_SHOWMINNOACTIVE  7
#define SW_SHOWNA           8
#define SW_RESTORE          9
#define SW_SHOWDEFAULT      10
#define SW_FORCEMINIMIZE    11
// The highest show command, equal to SW_FORCEMINIMIZE; it is not a short form of SW_MAXIMIZE,
// which is 3.
#define SW_MAX              11

// SetWindowPos flags
#define SWP_NOSIZE          0x0001
#define SWP_NOMOVE          0x0002
#define SWP_NOZORDER        0x0004
#define SWP_NOREDRAW        0x0008
#define SWP_NOACTIVATE      0x0010
#define SWP_FRAMECHANGED    0x0020
#define SWP_SHOWWINDOW      0x0040
#define SWP_HIDEWINDOW      0x0080
#define SWP_DRAWFRAME       SWP_FRAMECHANGED

// These four are markers and not windows. Compare against them before any handle lookup, and note
// that HWND_TOP is the same as a null handle.
#define HWND_TOP        ((HWND)0)
#define HWND_BOTTOM     ((HWND)1)
#define HWND_TOPMOST    ((HWND)-1)
#define HWND_NOTOPMOST  ((HWND)-2)

// Dialog and message box results
#define IDOK        1
#define IDCANCEL    2
#define IDABORT     3
#define IDRETRY     4
#define IDIGNORE    5
#define IDYES       6
#define IDNO        7
#define IDC_STATIC  (-1)

#define MB_OK               0x00000000L
#define MB_OKCANCEL         0x00000001L
#define MB_ABORTRETRYIGNORE 0x00000002L
#define MB_YESNOCANCEL      0x00000003L
#define MB_YESNO            0x00000004L
#define MB_RETRYCANCEL      0x00000005L
// Buttons sit in the low four bits and the icon in the next four: MB_YESNO | MB_ICONQUESTION is
// 0x24, which gives 4 under this mask and 0x20 under MB_ICONMASK.
#define MB_TYPEMASK         0x0000000FL
#define MB_ICONHAND         0x00000010L
#define MB_ICONQUESTION     0x00000020L
#define MB_ICONEXCLAMATION  0x00000030L
#define MB_ICONASTERISK     0x00000040L
#define MB_ICONERROR        MB_ICONHAND
#define MB_ICONSTOP         MB_ICONHAND
#define MB_ICONWARNING      MB_ICONEXCLAMATION
#define MB_ICONINFORMATION  MB_ICONASTERISK
#define MB_ICONMASK         0x000000F0L

// Mouse key flags in wParam of the mouse messages
#define MK_LBUTTON  0x0001
#define MK_RBUTTON  0x0002
#define MK_SHIFT    0x0004
#define MK_CONTROL  0x0008
#define MK_MBUTTON  0x0010

// Hit-test codes
#define HTERROR     (-2)
#define HTTRANSPARENT (-1)
#define HTNOWHERE   0
#define HTCLIENT    1
#define HTCAPTION   2
#define HTSYSMENU   3
#define HTGROWBOX   4
#define HTSIZE      HTGROWBOX
#define HTMENU      5
#define HTHSCROLL   6
#define HTVSCROLL   7
#define HTMINBUTTON 8
#define HTMAXBUTTON 9
#define HTLEFT      10
#define HTRIGHT     11
#define HTTOP       12
#define HTTOPLEFT   13
#define HTTOPRIGHT  14
#define HTBOTTOM    15
#define HTBOTTOMLEFT 16
#define HTBOTTOMRIGHT 17
#define HTBORDER    18
#define HTREDUCE    HTMINBUTTON
#define HTZOOM      HTMAXBUTTON
#define HTCLOSE     20
#define HTHELP      21

// Virtual keys
#define VK_LBUTTON  0x01
#define VK_RBUTTON  0x02
#define VK_CANCEL   0x03
#define VK_MBUTTON  0x04
#define VK_BACK     0x08
#define VK_TAB      0x09
#define VK_CLEAR    0x0C
#define VK_RETURN   0x0D
#define VK_SHIFT    0x10
#define VK_CONTROL  0x11
#define VK_MENU     0x12
#define VK_PAUSE    0x13
#define VK_CAPITAL  0x14
#define VK_ESCAPE   0x1B
#define VK_SPACE    0x20
#define VK_PRIOR    0x21
#define VK_NEXT     0x22
#define VK_END      0x23
#define VK_HOME     0x24
#define VK_LEFT     0x25
#define VK_UP       0x26
#define VK_RIGHT    0x27
#define VK_DOWN     0x28
#define VK_SNAPSHOT 0x2C
#define VK_INSERT   0x2D
#define VK_DELETE   0x2E
#define VK_HELP     0x2F
#define VK_NUMPAD0  0x60
#define VK_MULTIPLY 0x6A
#define VK_ADD      0x6B
#define VK_SEPARATOR 0x6C
#define VK_SUBTRACT 0x6D
#define VK_DECIMAL  0x6E
#define VK_DIVIDE   0x6F
#define VK_APPS     0x5D
// Function keys are consecutive, so F5 is VK_F1 + 4, or 0x74, and F24 ends the run at 0x87.
#define VK_F1       0x70
#define VK_F24      0x87
#define VK_NUMLOCK  0x90
#define VK_SCROLL   0x91
#define VK_OEM_1    0xBA
#define VK_OEM_PLUS 0xBB
#define VK_OEM_COMMA 0xBC
#define VK_OEM_MINUS 0xBD
#define VK_OEM_PERIOD 0xBE
#define VK_OEM_2    0xBF
#define VK_OEM_3    0xC0
#define VK_OEM_4    0xDB
#define VK_OEM_5    0xDC
#define VK_OEM_6    0xDD
#define VK_OEM_7    0xDE

// Window field indexes for GetWindowLong
#define GWL_STYLE   (-16)
#define GWL_EXSTYLE (-20)
#define GWL_ID      (-12)

// Icon sizes for WM_SETICON
#define ICON_SMALL  0
#define ICON_BIG    1

#define WPF_RESTORETOMAXIMIZED 0x0002

// System metrics
#define SM_CXSCREEN     0
#define SM_CYSCREEN     1
#define SM_CXVSCROLL    2
#define SM_CYHSCROLL    3
#define SM_CYCAPTION    4
#define SM_CXBORDER     5
#define SM_CYBORDER     6
#define SM_CXDLGFRAME   7
#define SM_CYDLGFRAME   8
#define SM_CXICON       11
#define SM_CYICON       12
#define SM_CXEDGE       45
#define SM_CYEDGE       46
#define SM_CXSMICON     49
#define SM_CYSMICON     50

#define SPI_GETWORKAREA 0x0030
#define SPI_GETGRADIENTCAPTIONS 0x1008

// Scroll bars: which bar, what the user did with it, and the styles of a scroll-bar control.
#define SB_HORZ             0
#define SB_VERT             1
#define SB_CTL              2
#define SB_BOTH             3
#define SB_LINEUP           0
// Horizontal and vertical names share their numbers; the message or the bar tells the direction,
// not the code.
#define SB_LINELEFT         0
#define SB_LINEDOWN         1
#define SB_LINERIGHT        1
#define SB_PAGEUP           2
#define SB_PAGELEFT         2
#define SB_PAGEDOWN         3
#define SB_PAGERIGHT        3
#define SB_THUMBPOSITION    4
#define SB_THUMBTRACK       5
#define SB_TOP              6
#define SB_LEFT             6
#define SB_BOTTOM           7
#define SB_RIGHT            7
#define SB_ENDSCROLL        8
#define SBS_HORZ            0x0000
#define SBS_VERT            0x0001
#define SBS_TOPALIGN        0x0002
#define SBS_LEFTALIGN       0x0002
#define SBS_BOTTOMALIGN     0x0004
#define SBS_RIGHTALIGN      0x0004
#define SIF_RANGE           0x0001
#define SIF_PAGE            0x0002
#define SIF_POS             0x0004
#define SIF_DISABLENOSCROLL 0x0008
#define SIF_TRACKPOS        0x0010
#define SIF_ALL             (SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS)

// fMask names the fields that are given or asked for; the others are left out of account.
struct SCROLLINFO
{
    UINT cbSize;
    UINT fMask;
    int nMin;
    int nMax;
    UINT nPage;
    int nPos;
    int nTrackPos;
};
typedef SCROLLINFO* LPSCROLLINFO;

// The cast to short keeps the sign: a low word of 0xFFFB reads as -5, not 65531. Coordinates left
// of or above the origin depend on it.
inline constexpr int GET_X_LPARAM(LPARAM lp) { return (int)(short)LOWORD((DWORD)lp); }
inline constexpr int GET_Y_LPARAM(LPARAM lp) { return (int)(short)HIWORD((DWORD)lp); }
// Keeps 16 bits of each number: -5 and 10 pack to 0x000AFFFB, but 70000 comes back as 4464. A size
// above 32767 must be read with LOWORD, as GET_X_LPARAM would turn 40000 into -25536.
inline constexpr LPARAM MAKELPARAM(int lo, int hi) { return (LPARAM)(DWORD)MAKELONG((WORD)lo, (WORD)hi); }
inline constexpr WPARAM MAKEWPARAM(int lo, int hi) { return (WPARAM)(DWORD)MAKELONG((WORD)lo, (WORD)hi); }
