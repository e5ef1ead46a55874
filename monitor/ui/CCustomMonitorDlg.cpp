/*
 * Shows a numbered list of devices with their values, refreshes the values on a timer and lets the
 * user edit rows, switch lists and write values. m_rows is the working copy; the host's slots hold
 * the stored lists, and m_claim says which one this window has open. Controller reads run on the
 * link worker and come back to a callback, where m_rowsVersion tells whether the rows are still
 * those that were asked for. Starting and writing first pass the unlock step. The ways of closing
 * end in Discard, which gives up the claim before the host takes the window back.
 */
#include "monitor/ui/CCustomMonitorDlg.h"

#include "controls/ui/CMonitorListCtrl.h"
#include "core/controller/ControllerModel.h"
#include "document/MessageText.h"
#include "link/OnlineState.h"
#include "link/RoadRunner.h"
#include "monitor/CustomMonitorRefresh.h"
#include "monitor/MonitorModbusExchange.h"
#include "monitor/ui/CMonitorEntryDlg.h"
#include "monitor/ui/CSetValueDlg.h"
#include "monitor/ui/CustomMonitorHost.h"
#include "monitor/ui/MonitorUnlock.h"
#include "monitor/ui/MonitorWindowHost.h"
#include "platform/DialogData.h"
#include "platform/UiServices.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDialog.h"
#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/QtText.h"
#include "platform/qt/ResourceMenu.h"
#include "simulator/SimDisplayImage.h"

#include <QtCore/QPointer>
#include <QtCore/QSignalBlocker>
#include <QtCore/QTimer>
#include <QtGui/QCursor>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>

namespace qv {

namespace {

constexpr int kCustomMonitorLabel = 0xE000;
constexpr int32_t kDeviceColumnText = 61600;
constexpr int32_t kWidthColumnText = 62834;
constexpr int32_t kValueColumnText = 62753;
constexpr int32_t kListOpenText = 62882;
constexpr int32_t kListInUseText = 62883;
constexpr int kCustomMonitorListWidth = 440;

// The list selector, which fills itself anew as it drops down (another
// window may have added or removed lists meanwhile).
class CustomMonitorListBox : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> beforePopup;
    void showPopup() override {
        // The refill must precede the base call, or the popup would open with the old items.
        if (beforePopup) beforePopup();
        QComboBox::showPopup();
    }
};

} // namespace

CCustomMonitorDlg::CCustomMonitorDlg(MonitorWindowHost& monitors, CustomMonitorHost& host,
                                     CustomMonitorClaim claim, CCustomMonitorList rows, QWidget* parent)
    : QDialog(parent), m_monitors(monitors), m_host(host), m_claim(claim), m_rows(std::move(rows)) {
    setObjectName(QString::number(kIdd));
    setModal(false);
    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);

    auto* top = new QHBoxLayout;
    auto* label = MakeControl<QLabel>(this, kCustomMonitorLabel);
    auto* selector = MakeControl<CustomMonitorListBox>(this, kIdSelector);
    selector->beforePopup = [this] { FillSelector(); };
    m_selector = selector;
    m_selector->setMinimumContentsLength(4);
    label->setBuddy(m_selector);
    top->addWidget(label);
    top->addWidget(m_selector);
    for (const int id : {int(kIdNewList), int(kIdDeleteLastList)}) {
        auto* button = MakeControl<QPushButton>(this, id);
        // Without this a focused button would become the dialog's default and take the Enter key
        // from OK.
        button->setAutoDefault(false);
        top->addWidget(button);
    }
    top->addStretch();
    grid->addLayout(top, 0, 0);

    m_list = MakeControl<CMonitorListCtrl>(this, kIdList);
    m_list->SetOwner(this);
    m_list->Content().fullRowSelect = true;
    m_list->Content().singleSelection = true;
    m_list->Content().showSelectionAlways = true;
    m_list->setShowGrid(true);
    m_list->setMinimumSize(kCustomMonitorListWidth, 300);
    grid->addWidget(m_list, 1, 0);

    auto* buttons = new QHBoxLayout;
    for (const int id : {int(kIdStart), int(kIdStop), int(kIdSetValue)}) {
        auto* button = MakeControl<QPushButton>(this, id);
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->addLayout(MakeOkCancelRow(this));
    grid->addLayout(buttons, 2, 0);
    ApplyDialogTexts(this, kIdd);

    // Column 0 hidden, the device and the width a quarter of the list each,
    // the value the rest.
    const int32_t w = kCustomMonitorListWidth - 24;
    m_list->InsertColumn(0, {}, 0, ColumnFormat::Centre);
    m_list->InsertColumn(1, ToCodePage(ResourceText(kDeviceColumnText)), w / 4);
    m_list->InsertColumn(2, ToCodePage(ResourceText(kWidthColumnText)), w / 4);
    // The last column takes what the divisions leave: of 416, two columns get 104 each and this
    // one 208.
    m_list->InsertColumn(3, ToCodePage(ResourceText(kValueColumnText)), w - 2 * (w / 4));
    Relist();
    FillSelector();

    m_timer = new QTimer(this);
    m_timer->setInterval(kRefreshMs);
    connect(m_timer, &QTimer::timeout, this, &CCustomMonitorDlg::Refresh);
    auto wire = [this](int id, void (CCustomMonitorDlg::*handler)()) {
        connect(FindControl<QPushButton>(*this, id), &QPushButton::clicked, this, handler);
    };
    wire(kIdStart, &CCustomMonitorDlg::OnStart);
    wire(kIdStop, &CCustomMonitorDlg::OnStop);
    wire(kIdSetValue, &CCustomMonitorDlg::OnSetValue);
    wire(kIdNewList, &CCustomMonitorDlg::OnNewList);
    wire(kIdDeleteLastList, &CCustomMonitorDlg::OnDeleteLastList);
    wire(kIdOk, &CCustomMonitorDlg::accept);
    wire(kIdCancel, &CCustomMonitorDlg::reject);
    FindControl<QPushButton>(*this, kIdOk)->setDefault(true);
    connect(m_selector, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Refilling the selector changes its index too; only a change made outside FillSelector
        // may switch lists.
        if (!m_fillingSelector) OnListSelChange(index);
    });
    // The modal dialogs run through these two members, so whatever is put here must return only
    // once the dialog is done.
    m_openEntry = [](CMonitorEntryDlg& editor) { return editor.exec() == QDialog::Accepted; };
    m_openSetValue = [](CSetValueDlg& dialog) { dialog.exec(); };
}

