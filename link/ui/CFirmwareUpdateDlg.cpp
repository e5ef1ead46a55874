/*
 * Updates a controller's firmware from a dialog: it opens the chosen serial port, probes on a
 * timer until the controller answers, then sends the image and sets the controls by the outcome.
 * The port's opening and closing, the timer and the controls belong to the UI thread, while probes
 * and the update run one at a time on m_worker. Results come back as queued calls, and Host
 * carries progress and questions the same way. Both threads use m_session, so the worker is joined
 * before the port is opened or closed. While m_updating is set, cancel, start, port changes and
 * ticks are ignored.
 */
#include "link/ui/CFirmwareUpdateDlg.h"

#include "document/MessageText.h"
#include "link/ui/DialogLabelIds.h"
#include "platform/Timers.h"
#include "platform/UiServices.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"
#include "platform/qt/QtResourceTexts.h"

#include <QtCore/QMetaObject>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

#include <chrono>
#include <future>

namespace qv {

namespace {} // namespace

// The worker's side of the dialog: progress is posted to the UI thread;
// messages and the question wait for the user, but give up once the dialog
// is going, so that closing never waits on a worker that waits on it.
class CFirmwareUpdateDlg::Host : public FirmwareHost {
public:
    explicit Host(CFirmwareUpdateDlg& dialog) : m_dialog(dialog) {}

    void Message(const std::string& text) override {
        RunAndWait([text] { Ui().MessageBox(text); });
    }
    // Blocks the worker until the user answers. If the dialog is closing first, yes keeps its
    // initial value and the answer counts as No.
    bool AskYesNo(const std::string& text) override {
        bool yes = false;
        RunAndWait([text, &yes] {
            yes = Ui().MessageBox(text, {}, MsgBox::YesNo | MsgBox::IconQuestion) == MsgBox::IdYes;
        });
        return yes;
    }
    void SetProgressRange(int32_t upper) override {
        Post([this, upper] { m_dialog.m_progress->setRange(0, upper); });
    }
    void ShowProgress(bool shown) override {
        Post([this, shown] { m_dialog.m_progress->setVisible(shown); });
    }
    void SetProgress(int32_t position) override {
        Post([this, position] { m_dialog.m_progress->setValue(position); });
    }

    // Set on the UI thread by the dialog's destructor and read on the worker, hence atomic.
    std::atomic<bool> closing{false};

private:
    // Returns at once; fn runs later on the UI thread, so callers capture their values by copy.
    void Post(std::function<void()> fn) {
        if (closing) return;
        QMetaObject::invokeMethod(&m_dialog, std::move(fn), Qt::QueuedConnection);
    }
    void RunAndWait(std::function<void()> fn) {
        if (closing) return;
        // Shared with the queued call, so the promise outlives this function when the wait is
        // given up early.
        auto done = std::make_shared<std::promise<void>>();
        std::future<void> finished = done->get_future();
        QMetaObject::invokeMethod(
            &m_dialog,
            [fn = std::move(fn), done] {
                fn();
                done->set_value();
            },
            Qt::QueuedConnection);
        // Waits in slices of 50 ms, so a closing dialog is noticed soon even if the queued call
        // never runs.
        while (finished.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready)
            if (closing) return;
    }

