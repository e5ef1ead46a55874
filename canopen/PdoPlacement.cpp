#include "canopen/PdoPlacement.h"

#include "canopen/PdoMapLengths.h"
#include "canopen/PdoRules.h"
#include "core/services/ResourceStrings.h"
#include "document/CDeviceCommentStore.h"
#include "document/MessageText.h"
#include "platform/ByteString.h"

#include <algorithm>
#include <functional>

namespace qv {

namespace {

constexpr int32_t kMovedText = 69471;           // a node placed anew
constexpr int32_t kTakenOutText = 69472;        // a node taken out
constexpr int32_t kMovesMessage = 69473;        // the lines of both
constexpr int32_t kMovedTwiceText = 69479;      // a node placed anew in both areas
constexpr int32_t kBothBytesNote = 69476;       // a word's two labels
constexpr int32_t kHighByteNote = 69477;        // a label on the high byte only
constexpr int32_t kLowByteNote = 69493;         // a label on the low byte only
constexpr int32_t kPastEndMovedText = 69498;    // data past the area's end placed anew
constexpr int32_t kPastEndTakenOutText = 69499; // data past the area's end taken out
constexpr int32_t kReaddressedText = 69488;     // addresses made to follow the starts
constexpr int32_t kStoredPlacesMessage = 69489; // the lines, when any is not an overlap

// The rows of one PDO, a label for each byte of its data: the first named
// entry whose bits lie in that byte, else (a dummy entry, an object without
// a name) the PDO itself, so that no byte the PDO carries is left free.
void AppendPdoLabels(std::vector<std::string>& labels, const CNetworkNode& node, const NodePdo& pdo,
                     const char* prefix) {
    const std::string head = Format("[%.3d] ", node.nodeId);
    std::vector<std::string> rows(size_t(PlacedPdoBytes(pdo)));
    int64_t bit = 0;
    for (const PdoMapEntry& entry : pdo.mapping) {
        // Stored lengths may come from a damaged file.
        const int64_t bits = std::clamp<int64_t>(MappedBits(entry), 0, int64_t(rows.size()) * 8);
        if (!entry.name.empty())
            for (int64_t b = bit / 8; b < int64_t(rows.size()) && 8 * b < bit + bits; ++b)
                if (rows[size_t(b)].empty()) rows[size_t(b)] = head + prefix + entry.name;
        bit += bits;
    }
    for (std::string& row : rows)
        if (row.empty()) row = head + ShownPdoName(pdo);
    labels.insert(labels.end(), rows.begin(), rows.end());
}

std::vector<std::string> PdoLabels(const CNetworkNode& node, const char* direction, const char* prefix) {
    std::vector<std::string> labels;
    for (const NodePdo& pdo : node.eds.nodePdos)
        if (pdo.direction == direction) AppendPdoLabels(labels, node, pdo, prefix);
    return labels;
}

// The bytes of the node's data of one direction on the W words.
int64_t DirectionBytes(const CNetworkNode& node, bool input) {
    int64_t bytes = 0;
    for (const NodePdo& pdo : node.eds.nodePdos)
        if (pdo.direction == (input ? "Tx" : "Rx")) bytes += PlacedPdoBytes(pdo);
    return bytes;
}

// Whether data of that many bytes from the start (a row, -1 for none) run
// past the end of their area.
bool RunsPastEnd(int32_t start, int64_t bytes) {
    return start >= 0 && bytes > 0 && int64_t(start) + bytes > kPdoAreaRows;
}

// The byte a PLC address names: "W5_H", "W1000_L"; outside both areas its
// number, "1234h".
std::string AddressRowName(int32_t address) {
    const int64_t byte = int64_t(address) - kPdoAddressBase;
    for (const bool input : {false, true}) {
        const int64_t row = byte - (input ? kPdoInputByteBase : kPdoOutputByteBase);
        if (row >= 0 && row < kPdoAreaRows) return PdoPlacement::RowName(int32_t(row), input);
    }
    return Format("%Xh", unsigned(address));
}

// The first PDO with data in a placed direction whose PLC address is not the
// one its node's start gives it, and that address; none when all are.
const NodePdo* MisaddressedPdo(const CNetworkNode& node, int32_t& expected) {
    const std::vector<int32_t> addresses = PdoDataAddresses(node);
    for (size_t k = 0; k < node.eds.nodePdos.size(); ++k) {
        const NodePdo& pdo = node.eds.nodePdos[k];
        const bool placed = (pdo.direction == "Rx" && node.rxDataStart >= 0) ||
                            (pdo.direction == "Tx" && node.txDataStart >= 0);
        if (!placed || PlacedPdoBytes(pdo) == 0 || pdo.dataAddress == addresses[k]) continue;
        expected = addresses[k];
        return &pdo;
    }
    return nullptr;
}

} // namespace

int32_t PlacedPdoBytes(const NodePdo& pdo) {
    return std::clamp(pdo.mappedLength, 0, kPdoAreaRows);
}

std::vector<int32_t> PdoDataAddresses(const CNetworkNode& node) {
    std::vector<int32_t> addresses;
    // Wide sums: the starts and lengths come from the project file as
    // stored.
    int64_t outputOffset = 0, inputOffset = 0;
    for (const NodePdo& pdo : node.eds.nodePdos) {
        const bool input = pdo.direction == "Tx";
        if (!input && pdo.direction != "Rx") {
            addresses.push_back(pdo.dataAddress);
            continue;
        }
        const int32_t start = input ? node.txDataStart : node.rxDataStart;
        int64_t& offset = input ? inputOffset : outputOffset;
        // A direction without placed data, and a PDO without data, have no
        // bytes to point at.
        addresses.push_back(start < 0 || PlacedPdoBytes(pdo) == 0
                                ? 0
                                : int32_t(int64_t(kPdoAddressBase) +
                                          (input ? kPdoInputByteBase : kPdoOutputByteBase) + start + offset));
        offset += PlacedPdoBytes(pdo);
    }
    return addresses;
}

PdoPlacementFault PastEndFault(const CNetworkNode& node) {
    for (const bool input : {false, true}) {
        const int32_t start = input ? node.txDataStart : node.rxDataStart;
        const int64_t bytes = DirectionBytes(node, input);
        if (RunsPastEnd(start, bytes))
            return {kMsgCanDataPastEnd,
                    FormatMessageArgs(kMsgCanDataPastEnd, {node.nodeId, input ? "Tx" : "Rx", int32_t(bytes),
                                                           PdoPlacement::RowName(start, input),
                                                           PdoPlacement::RowName(kPdoAreaRows - 1, input)})};
    }
    return {};
}

PdoPlacementFault AddressFault(const CNetworkNode& node) {
    int32_t expected = 0;
    if (const NodePdo* pdo = MisaddressedPdo(node, expected))
        return {kMsgCanAddressAstray,
                FormatMessageArgs(kMsgCanAddressAstray,
                                  {node.nodeId, ShownPdoName(*pdo), AddressRowName(pdo->dataAddress),
                                   AddressRowName(expected)})};
    return {};
}

std::string PdoPlacementRefusalText(const PdoPlacementRefusal& refusal) {
    if (refusal.message == kMsgPlaceBlockUsed)
        return Format(ResourceString(kMsgPlaceBlockUsed).c_str(), refusal.firstWord, refusal.lastWord);
    if (refusal.message == kMsgPlacePdoTooLong || refusal.message == kMsgPlaceDirectionTooLong)
        return FormatMessageArgs(refusal.message, {refusal.nodeId, refusal.pdoName, refusal.bytes});
    return ResourceString(refusal.message);
}

namespace {

// The line of one area of a node's move, a line of its own: data that ran
// past the end of their area, or lay on another node's.
std::string MovedAreaLine(int32_t nodeId, const PdoPlacementMove::Area& area) {
    if (area.pastEnd) {
        if (area.newRow.empty())
            return FormatMessageArgs(kPastEndTakenOutText, {nodeId, area.sharedRow, nodeId});
        return FormatMessageArgs(kPastEndMovedText, {nodeId, area.sharedRow, nodeId, area.newRow});
    }
    if (area.newRow.empty())
        return FormatMessageArgs(kTakenOutText, {nodeId, area.otherNodeId, area.sharedRow, nodeId});
    return FormatMessageArgs(kMovedText, {nodeId, area.otherNodeId, area.sharedRow, nodeId, area.newRow});
}

} // namespace

std::string PdoPlacementMovesText(const std::vector<PdoPlacementMove>& moves) {
    std::string lines;
    bool overlapsOnly = true;
    const auto addLine = [&lines](const std::string& line) {
        if (!lines.empty()) lines += '\n';
        lines += line;
    };
    for (const PdoPlacementMove& move : moves) {
        if (move.readdressed) {
            overlapsOnly = false;
            addLine(FormatMessageArgs(kReaddressedText, {move.nodeId}));
            continue;
        }
        if (move.areas.empty()) continue;
        const bool pastEnd = std::any_of(move.areas.begin(), move.areas.end(),
                                         [](const PdoPlacementMove::Area& area) { return area.pastEnd; });
        overlapsOnly = overlapsOnly && !pastEnd;
        const PdoPlacementMove::Area& first = move.areas.front();
        if (pastEnd || move.areas.size() == 1) {
            for (const PdoPlacementMove::Area& area : move.areas)
                addLine(MovedAreaLine(move.nodeId, area));
        } else {
            addLine(FormatMessageArgs(kMovedTwiceText, {move.nodeId, first.otherNodeId, first.sharedRow,
                                                        move.areas[1].otherNodeId, move.areas[1].sharedRow,
                                                        move.nodeId, first.newRow, move.areas[1].newRow}));
        }
    }
    return FormatMessageArgs(overlapsOnly ? kMovesMessage : kStoredPlacesMessage, {lines});
}

PdoDataOverlap FindPdoDataOverlap(const std::vector<CNetworkNode>& nodes) {
    // The rows of each slave's data in one area: its start and the bytes of
    // its PDOs of that direction, as the download sends them.
    struct Span {
        int32_t nodeId;
        int64_t from;
        int64_t to;
    };
    for (const bool input : {false, true}) {
        std::vector<Span> spans;
        for (size_t i = 1; i < nodes.size(); ++i) {
            const CNetworkNode& node = nodes[i];
            const int32_t start = input ? node.txDataStart : node.rxDataStart;
            const int64_t bytes = DirectionBytes(node, input);
            if (start < 0 || bytes == 0) continue;
            for (const Span& before : spans) {
                const int64_t shared = std::max<int64_t>(before.from, start);
                if (shared < std::min<int64_t>(before.to, start + bytes))
                    return {before.nodeId, node.nodeId, PdoPlacement::RowName(int32_t(shared), input)};
            }
            spans.push_back({node.nodeId, start, start + bytes});
        }
    }
    return {};
}

std::vector<std::string> BuildRxLabels(const CNetworkNode& node) {
    return PdoLabels(node, "Rx", "RxPDO-");
}

std::vector<std::string> BuildTxLabels(const CNetworkNode& node) {
    return PdoLabels(node, "Tx", "TxPDO-");
}

PdoPlacement::PdoPlacement(const std::vector<CNetworkNode>& nodes)
    : m_output(size_t(kPdoAreaRows)), m_input(size_t(kPdoAreaRows)) {
    for (size_t i = 1; i < nodes.size(); ++i) {
        CNetworkNode copy = nodes[i];
        if (copy.mapped != 0) {
            m_mapped.push_back(copy);
        } else {
            copy.rxDataStart = copy.txDataStart = -1;
            m_available.push_back(copy);
        }
    }
    SettleStoredNodes();
}

void PdoPlacement::SettleStoredNodes() {
    // Stored starts are written back as they are, but never past the area
    // nor over a label already placed: a node whose rows meet an earlier
    // node's is noted with the first row they share and that node, one
    // whose rows run past the area with the area's last row.
    struct Clash {
        size_t node;
        bool input;
        int32_t otherNodeId;
        int32_t row;
        bool pastEnd = false;
    };
    std::vector<Clash> clashes;
    std::vector<int32_t> owners[2] = {std::vector<int32_t>(size_t(kPdoAreaRows)),
                                      std::vector<int32_t>(size_t(kPdoAreaRows))};
    for (size_t i = 0; i < m_mapped.size(); ++i) {
        const CNetworkNode& node = m_mapped[i];
        for (const bool input : {false, true}) {
            const int32_t start = input ? node.txDataStart : node.rxDataStart;
            const std::vector<std::string> labels = input ? BuildTxLabels(node) : BuildRxLabels(node);
            std::vector<std::string>& rows = input ? m_input : m_output;
            if (start < 0 || labels.empty()) continue;
            if (RunsPastEnd(start, int64_t(labels.size()))) {
                clashes.push_back({i, input, 0, kPdoAreaRows - 1, true});
                continue;
            }
            const size_t end = std::min(rows.size(), size_t(start) + labels.size());
            const auto taken = std::find_if(rows.begin() + start, rows.begin() + std::ptrdiff_t(end),
                                            [](const std::string& row) { return !row.empty(); });
            if (taken != rows.begin() + std::ptrdiff_t(end)) {
                const auto row = int32_t(taken - rows.begin());
                clashes.push_back({i, input, owners[input][size_t(row)], row});
                continue;
            }
            if (!RowsFree(rows, start, int32_t(labels.size()))) continue;
            WriteLabels(rows, start, labels);
            std::fill(owners[input].begin() + start, owners[input].begin() + std::ptrdiff_t(end),
                      node.nodeId);
        }
    }
    // Each is placed anew by first fit once every other stored node holds
    // its rows, a node at a time (its clashes lie side by side); a node
    // that finds no room in one area leaves the placement whole, and its
    // move names that area alone.
    std::vector<size_t> takenOut;
    for (size_t c = 0; c < clashes.size();) {
        const size_t index = clashes[c].node;
        CNetworkNode& node = m_mapped[index];
        PdoPlacementMove move{node.nodeId, {}};
        for (; c < clashes.size() && clashes[c].node == index; ++c) {
            const Clash& clash = clashes[c];
            int32_t& start = clash.input ? node.txDataStart : node.rxDataStart;
            start = -1;
            if (move.TakenOut()) continue;
            const std::vector<std::string> labels = clash.input ? BuildTxLabels(node) : BuildRxLabels(node);
            std::vector<std::string>& rows = clash.input ? m_input : m_output;
            PdoPlacementMove::Area area{
                clash.otherNodeId, RowName(clash.row, clash.input), {}, clash.pastEnd};
            start = FirstFit(rows, labels.size());
            if (start >= 0) {
                WriteLabels(rows, start, labels);
                area.newRow = RowName(start, clash.input);
                move.areas.push_back(std::move(area));
            } else {
                move.areas = {std::move(area)};
                takenOut.push_back(index);
            }
        }
        m_moves.push_back(std::move(move));
    }
    std::sort(takenOut.begin(), takenOut.end(), std::greater<>());
    for (size_t i : takenOut)
        TakeBack(i);
    // A node left where it was stored whose PDOs' PLC addresses point
    // elsewhere: its addresses are made to follow its starts, as the W
    // notes do.
    for (const CNetworkNode& node : m_mapped) {
        int32_t expected = 0;
        const bool moved = std::any_of(m_moves.begin(), m_moves.end(), [&node](const PdoPlacementMove& move) {
            return move.nodeId == node.nodeId;
        });
        if (!moved && MisaddressedPdo(node, expected)) m_moves.push_back({node.nodeId, {}, true});
    }
}

std::string PdoPlacement::RowName(int32_t row, bool input) {
    return Format(row % 2 == 0 ? "W%d_L" : "W%d_H", (input ? 1000 : 0) + row / 2);
}

bool PdoPlacement::RowsFree(const std::vector<std::string>& rows, int32_t from, int32_t count) {
    if (from < 0 || int64_t(from) + count > int64_t(rows.size())) return false;
    for (int32_t r = from; r < from + count; ++r)
        if (!rows[size_t(r)].empty()) return false;
    return true;
}

int32_t PdoPlacement::FirstFit(const std::vector<std::string>& rows, size_t count) {
    size_t run = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        run = rows[r].empty() ? run + 1 : 0;
        if (run == count) return int32_t(r + 1 - count);
    }
    return -1;
}

