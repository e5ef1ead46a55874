/*
 * Edits a set of cam tables one at a time. m_file holds the working copy, m_params the shown
 * table's parameters, and the list and controls the texts being typed. On the way in, CommitEditor
 * ends an open cell edit, ReadControls fills m_params, CheckCurrentTable checks the rows and
 * StoreParameters puts m_params into the set. ShowTable goes the other way when a table is chosen
 * or a file loaded. A transfer ends in a callback, and m_running holds off the commands until
 * then.
 */
#include "params/ui/CCamTableDlg.h"

#include "controls/ListCtrlHitTestCell.h"
#include "controls/ui/CGridCellEdit.h"
#include "controls/ui/CGridListCtrl.h"
#include "core/services/ResourceStrings.h"
#include "document/FileFailureMessages.h"
#include "document/MessageText.h"
#include "params/ui/CCamChart.h"
#include "platform/DialogData.h"
#include "platform/UiServices.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"
#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/QtText.h"

#include <QtCore/QPointer>
#include <QtGui/QCloseEvent>
#include <QtGui/QFontMetrics>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <limits>

namespace qv {

namespace {

// Labels are numbered upwards from here in the order they are made: the table's, the mode's, then
// the five fields' at 0xE002 to 0xE006.
constexpr int kCamLabel = 0xE000;
constexpr int32_t kCamPointHeading = 63036;
constexpr int32_t kCamMasterHeading = 63037;
constexpr int32_t kCamSlaveHeading = 63038;
constexpr int32_t kCamTableItem = 68503;
constexpr int32_t kCamModeItem = 68504;
constexpr int32_t kCamFileFilter = 62742;
// The mode list starts with items 0 to 3; ShowModeIndex appends more when a higher index has to be
// shown.
constexpr int32_t kCamModeItems = 4;
constexpr int32_t kCamCellPastRange = 70201; // "Point %d:", before the range

} // namespace

CCamTableDlg::CCamTableDlg(const CamTableSet& tables, Transfers transfers, QWidget* parent)
    : QtDialog(parent), m_transfers(std::move(transfers)) {
    m_file.set = tables;
    // The state HoldsChanges compares against. It is taken only here, so saving to a file or a
    // transfer does not reset it.
    m_opened = m_file;
    setObjectName(QString::number(kIdd));
    auto* columns = new QHBoxLayout;

    auto* left = new QVBoxLayout;
    auto* fields = new QGridLayout;
    m_table = MakeControl<QComboBox>(this, kIdTable);
    m_mode = MakeControl<QComboBox>(this, kIdMode);
    // A field column spans two grid columns, label then control: column 1 puts its label in grid
    // column 2 and its control in 3. The buddy lets the label's shortcut key move the focus to the
    // control.
    auto addField = [&](int label, QWidget* control, int row, int column) {
        auto* text = MakeControl<QLabel>(this, label);
        text->setBuddy(control);
        fields->addWidget(text, row, 2 * column);
        fields->addWidget(control, row, 2 * column + 1);
    };
    addField(kCamLabel, m_table, 0, 0);
    addField(kCamLabel + 1, m_mode, 0, 1);
    const int fieldIds[] = {kIdValue1022, kIdValue1093, kIdCycle, kIdValue1142, kIdValue1144};
    // Two fields to a row, below the table and the mode: i = 3 gives row 2, column 1, and i = 4
    // stands alone in row 3, column 0.
    for (int i = 0; i < 5; ++i) {
        auto* edit = MakeControl<QLineEdit>(this, fieldIds[i]);
        // The sample has 12 characters, one more than -2147483648, the longest int32 value.
        edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("-20000000000")));
        addField(kCamLabel + 2 + i, edit, 1 + (i + 0) / 2, (i + 0) % 2);
    }
    left->addLayout(fields);

    m_list = new CGridListCtrl(this);
    SetControlId(m_list, kIdList);
    m_list->SetOwner(this);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    const int charWidth = m_list->fontMetrics().horizontalAdvance(QStringLiteral("0"));
    m_list->setMinimumSize(charWidth * 36, 14 * (m_list->fontMetrics().height() + 4));
    left->addWidget(m_list, 1);
    columns->addLayout(left);

    auto* right = new QVBoxLayout;
    m_chart = new CCamChart(this);
    SetControlId(m_chart, kIdChart);
    right->addWidget(m_chart, 1);
    auto* commands = new QGridLayout;
    const int buttonIds[] = {kIdDraw, kIdSave, kIdLoad, kIdWrite, kIdRead, kIdClear};
    for (int i = 0; i < 6; ++i) {
        auto* button = MakeControl<QPushButton>(this, buttonIds[i]);
        // Keeps Enter in a field from pressing one of these commands.
        button->setAutoDefault(false);
        commands->addWidget(button, i / 3, i % 3);
    }
    right->addLayout(commands);
    columns->addLayout(right, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(MakeOkCancelRow(this));
    ApplyDialogTexts(this, kIdd);

    // Tables are named from 1 but indexed from 0, so m_current = 0 is shown as number 1; the modes
    // below are named by their index.
    for (int32_t t = 0; t < kCamTableCount; ++t)
        m_table->addItem(ToQString(FormatMessageNumber(kCamTableItem, t + 1)));
    for (int32_t m = 0; m < kCamModeItems; ++m)
        m_mode->addItem(ToQString(FormatMessageNumber(kCamModeItem, m)));

    connect(FindControl<QPushButton>(*this, kIdDraw), &QPushButton::clicked, this, [this] { OnDrawCurve(); });
    connect(FindControl<QPushButton>(*this, kIdSave), &QPushButton::clicked, this, [this] { OnSaveFile(); });
    connect(FindControl<QPushButton>(*this, kIdLoad), &QPushButton::clicked, this, [this] { OnLoadFile(); });
    connect(FindControl<QPushButton>(*this, kIdWrite), &QPushButton::clicked, this,
            [this] { OnWriteToPlc(); });
    connect(FindControl<QPushButton>(*this, kIdRead), &QPushButton::clicked, this,
            [this] { OnReadFromPlc(); });
    connect(FindControl<QPushButton>(*this, kIdClear), &QPushButton::clicked, this,
            [this] { OnClearAllTables(); });
}

