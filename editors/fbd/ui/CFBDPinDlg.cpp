/*
 * The dialog takes an operand text apart into device, number, index and bit group, shows each part
 * in its own control and puts them together again on OK. The table row found from the class number
 * and operand position decides which devices and index registers are offered; without a row those
 * lists stay empty. A change of device runs the three Update methods, which show or hide the spin,
 * the bits and the index to suit it, and OnOK leaves out a bit count or index that is hidden.
 */
#include "editors/fbd/ui/CFBDPinDlg.h"

#include "controls/ui/ControlStates.h"
#include "core/catalogue/InstrCatalogue.h"
#include "core/element/CElement.h"
#include "core/fbd/CFBDProgram.h"
#include "core/services/ResourceStrings.h"
#include "editors/fbd/FBDInstructionWords.h"
#include "editors/fbd/FBDPinOperandRules.h"
#include "editors/fbd/ui/FBDDescriptionFont.h"
#include "editors/ladder/ui/OperandSpin.h"
#include "platform/UiServices.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/QtText.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace qv {

namespace {

// A text the list lacks selects the first entry, and an empty list gets no selection, so a filled
// list is not left without a choice.
void SelectComboText(QComboBox* combo, const std::string& text) {
    const int i = combo->findText(ToQString(text), Qt::MatchExactly | Qt::MatchCaseSensitive);
    combo->setCurrentIndex(i >= 0 ? i : (combo->count() > 0 ? 0 : -1));
}

// Cuts a comma-separated list and skips empty parts: X,,Y, gives X and Y. The loop also runs with
// start equal to the size, which is where a trailing comma leaves it; the part is then empty and
// the search for a comma ends the loop.
std::vector<std::string> SplitDeviceLetters(const std::string& devices) {
    std::vector<std::string> letters;
    size_t start = 0;
    while (start <= devices.size()) {
        const size_t comma = devices.find(',', start);
        const std::string part =
            devices.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!part.empty()) letters.push_back(part);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return letters;
}

} // namespace

CFBDPinDlg::CFBDPinDlg(QWidget* parent) : QtDialog(parent) {
    setObjectName(QString::number(kIdd));
    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    m_caption = MakeControl<QLabel>(this, kCaptionLabelId);
    grid->addWidget(m_caption, 0, 0, 1, 4);
    grid->addWidget(new QLabel(DialogText(kIdd, kDeviceLabelText), this), 1, 0);
    m_device = MakeControl<QComboBox>(this, kDeviceComboId);
    m_device->setMinimumWidth(70);
    grid->addWidget(m_device, 1, 1);
    grid->addWidget(new QLabel(DialogText(kIdd, kNumberLabelText), this), 1, 2);
    auto* numberRow = new QHBoxLayout;
    numberRow->setSpacing(0);
    m_number = MakeControl<QLineEdit>(this, kNumberEditId);
    m_number->setFixedWidth(100);
    auto* spin = MakeControl<OperandSpin>(this, kSpinId);
    spin->setFixedWidth(18);
    spin->SetStepHandler([this](int delta) { Step(delta); });
    m_spin = spin;
    numberRow->addWidget(m_number);
    numberRow->addWidget(spin);
    grid->addLayout(numberRow, 1, 3);
    grid->addWidget(MakeControl<QLabel>(this, kIndexLabelId), 2, 0);
    m_index = MakeControl<QComboBox>(this, kIndexComboId);
    m_index->setMinimumWidth(70);
    grid->addWidget(m_index, 2, 1);
    grid->addWidget(MakeControl<QLabel>(this, kBitsLabelId), 2, 2);
    m_bits = MakeControl<QComboBox>(this, kBitsComboId);
    grid->addWidget(m_bits, 2, 3);
    grid->addWidget(MakeControl<QLabel>(this, kDescriptionLabelId), 3, 0, Qt::AlignTop);
    m_description = MakeControl<QLabel>(this, kDescriptionId);
    m_description->setWordWrap(true);
    m_description->setMinimumWidth(260);
    m_description->setFont(FBDDescriptionFont());
    grid->addWidget(m_description, 3, 1, 1, 3);
    grid->addLayout(MakeOkCancelRow(this), 4, 0, 1, 4);
    ApplyDialogTexts(this, kIdd);
    // activated reports the user's choice but not setCurrentIndex, so OnInitDialog can select a
    // device without this handler and calls the Update methods itself.
    connect(m_device, &QComboBox::activated, this, [this] { OnDeviceChanged(); });
}

std::string CFBDPinDlg::Device() const {
    return ToCodePage(m_device->currentText());
}

