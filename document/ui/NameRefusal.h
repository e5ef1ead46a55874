#pragma once
// The refusal of a name in a naming dialog: its message (with its caption,
// when it has one) and the name's edit focused with its text selected, so
// that the user types the name again.
#include "document/NameValidation.h"

class QWidget;

namespace qv {

void ShowNameRefusal(QWidget& dialog, const NameCheck& check, int editId);

} // namespace qv