// The list is a child widget, deleted only in the QWidget destructor, after this class and its
// ListOwner part are gone. The owner pointer therefore has to be cleared here, while it still
// points to a whole object.
CCamTableDlg::~CCamTableDlg() {
    // An editor still open loses the focus while the window goes away.
    m_list->SetOwner(nullptr);
}

void CCamTableDlg::DoDataExchange(DataExchange& dx) {
    QtDialog::DoDataExchange(dx);
    dx.Text(kIdValue1022, m_params.value1022);
    dx.Text(kIdValue1093, m_params.value1093);
    dx.Text(kIdCycle, m_params.cycleLength);
    dx.Text(kIdValue1142, m_params.value1142);
    dx.Text(kIdValue1144, m_params.value1144);
    // Needed only when showing: the list must already hold the item that ComboIndex is about to
    // select.
    if (!dx.Saving()) ShowModeIndex(m_params.modeIndex);
    dx.ComboIndex(kIdMode, m_params.modeIndex);
}

void CCamTableDlg::OnInitDialog() {
    // Carries out the pending layout now, because the column widths below are worked out from the
    // viewport's real width.
    layout()->activate();
    ListContent& content = m_list->Content();
    content.fullRowSelect = true;
    m_list->setShowGrid(true);
    m_list->Grid().displayMode = 5;
    // Tab and Shift+Tab go from the master to the slave cell and on to the
    // next row's master, and back.
    m_list->Grid().tabColumns = {kMasterColumn, kSlaveColumn};
    const int32_t client = m_list->viewport()->width();
    const QFontMetrics metrics = m_list->fontMetrics();
    const std::string slaveHeading = ResourceString(kCamSlaveHeading);
    // Column 0 has no width and no text; the point number stands in column 1, which puts the two
    // editable columns at kMasterColumn and kSlaveColumn.
    m_list->InsertColumn(0, {}, 0);
    m_list->InsertColumn(1, ResourceString(kCamPointHeading), client * 3 / 15);
    m_list->InsertColumn(kMasterColumn, ResourceString(kCamMasterHeading), client * 6 / 15);
    // The slave column takes what the other two leave, but at least its heading plus 16 pixels. A
    // viewport of 300 gives 60, 120 and 300 - 180 = 120.
    m_list->InsertColumn(
        kSlaveColumn, slaveHeading,
        std::max(client - client * 9 / 15, metrics.horizontalAdvance(ToQString(slaveHeading)) + 16));
    for (int32_t row = 0; row < kCamPointCount; ++row) {
        m_list->InsertItem(row, {});
        m_list->SetItemText(row, 1, CamPointNumberText(row + 1));
    }
    // The dialog opens on table 0 with that table's parameters.
    m_current = 0;
    m_params = CamParametersOfTable(m_file.set, 0, m_file.value1142, m_file.value1144);
    ShowRows();
    QtDialog::OnInitDialog();
    // One missing transfer is enough to disable both buttons.
    if (!m_transfers.write || !m_transfers.read)
        for (int id : {kIdWrite, kIdRead})
            FindControl<QWidget>(*this, id)->setEnabled(false);
    FindControl<QWidget>(*this, kIdClear)->setVisible(false);
    m_table->setCurrentIndex(0);
    m_chart->SetChart(CamEmptyChart(m_file.set, 0, m_curve));
    // Connected last, so that filling the list and selecting table 0 cannot run the handler, which
    // would read and check controls still being set up.
    connect(m_table, &QComboBox::currentIndexChanged, this, [this](int index) { OnSelchangeTable(index); });
}

