#pragma once
// Controls the wizard pages share: a condition (mnemonic list, device-letter
// list, number edit and its spin arrows, stepping by the model family's
// devices), the K/H/D count edits and register edits that correct what is
// typed into them, hexadecimal character edits and the index lists.
#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <string>

class QComboBox;
class QGridLayout;
class QLineEdit;
class QWidget;

namespace qv {

class DataExchange;

struct ConditionControlIds {
    int mnemonic;
    int letter;
    int number;
    int spin;
};

// Adds the condition's controls to row 'row' of the grid from column
// 'column' (mnemonic, letter, number, spin). Each click of the spin reads
// the number and steps it by the current model's devices; a number that is
// not one stays as it is.
void AddConditionControls(QWidget& page, QGridLayout& grid, int row, int column,
                          const ConditionControlIds& ids);

// The head both station pages (DTLK and RMIO) share: the two condition
// rows, the station list of 'stations' entries and the three edits beneath
// it (1141-1143), each with its label. Returns the station list; 'nextRow'
// is the grid row after the head.
QComboBox* AddStationPageHead(QWidget& page, QGridLayout& grid, int stations, int& nextRow);

// Whether the user can edit the page's control: it is enabled and shown.
// A closed or hidden field belongs to a part of the page that is not used.
bool IsOpenField(const QWidget& page, const QWidget* control);

// Whether the exchange takes the field 'id': loading shows every field;
// saving reads only a field the user can edit and see, since a field closed
// or hidden by its box belongs to a part of the page that is not used, and
// keeps its value.
bool ExchangesField(const DataExchange& dx, const QWidget& page, int id);

// The condition statement of list positions and a number: "LDP M100".
std::string ConditionStatementOf(int32_t mnemonic, int32_t letter, int32_t number);

// Fills an index list: none, V0-V15, Z0-Z15, in the positions the operand
// texts read them.
void FillIndexList(QComboBox& list);

// Fills a prefix list with K, H and D.
void FillPrefixList(QComboBox& list);

// Keeps a count edit to what its prefix list allows while it is typed
// into, and resets it to "0" when another prefix is chosen. A text it
// cannot keep (other than an emptied one) is refused with a message naming
// the counts it takes, and the kept text is shown.
void FilterCountEdit(QLineEdit& edit, QComboBox& prefix);

// Limits a register number edit while it is typed into: above the model
// family's highest register it becomes that; with 'clampLow' a number below
// the lowest becomes the lowest. Either is said, naming the registers.
void FilterRegisterEdit(QLineEdit& edit, bool clampLow);
// Reads a register number edit, refusing a number outside the model
// family's registers, naming them.
void ExchangeRegister(DataExchange& dx, int id, int32_t& number);

// Puts back the previous text of the edit when a change makes it hold a
// character other than a hexadecimal digit (or, with maxLength above 0,
// makes it longer than that).
void KeepHexDigits(QLineEdit& edit, int maxLength);

// Puts back the previous text when 'accept' refuses the new one.
void KeepTextWhile(QLineEdit& edit, std::function<bool(const QString&)> accept);

} // namespace qv
