#pragma once
// What a user does, for tests: typing any character (QTest types ASCII
// only), bringing a window to the front, and acting on a modal window as
// soon as it shows (message boxes and file choosers that the code under
// test opens and waits on), failing the test on one it did not expect.
#include <QtCore/QElapsedTimer>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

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

namespace detail {

// How long a modal window that no watch of the test waits for may stay up
// before the test fails: time for an answer the test gives some other way
// (a timer of its own), far short of ctest's timeout.
inline constexpr int kUnexpectedModalMs = 3000;

// The modal watches of the running test: the watches still waiting, the
// windows they acted on (which the test handles), and the guard that fails
// the test on a modal window nobody answers.
struct ModalWatchBook {
    struct Waiting {
        const QObject* timer;
        std::function<bool(QWidget*)> takes;
        const char* type;
    };
    const ::testing::TestInfo* test = nullptr;
    std::vector<Waiting> waiting;
    std::vector<QPointer<QWidget>> acted;
    QPointer<QTimer> guard;
    QPointer<QWidget> suspect;
    QElapsedTimer suspectSince;
};

inline ModalWatchBook& ModalWatches() {
    static ModalWatchBook book;
    return book;
}

inline const ::testing::TestInfo* RunningTest() {
    return ::testing::UnitTest::GetInstance()->current_test_info();
}

// A window the user meets: modal for the whole application (as exec()
// shows it), shown, and the one the keys go to.
inline QWidget* ActiveModalWindow() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || !modal->isActiveWindow()) return nullptr;
    return modal;
}

inline std::string DescribeWindow(QWidget* window) {
    std::string text = std::string(window->metaObject()->className()) + " \"" +
                       window->objectName().toStdString() + "\" titled \"" +
                       window->windowTitle().toStdString() + "\"";
    if (auto* box = qobject_cast<QMessageBox*>(window))
        text += " saying \"" + box->text().toStdString() + "\"";
    return text;
}

// Fails the test on an application-modal window that no watch of it waits
// for, nor has acted on, once it has stayed up kUnexpectedModalMs, and
// closes it, so that the code that opened it goes on and the test ends.
inline void CheckForUnexpectedModal() {
    ModalWatchBook& book = ModalWatches();
    QWidget* modal = ActiveModalWindow();
    const auto handled = [&] {
        if (modal->windowModality() != Qt::ApplicationModal) return true;
        for (const QPointer<QWidget>& window : book.acted)
            if (window == modal) return true;
        for (const ModalWatchBook::Waiting& watch : book.waiting)
            if (watch.takes(modal)) return true;
        return false;
    };
    if (!modal || handled()) {
        book.suspect = nullptr;
        return;
    }
    if (book.suspect != modal) {
        book.suspect = modal;
        book.suspectSince.start();
        return;
    }
    if (book.suspectSince.elapsed() < kUnexpectedModalMs) return;
    std::string waiting;
    for (const ModalWatchBook::Waiting& watch : book.waiting)
        waiting += std::string(waiting.empty() ? "" : ", ") + watch.type;
    ADD_FAILURE() << "A modal window opened that the test did not expect: " << DescribeWindow(modal)
                  << ". The test waits for " << (waiting.empty() ? std::string("no other window") : waiting)
                  << "; the window is closed so that the test goes on.";
    book.suspect = nullptr;
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    else
        modal->close();
}

// The book of the running test, started afresh for a new test, with its
// guard running.
inline ModalWatchBook& ModalWatchesOfThisTest() {
    ModalWatchBook& book = ModalWatches();
    if (book.test != RunningTest()) {
        if (book.guard) book.guard->deleteLater();
        book = ModalWatchBook();
        book.test = RunningTest();
    }
    if (!book.guard) {
        auto* guard = new QTimer;
        guard->setInterval(5);
        QObject::connect(guard, &QTimer::timeout, [guard] {
            if (ModalWatches().test != RunningTest()) {
                guard->stop();
                guard->deleteLater();
                return;
            }
            CheckForUnexpectedModal();
        });
        guard->start();
        book.guard = guard;
    }
    return book;
}

inline void EndWatch(const QObject* timer) {
    std::erase_if(ModalWatches().waiting,
                  [timer](const ModalWatchBook::Waiting& watch) { return watch.timer == timer; });
}

} // namespace detail

// Runs act once on the first modal widget of type T that becomes active
// (shown, and the window keys go to). The watch ends with the test that
// made it; delete the timer returned to end it sooner.
//
// A test that watches for modal windows answers every one the code opens:
// a window modal for the whole application that no watch of the test waits
// for (nor has acted on) and that nothing else answers fails the test,
// naming the window, and is closed, so that the test ends at once instead
// of waiting in it.
template <typename T> QPointer<QTimer> WhenModal(std::function<void(T*)> act) {
    detail::ModalWatchBook& book = detail::ModalWatchesOfThisTest();
    auto* timer = new QTimer;
    timer->setInterval(5);
    const ::testing::TestInfo* test = book.test;
    book.waiting.push_back({timer, [](QWidget* widget) { return qobject_cast<T*>(widget) != nullptr; },
                            T::staticMetaObject.className()});
    QObject::connect(timer, &QObject::destroyed, [timer] { detail::EndWatch(timer); });
    QObject::connect(timer, &QTimer::timeout, [timer, act, test] {
        if (detail::RunningTest() != test) {
            timer->stop();
            timer->deleteLater();
            return;
        }
        auto* widget = qobject_cast<T*>(detail::ActiveModalWindow());
        // Once it shows and has the keyboard, as a user meets it.
        if (!widget) return;
        timer->stop();
        timer->deleteLater();
        detail::EndWatch(timer);
        detail::ModalWatches().acted.push_back(widget);
        act(widget);
    });
    timer->start();
    return timer;
}

} // namespace qv::test