// An item's position is its mode index, so the gap is filled as well: index 6 with items 0 to 3
// present adds 4, 5 and 6. A negative index adds nothing.
void CCamTableDlg::ShowModeIndex(int32_t index) {
    // A mode read from a file or a controller beyond the known ones stays
    // selectable, so that it goes back as it came.
    while (index >= m_mode->count())
        m_mode->addItem(ToQString(FormatMessageNumber(kCamModeItem, m_mode->count())));
}

// A press outside the rows or on the point number opens no editor. The test of m_running matters
// because SetRunning does not disable the list.
void CCamTableDlg::OnListLButtonDown(unsigned, Point point) {
    if (m_running) return;
    int32_t column = 0;
    const int32_t row = ListCtrlHitTestCell(m_list->Geometry(), point, column);
    if (row >= 0 && (column == kMasterColumn || column == kSlaveColumn)) m_list->EditSubItem(row, column);
}

// Taking the focus away from the editor ends the edit, so its text is in the cell before anything
// reads the rows.
void CCamTableDlg::CommitEditor() {
    // The cell being edited counts as typed.
    if (m_list->OpenEditor()) m_list->setFocus(Qt::OtherFocusReason);
}

// Gives kCamPointCount rows, empty ones included, with point 1 at index 0.
std::vector<CamRowTexts> CCamTableDlg::ListRows() {
    CommitEditor();
    std::vector<CamRowTexts> rows(kCamPointCount);
    for (int32_t row = 0; row < kCamPointCount; ++row)
        rows[size_t(row)] = {m_list->GetItemText(row, kMasterColumn), m_list->GetItemText(row, kSlaveColumn)};
    return rows;
}

bool CCamTableDlg::ReadControls() {
    CommitEditor();
    return UpdateData(true);
}

// The row comes back counted from 1, with 0 for no such cell, so it goes into the message
// unchanged. This check runs before the texts are turned into points by ValidateCamTable or
// TakeCamRows.
bool CCamTableDlg::RefuseCellsPastRange(const std::vector<CamRowTexts>& rows) {
    const int32_t row = FirstCamCellPastRange(rows);
    if (row == 0) return false;
    Ui().MessageBox(
        FormatMessageNumber(kCamCellPastRange, row) + " " +
            IntegerRangeMessage(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()),
        {}, MsgBox::Ok | MsgBox::IconWarning);
    return true;
}

// Uses m_params.cycleLength, so ReadControls must have run first. pointCount is written only on
// success.
bool CCamTableDlg::CheckCurrentTable(int32_t& pointCount) {
    if (RefuseCellsPastRange(ListRows())) return false;
    const CamTableCheck check = ValidateCamTable(ListRows(), m_params.cycleLength, m_file.set, m_current);
    if (!check.Ok()) {
        // Two of the messages carry a number: the incomplete row's names that row, and the one for
        // a master value too high names the cycle length it is held against. The others are shown
        // as they are.
        if (check.message == kMsgCamRowIncomplete)
            ShowNumberMessage(check.message, check.row);
        else if (check.message == kMsgCamMasterAboveCycle)
            ShowNumberMessage(check.message, m_params.cycleLength);
        else
            ShowMessage(check.message);
        return false;
    }
    pointCount = check.pointCount;
    return true;
}

// value1142 and value1144 are held once in m_file and not per table, so a change stored from one
// table appears on the others too.
void CCamTableDlg::StoreParameters() {
    StoreCamParameters(m_params, m_file.set, m_current, m_file.value1142, m_file.value1144);
}

// Fills the two value columns only; the point numbers are set once in OnInitDialog.
void CCamTableDlg::ShowRows() {
    const std::vector<CamRowTexts> rows = CamRowsOfTable(m_file.set, m_current);
    for (int32_t row = 0; row < kCamPointCount; ++row) {
        m_list->SetItemText(row, kMasterColumn, rows[size_t(row)].master);
        m_list->SetItemText(row, kSlaveColumn, rows[size_t(row)].slave);
    }
    m_list->viewport()->update();
}

