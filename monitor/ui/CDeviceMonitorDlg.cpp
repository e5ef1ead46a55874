/*
 * Builds a modeless window that polls one block of devices and shows their values as table rows.
 * Start parses the typed name, lays out the block and its rows and starts the timer. Each tick
 * plans the reads for the rows on screen, gets the values from the simulator's image at once or
 * from a link worker job later, and passes them to Redraw, which turns them into cell texts. The
 * last values stay in m_values, so another format or radix needs no new read. m_layout ties a job
 * to the rows it was planned for, and closing releases the window to its host.
 */
#include "monitor/ui/CDeviceMonitorDlg.h"

#include "controls/ui/CMonitorListCtrl.h"
#include "document/MessageText.h"
#include "link/OnlineState.h"
#include "monitor/MonitorModbusExchange.h"
#include "monitor/MonitorPasswordUnlock.h"
#include "monitor/ui/CSetValueDlg.h"
#include "monitor/ui/LinkWorkerQueue.h"
#include "monitor/ui/MonitorUnlock.h"
#include "monitor/ui/MonitorWindowHost.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/QtText.h"

#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollBar>

namespace qv {

namespace {

constexpr int32_t kEmptyNameText = 61462;   // the device name is empty
constexpr int32_t kInvalidNameText = 61463; // the device name is invalid
constexpr int32_t kDeviceHeadingText = 61600;
// First of three consecutive texts, the headings of columns 2 to 4 for a timer or counter block.
constexpr int32_t kContactHeadingText = 61678;
// Id of the label before the device field; the label before the format list has the next id.
constexpr int32_t kDeviceMonitorLabels = 0xE000;
constexpr int kDeviceMonitorFormats = 4;
constexpr int kDeviceMonitorListWidth = 560;

} // namespace

CDeviceMonitorDlg::CDeviceMonitorDlg(MonitorWindowHost& host, QWidget* parent)
    : QDialog(parent), m_host(host) {
    setObjectName(QString::number(kIdd));
    setModal(false);
    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);

    auto* top = new QHBoxLayout;
    top->addWidget(MakeControl<QLabel>(this, kDeviceMonitorLabels));
    m_device = MakeControl<QLineEdit>(this, kIdDevice);
    top->addWidget(m_device);
    for (const int id : {int(kIdStart), int(kIdStop), int(kIdSetValue), int(kIdClose)}) {
        auto* button = MakeControl<QPushButton>(this, id);
        // Start alone is the default button, so Enter in the device field starts the monitor. The
        // others have autoDefault off, or QDialog would make whichever of them has the focus the
        // default.
        button->setAutoDefault(id == kIdStart);
        button->setDefault(id == kIdStart);
        top->addWidget(button);
    }
    grid->addLayout(top, 0, 0);

    auto* options = new QHBoxLayout;
    options->addWidget(MakeControl<QLabel>(this, kDeviceMonitorLabels + 1));
    m_format = MakeControl<QComboBox>(this, kIdFormat);
    // The position in this list is the format number that Redraw, SetupRows and OpenSetValue work
    // with, so the order of the entries matters.
    for (int i = 0; i < kDeviceMonitorFormats; ++i)
        m_format->addItem(ResourceText(kFormatTexts + i));
    options->addWidget(m_format);
    m_radix = new QButtonGroup(this);
    for (const int id : {int(kIdDecimal), int(kIdHexadecimal)}) {
        auto* radio = MakeControl<QRadioButton>(this, id);
        // The group uses the control ids as button ids, which lets checkedId() be compared with
        // kIdHexadecimal.
        m_radix->addButton(radio, id);
        options->addWidget(radio);
    }
    m_radix->button(kIdDecimal)->setChecked(true);
    options->addStretch();
    grid->addLayout(options, 1, 0);

    m_list = MakeControl<CMonitorListCtrl>(this, kIdList);
    m_list->SetOwner(this);
    m_list->Content().fullRowSelect = true;
    m_list->Content().singleSelection = true;
    m_list->Content().showSelectionAlways = true;
    m_list->setMinimumSize(kDeviceMonitorListWidth, 320);
    grid->addWidget(m_list, 2, 0);
    ApplyDialogTexts(this, kIdd);

