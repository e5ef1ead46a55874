#pragma once
// Controls the three password dialogs share: labelled edits of 8 code-page
// bytes, the protection-level radio group with its read-protection box, and
// the focus on a refused field.
#include <QtCore/QString>

class QGridLayout;
class QGroupBox;
class QLineEdit;
class QWidget;

namespace qv {

// The level radios (1 to 3) and the box that prohibits reading the program
// back from the controller.
inline constexpr int kIdPasswordLevel = 1030;
inline constexpr int kIdPasswordLevel2 = 1044;
inline constexpr int kIdPasswordLevel3 = 1046;
inline constexpr int kIdProhibitRead = 1195;

// Adds a row of the label and a password edit (id) to the grid.
QLineEdit* AddPasswordRow(QWidget* dialog, QGridLayout* grid, int row, int id, const QString& label);

// The group of the three level radios, each saying what its level forbids.
QGroupBox* MakePasswordLevelGroup(QWidget* dialog);

// Gives the edit the focus with its text selected, as after a refusal.
void FocusPasswordEdit(QWidget& dialog, int id);

} // namespace qv
