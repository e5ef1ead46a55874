/*
 * Lets the user give each of three slots of the header or the footer a kind from a list and a
 * text, and store both with Apply. Showing a band or a slot loads m_kind, the list row and the
 * edit from the shared kinds and the settings record, while a click on a row changes only m_kind
 * and the edit. ApplyShown alone hands the page's state to m_kinds and m_settings, so a choice not
 * applied is dropped once another slot or band is shown. HoldsUnapplied compares the page with
 * what is stored, which lets the dialog's OK step apply a pending slot first.
 */
#include "app/ui/CPrintHeaderFooterPage.h"

#include "core/services/ResourceStrings.h"
#include "document/PrintSettings.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/QtText.h"
#include "print/HeaderFooterSelection.h"
#include "print/HeaderFooterText.h"

#include <QtCore/QSignalBlocker>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace qv {

CPrintHeaderFooterPage::CPrintHeaderFooterPage(HeaderFooterSelection& kinds, PrintSettings& settings,
                                               QWidget* parent)
    : QWidget(parent), m_kinds(kinds), m_settings(settings) {
    SetControlId(this, kIdd);
    auto* bandBox = new QGroupBox(this);
    auto* bandLayout = new QHBoxLayout(bandBox);
    m_band = new QButtonGroup(this);
    auto* header = MakeControl<QRadioButton>(bandBox, kIdHeader, DialogText(kIdd, kIdHeader));
    auto* footer = MakeControl<QRadioButton>(bandBox, kIdFooter, DialogText(kIdd, kIdFooter));
    m_band->addButton(header, PrintBand::Header);
    m_band->addButton(footer, PrintBand::Footer);
    bandLayout->addWidget(header);
    bandLayout->addWidget(footer);
    bandLayout->addStretch(1);
    // idClicked does not report a button checked by code, so the constructor has to call ShowBand
    // itself at its end.
    header->setChecked(true);

    m_slot = MakeControl<QComboBox>(this, kIdSlot);
    // The combo box index is used directly as the slot number, 0 to 2, in Kinds and SlotText, so
    // the items must stay in slot order.
    for (int slot = 0; slot < 3; ++slot)
        m_slot->addItem(DialogText(kIdd, kFirstSlotText + slot));
    m_slot->setCurrentIndex(0);
    m_list = MakeControl<QListWidget>(this, kIdKinds);
    // Rows are added in the order of kKindRows, on which RowOfKind and KindOfRow rely. A kind is
    // also the id of the string that names it.
    for (int32_t kind : HeaderFooterSelection::kKindRows)
        m_list->addItem(ToQString(ResourceString(kind)));
    m_text = MakeControl<QLineEdit>(this, kIdText);
    LimitEditText(m_text, kMaxPrintSlotTextBytes);
    auto* apply = MakeControl<QPushButton>(this, kIdApply, DialogText(kIdd, kIdApply));

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(DialogText(kIdd, kPositionText), this), 0, 0);
    grid->addWidget(m_slot, 0, 1);
    grid->addWidget(new QLabel(DialogText(kIdd, kContentsText), this), 1, 0, Qt::AlignTop);
    grid->addWidget(m_list, 1, 1);
    grid->addWidget(new QLabel(DialogText(kIdd, kTextText), this), 2, 0);
    grid->addWidget(m_text, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(apply);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bandBox);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    // Clicks are connected, not changes of the current row: setCurrentRow in ShowSlotKind would
    // otherwise run OnRowChosen, which moves the focus to the edit for a custom kind.
    connect(m_list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { OnRowChosen(m_list->row(item)); });
    connect(m_list, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { OnRowChosen(m_list->row(item)); });
    connect(m_band, &QButtonGroup::idClicked, this, [this](int band) { ShowBand(band); });
    connect(m_slot, &QComboBox::currentIndexChanged, this, [this](int slot) { OnSlotChosen(slot); });
    connect(apply, &QPushButton::clicked, this, [this] { ApplyShown(); });

    // The header's slots from the record, as the page opens.
    ShowBand(PrintBand::Header);
}

int32_t CPrintHeaderFooterPage::Band() const {
    return m_band->checkedId() == PrintBand::Footer ? PrintBand::Footer : PrintBand::Header;
}

void CPrintHeaderFooterPage::ShowBand(int32_t band) {
    const std::optional<HeaderFooterSelection::SlotKind> shown = m_kinds.ShownSlot(band);
    const int32_t slot = shown ? shown->slot : 0;
    // Without the blocker a changed index would run OnSlotChosen as well and load the slot twice.
    // An unchanged index sends no signal, so ShowSlotKind is called directly in both cases.
    const QSignalBlocker quiet(m_slot);
    m_slot->setCurrentIndex(slot);
    ShowSlotKind(band, slot);
}

void CPrintHeaderFooterPage::OnSlotChosen(int slot) {
    // A combo box reports -1 when it has no current item, which must not become an array index.
    if (slot < 0 || slot > 2) return;
    ShowSlotKind(Band(), slot);
}

void CPrintHeaderFooterPage::ShowSlotKind(int32_t band, int32_t slot) {
    m_kind = m_kinds.Kinds(band)[size_t(slot)];
    m_list->setCurrentRow(HeaderFooterSelection::RowOfKind(m_kind));
    // A custom slot shows its own text, so that Apply keeps it as it is.
    m_text->setText(ToQString(m_kinds.SlotText(band, slot, m_settings)));
}

void CPrintHeaderFooterPage::OnRowChosen(int row) {
    m_kind = HeaderFooterSelection::KindOfRow(row);
    // For a row without a kind, m_kind is already 0 here and the edit keeps its text.
    if (m_kind == 0) return;
    m_text->setText(ToQString(ResourceString(m_kind)));
    if (m_kind == PrintSlotKind::Custom) {
        m_text->setFocus(Qt::OtherFocusReason);
        // With the whole text selected, the user's first key replaces the standard wording.
        m_text->selectAll();
    }
}

bool CPrintHeaderFooterPage::HoldsUnapplied() const {
    const int32_t band = Band();
    const int slot = m_slot->currentIndex();
    if (slot < 0 || slot > 2) return false;
    // A kind other than the stored one counts as pending, except None, which leaves nothing to
    // apply.
    if (m_kind != m_kinds.Kinds(band)[size_t(slot)]) return m_kind != PrintSlotKind::None;
    if (m_kind != PrintSlotKind::Custom) return false;
    // Only a custom slot has a text of its own to lose. The typed text is converted and cut before
    // it is compared, so one that the cut turns into the stored text does not count as a change.
    return CutSlotText(ToCodePage(m_text->text())) != m_kinds.SlotText(band, slot, m_settings);
}

void CPrintHeaderFooterPage::ApplyShown() {
    const int32_t band = Band();
    m_kinds.Apply(band, m_slot->currentIndex(), m_kind, ToCodePage(m_text->text()), m_settings);
}

} // namespace qv
