#pragma once
// The few numbers of a ladder row that the program derives its row groups,
// next connector number and widest row from. The derivations read them from
// the rows themselves, or from the facts a block's reader noted while each
// row's cells were at hand: a large program read then needs no second walk
// over every row and cell.
#include "core/ladder/LadderTypes.h"

#include <cstdint>
#include <limits>

namespace qv {

class CLadderRow;

struct LadderRowFacts {
    // No connector at either end of the row.
    static constexpr int32_t kNoConnector = std::numeric_limits<int32_t>::min();

    static LadderRowFacts Of(const CLadderRow& row);
    // The connectorNumber of a row.
    static int32_t ConnectorNumberOf(const CLadderRow& row);

    bool IsNormal() const { return kind == RowNormal; }

    LadderRowKind kind = RowNormal;
    int32_t cellCount = 0;
    bool hasLink = false;          // a cell carries a vertical link (CLadderRow::HasLink)
    bool continuesNetwork = false; // CLadderRow::ContinuesNetwork
    // The highest number of the connectors in the row's column 0 and last
    // cell; kNoConnector when neither is a connector.
    int32_t connectorNumber = kNoConnector;
};

} // namespace qv
