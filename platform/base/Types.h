/*
 * Defines the Windows scalar types, colour and word helpers, structures and font constants on
 * standard C++ types, so that code written against them builds elsewhere with the same sizes and
 * values. It holds only declarations, macros and constexpr functions and keeps no state.
 */
#pragma once
// The platform's basic scalar types, handles and small structures, with the values Windows gives them.
#include <cstdint>
#include <cstddef>

// BOOL is an int, so test it for zero or nonzero: a value of 2 is true but does not equal TRUE.
typedef int BOOL;
typedef unsigned char BYTE;
typedef unsigned short WORD;
typedef uint32_t DWORD;
// A fixed 32 bits, because long has 64 bits on 64-bit Linux and would change the size of the
// structures below.
typedef int32_t LONG;
typedef uint32_t ULONG;
typedef unsigned int UINT;
typedef int INT;
typedef char TCHAR;
typedef char CHAR;
// 16 bits as on Windows, whereas wchar_t has 32 on Linux, so the two cannot stand in for each
// other.
typedef uint16_t WCHAR;
typedef const char* LPCTSTR;
typedef const char* LPCSTR;
typedef char* LPTSTR;
typedef char* LPSTR;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef BYTE* LPBYTE;
typedef DWORD COLORREF;
// These integers are as wide as a pointer, so WPARAM, LPARAM and LRESULT can carry one without
// loss.
typedef intptr_t INT_PTR;
typedef uintptr_t UINT_PTR;
typedef intptr_t LONG_PTR;
typedef uintptr_t ULONG_PTR;
typedef uintptr_t DWORD_PTR;
typedef UINT_PTR WPARAM;
typedef LONG_PTR LPARAM;
typedef LONG_PTR LRESULT;
typedef int64_t LONGLONG;
typedef uint64_t ULONGLONG;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
#ifndef _T
#define _T(x) x
#endif

constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b)
{
    // Red sits in the lowest byte: RGB(255, 128, 0) is 0x000080FF. The casts come before the
    // shifts, so blue is moved as an unsigned 32-bit value.
    return (COLORREF)r | ((COLORREF)g << 8) | ((COLORREF)b << 16);
}
constexpr BYTE GetRValue(COLORREF c) { return (BYTE)(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return (BYTE)((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return (BYTE)((c >> 16) & 0xFF); }

// For 0x12345678, LOWORD gives 0x5678 and HIWORD 0x1234; MAKELONG(0x5678, 0x1234) joins them
// again.
constexpr WORD LOWORD(DWORD v) { return (WORD)(v & 0xFFFF); }
constexpr WORD HIWORD(DWORD v) { return (WORD)((v >> 16) & 0xFFFF); }
constexpr BYTE LOBYTE(WORD v) { return (BYTE)(v & 0xFF); }
constexpr BYTE HIBYTE(WORD v) { return (BYTE)((v >> 8) & 0xFF); }
constexpr DWORD MAKELONG(WORD lo, WORD hi) { return (DWORD)lo | ((DWORD)hi << 16); }
constexpr WORD MAKEWORD(BYTE lo, BYTE hi) { return (WORD)(lo | (hi << 8)); }

struct POINT { LONG x; LONG y; };
struct SIZE { LONG cx; LONG cy; };
struct RECT { LONG left; LONG top; LONG right; LONG bottom; };
typedef RECT* LPRECT;
typedef const RECT* LPCRECT;
typedef POINT* LPPOINT;

#define LF_FACESIZE 32

// A logical font as the platform describes one; heights are in logical units,
// negative for the character height, positive for the cell height.
struct LOGFONT
{
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;      // tenths of a degree, counter-clockwise
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    // The array includes the terminating zero, which leaves 31 bytes for the name.
    CHAR lfFaceName[LF_FACESIZE];
};
typedef LOGFONT* LPLOGFONT;

#define FW_DONTCARE 0
#define FW_THIN 100
#define FW_EXTRALIGHT 200
#define FW_LIGHT 300
#define FW_NORMAL 400
#define FW_MEDIUM 500
#define FW_SEMIBOLD 600
#define FW_BOLD 700
#define FW_EXTRABOLD 800
#define FW_HEAVY 900

#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define SYMBOL_CHARSET 2

#define OUT_DEFAULT_PRECIS 0
#define OUT_TT_PRECIS 4
#define CLIP_DEFAULT_PRECIS 0
#define DEFAULT_QUALITY 0
#define ANTIALIASED_QUALITY 4
#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_DONTCARE 0x00
#define FF_ROMAN 0x10
#define FF_SWISS 0x20
#define FF_MODERN 0x30

#define MAX_PATH 260
