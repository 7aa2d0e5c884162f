#pragma once
// CFrameWnd: a top-level window with a title.
#include "platform/base/Object.h"
#include <memory>

class QWidget;

#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_SHOW 5
#define SW_SHOWMAXIMIZED 3

class CFrameWnd : public CObject
{
public:
    CFrameWnd();
    ~CFrameWnd() override;

    BOOL Create(const char* lpszWindowName);
    BOOL ShowWindow(int nCmdShow);
    CString GetWindowText() const;
    QWidget* GetWidget() const { return m_pWidget.get(); }

private:
    std::unique_ptr<QWidget> m_pWidget;
};