    // Columns of a new window: 0 hidden, 1 the labels, 2 to 4 the values.
    const int32_t w = kDeviceMonitorListWidth - 24;
    m_list->InsertColumn(0, {}, 0);
    m_list->InsertColumn(1, ToCodePage(ResourceText(kDeviceHeadingText)), w / 5);
    m_list->InsertColumn(2, kDeviceMonitorWordBits, 3 * w / 5);
    m_list->InsertColumn(3, {}, w / 5);
    m_list->InsertColumn(4, {}, w - w / 5 - 3 * w / 5);
    // The list draws from m_rows without owning it. A change of m_rows shows only after
    // RowSourceChanged or RedrawCell.
    m_list->Content().SetRowSource(&m_rows);

    m_timer = new QTimer(this);
    m_timer->setInterval(kPollMs);
    connect(m_timer, &QTimer::timeout, this, &CDeviceMonitorDlg::Poll);
    connect(FindControl<QPushButton>(*this, kIdStart), &QPushButton::clicked, this,
            &CDeviceMonitorDlg::OnStart);
    connect(FindControl<QPushButton>(*this, kIdStop), &QPushButton::clicked, this,
            &CDeviceMonitorDlg::OnStop);
    connect(FindControl<QPushButton>(*this, kIdSetValue), &QPushButton::clicked, this,
            &CDeviceMonitorDlg::OnSetValue);
    connect(FindControl<QPushButton>(*this, kIdClose), &QPushButton::clicked, this,
            &CDeviceMonitorDlg::close);
    // Both choices redraw from the values already held, without waiting for the next tick.
    connect(m_format, &QComboBox::currentIndexChanged, this, [this] { Redraw(); });
    connect(m_radix, &QButtonGroup::idClicked, this, [this] { Redraw(); });
    m_openSetValue = [](CSetValueDlg& dialog) { dialog.exec(); };
}

CDeviceMonitorDlg::~CDeviceMonitorDlg() {
    // The list is a child widget, deleted by the QWidget base after the members of this class are
    // gone. Without this it would keep a pointer to the destroyed m_rows until then.
    m_list->Content().SetRowSource(nullptr);
}

void CDeviceMonitorDlg::OnStart() {
    UnlockThen(MonitorUnlockUse::Read, &CDeviceMonitorDlg::StartMonitoring);
}

// Reading and writing first pass the controller's password level, then go
// on with `next`.
void CDeviceMonitorDlg::UnlockThen(MonitorUnlockUse use, void (CDeviceMonitorDlg::*next)()) {
    // One password check at a time: a command given while one is open is dropped. The callback may
    // run before the call returns, and the assignment then overwrites the false it set. The call
    // must therefore return true only while its answer is still to come, or Start and Set Value
    // would stay blocked.
    if (m_unlocking) return;
    m_unlocking = UnlockMonitorThen(m_host, this, use, [this, next](bool passed) {
        m_unlocking = false;
        if (passed) (this->*next)();
    });
}

void CDeviceMonitorDlg::StartMonitoring() {
    m_running = true;
    // Trimmed and put in capitals before parsing, so d10 typed with spaces around it is taken as
    // D10.
    const std::string name = UpperMonitorText(TrimMonitorText(ToCodePage(m_device->text())));
    // Taken anew at each Start; the layout and the later polls of this block work with the same
    // limits.
    m_limits = m_host.Limits();
    MonitorDevice device;
    if (name.empty() || !ParseMonitorDevice(name, m_limits, device)) {
        ShowMessage(name.empty() ? kEmptyNameText : kInvalidNameText);
        ClearRows();
        return;
    }
    // The block comes first, as the selected row is looked up in it, and SetupRows needs both.
    m_block = LayoutDeviceMonitorBlock(device, m_limits);
    m_selectedRow = DeviceMonitorSelectedRow(m_block, device);
    m_started = name;
    SetupRows();
    // A second Start while polling keeps the timer's beat, since start() on an active QTimer would
    // begin the interval again.
    if (!m_timer->isActive()) m_timer->start();
}

// A read on the line is not cancelled; its result is dropped on return because m_running is false.
// The rows keep their last texts, and Redraw leaves them alone until the next Start.
void CDeviceMonitorDlg::OnStop() {
    m_running = false;
    m_timer->stop();
}

