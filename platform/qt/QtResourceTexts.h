#pragma once
// Interface texts of the resource library as Qt strings, in the current
// display language. Windows take every text they show from here (or from the
// message texts the logic hands them), never from literals in code.
#include <QtCore/QString>

#include <cstdint>

class QWidget;

namespace qv {

// A numbered text of the string table; empty when there is none.
QString ResourceText(int32_t id);
// A dialog's caption (control 0) or control text; empty when there is none.
QString DialogText(int32_t dialog, int32_t control);
// The product's name (kProductNameText); the application's name when no
// resource library is loaded.
QString ProductName();

// Numbers of the string table shared by every dialog.
inline constexpr int32_t kOkButtonText = 66000;
inline constexpr int32_t kCancelButtonText = 66001;
inline constexpr int32_t kCloseButtonText = 66002;

// Sets the caption of the dialog from the library (control 0 of dialogId)
// and the text of every child whose object name is a control number with a
// text of its own there: push, check and radio buttons, labels and group
// boxes. Call it once the controls exist; texts the code sets later (a value,
// a state) win.
void ApplyDialogTexts(QWidget* dialog, int32_t dialogId);

} // namespace qv