void CFBDPinDlg::OnInitDialog() {
    QtDialog::OnInitDialog();
    const int32_t code = element ? element->m_typeCode : 0;
    // The default number stands unless the operand has a table row and a text to parse.
    std::string number = DefaultPinNumber(code, role);
    const std::string mnemonic = element ? element->m_mnemonic : std::string();
    m_caption->setText(
        ToQString(ResourceString(kCaptionPrefix) + " " + OperandNameOf(mnemonic, operandPosition) + ":"));
    m_operandRow = FindOperandTableRow(classNumber, operandPosition);
    FBDPinOperandParts parts;
    if (m_operandRow >= 0) {
        const InstrOperandRow& record = InstrOperandTable[m_operandRow];
        m_operandKind = record.operandKind & 0xFFFF;
        m_description->setText(ToQString(OperandDescription(m_operandRow)));
        parts = ParsePinOperand(operandText);
        if (!operandText.empty()) number = parts.number;
        for (const std::string& letter : SplitDeviceLetters(record.devices ? record.devices : ""))
            m_device->addItem(ToQString(letter));
        SelectComboText(m_device, parts.device);
        const std::vector<std::string> indexes = PinIndexEntries(m_operandKind);
        if (!indexes.empty()) {
            // Entry 0 means no index, which is why OnOK takes an index only from entry 1 on.
            m_index->addItem(ToQString(ResourceString(kNoIndexText)));
            for (const std::string& entry : indexes)
                m_index->addItem(ToQString(entry));
            SelectComboText(m_index, parts.index);
        }
    }
    // Without an operand text there is nothing to restore, so both lists start at their first
    // entry, whatever the parsed parts held.
    if (operandText.empty()) {
        m_device->setCurrentIndex(m_device->count() > 0 ? 0 : -1);
        m_index->setCurrentIndex(m_index->count() > 0 ? 0 : -1);
    }
    m_number->setText(ToQString(number));
    UpdateSpinVisibility();
    UpdateBitCountControls();
    UpdateIndexControls();
    // The bit list depends on the device, so it is filled before the parsed group is looked up in
    // it. Group g is listed by its bit count, (g + 1) * 4: group 0 is found as 4 and group 3 as
    // 16. A count the list lacks falls back to the first entry.
    const int bitsEntry =
        parts.bitsGroup >= 0 ? m_bits->findText(QString::number((parts.bitsGroup + 1) * 4)) : 0;
    m_bits->setCurrentIndex(bitsEntry >= 0 ? bitsEntry : 0);
    if (owner) {
        // The size must be settled before the height is used. The dialog opens to the right of its
        // owner with the bottom edges level. QRect's right() and bottom() are the last pixels
        // inside, hence the + 1: an owner at x 100 and 300 wide has right() 399, so this dialog
        // starts at 400.
        adjustSize();
        const QRect ownerFrame = owner->frameGeometry();
        move(ownerFrame.right() + 1, ownerFrame.bottom() - frameGeometry().height() + 1);
    }
    m_opened = ControlStates(*this);
}

bool CFBDPinDlg::HoldsChanges() {
    return ControlStates(*this) != m_opened;
}

void CFBDPinDlg::UpdateSpinVisibility() {
    if (m_operandRow < 0) return;
    m_spin->setVisible(Device() != "E");
}

void CFBDPinDlg::UpdateBitCountControls() {
    if (m_operandRow < 0) return;
    const std::vector<std::string> entries =
        PinBitCountEntries(Device(), m_operandKind, classNumber, doubleWord != 0);
    const bool shown = !entries.empty();
    m_bits->setVisible(shown);
    FindControl(*this, kBitsLabelId)->setVisible(shown);
    // A hidden list keeps its old entries; OnOK goes by visibility, so they do not get into the
    // operand.
    if (!shown) return;
    // Clearing loses the earlier choice, so both callers set the entry again afterwards.
    m_bits->clear();
    for (const std::string& entry : entries)
        m_bits->addItem(ToQString(entry));
}

void CFBDPinDlg::UpdateIndexControls() {
    if (m_operandRow < 0) return;
    const bool shown = PinIndexShown(Device(), m_operandKind);
    m_index->setVisible(shown);
    FindControl(*this, kIndexLabelId)->setVisible(shown);
}

void CFBDPinDlg::OnDeviceChanged() {
    UpdateSpinVisibility();
    UpdateBitCountControls();
    UpdateIndexControls();
    m_bits->setCurrentIndex(m_bits->count() > 0 ? 0 : -1);
}

// The step starts from the device and number now in the controls, so a number typed by hand is
// stepped as well.
void CFBDPinDlg::Step(int delta) {
    const std::string next =
        StepPinNumber(Device(), ToCodePage(m_number->text()), delta, doubleWord != 0, family, ranges);
    m_number->setText(ToQString(next));
    m_number->selectAll();
}

void CFBDPinDlg::OnOK() {
    const std::string bits = m_bits->isVisible() ? ToCodePage(m_bits->currentText()) : std::string();
    const std::string index = m_index->isVisible() && m_index->currentIndex() > 0
                                  ? ToCodePage(m_index->currentText())
                                  : std::string();
    const std::string operand = ComposePinOperand(bits, Device(), ToCodePage(m_number->text()), index);
    // Without an element there is nothing to check against and the operand is refused. operandText
    // is written only on success, so a refused try followed by Cancel leaves the caller's text as
    // it was.
    if (element && element->CheckOperandText(operand, role)) {
        operandText = CFBDProgram::NormalizeOperandText(operand, 0);
        EndDialog(Accepted);
        return;
    }
    m_number->setFocus();
    m_number->selectAll();
    Ui().MessageBox(ResourceString(kInvalidOperandMessage));
}

} // namespace qv
