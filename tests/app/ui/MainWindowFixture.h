#pragma once
// The real main window over a temporary data folder, shown offscreen at
// 1000x700 with the resource library's texts and the compile hooks in place,
// its message boxes answered by the script. The frame class answers the
// new-project dialog; NewProjectFrame answers it with a given language.
// QueuedUiServices runs what workers post for the UI thread in the window's
// event loop, as the program does.
#include "app/ui/CMainFrame.h"
#include "compile/InstallCompileHooks.h"
#include "support/ResourceLibrary.h"
#include "support/ScriptedUiServices.h"
#include "support/TempDir.h"
#include "support/ui/Screenshot.h"

#include <QtCore/QMetaObject>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <utility>

namespace qv::test {

// Runs 'open' and closes every modal dialog it shows, recording their
// titles in order; with a screenshot prefix a screenshot of each is kept
// (prefix_1, prefix_2, ...).
inline QStringList DialogsShownBy(const std::function<void()>& open, const QString& screenshotPrefix = {}) {
    QStringList titles;
    QTimer watcher;
    watcher.setInterval(20);
    QObject::connect(&watcher, &QTimer::timeout, [&titles, &screenshotPrefix] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        titles << dialog->windowTitle();
        if (!screenshotPrefix.isEmpty())
            SaveScreenshot(*dialog, QStringLiteral("%1_%2").arg(screenshotPrefix).arg(titles.size()));
        dialog->reject();
    });
    watcher.start();
    open();
    watcher.stop();
    return titles;
}

// The new-project dialog answered with the model KVX03-20MR and language
// (0 IL, 1 ladder; a test may change it before the next new project).
template <int32_t Language> class NewProjectFrame : public CMainFrame {
public:
    using CMainFrame::CMainFrame;
    bool RunNewProjectDialog(NewProjectChoice& choice) override {
        choice = {"KVX03-20MR", language};
        return true;
    }
    int32_t language = Language;
};

// Message boxes answered from the script; work posted for the UI thread waits
// in the window's event loop, as in the program.
class QueuedUiServices : public ScriptedUiServices {
public:
    void PostToUiThread(std::function<void()> fn) override {
        QMetaObject::invokeMethod(qApp, std::move(fn), Qt::QueuedConnection);
    }
};

template <class Frame, class Services = ScriptedUiServices> class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseResourceLibrary();
        InstallCompileHooks();
        window.resize(1000, 700);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    Services ui;
    TempDir dir;
    Frame window{dir.Path()};
};

} // namespace qv::test
