#pragma once
// Where the slaves' PDO data lie in the controller's W words: every output
// byte (RxPDO data, sent to a node) on a byte of W0-W999, every input byte
// (TxPDO data, received from a node) on a byte of W1000-W1999. Row r of an
// area is the low byte of its word r / 2 when r is even, the high byte when
// odd; a row holds the label of the PDO data byte placed there and is free
// while its label is empty.
//
// The model works on copies of the slaves: placing a node puts it first fit
// (or in its block of 60 rows by node id), taking it back frees its rows,
// and Apply writes the placement and the PDOs' PLC addresses into the
// network, WriteNotes the labels into the W notes. Nothing is ever written
// over another node's label: a node that finds no room is refused.
#include "document/CNetworkNode.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

class CDeviceCommentStore;

inline constexpr int32_t kPdoAreaRows = 2000;
inline constexpr int32_t kPdoBlockRows = 60;
inline constexpr int32_t kPdoOutputByteBase = 0x57B0;
inline constexpr int32_t kPdoInputByteBase = 0x5F80;
inline constexpr int32_t kPdoAddressBase = 1 << 24;
inline constexpr int32_t kWNotesClassKey = 12;

inline constexpr int32_t kMsgPlaceNodeId = 62977;    // the node id must be 1-32
inline constexpr int32_t kMsgPlaceBlockUsed = 63046; // "W%d到W%d已被其他节点使用!"
inline constexpr int32_t kMsgPlaceNoRoom = 69451;
inline constexpr int32_t kMsgPlaceBlockTooLong = 69452;

// A refusal: the message and, for 63046, the first and last W number.
struct PdoPlacementRefusal {
    int32_t message = 0;
    int32_t firstWord = 0;
    int32_t lastWord = 0;
};

// The message box text of a refusal.
std::string PdoPlacementRefusalText(const PdoPlacementRefusal& refusal);

// The bytes a PDO's data take on the W words: its mapped length, the bytes
// the device sends or receives (dummy entries and entries of single bits
// included); a stored length outside the area counts as 0 or the area.
int32_t PlacedPdoBytes(const NodePdo& pdo);

// The labels of a node's output ("Rx") and input ("Tx") data bytes, in the
// order of its PDOs: one per byte of each PDO, labelled with the first named
// entry whose bits lie in it, "[017] RxPDO-Controlword", or with the PDO
// when none does ("[017] TxPDO 1": a dummy entry, an object without a
// name).
std::vector<std::string> BuildRxLabels(const CNetworkNode& node);
std::vector<std::string> BuildTxLabels(const CNetworkNode& node);

class PdoPlacement {
public:
    // The slaves of the network (element 0, the master, excepted): placed
    // ones as mapped nodes with their starts and labels, the others
    // available with starts -1.
    explicit PdoPlacement(const std::vector<CNetworkNode>& nodes);

    const std::vector<CNetworkNode>& Available() const { return m_available; }
    const std::vector<CNetworkNode>& Mapped() const { return m_mapped; }
    // Row labels of the output and input areas ("" for a free row).
    const std::vector<std::string>& OutputRows() const { return m_output; }
    const std::vector<std::string>& InputRows() const { return m_input; }
    // "W%d_L" / "W%d_H" of a row; input rows from W1000.
    static std::string RowName(int32_t row, bool input);

    // Places available node i; message 0 when it was placed.
    PdoPlacementRefusal Place(size_t i, bool blocksByNodeId);
    // Takes mapped node i back into the available nodes.
    void TakeBack(size_t i);

    // The placement into the network: every node unmapped first, then the
    // mapped ones with their starts and their PDOs' PLC addresses; the
    // available ones get PLC address 0 in every PDO.
    void Apply(std::vector<CNetworkNode>& nodes) const;
    // The label of every word's low byte becomes the note of W0-W1999 (class
    // key 12); an empty label removes the note.
    void WriteNotes(CDeviceCommentStore& notes) const;

private:
    // Lowest row of a run of count free rows; -1 when there is none.
    static int32_t FirstFit(const std::vector<std::string>& rows, size_t count);
    static bool RowsFree(const std::vector<std::string>& rows, int32_t from, int32_t count);
    static void WriteLabels(std::vector<std::string>& rows, int32_t from,
                            const std::vector<std::string>& labels);

    std::vector<CNetworkNode> m_available;
    std::vector<CNetworkNode> m_mapped;
    std::vector<std::string> m_output;
    std::vector<std::string> m_input;
};

} // namespace qv