void CDeviceMonitorDlg::ClearRows() {
    // Makes the result of a read still on the line count as late. m_values is emptied below for a
    // like reason: a change of format before the next read must not bring back values of the old
    // block.
    ++m_layout;
    m_rows.Clear();
    m_values = {};
    m_list->Content().RowSourceChanged();
}

void CDeviceMonitorDlg::SetHeadings(DeviceMonitorColumns columns) {
    const int32_t w = m_list->viewport()->width();
    ListContent& content = m_list->Content();
    // Timers and counters fill three columns of equal width, each with its own heading.
    if (columns == DeviceMonitorColumns::TimerCounter) {
        for (int32_t column = 2; column <= 4; ++column) {
            content.SetColumnHeading(column, ToCodePage(ResourceText(kContactHeadingText + column - 2)));
            content.SetColumnWidth(column, w / 5);
        }
        return;
    }
    const char* bits = columns == DeviceMonitorColumns::Octal     ? kDeviceMonitorOctalBits
                       : columns == DeviceMonitorColumns::Decimal ? kDeviceMonitorDecimalBits
                                                                  : kDeviceMonitorWordBits;
    content.SetColumnHeading(2, bits);
    content.SetColumnWidth(2, 3 * w / 5);
    content.SetColumnHeading(3, {});
    content.SetColumnWidth(3, w / 5);
    content.SetColumnHeading(4, {});
    // Column 4 takes what the others leave. With a viewport of 600 and a label column of 107,
    // columns 2 and 3 get 360 and 120 and this one 600 - 120 - 360 - 107 = 13. A wider label
    // column could make the rest negative, hence the floor of 0.
    content.SetColumnWidth(4, std::max(w - w / 5 - 3 * w / 5 - content.Column(1).width, 0));
}

void CDeviceMonitorDlg::SetupRows() {
    const char letter = m_block.letter;
    m_format->setEnabled(DeviceMonitorFormatEnabled(letter));
    const bool radix = DeviceMonitorRadixEnabled(letter, m_format->currentIndex());
    for (QAbstractButton* button : m_radix->buttons())
        button->setEnabled(radix);
    // Empties the rows before the new layout goes in, which also raises m_layout for this block.
    ClearRows();
    SetHeadings(DeviceMonitorColumnsOf(letter));
    m_rows.Layout(m_block);
    m_list->Content().RowSourceChanged();
    m_list->Content().SetSelectedRows({m_selectedRow}, m_selectedRow);
    // The bar returns to 0 first, so that scrolling by m_selectedRow rows counts from the top and
    // not from where the previous block was left. A selected row of -1 scrolls by nothing.
    m_list->verticalScrollBar()->setValue(0);
    m_list->ScrollRows(std::max(m_selectedRow, 0));
}

void CDeviceMonitorDlg::Poll() {
    if (m_pollInFlight || m_block.Empty() || m_rows.LabelledRows() == 0) return;
    // Only the page in view is planned, starting at the top row, so after scrolling the next tick
    // reads the rows that came into view.
    const DeviceMonitorPlan plan =
        PlanDeviceMonitorPoll(m_block, m_list->TopIndex(), m_list->Geometry().CountPerPage(), m_limits);
    if (plan.Empty()) return;
    // The simulator's values are read and shown within the tick, so no flag or layout check is
    // needed. Without an image the tick changes nothing.
    if (m_host.IsSimulating()) {
        if (const std::shared_ptr<const SimDisplayImage> display = m_host.SimulatedDisplay())
            ApplyValues(ReadDeviceMonitorSimulation(*display, plan, m_block));
        return;
    }
    // Without a connection the rows keep their texts until it is back.
    if (!m_host.Online().IsConnected()) return;
    // The job gets the address of the online state and a copy of the plan, but nothing of the
    // window, which may be gone before the job ends. The online state has to outlive the job.
    OnlineState* online = &m_host.Online();
    const uint32_t layout = m_layout;
    const std::function<DeviceMonitorPollResult()> job = [online, plan] {
        return ReadDeviceMonitorPlan(*online, plan);
    };
    QPointer<CDeviceMonitorDlg> self(this);
    // One refresh at a time; while the worker is busy this tick is skipped.
    m_pollInFlight = m_host.LinkWorker().Start<DeviceMonitorPollResult>(
        job,
        [self, layout](DeviceMonitorPollResult result) {
            // Null once the window has been deleted while its read was on the line.
            if (!self) return;
            // Cleared before the checks below, as a dropped result must still let the next tick
            // start a read.
            self->m_pollInFlight = false;
            // Stopped, or laid out anew meanwhile: the values are late.
            if (!self->m_running || layout != self->m_layout) return;
            // A lost connection brings no message and leaves the timer running; polling resumes
            // with the connection.
            if (result.message == kMonitorNotConnected) return;
            // Any other failure is shown and ends the monitoring, so that the following ticks do
            // not raise it again.
            if (result.message != 0) {
                self->m_host.ShowReadFailure(result.message);
                self->OnStop();
                return;
            }
            self->ApplyValues(result.values);
        },
        false);
}

