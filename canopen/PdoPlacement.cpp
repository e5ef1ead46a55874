#include "canopen/PdoPlacement.h"

#include "canopen/PdoMapLengths.h"
#include "canopen/PdoRules.h"
#include "core/services/ResourceStrings.h"
#include "document/CDeviceCommentStore.h"
#include "platform/ByteString.h"

#include <algorithm>

namespace qv {

namespace {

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

} // namespace

int32_t PlacedPdoBytes(const NodePdo& pdo) {
    return std::clamp(pdo.mappedLength, 0, kPdoAreaRows);
}

std::string PdoPlacementRefusalText(const PdoPlacementRefusal& refusal) {
    if (refusal.message == kMsgPlaceBlockUsed)
        return Format(ResourceString(kMsgPlaceBlockUsed).c_str(), refusal.firstWord, refusal.lastWord);
    return ResourceString(refusal.message);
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
    // Stored starts are written back as they are, but never past the area
    // nor over a label already placed.
    for (const CNetworkNode& node : m_mapped) {
        const auto rx = BuildRxLabels(node), tx = BuildTxLabels(node);
        if (node.rxDataStart >= 0 && RowsFree(m_output, node.rxDataStart, int32_t(rx.size())))
            WriteLabels(m_output, node.rxDataStart, rx);
        if (node.txDataStart >= 0 && RowsFree(m_input, node.txDataStart, int32_t(tx.size())))
            WriteLabels(m_input, node.txDataStart, tx);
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

void PdoPlacement::WriteLabels(std::vector<std::string>& rows, int32_t from,
                               const std::vector<std::string>& labels) {
    for (size_t k = 0; k < labels.size() && size_t(from) + k < rows.size(); ++k)
        rows[size_t(from) + k] = labels[k];
}

PdoPlacementRefusal PdoPlacement::Place(size_t i, bool blocksByNodeId) {
    if (i >= m_available.size()) return {};
    CNetworkNode node = m_available[i];
    if (node.nodeId < 1 || node.nodeId > 32) return {kMsgPlaceNodeId};
    const auto rx = BuildRxLabels(node), tx = BuildTxLabels(node);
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
        rxStart = txStart = block;
    } else {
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
    const size_t rxCount = BuildRxLabels(node).size(), txCount = BuildTxLabels(node).size();
    if (node.rxDataStart >= 0) WriteLabels(m_output, node.rxDataStart, std::vector<std::string>(rxCount));
    if (node.txDataStart >= 0) WriteLabels(m_input, node.txDataStart, std::vector<std::string>(txCount));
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
            // Wide sums: the starts and lengths come from the project file
            // as stored.
            int64_t outputOffset = 0, inputOffset = 0;
            for (NodePdo& pdo : node.eds.nodePdos) {
                // A direction without placed data has no bytes to point at.
                if (pdo.direction == "Rx") {
                    pdo.dataAddress = node.rxDataStart < 0
                                          ? 0
                                          : int32_t(int64_t(kPdoAddressBase) + kPdoOutputByteBase +
                                                    node.rxDataStart + outputOffset);
                    outputOffset += PlacedPdoBytes(pdo);
                } else if (pdo.direction == "Tx") {
                    pdo.dataAddress = node.txDataStart < 0
                                          ? 0
                                          : int32_t(int64_t(kPdoAddressBase) + kPdoInputByteBase +
                                                    node.txDataStart + inputOffset);
                    inputOffset += PlacedPdoBytes(pdo);
                }
            }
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
    for (int32_t n = 0; n < kPdoAreaRows / 2; ++n) {
        table->SetText(n, m_output[size_t(2 * n)]);
        table->SetText(1000 + n, m_input[size_t(2 * n)]);
    }
}

} // namespace qv
