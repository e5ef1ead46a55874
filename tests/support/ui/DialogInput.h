#pragma once
// Input to a dialog as a user gives it: showing it, typing over an edit and
// clicking a button, each control found by its id.
#include "platform/qt/QtControls.h"
#include "platform/qt/UserInput.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace qv::test {

inline QLineEdit* EditOf(const QWidget& dialog, int id) {
    return FindControl<QLineEdit>(dialog, id);
}

inline void ShowDialog(QDialog& dialog) {
    ASSERT_TRUE(ShowActive(dialog));
}

inline void ClickButton(const QWidget& dialog, int id) {
    auto* button = FindControl<QPushButton>(dialog, id);
    ASSERT_NE(button, nullptr) << id;
    QTest::mouseClick(button, Qt::LeftButton);
}

inline void ClickOk(const QWidget& dialog) {
    ClickButton(dialog, kIdOk);
}

// Selects all of the edit's text, deletes it and types the text.
inline void Retype(QLineEdit* edit, const QString& text) {
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

} // namespace qv::test
