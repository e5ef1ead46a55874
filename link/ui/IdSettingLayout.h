#pragma once
// The layout the identification dialogs share: one labelled edit a row,
// then OK and Cancel. The labels are the dialog's texts 0xE000 up, one per
// edit, and every text comes from the dialog's number in the current
// language.
#include <vector>

class QWidget;

namespace qv {

void BuildIdSettingLayout(QWidget* dialog, int dialogId, const std::vector<int>& editIds);

} // namespace qv
