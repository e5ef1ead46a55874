/*
 * Collects the name, device kind and number range of a new value table and appends the finished
 * table to the caller's vector. OnOK moves the fields into members, has CheckNewTable judge them
 * together, and either shows a refusal or builds the table. The combo index also selects the entry
 * in kNewTableDlgKindEntries, so the two must keep the same order. The vector and the model are
 * references and must outlive the dialog.
 */
#include "document/ui/CNewTableDlg.h"

#include "core/controller/ControllerModel.h"
#include "core/services/ResourceStrings.h"
#include "document/NameValidation.h"
#include "document/TableRangeCheck.h"
#include "document/ui/NameRefusal.h"
#include "platform/UiServices.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"
#include "platform/qt/QtResourceTexts.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

namespace qv {

namespace {

// The kind list's entries by index; the last only on MV300 models.
constexpr const char* kNewTableDlgKindEntries[kNewTableKindCount] = {"D", "M", "S", "W"};
// The name a new table is offered, in the interface's language.
constexpr int32_t kSuggestedTableNameText = 70401;

} // namespace

CNewTableDlg::CNewTableDlg(std::vector<DeviceValueTable>& tables, const CControllerModel& model,
                           QWidget* parent)
    : QtDialog(parent), m_tables(tables), m_model(model), m_name(ResourceString(kSuggestedTableNameText)) {
    setWindowTitle(DialogText(kIdd, 0));
    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(10);
    const int digit = fontMetrics().horizontalAdvance(QLatin1Char('0'));

    auto addRow = [&](int row, int text, QWidget* control) {
        auto* label = new QLabel(DialogText(kIdd, text), this);
        // With a buddy set, a shortcut key in the label's text moves the focus to the field beside
        // it.
        label->setBuddy(control);
        grid->addWidget(label, row, 0);
        grid->addWidget(control, row, 1);
    };
    auto* name = MakeControl<QLineEdit>(this, kIdName);
    name->setMinimumWidth(digit * 18);
    addRow(0, kTextNameLabel, name);
    auto* kind = MakeControl<QComboBox>(this, kIdKind);
    // Stops one entry short: D, M and S get indexes 0 to 2 here, and OnInitDialog appends W as
    // index 3 when the model takes all the kinds.
    for (int i = 0; i < kNewTableKindCount - 1; ++i)
        kind->addItem(QString::fromLatin1(kNewTableDlgKindEntries[i]));
    addRow(1, kTextKindLabel, kind);
    addRow(2, kTextFirstLabel, MakeControl<QLineEdit>(this, kIdFirst));
    addRow(3, kTextLastLabel, MakeControl<QLineEdit>(this, kIdLast));
    grid->addLayout(MakeOkCancelRow(this), 4, 0, 1, 2);
}

void CNewTableDlg::OnInitDialog() {
    if (NewTableKindCount(m_model.ModelCode()) == kNewTableKindCount)
        FindControl<QComboBox>(*this, kIdKind)
            ->addItem(QString::fromLatin1(kNewTableDlgKindEntries[kNewTableKindCount - 1]));
    QtDialog::OnInitDialog();
    // The suggested name is selected, so that typing replaces it.
    auto* name = FindControl<QLineEdit>(*this, kIdName);
    name->setFocus(Qt::OtherFocusReason);
    name->selectAll();
    WatchEdits(*this);
}

void CNewTableDlg::DoDataExchange(DataExchange& dx) {
    dx.Text(kIdName, m_name);
    dx.MaxBytes(kIdName, m_name, kMaxNameBytes);
    // Read before the refusal text below is built, since KindNumbersRefusal looks at m_kindIndex.
    // In the other order the message would name the kind of the previous exchange.
    dx.ComboIndex(kIdKind, m_kindIndex);
    // A number past 32 bits is refused as any other outside the kind's
    // numbers, naming them.
    const std::string outside = KindNumbersRefusal(0, 0);
    dx.Whole(kIdFirst, m_first, INT32_MIN, INT32_MAX, {outside, outside});
    dx.Whole(kIdLast, m_last, INT32_MIN, INT32_MAX, {outside, outside});
}

std::string CNewTableDlg::KindNumbersRefusal(int32_t first, int32_t last) const {
    // A negative kind means that the index stands for no kind on this model. The name then stays
    // empty and the entry array is not indexed, which matters for an index such as -1, a combo
    // without a selection.
    const int32_t kind = NewTableKindOfIndex(m_kindIndex, m_model.ModelCode());
    const std::string name = kind < 0 ? std::string() : kNewTableDlgKindEntries[m_kindIndex];
    return TableRangeRefusal(m_model.ModelMode(), m_model.Ranges(), kind, name, first, last);
}

void CNewTableDlg::OnOK() {
    if (!UpdateData(true)) return;
    std::vector<std::string> names;
    for (const DeviceValueTable& table : m_tables)
        names.push_back(table.name);
    const NewTableCheck check = CheckNewTable(m_name, m_kindIndex, m_first, m_last, names, m_model);
    if (check.messageId == NameMessage::RangeError) {
        // The numbers the kind takes are named: they may have gaps. The
        // focus goes to the last number when the first one is good.
        Ui().MessageBox(KindNumbersRefusal(m_first, m_last), {}, MsgBox::Ok);
        // Tries the first number alone, as a range of one. With 5 to 3 the order test already
        // fails and the focus goes to the first field; with 5 to 9000, where 5 by itself is
        // allowed, the last number is at fault and gets the focus.
        const bool firstFits = m_first <= m_last && CheckTableRange(check.kind, m_first, m_first, m_model);
        auto* edit = FindControl<QLineEdit>(*this, firstFits ? kIdLast : kIdFirst);
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
        return;
    }
    // Range errors have returned above, so what is refused here is put down to the name field.
    if (!check.Accepted()) {
        ShowNameRefusal(*this, check, kIdName);
        return;
    }
    DeviceValueTable table;
    table.name = check.name;
    table.kind = check.kind;
    table.firstDevice = m_first;
    table.lastDevice = m_last;
    // Both ends belong to the table: 100 to 109 gives 109 - 100 + 1 = 10 values. The subtraction
    // is done in 64 bits because the difference of two 32-bit numbers can overflow 32 bits.
    table.values.assign(size_t(int64_t(m_last) - m_first + 1), 0);
    m_tables.push_back(std::move(table));
    EndDialog(Accepted);
}

} // namespace qv
