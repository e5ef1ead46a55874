#pragma once
// Dialog 135, the device comments of one class at a time: every device the
// selected model has, its comment (edited in place, pasted line by line from
// the clipboard) and whether the project's programs use it, under a filter.
// A typed device is found with the find button or Enter, which never closes
// the dialog (Enter in a comment cell ends its edit and moves to the next
// row); confirm writes the rows on show into the store and closes; Esc and
// the close box close at once when no typed comment waits for a commit, and
// otherwise ask whether to save it. Ctrl+V in an open comment cell pastes a
// one-line text at the caret and a text of several lines a line a row. The
// rows and their rules are DeviceCommentRows; this is the view over them.
#include "controls/ListOwner.h"
#include "controls/ui/EditsDialog.h"
#include "document/DeviceCommentRows.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QComboBox;

namespace qv {

class CControllerModel;
class CDeviceCommentStore;
class CGridCellEdit;
class CGridListCtrl;

class CDeviceCommentDlg : public EditsDialog, public ListOwner {
public:
    static constexpr int kIdd = 135;
    static constexpr int kIdClass = 999;
    static constexpr int kIdFind = 1094;
    static constexpr int kIdConfirm = 1005;
    static constexpr int kIdList = 1004;
    static constexpr int kIdFilterAll = 1226;
    static constexpr int kIdFilterUsed = 1227;
    static constexpr int kIdFilterUnused = 1228;
    static constexpr int kTextClassLabel = 0xE000; // the label of the class
    // The longest text typed into the class box.
    static constexpr int kClassTextLimit = 6;
    // The list's display mode: the boxed row range of the grid list.
    static constexpr int32_t kListDisplayMode = 3;

    // model: the selected controller model, which outlives the dialog.
    // store: the open project's comments, not owned; null without an open
    // project (the list then stays empty and every find fails).
    // used, usedOther: the devices the programs use, directly and through
    // another operand (the further bits of a bit-group operand).
    // markModified: marks the project modified; called at every commit.
    CDeviceCommentDlg(const CControllerModel& model, CDeviceCommentStore* store,
                      std::vector<std::string> used, std::vector<std::string> usedOther,
                      std::function<void()> markModified, QWidget* parent = nullptr);
    ~CDeviceCommentDlg() override;

    const DeviceCommentRows& Rows() const { return m_rows; }
    // The row whose comment cell was last opened for editing; -1 for none.
    int32_t PasteAnchor() const { return m_pasteAnchor; }
    CGridListCtrl& List() const { return *m_list; }

protected:
    void OnInitDialog() override;
    // Confirm: commit, then close with OK.
    void OnOK() override;
    // The rows hold typed comments that the store lacks.
    bool HoldsChanges() override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    void OnListLButtonDown(unsigned keyFlags, Point point) override;
    void OnListCellEmptied(int32_t row, int32_t column) override;
    // The editor's paste, by Ctrl+V or its menu, is the dialog's.
    bool OnEditorPaste() override;

private:
    void OnClassChanged(int index);
    void OnFind();
    // Enter: in a comment cell's edit, ends it and opens the next row's
    // comment cell; anywhere else, the find.
    void OnEnter();
    // Opens the comment cell of the row for editing and makes the row the
    // paste anchor.
    void EditComment(int32_t row);
    void OnFilter(int32_t filter);
    // Pastes the clipboard's lines into the comment cells from the anchor
    // row; one line into an open comment cell goes in at its caret.
    void PasteComments();
    // The one line of the clipboard text into the open cell at its caret;
    // false when the text holds more than one line.
    bool PasteIntoCell(CGridCellEdit& editor, std::string_view utf8);

    // Ends an open cell edit, which stores its text, so that the rows hold
    // what the user sees.
    void EndCellEdit();
    // The comment cells of the list into the rows, before a commit.
    void TakeListComments();
    // Refills the list with the rows, in one change.
    void FillList();
    void SetColumnWidths();

    int32_t m_modelMode;
    DeviceCommentRows m_rows;
    int32_t m_pasteAnchor = -1;
    QComboBox* m_class = nullptr;
    CGridListCtrl* m_list = nullptr;
};

} // namespace qv