CCustomMonitorDlg::~CCustomMonitorDlg() = default;

// ---- Rows ------------------------------------------------------------------------------

void CCustomMonitorDlg::Relist() {
    // There is one item more than there are rows: the last one stays blank and has no entry in
    // m_rows, so an item number must be checked with IsRow before it is used as a row index.
    ListContent& content = m_list->Content();
    content.DeleteAllItems();
    for (int32_t i = 0; i <= m_rows.Count(); ++i)
        content.InsertItem(i, {});
    ShowRows();
}

// Writes the texts into the existing items, which a periodic refresh needs: Relist deletes the
// items and would disturb the selection each time. The items must already match the rows in
// number.
void CCustomMonitorDlg::ShowRows() {
    ListContent& content = m_list->Content();
    for (int32_t i = 0; i < m_rows.Count(); ++i) {
        const CustomMonitorRow& row = m_rows.Rows()[size_t(i)];
        content.SetItemText(i, 1, row.device);
        content.SetItemText(i, 2, CustomMonitorWidthText(row.width));
        content.SetItemText(i, 3, row.value);
    }
}

void CCustomMonitorDlg::RowsChanged() {
    // A read still under way was planned for the old rows; the new version makes its callback drop
    // the result.
    ++m_rowsVersion;
    Relist();
}

int32_t CCustomMonitorDlg::SelectedItem() const {
    return m_list->Content().NextSelected();
}

// ---- Monitoring ------------------------------------------------------------------------

void CCustomMonitorDlg::UnlockThen(MonitorUnlockUse use, void (CCustomMonitorDlg::*next)()) {
    // One unlock request at a time. The callback clears the flag before it goes on, so the next
    // step may itself ask for an unlock.
    if (m_unlocking) return;
    m_unlocking = UnlockMonitorThen(m_monitors, this, use, [this, next](bool passed) {
        m_unlocking = false;
        if (passed) (this->*next)();
    });
}

void CCustomMonitorDlg::OnStart() {
    UnlockThen(MonitorUnlockUse::Read, &CCustomMonitorDlg::StartMonitoring);
}

void CCustomMonitorDlg::StartMonitoring() {
    if (m_monitoring) return;
    // Refresh plans its reads with the limits taken here. The first reading follows one timer
    // interval later.
    m_limits = m_monitors.Limits();
    m_monitoring = true;
    m_timer->start();
}

// Leaves the shown values as they are and doesn't cancel a read already sent; that read's callback
// finds m_monitoring false.
void CCustomMonitorDlg::StopMonitoring() {
    m_monitoring = false;
    m_timer->stop();
}

void CCustomMonitorDlg::OnStop() {
    StopMonitoring();
    m_rows.ClearValues();
    // Covers a stop followed by a quick restart: m_monitoring is true again by then, and only the
    // version shows that the read belongs to the earlier run.
    ++m_rowsVersion;
    ShowRows();
}

