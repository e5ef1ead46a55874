/*
 * Runs the connect dialog: lists serial ports and network modules, enables the controls that fit
 * the chosen port, and connects, disconnects or searches for modules. Long work goes through
 * RunOnWorker, which allows one job at a time; the job runs on a thread and returns a function
 * that shows its result on the UI thread. The connect procedure reaches the dialog and the main
 * frame through Host. Handlers read the controls into members with UpdateData(true) and show
 * changed members with UpdateData(false).
 */
#include "link/ui/CConnectDlg.h"

#include "core/services/ResourceStrings.h"
#include "link/ComFile.h"
#include "link/ui/CCommFormatSearchDlg.h"
#include "link/ui/CModuleAddressDlg.h"
#include "link/ui/CModuleIpDlg.h"
#include "link/ui/DialogLabelIds.h"
#include "platform/UiServices.h"
#include "platform/UiThreadCall.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"
#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/QtText.h"

#include <QtCore/QMetaObject>
#include <QtWidgets/QApplication>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

#include <chrono>
#include <utility>
#include <vector>

namespace qv {

namespace {

// Milliseconds; OnModuleAddress has them waited on the worker, so the window stays usable.
constexpr uint32_t kAddressSettleMs = 5000;

// Calling an empty std::function throws, and a service may be left unset.
template <typename F> void Call(const F& f) {
    if (f) f();
}

} // namespace

// The procedure's view of the main frame and the user: every call is carried
// out on the UI thread.
class CConnectDlg::Host : public ConnectHost {
public:
    explicit Host(CConnectDlg& dialog) : m_dialog(dialog) {}

