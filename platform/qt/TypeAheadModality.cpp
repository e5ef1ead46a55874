#include "platform/qt/TypeAheadModality.h"

#include "platform/qt/KeyboardFocus.h"

#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>

#include <algorithm>

namespace qv {

namespace {

bool IsKeyEvent(QEvent::Type type) {
    return type == QEvent::KeyPress || type == QEvent::KeyRelease;
}

// Input that a modal dialog keeps from the windows behind it; keys are
// forwarded instead.
bool IsBlockedInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

std::unique_ptr<QKeyEvent> CopyKey(const QKeyEvent& key) {
    return std::make_unique<QKeyEvent>(key.type(), key.key(), key.modifiers(), key.nativeScanCode(),
                                       key.nativeVirtualKey(), key.nativeModifiers(), key.text(),
                                       key.isAutoRepeat(), ushort(key.count()));
}

QWindow* TopWindowOf(QObject* object) {
    if (object->isWidgetType()) return static_cast<QWidget*>(object)->window()->windowHandle();
    if (object->isWindowType()) {
        auto* window = static_cast<QWindow*>(object);
        while (window->parent())
            window = window->parent();
        return window;
    }
    return nullptr;
}

} // namespace

TypeAheadModality::TypeAheadModality(QDialog& dialog) : QObject(&dialog), m_dialog(dialog) {}

TypeAheadModality::~TypeAheadModality() {
    qApp->removeEventFilter(this);
}

int TypeAheadModality::Exec() {
    if (m_running) return QDialog::Rejected;
    m_running = true;
    m_keyboardTaken = false;
    m_closing = false;
    m_blocked.clear();
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (window->isVisible() && window != m_dialog.windowHandle()) m_blocked.emplace_back(window);
    const QPointer<QWidget> previousFocus = QApplication::focusWidget();
    m_owner = QGuiApplication::focusWindow();
    if (!m_owner || !m_owner->isVisible()) {
        // The window system has not yet told the keyboard's move from a
        // window closed meanwhile (the previous dialog): the keys are for the
        // window the dialog is opened over.
        QWidget* parent = m_dialog.parentWidget();
        m_owner = parent ? parent->window()->windowHandle() : nullptr;
    }

    QPointer<QDialog> dialog(&m_dialog);
    QEventLoop loop;
    m_loop = &loop;
    // Installed before the dialog shows: the keys already queued for the
    // owner are caught too.
    qApp->installEventFilter(this);
    m_dialog.setResult(0);
    m_dialog.setWindowModality(Qt::NonModal);
    m_dialog.show();
    m_dialog.activateWindow();
    QTimer::singleShot(kActivationWaitMs, this, [this] { TakeKeyboard(); });
    if (m_dialog.isVisible()) loop.exec(QEventLoop::DialogExec);
    if (!dialog) return QDialog::Rejected;
    m_loop = nullptr;
    qApp->removeEventFilter(this);
    m_running = false;
    // Keys typed after the dialog closed go to the owner through the event
    // loop, once the caller has used the result.
    if (m_keyboardTaken && m_owner)
        for (std::unique_ptr<QKeyEvent>& key : m_held)
            QCoreApplication::postEvent(m_owner, key.release());
    m_held.clear();
    m_firstKeys = 0;
    m_blocked.clear();

    // The keyboard goes back to where the user typed before.
    if (previousFocus && previousFocus->isVisible()) {
        QWidget* window = previousFocus->window();
        if (!window->isActiveWindow()) window->activateWindow();
        previousFocus->setFocus(Qt::ActiveWindowFocusReason);
    }
    return m_dialog.result();
}

void TypeAheadModality::TypeFirst(const QString& text) {
    const QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
    const QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, text);
    if (!m_running) {
        // Shown without Exec(): typed once the showing has finished.
        QTimer::singleShot(0, this, [this, text] {
            Forward(QKeyEvent(QEvent::KeyPress, 0, Qt::NoModifier, text));
            Forward(QKeyEvent(QEvent::KeyRelease, 0, Qt::NoModifier, text));
        });
        return;
    }
    if (m_keyboardTaken) {
        Forward(press);
        Forward(release);
        return;
    }
    Hold(press, true);
    Hold(release, true);
}