void PdoPlacement::ClearLabels(std::vector<std::string>& rows, int32_t start,
                               const std::vector<std::string>& labels) {
    if (start < 0) return;
    for (size_t k = 0; k < labels.size() && size_t(start) + k < rows.size(); ++k)
        if (rows[size_t(start) + k] == labels[k]) rows[size_t(start) + k].clear();
}

void PdoPlacement::WriteLabels(std::vector<std::string>& rows, int32_t from,
                               const std::vector<std::string>& labels) {
    for (size_t k = 0; k < labels.size() && size_t(from) + k < rows.size(); ++k)
        rows[size_t(from) + k] = labels[k];
}

PdoPlacementRefusal PdoPlacement::Place(size_t i, bool blocksByNodeId) {
    if (i >= m_available.size()) return {};
    CNetworkNode node = m_available[i];
    if (node.nodeId < 1 || node.nodeId > 32) return {kMsgPlaceNodeId};
    if (const NodePdo* pdo = OverlongPdo(node.eds.nodePdos))
        return {kMsgPlacePdoTooLong,
                0,
                0,
                node.nodeId,
                ShownPdoName(*pdo),
                int32_t(std::min<int64_t>(CarriedPdoBytes(*pdo), INT32_MAX))};
    const auto rx = BuildRxLabels(node), tx = BuildTxLabels(node);
    // The gateway takes a node's bytes of each direction as one hexadecimal
    // digit: the download would refuse more.
    const auto tooLong = [&node, &rx, &tx]() -> PdoPlacementRefusal {
        for (const auto& [labels, direction] : {std::pair{&rx, "Rx"}, std::pair{&tx, "Tx"}})
            if (labels->size() > size_t(kMaxNodeDirectionBytes))
                return {kMsgPlaceDirectionTooLong, 0, 0, node.nodeId, direction, int32_t(labels->size())};
        return {};
    };
    int32_t rxStart = -1, txStart = -1;
    if (blocksByNodeId) {
        // A node's data must stay inside its own block of 60 rows.
        if (rx.size() > size_t(kPdoBlockRows) || tx.size() > size_t(kPdoBlockRows))
            return {kMsgPlaceBlockTooLong};
        const int32_t block = (node.nodeId - 1) * kPdoBlockRows;
        const int32_t firstWord = 30 * (node.nodeId - 1), lastWord = 30 * node.nodeId - 1;
        if (!RowsFree(m_output, block, kPdoBlockRows)) return {kMsgPlaceBlockUsed, firstWord, lastWord};
        if (!RowsFree(m_input, block, kPdoBlockRows))
            return {kMsgPlaceBlockUsed, 1000 + firstWord, 1000 + lastWord};
        if (const PdoPlacementRefusal refusal = tooLong(); refusal.message != 0) return refusal;
        rxStart = txStart = block;
    } else {
        if (const PdoPlacementRefusal refusal = tooLong(); refusal.message != 0) return refusal;
        if (!rx.empty() && (rxStart = FirstFit(m_output, rx.size())) < 0) return {kMsgPlaceNoRoom};
        if (!tx.empty() && (txStart = FirstFit(m_input, tx.size())) < 0) return {kMsgPlaceNoRoom};
    }
    node.rxDataStart = rxStart;
    node.txDataStart = txStart;
    if (rxStart >= 0) WriteLabels(m_output, rxStart, rx);
    if (txStart >= 0) WriteLabels(m_input, txStart, tx);
    m_available.erase(m_available.begin() + std::ptrdiff_t(i));
    m_mapped.push_back(node);
    return {};
}