    CFirmwareUpdateDlg& m_dialog;
};

CFirmwareUpdateDlg::CFirmwareUpdateDlg(int32_t modelCode, std::string dataDir, QWidget* parent,
                                       std::vector<std::string> ports)
    : QtDialog(parent), m_session(FirmwareFamilyOf(modelCode)), m_dataDir(std::move(dataDir)),
      m_ports(std::move(ports)), m_modelName("MV300"), m_host(std::make_unique<Host>(*this)) {
    setObjectName(QString::number(kIdd));
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setSpacing(12);

    auto* portRow = new QHBoxLayout;
    auto* portLabel = MakeControl<QLabel>(this, kIdDialogLabel);
    m_port = MakeControl<QComboBox>(this, kIdPort);
    m_port->setMinimumWidth(m_port->fontMetrics().horizontalAdvance(QStringLiteral("\\\\.\\COM32")) + 40);
    portLabel->setBuddy(m_port);
    portRow->addWidget(portLabel);
    portRow->addWidget(m_port, 1);
    layout->addLayout(portRow);

    auto* speedBox = MakeControl<QGroupBox>(this, kIdDialogLabel + 1);
    auto* speedRow = new QHBoxLayout(speedBox);
    auto* group = new QButtonGroup(this);
    for (int id : {kIdLow, kIdNormal, kIdHigh}) {
        auto* radio = MakeControl<QRadioButton>(speedBox, id);
        group->addButton(radio);
        speedRow->addWidget(radio);
    }
    layout->addWidget(speedBox);

    m_progress = MakeControl<QProgressBar>(this, kIdProgress);
    m_progress->setTextVisible(false);
    // The hidden bar keeps its place in the layout; otherwise the fixed-size dialog would change
    // height whenever the bar is shown or hidden.
    QSizePolicy keep = m_progress->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    m_progress->setSizePolicy(keep);
    m_progress->setVisible(false);
    layout->addWidget(m_progress);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_start = MakeControl<QPushButton>(this, kIdOk);
    m_start->setDefault(true);
    m_hidden = MakeControl<QPushButton>(this, kIdHidden);
    auto* close = MakeControl<QPushButton>(this, kIdCancel);
    buttons->addWidget(m_start);
    buttons->addWidget(m_hidden);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    ApplyDialogTexts(this, kIdd);

    connect(m_start, &QPushButton::clicked, this, [this] { OnStart(); });
    connect(m_hidden, &QPushButton::clicked, this, [this] { OnStart(); });
    connect(close, &QPushButton::clicked, this, [this] { reject(); });
    connect(m_port, &QComboBox::currentIndexChanged, this, [this] {
        // m_timers is null until OnInitDialog, and OnSelChangePort uses it unchecked.
        if (m_timers) OnSelChangePort();
    });
}

// closing must be set before the join: the worker may be waiting in RunAndWait for this very
// thread, and the join would then never end. The port closes last, once no job can be using the
// session.
CFirmwareUpdateDlg::~CFirmwareUpdateDlg() {
    if (m_timers) m_timers->KillTimer(kProbeTimer);
    m_host->closing = true;
    JoinWorker();
    m_session.ClosePort();
}

std::string CFirmwareUpdateDlg::GetPortName() const {
    return FirmwarePortName(m_port->currentText().toStdString());
}

void CFirmwareUpdateDlg::DoDataExchange(DataExchange& dx) {
    dx.Radio(kIdLow, m_speed);
}

void CFirmwareUpdateDlg::OnInitDialog() {
    // Filling the list changes the current index; with signals blocked this does not count as the
    // user choosing a port.
    m_port->blockSignals(true);
    m_port->clear();
    // Ports handed to the constructor take precedence; the system is asked for its ports when none
    // were given.
    if (m_ports.empty()) m_ports = FirmwarePortEntries(PresentSerialPorts());
    for (const std::string& entry : m_ports)
        m_port->addItem(QString::fromStdString(entry));
    m_port->setCurrentIndex(0);
    m_port->blockSignals(false);
    QtDialog::OnInitDialog();
    m_hidden->setVisible(false);
    m_start->setEnabled(false);
    const FirmwareFamilyInfo& info = m_session.Info();
    setWindowTitle(QString::fromLatin1(info.caption));
    m_modelName = info.name;
    // The timers must exist before OpenPort, which starts the probe timer.
    m_timers = MakeTimers([this](uint32_t id) { OnTimer(id); });
    OpenPort();
}

void CFirmwareUpdateDlg::OnOK() {
    OnStart();
}

void CFirmwareUpdateDlg::OnCancel() {
    // The image is going over: the controller would be left without firmware.
    if (m_updating) return;
    if (m_timers) m_timers->KillTimer(kProbeTimer);
    // Outside an update the worker can hold no more than a probe, which does not wait on the UI
    // thread, so this join ends without closing being set.
    JoinWorker();
    m_session.ClosePort();
    QtDialog::OnCancel();
}

void CFirmwareUpdateDlg::OnStart() {
    if (m_updating) return;
    m_start->setEnabled(false);
    OpenPort();
}

void CFirmwareUpdateDlg::OnSelChangePort() {
    if (m_updating) return;
    m_timers->KillTimer(kProbeTimer);
    // A probe in hand ends before its port goes.
    JoinWorker();
    if (m_session.PortOpen()) m_session.ClosePort();
    m_start->setEnabled(false);
    OpenPort();
}

// An already open port is kept and just probed again, as when OnStart follows an earlier run. If
// opening fails, no timer starts, so probing waits for the next call.
void CFirmwareUpdateDlg::OpenPort() {
    if (!m_session.PortOpen()) {
        JoinWorker();
        if (!m_session.OpenPort(GetPortName())) {
            Ui().MessageBox(GetPortName() + kFirmwarePortBusyText);
            return;
        }
    }
    ShowMessage(kMsgFirmwareWaiting, m_modelName);
    m_timers->SetTimer(kProbeTimer, kProbePeriodMs);
}

void CFirmwareUpdateDlg::OnTimer(uint32_t id) {
    if (id != kProbeTimer || m_updating) return;
    // The tick only schedules: the probe runs on the worker.
    RunOnWorker([this] {
        const bool answered = m_session.Probe();
        if (m_host->closing) return;
        QMetaObject::invokeMethod(
            this, [this, answered] { ProbeAnswered(answered); }, Qt::QueuedConnection);
    });
}

void CFirmwareUpdateDlg::ProbeAnswered(bool answered) {
    // A probe overtaken by a change of port or a close counts for nothing.
    if (!answered || m_updating || !m_timers->IsRunning(kProbeTimer)) return;
    m_start->setEnabled(true);
    m_timers->KillTimer(kProbeTimer);
    StartUpdate();
}

void CFirmwareUpdateDlg::StartUpdate() {
    UpdateData(true);
    m_hidden->setEnabled(false);
    m_port->setEnabled(false);
    m_start->setEnabled(false);
    // Set before the worker starts, so that no tick or cancel can get between the answer and the
    // update.
    m_updating = true;
    const std::string path = m_dataDir + "/" + m_session.Info().imageFile;
    // Copied here so that the worker reads no control state; an m_speed of 0 is passed on as 1, 1
    // as 2.
    const int32_t speed = m_speed + 1;
    // The probe posts its answer from inside its job, so m_busy may still be set here. Without the
    // join RunOnWorker could refuse, and m_updating would stay set with no update running.
    JoinWorker();
    RunOnWorker([this, path, speed] {
        FirmwareImage image;
        const FirmwareImage::Load load = image.LoadFile(path);
        const FirmwareOutcome outcome = m_session.Update(image, load, path, speed, *m_host);
        if (m_host->closing) return;
        QMetaObject::invokeMethod(
            this, [this, outcome] { UpdateEnded(outcome); }, Qt::QueuedConnection);
    });
}

// Runs on the UI thread. The first three outcomes allow both a new start and another port, a page
// error allows another port, and a finished update allows a new start.
void CFirmwareUpdateDlg::UpdateEnded(FirmwareOutcome outcome) {
    m_updating = false;
    switch (outcome) {
    case FirmwareOutcome::NotOpen:
    case FirmwareOutcome::ImageRefused:
    case FirmwareOutcome::ModeFailure:
        m_start->setEnabled(true);
        m_port->setEnabled(true);
        break;
    case FirmwareOutcome::PageError:
        m_port->setEnabled(true);
        break;
    case FirmwareOutcome::Finished:
        m_start->setEnabled(true);
        break;
    }
    m_hidden->setEnabled(true);
}

bool CFirmwareUpdateDlg::RunOnWorker(std::function<void()> job) {
    if (m_busy) return false;
    // A finished thread stays joinable until joined, and assigning over a joinable std::thread
    // terminates the program.
    if (m_worker.joinable()) m_worker.join();
    // Set before the thread exists; set afterwards, it could overwrite the clearing by a quick job
    // and leave the worker busy for good.
    m_busy = true;
    m_worker = std::thread([this, job = std::move(job)] {
        job();
        m_busy = false;
    });
    return true;
}

// Blocks the caller until the current job has ended and m_busy is clear; does nothing if no thread
// was started or it is already joined. Call it from the UI thread, as a thread cannot join itself.
void CFirmwareUpdateDlg::JoinWorker() {
    if (m_worker.joinable()) m_worker.join();
}

} // namespace qv