void TypeAheadModality::BeforeHide() {
    if (!m_running || m_closing || !m_dialog.isVisible() || !m_owner || !m_owner->isVisible()) return;
    if (QGuiApplication::focusWindow() == m_owner) return;
    m_closing = true;
    QEventLoop wait;
    const QPointer<QWindow> owner = m_owner;
    connect(qApp, &QGuiApplication::focusWindowChanged, &wait, [&wait, owner](QWindow* focus) {
        if (focus == owner) wait.quit();
    });
    QTimer::singleShot(kActivationWaitMs, &wait, &QEventLoop::quit);
    MoveKeyboardTo(*owner);
    // The input that arrives meanwhile is taken now, while the dialog's
    // windows exist: a key the window system sent to one of them is dropped
    // once that window is destroyed. The keys are held for the owner, in the
    // order typed; what arrives after the owner has the keyboard is the
    // owner's anyway.
    wait.exec();
}

bool TypeAheadModality::IsBlocked(QObject* watched) const {
    QWindow* window = TopWindowOf(watched);
    if (!window) return false;
    return std::any_of(m_blocked.begin(), m_blocked.end(),
                       [window](const QPointer<QWindow>& blocked) { return blocked == window; });
}

bool TypeAheadModality::IsDialogWindow(QObject* watched) const {
    return watched->isWindowType() && watched == m_dialog.windowHandle();
}

void TypeAheadModality::Hold(const QKeyEvent& key, bool first) {
    if (first)
        m_held.insert(m_held.begin() + std::ptrdiff_t(m_firstKeys++), CopyKey(key));
    else
        m_held.push_back(CopyKey(key));
}

void TypeAheadModality::Forward(const QKeyEvent& key) {
    // Once the dialog has closed, the keys are the owner's again: kept, to
    // reach it after the caller has taken the dialog's result.
    if (!m_dialog.isVisible()) {
        Hold(key);
        return;
    }
    // Delivered to the dialog's window as the window system would: to its
    // open popup, else to its focus widget.
    if (QWindow* target = m_dialog.windowHandle()) {
        std::unique_ptr<QKeyEvent> copy = CopyKey(key);
        QCoreApplication::sendEvent(target, copy.get());
    }
}

void TypeAheadModality::TakeKeyboard() {
    if (m_keyboardTaken || !m_running) return;
    m_keyboardTaken = true;
    m_firstKeys = 0;
    // A key that closes the dialog leaves the rest held for the owner, with
    // the keys typed while it closes queued up behind them.
    while (!m_held.empty() && m_dialog.isVisible() && !m_closing) {
        const std::unique_ptr<QKeyEvent> key = std::move(m_held.front());
        m_held.pop_front();
        Forward(*key);
    }
}

bool TypeAheadModality::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == &m_dialog) {
        if (type == QEvent::Hide && m_loop) m_loop->quit();
        // Once the dialog has the keyboard the keys held are replayed, after
        // the activation has finished moving the focus.
        if (type == QEvent::WindowActivate && !m_keyboardTaken)
            QTimer::singleShot(0, this, [this] { TakeKeyboard(); });
        return false;
    }
    const bool open = m_dialog.isVisible();
    // Accepted or cancelled, and not yet returned to the caller: the keys are
    // the owner's, and the input meant for the dialog is no longer.
    const bool closing = m_closing || !open;
    if (IsKeyEvent(type)) {
        const auto& key = *static_cast<QKeyEvent*>(event);
        if (closing) {
            Hold(key);
            return true;
        }
        const bool blocked = IsBlocked(watched);
        // The window system sends keys to the window that had the keyboard
        // until the next one gets it: to a window closed meanwhile (the
        // dialog's completion list) as well.
        const bool closed = watched->isWindowType() && !static_cast<QWindow*>(watched)->isVisible();
        const bool early = !m_keyboardTaken && IsDialogWindow(watched);
        if (!blocked && !closed && !early) return false;
        if (m_keyboardTaken)
            Forward(key);
        else
            Hold(key);
        return true;
    }
    if (type == QEvent::ShortcutOverride) {
        // A key for a window behind the dialog is no shortcut there: it is
        // delivered as a key, and so forwarded; while closing, every key is
        // held as a key.
        if (!closing && !IsBlocked(watched)) return false;
        event->accept();
        return true;
    }
    if (type == QEvent::Close && event->spontaneous() && IsBlocked(watched)) {
        // The window behind the dialog stays open.
        event->ignore();
        return true;
    }
    if (closing) return IsBlockedInput(type);
    if (IsBlockedInput(type)) return IsBlocked(watched);
    if (type == QEvent::WindowActivate && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow() && IsBlocked(watched) && m_keyboardTaken) {
        // The user went to a window behind the dialog: the dialog stays in front.
        QTimer::singleShot(0, &m_dialog, [dialog = &m_dialog] {
            if (!dialog->isVisible()) return;
            dialog->raise();
            dialog->activateWindow();
        });
    }
    return false;
}

} // namespace qv
