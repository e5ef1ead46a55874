#pragma once
// Controls the three password dialogs share: labelled edits of 8 code-page
// bytes, the protection-level radio group with its read-protection box, and
// the focus on a refused field.
#include <cstdint>
#include <string>

class QGridLayout;
class QGroupBox;
class QLineEdit;
class QWidget;

namespace qv {

class DataExchange;

// The level radios (1 to 3) and the box that prohibits reading the program
// back from the controller.
inline constexpr int kIdPasswordLevel = 1030;
inline constexpr int kIdPasswordLevel2 = 1044;
inline constexpr int kIdPasswordLevel3 = 1046;
inline constexpr int kIdProhibitRead = 1195;

// The dialog's grid: fixed size, 10 pixels between rows and columns.
QGridLayout* MakePasswordGrid(QWidget* dialog);

// Adds a row of a label (numbered labelId, its text from the dialog's texts)
// and a password edit (id) to the grid.
QLineEdit* AddPasswordRow(QWidget* dialog, QGridLayout* grid, int row, int id, int labelId);

// The group of the three level radios, each saying what its level forbids;
// the group frame is numbered labelId.
QGroupBox* MakePasswordLevelGroup(QWidget* dialog, int labelId);

// Gives the edit the focus with its text selected, as after a refusal.
void FocusPasswordEdit(QWidget& dialog, int id);

// Exchanges a password edit's text, of at most 8 bytes.
void ExchangePasswordEdit(DataExchange& dx, int id, std::string& text);

// The OK check of a first password typed twice: a refusal is shown and its
// field focused (false); an accepted password shows the note on when it
// takes effect, if any (true).
bool AcceptFirstPassword(QWidget& dialog, const std::string& password, const std::string& confirmation,
                         int passwordId, int confirmationId, bool connected, int32_t modelFamily);

// The ids of a change's three edits, the same in the project and program
// password dialogs.
inline constexpr int kIdOldPasswordEdit = 1168;
inline constexpr int kIdNewPasswordEdit = 1024;
inline constexpr int kIdConfirmationEdit = 1169;

// The OK check of a password change: a refusal is shown and its field
// focused (false); an accepted change shows the note on when it takes
// effect, if any (true).
bool AcceptPasswordChange(QWidget& dialog, const std::string& oldPassword, const std::string& newPassword,
                          const std::string& confirmation, bool connected, int32_t modelFamily);

} // namespace qv