    void ShowText(const std::string& text) override {
        CallOnUiThread([&] { Ui().MessageBox(text, {}, MsgBox::Ok); });
    }
    bool SearchFormat(CommFormatSearch& search) override {
        // Read as soon as CallOnUiThread returns: the reference captures in this class hold only
        // because that call waits for the lambda to finish.
        bool found = false;
        CallOnUiThread([&] {
            const QRect frame = m_dialog.frameGeometry();
            // exec runs its own event loop on the UI thread, while the connect worker waits here
            // and the steps run on the search dialog's own thread.
            CCommFormatSearchDlg dialog(search, QPoint(frame.left(), frame.bottom()), &m_dialog);
            found = dialog.exec() == QDialog::Accepted;
        });
        return found;
    }
    void SetStatusPane(int32_t pane, const std::string& text) override {
        CallOnUiThread([&] {
            if (m_dialog.m_services.setStatusPane) m_dialog.m_services.setStatusPane(pane, text);
        });
    }
    bool ProjectOpen() override {
        // Stays false when the service is unset: the answer is then that no project is open.
        bool open = false;
        CallOnUiThread([&] { open = m_dialog.m_services.projectOpen && m_dialog.m_services.projectOpen(); });
        return open;
    }
    void SetModelMode(int32_t family) override {
        CallOnUiThread([&] {
            if (m_dialog.m_services.setModelMode) m_dialog.m_services.setModelMode(family);
        });
    }
    bool ModemConnected() override {
        bool connected = false;
        CallOnUiThread(
            [&] { connected = m_dialog.m_services.modemConnected && m_dialog.m_services.modemConnected(); });
        return connected;
    }
    void SetModemConnected(bool connected) override {
        CallOnUiThread([&] {
            if (m_dialog.m_services.setModemConnected) m_dialog.m_services.setModemConnected(connected);
        });
    }
    void StartVersionTimer(uint32_t periodMs) override {
        CallOnUiThread([&] {
            if (m_dialog.m_services.startVersionTimer) m_dialog.m_services.startVersionTimer(periodMs);
        });
    }
    void StopVersionTimer() override {
        CallOnUiThread([&] { Call(m_dialog.m_services.stopVersionTimer); });
    }
    // Runs on the calling thread, unlike the other calls here: waiting on the UI thread would
    // freeze the window.
    void Pause(uint32_t ms) override {
        if (m_dialog.m_services.pause)
            m_dialog.m_services.pause(ms);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }

private:
    CConnectDlg& m_dialog;
};

CConnectDlg::CConnectDlg(OnlineState& online, PzSettings& saved, ConnectionFacts& facts,
                         ConnectDialogServices services, QWidget* parent)
    : QtDialog(parent), m_online(online), m_saved(saved), m_facts(facts), m_services(std::move(services)),
      m_host(std::make_unique<Host>(*this)) {
    m_manualAddress = m_facts.manualAddress;
    m_hostName = m_facts.hostName;
    Build();
}

// ConnectDone calls this again after it replaces m_facts as a whole, so that the address and host
// name held by the dialog are not lost.
void CConnectDlg::KeepModuleAddress() {
    m_facts.manualAddress = m_manualAddress;
    m_facts.hostName = m_hostName;
}

CConnectDlg::~CConnectDlg() {
    // Both stop requests come before the join, which would otherwise wait for the whole attempt or
    // search. The thread uses this object, so it must end before the members go.
    if (m_procedure) m_procedure->Cancel();
    if (m_searchStop) m_searchStop->Stop();
    if (m_worker.joinable()) m_worker.join();
}

void CConnectDlg::Build() {
    setObjectName(QString::number(kIdd));
    auto* top = new QGridLayout(this);
    top->setSizeConstraint(QLayout::SetFixedSize);

    auto* portBox = MakeControl<QGroupBox>(this, kIdDialogLabel);
    auto* portGrid = new QGridLayout(portBox);
    portGrid->addWidget(MakeControl<QLabel>(portBox, kIdDialogLabel + 1), 0, 0);
    auto* ports = MakeControl<QComboBox>(portBox, kIdPortList);
    ports->setMinimumWidth(240);
    portGrid->addWidget(ports, 0, 1, 1, 2);
    auto* modules = MakeControl<QComboBox>(portBox, kIdModuleList);
    modules->setMinimumWidth(150);
    portGrid->addWidget(modules, 1, 1);
    auto* moduleButton = MakeControl<QPushButton>(portBox, kIdModuleButton, QString());
    moduleButton->setMinimumWidth(150);
    portGrid->addWidget(moduleButton, 1, 2);
    auto* address = MakeControl<QPushButton>(portBox, kIdModuleAddress);
    portGrid->addWidget(address, 2, 2);
    top->addWidget(portBox, 0, 0, 1, 2);

    // Each set of radios gets its own button group. The data format's seven radios share one
    // parent box, and Qt would otherwise let just one of all seven be chosen.
    auto radioGroup = [](QWidget* box, QLayout* layout, const std::vector<int>& ids) {
        auto* group = new QButtonGroup(box);
        for (int id : ids) {
            auto* radio = MakeControl<QRadioButton>(box, id);
            group->addButton(radio);
            layout->addWidget(radio);
        }
    };

    auto* baudBox = MakeControl<QGroupBox>(this, kIdDialogLabel + 2);
    auto* baudColumn = new QVBoxLayout(baudBox);
    const std::pair<int, int> bauds[] = {{kIdBaud9600, 9600},
                                         {kIdBaud19200, 19200},
                                         {kIdBaud38400, 38400},
                                         {kIdBaud57600, 57600},
                                         {kIdBaud115200, 115200}};
    radioGroup(baudBox, baudColumn, {kIdBaud9600, kIdBaud19200, kIdBaud38400, kIdBaud57600, kIdBaud115200});
    for (const auto& [id, rate] : bauds)
        FindControl<QRadioButton>(*baudBox, id)->setText(QString::number(rate));
    top->addWidget(baudBox, 1, 0);

    // The data format: the labels 0xE004 to 0xE006, each before its radios.
    auto* formatBox = MakeControl<QGroupBox>(this, kIdDialogLabel + 3);
    auto* formatGrid = new QGridLayout(formatBox);
    const std::vector<int> rows[] = {
        {kIdData7, kIdData8}, {kIdParityEven, kIdParityOdd, kIdParityNone}, {kIdStop1, kIdStop2}};
    int r = 0;
    for (const std::vector<int>& radios : rows) {
        formatGrid->addWidget(MakeControl<QLabel>(formatBox, kIdDialogLabel + 4 + r), r, 0);
        auto* line = new QHBoxLayout;
        radioGroup(formatBox, line, radios);
        line->addStretch();
        formatGrid->addLayout(line, r++, 1);
    }
    top->addWidget(formatBox, 1, 1);

    auto* modeBox = MakeControl<QGroupBox>(this, kIdDialogLabel + 7);
    auto* modeGrid = new QGridLayout(modeBox);
    modeGrid->addWidget(MakeControl<QCheckBox>(modeBox, kIdSpecifyId), 0, 0);
    auto* station = MakeControl<QLineEdit>(modeBox, kIdStation);
    station->setMaximumWidth(60);
    modeGrid->addWidget(station, 0, 1);
    modeGrid->addWidget(MakeControl<QCheckBox>(modeBox, kIdAscii, QStringLiteral("ASCII")), 0, 2);
    modeGrid->addWidget(MakeControl<QCheckBox>(modeBox, kIdSpecifyFormat), 1, 0, 1, 3);
    top->addWidget(modeBox, 2, 0, 1, 2);

    auto* buttons = new QHBoxLayout;
    for (int id : {kIdOk, kIdDisconnect, kIdDefault, kIdModem, kIdCancel})
        buttons->addWidget(MakeControl<QPushButton>(this, id));
    ApplyDialogTexts(this, kIdd);
    top->addLayout(buttons, 3, 0, 1, 2);

    // Handlers hang on clicked, which Qt sends for the user's clicks and not for setChecked, so
    // writing the members back to the controls does not call them again.
    auto click = [this](int id, void (CConnectDlg::*handler)()) {
        connect(FindControl<QAbstractButton>(*this, id), &QAbstractButton::clicked, this,
                [this, handler] { (this->*handler)(); });
    };
    click(kIdDisconnect, &CConnectDlg::OnDisconnect);
    click(kIdDefault, &CConnectDlg::OnDefault);
    click(kIdModuleButton, &CConnectDlg::OnFindIp);
    click(kIdModuleAddress, &CConnectDlg::OnModuleAddress);
    click(kIdParityEven, &CConnectDlg::OnParityEvenOdd);
    click(kIdParityOdd, &CConnectDlg::OnParityEvenOdd);
    click(kIdParityNone, &CConnectDlg::OnParityNone);
    click(kIdSpecifyId, &CConnectDlg::OnSpecifyId);
    click(kIdAscii, &CConnectDlg::OnAsciiMode);
    click(kIdModem, &CConnectDlg::OnModemSettings);
    // activated comes from the user's choice alone: FillPortList and ShowModules can set the
    // current row without starting a search.
    connect(ports, &QComboBox::activated, this, [this] { OnPortSelChange(); });
    connect(modules, &QComboBox::activated, this, [this] { OnModuleSelChange(); });
}

void CConnectDlg::DoDataExchange(DataExchange& dx) {
    // A radio member is the position within its group: baud 0 to 4 stands for 9600 to 115200,
    // parity 0, 1, 2 for even, odd and none, data bits 0 for 7 and stop bits 0 for 1.
    dx.Radio(kIdBaud9600, m_baud);
    dx.Radio(kIdData7, m_dataBits);
    dx.Radio(kIdParityEven, m_parity);
    dx.Radio(kIdStop1, m_stopBits);
    dx.Check(kIdSpecifyFormat, m_specifyFormat);
    dx.Check(kIdSpecifyId, m_specifyStation);
    dx.Check(kIdAscii, asciiCheck);
    // The range also lets OnOK narrow the station to uint8_t without loss.
    dx.Whole(kIdStation, m_station, 1u, 255u);
}

void CConnectDlg::Enable(int id, bool on) {
    if (QWidget* control = FindControl(*this, id)) control->setEnabled(on);
}

void CConnectDlg::EnableBaudRadios(bool on) {
    for (int id : {kIdBaud9600, kIdBaud19200, kIdBaud38400, kIdBaud57600, kIdBaud115200})
        Enable(id, on);
}

// Leaves the two data-bit radios alone; callers enable or lock those themselves.
void CConnectDlg::EnableFormatRadios(bool on) {
    for (int id : {kIdParityEven, kIdParityOdd, kIdParityNone, kIdStop1, kIdStop2})
        Enable(id, on);
}

// Works on m_parity and may reset m_stopBits, so call it once m_parity is current and before
// UpdateData(false). With even parity (0) and two stop bits (1), the second stop radio is locked
// and m_stopBits becomes 0, one stop bit.
void CConnectDlg::StopParityRadios() {
    if (m_parity == 2) {
        Enable(kIdStop1, true);
        Enable(kIdStop2, true);
    } else {
        Enable(kIdStop2, false);
        Enable(kIdStop1, true);
        m_stopBits = 0;
    }
}

// Empty when no row is chosen. The text goes back to the code page so that it can be compared with
// entry constants such as kTcpIpEntry.
std::string CConnectDlg::ChosenEntry() const {
    auto* ports = FindControl<QComboBox>(*this, kIdPortList);
    return ports->currentIndex() < 0 ? std::string() : ToCodePage(ports->currentText());
}

void CConnectDlg::SetModuleButtonText(const std::string& text) {
    auto* button = FindControl<QPushButton>(*this, kIdModuleButton);
    button->setText(ToQString(text));
    button->setToolTip(button->text());
}

std::string CConnectDlg::ModuleText(const NetModuleRecord& module) const {
    return module.ip + "(" + module.name + ")";
}

void CConnectDlg::FillPortList() {
    m_entries =
        PortEntries(m_services.ports ? m_services.ports() : PresentSerialPorts(m_services.sysfsTtyRoot));
    auto* ports = FindControl<QComboBox>(*this, kIdPortList);
    ports->clear();
    for (const std::string& entry : m_entries)
        ports->addItem(ToQString(entry));
    ports->setCurrentIndex(SelectedPortEntry(m_entries, m_saved.comPort));
}

void CConnectDlg::SetDisconnectedButtons() {
    Enable(kIdDisconnect, false);
    Enable(kIdOk, true);
}

// Runs at opening and again after a disconnect, on controls an earlier state may have locked; a
// control that must come back has to be enabled here or by the caller.
void CConnectDlg::OnInitDialog() {
    const bool connected = m_online.connected.load();
    Enable(kIdOk, !connected);
    Enable(kIdDisconnect, connected);
    const int32_t family = m_services.modelFamily ? m_services.modelFamily() : m_online.ModelFamily();
    m_baud = m_saved.baudIndex;
    // Families 0 to 2 are not offered 115200: a saved index 4 falls back to 1, which is 19200.
    if (family < 3) {
        Enable(kIdBaud115200, false);
        if (m_baud == 4) m_baud = 1;
    }
    FillPortList();
    m_dataBits = m_saved.dataBitsIndex;
    m_parity = m_saved.parityIndex;
    m_stopBits = m_saved.stopBitsIndex;
    // Same rule as StopParityRadios: with even or odd parity a single stop bit is left.
    if (m_parity != 2) {
        Enable(kIdStop2, false);
        Enable(kIdStop1, true);
        m_stopBits = 0;
    }
    Enable(kIdStation, false);
    const std::string entry = ChosenEntry();
    auto* moduleList = FindControl<QComboBox>(*this, kIdModuleList);
    const std::string findIp = ResourceString(kMsgFindIp);
    // A connection locks the module-address button; after Disconnect this
    // set-up runs again and gives it back, as a dialog opened now has it.
    Enable(kIdModuleAddress, !connected);
    if (connected) {
        ReadComFile(ComFilePath(m_services.programDir), m_modules, m_rememberedMac);
        const std::shared_ptr<CPlcLink> link = m_online.Link();
        // Over the network the module button shows the address in use and the list holds just the
        // remembered MAC, for display while both stay locked.
        if (m_facts.tcpIpConnected && link) {
            SetModuleButtonText(DottedAddress(link->GetRemoteAddress()));
            moduleList->clear();
            moduleList->addItem(ToQString(m_rememberedMac));
            moduleList->setCurrentIndex(0);
        } else {
            SetModuleButtonText(findIp);
            Enable(kIdData8, false);
        }
        for (int id : {kIdModuleList, kIdModuleButton, kIdPortList})
            Enable(id, false);
    } else if (entry == kTcpIpEntry) {
        SetModuleButtonText(findIp);
        for (int id : {kIdModuleList, kIdModuleButton})
            Enable(id, false);
        // Returns at once: the rest of the set-up runs before the modules are shown.
        SearchModulesIntoList([this](int32_t count) { ShowModules(count, m_rememberedMac); });
    } else {
        SetModuleButtonText(findIp);
        for (int id : {kIdModuleList, kIdData8, kIdModuleButton})
            Enable(id, false);
    }
    m_tcpIpMode = entry == kTcpIpEntry;
    if (!m_tcpIpMode) Enable(kIdModuleList, false);
    // Comes after the other branches because it locks controls they may have enabled, the first
    // stop-bit radio and the module-address button among them.
    if (IsPlcDeviceEntry(entry)) {
        EnableBaudRadios(false);
        EnableFormatRadios(false);
        for (int id : {kIdModuleList, kIdModuleAddress, kIdData8, kIdSpecifyFormat, kIdAscii, kIdModem})
            Enable(id, false);
    }
    QtDialog::OnInitDialog();
}

// select is a MAC; without a match the first module is shown. A count above 0 means m_modules is
// filled, which makes row 0 valid.
void CConnectDlg::ShowModules(int32_t count, const std::string& select) {
    const std::string findIp = ResourceString(kMsgFindIp);
    auto* moduleList = FindControl<QComboBox>(*this, kIdModuleList);
    if (count <= 0) {
        SetModuleButtonText(findIp);
        for (int id : {kIdModuleList, kIdData8, kIdModuleButton})
            Enable(id, false);
        return;
    }
    int index = 0;
    for (size_t i = 0; i < m_modules.size(); ++i)
        if (m_modules[i].mac == select) index = int(i);
    moduleList->setCurrentIndex(index);
    SetModuleButtonText(ModuleText(m_modules[size_t(index)]));
    for (int id : {kIdModuleList, kIdModuleButton, kIdModuleAddress})
        Enable(id, true);
}

// work runs on the thread and must leave the controls alone; the function it returns runs on the
// UI thread and may touch them. False means a job is running and work was dropped.
bool CConnectDlg::RunOnWorker(std::function<std::function<void()>()> work) {
    if (m_working) return false;
    if (m_worker.joinable()) m_worker.join();
    m_working = true;
    m_worker = std::thread([this, work = std::move(work)] {
        std::function<void()> done = work();
        QMetaObject::invokeMethod(
            this,
            [this, done] {
                // Cleared, and the thread joined, before done runs, because done may start the
                // next job: after a disconnect it runs OnInitDialog, which can begin a module
                // search.
                m_working = false;
                if (m_worker.joinable()) m_worker.join();
                if (done) done();
                // Close pressed during the job takes effect here, unless done cleared the flag, as
                // a successful connect does.
                if (m_closeWhenDone) {
                    EndDialog(Rejected);
                    return;
                }
                // A search asked for while the worker was busy runs now.
                if (auto search = std::exchange(m_pendingSearch, nullptr); search && isVisible()) search();
            },
            Qt::QueuedConnection);
    });
    return true;
}

// then receives the number of modules, or -1 when none was found, and is not called when the
// search was stopped.
void CConnectDlg::SearchModulesIntoList(std::function<void(int32_t)> then, uint32_t pauseMs) {
    if (m_working) {
        // The worker ends a search stopped by a change of port, or a
        // connect: this search follows it.
        m_pendingSearch = [this, then = std::move(then), pauseMs] { SearchModulesIntoList(then, pauseMs); };
        return;
    }
    m_online.EnsureLink();
    // Copied so that the worker reads its own values and not the dialog's.
    const ModuleSearchTargets targets = m_services.moduleTargets;
    auto pause = m_services.pause;
    // Close stops the search and its pause at once.
    auto stop = std::make_shared<ModuleSearchStop>();
    // Each search has its own stop object, so stopping an old one cannot reach into the next. The
    // thread and the returned function share it and keep it alive.
    m_searchStop = stop;
    ShowSearching(true);
    RunOnWorker([this, targets, pause, pauseMs, stop, then = std::move(then)]() -> std::function<void()> {
        if (pauseMs > 0) {
            if (pause)
                pause(pauseMs);
            else
                stop->Pause(pauseMs);
        }
        // Filled by the worker in a list of its own and taken over on the UI thread, so handlers
        // reading m_modules never meet a half-filled list.
        auto found = std::make_shared<NetModuleList>();
        SearchModules(*found, targets, stop.get());
        return [this, found, stop, then] {
            ShowSearching(false);
            const std::shared_ptr<CPlcLink> link = m_online.Link();
            // Stopped: the dialog closes, or another port was chosen, which
            // shows no modules.
            if (stop->Stopped()) {
                // A connection uses the same link, so the link is closed just when there is none.
                if (link && !m_online.connected) link->Close();
                return;
            }
            m_modules = *found;
            int32_t count = -1;
            if (!m_modules.empty()) {
                auto* moduleList = FindControl<QComboBox>(*this, kIdModuleList);
                moduleList->clear();
                for (const NetModuleRecord& module : m_modules)
                    moduleList->addItem(ToQString(module.mac));
                // Reads the remembered MAC before then runs; callbacks that pass m_rememberedMac
                // look it up when they are called and get this value.
                ReadComFile(ComFilePath(m_services.programDir), m_modules, m_rememberedMac);
                UpdateData(false);
                count = int32_t(m_modules.size());
            }
            if (link && !m_online.connected) link->Close();
            if (then) then(count);
        };
    });
}

void CConnectDlg::ShowSearching(bool on) {
    // Connect would find the link busy: it waits for the modules found. The
    // module button names the search until the modules are shown on it.
    Enable(kIdOk, !on && !m_online.connected);
    if (on) {
        SetModuleButtonText(ResourceString(kMsgSearchingModules));
        Enable(kIdModuleButton, false);
        setCursor(Qt::BusyCursor);
    } else {
        unsetCursor();
    }
}

void CConnectDlg::OnPortSelChange() {
    if (m_online.connected) return;
    // The members must hold the controls' state before ShowPortControls, which decides by parity
    // and station check and may reset the stop bits; the second UpdateData shows that.
    UpdateData(true);
    ShowPortControls();
    UpdateData(false);
}

void CConnectDlg::ShowPortControls() {
    const std::string entry = ChosenEntry();
    if (!IsPlcDeviceEntry(entry)) {
        for (int id : {kIdModuleList, kIdModuleAddress, kIdData7, kIdSpecifyFormat, kIdAscii, kIdModem})
            Enable(id, true);
        EnableBaudRadios(true);
        EnableFormatRadios(true);
        const int32_t family = m_services.modelFamily ? m_services.modelFamily() : m_online.ModelFamily();
        // Has to follow EnableBaudRadios, which has just enabled all five rates.
        Enable(kIdBaud115200, family > 2);
        StopParityRadios();
        Enable(kIdStation, m_specifyStation != 0);
    } else {
        EnableBaudRadios(false);
        EnableFormatRadios(false);
        for (int id : {kIdModuleList, kIdModuleButton, kIdModuleAddress, kIdData7, kIdData8, kIdSpecifyFormat,
                       kIdAscii, kIdModem, kIdStation})
            Enable(id, false);
    }
    if (entry != kTcpIpEntry) {
        // The module choices belong to the network: another port shows them
        // as a dialog opened on it does, and a search for them ends.
        m_pendingSearch = nullptr;
        // The stopped search skips its callback, so it cannot fill in modules for a port no longer
        // chosen.
        if (m_searchStop) m_searchStop->Stop();
        m_tcpIpMode = false;
        SetModuleButtonText(ResourceString(kMsgFindIp));
        for (int id : {kIdModuleList, kIdData8, kIdModuleButton})
            Enable(id, false);
    } else {
        m_tcpIpMode = true;
        Enable(kIdModuleButton, true);
        SearchModulesIntoList([this](int32_t count) {
            ShowModules(count, m_rememberedMac);
            const bool listed = FindControl<QComboBox>(*this, kIdModuleList)->count() > 0;
            Enable(kIdModuleList, listed);
            Enable(kIdModuleButton, listed);
            UpdateData(false);
        });
    }
}

void CConnectDlg::OnModuleSelChange() {
    UpdateData(true);
    const int index = FindControl<QComboBox>(*this, kIdModuleList)->currentIndex();
    // Row and module index agree because the search fills the list from m_modules in one pass.
    if (index >= 0 && size_t(index) < m_modules.size())
        SetModuleButtonText(ModuleText(m_modules[size_t(index)]));
}

void CConnectDlg::OnFindIp() {
    UpdateData(true);
    const int index = FindControl<QComboBox>(*this, kIdModuleList)->currentIndex();
    if (index < 0 || size_t(index) >= m_modules.size()) return;
    CModuleIpDlg ipDialog(this);
    ipDialog.address = m_modules[size_t(index)].ip;
    ipDialog.name = m_modules[size_t(index)].name;
    if (ipDialog.exec() != Accepted) return;
    // Copied out: the search started below replaces m_modules, and the MAC is what finds the
    // module again after its address changed.
    const std::string mac = m_modules[size_t(index)].mac;
    m_modules[size_t(index)].name = ipDialog.name;
    SetModuleButtonText(ModuleText(m_modules[size_t(index)]));
    // A changed name alone ends here; nothing is sent to the module.
    if (ipDialog.address == m_modules[size_t(index)].ip) return;
    const std::shared_ptr<CPlcLink> link = m_online.EnsureLink();
    if (link->setIPAddress(ipDialog.address, mac) == 0) {
        Ui().MessageBox(ResourceString(kMsgAddressNotSet), {}, MsgBox::Ok);
        if (!m_online.connected) link->Close();
        return;
    }
    SearchModulesIntoList([this, mac](int32_t count) { ShowModules(count, mac); });
}

void CConnectDlg::OnModuleAddress() {
    CModuleAddressDlg addressDialog(this);
    if (!m_manualAddress.empty()) addressDialog.address = m_manualAddress;
    addressDialog.hostName = m_hostName;
    if (addressDialog.exec() != Accepted) return;
    m_hostName = addressDialog.hostName;
    // Kept before the checks below, so the host name survives even when no address was given.
    KeepModuleAddress();
    const std::string address = addressDialog.address;
    const std::string mac = addressDialog.mac;
    // Counts as no address: an earlier manual address stays.
    if (address == "0.0.0.0") return;
    // Without a MAC there is no module to set up: the address is just remembered and goes into the
    // next connect request.
    if (mac.empty()) {
        m_manualAddress = address;
        KeepModuleAddress();
        return;
    }
    const std::shared_ptr<CPlcLink> link = m_online.EnsureLink();
    if (link->setIPAddress(address, mac) == 0) {
        Ui().MessageBox(ResourceString(kMsgAddressNotSet), {}, MsgBox::Ok);
        if (!m_online.connected) link->Close();
        return;
    }
    // The module takes its new address before it answers the search again.
    SearchModulesIntoList([this, mac](int32_t count) { ShowModules(count, mac); }, kAddressSettleMs);
}

void CConnectDlg::OnDefault() {
    FindControl<QComboBox>(*this, kIdPortList)->setCurrentIndex(m_entries.empty() ? -1 : 0);
    // Positions, not rates: 19200, 8 data bits, no parity, 2 stop bits. Two stop bits go with
    // parity none, so StopParityRadios leaves them in place.
    m_baud = 1;
    m_dataBits = 1;
    m_parity = 2;
    m_stopBits = 1;
    m_specifyStation = 0;
    m_specifyFormat = 0;
    // The controls follow the port now shown, as when it is chosen.
    if (!m_online.connected) ShowPortControls();
    UpdateData(false);
}

void CConnectDlg::OnSpecifyId() {
    UpdateData(true);
    Enable(kIdStation, m_specifyStation != 0);
}

// The stop bits are reset after UpdateData(true), which would otherwise read the old choice back
// over the 0.
void CConnectDlg::OnParityEvenOdd() {
    UpdateData(true);
    Enable(kIdStop2, false);
    Enable(kIdStop1, true);
    m_stopBits = 0;
    UpdateData(false);
}

// Gives the second stop bit back but keeps the present choice, so one stop bit stays one until the
// user changes it.
void CConnectDlg::OnParityNone() {
    UpdateData(true);
    Enable(kIdStop1, true);
    Enable(kIdStop2, true);
    UpdateData(false);
}

void CConnectDlg::OnModemSettings() {
    const LinkFormat format = PrepareLinkSettings(ChosenEntry(), Indexes());
    if (m_services.modemSettings) m_services.modemSettings(format);
    UpdateData(false);
}

void CConnectDlg::OnAsciiMode() {
    UpdateData(true);
    // Takes effect at once, not with Connect, and Cancel does not undo it.
    m_online.SetAsciiMode(asciiCheck != 0);
}

void CConnectDlg::OnOK() {
    if (m_working) return;
    // A refused entry, such as a station outside 1 to 255, ends the attempt here.
    if (!UpdateData(true)) return;
    // Everything the worker needs from the controls is copied into the request, so the user can go
    // on changing them without affecting the attempt.
    ConnectRequest request;
    request.entry = ChosenEntry();
    request.indexes = Indexes();
    request.specifyStation = m_specifyStation != 0;
    request.station = uint8_t(m_station);
    request.specifyFormat = m_specifyFormat != 0;
    request.tcpIpMode = m_tcpIpMode;
    const int index = FindControl<QComboBox>(*this, kIdModuleList)->currentIndex();
    if (m_tcpIpMode && !m_modules.empty() && index >= 0 && size_t(index) < m_modules.size())
        request.module = m_modules[size_t(index)];
    request.manualAddress = m_manualAddress;
    request.hostName = m_hostName;
    request.saved = m_saved;
    // Replaced just when no job runs, as checked above, so the pointer handed to the worker stays
    // valid for the whole attempt.
    m_procedure = std::make_unique<ConnectProcedure>(m_online, *m_host);
    m_procedure->SetReplyTimeout(m_services.replyTimeoutMs);
    Enable(kIdOk, false);
    // Undone by ConnectDone; the two calls have to stay paired, since Qt stacks override cursors.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ConnectProcedure* procedure = m_procedure.get();
    RunOnWorker([this, procedure, request]() -> std::function<void()> {
        const ConnectOutcome outcome = procedure->Run(request);
        return [this, outcome] { ConnectDone(outcome); };
    });
}

void CConnectDlg::ConnectDone(const ConnectOutcome& outcome) {
    QApplication::restoreOverrideCursor();
    m_manualAddress = outcome.manualAddress;
    KeepModuleAddress();
    // Takes back the five line settings and leaves the rest of m_saved as it is.
    m_saved.comPort = outcome.saved.comPort;
    m_saved.baudIndex = outcome.saved.baudIndex;
    m_saved.dataBitsIndex = outcome.saved.dataBitsIndex;
    m_saved.parityIndex = outcome.saved.parityIndex;
    m_saved.stopBitsIndex = outcome.saved.stopBitsIndex;
    if (outcome.formatTaken) {
        // Shows the format the procedure hands back. StopParityRadios needs the new parity and may
        // reset the stop bits, so it stands between the assignments and UpdateData.
        m_baud = outcome.indexes.baud;
        m_dataBits = outcome.indexes.dataBits;
        m_parity = outcome.indexes.parity;
        m_stopBits = outcome.indexes.stopBits;
        StopParityRadios();
        UpdateData(false);
    }
    switch (outcome.end) {
    case ConnectOutcome::End::Connected: {
        m_facts = outcome.facts;
        KeepModuleAddress();
        // Read before WriteComFile, which is given it together with the module list.
        m_rememberedMac = ToCodePage(FindControl<QComboBox>(*this, kIdModuleList)->currentText());
        Enable(kIdOk, false);
        Enable(kIdDisconnect, true);
        WriteComFile(ComFilePath(m_services.programDir), ChosenEntry(), m_rememberedMac, m_modules);
        // The connection stands although Close was pressed meanwhile: left set, the flag would
        // make RunOnWorker reject the dialog after it was accepted.
        m_closeWhenDone = false;
        EndDialog(Accepted);
        return;
    }
    case ConnectOutcome::End::Disconnected:
        SetDisconnectedButtons();
        break;
    case ConnectOutcome::End::Stopped:
        Enable(kIdOk, !m_online.connected);
        break;
    }
    // Connect, disabled while the attempt ran, passed the focus on (to
    // Default, where Enter would reset the settings). Without an address
    // the message sends the user to Module Address...; else Connect tries
    // again.
    auto* next = FindControl<QWidget>(*this, outcome.noAddress ? kIdModuleAddress : kIdOk);
    // Connect stays disabled while a connection exists, and a disabled control cannot take the
    // focus.
    if (next && next->isEnabled()) next->setFocus(Qt::OtherFocusReason);
}

void CConnectDlg::OnDisconnect() {
    if (m_working) return;
    // The modem-end request goes over the line: on the worker, with the main
    // frame's own steps carried out on the UI thread.
    auto onUi = [](std::function<void()> f) {
        return [f] {
            if (f) CallOnUiThread(f);
        };
    };
    auto monitoring = m_services.isMonitoring;
    DisconnectHooks hooks{[monitoring] {
                              bool on = false;
                              if (monitoring) CallOnUiThread([&] { on = monitoring(); });
                              return on;
                          },
                          onUi(m_services.stopMonitoring), m_services.hangUpModem};
    RunOnWorker([this, hooks]() -> std::function<void()> {
        // Disconnect works on a copy; its result reaches the dialog's own facts later, on the UI
        // thread.
        ConnectionFacts facts = m_facts;
        Disconnect(m_online, *m_host, facts, hooks);
        return [this, facts] {
            m_facts = facts;
            if (!m_online.connected) {
                Enable(kIdDisconnect, false);
                Enable(kIdOk, true);
                // OnInitDialog locks the port list but does not unlock it, so it has to be given
                // back before that call.
                Enable(kIdPortList, true);
            } else {
                Enable(kIdOk, true);
                Enable(kIdDisconnect, true);
                Enable(kIdPortList, false);
            }
            OnInitDialog();
        };
    });
}

void CConnectDlg::OnCancel() {
    if (m_working) {
        // The worker holds the link: cancel a connect between frames, stop a
        // module search at once, and close once the worker has ended.
        if (m_procedure) m_procedure->Cancel();
        if (m_searchStop) m_searchStop->Stop();
        m_closeWhenDone = true;
        return;
    }
    EndDialog(Rejected);
}

} // namespace qv