void PdoPlacement::TakeBack(size_t i) {
    if (i >= m_mapped.size()) return;
    CNetworkNode node = m_mapped[i];
    // Only rows that hold its labels: a stored start may point at rows its
    // labels never took.
    ClearLabels(m_output, node.rxDataStart, BuildRxLabels(node));
    ClearLabels(m_input, node.txDataStart, BuildTxLabels(node));
    node.rxDataStart = node.txDataStart = -1;
    m_mapped.erase(m_mapped.begin() + std::ptrdiff_t(i));
    m_available.push_back(node);
}

void PdoPlacement::Apply(std::vector<CNetworkNode>& nodes) const {
    for (CNetworkNode& node : nodes) {
        node.mapped = 0;
        node.rxDataStart = node.txDataStart = -1;
    }
    for (CNetworkNode& node : nodes) {
        for (const CNetworkNode& copy : m_mapped) {
            if (copy.nodeId != node.nodeId) continue;
            node.mapped = 1;
            node.rxDataStart = copy.rxDataStart;
            node.txDataStart = copy.txDataStart;
            const std::vector<int32_t> addresses = PdoDataAddresses(node);
            for (size_t k = 0; k < addresses.size(); ++k)
                node.eds.nodePdos[k].dataAddress = addresses[k];
        }
        for (const CNetworkNode& copy : m_available)
            if (copy.nodeId == node.nodeId)
                for (NodePdo& pdo : node.eds.nodePdos)
                    pdo.dataAddress = 0;
    }
}

