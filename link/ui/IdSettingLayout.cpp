/*
 * Builds a dialog's two-column grid from a list of edit ids: a label and its edit per row, a
 * narrow gap, then OK and Cancel, with the texts applied at the end.
 */
#include "link/ui/IdSettingLayout.h"

#include "link/ui/DialogLabelIds.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtResourceTexts.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

namespace qv {

void BuildIdSettingLayout(QWidget* dialog, int dialogId, const std::vector<int>& editIds) {
    auto* grid = new QGridLayout(dialog);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(10);
    int row = 0;
    for (size_t i = 0; i < editIds.size(); ++i, ++row) {
        auto* edit = MakeControl<QLineEdit>(dialog, editIds[i]);
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0")) * 12);
        auto* label = MakeControl<QLabel>(dialog, kIdDialogLabel + int(i));
        label->setBuddy(edit);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
    }
    // With two edits, row is 2 here, so the gap takes row 2 and the buttons row 3, across both
    // columns.
    grid->setRowMinimumHeight(row++, 4);
    grid->addLayout(MakeOkCancelRow(dialog), row, 0, 1, 2);
    ApplyDialogTexts(dialog, dialogId);
}

} // namespace qv
