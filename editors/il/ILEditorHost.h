#pragma once
// What the IL editor's rules need of the view and the main frame around them.
// The Qt view implements it; tests implement it with a fake. Every hook that
// only keeps the screen in step has a default that does nothing.
#include "document/PLabelAlias.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qv {

class CBooleanProgram;
class CDeviceCommentStore;
struct SetValueRequest;

class ILEditorHost {
public:
    virtual ~ILEditorHost() = default;

    // The document's active IL program (an IL program or the IL block of an
    // SFC program) with the project's comment stores attached; null when
    // there is none.
    virtual CBooleanProgram* Program() = 0;
    // The project's device comments, which comment commands edit; null
    // without a project.
    virtual CDeviceCommentStore* CommentStore() { return nullptr; }
    virtual std::vector<PLabelAlias> LabelAliases() { return {}; }

    // The main frame's state.
    virtual bool IsMonitoring() { return false; }
    virtual bool IsSimulating() { return false; }
    // The program-editable flag (0 while the program is locked).
    virtual void SetProgramEditable(int32_t editable) { (void)editable; }
    // Status pane 5: the insert / overwrite text.
    virtual void SetModeText(const std::string& text) { (void)text; }
    virtual void MarkProjectModified() {}

    // The list on screen. The grid model changed from 'firstItem' on (0:
    // everything): the list shows the model again.
    virtual void GridChanged(int32_t firstItem) { (void)firstItem; }
    // The selection of the grid model changed: the list shows it.
    virtual void SelectionChanged() {}
    // Redrawing of the list off during a long change, on after it.
    virtual void SetRedraw(bool on) { (void)on; }
    // The first item shown and the number of whole items the list shows.
    virtual int32_t TopItem() { return 0; }
    virtual int32_t VisibleItems() { return 1 << 30; }
    // Scrolls the list so that 'item' is its top item.
    virtual void ScrollItemToTop(int32_t item) { (void)item; }
    virtual void FocusList() {}

    // Modal dialogs; nullopt after Cancel. The instruction entry dialog
    // starts with 'text' (setText false: with its own default).
    virtual std::optional<std::string> RunStatementDialog(const std::string& text, bool setText) {
        (void)text;
        (void)setText;
        return std::nullopt;
    }
    virtual std::optional<std::string> RunOutputCommentDialog(const std::string& text) {
        (void)text;
        return std::nullopt;
    }
    virtual std::optional<std::string> RunLineCommentDialog(const std::string& text) {
        (void)text;
        return std::nullopt;
    }
    // The device-comment dialog with its caption and the current comment.
    virtual std::optional<std::string> RunDeviceCommentDialog(const std::string& caption,
                                                              const std::string& comment) {
        (void)caption;
        (void)comment;
        return std::nullopt;
    }
    // The set-value dialog of a double click while monitoring or simulating.
    virtual void OpenSetValueDialog(const SetValueRequest& request) { (void)request; }

    // Commands the keys reach outside the editing rules.
    virtual void PostFrameCommand(uint32_t command) { (void)command; }
    virtual void RunListFind() {}
};

} // namespace qv