void PdoPlacement::WriteNotes(CDeviceCommentStore& notes) const {
    CDeviceCommentTable* table = notes.FindTable(kWNotesClassKey);
    if (table == nullptr) table = notes.AddTable(kWNotesClassKey);
    const auto note = [](const std::string& low, const std::string& high) {
        if (high == low) return low;
        if (low.empty()) return FormatMessageArgs(kHighByteNote, {high});
        if (high.empty()) return FormatMessageArgs(kLowByteNote, {low});
        return FormatMessageArgs(kBothBytesNote, {low, high});
    };
    for (int32_t n = 0; n < kPdoAreaRows / 2; ++n) {
        table->SetText(n, note(m_output[size_t(2 * n)], m_output[size_t(2 * n + 1)]));
        table->SetText(1000 + n, note(m_input[size_t(2 * n)], m_input[size_t(2 * n + 1)]));
    }
}

std::string SettleStoredPlacement(std::vector<CNetworkNode>& nodes, CDeviceCommentStore& notes) {
    const PdoPlacement placement(nodes);
    // A network with no placed node writes no notes table into a project
    // that has none, but empties one left by nodes since deleted or edited.
    if (placement.Mapped().empty() && notes.FindTable(kWNotesClassKey) == nullptr) return {};
    placement.WriteNotes(notes);
    if (placement.Moves().empty()) return {};
    placement.Apply(nodes);
    return PdoPlacementMovesText(placement.Moves());
}

} // namespace qv
