#pragma once
// The layout the identification dialogs share: one labelled edit a row,
// then OK and Cancel.
#include <QtCore/QString>

#include <vector>

class QWidget;

namespace qv {

void BuildIdSettingLayout(QWidget* dialog, const std::vector<int>& editIds,
                          const std::vector<QString>& labels);

} // namespace qv