// Overwrites m_params, the fields and the rows, so input worth keeping has to be stored before
// this is called.
void CCamTableDlg::ShowTable() {
    m_params = CamParametersOfTable(m_file.set, m_current, m_file.value1142, m_file.value1144);
    UpdateData(false);
    ShowRows();
}

void CCamTableDlg::OnSelchangeTable(int index) {
    if (index < 0 || index == m_current) return;
    // The table being left: stored when it passes its check; its rows
    // taken so far stay taken either way.
    int32_t points = 0;
    // m_current must still name the old table here, since both the check and the store work on it;
    // it moves to the new index only afterwards. A failed check does not hold the user on the old
    // table.
    if (ReadControls() && CheckCurrentTable(points)) StoreParameters();
    m_current = index;
    ShowTable();
    m_chart->SetChart(CamEmptyChart(m_file.set, m_current, m_curve));
}

void CCamTableDlg::OnDrawCurve() {
    if (m_running) return;
    int32_t points = 0;
    if (!ReadControls() || !CheckCurrentTable(points)) return;
    // Comes before the curve because ComputeCamCurve is handed the set and, of m_params, only the
    // cycle length; the other parameters can reach it only as stored.
    StoreParameters();
    ComputeCamCurve(m_file.set, m_current, points, m_params.cycleLength, m_curve);
    m_chart->SetChart(CamChartOfTable(m_file.set, m_current, points, m_curve));
}

void CCamTableDlg::OnClearAllTables() {
    if (m_running) return;
    // Read first so that the mode, value1142 and value1144 survive as typed when UpdateData(false)
    // rewrites the controls.
    ReadControls();
    m_params.value1022 = m_params.value1093 = m_params.cycleLength = 0;
    // Zeroes the points of each table, not just the shown one, while the parameters above are
    // those of the shown table alone.
    for (auto* points : {&m_file.set.master, &m_file.set.slave})
        for (auto& table : *points)
            table.fill(0);
    UpdateData(false);
    ShowRows();
}

void CCamTableDlg::OnSaveFile() {
    // Only the number range is checked, not the whole table, so a half-finished table can be
    // saved.
    if (m_running || !ReadControls() || RefuseCellsPastRange(ListRows())) return;
    // The rows and parameters enter the set before the file is chosen, and stay there when the
    // user cancels that choice.
    TakeCamRows(ListRows(), m_file.set, m_current);
    StoreParameters();
    FileDialogRequest request;
    request.filter = FormatMessageText(kCamFileFilter, kCamFilePattern);
    request.defaultExtension = kCamFileExtension;
    const std::string path = Ui().ChooseSaveFile(request);
    if (path.empty()) return;
    std::string reason;
    if (!WriteCamFile(path, m_file, &reason)) ShowFileFailure(CannotSaveFileText(path, reason));
}

void CCamTableDlg::OnLoadFile() {
    if (m_running) return;
    FileDialogRequest request;
    request.filter = FormatMessageText(kCamFileFilter, kCamFilePattern);
    request.defaultExtension = kCamFileExtension;
    const std::string path = Ui().ChooseOpenFile(request);
    if (path.empty()) return;
    // Read into a separate result, so a file that fails leaves the tables in the dialog untouched.
    const CamFileRead read = ReadCamFile(path);
    if (read.message != 0) {
        ShowMessage(read.message);
        return;
    }
    // Replaces the whole set along with value1142 and value1144; m_current stays, so the same
    // table number is shown with its new contents.
    m_file = read.tables;
    ShowTable();
}

// Sends the shown table as it stands in the list and controls. The points are also taken into the
// set, while the parameters go only into the header.
void CCamTableDlg::OnWriteToPlc() {
    if (m_running || !m_transfers.write || !ReadControls() || RefuseCellsPastRange(ListRows())) return;
    CamTableWrite write;
    TakeCamRows(ListRows(), m_file.set, m_current);
    write.table = m_current;
    write.pointCount = CamPointCount(m_file.set, m_current);
    write.master = m_file.set.master[m_current];
    write.slave = m_file.set.slave[m_current];
    // Zero lets the write go on. The message for no data takes no number; any other refusal is
    // shown with the cycle length.
    if (const int32_t refusal = CamWriteRefusal(write.master, write.pointCount, m_params.cycleLength)) {
        if (refusal == kMsgCamNoData)
            ShowMessage(refusal);
        else
            ShowNumberMessage(refusal, m_params.cycleLength);
        return;
    }
    // Filled by position, value1093 ahead of value1022; the order has to match the header's
    // fields.
    write.header = {m_params.modeIndex, m_params.cycleLength, m_params.value1093, m_params.value1022};
    // Set before the start, so that the callback's SetRunning(false) cannot come first and leave
    // the dialog locked.
    SetRunning(true);
    // The pointer turns null when the dialog is destroyed, so a callback arriving later does
    // nothing.
    QPointer<CCamTableDlg> self(this);
    // A transfer that could not start will not end through the callback, so the dialog is released
    // here.
    if (!m_transfers.write(write, [self](bool) {
            if (self) self->SetRunning(false);
        }))
        SetRunning(false);
}

