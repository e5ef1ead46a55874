#pragma once
// What the parameter dialogs' tests share: a project of a model, the
// scripted message boxes and the resource library.
#include "params/ParamsTestSupport.h"
#include "params/ui/ParamDialogContext.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/UserInput.h"
#include "support/ResourceLibrary.h"
#include "support/ScriptedUiServices.h"
#include "support/ui/Screenshot.h"

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace qv::test {

class ParamsUiTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseResourceLibrary();
        UseModel(0);
    }
    void UseModel(int32_t modelCode) {
        doc = ParamsDocument(modelCode);
        context.doc = doc.get();
        context.family = ModelModeOf(modelCode);
        context.ids = &ids;
    }
    void AddModules(std::initializer_list<int32_t> kinds) {
        for (int32_t kind : kinds) {
            ExpansionModule m;
            m.kind = kind;
            doc->modules.push_back(m);
        }
        AssignModuleAddresses(doc->baseUnit, doc->modules);
    }
    static void Click(QWidget& window, int id) {
        QWidget* control = FindControl(window, id);
        ASSERT_NE(control, nullptr) << id;
        QTest::mouseClick(control, Qt::LeftButton);
    }
    // Clicks a radio button on its indicator (a button stretched by its
    // layout takes clicks on its indicator and text only).
    static void ClickRadio(QWidget& window, int id) {
        QWidget* radio = FindControl(window, id);
        ASSERT_NE(radio, nullptr) << id;
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
    }
    static void Retype(QWidget& window, int id, const QString& text) {
        auto* edit = FindControl<QLineEdit>(window, id);
        ASSERT_NE(edit, nullptr) << id;
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        TypeText(edit, text);
    }

    ScriptedUiServices ui;
    std::unique_ptr<ProjectDocument> doc;
    StationIdentifications ids;
    ParamDialogContext context;
};

} // namespace qv::test
