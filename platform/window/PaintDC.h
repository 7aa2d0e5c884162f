#pragma once
// The window device contexts: they draw into the window's backing image, which the window
// shows. CPaintDC is made in a WM_PAINT handler; CClientDC and CWindowDC at any other time.
#include "platform/gdi/Dc.h"
#include "platform/window/Wnd.h"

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
    HWND m_hWnd = nullptr;
};

class CWindowDC : public CClientDC
{
public:
    explicit CWindowDC(CWnd* pWnd) : CClientDC(pWnd) {}
};

class CPaintDC : public CClientDC
{
public:
    explicit CPaintDC(CWnd* pWnd);
    PAINTSTRUCT m_ps;
};

// Attaches a context to a window's backing image; changes show at the next paint. Platform use.
void AttachWindowDC(CDC* pDC, CWnd* pWnd);
