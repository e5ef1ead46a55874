/*
 * Runs the dialog that edits one device value table through a working grid, m_grid, whose rows a
 * list control shows as text. Typed values travel from the list into the grid with TakeListTexts;
 * the grid then changes its range, width or format, and FillList and ShowSwitches rebuild the view
 * from it. That order matters, because refilling the list discards texts the grid has not taken.
 * The caller's table is assigned only in OnOK, which then reports the change through
 * m_markModified.
 */
#include "document/ui/CDataTableDlg.h"
#include "document/ui/DeviceHeadingText.h"

#include "controls/ListCtrlHitTestCell.h"
#include "controls/ListInputCodes.h"
#include "controls/ui/CTableCellEdit.h"
#include "controls/ui/CTableListCtrl.h"
#include "core/services/ResourceStrings.h"
#include "document/DeviceValueClipboard.h"
#include "document/DeviceValueTexts.h"
#include "document/TableRangeCheck.h"
#include "platform/ByteString.h"
#include "platform/UiServices.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"
#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/QtText.h"

#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QVBoxLayout>

namespace qv {

namespace {

// The entries of the kind list, by device kind; null where the entry is a
// text of the dialog's.
constexpr const char* kKindEntries[] = {"D", "T", "C", nullptr, "M", "S", "W"};
// The list's whole width in pixels, frame and scroll bar included; OnInitDialog derives the column
// widths from it.
constexpr int kListWidth = 280;
constexpr int32_t kValueHeading = 62753;

// The kinds for which ShowSwitches greys out both widths and floating point, leaving hexadecimal
// and decimal.
bool IsBitKind(int32_t kind) {
    return kind == ValueTableKind::M || kind == ValueTableKind::S;
}

// The group makes its radios exclusive and the layout places them; the id is what FindControl
// later looks the button up by.
QRadioButton* AddRadio(QWidget* box, QLayout* layout, QButtonGroup* group, int id, const QString& text) {
    auto* radio = MakeControl<QRadioButton>(box, id, text);
    group->addButton(radio);
    layout->addWidget(radio);
    return radio;
}

} // namespace

// Builds and connects the controls; columns, rows and field values wait for OnInitDialog. m_table
// keeps the reference OnOK writes through, so the table must outlive the dialog, as must the
// model.
CDataTableDlg::CDataTableDlg(DeviceValueTable& table, const CControllerModel& model,
                             std::function<void()> markModified, QWidget* parent)
    : EditsDialog(parent), m_table(table), m_model(model), m_markModified(std::move(markModified)),
      m_grid(table) {
    setWindowTitle(DialogText(kIdd, 0));
    auto* layout = new QHBoxLayout(this);
    // The window keeps to its layout's size hint and cannot be resized, so the fixed list size set
    // in OnInitDialog also fixes the dialog's.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setSpacing(12);

    m_list = MakeControl<CTableListCtrl>(this, kIdList);
    m_list->SetOwner(this);
    m_list->setShowGrid(true);
    // An editor closing in the value column keeps what its row takes,
    // decimal texts with a sign included (negative values show so); a value
    // its row refuses keeps the editor open, and the user is told the row's
    // range.
    m_list->Table().valueCheck = [this](const std::string& text) { return EditedValueValid(text); };
    m_list->Table().valueRefused = [this](int32_t row) { ShowValueRefusal(row); };
    layout->addWidget(m_list, 0, Qt::AlignTop);

    auto* side = new QVBoxLayout;
    side->setSpacing(8);
    layout->addLayout(side);
    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(8);
    auto addField = [&](int row, const QString& text, QWidget* control) {
        auto* label = new QLabel(text, this);
        label->setBuddy(control);
        fields->addWidget(label, row, 0);
        fields->addWidget(control, row, 1);
    };
    auto* kind = MakeControl<QComboBox>(this, kIdKind);
    // Entries go in by device kind, so the box's index is the kind itself; DoDataExchange,
    // RangeTyped and KindNumbersRefusal rely on this order.
    for (const char* entry : kKindEntries)
        kind->addItem(entry ? QString::fromLatin1(entry) : DialogText(kIdd, kTextC32Entry));
    addField(0, DialogText(kIdd, kTextKindLabel), kind);
    // Scales the number fields with the font: at 7 pixels a digit, each field is 70 pixels wide,
    // frame included.
    const int digit = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    for (auto [row, id, text] : {std::tuple{1, kIdFirst, kTextFirstLabel}, {2, kIdLast, kTextLastLabel}}) {
        auto* edit = MakeControl<QLineEdit>(this, id);
        edit->setFixedWidth(digit * 10);
        addField(row, DialogText(kIdd, text), edit);
    }
    side->addLayout(fields);
    auto* apply = MakeControl<QPushButton>(this, kIdApplyRange, DialogText(kIdd, kIdApplyRange));
    // Push buttons in a QDialog are auto-default, so without this Enter could press the button.
    apply->setAutoDefault(false);
    side->addWidget(apply);

    auto* widthBox = MakeControl<QGroupBox>(this, kIdWidthBox, DialogText(kIdd, kIdWidthBox));
    auto* widthRadios = new QVBoxLayout(widthBox);
    auto* widths = new QButtonGroup(this);
    AddRadio(widthBox, widthRadios, widths, kIdWidth16, DialogText(kIdd, kIdWidth16));
    AddRadio(widthBox, widthRadios, widths, kIdWidth32, DialogText(kIdd, kIdWidth32));
    side->addWidget(widthBox);

    auto* formatBox = new QGroupBox(DialogText(kIdd, kTextFormatBox), this);
    auto* formatRadios = new QVBoxLayout(formatBox);
    auto* formats = new QButtonGroup(this);
    AddRadio(formatBox, formatRadios, formats, kIdHex, DialogText(kIdd, kIdHex));
    AddRadio(formatBox, formatRadios, formats, kIdDecimal, DialogText(kIdd, kIdDecimal));
    AddRadio(formatBox, formatRadios, formats, kIdFloat, DialogText(kIdd, kIdFloat));
    side->addWidget(formatBox);

    auto* clear = MakeControl<QPushButton>(this, kIdClearValues, DialogText(kIdd, kIdClearValues));
    clear->setAutoDefault(false);
    side->addWidget(clear);
    side->addStretch();
    side->addLayout(MakeOkCancelRow(this));

    connect(apply, &QPushButton::clicked, this, [this] { OnApplyRange(); });
    connect(clear, &QPushButton::clicked, this, [this] { OnClearValues(); });
    const std::pair<int, void (CDataTableDlg::*)()> radios[] = {
        {kIdHex, &CDataTableDlg::OnFormatHex},     {kIdDecimal, &CDataTableDlg::OnFormatDecimal},
        {kIdFloat, &CDataTableDlg::OnFormatFloat}, {kIdWidth16, &CDataTableDlg::OnWidth16},
        {kIdWidth32, &CDataTableDlg::OnWidth32},
    };
    // The clicked signal is not emitted when code calls setChecked, so a radio checked that way
    // does not run its handler.
    for (auto [id, handler] : radios)
        connect(FindControl<QRadioButton>(*this, id), &QRadioButton::clicked, this,
                [this, handler = handler] { (this->*handler)(); });

    // A mouse held still sends no move events, so a drag selection at the list's edge is scrolled
    // from a timer.
    m_timer = new QTimer(this);
    m_timer->setInterval(kAutoScrollMs);
    connect(m_timer, &QTimer::timeout, this, [this] { m_list->AutoScrollSelection(); });
}

// Serves both directions: saving reads the controls into the members, otherwise the members are
// shown. Of what is read, ApplyRangeFields uses only kind, first and last; width and format are
// set again from the grid by ShowSwitches.
void CDataTableDlg::DoDataExchange(DataExchange& dx) {
    dx.ComboIndex(kIdKind, m_kind);
    // A number past 32 bits is refused as any other outside the kind's
    // numbers, naming them.
    const std::string outside = dx.Saving() ? KindNumbersRefusal(0, 0) : std::string();
    // The bounds span all of int32_t, so a number such as 99999 can be read here; whether the kind
    // has it is decided later by m_grid.ApplyRange.
    dx.Whole(kIdFirst, m_first, INT32_MIN, INT32_MAX, {outside, outside});
    dx.Whole(kIdLast, m_last, INT32_MIN, INT32_MAX, {outside, outside});
    dx.Radio(kIdHex, m_format);
    dx.Radio(kIdWidth16, m_width);
}

void CDataTableDlg::OnInitDialog() {
    m_kind = m_grid.Kind();
    m_first = m_grid.First();
    m_last = m_grid.Last();

    // The list is laid out for a fixed number of rows, which its drag
    // scrolling zones are measured from. The value column takes what the
    // name column and a vertical scroll bar leave.
    const int client =
        kListWidth - 2 * m_list->frameWidth() - style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Column 0 is empty and has no width; names stand in column 1 and values in column 2, the
    // numbers the press handling tests for.
    m_list->InsertColumn(0, std::string(), 0);
    // With a frame of 1 and a scroll bar of 17, client is 280 - 2 - 17 = 261: names get 52 and
    // values the other 209, so rounding loses no pixel.
    m_list->InsertColumn(1, ResourceString(kDeviceHeading), client / 5);
    m_list->InsertColumn(2, ResourceString(kValueHeading), client - client / 5);
    const int rowHeight = m_list->verticalHeader()->defaultSectionSize();
    m_list->setFixedSize(kListWidth, m_list->horizontalHeader()->sizeHint().height() +
                                         TableListLogic::kLaidOutRows * rowHeight + 2 * m_list->frameWidth());
    m_list->horizontalScrollBar()->setEnabled(false);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    FillList();
    ShowSwitches();
    EditsDialog::OnInitDialog();
}

void CDataTableDlg::showEvent(QShowEvent* event) {
    EditsDialog::showEvent(event);
    m_timer->start();
}

void CDataTableDlg::hideEvent(QHideEvent* event) {
    m_timer->stop();
    EditsDialog::hideEvent(event);
}

// Rebuilds every row from the grid and hands the list's table logic the width, format and kind
// that go with the new texts. Callers that want typed values kept must run TakeListTexts before
// changing the grid.
void CDataTableDlg::FillList() {
    // Holds back painting until the rows are complete; a return added before updates are enabled
    // again would leave the list frozen.
    m_list->setUpdatesEnabled(false);
    ListContent& content = m_list->Content();
    content.DeleteAllItems();
    const int32_t count = int32_t(m_grid.RowCount());
    for (int32_t row = 0; row < count; ++row) {
        content.InsertItem(row, std::string());
        content.SetItemText(row, 1, m_grid.RowLabel(size_t(row)));
        content.SetItemText(row, 2, m_grid.RowText(size_t(row)));
    }
    TableListLogic& t = m_list->Table();
    t.dataWidth = m_grid.Width();
    t.valueFormat = m_grid.Format();
    t.deviceKind = m_grid.Kind();
    // Rows that no longer exist leave the selection.
    std::erase_if(t.selection, [count](int32_t row) { return row >= count; });
    m_list->setUpdatesEnabled(true);
    m_list->viewport()->update();
}

// Ending the edit comes first, so that the editor's text is in the list before the rows are
// compared.
bool CDataTableDlg::TakeListTexts() {
    if (!EndPendingEdit()) return false;
    const ListContent& content = m_list->Content();
    for (size_t row = 0; row < m_grid.RowCount() && int32_t(row) < content.ItemCount(); ++row) {
        const std::string& text = content.ItemText(int32_t(row), 2);
        // Unchanged rows are skipped, so a value is not parsed back from its own displayed text.
        if (text != m_grid.RowText(row)) m_grid.CommitValue(row, text);
    }
    return true;
}

// Follows the grid, not the click: when a handler could not take the list's texts, this puts the
// radio back to the width and format still in use.
void CDataTableDlg::ShowSwitches() {
    m_width = m_grid.Width();
    m_format = m_grid.Format();
    DataExchange dx(*this, false);
    dx.Radio(kIdHex, m_format);
    dx.Radio(kIdWidth16, m_width);

    const int32_t kind = m_grid.Kind();
    const bool bits = IsBitKind(kind);
    // Disabling the box disables both radios in it, whatever they are set to below.
    FindControl<QWidget>(*this, kIdWidthBox)->setEnabled(kind != ValueTableKind::C32);
    // Kind D in floating point, for example, leaves only the 32-bit radio enabled.
    FindControl<QWidget>(*this, kIdWidth16)->setEnabled(!bits && m_format != ValueFormat::Float);
    FindControl<QWidget>(*this, kIdWidth32)->setEnabled(!bits);
    FindControl<QWidget>(*this, kIdFloat)->setEnabled(!bits);
}

// Replaces whatever is typed in the fields, so that they agree with the grid again, the state
// RangeTyped tests for.
void CDataTableDlg::ShowRange() {
    m_kind = m_grid.Kind();
    m_first = m_grid.First();
    m_last = m_grid.Last();
    DataExchange dx(*this, false);
    dx.ComboIndex(kIdKind, m_kind);
    dx.Text(kIdFirst, m_first);
    dx.Text(kIdLast, m_last);
}

// The list still exists in this body, since child widgets are deleted later, by the QWidget base
// destructor.
CDataTableDlg::~CDataTableDlg() {
    // An editor still open loses the focus while the window goes away, after
    // this part of the dialog is gone: it must neither report to it nor ask
    // it what its row takes.
    m_list->SetOwner(nullptr);
    m_list->Table().valueCheck = nullptr;
    m_list->Table().valueRefused = nullptr;
}

bool CDataTableDlg::EditedValueValid(const std::string& text) const {
    const CellEditBase* editor = m_list->OpenEditor();
    if (!editor || editor->Row() < 0)
        return IsValueValid(text, m_grid.Format(), m_grid.Kind(), m_grid.Width());
    return m_grid.IsRowValueValid(size_t(editor->Row()), text);
}

void CDataTableDlg::ShowValueRefusal(int32_t row) const {
    // Guards the casts below: a row of -1 would turn into a huge size_t index.
    if (row < 0 || size_t(row) >= m_grid.RowCount()) return;
    const auto [low, high] = m_grid.RowRange(size_t(row));
    Ui().MessageBox(Format(ResourceString(kValueRangeMessage).c_str(), m_grid.RowLabel(size_t(row)).c_str(),
                           low.c_str(), high.c_str()),
                    {}, MsgBox::Ok | MsgBox::IconWarning);
}

bool CDataTableDlg::EndPendingEdit() {
    CellEditBase* editor = m_list->OpenEditor();
    // With no editor, or one already closing, there is no value left to refuse.
    if (!editor || editor->IsClosing()) return true;
    // Asked before the focus moves, because losing the focus is what ends the edit. An editor of
    // another type has no such check and is simply closed.
    if (auto* tableEditor = dynamic_cast<CTableCellEdit*>(editor); tableEditor && tableEditor->RefuseValue())
        return false;
    m_list->setFocus(Qt::OtherFocusReason);
    return true;
}

void CDataTableDlg::OnListLButtonDown(unsigned keyFlags, Point point) {
    TableListLogic& t = m_list->Table();
    int32_t column = 0;
    const int32_t row = ListCtrlHitTestCell(m_list->Geometry(), point, column);
    t.pressedRow = row;
    t.pressedColumn = column;
    // A press elsewhere returns without setting pressHandled, which leaves it to the list's own
    // handling.
    if (row < 0 || (column != 1 && column != 2)) return;
    // The dialog handles presses on rows itself: the list's own press would
    // take the focus from the editor opened here and mark a row of its own.
    t.pressHandled = true;
    // Happens before the open editor is asked, so the selection is gone even if that editor
    // refuses to close.
    if (column == 2) t.selection.clear();
    if (!EndPendingEdit()) {
        // The value being typed is not one the table takes: the user is told
        // why, and the editor stays open. No drag starts from the press.
        t.pressedColumn = 0;
        m_list->viewport()->update();
        return;
    }
    // As in a Win32 list control, row -1 stands for all rows: the list's own selected marks go,
    // while t.selection holds the rows picked here.
    m_list->Content().SetItemState(-1, 0, ItemState::Selected);
    if (column == 1) {
        // EndPendingEdit also returns true for an editor that is still closing; the press then
        // selects nothing.
        if (!m_list->OpenEditor()) {
            t.ClickSelect(
                row, KeyModifiers{(keyFlags & MouseKey::Control) != 0, (keyFlags & MouseKey::Shift) != 0});
            m_list->setFocus(Qt::MouseFocusReason);
        }
    } else {
        m_list->EditSubItem(row, 2);
    }
    m_list->viewport()->update();
}

void CDataTableDlg::OnListKeyDown(uint32_t vk) {
    if (!(QGuiApplication::keyboardModifiers() & Qt::ControlModifier)) return;
    // A letter's virtual key code is its capital ASCII letter, so the test holds whatever the
    // state of Caps Lock.
    if (vk == 'C')
        CopySelection();
    else if (vk == 'V')
        PasteClipboard();
}

void CDataTableDlg::CopySelection() {
    const std::vector<int32_t> rows = m_list->Table().SelectedRowsInOrder();
    // The empty selection is tested first, so that Ctrl+C with no row selected does not end an
    // open edit. The texts must reach the grid because the copy is made from it.
    if (rows.empty() || !TakeListTexts()) return;
    Ui().SetClipboardText(CopyValueTexts(m_grid, rows));
}

void CDataTableDlg::PasteClipboard() {
    std::string text;
    if (!Ui().GetClipboardText(text)) return;
    const int32_t anchor = m_list->Table().anchorRow;
    // Values typed earlier go into the grid before the paste, as FillList afterwards replaces
    // every text in the list.
    if (anchor < 0 || !TakeListTexts()) return;
    PasteValueTexts(m_grid, size_t(anchor), text);
    FillList();
}

void CDataTableDlg::OnApplyRange() {
    ApplyRangeFields();
}

// Compares texts and does not parse them, so unreadable input counts as typed and raises no
// message here. With a first number of 7, " 7 " counts as unchanged but "07" as typed.
bool CDataTableDlg::RangeTyped() const {
    const auto shows = [this](int id, int32_t value) {
        return FindControl<QLineEdit>(*this, id)->text().trimmed() == QString::number(value);
    };
    return FindControl<QComboBox>(*this, kIdKind)->currentIndex() != m_grid.Kind() ||
           !shows(kIdFirst, m_grid.First()) || !shows(kIdLast, m_grid.Last());
}

bool CDataTableDlg::ApplyRangeFields() {
    // The texts belong to the rows of the old range, so they are taken before it changes.
    if (!TakeListTexts()) return false;
    // 32-bit rows go back to 16-bit words first (floating point to
    // hexadecimal), as the range counts single devices.
    if (m_grid.Width() == ValueWidth::Bits32) {
        // Floating point is left first because it does not go with 16-bit words; ShowSwitches
        // greys that width for it.
        if (m_grid.Format() == ValueFormat::Float) m_grid.ShowHex();
        m_grid.ShowWords16();
        // Shown at once, as the range may still be refused below, and the return to 16-bit words
        // stays in that case.
        FillList();
        ShowSwitches();
    }
    // The two failures are kept apart: ApplyRange is not called with fields that could not be
    // read, and the message box below is only for a range the grid turned down.
    const bool read = UpdateData(true);
    if (!read || !m_grid.ApplyRange(m_kind, m_first, m_last, m_model)) {
        // A range that cannot be read or is not allowed is refused, naming
        // the numbers the kind takes; the fields show the range the list
        // still has.
        if (read) Ui().MessageBox(KindNumbersRefusal(m_first, m_last), {}, MsgBox::Ok | MsgBox::IconWarning);
        ShowRange();
        ShowSwitches();
        return false;
    }
    FillList();
    ShowRange();
    ShowSwitches();
    return true;
}

std::string CDataTableDlg::KindNumbersRefusal(int32_t first, int32_t last) const {
    // Asks the box and not the grid, since the kind chosen may not be applied yet.
    const int32_t kind = FindControl<QComboBox>(*this, kIdKind)->currentIndex();
    // With nothing chosen the index is -1; the refusal then gets an empty name and kind -1.
    const bool entry = kind >= 0 && size_t(kind) < std::size(kKindEntries);
    const std::string name = !entry               ? std::string()
                             : kKindEntries[kind] ? std::string(kKindEntries[kind])
                                                  : ToCodePage(DialogText(kIdd, kTextC32Entry));
    return TableRangeRefusal(m_model.ModelMode(), m_model.Ranges(), entry ? kind : -1, name, first, last);
}

void CDataTableDlg::OnClearValues() {
    // Ends the edit without taking the texts, as the values are to go anyway. An editor left open
    // could store its old text in the list after the clearing.
    if (!EndPendingEdit()) return;
    m_grid.ClearValues();
    FillList();
}

void CDataTableDlg::OnFormatHex() {
    // The texts are read in the format they were typed in, so they must be taken before the
    // switch: 10 typed as hexadecimal means 16, but would count as ten once decimal is on. The
    // other format and width handlers keep the same order.
    if (!TakeListTexts()) return ShowSwitches();
    m_grid.ShowHex();
    FillList();
    ShowSwitches();
}

void CDataTableDlg::OnFormatDecimal() {
    if (!TakeListTexts()) return ShowSwitches();
    m_grid.ShowDecimal();
    FillList();
    ShowSwitches();
}

void CDataTableDlg::OnFormatFloat() {
    if (!TakeListTexts()) return ShowSwitches();
    // Floating point rules out the 16-bit radio, so ShowSwitches has to refresh the width group
    // along with the format.
    m_grid.ShowFloat();
    FillList();
    ShowSwitches();
}

// A click cannot lead here from floating point, where the 16-bit radio is disabled.
void CDataTableDlg::OnWidth16() {
    if (!TakeListTexts()) return ShowSwitches();
    m_grid.ShowWords16();
    FillList();
    ShowSwitches();
}

void CDataTableDlg::OnWidth32() {
    if (!TakeListTexts()) return ShowSwitches();
    m_grid.ShowValues32();
    FillList();
    ShowSwitches();
}

bool CDataTableDlg::HoldsChanges() {
    // A value its row refuses is an edit too: the question's Yes then shows
    // the refusal, as OK does.
    if (!TakeListTexts() || RangeTyped()) return true;
    DeviceValueTable written = m_grid.Values();
    // The dialog does not edit the name; taking it from the table keeps it out of the comparison.
    written.name = m_table.name;
    return !(written == m_table);
}

void CDataTableDlg::OnOK() {
    // Both early returns keep the dialog open and the table untouched. The range comes second,
    // since ApplyRangeFields works on a grid that already holds the typed values.
    if (!TakeListTexts()) return;
    if (RangeTyped() && !ApplyRangeFields()) return;
    DeviceValueTable written = m_grid.Values();
    written.name = m_table.name;
    m_table = std::move(written);
    // Called after the assignment, so the listener finds the new values in the table; it may be
    // empty.
    if (m_markModified) m_markModified();
    EndDialog(Accepted);
}

} // namespace qv
