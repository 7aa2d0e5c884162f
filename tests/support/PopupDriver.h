#pragma once
// Drives a pop-up menu's own event loop from a test, the way a user would: each step runs once
// a pop-up is open, and whatever is still open after the last step is closed, so a failing
// test never hangs in the menu. Qt-driving tests only.
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <functional>
#include <vector>

// Clicks the entry of the open pop-up whose text starts with strPrefix; false when no pop-up
// or no such entry is open.
inline bool ClickOpenMenuItem(const QString& strPrefix)
{
    auto* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!pMenu) return false;
    for (QAction* a : pMenu->actions()) {
        if (!a->text().startsWith(strPrefix)) continue;
        const QPointF pt = pMenu->actionGeometry(a).center();
        const QPointF g = pMenu->mapToGlobal(pt);
        QMouseEvent move(QEvent::MouseMove, pt, g, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(pMenu, &move);
        QMouseEvent press(QEvent::MouseButtonPress, pt, g, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pMenu, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, pt, g, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(pMenu, &release);
        return true;
    }
    return false;
}

class PopupDriver
{
public:
    explicit PopupDriver(std::vector<std::function<void()>> steps) : m_steps(std::move(steps))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* pPopup = QApplication::activePopupWidget();
            if (!pPopup) return;
            if (m_nNext < m_steps.size()) m_steps[m_nNext++]();
            else pPopup->close();
        });
        m_timer.start(30);
    }
private:
    std::vector<std::function<void()>> m_steps;
    size_t m_nNext = 0;
    QTimer m_timer;
};

// Runs the event loop until pred holds or ms have passed; answers pred.
template <class Pred> bool PumpEventsUntil(Pred pred, int ms = 2000)
{
    QElapsedTimer t;
    t.start();
    while (!pred() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return pred();
}
