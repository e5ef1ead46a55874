#pragma once
// Compiles the networks of a ladder program into IL statement lines. One
// object serves one compile: it holds the work copy of the rows and every
// work list, and writes into the program only the results (the compiled
// networks, the step list, the emptied range list) and, on failure, the
// error fields, so that a failed compile changes nothing else.
//
// A network is split into blocks (rungs); each block becomes a graph of
// junctions (the left rail, every chain of vertical links, the output column)
// joined by paths (the cells of one row between two junctions), which is
// checked, written as an infix expression of path tokens with groups and
// stack markers, rewritten, turned into postfix and written out as IL.
//
// Path tokens: "`X000" open contact, "`IX000" closed, "`PX000" rising edge,
// "`FX000" falling edge, "`-= D0 K1" comparison, "`~INVRow4Col2" inverter,
// "?@Y000" coil, "?@IY000" inverted coil, "?MOV K1 D0" any other output; an
// output token carries the row's output comment ("?@Y000<lamp").
// Expression tokens: "&" series, "|" parallel, "(" ")" groups, "%" an output
// follows, "$" push, "#" read, "^" pop. The path texts of a block are kept
// in one list whose strings are reused from block to block; the expression
// lists name them by index (ExprToken).
#include "compile/LadderCompileRecords.h"
#include "core/ladder/CLadderProgram.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qv {

class CVorbixLib;
class LadderJoinUndo;

class CLadderCompiler {
public:
    explicit CLadderCompiler(CLadderProgram& program);

    // The whole compile of the program: the continuation check of every
    // stored range, the joining of wrapped rows, the statement compile;
    // the compiled list is emptied on success. 1, or 0 with the error set.
    // With codeWords, the statements' code words are appended there too.
    static int32_t Compile(CLadderProgram& program, std::vector<uint8_t>* codeWords = nullptr);
    // Takes back what the join of continued rows changed (noted in 'join')
    // and moves the compile error onto the cell of the drawing it came from.
    static void RestoreDrawingAfterFailure(CLadderProgram& program, LadderJoinUndo& join);
    // Compiles every stored range and rebuilds the step list from all
    // compiled networks; 1, or 0 with the error set and nothing else changed.
    int32_t CompileToStatements();
    // CompileToStatements on the stored ranges as they are.
    int32_t CompileStoredNetworks();

    // ---- Networks ------------------------------------------------------------
    // The work copy of all rows: normal rows only, every one maxCells long,
    // output comments moved onto the row that follows them.
    void BuildWorkRows();
    // One stored network, real rows first to last: its blocks compiled and
    // kept in compiledNew.
    int32_t CompileNetwork(int32_t first, int32_t last);
    // The open circuits, misplaced unconditional outputs and outputs fed
    // straight from the rail of the network's work rows.
    int32_t CheckNetworkStructure(int32_t first, int32_t last);
    // The network's blocks: label and block comments, and the rows held
    // together by vertical links.
    int32_t SplitIntoBlocks(int32_t first, int32_t last);
    int32_t CheckBlockRowsConnected(const LadderBlock& block);
    // Keeps compiledNew ordered by first row; notesCollected: the network's
    // note pairs were collected as it was compiled.
    void InsertCompiledNetwork(CompiledNetwork network, bool notesCollected = false);
    // The ";" lines of a network: every device comment of its cells becomes
    // a note pair, and each pair's line follows the statements that use its
    // device as whole words.
    void CollectNotePairs(const CompiledNetwork& network);
    void InsertNoteLines(CompiledNetwork& network);

    // ---- Work rows -------------------------------------------------------------
    // The work row of a real row (the number of normal rows before it).
    int32_t WorkRowOf(int32_t realRow) const;
    // A work row that starts no path and that no link reaches from above;
    // the last work row is never empty.
    bool IsRowEmpty(int32_t workRow) const;
    // Some work row above workRow ends in an STL box.
    bool StlBoxAbove(int32_t workRow) const;
    // The work row whose links reach down into workRow: the one above it,
    // unless a block comment stands in between; null when none.
    const WorkRow* WorkRowAbove(int32_t workRow) const;

    // ---- One block --------------------------------------------------------------
    int32_t CompileBlock(const LadderBlock& block, CompiledNetwork& network);
    int32_t BuildJunctionLists(const LadderBlock& block);
    int32_t SortJunctionLists();
    int32_t TokenizeSegments();
    int32_t CheckJunctions();
    int32_t MergeJunctionLists();
    void SetStlBefore(const LadderBlock& block);
    int32_t CheckBranches();
    void EnumeratePaths();
    int32_t FindJunctionNode(int32_t cell, int32_t row, int32_t* junction, int32_t* node) const;
    // The text of the block's path token at index (marker first).
    const std::string& PathText(int32_t index) const { return m_pathTexts[size_t(index)]; }
    // An expression token for a text: a one-character text is a mark, any
    // other a path token added to the block's list.
    ExprToken MakeToken(std::string_view text);
    std::string TokenText(ExprToken token) const;
    int32_t JunctionReaches(int32_t junction, int32_t node, int32_t target) const;
    void FreeCompileWork();

    // ---- Expression ----------------------------------------------------------------
    int32_t BuildStackRecord();
    // A parallel branch left open right before a stack read or pop.
    int32_t CheckBranchBeforeMarker();
    int32_t BuildExpression(int32_t junction, int32_t node);
    int32_t FindBranchKey(int32_t junction, int32_t node, int32_t* position) const;
    int32_t PlaceBranchMarker(int32_t junction, int32_t node);
    int32_t ResolveGroups();
    int32_t PlaceStackMarkers();
    int32_t EmitBlockStatements(CompiledNetwork& network);

