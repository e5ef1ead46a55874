#pragma once
// One state of a ladder program kept for undo and redo, in memory. Rows are
// frozen copies held by shared pointers, and so are the statement lists of
// the compiled networks: a snapshot taken after an edit shares everything
// the edit left unchanged with the snapshot before it, so taking one costs a
// copy of the changed rows and networks.
//
// Finding what changed: when the program is known to have matched the
// snapshot before (a LadderLiveRecord of that moment) and no change since
// went unnoted (CLadderProgram::bulkChangeCount), a row is unchanged while it
// keeps the version it had then, and only rows with a new version are
// looked at; likewise, until a compile (statementChangeCount), a statement
// list still kept where it was holds the same texts. Otherwise every row and
// statement list is compared by content.
#include "core/ladder/CLadderProgram.h"
#include "editors/ladder/LadderLiveRecord.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qv {

class LadderSnapshot {
public:
    // A compiled network with its statement list frozen and shareable.
    struct Network {
        CompiledNetwork head; // statementTexts left empty
        size_t statementCount = 0;
        std::shared_ptr<const std::vector<std::string>> statements;
    };

    // The program's state; rows and networks equal to those of 'previous'
    // (when given) are shared with it rather than copied. 'live', when it
    // holds for the program and 'previous', limits the row comparison to
    // rows whose version changed; when given, it is then set to the program
    // as matching the new state.
    static std::shared_ptr<const LadderSnapshot>
    Take(const CLadderProgram& program, const LadderSnapshot* previous, LadderLiveRecord* live = nullptr);
    // Puts the state back into the program, replacing its whole content. The
    // program's own rows and statement lists that already hold the state's
    // content are kept; 'live', when it holds for the program and the state
    // it names, finds them by version instead of by content. When given, it
    // is then set to the program as matching this state.
    void RestoreInto(CLadderProgram& program, LadderLiveRecord* live = nullptr) const;

    // True when the state holds exactly the program's rows and compiled
    // statements, compared by content (a check for debug builds and tests).
    bool MatchesContent(const CLadderProgram& program) const;

    size_t RowCount() const { return rows.size(); }
    // The frozen row at an index (for tests and measurements).
    const CLadderRow& RowAt(size_t index) const { return *rows[index]; }
    // True when the row object is the one held at that index by 'other'.
    bool SharesRowWith(const LadderSnapshot& other, size_t index) const {
        return index < rows.size() && index < other.rows.size() && rows[index] == other.rows[index];
    }
    size_t NetworkCount() const { return compiledNetworks->size(); }
    // The frozen statement list of compiled network 'index' (for tests).
    const std::vector<std::string>& StatementsAt(size_t index) const {
        return *(*compiledNetworks)[index].statements;
    }

private:
    std::vector<std::shared_ptr<const CLadderRow>> rows;
    std::shared_ptr<const std::vector<Network>> compiledNetworks;
    std::vector<RowRange> networkRanges;
    std::vector<RowRange> rowGroups;
    std::array<int32_t, 7> headerImage{};
    std::array<int32_t, 4> commentDisplayFlags{};
    std::vector<int32_t> narrowRows;
    int32_t convertedRowCells = 0;
    int32_t cursorRow = 0;
    int32_t cursorColumn = 0;
    LadderRowKind cursorRowKind = RowNormal;
    int32_t maxColumns = 0;
    int32_t pendingColumns = 0;
    int32_t nextConnectorNumber = 0;

    // Each returns the versions of the program's rows afterwards. 'live' is
    // given only when it holds.
    std::vector<uint64_t> TakeRows(const CLadderProgram& program, const LadderSnapshot* previous,
                                   const LadderLiveRecord* live);
    // 'live' is given only when it holds for the rows and the statements.
    void TakeNetworks(const CLadderProgram& program, const LadderSnapshot* previous,
                      const LadderLiveRecord* live);
    std::vector<uint64_t> RestoreRows(CLadderProgram& program, const LadderLiveRecord* live) const;
    void RestoreNetworks(CLadderProgram& program, const LadderLiveRecord* live) const;
};

// True when two rows hold the same stored content: kind, comment texts,
// cells with their elements and links (working state such as selection
// marks and device comments is not compared).
bool LadderRowsEqual(const CLadderRow& a, const CLadderRow& b);

} // namespace qv
