/*
 * Condenses one row into a plain copy of its facts: Of asks the row for most of them and
 * ConnectorNumberOf for the number at its two ends.
 */
#include "core/ladder/LadderRowFacts.h"

#include "core/ladder/CLadderRow.h"
#include "platform/ByteString.h"

#include <algorithm>

namespace qv {

LadderRowFacts LadderRowFacts::Of(const CLadderRow& row) {
    LadderRowFacts facts;
    facts.kind = row.kind;
    facts.cellCount = row.CellCount();
    facts.hasLink = row.HasLink();
    facts.continuesNetwork = row.ContinuesNetwork();
    facts.connectorNumber = ConnectorNumberOf(row);
    return facts;
}

int32_t LadderRowFacts::ConnectorNumberOf(const CLadderRow& row) {
    int32_t number = kNoConnector;
    if (!row.IsNormal() || row.cells.empty()) return number;
    const CLadderCell* start = row.CellAtIndex(1);
    if (start && start->kind == CellConnector) number = AtoI(start->text);
    // kNoConnector is the lowest int32_t, so std::max lets an end number replace it: start 3 and
    // end 5 give 5.
    const CLadderCell& last = *row.cells.back();
    if (last.kind == CellConnector) number = std::max(number, AtoI(last.text));
    return number;
}

} // namespace qv