void CCustomMonitorDlg::Refresh() {
    // A tick is skipped while a read is out, so slow links don't pile up requests, and while a
    // modal dialog opened from here is running.
    if (!m_monitoring || m_refreshInFlight || m_modal != 0) return;
    if (m_monitors.IsSimulating()) {
        // The simulator's picture is read directly, without the worker. When there is none yet,
        // the rows keep their texts.
        if (const std::shared_ptr<const SimDisplayImage> display = m_monitors.SimulatedDisplay()) {
            ApplyCustomMonitorReadings(m_rows, ReadCustomMonitorSimulation(*display, m_rows.Rows()));
            ShowRows();
        }
        return;
    }
    // Without a connection the rows keep their texts until it is back.
    if (!m_monitors.Online().IsConnected()) return;
    const MonitorModel model = m_limits.Model();
    const CustomMonitorPlan plan = PlanCustomMonitorRefresh(m_rows.Rows(), model, ModelAddressSpaceOf(model));
    OnlineState* online = &m_monitors.Online();
    const uint32_t version = m_rowsVersion;
    QPointer<CCustomMonitorDlg> self(this);
    // The worker gets its own copy of the plan and never touches m_rows, which the user may edit
    // meanwhile. The callback reaches the dialog through a QPointer, as the window may be gone
    // before the read ends.
    m_refreshInFlight = m_monitors.LinkWorker().Start<CustomMonitorRefreshResult>(
        [online, plan] { return ReadCustomMonitorPlan(*online, plan); },
        [self, version](CustomMonitorRefreshResult result) {
            if (!self) return;
            // Cleared ahead of the tests below; a dropped result would otherwise block all later
            // refreshes.
            self->m_refreshInFlight = false;
            // Stopped, or the rows changed meanwhile: the values are late.
            if (!self->m_monitoring || version != self->m_rowsVersion) return;
            if (result.stopMessage == kMonitorNotConnected) return;
            // A stop message ends monitoring and clears the values, while a register message is
            // only reported: the rows that were read are still shown and the timer goes on.
            if (result.stopMessage != 0) {
                self->m_monitors.ShowReadFailure(result.stopMessage);
                self->OnStop();
                return;
            }
            if (result.registerMessage != 0) self->m_monitors.ShowReadFailure(result.registerMessage);
            ApplyCustomMonitorReadings(self->m_rows, result.rows);
            self->ShowRows();
        },
        false);
}

// ---- Set value and the entry editor -------------------------------------------------------

void CCustomMonitorDlg::OnSetValue() {
    UnlockThen(MonitorUnlockUse::Write, &CCustomMonitorDlg::OpenSetValue);
}

void CCustomMonitorDlg::OpenSetValue() {
    CSetValueDlg dialog(m_monitors, this);
    const int32_t item = SelectedItem();
    const std::string device = item >= 0 ? m_list->GetItemText(item, 1) : std::string();
    // Type 1 is SetValueType::Signed32, so a double-word row opens the dialog with a two-register
    // value.
    if (m_rows.IsRow(item) && m_rows.Rows()[size_t(item)].width == CustomMonitorWidth::DoubleWord)
        dialog.m_nValueType = 1;
    if (!device.empty()) {
        const char letter = device[0];
        // C and T names fill both fields, M, S, X and Y only the bit field, and other letters only
        // the word field. A blank item leaves both as the dialog set them.
        if (letter == 'C' || letter == 'T')
            dialog.m_strBitDevice = dialog.m_strWordDevice = device;
        else if (letter == 'M' || letter == 'S' || letter == 'X' || letter == 'Y')
            dialog.m_strBitDevice = device;
        else
            dialog.m_strWordDevice = device;
    }
    // A counter rather than a flag, so that nested dialogs hold off Refresh until the last one has
    // closed.
    ++m_modal;
    m_openSetValue(dialog);
    --m_modal;
}

bool CCustomMonitorDlg::RunEntryEditor(CMonitorEntryDlg& editor) {
    ++m_modal;
    const bool accepted = m_openEntry(editor);
    --m_modal;
    return accepted;
}

void CCustomMonitorDlg::OnListLButtonDblClk(unsigned /*keyFlags*/, Point /*point*/) {
    // While monitoring, a double click writes a value to the device instead of editing the row.
    if (m_monitoring) {
        OnSetValue();
        return;
    }
    const int32_t item = SelectedItem();
    if (!m_rows.IsRow(item)) return;
    const CustomMonitorRow& row = m_rows.Rows()[size_t(item)];
    CMonitorEntryDlg editor(m_host.Model(), this);
    editor.m_strDevice = row.device;
    editor.m_nWidth = row.width;
    editor.m_nFormat = row.format;
    editor.ParseDevice();
    // The row is checked again because events keep running while the editor is open, and the rows
    // may have changed.
    if (RunEntryEditor(editor) && m_rows.IsRow(item))
        m_rows.SetRow(item, editor.m_strDevice, editor.m_nWidth, editor.m_nFormat);
    RowsChanged();
}

