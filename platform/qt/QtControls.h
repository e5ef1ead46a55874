#pragma once
// Controls of dialogs built in code. A control's id (the number the dialog's
// description gives it) is its object name, so code and tests find it by
// that number. Edits count their limit in the bytes their text takes once
// written in the project's code page.
#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <cstddef>
#include <utility>

class QHBoxLayout;
class QLineEdit;

namespace qv {

// Ids of the OK and Cancel buttons.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;

void SetControlId(QWidget* control, int id);
// A new row of the dialog's OK and Cancel buttons, pushed to the right.
QHBoxLayout* MakeOkCancelRow(QWidget* dialog);
// The id of a control; -1 when its name is not one.
int ControlId(const QWidget* control);

// The child control with the id, of type T; null when there is none.
template <typename T = QWidget> T* FindControl(const QWidget& dialog, int id) {
    return dialog.findChild<T*>(QString::number(id));
}

// A new control of type T (made with the arguments, then the parent) with
// the id.
template <typename T, typename... Args> T* MakeControl(QWidget* parent, int id, Args&&... args) {
    T* control = new T(std::forward<Args>(args)..., parent);
    SetControlId(control, id);
    return control;
}

// The edit holds at most maxBytes bytes as its text is written in the
// project's code page (0: no limit; a character the code page lacks counts
// two). Typing or pasting past the limit keeps what fits, in whole
// characters.
void LimitEditText(QLineEdit* edit, size_t maxBytes);
// The limit set by LimitEditText; 0 when none.
size_t EditTextLimit(const QLineEdit* edit);

} // namespace qv
