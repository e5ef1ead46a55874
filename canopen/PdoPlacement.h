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
// over another node's label: a node that finds no room is refused, and a
// node stored on another's bytes (a project saved when the placement
// counted fewer bytes for a PDO) or running past the end of its area (a
// file edited or damaged) is placed anew or taken out, and said so. The
// starts are where a node's data lie: PDO addresses stored otherwise are
// made to follow them, and said so.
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
// A PDO of more than 8 bytes: the node, the PDO and its bytes.
inline constexpr int32_t kMsgPlacePdoTooLong = 69470;
// More than 15 bytes in one direction: the node, the direction, its bytes.
inline constexpr int32_t kMsgPlaceDirectionTooLong = 69494;
// The download's refusals of a node whose data run past their area (the
// node, the direction, its bytes, the start and the area's last byte) and
// of a PDO whose PLC address is not where its node's start puts it (the
// node, the PDO, the byte its address names and the byte of the start).
inline constexpr int32_t kMsgCanDataPastEnd = 69496;
inline constexpr int32_t kMsgCanAddressAstray = 69497;

// A refusal: the message and, for 63046, the first and last W number; for
// a PDO too long, the node, the PDO and its bytes; for a direction too
// long, the node, the direction ("Rx", "Tx") and its bytes.
struct PdoPlacementRefusal {
    int32_t message = 0;
    int32_t firstWord = 0;
    int32_t lastWord = 0;
    int32_t nodeId = 0;
    std::string pdoName;
    int32_t bytes = 0;
};

// The message box text of a refusal.
std::string PdoPlacementRefusalText(const PdoPlacementRefusal& refusal);

// A node stored on bytes that a node before it in the network holds, or
// whose data ran past the end of their area (W999, W1999): in each area
// where it was, the other node and the first byte both held (or, past the
// end, the area's last byte) and where its data of that area now start
// (first fit); or, when one of its areas found no room, that area alone with
// newRow empty: the node was taken out of the placement. A node whose
// places were sound but whose PDOs' PLC addresses did not follow them has
// no areas and is readdressed: its addresses now follow its starts.
struct PdoPlacementMove {
    struct Area {
        int32_t otherNodeId = 0;
        std::string sharedRow; // the first byte both held, "W1001_H"; past the end: "W999_H"
        std::string newRow;
        bool pastEnd = false; // the data ran past the end of the area

        bool operator==(const Area&) const = default;
    };
    int32_t nodeId = 0;
    std::vector<Area> areas; // output before input
    bool readdressed = false;

    bool TakenOut() const { return areas.size() == 1 && areas[0].newRow.empty(); }
    bool operator==(const PdoPlacementMove&) const = default;
};

// The message that tells the user of the moves, a line for each node.
std::string PdoPlacementMovesText(const std::vector<PdoPlacementMove>& moves);

// Two placed nodes whose data share a byte, as the download would send
// them: the first byte they share and the ids, in network order.
struct PdoDataOverlap {
    int32_t firstNodeId = 0;
    int32_t secondNodeId = 0;
    std::string row;
};
// The first such pair of the network's slaves; empty row when none.
PdoDataOverlap FindPdoDataOverlap(const std::vector<CNetworkNode>& nodes);

// The bytes a PDO's data take on the W words: its mapped length, the bytes
// the device sends or receives (dummy entries and entries of single bits
// included); a stored length outside the area counts as 0 or the area.
int32_t PlacedPdoBytes(const NodePdo& pdo);

// The PLC address of each of the node's PDOs, in list order, with the
// node's data from its Rx and Tx starts: an "Rx" PDO's first byte in the
// output area, a "Tx" PDO's in the input area, each direction's PDOs one
// after the other; 0 for a PDO without data or of a direction not placed;
// a PDO of another direction keeps its own.
std::vector<int32_t> PdoDataAddresses(const CNetworkNode& node);

// The download's refusals of a node stored with its data in the wrong
// place (a file edited or damaged): the message and its text naming the
// node; message 0 when the places are sound. PastEndFault: the node's data
// of a direction run past the end of their area (W999, W1999).
// AddressFault: a PDO with data has a PLC address other than where its
// node's start puts it.
struct PdoPlacementFault {
    int32_t message = 0;
    std::string text;
};
PdoPlacementFault PastEndFault(const CNetworkNode& node);
PdoPlacementFault AddressFault(const CNetworkNode& node);

// A node carries at most this many bytes in one direction: the gateway
// takes a node's bytes of each direction as one hexadecimal digit.
inline constexpr int32_t kMaxNodeDirectionBytes = 15;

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

    // The stored nodes that lay on another's bytes or ran past their area,
    // in network order, then those readdressed.
    const std::vector<PdoPlacementMove>& Moves() const { return m_moves; }

    // The placement into the network: every node unmapped first, then the
    // mapped ones with their starts and their PDOs' PLC addresses; the
    // available ones get PLC address 0 in every PDO.
    void Apply(std::vector<CNetworkNode>& nodes) const;
    // The labels of every word's two bytes become the note of W0-W1999
    // (class key 12): one label when both bytes hold it or the high byte is
    // free, else each byte's named; an empty word removes the note.
    void WriteNotes(CDeviceCommentStore& notes) const;

private:
    // Writes the labels of the stored nodes at their starts; those stored
    // on bytes an earlier node holds, or running past their area, are
    // placed anew after the others; the PDO addresses of the rest are
    // checked against their starts.
    void SettleStoredNodes();
    // Empties the rows from start that hold the labels, no other.
    static void ClearLabels(std::vector<std::string>& rows, int32_t start,
                            const std::vector<std::string>& labels);
    // Lowest row of a run of count free rows; -1 when there is none.
    static int32_t FirstFit(const std::vector<std::string>& rows, size_t count);
    static bool RowsFree(const std::vector<std::string>& rows, int32_t from, int32_t count);
    static void WriteLabels(std::vector<std::string>& rows, int32_t from,
                            const std::vector<std::string>& labels);

    std::vector<CNetworkNode> m_available;
    std::vector<CNetworkNode> m_mapped;
    std::vector<std::string> m_output;
    std::vector<std::string> m_input;
    std::vector<PdoPlacementMove> m_moves;
};

// A network taken as it was stored (a project opened, a network uploaded or
// scanned): its nodes stored on another's bytes placed anew or taken out
// (nodes rewritten), and the W notes of the placement, which live only
// while the project is open, made again. The message of the moves; "" when
// none moved.
std::string SettleStoredPlacement(std::vector<CNetworkNode>& nodes, CDeviceCommentStore& notes);

} // namespace qv
