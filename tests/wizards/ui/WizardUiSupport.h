#pragma once
// What the wizard dialogs' tests share: the resource library, scripted
// message boxes and typing and clicking into controls found by their ids.
#include "core/services/ResourceStrings.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtText.h"
#include "platform/qt/UserInput.h"
#include "support/ResourceLibrary.h"
#include "support/ScriptedUiServices.h"
#include "support/ui/Screenshot.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace qv::test {

class WizardUiTest : public ::testing::Test {
protected:
    void SetUp() override { UseResourceLibrary(); }

    static void Click(QWidget& window, int id) {
        QWidget* control = FindControl(window, id);
        ASSERT_NE(control, nullptr) << id;
        ASSERT_TRUE(control->isVisible() && control->isEnabled()) << id;
        QTest::mouseClick(control, Qt::LeftButton);
    }
    // A radio button or check box takes clicks on its indicator.
    static void ClickBox(QWidget& window, int id) {
        QWidget* box = FindControl(window, id);
        ASSERT_NE(box, nullptr) << id;
        ASSERT_TRUE(box->isVisible() && box->isEnabled()) << id;
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }
    // Types over the whole text: the first key replaces it, so a field that
    // refuses an empty text never sees one.
    static void Retype(QWidget& window, int id, const QString& text) {
        auto* edit = FindControl<QLineEdit>(window, id);
        ASSERT_NE(edit, nullptr) << id;
        edit->setFocus();
        edit->selectAll();
        TypeText(edit, text);
    }
    // Chooses a list entry with the keyboard, as the user would.
    static void Choose(QWidget& window, int id, int index) {
        auto* combo = FindControl<QComboBox>(window, id);
        ASSERT_NE(combo, nullptr) << id;
        ASSERT_TRUE(combo->isEnabled()) << id;
        combo->setFocus();
        while (combo->currentIndex() < index)
            QTest::keyClick(combo, Qt::Key_Down);
        while (combo->currentIndex() > index)
            QTest::keyClick(combo, Qt::Key_Up);
    }
    static QString TextOf(QWidget& window, int id) {
        auto* edit = FindControl<QLineEdit>(window, id);
        return edit ? edit->text() : QString("<none>");
    }
    static bool HasFocusAndSelection(QWidget& window, int id) {
        auto* edit = FindControl<QLineEdit>(window, id);
        return edit && edit->hasFocus() && edit->selectedText() == edit->text();
    }
    static void Shot(QWidget& window, const char* name) {
        EXPECT_FALSE(SaveScreenshot(window, name).isEmpty());
    }

    ScriptedUiServices ui;
};

} // namespace qv::test
