#pragma once
// The real main window with a project that holds a ladder program and two IL
// programs after it, for the IL view's window tests: both editors are
// registered, the first IL program is shown, and its rows are filled from
// lines as an IL program holds them.
#include "controls/ui/CXListCtrl.h"
#include "core/il/CBooleanProgram.h"
#include "editors/il/ui/CBooleanView.h"
#include "editors/ladder/ui/LadderViewFixture.h"

#include <QApplication>
#include <QtTest/QTest>

namespace qv::test {

class ILViewWindow : public LadderViewWindow {
protected:
    void SetUp() override {
        LadderViewWindow::SetUp();
        RegisterILEditor();
        ProjectDocument& doc = Doc();
        firstIL = doc.InsertNewProgram(-1, "il1", 2);
        secondIL = doc.InsertNewProgram(-1, "il2", 2);
        ASSERT_GE(firstIL, 1);
        ASSERT_GE(secondIL, 2);
        window.Frame().BuildProjectTree();
        Activate(firstIL);
        ASSERT_NE(IL(), nullptr);
    }

    ProjectDocument& Doc() { return *window.Frame().GetProjectDoc(); }
    // The view the main window shows now, when it is the IL view.
    CBooleanView* IL() { return window.findChild<CBooleanView*>(); }
    CXListCtrl& List() { return IL()->List(); }
    CBooleanProgram& ILProgram() { return *Doc().GetActiveILProgram(); }

    void Activate(int32_t index) {
        window.Frame().ActivateProgram(index);
        QApplication::processEvents();
    }

    // The shown IL program holds these lines (statements, ";" device
    // comments, "<" output comments, "*" line comments); the view shows them
    // with their comment lines.
    CBooleanProgram& FillIL(const std::vector<std::string>& lines) {
        CBooleanProgram& program = ILProgram();
        program.Rows() = IlRows(lines);
        program.commentsShown = 1;
        IL()->RebuildList();
        QApplication::processEvents();
        return program;
    }

    // The texts of the list's item, columns 0 to 8, as the user reads them.
    std::vector<std::string> ItemTexts(int32_t item) {
        std::vector<std::string> texts;
        for (int32_t column = 0; column < kILGridColumns; ++column)
            texts.push_back(List().Content().ItemText(item, column));
        return texts;
    }

    // The items the list shows highlighted, top down.
    std::vector<int32_t> Highlighted() {
        std::vector<int32_t> items;
        for (int32_t item = List().Content().NextSelected(); item >= 0;
             item = List().Content().NextSelected(item))
            items.push_back(item);
        return items;
    }

    int32_t firstIL = -1;
    int32_t secondIL = -1;
};

} // namespace qv::test