void CCustomMonitorDlg::OnAddEntry() {
    CMonitorEntryDlg editor(m_host.Model(), this);
    if (!RunEntryEditor(editor)) return;
    // New rows go to the end, whatever is selected.
    m_rows.AddRow(editor.m_strDevice, editor.m_nWidth, editor.m_nFormat);
    RowsChanged();
}

void CCustomMonitorDlg::OnDeleteEntry() {
    const int32_t item = SelectedItem();
    if (item < 0) return;
    m_rows.RemoveRow(item);
    RowsChanged();
}

// ---- Popup menu ------------------------------------------------------------------------

void CCustomMonitorDlg::OnListRButtonDown(unsigned /*keyFlags*/, Point /*point*/) {
    PopupMenu();
}

// Right clicks beside the list open the same menu as those on it; other buttons keep the dialog's
// usual handling.
void CCustomMonitorDlg::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::RightButton) {
        QDialog::mousePressEvent(event);
        return;
    }
    event->accept();
    PopupMenu();
}

void CCustomMonitorDlg::PopupMenu() {
    QMenu menu(this);
    FillResourceMenu(menu, kPopupMenu, [](QAction&, uint32_t) {});
    // The chosen action is null when the menu is dismissed. It belongs to the menu, so its id is
    // read while the menu still exists.
    const QAction* chosen = menu.exec(QCursor::pos());
    if (!chosen) return;
    const uint32_t id = chosen->data().toUInt();
    if (id == kAddEntry) OnAddEntry();
    if (id == kDeleteEntry) OnDeleteEntry();
}

// ---- Lists ------------------------------------------------------------------------------

void CCustomMonitorDlg::FillSelector() {
    m_fillingSelector = true;
    m_selector->clear();
    for (int32_t list = 0; list < m_host.Slots().ListCount(); ++list)
        m_selector->addItem(QString::number(list));
    // The list this window has claimed stays selected, even when the number of lists has changed.
    m_selector->setCurrentIndex(m_claim.list);
    m_fillingSelector = false;
}

void CCustomMonitorDlg::OnListSelChange(int index) {
    CustomMonitorSlots& lists = m_host.Slots();
    const int32_t old = m_claim.list;
    // Both the old number and this answer are taken before ChangeList, which works on the claim
    // itself. The project is marked as modified even if the switch is then refused.
    const bool stored = lists.Holds(m_claim);
    const CustomMonitorSwitch outcome = lists.ChangeList(m_claim, index, m_rows);
    if (stored) m_host.MarkProjectModified();
    if (outcome != CustomMonitorSwitch::Switched) {
        if (outcome == CustomMonitorSwitch::Open) ShowNumberMessage(kListOpenText, index);
        // Putting the old number back would otherwise raise the index signal and start another
        // switch.
        const QSignalBlocker block(m_selector);
        m_selector->setCurrentIndex(old);
        return;
    }
    RowsChanged();
}

void CCustomMonitorDlg::OnNewList() {
    m_host.Slots().AddList();
    FillSelector();
}

void CCustomMonitorDlg::OnDeleteLastList() {
    // A result of 0 or more is the number of a list that is still open; nothing is removed from
    // the selector then.
    const int32_t open = m_host.Slots().DeleteLastList();
    if (open >= 0) {
        ShowNumberMessage(kListInUseText, open);
        return;
    }
    FillSelector();
}

// ---- Closing ------------------------------------------------------------------------------

void CCustomMonitorDlg::accept() {
    // Only a store that reports success marks the project; the window closes either way.
    if (m_host.Slots().Store(m_claim, m_rows)) m_host.MarkProjectModified();
    Discard();
}

void CCustomMonitorDlg::reject() {
    // A window already handed back must not ask about saving again.
    if (m_released) return;
    CloseAskingToSave(
        m_host.Slots().Differs(m_claim, m_rows), [this] { accept(); }, [this] { Discard(); });
}

void CCustomMonitorDlg::Discard() {
    if (m_released) return;
    m_host.Slots().Release(m_claim);
    StopMonitoring();
    // The base version is called by name, since this class's own reject would ask about saving
    // once more. Release comes last because the host may dispose of the window there, so no member
    // may be used after it.
    QDialog::reject();
    Release();
}

void CCustomMonitorDlg::Release() {
    if (m_released) return;
    // Set before the host is called, so that a close request arriving during that call returns at
    // once.
    m_released = true;
    m_host.ReleaseCustomMonitor(this);
}

} // namespace qv
