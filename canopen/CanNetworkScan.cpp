/*
 * Walks the gateway's node ids in order and merges the devices that answer into a copy of the node
 * list. ScanCanNetwork checks the controller, takes the link mutex, refreshes the master and
 * clears the marks of the last scan; ScanNodes then asks each id through CanScan and passes the
 * devices found to TakeScannedDevice. Failures come back as message numbers and the texts about
 * left-out objects are gathered in a list, so that message boxes open only after the mutex is
 * released. The marks must be cleared before the first id is asked, because an answer is what sets
 * them again.
 */
#include "canopen/CanNetworkScan.h"

#include "canopen/CanGatewaySteps.h"
#include "canopen/NetworkNodeList.h"
#include "canopen/PdoRules.h"
#include "canopen/UncarriedPdoEntries.h"
#include "link/CanGatewayFrames.h"
#include "link/LinkMutex.h"
#include "link/LinkResultMessages.h"

#include <mutex>

namespace qv {

namespace {

constexpr uint32_t kCanObjectReplyBytes = 12;
constexpr uint8_t kCanScanGroup = '1';
constexpr uint8_t kCanValueReady = 1;
constexpr uint8_t kCanNodeAbsent = 3;
constexpr uint8_t kCanScanEnd = 4;
constexpr int32_t kCanQueryTypes = 4;

// Hides the progress window however the scan ends.
class ScanProgressWindow {
public:
    explicit ScanProgressWindow(CanTransferHost& host) : m_host(host) {
        m_host.ShowProgress(kCanScanText, kCanLastGatewayNode);
        m_host.SetProgress(0);
    }
    // Runs on cancel, failure and normal end alike. As the window lives inside ScanNodes, it is
    // gone before the first message box about the result opens.
    ~ScanProgressWindow() { m_host.HideProgress(); }
    ScanProgressWindow(const ScanProgressWindow&) = delete;
    ScanProgressWindow& operator=(const ScanProgressWindow&) = delete;

private:
    CanTransferHost& m_host;
};

// How one node id answered.
enum class ScanAnswer { Present, Absent, End };

// Asks one node id for its four identity values, repeating a question while the gateway is still
// fetching the answer. It keeps only references, so the link and the host must outlive it.
class CanScan {
public:
    CanScan(CPlcLink& link, uint8_t station, CanTransferHost& host)
        : m_link(link), m_station(station), m_host(host) {}

    // 0 with the answer and, when present, the four values by query type
    // (device type, vendor id, product code, revision), or the failure's
    // message.
    int32_t Ask(int32_t id, ScanAnswer& answer, std::array<uint32_t, kCanQueryTypes>& values) {
        // Each value has its own round of attempts: up to 11 requests with 10 pauses of 200 ms
        // between them, so about 2 seconds of pauses for one value.
        for (int32_t type = 1; type <= kCanQueryTypes; ++type) {
            uint8_t state = 0;
            std::vector<uint8_t> reply;
            for (int32_t attempt = 0; attempt < kCanQueryAttempts; ++attempt) {
                if (attempt > 0) m_host.Pause(kCanRetryPauseMs);
                // The last argument tells a first request (1) from a repeated one (2).
                const CanFrame request =
                    BuildCanNodeCommandFrame(m_station, uint8_t(id), uint8_t(type), attempt == 0 ? 1 : 2);
                if (const int32_t message = CanExchange(m_link, request, reply, kCanObjectReplyBytes))
                    return message;
                if (reply[1] != kCanScanGroup) return kMsgCanNotReady;
                state = reply[4];
                // These three states settle the question; every other state counts as busy and
                // leads to another attempt.
                if (state == kCanValueReady || state == kCanNodeAbsent || state == kCanScanEnd) break;
            }
            // End and absence may come at any of the four types. The values read so far then stay
            // in the array, so the caller must look at the answer before using them.
            if (state == kCanScanEnd) {
                answer = ScanAnswer::End;
                return 0;
            }
            if (state == kCanNodeAbsent) {
                answer = ScanAnswer::Absent;
                return 0;
            }
            // Busy through every attempt.
            if (state != kCanValueReady) return kMsgCanNotReady;
            // Types count from 1 and the array from 0: type 2, the vendor id, lands in values[1].
            values[size_t(type - 1)] = CanReply32(reply, 6);
        }
        answer = ScanAnswer::Present;
        return 0;
    }

private:
    CPlcLink& m_link;
    uint8_t m_station;
    CanTransferHost& m_host;
};

// The list index of the first node with the id; -1 when none has it.
int32_t FindNodeById(const std::vector<CNetworkNode>& nodes, int32_t id) {
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].nodeId == id) return int32_t(i);
    return -1;
}

