/*
 * Takes a snapshot of the editor, undo and clipboard state, which goes stale as soon as any of
 * them changes.
 */
#include "editors/il/ILCommandState.h"

#include "editors/il/ILEditor.h"
#include "platform/UiServices.h"

#include <string>

namespace qv {

ILViewState ILCommandState(ILEditor& editor) {
    ILViewState state;
    state.editable = editor.ProgramEditable() != 0;
    state.monitoring = editor.IsMonitoring();
    state.simulating = editor.IsSimulating();
    // Without a program the undo and redo flags keep the defaults of ILViewState.
    if (editor.Program()) {
        ILUndo undo = editor.UndoOfProgram();
        state.undoAvailable = undo.CanUndo();
        state.redoAvailable = undo.CanRedo();
    }
    std::string text;
    state.clipboardHasText = Ui().GetClipboardText(text) && !text.empty();
    return state;
}

} // namespace qv
