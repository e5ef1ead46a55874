#pragma once
// Runs a dialog modal to the user without Qt's window modality, so that no
// key typed while it opens is lost.
//
// A dialog opened by a key is shown at once, but the window system keeps
// sending the next keys to the owner's window until the window manager
// activates the dialog. Under Qt's modality that window is blocked, and Qt
// drops those keys before any event filter sees them. Here the dialog is
// shown as an ordinary window, and a filter on the application keeps the
// program's other windows from input while it is up: their clicks, wheel,
// shortcuts and close requests are dropped, and the keys sent to them go to
// the dialog, in the order typed. Until the dialog is active (or
// kActivationWaitMs passed, for a window manager that never activates it)
// every key is held and then replayed in order, as if the dialog had had the
// keyboard from the start.
//
// Closing has the same gap the other way: keys typed after the closing one
// go to the dialog's windows until the window manager gives the owner the
// keyboard again. Once a window is unmapped the window system drops the keys
// for it, and once it is destroyed Qt drops those still queued for it. So
// the dialog moves the keyboard to the owner itself where the window system
// allows it, stays mapped until the owner has the keyboard (at most
// kActivationWaitMs) and takes the input that arrives meanwhile: from the
// closing key on, until the caller has the result, every key is held and
// then reaches the owner, in order and before the keys typed later.
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <deque>
#include <memory>
#include <vector>

class QDialog;
class QEventLoop;
class QKeyEvent;
class QWidget;
class QWindow;

namespace qv {

class TypeAheadModality : public QObject {
public:
    static constexpr int kActivationWaitMs = 300;

    explicit TypeAheadModality(QDialog& dialog);
    ~TypeAheadModality() override;

    // Shows the dialog and returns its result once it is closed, as
    // QDialog::exec() does.
    int Exec();
    // A key typed before the dialog opened (the one that opened it): it
    // comes before every key held. Call while the dialog shows (from its
    // show event); shown without Exec(), it is typed once the showing ends.
    void TypeFirst(const QString& text);
    // Called by the dialog's setVisible(false) before it hides: waits until
    // the owner has the keyboard again.
    void BeforeHide();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool IsBlocked(QObject* watched) const;
    bool IsDialogWindow(QObject* watched) const;
    void Hold(const QKeyEvent& key, bool first = false);
    void Forward(const QKeyEvent& key);
    void TakeKeyboard();

    QDialog& m_dialog;
    std::vector<QPointer<QWindow>> m_blocked; // the windows shown when it opened
    QPointer<QWindow> m_owner;                // the one that had the keyboard
    std::deque<std::unique_ptr<QKeyEvent>> m_held;
    size_t m_firstKeys = 0; // held keys that precede the rest
    QEventLoop* m_loop = nullptr;
    bool m_running = false;
    bool m_keyboardTaken = false;
    bool m_closing = false; // waiting for the owner to have the keyboard
};

} // namespace qv
