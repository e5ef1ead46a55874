/*
 * Edits three digital module settings through member copies of the document's values. The
 * constructor reads them, the data exchange moves them between members and controls, and OK writes
 * them back once the exchange has accepted the fields. The second option pair also decides whether
 * the value field can be used, at opening and on each click.
 */
#include "params/ui/CDigitalModuleDlg.h"

#include "core/services/ProjectModified.h"
#include "document/ProjectDocument.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"
#include "platform/qt/QtResourceTexts.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <tuple>

namespace qv {

// The value is held unsigned, so a negative setting1 is raised to 0 first; -1 would otherwise turn
// into 4294967295.
CDigitalModuleDlg::CDigitalModuleDlg(ProjectDocument& doc, int32_t family, QWidget* parent)
    : QtDialog(parent), m_doc(doc), m_family(family), m_optionA(doc.ioSettings.setting2),
      m_optionB(doc.ioSettings.setting3), m_value(uint32_t(std::max(doc.ioSettings.setting1, 0))) {
    setObjectName(QString::number(kIdd));
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    for (auto [box, first, second] : {std::tuple{0xE000, 1030, 1044}, std::tuple{0xE001, 1046, 1048}}) {
        auto* group = MakeControl<QGroupBox>(this, box);
        auto* row = new QHBoxLayout(group);
        // Each pair has its own button group, so a choice in one leaves the other alone.
        auto* buttons = new QButtonGroup(group);
        for (int id : {first, second}) {
            auto* radio = MakeControl<QRadioButton>(group, id);
            buttons->addButton(radio);
            row->addWidget(radio);
        }
        layout->addWidget(group);
    }
    auto* valueRow = new QHBoxLayout;
    auto* label = MakeControl<QLabel>(this, 0xE002);
    auto* value = MakeControl<QLineEdit>(this, kIdValue);
    label->setBuddy(value);
    valueRow->addWidget(label);
    valueRow->addWidget(value);
    layout->addLayout(valueRow);
    layout->addLayout(MakeOkCancelRow(this));
    ApplyDialogTexts(this, kIdd);
    // clicked comes from the user and not from setChecked(), so these handlers do not cover the
    // opening state; OnInitDialog sets that from m_optionB.
    connect(FindControl<QRadioButton>(*this, 1046), &QRadioButton::clicked, value,
            [value] { value->setEnabled(true); });
    connect(FindControl<QRadioButton>(*this, 1048), &QRadioButton::clicked, value,
            [value] { value->setEnabled(false); });
}

void CDigitalModuleDlg::DoDataExchange(DataExchange& dx) {
    dx.Radio(kIdOptionA, m_optionA);
    dx.Radio(kIdOptionB, m_optionB);
    // Accepts 0 to 60, both ends included.
    dx.Whole(kIdValue, m_value, 0u, 60u);
}

void CDigitalModuleDlg::OnInitDialog() {
    QtDialog::OnInitDialog();
    // Outside family 2 the first pair stays visible but cannot be changed.
    if (m_family != 2)
        for (int id : {1030, 1044})
            FindControl(*this, id)->setEnabled(false);
    // Index 1 is the second button of the pair, 1048, which switches the value off just as a click
    // on it does.
    FindControl(*this, kIdValue)->setEnabled(m_optionB != 1);
    WatchEdits(*this);
}

void CDigitalModuleDlg::OnOK() {
    // On a refused field the dialog stays open and no setting has been written yet.
    if (!UpdateData(true)) return;
    m_doc.ioSettings.setting2 = m_optionA;
    m_doc.ioSettings.setting3 = m_optionB;
    m_doc.ioSettings.setting1 = int32_t(m_value);
    NotifyProjectModified();
    EndDialog(Accepted);
}

} // namespace qv
