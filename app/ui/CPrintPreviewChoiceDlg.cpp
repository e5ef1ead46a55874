/*
 * Asks which of three documents the print preview shows, with radio buttons above OK and Cancel.
 * The constructor enables the two lists according to the settings, and DoDataExchange ties the
 * buttons to m_nChoice, which starts at 0, the program.
 */
#include "app/ui/CPrintPreviewChoiceDlg.h"

#include "core/services/ResourceStrings.h"
#include "document/PrintSettings.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"
#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/QtText.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace qv {

CPrintPreviewChoiceDlg::CPrintPreviewChoiceDlg(const PrintSettings& settings, QWidget* parent)
    : QtDialog(parent) {
    setWindowTitle(DialogText(kIdd, 0));
    auto* box = new QGroupBox(DialogText(kIdd, kChoiceText), this);
    auto* radios = new QVBoxLayout(box);
    auto* group = new QButtonGroup(this);
    auto* program = MakeControl<QRadioButton>(box, kIdProgram, DialogText(kIdd, kIdProgram));
    auto* comments = MakeControl<QRadioButton>(box, kIdCommentList, ToQString(ResourceString(62740)));
    auto* parameters = MakeControl<QRadioButton>(box, kIdParameterList, ToQString(ResourceString(62735)));
    for (QRadioButton* radio : {program, comments, parameters}) {
        group->addButton(radio);
        radios->addWidget(radio);
    }
    // The program stays enabled, so the starting choice can be taken whatever the settings hold.
    // With bDeviceList 0 and bParameters 1, for example, the user can pick choices 0 and 2.
    comments->setEnabled(settings.bDeviceList != 0);
    parameters->setEnabled(settings.bParameters != 0);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(MakeControl<QPushButton>(this, kIdOk, ResourceText(kOkButtonText)));
    buttons->addWidget(MakeControl<QPushButton>(this, kIdCancel, ResourceText(kCancelButtonText)));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addLayout(buttons);
    setMinimumWidth(280);
}

void CPrintPreviewChoiceDlg::DoDataExchange(DataExchange& dx) {
    // Only the first button's id is passed, so the values 1 and 2 rest on the order in which the
    // constructor adds the other two.
    dx.Radio(kIdProgram, m_nChoice);
}

} // namespace qv
