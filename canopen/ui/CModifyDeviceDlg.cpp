/*
 * Offers the catalogue's devices by product name and keeps the one chosen on OK. The combo box is
 * filled from m_catalogue when the dialog opens, so its current index leads straight back to the
 * entry; the catalogue is held as a reference and must stay alive and unchanged meanwhile.
 */
#include "canopen/ui/CModifyDeviceDlg.h"

#include "canopen/ModifyDevice.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/QtText.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace qv {

CModifyDeviceDlg::CModifyDeviceDlg(const std::vector<EdsCatalogueEntry>& catalogue,
                                   std::string currentProductName, QWidget* parent)
    : EditKeepingDialog(parent), m_catalogue(catalogue), m_current(std::move(currentProductName)) {
    SetControlId(this, kIdd);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* form = new QFormLayout;
    auto* current = MakeControl<QLabel>(this, kIdCurrent, ToQString(m_current));
    auto* combo = MakeControl<QComboBox>(this, kIdDevice);
    // Wide enough for 36 zeros in the combo box's own font, so that the width follows the font.
    combo->setMinimumWidth(combo->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 36);
    form->addRow(MakeControl<QLabel>(this, kTextCurrent), current);
    form->addRow(MakeControl<QLabel>(this, kTextDevice), combo);
    layout->addLayout(form);
    layout->addLayout(MakeOkCancelRow(this));
    ApplyDialogTexts(this, kIdd);
}

void CModifyDeviceDlg::OnInitDialog() {
    QtDialog::OnInitDialog();
    auto* combo = FindControl<QComboBox>(*this, kIdDevice);
    combo->clear();
    for (const EdsCatalogueEntry& entry : m_catalogue)
        combo->addItem(ToQString(entry.productName));
    combo->setCurrentIndex(PreselectedCatalogueEntry(m_catalogue, m_current));
    FindControl<QPushButton>(*this, kIdOk)->setEnabled(!m_catalogue.empty());
}

void CModifyDeviceDlg::OnOK() {
    const int32_t index = FindControl<QComboBox>(*this, kIdDevice)->currentIndex();
    // With no current item the index is -1: OK then does nothing, the dialog stays open and the
    // earlier choice is kept.
    if (index < 0 || size_t(index) >= m_catalogue.size()) return;
    m_chosen = index;
    m_chosenPath = m_catalogue[size_t(index)].edsPath;
    EndDialog(Accepted);
}

} // namespace qv
