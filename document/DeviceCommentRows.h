#pragma once
// The rows of the device comment dialog: every device of one class that the
// selected model has, with its comment and whether the project's programs
// use it, shown under a filter; the find of a typed device, pasting clipboard
// lines into the comment column and writing the edited comments back into
// the project's comment store. The dialog is a thin view over this.
#include "document/CDeviceCommentTable.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class CControllerModel;
class CDeviceCommentStore;

namespace CommentRowFilter {
enum : int32_t { All = 0, Used = 1, Unused = 2 };
}

struct DeviceCommentRow {
    std::string name;
    std::string comment;    // the comment cell as the user left it
    bool used = false;      // "*": the programs use the device
    bool usedOther = false; // "#": the programs use it through another operand
};

struct CommentFindResult {
    int32_t messageId = 0; // 61523 when the device cannot be shown
    int32_t classKey = -1; // the class on show after the find; -1 when it did not change
    int32_t topRow = -1;   // the row to scroll to the top of the list; -1 for no scroll
};

class DeviceCommentRows {
public:
    static constexpr int32_t kNoSuchDevice = 61523;
    // The longest comment the in-place edit takes.
    static constexpr int32_t kCommentEditLimit = int32_t(kMaxTypedCommentBytes);

    // store: the open project's comments, not owned; null without an open
    // project (every class then shows no rows and every find fails).
    // used, usedOther: the programs' used devices and those used through
    // another operand (the further bits of a bit-group operand).
    DeviceCommentRows(const CControllerModel& model, CDeviceCommentStore* store,
                      const std::vector<std::string>& used, const std::vector<std::string>& usedOther);

    // The class entries the dialog offers, in order ("W" in the MV300 family).
    static std::vector<std::string> ClassEntries(int32_t modelMode);
    // The class key of an entry index, and back; -1 for none.
    static int32_t ClassKeyOfEntry(int32_t index);
    static int32_t EntryOfClassKey(int32_t classKey);
    // -1 when the list holds a device of the text's number; else the index of
    // the first device with a larger number, or the list's size.
    static int32_t FindNumberPosition(const std::vector<std::string>& list, const std::string& device);

    // Called at every commit: the project counts as modified.
    void SetModifiedListener(std::function<void()> listener) { m_modified = std::move(listener); }

    int32_t CurrentClass() const { return m_classKey; }
    int32_t Filter() const { return m_filter; }
    const std::vector<DeviceCommentRow>& Rows() const { return m_rows; }
    // Every device name of a class, in device order (the rows under filter All).
    const std::vector<std::string>& RowNames(int32_t classKey) const;

    // Refills the rows with the class under the current filter.
    void ShowClass(int32_t classKey);
    // Commit, then show the class of the entry.
    void ChangeClass(int32_t entryIndex);
    // Commit, then show the current class under the filter.
    void ChangeFilter(int32_t filter);
    // Commit, then find the typed device (up to 9 characters are read).
    CommentFindResult Find(const std::string& typed);
    // Writes the comment column into the store, each control character a
    // blank: a trimmed empty text removes the device's comment. A row whose
    // comment is the store's, byte for byte, is left as it is. Marks the
    // project modified even when nothing changed.
    void Commit();
    // True when a row's comment is not the store's: a commit would write it.
    bool HasChanges() const;

    // The in-place edit of a row's comment cell.
    void SetComment(int32_t row, std::string text);
    // A cell edit that ended empty removes the device's comment at once.
    void ClearCell(int32_t row);
    // The clipboard text cut into lines (at "\r\n" or at a lone "\n", as
    // other desktops' clipboards end lines) fills the comment cells from the
    // anchor row down, one line a row. A line break at the end ends the
    // paste, so the row after the last line keeps its comment. A control
    // character (the tab between a spreadsheet's cells, a lone CR) becomes a
    // blank. Rows past the end are not made; a negative anchor pastes
    // nothing. Returns the number of rows filled.
    int32_t Paste(int32_t anchorRow, const std::string& clipboard);

private:
    // A cell's comment as a commit stores it.
    static std::string CommittedComment(std::string text);
    // Maps a typed number to its row among all of the class's rows.
    bool RowOfNumber(char letter, const std::string& digits, int32_t& row) const;
    int32_t LocateRow(int32_t row, std::string text) const;
    void FillNames();
    size_t Slot(int32_t classKey) const;

    const CControllerModel& m_model;
    CDeviceCommentStore* m_store;
    int32_t m_family = 0; // 0 for every model outside families 2-5
    int32_t m_classKey = 0;
    int32_t m_filter = CommentRowFilter::All;
    // Per class key 0-12: its row names, and its used devices by number.
    std::array<std::vector<std::string>, 13> m_names;
    std::array<std::vector<std::string>, 13> m_used;
    std::array<std::vector<std::string>, 13> m_usedOther;
    std::vector<DeviceCommentRow> m_rows;
    std::function<void()> m_modified;
};

} // namespace qv
