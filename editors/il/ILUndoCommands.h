#pragma once
// The IL view's undo and redo commands over the shown program's undo (one
// action deep) and when the menus offer them.
namespace qv {

class ILEditor;

class ILUndoCommands {
public:
    explicit ILUndoCommands(ILEditor& editor);

    // Take back the last action, or apply it again; nothing when there is none.
    void OnUndo();
    void OnRedo();
    bool IsUndoEnabled() const;
    bool IsRedoEnabled() const;

private:
    ILEditor& m_editor;
};

} // namespace qv
