/*
 * Stands in for the real main window behind the FrameWindow interface, so that frame logic can run
 * without a GUI. Calls that show something write into public fields, which a test reads
 * afterwards; the dialog calls copy prepared answers from such fields into their reference
 * parameters and return a prepared result. Editor views live in one map by kind, and the active
 * kind picks the one ActiveView hands out. The OK flags start true, so a test sets just the one it
 * wants to cancel, before it runs the command.
 */
#pragma once
// A main window for the frame's logic: it keeps the tree it is given, makes
// child frames as flags with a recording view, and answers the dialogs from
// values the test sets.
#include "app/FrameWindow.h"
#include "document/DeviceValueTable.h"
#include "document/ProjectCommandHost.h"
#include "document/SimulationInputRule.h"
#include "editors/EditorView.h"

#include <map>
#include <string>
#include <vector>

namespace qv::test {

// Logs the notifications the frame sends to a view as short strings in call order, so a test can
// compare the last entry, count entries or check that none was added.
class RecordingView : public EditorView {
public:
    explicit RecordingView(int32_t kind) : m_kind(kind) {}
    int32_t Kind() const override { return m_kind; }
    void ReleaseProgram() override { calls.push_back("release"); }
    void OnProgramActivated() override { calls.push_back("activated"); }
    void ClearUndoHistory() override { calls.push_back("clearUndo"); }
    void Refresh() override { calls.push_back("refresh"); }
    // The row is part of the entry: GotoStep(4) logs "goto 4", so one string comparison covers
    // both the call and its argument.
    void GotoStep(int32_t step) override { calls.push_back("goto " + std::to_string(step)); }
    void ShowCompileError() override { calls.push_back("compileError"); }
    void ShowDeviceCommentsAnew() override { calls.push_back("comments"); }

    std::vector<std::string> calls;

private:
    int32_t m_kind;
};

class FakeFrameWindow : public FrameWindow {
public:
    // The caret follows the content without a check that such an item exists. A test that picks
    // its own caret must therefore set it after the tree is rebuilt, or the rebuild overwrites it.
    void SetProjectTree(const ProjectTreeContent& content) override {
        tree = content;
        caret = content.caretData;
    }
    int32_t TreeCaretData() const override { return caret; }
    // Keeps the new caret if some item of the tree carries that data; otherwise, as with an empty
    // tree, the selection falls back to None.
    void SetTreeCaretData(int32_t data) override {
        caret = data;
        for (const auto& item : tree.items)
            if (item.data == data) return;
        caret = TreeData::None;
    }
    void ShowTreeMenu(int32_t menuId) override { menus.push_back(menuId); }
    void ShowFirstTabPage() override {}
    // Counts the request even when the view is there already, and makes that kind active in both
    // cases. An existing view keeps its log. Failure to create a frame is not simulated.
    bool CreateEditorFrame(int32_t kind) override {
        ++created[kind];
        if (!views.count(kind)) views.emplace(kind, RecordingView(kind));
        active = kind;
        return true;
    }
    // The view goes together with its log, so pointers from View or ActiveView to it must not be
    // used afterwards. The count in created stays.
    void DestroyEditorFrame(int32_t kind) override {
        views.erase(kind);
        if (active == kind) active = -1;
    }
    bool HasEditorFrame(int32_t kind) const override { return views.count(kind) != 0; }
    EditorView* ActiveView() override {
        const auto it = views.find(active);
        return it == views.end() ? nullptr : &it->second;
    }
    void ShowDeviceCommentsAnew() override {
        // Bound by reference: with a copy, the entry would land in a temporary view and be lost.
        for (auto& [kind, view] : views)
            view.ShowDeviceCommentsAnew();
    }
    void SetChildFrameTitle(const std::string& text) override { title = text; }
    void ShowEditingToolbars(bool sfc, bool ladder) override {
        sfcBar = sfc;
        ladderBar = ladder;
    }
    void SetStatusPaneText(int32_t pane, const std::string& text) override { panes[pane] = text; }
    void SetProjectMenu(bool open) override { projectMenu = open; }
    void FocusFrame() override {}
    // Recorded but not dispatched; a posted command takes effect only if the test runs it.
    void PostCommand(uint32_t id) override { posted.push_back(id); }
    bool RunNewProjectDialog(NewProjectChoice& choice) override {
        if (!newProjectOk) return false;
        choice = newProject;
        return true;
    }
    bool RunModelSelectDialog() override { return false; }
    // The answers are written even when insertOk is false, so the caller has to go by the return
    // value, unlike in RunNewProjectDialog, which leaves choice untouched on cancel.
    bool RunInsertProgramDialog(std::string& name, int32_t& language) override {
        name = insertName;
        language = insertLanguage;
        return insertOk;
    }
    bool RunProgramNameDialog(std::string& name) override {
        // Counted before the cancel check, so a cancelled dialog also counts as asked.
        ++programNameAsked;
        if (!nameOk) return false;
        name = programName;
        return true;
    }
    bool RunPasswordDialog(std::string& password) override {
        ++passwordAsked;
        password = passwordAnswer;
        return passwordOk;
    }
    bool RunIdentificationDialog(std::string& code) override {
        code = passwordAnswer;
        return passwordOk;
    }
    bool RunPasswordLevelDialog(std::string& password, int32_t& levelIndex, bool& prohibitRead) override {
        password = passwordAnswer;
        levelIndex = 1;
        prohibitRead = true;
        return passwordOk;
    }
    bool RunProjectPasswordDialog(std::string& oldPassword, std::string& newPassword, int32_t& levelIndex,
                                  bool& prohibitRead) override {
        oldPassword = oldPasswordAnswer;
        newPassword = passwordAnswer;
        levelIndex = 1;
        prohibitRead = true;
        return passwordOk;
    }
    bool RunPasswordModifyDialog(std::string& oldPassword, std::string& newPassword) override {
        oldPassword = oldPasswordAnswer;
        newPassword = passwordAnswer;
        return passwordOk;
    }
    bool OpenDocumentFile(const std::string& path) override {
        opened.push_back(path);
        return false;
    }

