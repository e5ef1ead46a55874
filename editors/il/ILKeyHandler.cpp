/*
 * Turns key presses and double clicks into calls on the statement entry, the view's commands or
 * the editor host. OnKeyDown tests in a fixed order: find, the editing check, Delete, the other
 * Ctrl keys, then plain keys. Typing and double clicks meet in EditSelectedItem, which picks the
 * editor by the row's kind.
 */
#include "editors/il/ILKeyHandler.h"

#include "controls/ListInputCodes.h"
#include "core/services/ResourceStrings.h"
#include "editors/il/ILEditor.h"
#include "editors/il/ILEditorHost.h"
#include "editors/il/ILKeyCommands.h"
#include "editors/il/ILSetValueRequest.h"
#include "editors/il/ILStatementEntry.h"

namespace qv {

ILKeyHandler::ILKeyHandler(ILEditor& editor, ILStatementEntry& entry, ILKeyCommands& commands)
    : m_editor(editor), m_entry(entry), m_commands(commands) {}

bool ILKeyHandler::OnKeyDown(uint32_t key, bool ctrl) {
    if (ctrl && key == 'F') {
        m_editor.Host().RunListFind();
        return true;
    }
    // Find is tested before this, so it works even while editing is refused; the keys below all
    // depend on it.
    if (!m_editor.EditingAllowed()) return false;
    if (key == Vk::Delete) {
        m_commands.OnDeleteRows();
        // Ctrl+Delete goes on to the default processing as well.
        return !ctrl;
    }
    // Remaining Ctrl combinations end here, so the Insert test below sees the plain key and
    // Ctrl+Insert inserts a row instead.
    if (ctrl) return OnCtrlKey(key);
    if (key == Vk::Insert) {
        ToggleInsertMode();
        return true;
    }
    if (key >= Vk::LetterA && key <= Vk::LetterZ) {
        // A letter's virtual-key code equals its capital character, so the entry opens with the
        // typed letter in upper case.
        EditSelectedItem(std::string(1, char(key)));
        return true;
    }
    if (key == Vk::Space) {
        EditSelectedItem(" ");
        return true;
    }
    if (key == Vk::Return) {
        EditSelectedItem("");
        return true;
    }
    return false;
}

void ILKeyHandler::OnLButtonDblClk() {
    if (m_editor.ProgramEditable() == 0 || m_editor.FirstSelected() < 0) return;
    if (!m_editor.ValueRowsShown()) {
        EditSelectedItem("");
        return;
    }
    // An item that yields no request opens no dialog.
    if (const std::optional<SetValueRequest> request =
            SetValueRequestOfItem(m_editor.Grid(), m_editor.FirstSelected()))
        m_editor.Host().OpenSetValueDialog(*request);
}

bool ILKeyHandler::OnCtrlKey(uint32_t key) {
    switch (key) {
    case Vk::Insert:
        m_commands.OnInsertRow();
        return true;
    case 'A':
        m_commands.OnSelectAll();
        return true;
    case 'C':
        m_commands.OnCopy();
        return true;
    case 'V':
        m_commands.OnPaste();
        return true;
    case 'X':
        m_commands.OnCut();
        return true;
    case 'N':
        m_editor.Host().PostFrameCommand(kILFrameNewProject);
        return true;
    case 'Z':
        // With nothing to undo the key counts as unused and goes on to default processing.
        if (!m_editor.Program() || !m_editor.UndoOfProgram().CanUndo()) return false;
        m_commands.OnUndo();
        return true;
    default:
        return false;
    }
}

void ILKeyHandler::ToggleInsertMode() {
    m_editor.insertMode = m_editor.insertMode == 0 ? 1 : 0;
    m_editor.Host().SetModeText(
        ResourceString(m_editor.insertMode == 1 ? kILInsertModeText : kILOverwriteModeText));
}

void ILKeyHandler::EditSelectedItem(const std::string& initialText) {
    const int32_t item = m_editor.FirstSelected();
    // Without a selection nothing opens, yet OnKeyDown still reports the key as used.
    if (item < 0) return;
    const int32_t step = m_editor.StepOfItem(item);
    switch (const int32_t kind = m_editor.GetItemRowKind(item)) {
    case 0:
    case 1:
        m_entry.EditStatement(kind, item, step, initialText);
        break;
    case 2:
    case 3:
    case 4:
        m_commands.EditTextRow(kind, item);
        break;
    default:
        break;
    }
}

} // namespace qv