    // ---- The program and the rows -----------------------------------------------
    CLadderProgram& program;
    // When set, the step list is counted by encoding each statement once,
    // and its code words (two bytes each, high byte first) are appended here.
    std::vector<uint8_t>* codeWords = nullptr;
    int32_t maxCells = 0; // N: cells of every work row
    std::vector<WorkRow> workRows;

    // ---- Work lists of the compile --------------------------------------------------
    std::vector<CompiledNetwork> compiledNew; // networks compiled in this run, by first row
    std::vector<LadderBlock> blocks;          // of the network being compiled
    std::vector<NotePair> notePairs;
    int32_t inStl = 0;         // the network under examination stands in an STL step
    int32_t deferredError = 0; // code 21 or 22 waits for the branch check
    int32_t linkedRows = 0;    // rows linked together from work row 0 (SFC action blocks)

    // ---- Work lists of one block ------------------------------------------------------
    std::vector<Junction> junctions; // rail first, output column last
    std::vector<std::vector<Segment>> segments;
    // Per node of every junction, in one list (a junction's nodes from
    // reachedAt[junction] on): the node was reached by a written path.
    std::vector<char> reached;
    std::vector<size_t> reachedAt;
    int32_t stlBefore = 0;
    int32_t blockFirstRow = 0; // row number of the block's first work row
    std::vector<ExprToken> infix;
    std::vector<ExprToken> postfix;
    std::vector<ExprToken> operatorStack;
    std::vector<int32_t> stackRecord;
    int32_t openDepth = 0;
    std::vector<GroupRecord> groupRecords;
    std::vector<JoinRecord> joinRecords;

private:
    // Records the error and returns 0. The column is a cell index of the
    // work row (0 the label cell, -1 the row as a whole); the view turns it
    // into its cursor's column.
    int32_t Fail(int32_t code, int32_t row, int32_t column);
    // An expression that cannot be written as IL (a broken join or stack
    // marker, a TRAN that is not last): the code at the block's first row.
    int32_t FailExpression(int32_t code);
    bool IsSfcBlock(int32_t role) const;
    int32_t OutputJunction() const { return int32_t(junctions.size()) - 1; }
    JunctionNode& Node(int32_t junction, int32_t node) { return junctions[size_t(junction)][size_t(node)]; }
    const JunctionNode& Node(int32_t junction, int32_t node) const {
        return junctions[size_t(junction)][size_t(node)];
    }
    void RebuildNodeIndex();
    // A list from the spares, emptied by a former block but keeping its
    // room, or a new one.
    template <class List> static List TakeSpare(std::vector<List>& spares) {
        if (spares.empty()) return {};
        List list = std::move(spares.back());
        spares.pop_back();
        return list;
    }
    // An empty node list, with the room of one a former block used.
    Junction NewJunction() { return TakeSpare(m_spareJunctions); }
    // Empties every segment list, keeping the lists and their node lists'
    // room for the next block; a segment's node list holding the node.
    void RecycleSegments();
    std::vector<int32_t> NodeList(int32_t node);
    void MergeInto(int32_t from, int32_t into);
    bool IsBridge(int32_t from, int32_t into) const;
    bool ReachesAvoiding(int32_t from, int32_t into) const;
    bool RailPathsMeet(int32_t junction) const;
    bool OutputAloneToOutput(const JunctionNode& node) const;
    bool LaterSegmentLeadsElsewhere(int32_t junction, int32_t segment) const;
    // The ")" tokens that bring the open-group depth back to 'depth',
    // written in front of the last token when keepLast.
    void CloseGroupsTo(int32_t depth, bool keepLast);
    int32_t GroupDepthOf(int32_t junction) const;
    JoinRecord* FindJoinRecord(int32_t junction);
    void Write(char mark) { Write(ExprToken{mark, -1}); }
    void Write(ExprToken token);
    // The path token at index, as the expression holds it.
    ExprToken PathToken(int32_t index) const { return {m_pathTexts[size_t(index)][0], index}; }
    // A new, empty path text at the end of the block's list.
    std::string& NewPathText();
    void RebuildStepList();
    // Appends the statement's code words to codeWords; its word count.
    int32_t Encode(const CVorbixLib& lib, const std::string& statement);

    std::vector<WorkCell> m_workCells; // the cells of every work row, row after row
    std::vector<int32_t> m_workRowOf;  // per real row
    std::vector<char> m_stlBoxAbove;   // per work row
    std::unordered_map<std::string, size_t> m_noteIndex;
    // The node at (cell, row) of the block's rows: junction and node, or -1.
    std::vector<std::pair<int32_t, int32_t>> m_nodeAt;
    int32_t m_indexFirstRow = 0;
    int32_t m_indexRows = 0;
    // Per entry of compiledNew: its note pairs were collected already.
    std::vector<char> m_newNotesCollected;
    // The step list takes the lines of the compiled networks over instead
    // of copying them (the whole compile drops the compiled list).
    bool m_linesMoveToSteps = false;
    // CompileBlock collected the block's note pairs.
    bool m_blockNotesCollected = false;
    // The path texts of the block: the first m_pathTextCount are in use; the
    // strings after them keep their room for the next block.
    std::vector<std::string> m_pathTexts;
    int32_t m_pathTextCount = 0;
    // Room for the parts of a comparison or box text while it is gathered.
    std::string m_elementText;
    std::vector<Junction> m_spareJunctions;
    std::vector<std::vector<int32_t>> m_spareNodeLists;
    // The walk of EnumeratePaths, kept for the next block.
    std::vector<char> m_visited;
    std::vector<int32_t> m_stack;
};

} // namespace qv
