#pragma once
// What a user does, for tests: typing any character (QTest types ASCII
// only), bringing a window to the front, and acting on a modal window as
// soon as it shows (message boxes and file choosers that the code under
// test opens and waits on).
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <functional>

namespace qv::test {

// Types the text into the widget one key a character, ASCII through QTest's
// keys and every other character as a key with that text, as an input
// method delivers it.
inline void TypeText(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClicks(widget, QString(c));
            continue;
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// Shows the window and waits until it is the active one, so that focus
// moves inside it as with a user.
inline bool ShowActive(QWidget& window) {
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

// Runs act once on the first modal widget of type T that becomes active
// (shown, and the window keys go to).
// The watch goes on until then; delete the timer returned to end it sooner
// (a test that expects no such window must, or the watch outlives it).
template <typename T> QPointer<QTimer> WhenModal(std::function<void(T*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        auto* widget = qobject_cast<T*>(QApplication::activeModalWidget());
        // Once it shows and has the keyboard, as a user meets it.
        if (!widget || !widget->isVisible() || !widget->isActiveWindow()) return;
        timer->stop();
        timer->deleteLater();
        act(widget);
    });
    timer->start();
    return timer;
}

} // namespace qv::test