void CDeviceMonitorDlg::ApplyValues(const DeviceMonitorValues& values) {
    m_values = values;
    Redraw();
}

void CDeviceMonitorDlg::Redraw() {
    const char letter = m_block.letter;
    // The radix buttons follow the format even while stopped. A letter of 0 means that no block
    // has been laid out yet.
    if (letter != 0) {
        const bool radix = DeviceMonitorRadixEnabled(letter, m_format->currentIndex());
        for (QAbstractButton* button : m_radix->buttons())
            button->setEnabled(radix);
    }
    if (!m_running || m_values.start < 0) return;
    const int32_t radixChoice = m_radix->checkedId() == kIdHexadecimal ? 1 : 0;
    const std::vector<DeviceMonitorRowText> texts =
        DeviceMonitorRowTexts(m_block, m_values, m_format->currentIndex(), radixChoice);
    // The texts go into the row source first, then just the value cells of those rows are
    // repainted; labels and selection stay untouched.
    m_rows.Apply(texts);
    for (const DeviceMonitorRowText& text : texts)
        for (int32_t column = 2; column <= 4; ++column)
            m_list->Content().RedrawCell(text.row, column);
}

void CDeviceMonitorDlg::OnSetValue() {
    UnlockThen(MonitorUnlockUse::Write, &CDeviceMonitorDlg::OpenSetValue);
}

void CDeviceMonitorDlg::OpenSetValue() {
    CSetValueDlg dialog(m_host, this);
    const int32_t format = m_format->currentIndex();
    // Format 1 gives value type 1, format 3 gives type 2, and formats 0 and 2 both give type 0.
    dialog.m_nValueType = format == 1 ? 1 : format == 3 ? 2 : 0;
    dialog.m_nNumberBase = m_radix->checkedId() == kIdHexadecimal ? 1 : 0;
    const int32_t row = m_list->Content().NextSelected();
    // With no row selected the label is empty, and the dialog opens with its device fields as they
    // are.
    const std::string label = row >= 0 ? m_list->GetItemText(row, 1) : std::string();
    if (!label.empty()) {
        const char letter = label[0];
        // The first letter decides the field: M0 goes to the bit device, D0 to the word device,
        // and T0 to both, as a timer or counter has a contact and a value.
        if (letter == 'X' || letter == 'Y' || letter == 'M' || letter == 'S')
            dialog.m_strBitDevice = label;
        else if (letter == 'C' || letter == 'T')
            dialog.m_strBitDevice = dialog.m_strWordDevice = label;
        else
            dialog.m_strWordDevice = label;
    }
    m_openSetValue(dialog);
}

void CDeviceMonitorDlg::OnListLButtonDblClk(unsigned /*keyFlags*/, Point /*point*/) {
    OnSetValue();
}

void CDeviceMonitorDlg::keyPressEvent(QKeyEvent* event) {
    // Escape does not close the window.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// QDialog hides itself in reject. Doing nothing here keeps every path through reject from closing
// the window without Release.
void CDeviceMonitorDlg::reject() {}

void CDeviceMonitorDlg::closeEvent(QCloseEvent* event) {
    // The base handler calls reject, which does nothing here, so the window does not go by being
    // hidden; Release hands it to the host instead.
    QDialog::closeEvent(event);
    Release();
}

void CDeviceMonitorDlg::Release() {
    OnStop();
    if (m_released) return;
    // Set before the call, so a second close event during it does not release the window twice.
    // The host may delete the window in that call, so nothing may follow it.
    m_released = true;
    m_host.ReleaseDeviceMonitor(this);
}

} // namespace qv
