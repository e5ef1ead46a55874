#pragma once
// The keyboard and mouse front of the IL view: Ctrl+F finds in all programs; while the
// program may be edited and the controller is neither monitored nor
// simulated, Delete and the Ctrl keys run the row, clipboard and undo
// commands, Insert switches between insert and overwrite mode, and a letter,
// Space or Enter starts editing the selected item. Keys are Windows
// virtual-key codes (controls/ListInputCodes.h; the Qt view converts with
// VirtualKeyOf).
#include <cstdint>
#include <string>

namespace qv {

class ILEditor;
class ILKeyCommands;
class ILStatementEntry;

// Posted to the main frame by Ctrl+N: its new-project command.
inline constexpr uint32_t kILFrameNewProject = 32822;

class ILKeyHandler {
public:
    ILKeyHandler(ILEditor& editor, ILStatementEntry& entry, ILKeyCommands& commands);

    // One key press; 'ctrl' when the Ctrl key is down. Returns true when the
    // key was used, false when the view should pass it on to its default
    // processing (list navigation, unused Ctrl combinations).
    bool OnKeyDown(uint32_t key, bool ctrl);
    // A double click in the list: edits the first selected item, or while
    // the controller is monitored or simulated offers its device's value in
    // the set-value dialog.
    void OnLButtonDblClk();

    // Switches insert mode and shows the new mode in the status pane.
    void ToggleInsertMode();
    // Starts editing the first selected item by its kind: statements and the
    // end item in the entry dialog, comment rows in their own dialogs.
    void EditSelectedItem(const std::string& initialText);

private:
    bool OnCtrlKey(uint32_t key);

    ILEditor& m_editor;
    ILStatementEntry& m_entry;
    ILKeyCommands& m_commands;
};

} // namespace qv