void CCamTableDlg::OnReadFromPlc() {
    if (m_running || !m_transfers.read) return;
    CommitEditor();
    SetRunning(true);
    QPointer<CCamTableDlg> self(this);
    // Copied for the callback, which compares it with the table shown when the data arrives.
    const int32_t table = m_current;
    if (!m_transfers.read(table, [self, table](CamTableRead read) {
            if (!self) return;
            self->SetRunning(false);
            // Without data, or with another table shown by now, points, fields and rows stay as
            // they are.
            if (!read.taken || table != self->m_current) return;
            // The table comes whole: its points, zeros past them, and the
            // header's values in the controls.
            self->m_file.set.master[table] = read.master;
            self->m_file.set.slave[table] = read.slave;
            // The header carries neither value1142 nor value1144. Reading the controls first keeps
            // what was typed there, and the four header values then replace the rest.
            self->ReadControls();
            self->m_params.modeIndex = read.header.modeIndex;
            self->m_params.cycleLength = read.header.cycleLength;
            self->m_params.value1093 = read.header.value1093;
            self->m_params.value1022 = read.header.value1022;
            self->UpdateData(false);
            self->ShowRows();
        }))
        SetRunning(false);
}

// The mode, the fields and the list stay enabled; cell editing is held off in OnListLButtonDown
// instead.
void CCamTableDlg::SetRunning(bool running) {
    m_running = running;
    for (int id : {kIdOk, kIdCancel, kIdWrite, kIdRead, kIdSave, kIdLoad, kIdDraw, kIdTable})
        if (auto* control = FindControl<QWidget>(*this, id)) control->setEnabled(!running);
}

void CCamTableDlg::OnOK() {
    if (m_running) return;
    int32_t points = 0;
    if (!ReadControls() || !CheckCurrentTable(points)) return;
    StoreParameters();
    EndDialog(Accepted);
}

void CCamTableDlg::OnCancel() {
    if (m_running) return;
    QtDialog::OnCancel();
}

// Compares from the stored state outwards: the set against m_opened, m_params against the set,
// then the texts in the fields and rows, which may not have been read yet.
bool CCamTableDlg::HoldsChanges() {
    if (m_running) return false;
    if (m_list->OpenEditor()) m_list->setFocus(Qt::OtherFocusReason);
    if (!(m_file == m_opened)) return true;
    const CamParameters stored =
        CamParametersOfTable(m_file.set, m_current, m_file.value1142, m_file.value1144);
    if (!(m_params == stored)) return true;
    // Compared as text, so a field that is empty or holds no number counts as a change without a
    // message. By the same rule 007 differs from a stored 7.
    const std::pair<int, int32_t> fields[] = {{kIdValue1022, stored.value1022},
                                              {kIdValue1093, stored.value1093},
                                              {kIdCycle, stored.cycleLength},
                                              {kIdValue1142, stored.value1142},
                                              {kIdValue1144, stored.value1144}};
    for (const auto& [id, value] : fields)
        if (FindControl<QLineEdit>(*this, id)->text() != QString::number(value)) return true;
    if (m_mode->currentIndex() != stored.modeIndex) return true;
    const std::vector<CamRowTexts> rows = CamRowsOfTable(m_file.set, m_current);
    for (int32_t row = 0; row < kCamPointCount; ++row)
        if (m_list->GetItemText(row, kMasterColumn) != rows[size_t(row)].master ||
            m_list->GetItemText(row, kSlaveColumn) != rows[size_t(row)].slave)
            return true;
    return false;
}

// Disabling the buttons does not stop the window's close box, so the event itself is refused while
// a transfer runs.
void CCamTableDlg::closeEvent(QCloseEvent* event) {
    if (m_running) {
        event->ignore();
        return;
    }
    QtDialog::closeEvent(event);
}

} // namespace qv
