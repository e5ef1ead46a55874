/*
 * Run picks or keeps the link and holds it in m_link, then RunOnLink walks the numbered steps on
 * it: open, find the station, read the controller's words, fill m_online and the outcome. The
 * frames these steps build go through Send, which is where cancelling takes effect. A step that
 * fails shows its message and returns the outcome as it stands. The end is Stopped from the start,
 * so an early return keeps that value unless Disconnected or the last step has changed it. The
 * free function Disconnect undoes the connection and resets the panes.
 */
#include "link/ConnectProcedure.h"
#include "link/ControllerWordReads.h"

#include "core/controller/ModelFamilies.h"
#include "core/services/CResTextService.h"
#include "core/services/ResourceStrings.h"
#include "link/ConnectRequests.h"
#include "link/ControllerCommandFrames.h"
#include "link/FrameBuilders.h"
#include "link/LinkResultMessages.h"
#include "link/LinkTextIds.h"
#include "link/PlcReadFunctions.h"
#include "link/ReplyCrc.h"
#include "link/StatusPaneTexts.h"
#include "platform/CodePage.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <cstdio>
#include <cstring>

namespace qv {
namespace {

// Register addresses go out high byte first, so 0x6279 is sent as 0x62, 0x79.
constexpr uint16_t kConnectProcedureModelRegister = 0x6279;
constexpr uint16_t kFormatRegister = 0x63B9;
constexpr uint8_t kPortIdFunction = 0x12;
// Three leading bytes, the five values that step 15 takes from offsets 3 to 7, and two CRC bytes.
constexpr uint32_t kPortIdReplyLength = 10;

// Messages of the steps that list three by result: 1, 2, 3; none above.
int32_t ReadMessage(ErrType err) {
    return ReadFunctionMessageOfLinkResult(err);
}

// The tests run in order and the first match wins. A word that matches none gives 0, which is
// passed on to SetModelMode like the other numbers.
int32_t FamilyOfModel(int32_t modelWord) {
    if (IsModelQH(modelWord)) return 2;
    if (IsModelVB8(modelWord)) return 3;
    if (IsModelMV200(modelWord)) return 4;
    if (IsModelMV300(modelWord)) return 5;
    return 0;
}

} // namespace

void ConnectHost::ShowMessage(int32_t id) {
    ShowText(ResourceString(id));
}

bool ConnectHost::LookUpHost(const std::string& name, std::string& address, std::string& error) {
    addrinfo hints{};
    // Restricting the lookup to IPv4 is what makes the cast to sockaddr_in below valid. Without it
    // the first result could be an IPv6 address of another layout.
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    // Only the first 256 characters of the name are looked up. On success the first entry of the
    // list is used, and the list must be freed on each way out.
    const int rc = ::getaddrinfo(name.substr(0, 256).c_str(), nullptr, &hints, &found);
    if (rc == 0 && found) {
        address = DottedAddress(*reinterpret_cast<const sockaddr_in*>(found->ai_addr));
        ::freeaddrinfo(found);
        return true;
    }
    if (found) ::freeaddrinfo(found);
    if (rc == EAI_NONAME) {
        error = ResourceString(kMsgHostNotFound);
    } else if (rc == EAI_NODATA || rc == EAI_ADDRFAMILY) {
        error = ResourceString(kMsgHostWithoutRoute);
    } else {
        // The text holds the code's place as "%ld".
        error = ResourceString(kMsgLookupFailed);
        // A text without the placeholder is shown unchanged, because replace is called only when
        // find has succeeded.
        const size_t place = error.find("%ld");
        if (place != std::string::npos) error.replace(place, 3, std::to_string(long(rc)));
    }
    return false;
}

// The CRC is computed over the first two bytes and fills the two zero bytes after them, so the
// array must keep that room.
std::array<uint8_t, 4> ModemEndRequest() {
    std::array<uint8_t, 4> frame{0x01, 0x3B, 0, 0};
    AppendFrameCrc(frame.data(), 2);
    return frame;
}

std::array<uint8_t, 4> LoopTestRequest() {
    std::array<uint8_t, 4> frame{0x01, 0x3A, 0, 0};
    AppendFrameCrc(frame.data(), 2);
    return frame;
}

ConnectProcedure::ConnectProcedure(OnlineState& online, ConnectHost& host) : m_online(online), m_host(host) {}

// For a serial request this is the port name alone. In TCP/IP mode a selected module wins over a
// typed address, and only the module's kind can turn the prefix into WIFI.
std::string ConnectProcedure::ConnectionString(const ConnectRequest& request, const LinkFormat& format,
                                               bool* noAddress) {
    if (noAddress) *noAddress = false;
    if (!request.tcpIpMode) return format.port;
    if (request.module) {
        const std::string dotted = DottedAddress(request.module->address);
        return (request.module->kind == kModuleKindWifi ? "WIFI" : "TCPIP") + dotted;
    }
    if (!request.manualAddress.empty()) return "TCPIP" + request.manualAddress;
    // The bare prefix names no target. The flag lets the caller tell this case apart and stop
    // before trying to open it.
    if (noAddress) *noAddress = true;
    return "TCPIP";
}

// The reply is cleared before anything can fail, so a caller never sees bytes of an earlier frame
// in the part it asked for. The buffer must hold replyLength bytes. A cancelled run gets eErrComm
// without touching the link, so callers handle it like a failed transfer.
ErrType ConnectProcedure::Send(const uint8_t* request, uint32_t length, uint8_t* reply,
                               uint32_t replyLength) {
    std::memset(reply, 0, replyLength);
    if (m_cancel) return eErrComm;
    if (!m_link) return eErrNotOpen;
    return m_link->CommandSend(request, length, reply, replyLength);
}

// InitComm reports success as nonzero. The caller must have closed the link first when it changes
// the format, as the format steps below do.
bool ConnectProcedure::Open(const std::string& connection, uint32_t baud, uint8_t dataBits, uint8_t parity,
                            uint8_t stopBits) {
    return m_link->InitComm(connection, baud, dataBits, parity, float(stopBits), m_replyTimeoutMs,
                            kConnectQueue, kConnectQueue) != 0;
}

// Closes the held link before the online state lets go of it. m_link itself stays set until Run
// resets it, so later calls in the same run still have an object to work on.
void ConnectProcedure::DropLink() {
    if (m_link) m_link->Close();
    m_online.DropLink();
}

void ConnectProcedure::Disconnected(ConnectOutcome& outcome) {
    outcome.end = ConnectOutcome::End::Disconnected;
    m_host.SetStatusPane(2, ResourceString(kMsgDisconnected));
}

void ConnectProcedure::ShowRunState() {
    // The run/stop pane showed the controller connected before, if any: it
    // shows this one's state, or nothing when the state cannot be read.
    uint8_t request[kShortFrameLength];
    BuildStatusRequest(m_online.station, request);
    uint8_t reply[kCommandReplySize] = {};
    const ErrType err = Send(request, sizeof request, reply, sizeof reply);
    // A reply that RunStateFromReply cannot interpret and a failed transfer end the same way, with
    // an empty pane. Neither breaks off the connect.
    const std::optional<bool> running = err == eErrNone ? RunStateFromReply(reply) : std::nullopt;
    m_host.SetStatusPane(kRunStatePane,
                         running ? ResourceString(*running ? kRunningText : kStoppedText) : std::string());
}

// Asks for one register with function 0x03. The 7-byte reply is station, function, byte count,
// high byte, low byte and CRC, so callers take the word from reply[3] and reply[4] and must pass
// at least 7 bytes. They also check reply[1], because eErrNone alone does not show that the
// function was carried out.
ErrType ConnectProcedure::ReadWord(uint16_t address, uint8_t* reply) {
    uint8_t request[8] = {m_online.station.load(), 0x03, uint8_t(address >> 8),
                          uint8_t(address & 0xFF), 0x00, 0x01};
    AppendFrameCrc(request, 6);
    return Send(request, 8, reply, 7);
}

// An open project keeps its own family, so the controller's model sets the mode only when there is
// none.
void ConnectProcedure::SetModelFromWord(int32_t modelWord) {
    if (!m_host.ProjectOpen()) m_host.SetModelMode(FamilyOfModel(modelWord));
}

// Runs on a link opened at the format the search found, since the controller still listens there.
// True means the controller has acknowledged the write, and the caller must then reopen the link
// at the chosen format. False means a message has been shown, and the outcome keeps its Stopped
// end.
bool ConnectProcedure::ChangeControllerFormat(const ConnectRequest& request, const ConnectIndexes& indexes,
                                              uint8_t station, ConnectOutcome& outcome) {
    (void)request;
    // ReadWord addresses the station held in the online state, so it has to be set before the
    // first read.
    m_online.station = station;
    uint8_t reply[8] = {};
    int32_t words[2] = {0, 0};
    const uint16_t registers[2] = {kConnectProcedureModelRegister, kVersionRegister};
    for (int i = 0; i < 2; ++i) {
        const ErrType err = ReadWord(registers[i], reply);
        if (err != eErrNone || reply[1] != 0x03) {
            // A link error has its own message. A reply with the wrong function byte arrives with
            // eErrNone and gets the general transfer message.
            m_host.ShowMessage(err != eErrNone ? TransferMessageOfLinkResult(err) : kMsgTransferComm);
            DropLink();
            return false;
        }
        words[i] = reply[3] * 256 + reply[4];
    }
    const int32_t model = words[0], version = words[1];
    SetModelFromWord(model);
    const bool qh = IsModelQH(model) != 0;
    // VB8, MV200 and MV300 models skip both the baud and the version check.
    const bool checked = !(IsModelVB8(model) || IsModelMV200(model) || IsModelMV300(model));
    if (qh || checked) {
        // Index 4 is 115200 in the baud table.
        if (indexes.baud == 4) {
            m_host.ShowMessage(kMsgBaudNotOffered);
            return false; // the link stays open, not connected
        }
        // The version word counts tenths: a QH model needs at least 12, shown as 1.2, and the
        // other checked models need 15, shown as 1.5.
        if (version < (qh ? 12 : 15)) {
            m_host.ShowMessage(kMsgFormatTooOld);
            DropLink();
            return false;
        }
    }
    // The format travels as one register value. For example, 19200 baud with 8 data bits, even
    // parity and 1 stop bit is 0x87, sent as 0x00, 0x87.
    const uint16_t code = FormatCode(indexes);
    uint8_t write[8] = {station,
                        0x06,
                        uint8_t(kFormatRegister >> 8),
                        uint8_t(kFormatRegister & 0xFF),
                        uint8_t(code >> 8),
                        uint8_t(code & 0xFF)};
    AppendFrameCrc(write, 6);
    const ErrType err = Send(write, 8, reply, 8);
    // The acknowledgement is recognised by its function byte; the echoed register and value are
    // not compared.
    if (err != eErrNone || reply[1] != 0x06) {
        m_host.ShowMessage(kMsgTransferComm);
        DropLink();
        return false;
    }
    (void)outcome;
    return true;
}

ConnectOutcome ConnectProcedure::Run(const ConnectRequest& request) {
    ConnectOutcome outcome;
    outcome.started = true;
    outcome.indexes = request.indexes;
    outcome.saved = request.saved;
    outcome.manualAddress = request.manualAddress;

    // 1. The link object: a modem connection keeps its open link.
    const bool modem = m_host.ModemConnected();
    // The old link is fetched before EnsureLink, because whether it existed decides if the open
    // step can be skipped. Without a modem it is closed first, so the port is free to be opened
    // again with the new settings.
    const std::shared_ptr<CPlcLink> previous = m_online.Link();
    const bool keepOpen = previous && modem;
    if (previous && !modem) previous->Close();
    m_link = m_online.EnsureLink();
    outcome = RunOnLink(request, std::move(outcome), modem, keepOpen);
    // Releases this run's share of the link. From here on the online state decides how long it
    // lives.
    m_link.reset();
    return outcome;
}

ConnectOutcome ConnectProcedure::RunOnLink(const ConnectRequest& request, ConnectOutcome outcome, bool modem,
                                           bool keepOpen) {
    // 3-5. The format, the host name and the connection string.
    ConnectRequest effective = request;
    // This is the chosen format. It is used for the first open and again after the controller's
    // format has been changed.
    const LinkFormat format = PrepareLinkSettings(request.entry, request.indexes);
    if (!request.hostName.empty()) {
        std::string address, error;
        if (m_host.LookUpHost(request.hostName, address, error))
            effective.manualAddress = address;
        else
            m_host.ShowText(error);
        // A failed lookup shows its error but does not end the run; the address typed in the
        // request then stays in force.
        outcome.manualAddress = effective.manualAddress;
    }
    bool noAddress = false;
    const std::string connection = ConnectionString(effective, format, &noAddress);
    outcome.connection = connection;
    // The module's address has to be on the link before the open that follows.
    if (request.tcpIpMode && request.module) m_link->SetRemoteAddress(request.module->address);
    if (noAddress && !keepOpen) {
        // Nothing to open: the one message asks for the module's address,
        // and no port is tried (its failure would only add a wrong message).
        m_online.DropLink();
        outcome.noAddress = true;
        m_host.ShowMessage(kMsgNoAddress);
        Disconnected(outcome);
        return outcome;
    }

    // 7. Open.
    if (!keepOpen && !Open(connection, format.baud, format.dataBits, format.parity, format.stopBits)) {
        // Reached only when an open was needed and failed; a modem link that is already open never
        // gets here.
        m_online.DropLink();
        m_host.ShowMessage(kMsgPortOpenFailed);
        Disconnected(outcome);
        return outcome;
    }

    // 8. The loop test of a modem connection.
    if (modem) {
        const auto loop = LoopTestRequest();
        bool passed = false;
        // Up to four tries, ending at the first reply that repeats all four request bytes. Each
        // try has a fresh buffer, and a cancelled run fails them all without sending.
        for (int32_t i = 0; i < kLoopTestTries && !passed; ++i) {
            uint8_t reply[4] = {};
            passed = Send(loop.data(), 4, reply, 4) == eErrNone && std::memcmp(reply, loop.data(), 4) == 0;
        }
        if (!passed) {
            m_host.ShowMessage(kMsgConnectFailed);
            m_link->Close();
            m_host.SetModemConnected(false);
            // Returns with the end still Stopped, so the dialog stays open with its buttons
            // unchanged.
            return outcome;
        }
        m_host.StartVersionTimer(kVersionTimerMs);
    }

    // 9. The saved link settings.
    outcome.saved.dataBitsIndex = request.indexes.dataBits;
    outcome.saved.parityIndex = request.indexes.parity;
    outcome.saved.stopBitsIndex = request.indexes.stopBits;
    outcome.saved.comPort = SavedPortIndexOf(request.entry, request.saved.comPort);
    outcome.saved.baudIndex = request.indexes.baud;

    // 10. The station.
    uint8_t reply[16] = {};
    const auto echo = EchoRequest(request.station);
    const auto query = StationQueryRequest();
    bool accepted = false;
    // A given station is tested with an echo, an unknown one is asked for with the query. Only the
    // result and the function byte count here; the station number itself is read later.
    if (request.specifyStation) {
        accepted = Send(echo.data(), kEchoRequestLength, reply, kEchoReplyLength) == eErrNone &&
                   reply[1] == kEchoFunction;
    } else {
        accepted = Send(query.data(), kStationQueryLength, reply, kStationReplyLength) == eErrNone &&
                   reply[1] == kStationQueryFunction;
    }
    if (!accepted) {
        CommFormatSearch search(*m_link, connection, request.specifyStation, request.station);
        // A cancelled run also arrives here as not accepted, so the flag is tested first to keep
        // the search dialog from opening.
        const bool found = !m_cancel && m_host.SearchFormat(search) && search.Found();
        if (!found) {
            m_host.ShowMessage(kMsgConnectFailed);
            DropLink();
            return outcome;
        }
        const CommFormat row = search.FoundFormat();
        // The query's reply carries the station at offset 3, the same place step 11 reads it from.
        const uint8_t station = request.specifyStation ? request.station : search.Reply()[3];
        // The link is reopened at the format that was found, because that is the only one the
        // controller has answered at so far.
        m_link->Close();
        Open(connection, row.baud, row.dataBits, row.parity, row.stopBits);
        if (request.specifyFormat) {
            if (!ChangeControllerFormat(request, request.indexes, station, outcome)) return outcome;
            // Both sides must change together: with a controller found at 9600 and 19200 chosen,
            // the write goes out at 9600 and everything after it at 19200. The pause comes before
            // the next frame.
            m_link->Close();
            Open(connection, format.baud, format.dataBits, format.parity, format.stopBits);
            m_host.Pause(kFormatChangePauseMs);
        } else {
            // Here the dialog follows the controller instead. formatTaken tells the caller that
            // its indexes were replaced.
            const ConnectIndexes taken = IndexesOfFormat(row, request.indexes.baud);
            outcome.indexes = taken;
            outcome.formatTaken = true;
            outcome.saved.baudIndex = taken.baud;
            outcome.saved.dataBitsIndex = taken.dataBits;
            outcome.saved.parityIndex = taken.parity;
            outcome.saved.stopBitsIndex = taken.stopBits;
            if (!request.specifyStation) m_host.ShowText(CurrentFormatText(row));
        }
    }
    if (request.specifyStation) {
        m_online.station = request.station;
    } else {
        // 11. The station query once more.
        const ErrType err = Send(query.data(), kStationQueryLength, reply, kStationReplyLength);
        // The third byte is the reply's data length and must be 1, otherwise reply[3] is not a
        // lone station number.
        if (err != eErrNone || reply[1] != kStationQueryFunction || reply[2] != 1) {
            if (err != eErrNone) {
                if (const int32_t id = ReadMessage(err)) m_host.ShowMessage(id);
            } else {
                m_host.ShowMessage(kMsgReadIdFailed);
            }
            DropLink();
            Disconnected(outcome);
            return outcome;
        }
        m_online.station = reply[3];
    }

    // 12. Echo with the station.
    {
        // Uses the station now stored, whether given or queried, and so checks the link again
        // after a reopen at another format.
        const auto stationEcho = EchoRequest(m_online.station);
        const ErrType err = Send(stationEcho.data(), kEchoRequestLength, reply, kEchoReplyLength);
        if (err != eErrNone || reply[1] != kEchoFunction) {
            const int32_t id = err != eErrNone ? ReadMessage(err) : kMsgReadComm;
            // ReadMessage can give 0 for an error without a text; the link is then dropped without
            // a message box.
            if (id) m_host.ShowMessage(id);
            DropLink();
            Disconnected(outcome);
            return outcome;
        }
    }

    // 13. Model word.
    {
        const ErrType err = ReadWord(kConnectProcedureModelRegister, reply);
        if (err != eErrNone || reply[1] != 0x03) {
            m_host.ShowMessage(err != eErrNone ? TransferMessageOfLinkResult(err) : kMsgTransferComm);
            DropLink();
            Disconnected(outcome);
            return outcome;
        }
        // The high byte comes first: 0x10 and 0x64 give 16 * 256 + 100 = 4196.
        outcome.facts.modelWord = reply[3] * 256 + reply[4];
        SetModelFromWord(outcome.facts.modelWord);
        std::string model;
        if (CResTextService* texts = CResTextService::Instance())
            model = texts->FindModelTypeStr(outcome.facts.modelWord);
        m_host.SetStatusPane(4, ResourceString(kMsgConnectedModelLabel) + model);
    }

    // 14. Version word.
    {
        const ErrType err = ReadWord(kVersionRegister, reply);
        if (err != eErrNone || reply[1] != 0x03) {
            const int32_t id = err != eErrNone ? ReadMessage(err) : kMsgLoopTestFailed;
            if (id) m_host.ShowMessage(id);
            DropLink();
            Disconnected(outcome);
            return outcome;
        }
        // Also in tenths: a word of 15 is shown as 1.5.
        outcome.facts.versionWord = reply[3] * 256 + reply[4];
        m_host.SetStatusPane(7, PlcVersionText(outcome.facts.versionWord));
        m_online.connected = true;
        // The connection pane follows the connected flag: "Connected!" below
        // waits for the user, and under it the pane names the connection, as
        // the model and version panes show the controller, never the
        // "Disconnected" of an earlier disconnect. A refused identification
        // below ends disconnected and says so there.
        m_host.SetStatusPane(2, ConnectionStateText(PortEntryName(request.entry), outcome.indexes));
        outcome.facts.plcVersion = ReadPlcVersion(m_online);
        outcome.facts.firmwareVersion = ReadPlcFirmwareVersion(m_online);
        outcome.facts.tcpIpConnected = request.tcpIpMode;
        ShowRunState();
        m_host.ShowMessage(kMsgConnected);
        m_link->SetupReadTimer(int32_t(format.baud), 1000);
    }

    // 15. Port identification.
    {
        const int32_t family = m_online.ModelFamily();
        const int32_t v = outcome.facts.plcVersion, f = outcome.facts.firmwareVersion;
        // The family limits are exclusive: family 5 qualifies from version 12 with firmware 1302.
        // The single model word 4196 includes its limit of 1000. Controllers outside these
        // conditions skip the step and still end connected.
        if ((family == 5 && v > 11 && f > 1301) || (family == 3 && f > 1500) || (family == 4 && f > 1400) ||
            (outcome.facts.modelWord == 4196 && f >= 1000)) {
            uint8_t request12[4] = {m_online.station.load(), kPortIdFunction};
            AppendFrameCrc(request12, 2);
            const ErrType err = Send(request12, 4, reply, kPortIdReplyLength);
            if (err != eErrNone || reply[1] != kPortIdFunction) {
                const int32_t id = err != eErrNone ? ReadMessage(err) : kMsgLoopTestFailed;
                if (id) m_host.ShowMessage(id);
                DropLink();
                Disconnected(outcome);
                return outcome;
            }
            // The same reply fills two forms: four raw bytes, and five integers that begin with
            // those four.
            outcome.facts.portIdRead = true;
            for (size_t i = 0; i < 4; ++i)
                outcome.facts.portIdBytes[i] = reply[3 + i];
            for (size_t i = 0; i < 5; ++i)
                outcome.facts.portIdValues[i] = reply[3 + i];
            // The controller's identification bytes, and the values the
            // four-value dialog starts from and the next program write sends
            // unless the user changes them.
            m_online.identifications.controller = outcome.facts.portIdBytes;
            for (size_t i = 0; i < 4; ++i)
                m_online.identifications.pendingPorts[i] = outcome.facts.portIdValues[i];
        }
    }
    // The single identification value starts as the station the controller
    // answered on: a program write leaves it as it is until the one-value
    // dialog changes it.
    m_online.identifications.pendingStation = m_online.station.load();

    // 16. Connected.
    m_link->SetPortName(PortEntryName(request.entry));
    outcome.end = ConnectOutcome::End::Connected;
    return outcome;
}

// The order matters: monitoring stops first, the modem-end request goes out while the link is
// still open, and only then are the modem hung up and the link closed. Hooks may be empty. Of the
// facts only tcpIpConnected is reset, so the last model and version words stay readable.
void Disconnect(OnlineState& online, ConnectHost& host, ConnectionFacts& facts,
                const DisconnectHooks& hooks) {
    if (hooks.isMonitoring && hooks.isMonitoring() && hooks.stopMonitoring) hooks.stopMonitoring();
    const std::shared_ptr<CPlcLink> link = online.Link();
    if (host.ModemConnected() && link) {
        const auto frame = ModemEndRequest();
        uint8_t reply[4] = {};
        // Neither the result nor the reply is examined, so a silent modem does not prevent the
        // disconnect.
        link->CommandSend(frame.data(), 4, reply, 4);
    }
    host.StopVersionTimer();
    if (hooks.hangUpModem) hooks.hangUpModem();
    if (link) {
        link->Close();
        online.DropLink();
        facts.tcpIpConnected = false;
    }
    host.SetStatusPane(2, ResourceString(kMsgDisconnected));
    host.SetStatusPane(7, ResourceString(kMsgPlcVersion));
    host.SetStatusPane(4, ResourceString(kMsgNoControllerModel));
    // Without a link the run state, the monitor's state and the scan time
    // are no longer known.
    host.SetStatusPane(kRunStatePane, std::string());
    host.SetStatusPane(kPlcStatePane, ResourceString(kMsgPlcStateLabel));
    host.SetStatusPane(kScanTimePane, ResourceString(kMsgScanTimeLabel));
}

} // namespace qv
