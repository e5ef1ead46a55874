/*
 * Runs undo and redo for the program shown in the editor, checking the command state first and
 * marking the project modified afterwards.
 */
#include "editors/il/ILUndoCommands.h"

#include "editors/il/ILCommandState.h"
#include "editors/il/ILEditor.h"
#include "editors/il/ILEditorHost.h"

namespace qv {

ILUndoCommands::ILUndoCommands(ILEditor& editor) : m_editor(editor) {}

void ILUndoCommands::OnUndo() {
    if (!m_editor.Program() || !IsUndoEnabled()) return;
    // A short-lived object is enough here, since the stacks it works on belong to the program and
    // outlast it.
    ILUndo undo = m_editor.UndoOfProgram();
    undo.Undo();
    m_editor.Host().MarkProjectModified();
}

void ILUndoCommands::OnRedo() {
    if (!m_editor.Program() || !IsRedoEnabled()) return;
    ILUndo undo = m_editor.UndoOfProgram();
    undo.Redo();
    m_editor.Host().MarkProjectModified();
}

bool ILUndoCommands::IsUndoEnabled() const {
    return IsILCommandEnabled(IlCmdUndo, ILCommandState(m_editor));
}

bool ILUndoCommands::IsRedoEnabled() const {
    return IsILCommandEnabled(IlCmdRedo, ILCommandState(m_editor));
}

} // namespace qv
