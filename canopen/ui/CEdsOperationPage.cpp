/*
 * Offers install or uninstall as two radio buttons and reports the choice as an EdsWizardMode
 * value. The buttons themselves hold the state, so Operation reads them afresh on each call.
 */
#include "canopen/ui/CEdsOperationPage.h"

#include "canopen/EdsWizardFlow.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtResourceTexts.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace qv {

CEdsOperationPage::CEdsOperationPage(QWidget* parent) : QWidget(parent) {
    SetControlId(this, kIdd);
    auto* layout = new QVBoxLayout(this);
    auto* heading = MakeControl<QLabel>(this, kTextHeading);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading);
    auto* group = new QButtonGroup(this);
    // Each explanation is a label of its own because a radio button's text does not wrap; the left
    // margin of 24 indents it under its button.
    for (auto [radioId, textId] : {std::pair{kIdInstall, kIdInstallText}, {kIdUninstall, kIdUninstallText}}) {
        auto* radio = MakeControl<QRadioButton>(this, radioId);
        auto* text = MakeControl<QLabel>(this, textId);
        text->setWordWrap(true);
        text->setContentsMargins(24, 0, 0, 8);
        group->addButton(radio);
        layout->addWidget(radio);
        layout->addWidget(text);
    }
    layout->addStretch();
    ApplyDialogTexts(this, kIdd);
    FindControl<QRadioButton>(*this, kIdInstall)->setChecked(true);
}

int32_t CEdsOperationPage::Operation() const {
    // Anything but a ticked uninstall button counts as install.
    return FindControl<QRadioButton>(*this, kIdUninstall)->isChecked() ? EdsWizardMode::Uninstall
                                                                       : EdsWizardMode::Install;
}

void CEdsOperationPage::EnableUninstall(bool on) {
    for (int id : {kIdUninstall, kIdUninstallText})
        FindControl(*this, id)->setEnabled(on);
    // A disabled radio button keeps its tick, so without this Operation would still answer
    // Uninstall.
    if (!on) FindControl<QRadioButton>(*this, kIdInstall)->setChecked(true);
}

} // namespace qv
