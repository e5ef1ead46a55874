#include "link/ui/IdSettingLayout.h"

#include "platform/qt/QtControls.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

namespace qv {

void BuildIdSettingLayout(QWidget* dialog, const std::vector<int>& editIds,
                          const std::vector<QString>& labels) {
    dialog->setWindowTitle(QStringLiteral("ID设置"));
    auto* grid = new QGridLayout(dialog);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(10);
    int row = 0;
    for (size_t i = 0; i < editIds.size(); ++i, ++row) {
        auto* edit = MakeControl<QLineEdit>(dialog, editIds[i]);
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0")) * 12);
        auto* label = new QLabel(labels[i], dialog);
        label->setBuddy(edit);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
    }
    grid->setRowMinimumHeight(row++, 4);
    grid->addLayout(MakeOkCancelRow(dialog), row, 0, 1, 2);
}

} // namespace qv
