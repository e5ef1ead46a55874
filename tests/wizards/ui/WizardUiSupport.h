#pragma once
// What the wizard dialogs' tests share: the resource library, scripted
// message boxes, the model family, and clicks and typing on controls by id.
#include "core/controller/ControllerModel.h"
#include "core/services/ResourceStrings.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/UserInput.h"
#include "support/ResourceLibrary.h"
#include "support/ScriptedUiServices.h"
#include "support/ui/Screenshot.h"
#include "vorbix/Vorbix.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace qv::test {

class WizardUiTest : public ::testing::Test {
protected:
    // The conversion library follows the model family, as in the program, so
    // that the pages' statement checks answer for the family under test.
    void SetUp() override {
        UseResourceLibrary();
        savedMode = CurrentModel().ModelMode();
        savedLibraryMode = GetModeSerial();
        CurrentModel().SetModeListener([](int32_t mode) { ChangeModeSerial(mode); });
        UseFamily(0);
    }
    void TearDown() override {
        CurrentModel().SetModeListener({});
        CurrentModel().SetModelMode(savedMode);
        ChangeModeSerial(savedLibraryMode);
    }
    static void UseFamily(int32_t family) { CurrentModel().SetModelMode(family); }

    static void Click(QWidget& window, int id) {
        QWidget* control = FindControl(window, id);
        ASSERT_NE(control, nullptr) << id;
        ASSERT_TRUE(control->isVisible()) << id;
        QTest::mouseClick(control, Qt::LeftButton);
    }
    // Clicks a radio button or check box on its indicator.
    static void ClickBox(QWidget& window, int id) {
        QWidget* box = FindControl(window, id);
        ASSERT_NE(box, nullptr) << id;
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }
    static void Retype(QWidget& window, int id, const QString& text) {
        auto* edit = FindControl<QLineEdit>(window, id);
        ASSERT_NE(edit, nullptr) << id;
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        TypeText(edit, text);
    }
    // Chooses a list item with the keyboard, as a user steps through it.
    static void Choose(QWidget& window, int id, int index) {
        auto* list = FindControl<QComboBox>(window, id);
        ASSERT_NE(list, nullptr) << id;
        list->setFocus();
        while (list->currentIndex() < index)
            QTest::keyClick(list, Qt::Key_Down);
        while (list->currentIndex() > index)
            QTest::keyClick(list, Qt::Key_Up);
    }
    // Types over the whole text: the first key replaces it, so a field that
    // refuses an empty text never sees one.
    static void TypeOver(QWidget& window, int id, const QString& text) {
        auto* edit = FindControl<QLineEdit>(window, id);
        ASSERT_NE(edit, nullptr) << id;
        edit->setFocus();
        edit->selectAll();
        TypeText(edit, text);
    }
    static QString Text(QWidget& window, int id) { return FindControl<QLineEdit>(window, id)->text(); }
    static bool HasFocusAndSelection(QWidget& window, int id) {
        auto* edit = FindControl<QLineEdit>(window, id);
        return edit && edit->hasFocus() && edit->selectedText() == edit->text();
    }
    static bool Enabled(QWidget& window, int id) { return FindControl(window, id)->isEnabled(); }
    static void Shot(QWidget& window, const char* name) {
        EXPECT_FALSE(SaveScreenshot(window, name).isEmpty());
    }
    // The message last shown; empty when none.
    std::string LastMessage() const { return ui.shown.empty() ? std::string() : ui.shown.back(); }

    ScriptedUiServices ui;
    int32_t savedMode = 0;
    int32_t savedLibraryMode = 0;
};

} // namespace qv::test