    void RunDocumentDialog(DocumentDialog dialog) override { dialogs.push_back(dialog); }
    // Plays the clicks before it returns, as if the user made them in the open dialog. Positions
    // are passed on unfiltered, so the callback also gets values that match no line.
    void RunErrorListDialog(const std::vector<std::string>& texts,
                            const std::function<void(int32_t)>& gotoPosition) override {
        errorTexts = texts;
        for (int32_t position : errorClicks)
            gotoPosition(position);
    }
    void RunDeviceCommentDialog(CDeviceCommentStore&, const std::vector<std::string>& used,
                                const std::vector<std::string>& usedOther) override {
        ++commentDialogs;
        commentUsed = used;
        commentUsedOther = usedOther;
    }
    // A null text is stored as "-", which keeps it apart from an empty text and from the initial
    // state, both "".
    void ResetFindAll(const std::string* text) override { findAllText = text ? *text : std::string("-"); }
    bool RunValueTableDialog(DeviceValueTable& table) override {
        editedTables.push_back(table.name);
        return valueTableOk;
    }
    bool RunNewTableDialog(std::vector<DeviceValueTable>& tables) override {
        if (!newTableOk) return false;
        tables.push_back(newTable);
        return true;
    }
    // On OK the whole rule list is replaced; simSettingsAnswer starts empty, so an unprepared OK
    // clears the rules.
    bool RunSimSettingsDialog(std::vector<SimulationInputRule>& rules) override {
        shownRules = rules;
        if (!simSettingsOk) return false;
        rules = simSettingsAnswer;
        return true;
    }
    bool RunTableNameDialog(const std::vector<std::string>& names, std::string& name) override {
        shownTableNames = names;
        // Saved before name is overwritten on the next line, which happens on cancel too.
        shownTableName = name;
        name = tableName;
        return tableNameOk;
    }

    RecordingView* View(int32_t kind) {
        const auto it = views.find(kind);
        return it == views.end() ? nullptr : &it->second;
    }
    std::vector<std::string> ProgramItemTexts() const {
        std::vector<std::string> texts;
        for (const auto& item : tree.items)
            if (IsProgramItem(item.data)) texts.push_back(item.text);
        return texts;
    }

    ProjectTreeContent tree;
    int32_t caret = TreeData::None;
    std::map<int32_t, RecordingView> views;
    std::map<int32_t, int> created;
    int32_t active = -1;
    std::string title;
    bool sfcBar = false;
    bool ladderBar = false;
    std::map<int32_t, std::string> panes;
    bool projectMenu = false;
    std::vector<int32_t> menus;
    std::vector<uint32_t> posted;
    std::vector<std::string> opened;

    bool newProjectOk = true;
    NewProjectChoice newProject{"KVX03-20MR", 1};
    bool insertOk = true;
    std::string insertName = "sub";
    int32_t insertLanguage = 1;
    bool nameOk = true;
    std::string programName = "imported";
    int programNameAsked = 0;
    // One flag and one passwordAnswer serve all five password dialogs, so a test that uses two
    // different passwords must change the answer between commands.
    bool passwordOk = true;
    std::string passwordAnswer;
    std::string oldPasswordAnswer;
    int passwordAsked = 0;

    std::vector<DocumentDialog> dialogs;
    std::string findAllText; // "-": reset without a text
    std::vector<std::string> errorTexts;
    std::vector<int32_t> errorClicks; // lines the user clicks in the error list
    int commentDialogs = 0;
    std::vector<std::string> commentUsed;
    std::vector<std::string> commentUsedOther;
    std::vector<std::string> editedTables;
    bool valueTableOk = true;
    bool newTableOk = true;
    DeviceValueTable newTable{"Main"};
    bool tableNameOk = true;
    std::string tableName = "renamed";
    std::vector<std::string> shownTableNames;
    std::string shownTableName; // the name the dialog opened with
    // The simulation settings: the rules shown, and on OK those given back.
    std::vector<SimulationInputRule> shownRules;
    bool simSettingsOk = true;
    std::vector<SimulationInputRule> simSettingsAnswer;
};

} // namespace qv::test