// leftOut receives the message naming the objects left out of a new
// node's PDOs, when there were any.
void TakeScannedDevice(std::vector<CNetworkNode>& nodes, int32_t id, const CanIdentity& identity,
                       const std::vector<EdsCatalogueEntry>& catalogue, const std::string& programDir,
                       std::vector<std::string>& leftOut) {
    // For an id already in the list only the two marks change; the node keeps its configuration
    // even when a different device answers.
    if (const int32_t index = FindNodeById(nodes, id); index >= 0) {
        CNetworkNode& node = nodes[size_t(index)];
        node.present = 1;
        node.identityMatches = IdentityMatches(node.eds, identity) ? 1 : 0;
        return;
    }
    // With the list full the device is passed over without a message, while the scan goes on
    // marking the listed nodes.
    if (nodes.size() >= kCanScanNodeLimit) return;
    CNetworkNode node = MakeGatewayNode(identity, catalogue, programDir);
    node.SetKind(1);
    node.SetPosition(FirstFreePosition(nodes));
    node.scanned = 1;
    node.identityMatches = 1;
    node.present = 1;
    node.nodeId = id;
    // The PDOs are made for this node id, so they come after the identity has chosen the device
    // description and before the check that removes what they cannot carry.
    node.eds.nodePdos = PdosOfNewNode(node.eds.pdoObjects, id);
    if (std::string message = LeaveOutUncarriedEntries(node); !message.empty())
        leftOut.push_back(std::move(message));
    // The position was chosen from the list before the node joined it, so nothing may be inserted
    // between that choice and this call.
    InsertAtPosition(nodes, std::move(node));
}

// 0 when the scan ran to its end (the last id, or the gateway's end of
// scan) or was cancelled (cancelled set), else the failure's message.
int32_t ScanNodes(CanScan& scan, CanTransferHost& host, std::vector<CNetworkNode>& nodes,
                  const std::vector<EdsCatalogueEntry>& catalogue, const std::string& programDir,
                  const std::atomic<bool>* cancel, bool& cancelled, std::vector<std::string>& leftOut) {
    ScanProgressWindow progress(host);
    for (int32_t id = 1; id <= kCanLastGatewayNode; ++id) {
        // The flag is read once for each id, so a cancel waits until the id being asked has
        // finished, including its pauses.
        if (cancel && cancel->load()) {
            cancelled = true;
            return 0;
        }
        ScanAnswer answer = ScanAnswer::Absent;
        std::array<uint32_t, kCanQueryTypes> values{};
        if (const int32_t message = scan.Ask(id, answer, values)) return message;
        // The gateway's end of scan is a normal finish. Listed nodes with higher ids stay marked
        // as not present.
        if (answer == ScanAnswer::End) return 0;
        // Ask fills the values by query type, device type first, but CanIdentity starts with the
        // vendor id; hence values[1] goes before values[0].
        if (answer == ScanAnswer::Present)
            TakeScannedDevice(nodes, id, {values[1], values[0], values[2], values[3]}, catalogue, programDir,
                              leftOut);
        host.SetProgress(id);
    }
    return 0;
}

} // namespace

CanScanResult ScanCanNetwork(OnlineState& online, CanTransferHost& host, std::vector<CNetworkNode> nodes,
                             const std::vector<EdsCatalogueEntry>& catalogue, const std::string& programDir,
                             const std::atomic<bool>* cancel) {
    CanScanResult result;
    if (!CheckCanModel(online, host, kMsgCanScanNoCanopen)) return result;
    const uint8_t state = ReadCanRunState(online, host);
    if (state == 0) return result;
    if (state == 'S') {
        host.ShowMessage(kMsgCanPlcStopped);
        return result;
    }
    const std::shared_ptr<CPlcLink> link = online.ConnectedLink();
    if (!link) {
        host.ShowMessage(kMsgNotConnected);
        return result;
    }
    // The master is expected at index 0, so an empty list gets one before the query writes to
    // nodes[0].
    if (nodes.empty()) nodes.push_back(MakeMasterNode());
    int32_t message = 0;
    std::vector<std::string> leftOut;
    {
        // Messages wait until the line is free again.
        std::lock_guard<std::recursive_mutex> line(LinkMutex());
        // When this query fails, no id is asked and the list is not handed back.
        message = QueryCanMaster(*link, online.station, nodes[0]);
        if (message == 0) {
            // A listed node that does not answer therefore ends with scanned 1 and present 0.
            for (CNetworkNode& node : nodes) {
                node.scanned = 1;
                node.present = 0;
            }
            CanScan scan(*link, online.station, host);
            bool cancelled = false;
            message = ScanNodes(scan, host, nodes, catalogue, programDir, cancel, cancelled, leftOut);
            // Set even when ScanNodes returned a failure. If id 5 fails, the refreshed master and
            // the results for ids 1 to 4 are still handed back, along with the message; only a
            // cancel discards them.
            result.changed = !cancelled;
        }
    }
    if (message != 0) host.ShowMessage(message);
    // After a cancel the new nodes are dropped, so the texts about their PDOs are not shown
    // either.
    if (!result.changed) return result;
    // The new nodes the network takes: what their PDOs lost is told.
    for (const std::string& text : leftOut)
        host.ShowMessageText(text);
    result.nodes = std::move(nodes);
    return result;
}

} // namespace qv
