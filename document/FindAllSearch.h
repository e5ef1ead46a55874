#pragma once
// The search over every program of the project: each place where a device,
// an instruction or a whole statement occurs, in program-list order.
#include "document/FindAllText.h"
#include "document/ProgramEntry.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// A hit's text holds at most 99 bytes (a 100-byte zero-terminated field).
inline constexpr size_t kFindHitTextBytes = 99;

struct FindHit {
    int32_t kind = ProgramKind::IL;
    int32_t program = 0; // index in the program list
    // What the steps column shows: IL the row's step address, ladder the
    // first step of the compiled network holding the row (-1 when none), FBD
    // the network index.
    int32_t step = 0;
    int32_t row = 0;    // IL and ladder row; FBD network index
    int32_t column = 0; // ladder column; FBD element index; IL 0
    int32_t blockColumn = 0;
    int32_t blockRow = 0;
    int32_t nodeColumn = 0;
    int32_t nodeRow = 0;
    std::string text;

    bool operator==(const FindHit&) const = default;
};

// The hit of a find in a program of the list: row and column as the kind
// has them (an SFC program: the chart node, kept as nodeRow and nodeColumn
// too).
inline FindHit MakeProgramHit(int32_t kind, int32_t program, int32_t row, int32_t column) {
    FindHit hit;
    hit.kind = kind;
    hit.program = program;
    hit.row = row;
    hit.column = column;
    if (kind == ProgramKind::SFC) {
        hit.nodeRow = row;
        hit.nodeColumn = column;
    }
    return hit;
}

// Every hit of the typed text. The programs' cursors are left where they
// were. An empty list when nothing matches or the text normalises to "".
std::vector<FindHit> FindInAllPrograms(std::vector<ProgramEntry>& programs, std::string_view typedText,
                                       const StatementCheck& isValidStatement = LibraryAcceptsStatement);

} // namespace qv
