#pragma once
// The IL editor's comments: showing and hiding comment rows in the grid, the
// device, output and line comment commands with their dialogs, editing a
// comment item, and the painters that keep the grid's comment items in step
// with the rows without rebuilding the whole grid.
#include "platform/CommandRouter.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class ILCommentsHost;
class ILEditor;

// The device a device-comment row names: the trimmed row text from its
// second character up to the first "=" (the rest when there is none).
std::string DeviceOfCommentRow(std::string_view text);
// A line-comment text with "\r\n" put in wherever a display line is full
// (70 bytes, a double-byte character never split), so that the stored text
// breaks where the grid does.
std::string BreakLineComment(std::string_view text);

class ILComments {
public:
    ILComments(ILEditor& editor, ILCommentsHost& host);

    // --- Commands -----------------------------------------------------------
    // 32753: hides the comment rows when they are shown, shows them otherwise.
    void OnToggleComments();
    CommandState OnUpdateToggleComments() const;
    // 32845: toggles, then gives every program of the project the new state.
    void OnShowAllComments();
    CommandState OnUpdateShowAllComments() const;
    // 32781 / 32803: the device comments of the selected statement, or the
    // device of the selected device-comment item.
    void OnDeviceComment();
    // 32782 / 32739: the output comment of the selected output statement or
    // output-comment item.
    void OnOutputComment();
    // 32792 / 32805: a new line comment above the selected network start.
    void OnLineComment();
    // Enter, a letter key or a double click on a comment item of 'kind' (2 to 4).
    void EditTextRow(int32_t kind, int32_t item);

    // --- Operations on rows and items -----------------------------------------
    // A new output-comment row at 'row' from the dialog; false after Cancel.
    bool NewOutputComment(int32_t row);
    // The output-comment row's text from the dialog; false after Cancel. The
    // row before the edit is left in the editor's savedRow.
    bool EditOutputComment(int32_t row);
    // The item shows a statement row that begins a network of the program.
    bool IsNetworkStart(int32_t item);
    // After 'device' got its first comment: a device-comment row after every
    // statement that uses it, behind the rows of its earlier devices.
    void AddDeviceCommentRows(const std::string& device, const std::string& comment);
    // Every device-comment row of 'device' gets the comment, or goes when it
    // is empty; then the list is rebuilt.
    void UpdateDeviceCommentRows(const std::string& device, const std::string& comment);

    // Item painters; each takes its text from the row the item shows. Device
    // comment: mode 1 sets column 2, mode 2 inserts an item. Output comment:
    // mode 0 sets column 1, mode 1 inserts an item, mode 2 deletes the item.
    // Line comment: mode 1 inserts one item per display line, mode 0 renews
    // the display lines of the comment whose row before the edit is the
    // editor's savedRow, mode 2 deletes the item. Output and line comment
    // painters then select the item (modes 0 and 2) or the one below it
    // (mode 1).
    void ShowDeviceCommentItem(int32_t item, int32_t mode);
    void ShowOutputCommentItem(int32_t item, int32_t mode);
    void ShowLineCommentItems(int32_t item, int32_t mode);

private:
    // The comment commands switch the display on first.
    void EnsureCommentsShown();
    void HideComments();
    void ShowComments();
    void EditDeviceCommentsOfStatement(int32_t row);
    void EditDeviceCommentOfItem(int32_t row);
    void EditOutputCommentRecorded(int32_t row);
    void EditLineComment(int32_t item);
    // The grid item of every statement row in order, then the end item.
    std::vector<int32_t> StatementItems() const;
    std::string RowText(int32_t item) const;
    void SelectItems(const std::vector<int32_t>& items);

    ILEditor& m_editor;
    ILCommentsHost& m_host;
};

} // namespace qv
