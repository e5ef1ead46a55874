/*
 * Drives a telephone modem from a dialog while a worker does the slow exchanges. A button handler
 * copies what its step needs, starts it through Run and deals with the result in the done
 * callback; m_working keeps the steps one at a time. After dialling, the poll timer feeds answers
 * into m_wait until a connection shows, and the wait timer asks for one last read that settles the
 * outcome. The modem steps need the link object, which OnInitDialog makes when no controller is
 * connected.
 */
#include "link/ui/CModemDlg.h"

#include "core/services/ResourceStrings.h"
#include "document/MessageText.h"
#include "link/OnlineState.h"
#include "link/ui/CModemHelpDlg.h"
#include "link/ui/DialogLabelIds.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"
#include "platform/qt/QtResourceTexts.h"

#include <QtCore/QMetaObject>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <limits>

namespace qv {

namespace {

// The longest wait that the timer's milliseconds can hold.
constexpr int32_t kMaxWaitSeconds = std::numeric_limits<int32_t>::max() / 1000;

// The edit spans columns 1 and 2. The wait time row, built by hand, uses column 1 for its field
// and column 2 for a label behind it.
QLineEdit* AddModemEditRow(QWidget* dialog, QGridLayout* grid, int row, int id, int labelId) {
    auto* edit = MakeControl<QLineEdit>(dialog, id);
    auto* text = MakeControl<QLabel>(dialog, labelId);
    text->setBuddy(edit);
    grid->addWidget(text, row, 0);
    grid->addWidget(edit, row, 1, 1, 2);
    return edit;
}

} // namespace

CModemDlg::CModemDlg(OnlineState& online, ModemPortSettings settings, QWidget* parent)
    : QtDialog(parent), m_online(online), m_settings(std::move(settings)),
      m_status(ResourceString(kMsgModemNotConnected)) {
    setObjectName(QString::number(kIdd));
    auto* row = new QHBoxLayout(this);
    row->setSizeConstraint(QLayout::SetFixedSize);
    row->setSpacing(16);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(10);
    QLineEdit* init = AddModemEditRow(this, grid, 0, kIdInit, kIdDialogLabel);
    init->setMinimumWidth(init->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 21);
    AddModemEditRow(this, grid, 1, kIdPhone, kIdDialogLabel + 1);
    AddModemEditRow(this, grid, 2, kIdExtension, kIdDialogLabel + 2);
    auto* wait = MakeControl<QLineEdit>(this, kIdWaitTime);
    auto* waitLabel = MakeControl<QLabel>(this, kIdDialogLabel + 3);
    waitLabel->setBuddy(wait);
    grid->addWidget(waitLabel, 3, 0);
    grid->addWidget(wait, 3, 1);
    grid->addWidget(MakeControl<QLabel>(this, kIdDialogLabel + 4), 3, 2);
    auto* status = MakeControl<QLabel>(this, kIdStatus);
    status->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    status->setMinimumHeight(status->fontMetrics().height() * 2);
    grid->addWidget(status, 4, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    row->addLayout(grid);

    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(8);
    const struct {
        int id;
        void (CModemDlg::*handler)();
    } kButtons[] = {
        {kIdInitModem, &CModemDlg::OnInitModem},
        {kIdDial, &CModemDlg::OnDial},
        {kIdHangUp, &CModemDlg::OnHangUp},
        {kIdHelp, &CModemDlg::OnModemHelp},
    };
    for (const auto& b : kButtons) {
        auto* button = MakeControl<QPushButton>(this, b.id);
        // Push buttons in a dialog are auto-default in Qt, so Enter in a field could otherwise
        // press one of these and start a modem step.
        button->setAutoDefault(false);
        // The member pointer is copied into the lambda because kButtons ends with the constructor.
        connect(button, &QPushButton::clicked, this, [this, handler = b.handler] { (this->*handler)(); });
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    buttons->addWidget(MakeControl<QPushButton>(this, kIdOk));
    row->addLayout(buttons);
    ApplyDialogTexts(this, kIdd);

    m_timers = MakeTimers([this](uint32_t id) { OnTimer(id); });
}

// The order counts: with the flag cleared, a late result returns before it touches the dialog, and
// with the timers stopped no new read starts. The wait comes last and keeps m_cancel in existence
// for an initialisation that still reads it through a pointer.
CModemDlg::~CModemDlg() {
    *m_alive = false;
    m_cancel = true;
    if (m_timers) {
        m_timers->KillTimer(kWaitTimer);
        m_timers->KillTimer(kPollTimer);
    }
    m_runner.Wait();
}

// m_working falls before done runs, so done may start the next step itself, as OnAnswer does for
// the final read. A result that arrives after the dialog went finds the weak pointer expired or
// the flag false, and is dropped.
template <typename Result>
bool CModemDlg::Run(std::function<Result()> work, std::function<void(Result)> done) {
    if (m_working) return false;
    m_working = true;
    std::weak_ptr<bool> alive = m_alive;
    const bool started = m_runner.Start<Result>(std::move(work), [this, alive, done](Result result) {
        const auto living = alive.lock();
        if (!living || !*living) return;
        m_working = false;
        done(std::move(result));
    });
    // Without a start, the callback that lowers the flag does not run, and every later step would
    // be refused.
    if (!started) m_working = false;
    return started;
}

void CModemDlg::DoDataExchange(DataExchange& dx) {
    // A one-line edit cannot hold the init string's line end: it shows the
    // string without it, and the string keeps it while the text is unchanged.
    std::string shown = m_initString;
    // Only a line end that closes the string is hidden: in "ATZ\r\n" it is found at 3, 3 + 2
    // equals the size 5, and "ATZ" is shown. With an earlier line end the string is shown whole.
    if (const size_t end = shown.find("\r\n"); end != std::string::npos && end + 2 == shown.size())
        shown.erase(end);
    const std::string before = shown;
    dx.Text(kIdInit, shown);
    if (dx.Saving() && shown != before) m_initString = shown;
    dx.Text(kIdPhone, m_phone);
    dx.Text(kIdExtension, m_extension);
    dx.Text(kIdWaitTime, m_waitSeconds);
    dx.Text(kIdStatus, m_status);
}

void CModemDlg::OnInitDialog() {
    QtDialog::OnInitDialog();
    // While a controller is connected its link is left as it is.
    if (m_online.connected) return;
    // The link object belongs to the UI thread: it is made here; the worker
    // only opens its port.
    m_online.EnsureLink();
    OnlineState* online = &m_online;
    const ModemPortSettings settings = m_settings;
    Run<bool>([online, settings] { return OpenModemPort(*online, settings); },
              [this](bool opened) {
                  if (opened) return;
                  ShowMessage(kMsgCannotOpenPort);
                  EndDialog(Rejected);
              });
}

void CModemDlg::OnCancel() {
    m_cancel = true;
    QtDialog::OnCancel();
}

void CModemDlg::OnOK() {
    if (!UpdateData(true)) return;
    // Raised only once the fields are accepted: nothing in this class lowers the flag again, so a
    // refused OK would otherwise leave later initialisations cancelled in a dialog that stays
    // open.
    m_cancel = true;
    EndDialog(Accepted);
}

void CModemDlg::OnInitModem() {
    // The fields are read last, so an ignored press does not touch them.
    if (m_working || !m_online.Link() || !UpdateData(true)) return;
    // The worker gets its own reference to the link and copies of the texts, so edits made
    // meanwhile do not reach the running step. Only m_cancel is shared.
    std::shared_ptr<CPlcLink> link = m_online.Link();
    const std::string init = m_initString;
    const ModemPause pause = m_pause;
    const std::atomic<bool>* cancel = &m_cancel;
    Run<int32_t>([link, init, pause, cancel] { return InitialiseModem(*link, init, pause, cancel); },
                 [](int32_t message) {
                     if (message != 0) ShowMessage(message);
                 });
}

void CModemDlg::OnDial() {
    if (m_working || !m_online.Link() || !UpdateData(true)) return;
    std::shared_ptr<CPlcLink> link = m_online.Link();
    const std::string phone = m_phone;
    const std::string extension = m_extension;
    // A negative wait becomes 0 and a long one is cut to 2147483 s, whose 2147483000 ms still fit
    // in an int32_t.
    const int32_t seconds = std::clamp(m_waitSeconds, 0, kMaxWaitSeconds);
    // The timers are armed when the dialling step is over, so its duration does not count against
    // the wait. The default 100 s gives 100000 ms, room for about 200 polls.
    Run<int32_t>([link, phone, extension] { return DialModem(*link, phone, extension); },
                 [this, seconds](int32_t) {
                     m_wait.Begin();
                     m_finalPending = false;
                     m_timers->SetTimer(kWaitTimer, uint32_t(seconds) * 1000u);
                     m_timers->SetTimer(kPollTimer, kPollPeriodMs);
                     m_status = ResourceString(kMsgModemDialling);
                     UpdateData(false);
                 });
}

void CModemDlg::OnModemHelp() {
    CModemHelpDlg help(this);
    help.exec();
}

void CModemDlg::OnHangUp() {
    if (m_working || !m_online.Link()) return;
    // A CONNECT that comes after the hang-up must not raise the flag again.
    StopWaiting();
    m_finalPending = false;
    std::shared_ptr<CPlcLink> link = m_online.Link();
    const ModemPause pause = m_pause;
    // The hang-up has no result of its own; the constant true only fits it to Run. The connected
    // flag falls once the step is over.
    Run<bool>(
        [link, pause] {
            HangUpModemLine(*link, pause);
            return true;
        },
        [this](bool) {
            m_status.clear();
            UpdateData(false);
            m_online.modemConnected = false;
        });
}

void CModemDlg::StopWaiting() {
    m_timers->KillTimer(kWaitTimer);
    m_timers->KillTimer(kPollTimer);
}

// When the wait time ends, both timers stop, so no poll follows the last read. If a step is still
// running, m_finalPending makes OnAnswer start that read afterwards.
void CModemDlg::OnTimer(uint32_t id) {
    if (id == kWaitTimer) {
        StopWaiting();
        if (m_working)
            m_finalPending = true;
        else
            ReadAnswer(true);
        return;
    }
    // A read still running: this tick's answer comes with it.
    if (id == kPollTimer && !m_working) ReadAnswer(false);
}

// final travels with the read because the wait can run out while a poll is under way; that poll's
// answer is still handled as not final.
void CModemDlg::ReadAnswer(bool final) {
    if (!m_online.Link()) return;
    std::shared_ptr<CPlcLink> link = m_online.Link();
    Run<std::string>([link] { return ReadModemAnswer(*link); },
                     [this, final](std::string answer) { OnAnswer(answer, final); });
}

// A final answer settles the call either way. An earlier one matters only when it shows the
// connection or when the final read is due; otherwise the next poll goes on.
void CModemDlg::OnAnswer(const std::string& answer, bool final) {
    const bool connected = m_wait.Append(answer);
    if (final) {
        if (connected) {
            m_online.modemConnected = true;
            SetStatus(ResourceString(kMsgModemConnected));
        } else {
            SetStatus(ResourceString(kMsgModemDialFailed));
            ShowMessage(kMsgModemDialFailed);
            m_online.modemConnected = false;
        }
        return;
    }
    if (connected) {
        m_online.modemConnected = true;
        SetStatus(ResourceString(kMsgModemConnected));
        // A connection found by a poll ends the wait early and makes a postponed final read
        // needless.
        StopWaiting();
        m_finalPending = false;
        return;
    }
    if (m_finalPending) {
        m_finalPending = false;
        ReadAnswer(true);
    }
}

// Sends out the status alone: UpdateData(false) would also rewrite the edits from their members
// and lose what is being typed while the polls go on.
void CModemDlg::SetStatus(std::string text) {
    m_status = std::move(text);
    DataExchange dx(*this, false);
    dx.Text(kIdStatus, m_status);
}

} // namespace qv
