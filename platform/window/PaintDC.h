#pragma once
// The window device contexts: they draw into the window's backing image, which the window
// shows. CPaintDC is made in a WM_PAINT handler; CClientDC and CWindowDC at any other time.
// A client context's origin is the client area's corner and it draws nowhere else; a window
// context covers the whole window, its frame included, from the window's top-left corner.
#include "platform/gdi/Dc.h"
#include "platform/window/Wnd.h"

class QImage;

struct PAINTSTRUCT
{
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
};

class CClientDC : public CDC
{
public:
    explicit CClientDC(CWnd* pWnd);
    ~CClientDC() override;
protected:
    CClientDC(CWnd* pWnd, bool bWholeWindow);
    HWND m_hWnd = nullptr;
    QImage* m_pArea = nullptr;          // owned: the drawn part of the window's image, in place
};

class CWindowDC : public CClientDC
{
public:
    explicit CWindowDC(CWnd* pWnd) : CClientDC(pWnd, true) {}
};

class CPaintDC : public CClientDC
{
public:
    explicit CPaintDC(CWnd* pWnd);
    PAINTSTRUCT m_ps;
};
