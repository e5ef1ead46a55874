#pragma once
// A hook that sees a window's events before the window does. Several hooks
// may watch one window: the one hooked last sees an event first, then the
// one before it, and the window itself last, unless a hook swallows it. A
// hook comes off when it is unhooked, destroyed, or its window is destroyed;
// unhooking or destroying it afterwards does nothing to the window.
#include <QObject>
#include <QPointer>

namespace qv {

class CSubclassWnd : public QObject {
    Q_OBJECT
public:
    explicit CSubclassWnd(QObject* parent = nullptr);
    ~CSubclassWnd() override;

    // Hooks this on window, off whatever it watched before; null only unhooks.
    bool HookWindow(QObject* window);
    QObject* HookedWindow() const { return m_window; }

protected:
    // Sees each event of the hooked window; returns true to swallow it (the
    // hooks before this one and the window then never see it). Passes every
    // event on by default.
    virtual bool WindowProc(QObject* window, QEvent* event);

private:
    bool eventFilter(QObject* watched, QEvent* event) override;

    QPointer<QObject> m_window;
};

} // namespace qv
