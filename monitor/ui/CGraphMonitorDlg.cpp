/*
 * Plots the channels of m_settings as traces on a chart and lists them below, one row each.
 * Channel i, list row i, row colour i and trace i belong together, so channels are added and
 * removed only at the end and each edit updates all of them. The sampler sets the pace: it asks
 * for readings through StartRead and reports back through its callbacks, which redraw the traces
 * or update the buttons. The time scale is the exception to m_settings, as its current value lives
 * in the chart and is copied back when the settings are needed.
 */
#include "monitor/ui/CGraphMonitorDlg.h"

#include "controls/ListCtrlHitTestCell.h"
#include "controls/ui/CPaintListCtrl.h"
#include "link/OnlineState.h"
#include "monitor/GraphChannelEdits.h"
#include "monitor/MonitorModbusExchange.h"
#include "monitor/ui/CGraphChannelDlg.h"
#include "monitor/ui/CGraphSettingsDlg.h"
#include "monitor/ui/CScopeCtrl.h"
#include "monitor/ui/CSetValueDlg.h"
#include "monitor/ui/MonitorUnlock.h"
#include "monitor/ui/MonitorWindowHost.h"
#include "platform/ByteString.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/QtText.h"
#include "platform/qt/ResourceMenu.h"
#include "simulator/SimDisplayImage.h"

#include <QtCore/QPointer>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace qv {

namespace {

constexpr int32_t kGraphChannelHeading = 62953;
constexpr int32_t kGraphColourHeading = 62833;
constexpr int32_t kGraphDeviceHeading = 61600;
constexpr int32_t kGraphFirstValueHeading = 62834; // bits, format, maximum, minimum
constexpr int32_t kGraphIntegerText = 62831;
constexpr int32_t kGraphFloatText = 62832;
constexpr int kGraphListWidth = 680;
constexpr int kGraphListHeight = 190;

std::string GraphText(int32_t id) {
    return ToCodePage(ResourceText(id));
}

} // namespace

