#pragma once
// The view's commands behind ILKeyCommands, logged by name; the insert-row
// command inserts its NOP row at the first selected item as the view's does.
#include "core/il/CBooleanProgram.h"
#include "editors/il/ILEditor.h"
#include "editors/il/ILKeyCommands.h"

#include <string>
#include <vector>

namespace qv::test {

class FakeILKeyCommands : public ILKeyCommands {
public:
    explicit FakeILKeyCommands(ILEditor& editor) : m_editor(editor) {}

    std::vector<std::string> log;
    // False: the insert-row command inserts nothing.
    bool insertWorks = true;

    void OnInsertRow() override {
        log.push_back("insert");
        CBooleanProgram* program = m_editor.Program();
        const int32_t item = m_editor.FirstSelected();
        if (!insertWorks || !program || item < 0) return;
        const int32_t row = m_editor.ItemToRow(item);
        program->InsertRow(row, ILNewRow::Nop, "");
        m_editor.RecordAction(ILUndoKind::Insert, row, {program->Rows()[size_t(row)]});
        m_editor.RefreshList(item, m_editor.StepOfItem(item));
    }
    void OnDeleteRows() override { log.push_back("delete"); }
    void OnSelectAll() override { log.push_back("selectAll"); }
    void OnCopy() override { log.push_back("copy"); }
    void OnPaste() override { log.push_back("paste"); }
    void OnCut() override { log.push_back("cut"); }
    void OnUndo() override { log.push_back("undo"); }
    void EditTextRow(int32_t kind, int32_t item) override {
        log.push_back("text " + std::to_string(kind) + " " + std::to_string(item));
    }

private:
    ILEditor& m_editor;
};

} // namespace qv::test
