#pragma once
// The IL view's undo and redo commands over the shown program's undo (one
// action deep) and when the menus offer them.
namespace qv {

class ILEditor;

class ILUndoCommands {
public:
    explicit ILUndoCommands(ILEditor& editor);

    // Take back the last action, or apply it again; nothing when there is
    // none or the command is disabled (a locked program, monitoring or
    // simulating), whichever route it came by (Ctrl+Z has no update).
    void OnUndo();
    void OnRedo();
    bool IsUndoEnabled() const;
    bool IsRedoEnabled() const;

private:
    ILEditor& m_editor;
};

} // namespace qv