CGraphMonitorDlg::CGraphMonitorDlg(MonitorWindowHost& host, QWidget* parent, GraphClock clock)
    : QtDialog(parent), m_host(host) {
    setObjectName(QString::number(kIdd));
    auto* grid = new QGridLayout(this);
    m_chart = MakeControl<CScopeCtrl>(this, kIdChart);
    // The chart gets the address of the vector, not a copy. Assigning m_settings as a whole keeps
    // that address valid.
    m_chart->SetChannels(&m_settings.channels);
    m_chart->setMinimumSize(kGraphListWidth, 300);
    grid->addWidget(m_chart, 0, 0, 1, 2);

    m_list = MakeControl<CPaintListCtrl>(this, kIdList);
    m_list->SetOwner(this);
    m_list->Content().fullRowSelect = true;
    m_list->Content().singleSelection = true;
    m_list->Content().showSelectionAlways = true;
    m_list->setFixedSize(kGraphListWidth, kGraphListHeight);
    grid->addWidget(m_list, 1, 0);

    auto* buttons = new QVBoxLayout;
    for (const int id : {int(kIdStart), int(kIdStop), int(kIdSetValue), int(kIdSettings)}) {
        auto* button = MakeControl<QPushButton>(this, id);
        // Keeps Enter from pressing these buttons when one of them has the focus.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    buttons->addWidget(MakeControl<QPushButton>(this, kIdOk, ResourceText(kOkButtonText)));
    buttons->addWidget(MakeControl<QPushButton>(this, kIdCancel, ResourceText(kCancelButtonText)));
    grid->addLayout(buttons, 1, 1);
    ApplyDialogTexts(this, kIdd);

    connect(FindControl<QPushButton>(*this, kIdStart), &QPushButton::clicked, this,
            &CGraphMonitorDlg::OnStart);
    connect(FindControl<QPushButton>(*this, kIdStop), &QPushButton::clicked, this, &CGraphMonitorDlg::OnStop);
    connect(FindControl<QPushButton>(*this, kIdSetValue), &QPushButton::clicked, this,
            &CGraphMonitorDlg::OnSetValue);
    connect(FindControl<QPushButton>(*this, kIdSettings), &QPushButton::clicked, this,
            &CGraphMonitorDlg::OnSettings);
    connect(m_chart, &CScopeCtrl::rightButtonPressed, this, &CGraphMonitorDlg::ShowChannelMenu);

    GraphSampleSource& source = *this;
    m_sampler = std::make_unique<GraphSampler>(m_settings, m_chart->Chart(), source, std::move(clock));
    m_sampler->onSample = [this] { m_chart->RedrawTraces(); };
    // The trigger can end the sampling without OnStop, so the buttons have to follow from here.
    m_sampler->onTriggerStop = [this] { EnableButtons(); };
}

CGraphMonitorDlg::~CGraphMonitorDlg() {
    // The sampler works on m_settings, the chart and this window, so it goes first, while all
    // three still exist.
    m_sampler.reset();
}

void CGraphMonitorDlg::OnInitDialog() {
    QtDialog::OnInitDialog();
    // Columns: 0 hidden, 1 the number, 2 the colour, 3 the device, 4 to 7
    // the bits, the format, the maximum and the minimum; all centred.
    const int32_t width = m_list->viewport()->width();
    m_list->InsertColumn(0, {}, 0, ColumnFormat::Centre);
    // The visible widths add up to the viewport: 1/12, or 6/72, for the number and six times 11/72
    // for the rest. At 720 that is 60 + 6 * 110; other widths lose a few pixels to whole division.
    m_list->InsertColumn(1, GraphText(kGraphChannelHeading), width / 12, ColumnFormat::Centre);
    m_list->InsertColumn(2, GraphText(kGraphColourHeading), width * 11 / 72, ColumnFormat::Centre);
    m_list->InsertColumn(3, GraphText(kGraphDeviceHeading), width * 11 / 72, ColumnFormat::Centre);
    for (int32_t column = 4; column <= 7; ++column)
        m_list->InsertColumn(column, GraphText(kGraphFirstValueHeading + column - 4), width * 11 / 72,
                             ColumnFormat::Centre);
    for (size_t i = 0; i < m_settings.channels.size(); ++i)
        AddChannelRow(i);
    ShowTrigger(false);
    EnableButtons();
    // Taken after ShowTrigger has put the stored time scale into the chart. Taken earlier, it
    // would hold the chart's own scale, and an untouched window could seem changed.
    m_opened = SettingsToKeep();
}

GraphMonitorSettings CGraphMonitorDlg::SettingsToKeep() const {
    GraphMonitorSettings kept = m_settings;
    // The chart's scale may have moved away from the stored one since the window opened.
    kept.secondsPerDiv = m_chart->Chart().m_dSecondsPerDiv;
    return kept;
}

bool CGraphMonitorDlg::HoldsChanges() {
    // Compares values, not actions, so a change that was undone by hand does not count.
    return SettingsToKeep() != m_opened;
}

// The index must be that of the last channel, as the colour and the trace are appended. The colour
// has to be stored for the row because WriteRow leaves column 2 without text.
void CGraphMonitorDlg::AddChannelRow(size_t index) {
    m_list->InsertItem(int32_t(index), {});
    m_list->RowColours().push_back(m_settings.channels[index].colour);
    m_chart->Chart().AddTrace(m_settings.channels[index].colour);
    WriteRow(index);
}

void CGraphMonitorDlg::WriteRow(size_t index) {
    const GraphChannel& channel = m_settings.channels[index];
    const int32_t row = int32_t(index);
    m_list->SetItemText(row, 1, Format("%d", row + 1));
    m_list->SetItemText(row, 3, channel.device);
    m_list->SetItemText(row, 4, Format("%d", channel.bits));
    m_list->SetItemText(
        row, 5, GraphText(channel.format == GraphFormat::Float ? kGraphFloatText : kGraphIntegerText));
    // %f writes six decimals, so a maximum of 100 reads 100.000000.
    m_list->SetItemText(row, 6, Format("%f", double(channel.maximum)));
    m_list->SetItemText(row, 7, Format("%f", double(channel.minimum)));
}

void CGraphMonitorDlg::ShowTrigger(bool levelOnlyWhenOn) {
    ScopeChart& chart = m_chart->Chart();
    chart.m_dSecondsPerDiv = m_settings.secondsPerDiv;
    chart.m_bShowTrigger = m_settings.triggerOn != 0;
    // After the settings dialog, a trigger that is off leaves the chart's position and level as
    // they were. On opening they are set in either case.
    if (levelOnlyWhenOn && !m_settings.triggerOn) return;
    chart.m_dTriggerTime = m_settings.triggerPos;
    // A trigger channel whose range is empty leaves the level marker where
    // it was.
    GraphTriggerMarker(m_settings, chart.m_dTriggerLevel, chart.m_crTrigger);
}

void CGraphMonitorDlg::EnableButtons() {
    // Asks the sampler instead of keeping a flag, so this has to run after each start or stop. Set
    // Value is left out and stays available while sampling.
    const bool running = m_sampler->Running();
    FindControl(*this, kIdStart)->setEnabled(!running);
    FindControl(*this, kIdSettings)->setEnabled(!running);
    FindControl(*this, kIdStop)->setEnabled(running);
}

void CGraphMonitorDlg::OnStart() {
    m_sampler->Start();
    m_chart->RedrawTraces();
    EnableButtons();
}

void CGraphMonitorDlg::OnStop() {
    m_sampler->Stop();
    EnableButtons();
}

// Returns whether a read took place or was started. On false, done is not called. With the
// simulator done runs before the return; with a controller it runs when the job is back.
bool CGraphMonitorDlg::StartRead(const std::vector<GraphChannel>& channels, Done done) {
    if (m_host.IsSimulating()) {
        const std::shared_ptr<const SimDisplayImage> display = m_host.SimulatedDisplay();
        if (!display) return false;
        done(ReadGraphChannelsSimulated(*display, channels));
        return true;
    }
    if (!m_host.Online().IsConnected()) return false;
    OnlineState* online = &m_host.Online();
    // Planned here from the current channels and copied into the job, so an edit during the read
    // does not reach it.
    const GraphReadPlan plan = PlanGraphReads(channels, m_host.Limits());
    QPointer<CGraphMonitorDlg> self(this);
    // A worker busy with other work makes this tick start nothing.
    return m_host.LinkWorker().Start<GraphReadResult>(
        [online, plan] { return ReadGraphChannels(*online, plan); },
        [self, done](GraphReadResult result) {
            // With the window its sampler is gone too, so done must not be called any more.
            if (!self) return;
            // A failure is reported but does not stop the sampling, and a lost connection is
            // passed over in silence. done runs in each case, so the sampler learns that the read
            // has ended.
            if (result.message != 0 && result.message != kMonitorNotConnected)
                self->m_host.ShowReadFailure(result.message);
            done(result.readings);
        },
        false);
}

void CGraphMonitorDlg::OnSetValue() {
    if (m_unlocking) return;
    m_unlocking = UnlockMonitorThen(m_host, this, MonitorUnlockUse::Write, [this](bool passed) {
        // Cleared before the dialog runs, since exec returns only when it closes. The call's
        // return value is what remains in m_unlocking if this ran at once.
        m_unlocking = false;
        if (!passed) return;
        CSetValueDlg dialog(m_host, this);
        dialog.exec();
    });
}

void CGraphMonitorDlg::OnSettings() {
    CGraphSettingsDlg dialog(this);
    dialog.m_values = m_settings;
    // The dialog edits a copy that starts from the chart's present time scale; without this line
    // OK would put back the stored one.
    dialog.m_values.secondsPerDiv = m_chart->Chart().m_dSecondsPerDiv;
    if (dialog.exec() != Accepted) return;
    // Replaces the channels too, while the list rows and traces are not rebuilt. The dialog
    // therefore has to return the channels in the same number and order.
    m_settings = dialog.m_values;
    ShowTrigger(true);
    m_chart->Invalidate();
}

void CGraphMonitorDlg::OnAddChannel() {
    // Checked here as well as in the menu, so the command keeps the rule whoever calls it.
    if (!GraphChannelMenuState(Running(), m_settings.channels.size()).add) return;
    CGraphChannelDlg dialog(m_host.Limits(), this);
    if (dialog.exec() != Accepted) return;
    // A refused channel leaves the settings, the list and the chart as they were.
    if (!AddGraphChannel(m_settings, dialog.m_fields, m_chart->Chart().GetValueScale())) return;
    AddChannelRow(m_settings.channels.size() - 1);
    m_chart->Invalidate();
}

void CGraphMonitorDlg::OnDeleteChannel() {
    if (!GraphChannelMenuState(Running(), m_settings.channels.size()).remove) return;
    // Only the last channel can go, which keeps the indexes of the others. The index is taken
    // before the deletion shortens the vector.
    const int32_t index = int32_t(m_settings.channels.size()) - 1;
    // Remembered because deleting the channel may switch the trigger off; the chart's marker is
    // then hidden below.
    const bool triggerOn = m_settings.triggerOn != 0;
    DeleteLastGraphChannel(m_settings);
    m_list->Content().DeleteItem(index);
    m_list->RowColours().pop_back();
    ScopeChart& chart = m_chart->Chart();
    chart.RemoveTrace(index);
    if (m_settings.channels.empty()) chart.SetValueScale(kScopeValuePerDivDefault);
    if (triggerOn && !m_settings.triggerOn) chart.m_bShowTrigger = false;
    m_chart->Invalidate();
}

void CGraphMonitorDlg::ModifyChannel(int32_t row) {
    // A double click that hits no channel row ends here.
    if (row < 0 || size_t(row) >= m_settings.channels.size()) return;
    m_list->Content().SetSelectedRows({row}, row);
    const GraphChannel& channel = m_settings.channels[size_t(row)];
    CGraphChannelDlg dialog(m_host.Limits(), this);
    dialog.m_addMode = 0;
    // Running is not asked here: unlike adding and removing, a change of a channel is possible
    // while sampling, which is why the sampler is paused for the dialog.
    dialog.m_kind = channel.IsBit() ? 0 : 1;
    dialog.m_fields = GraphChannelFieldsOf(channel);
    // No samples while the dialog is up: its channel may change under them.
    m_sampler->SetPaused(true);
    const int result = dialog.exec();
    // Resumed before the result is looked at, so that Cancel and a refused change do not leave the
    // sampler paused.
    m_sampler->SetPaused(false);
    if (result != Accepted) return;
    if (!ModifyGraphChannel(m_settings, size_t(row), dialog.m_fields, m_chart->Chart().GetValueScale()))
        return;
    // Tells the sampler that the channel it reads is no longer the same. The edit may have changed
    // the colour too, so the trace and the row colour are set again.
    m_sampler->ChannelsChanged();
    m_chart->Chart().SetTraceColor(row, m_settings.channels[size_t(row)].colour);
    m_list->RowColours()[size_t(row)] = m_settings.channels[size_t(row)].colour;
    WriteRow(size_t(row));
    m_chart->Invalidate();
}

void CGraphMonitorDlg::ShowChannelMenu(const QPoint& globalPosition) {
    const GraphChannelMenu state = GraphChannelMenuState(Running(), m_settings.channels.size());
    QMenu menu(this);
    FillResourceMenu(menu, kChannelMenu, [&state](QAction& action, uint32_t id) {
        // Any entry other than the two channel commands is disabled.
        action.setEnabled(id == kAddChannelCommand ? state.add : id == kDeleteChannelCommand && state.remove);
    });
    const QAction* chosen = menu.exec(globalPosition);
    if (!chosen) return;
    const uint32_t id = chosen->data().toUInt();
    if (id == kAddChannelCommand) OnAddChannel();
    if (id == kDeleteChannelCommand) OnDeleteChannel();
}

void CGraphMonitorDlg::OnListRButtonDown(unsigned /*keyFlags*/, Point point) {
    ShowChannelMenu(m_list->viewport()->mapToGlobal(QPoint(point.x, point.y)));
}

void CGraphMonitorDlg::OnListLButtonDblClk(unsigned /*keyFlags*/, Point point) {
    int32_t column = 0;
    // The list uses the row alone; the column is filled because the hit test needs somewhere to
    // put it.
    ModifyChannel(ListCtrlHitTestCell(m_list->Geometry(), point, column));
}

void CGraphMonitorDlg::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        // Covers clicks on the bare window; the list and the chart report theirs separately, and
        // all three lead to the same menu.
        ShowChannelMenu(event->globalPosition().toPoint());
        event->accept();
        return;
    }
    QtDialog::mousePressEvent(event);
}

void CGraphMonitorDlg::OnOK() {
    m_sampler->Stop();
    // Puts the chart's time scale into m_settings, which would otherwise still hold the one last
    // stored.
    m_settings = SettingsToKeep();
    EndDialog(Accepted);
}

void CGraphMonitorDlg::OnCancel() {
    // Sampling stops here too. Edits were made directly in m_settings and are not undone, so the
    // Rejected result is what marks them as dropped.
    m_sampler->Stop();
    EndDialog(Rejected);
}

} // namespace qv
