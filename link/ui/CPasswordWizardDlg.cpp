/*
 * Offers one choice of password target and passes the set or delete request on to m_wizard, which
 * does the work. Opening fills the program list and selects the project. Each press of Set or
 * Delete first reads the controls into m_choice and m_programIndex, then calls the wizard with
 * both, and leaves the dialog open.
 */
#include "link/ui/CPasswordWizardDlg.h"

#include "link/ui/DialogLabelIds.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"
#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/QtText.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

#include <utility>

namespace qv {

CPasswordWizardDlg::CPasswordWizardDlg(ProjectDocument& document, ProjectPassword& projectPassword,
                                       PasswordCommandHost& host, std::function<void()> setPlcPassword,
                                       std::function<void()> deletePlcPassword, QWidget* parent)
    : QtDialog(parent),
      m_wizard(document, projectPassword, host, std::move(setPlcPassword), std::move(deletePlcPassword)) {
    setObjectName(QString::number(kIdd));
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setSpacing(12);

    auto* box = MakeControl<QGroupBox>(this, kIdDialogLabel);
    auto* choices = new QVBoxLayout(box);
    auto* group = new QButtonGroup(this);
    auto* project = MakeControl<QRadioButton>(box, kIdProjectChoice);
    auto* controller = MakeControl<QRadioButton>(box, kIdControllerChoice);
    auto* program = MakeControl<QRadioButton>(box, kIdProgramChoice);
    auto* programList = MakeControl<QComboBox>(box, kIdProgramList);
    // Sized by font, so the list has room for 28 digits before any name is in it.
    programList->setMinimumWidth(programList->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 28);
    for (QRadioButton* radio : {project, controller, program}) {
        group->addButton(radio);
        choices->addWidget(radio);
    }
    auto* programRow = new QHBoxLayout;
    // The indent places the list under the program button it belongs to.
    programRow->addSpacing(24);
    programRow->addWidget(programList, 1);
    choices->addLayout(programRow);
    layout->addWidget(box);

    // The list serves the program choice only: choosing it enables the
    // list, choosing either other disables it.
    connect(program, &QRadioButton::toggled, this, [this](bool on) { EnableProgramList(on); });

    auto* buttons = new QHBoxLayout;
    auto* set = MakeControl<QPushButton>(this, kIdSet);
    auto* remove = MakeControl<QPushButton>(this, kIdDelete);
    auto* close = MakeControl<QPushButton>(this, kIdCancel);
    connect(set, &QPushButton::clicked, this, [this] { OnSetPassword(); });
    connect(remove, &QPushButton::clicked, this, [this] { OnDeletePassword(); });
    buttons->addWidget(set);
    buttons->addWidget(remove);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
    ApplyDialogTexts(this, kIdd);
}

void CPasswordWizardDlg::DoDataExchange(DataExchange& dx) {
    dx.Radio(kIdProjectChoice, m_choice);
    dx.ComboIndex(kIdProgramList, m_programIndex);
}

// The choice, the index and the list entries are in place before the base class initialises, so an
// exchange made there already has an entry for index 0.
void CPasswordWizardDlg::OnInitDialog() {
    m_choice = PasswordChoice::Project;
    m_programIndex = 0;
    auto* programList = FindControl<QComboBox>(*this, kIdProgramList);
    // The names keep the order the wizard gives them, because only the position goes back to it.
    // Sorting them here would make index 2 mean another program.
    for (const std::string& name : m_wizard.ProgramNames())
        programList->addItem(ToQString(name));
    QtDialog::OnInitDialog();
    // The toggled signal comes only when the program button changes, and opening on the project
    // choice does not change it, so the disabled start is set here.
    EnableProgramList(false);
}

void CPasswordWizardDlg::EnableProgramList(bool enable) {
    FindControl<QComboBox>(*this, kIdProgramList)->setEnabled(enable);
}

void CPasswordWizardDlg::OnSetPassword() {
    // A failed read of the controls ends the press before the wizard is called with old values.
    if (!UpdateData(true)) return;
    m_wizard.SetPassword(m_choice, m_programIndex);
}

void CPasswordWizardDlg::OnDeletePassword() {
    if (!UpdateData(true)) return;
    m_wizard.DeletePassword(m_choice, m_programIndex);
}

} // namespace qv
