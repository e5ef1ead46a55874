#include "wizards/ui/CMbusFramePage.h"

#include "controls/ListCtrlHitTestCell.h"
#include "controls/ui/CGridCellEdit.h"
#include "controls/ui/CGridListCtrl.h"
#include "core/controller/ControllerModel.h"
#include "core/services/ResourceStrings.h"
#include "platform/ByteString.h"
#include "platform/DialogData.h"
#include "platform/UiServices.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"
#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/QtText.h"
#include "wizards/ui/CWizardHostDlg.h"
#include "wizards/ui/WizardPageControls.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

namespace qv {

namespace {

constexpr int32_t kFunctionTexts = 69601; // 69601-69606: function positions 0-5
constexpr int32_t kColumnFunction = 62909;
constexpr int32_t kColumnValue = 62910;
constexpr int32_t kRegisterRangeSmall = 62913;
constexpr int32_t kRegisterRangeModel = 62914;
// The grid rows of the values list and of the room below the last field.
constexpr int kValuesRow = 5;
constexpr int kRoomRow = 8;

void ShowFormatted(int32_t messageId, int32_t value) {
    Ui().MessageBox(Format(ResourceString(messageId).c_str(), value), {}, MsgBox::Ok | MsgBox::IconWarning);
}

} // namespace

CMbusFramePage::CMbusFramePage(int32_t family, QWidget* parent) : QtDialog(parent), m_family(family) {
    setObjectName(QString::number(kIdd));
    auto* grid = new QGridLayout(this);
    grid->addWidget(MakeControl<QCheckBox>(this, kIdFrameMode), 0, 0, 1, 3);
    grid->addWidget(MakeControl<QLabel>(this, kIdSlaveLabel), 1, 0);
    auto* slaveEdit = MakeControl<QLineEdit>(this, kIdSlave);
    grid->addWidget(slaveEdit, 1, 1);
    grid->addWidget(MakeControl<QLabel>(this, kIdFunctionLabel), 2, 0);
    auto* functions = MakeControl<QComboBox>(this, kIdFunction);
    for (int32_t p = 0; p < 6; ++p)
        functions->addItem(ToQString(ResourceString(kFunctionTexts + p)));
    grid->addWidget(functions, 2, 1, 1, 2);
    grid->addWidget(MakeControl<QLabel>(this, 0xE000), 3, 0);
    auto* address = MakeControl<QLineEdit>(this, kIdStartAddress);
    grid->addWidget(address, 3, 1);
    grid->addWidget(MakeControl<QLabel>(this, kIdReadQuantityLabel), 4, 0);
    grid->addWidget(MakeControl<QLabel>(this, kIdWriteQuantityLabel), 4, 0);
    auto* quantityEdit = MakeControl<QLineEdit>(this, kIdQuantity);
    grid->addWidget(quantityEdit, 4, 1);

    m_list = MakeControl<CGridListCtrl>(this, kIdValues);
    m_list->SetOwner(this);
    m_list->setShowGrid(true);
    m_list->InsertColumn(0, std::string(), 0);
    m_list->InsertColumn(1, ResourceString(kColumnFunction), 0);
    m_list->InsertColumn(2, ResourceString(kColumnValue), 0);
    m_list->setMinimumSize(240, 120);
    grid->addWidget(m_list, kValuesRow, 0, 1, 3);

    grid->addWidget(MakeControl<QCheckBox>(this, kIdStore), 6, 0, 1, 3);
    grid->addWidget(MakeControl<QLabel>(this, kIdStoreLabel), 7, 0);
    auto* storeEdit = MakeControl<QLineEdit>(this, kIdStoreRegister);
    grid->addWidget(storeEdit, 7, 1);
    auto* index = MakeControl<QComboBox>(this, kIdStoreIndex);
    FillIndexList(*index);
    grid->addWidget(index, 7, 2);
    ApplyDialogTexts(this, kIdd);

    connect(FindControl<QCheckBox>(*this, kIdFrameMode), &QCheckBox::clicked, this, [this] { Refresh(); });
    connect(functions, qOverload<int>(&QComboBox::activated), this, [this] { Refresh(); });
    connect(FindControl<QCheckBox>(*this, kIdStore), &QCheckBox::clicked, this,
            [this] { EnableStoreFields(); });
    KeepHexDigits(*address, 4);
    KeepTextWhile(*slaveEdit, [](const QString& text) {
        bool ok = false;
        const int value = text.trimmed().toInt(&ok);
        if (text.trimmed().isEmpty() || (ok && value >= 1 && value <= 255)) return true;
        ShowWizardMessage(kSlaveRefused);
        return false;
    });
    KeepTextWhile(*storeEdit, [this](const QString& text) {
        bool ok = false;
        const qlonglong value = text.trimmed().toLongLong(&ok);
        if (text.trimmed().isEmpty() || (ok && StoreRegisterInRange(value))) return true;
        ShowWizardText(StoreRegisterRefusal());
        return false;
    });
    connect(quantityEdit, &QLineEdit::textEdited, this, [this] {
        const int32_t f = FindControl<QComboBox>(*this, kIdFunction)->currentIndex();
        if (f != wizards::WriteCoils && f != wizards::WriteRegisters) return;
        ResizeValueList(TypedQuantityRows(f));
    });
}

int32_t CMbusFramePage::TypedQuantityRows(int32_t f) const {
    bool ok = false;
    const int rows = FindControl<QLineEdit>(*this, kIdQuantity)->text().trimmed().toInt(&ok);
    return ok && rows > 0 ? std::min(rows, wizards::MbusQuantityLimit(f)) : 0;
}

CMbusFramePage::~CMbusFramePage() {
    m_list->SetOwner(nullptr);
}

void CMbusFramePage::DoDataExchange(DataExchange& dx) {
    dx.Check(kIdFrameMode, frameMode);
    if (ExchangesField(dx, *this, kIdSlave)) dx.Text(kIdSlave, slave);
    dx.ComboIndex(kIdFunction, function);
    dx.Text(kIdStartAddress, startAddress);
    if (ExchangesField(dx, *this, kIdQuantity)) dx.Text(kIdQuantity, quantity);
    dx.Check(kIdStore, store);
    if (ExchangesField(dx, *this, kIdStoreRegister)) dx.Text(kIdStoreRegister, storeRegister);
    dx.ComboIndex(kIdStoreIndex, storeIndex);
}

void CMbusFramePage::OnInitDialog() {
    QtDialog::OnInitDialog();
    const int width = m_list->viewport()->width() > 0 ? m_list->viewport()->width() : m_list->minimumWidth();
    m_list->setColumnWidth(0, 0);
    m_list->setColumnWidth(1, width / 3);
    m_list->setColumnWidth(2, width - width / 3);
    Refresh();
}

namespace {

// The registers a store area may start at on a family.
struct StoreRegisters {
    int64_t low = 0, high = 7999;
};

StoreRegisters StoreRegistersOf(int32_t family) {
    if (family == 2 || family == 3) return {0, 511};
    if (family >= 4) return {CurrentModel().Ranges().dMin, CurrentModel().Ranges().dFirstMax};
    return {};
}

} // namespace

bool CMbusFramePage::StoreRegisterInRange(int64_t value) const {
    const StoreRegisters r = StoreRegistersOf(m_family);
    return value >= r.low && value <= r.high;
}

std::string CMbusFramePage::StoreRegisterRefusal() const {
    const StoreRegisters r = StoreRegistersOf(m_family);
    // The small families' text names its range; the others' says only that
    // the number is out of it, so the range follows.
    if (r.low == 0 && r.high == 511) return ResourceString(kRegisterRangeSmall);
    return ResourceString(kRegisterRangeModel) + " " + IntegerRangeMessage(r.low, r.high);
}

void CMbusFramePage::ResizeValueList(int32_t rows) {
    while (m_list->Content().ItemCount() > rows)
        m_list->Content().DeleteItem(m_list->Content().ItemCount() - 1);
    while (m_list->Content().ItemCount() < rows) {
        const int32_t row = m_list->Content().ItemCount();
        m_list->InsertItem(row, std::string());
        m_list->SetItemText(row, 1, std::to_string(row));
        m_list->SetItemText(row, 2, "0");
    }
    m_list->viewport()->update();
}

void CMbusFramePage::Refresh() {
    // The box and the function decide the fields, whatever the fields hold: a
    // cleared box closes its fields before the page is read, since they are
    // no longer used.
    const bool on = FindControl<QCheckBox>(*this, kIdFrameMode)->isChecked();
    if (!on)
        for (int id : {kIdSlave, kIdQuantity, kIdStoreRegister})
            FindControl(*this, id)->setEnabled(false);
    UpdateData(true);
    frameMode = on ? 1 : 0;
    function = FindControl<QComboBox>(*this, kIdFunction)->currentIndex();
    // The labels follow their fields (FollowFieldStates).
    for (int id : {kIdSlave, kIdFunction, kIdStartAddress, kIdQuantity, kIdValues, kIdStore})
        FindControl(*this, id)->setEnabled(on);
    auto* storeBox = FindControl<QCheckBox>(*this, kIdStore);
    const bool reads = function == wizards::ReadCoils || function == wizards::ReadRegisters;
    const bool single = function == wizards::WriteCoil || function == wizards::WriteRegister;
    // The quantity shows under one of its two labels, the box ticked or
    // not: both labels share its row.
    FindControl(*this, kIdReadQuantityLabel)->setVisible(reads);
    FindControl(*this, kIdWriteQuantityLabel)->setVisible(!reads && !single);
    FindControl(*this, kIdQuantity)->setVisible(!single);
    if (!on || !reads) {
        storeBox->setChecked(false);
        storeBox->setEnabled(false);
    }
    // The function decides what the page shows and the box only whether it
    // can be edited, so that the same settings show the same page whatever
    // was clicked before: the values list, with the rows of the quantity
    // typed, shows for writes only, the box ticked or not. The values typed
    // stay while the function does (a click on the box, the same function
    // chosen again); another function's rows start at "0".
    m_list->setVisible(!reads);
    if (function != m_listFunction) ResizeValueList(0);
    m_listFunction = function;
    ResizeValueList(reads ? 0 : single ? 1 : TypedQuantityRows(function));
    // The values list takes the room the fields leave; without it the room
    // goes below the last field, and the fields stay together.
    auto* grid = static_cast<QGridLayout*>(layout());
    grid->setRowStretch(kValuesRow, m_list->isHidden() ? 0 : 1);
    grid->setRowStretch(kRoomRow, m_list->isHidden() ? 1 : 0);
    store = storeBox->isChecked() ? 1 : 0;
    EnableStoreFields();
}

void CMbusFramePage::EnableStoreFields() {
    const bool on = FindControl<QCheckBox>(*this, kIdFrameMode)->isChecked() &&
                    FindControl<QCheckBox>(*this, kIdStore)->isChecked();
    for (int id : {kIdStoreRegister, kIdStoreIndex})
        FindControl(*this, id)->setEnabled(on);
}

void CMbusFramePage::OnListLButtonDown(unsigned, Point point) {
    int32_t column = 0;
    const int32_t row = ListCtrlHitTestCell(m_list->Geometry(), point, column);
    if (row < 0 || column != 2) return;
    if (CGridCellEdit* editor = m_list->EditSubItem(row, column)) editor->setMaxLength(5);
}

std::vector<std::string> CMbusFramePage::Values() const {
    std::vector<std::string> values;
    for (int32_t row = 0; row < m_list->Content().ItemCount(); ++row)
        values.push_back(m_list->GetItemText(row, 2));
    return values;
}

wizards::MbusRequest CMbusFramePage::Request() const {
    return {slave, function, startAddress, quantity, Values()};
}

bool CMbusFramePage::CheckPage() {
    if (frameMode == 1) {
        if (slave < 1 || slave > 255) {
            ShowWizardMessage(kSlaveRefused);
            return false;
        }
        const int32_t limit = wizards::MbusQuantityLimit(function);
        if (limit > 0 && (quantity < 1 || quantity > limit)) {
            ShowFormatted(kQuantityRefused, limit);
            if (auto* edit = FindControl<QLineEdit>(*this, kIdQuantity)) {
                edit->setFocus(Qt::OtherFocusReason);
                edit->selectAll();
            }
            return false;
        }
        const int32_t bad = wizards::FirstBadMbusValue(function, Values());
        if (bad >= 0) {
            ShowFormatted(kValueRefused, bad + 1);
            return false;
        }
    }
    if (store == 1) {
        if (!StoreRegisterInRange(storeRegister)) {
            ShowWizardText(StoreRegisterRefusal());
            return false;
        }
    }
    return true;
}

} // namespace qv
