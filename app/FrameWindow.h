#pragma once
// What the main frame's logic asks of its window: the project tree, the
// editor child frames, the bars and status panes, the menus and the dialogs
// the frame's commands run. The Qt main window implements it; tests use a
// scripted one.
#include "app/ProjectTree.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qv {

class CDeviceCommentStore;
class EditorView;
struct DeviceValueTable;
struct SimulationInputRule;
enum class DocumentDialog;

// What the new-project dialog chose.
struct NewProjectChoice {
    std::string modelName;
    int32_t language = 1; // 0 IL, 1 ladder, 2 FBD
};

class FrameWindow {
public:
    virtual ~FrameWindow() = default;

    // ---- Project tree -------------------------------------------------------
    virtual void SetProjectTree(const ProjectTreeContent& content) = 0;
    // Replaces the FBD palette's branch (the items from data 5000 on) by
    // these items, leaving every other item, and the item under the pointer,
    // as it is; no items removes the branch.
    virtual void SetTreePalette(const std::vector<ProjectTreeItem>& items) { (void)items; }
    // The item data of the caret item; TreeData::None without one.
    virtual int32_t TreeCaretData() const = 0;
    // Makes the item with the data the caret item; none clears the caret.
    virtual void SetTreeCaretData(int32_t data) = 0;
    // Shows context menu 132, 216 or 272 at the cursor; its command comes
    // back through the command table.
    virtual void ShowTreeMenu(int32_t menuId) = 0;
    virtual void ShowFirstTabPage() = 0;

    // ---- Editor child frames ------------------------------------------------
    // Creates the child frame of the kind when it does not exist; false when
    // it cannot be made.
    virtual bool CreateEditorFrame(int32_t kind) = 0;
    virtual void DestroyEditorFrame(int32_t kind) = 0;
    virtual bool HasEditorFrame(int32_t kind) const = 0;
    // The view of the active child frame; null when none is active.
    virtual EditorView* ActiveView() = 0;
    // The device comments changed: every editor window shows them anew.
    virtual void ShowDeviceCommentsAnew() = 0;
    // The project's texts were rewritten (the display switch): every editor
    // window empties its undo history, which holds them as they were.
    virtual void ForgetEditHistories() {}
    // Repaints the whole frame.
    virtual void InvalidateFrame() {}
    virtual void SetChildFrameTitle(const std::string& title) = 0;
    // Takes the editor child frames off the screen as they are (view,
    // position, focus, commands); until RestoreEditorFrames the frame works
    // as if it had none and makes others as it needs them.
    virtual void SetEditorFramesAside() {}
    // Closes the child frames made since SetEditorFramesAside and puts the
    // ones set aside back as they were; false when none were set aside (the
    // frames made since stay).
    virtual bool RestoreEditorFrames() { return false; }

    // ---- Bars, menus, status ------------------------------------------------
    virtual void ShowEditingToolbars(bool sfcBar, bool ladderBar) = 0;
    virtual void SetStatusPaneText(int32_t pane, const std::string& text) = 0;
    // The project menu (129) while a project is open, else the default (128).
    virtual void SetProjectMenu(bool projectOpen) = 0;
    virtual void FocusFrame() = 0;
    // Runs a command of the command table later, from the event loop.
    virtual void PostCommand(uint32_t id) = 0;

    // ---- Dialogs (true for OK) ----------------------------------------------
    virtual bool RunNewProjectDialog(NewProjectChoice& choice) = 0;                // 155
    virtual bool RunModelSelectDialog() = 0;                                       // 271
    virtual bool RunInsertProgramDialog(std::string& name, int32_t& language) = 0; // 136
    virtual bool RunProgramNameDialog(std::string& name) = 0;                      // 184
    virtual bool RunPasswordDialog(std::string& password) = 0;                     // 201
    virtual bool RunIdentificationDialog(std::string& code) = 0;                   // 30753
    // The project password's first set (30729): the password, the level's
    // radio index and whether reading the program back is prohibited.
    virtual bool RunPasswordLevelDialog(std::string& password, int32_t& levelIndex, bool& prohibitRead) = 0;
    // Its change (30730), with the old password.
    virtual bool RunProjectPasswordDialog(std::string& oldPassword, std::string& newPassword,
                                          int32_t& levelIndex, bool& prohibitRead) = 0;
    // A program password's change (30727).
    virtual bool RunPasswordModifyDialog(std::string& oldPassword, std::string& newPassword) = 0;

    // ---- The project's dialogs --------------------------------------------
    // A dialog of the document's commands, on the open project.
    virtual void RunDocumentDialog(DocumentDialog dialog) = 0;
    // The error list (151); a click on a line calls gotoPosition with the
    // line's position in texts.
    virtual void RunErrorListDialog(const std::vector<std::string>& texts,
                                    const std::function<void(int32_t)>& gotoPosition) = 0;
    // The device comments (135) of the project's store, with the devices the
    // programs use directly and through another operand.
    virtual void RunDeviceCommentDialog(CDeviceCommentStore& store, const std::vector<std::string>& used,
                                        const std::vector<std::string>& usedOther) = 0;
    // The find-in-all-programs window (30724) with its results cleared,
    // and its search text preset when one is given; shown by
    // RunDocumentDialog(FindAll).
    virtual void ResetFindAll(const std::string* text) = 0;
    virtual bool RunValueTableDialog(DeviceValueTable& table) = 0;             // 229
    virtual bool RunNewTableDialog(std::vector<DeviceValueTable>& tables) = 0; // 220, appends on OK
    // 225: the simulation input rules, rewritten on OK.
    virtual bool RunSimSettingsDialog(std::vector<SimulationInputRule>& rules) = 0;
    // 231: names are refused as taken; name opens the edit, selected, and
    // holds the typed name after OK.
    virtual bool RunTableNameDialog(const std::vector<std::string>& names, std::string& name) = 0;

    // Opens a document (help file) with the desktop's viewer; false when it
    // could not be opened.
    virtual bool OpenDocumentFile(const std::string& path) = 0;
};

} // namespace qv
