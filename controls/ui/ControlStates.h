#pragma once
// What a dialog's controls show of the user's data, as one list of texts to
// compare before and after: the text of every edit, the choice of every
// combo box, the state of every check box and radio button, the texts of
// every list and table. A dialog that differs from its list as it opened
// holds edits.
#include <QtCore/QStringList>

class QWidget;

namespace qv {

QStringList ControlStates(const QWidget& area);

} // namespace qv
