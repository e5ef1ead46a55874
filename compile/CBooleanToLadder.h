#pragma once
// Turns a list of IL statement lines into the networks of a ladder program.
// The caller sets `statements` and `program` and calls Convert, which runs
// five passes over shared work data:
//   1. SplitNetworks   cut the lines into network blocks, build their nodes
//   2. AttachLabels    put label and network comment lines on their networks
//   3. MeasureNetworks node widths and each network's column count
//   4. PlaceNetworks   rows and cells of every network, kept in its block
//   5. EmitRows        replace the rows of `program` by the networks' rows
// The passes work on a copy of the statement lines, and only the last one
// touches `program`: a conversion that fails leaves both as they were. On
// success the caller's lines take the texts the passes left (statement
// comments moved onto their statements and cut again from recorded ones).
// Every intermediate record is released before Convert returns.
#include "compile/ILToLadderRecords.h"
#include "core/ladder/CLadderProgram.h"
#include "core/program/TextEntry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class CBooleanToLadder {
public:
    CBooleanToLadder() = default;
    virtual ~CBooleanToLadder();
    CBooleanToLadder(const CBooleanToLadder&) = delete;
    CBooleanToLadder& operator=(const CBooleanToLadder&) = delete;

    // All five passes; 1 when each returned 1, else 0.
    int32_t Convert();
    // Whether the statements can be drawn for `program` (its kind and SFC
    // block type), without drawing them: passes 1 to 4, then the caller's
    // lines take the texts Convert would leave them. `program` keeps its
    // rows. 1 when each pass returned 1, else 0. The rows the check placed
    // are kept for the next check (ReleaseSpareRows gives them back).
    int32_t CheckDrawable();
    // Pass 1 alone (the IL program's network list): fills `blocks` from a
    // fresh copy of the statements; the caller runs FreeBlocks afterwards.
    // 0 when a block holds an MPP without an MPS before it.
    int32_t SplitNetworks();
    // The first statement of the last network (0 for one network); 0, with
    // start unchanged, when the lines form no network.
    int32_t GetLastBlockStart(int32_t& start);
    // Releases every intermediate record; 1.
    int32_t FreeBlocks();
    // Releases the rows the checks keep for one another.
    void ReleaseSpareRows();

    // ---- Passes 2 to 5, public so that each can be run alone -----------------
    int32_t AttachLabels();
    int32_t MeasureNetworks();
    int32_t PlaceNetworks();
    int32_t EmitRows();

    // ---- Pass 1 pieces -----------------------------------------------------
    // The stack bookkeeping of one statement while networks are cut.
    int32_t TrackStack(const std::string& text, int32_t index);
    // The expression nodes of one statement of block blockIndex; 0 when it
    // has nothing to attach to.
    int32_t AddStatementNode(const std::string& text, int32_t blockIndex);
    // Empties nodes, operandStack, mpsStack and rootNodes.
    void ResetNetworkWork();
    // True when every line of the range is a network comment, begins with
    // "P" or "I", or is NOP or END.
    bool IsRangeEmpty(int32_t first, int32_t last) const;

    // ---- Widths --------------------------------------------------------------
    bool MeasureNode(NetworkBlock& block, int32_t index);
    // Columns of an instruction box or comparison contact token.
    static int32_t TokenWidth(std::string_view token);
    void StretchNode(NetworkBlock& block, int32_t index, int32_t width);

    // ---- Placement and cells -------------------------------------------------
    // Each returns false (the placement fails) when the node cannot be placed
    // or a cell or link would fall outside its row.
    bool PlaceNode(NetworkBlock& block, int32_t index, int32_t column, int32_t row);
    bool SetVerticalLinks(NetworkBlock& block, int32_t column, int32_t firstRow, int32_t lastRow);
    bool PlaceToken(NetworkBlock& block, LogicNode& node, const std::string& token, int32_t column,
                    int32_t row);
    bool FillHorizontalLine(NetworkBlock& block, LogicNode& node, int32_t first, int32_t last, int32_t row);
    // tokenWidth: TokenWidth(token).
    bool PlaceCompareContact(NetworkBlock& block, const std::string& token, int32_t column, int32_t row,
                             int32_t tokenWidth);
    bool PlaceBox(NetworkBlock& block, const std::string& token, int32_t column, int32_t row,
                  int32_t tokenWidth);
    bool PlaceOperandParts(NetworkBlock& block, const std::vector<std::string_view>& parts, int32_t first,
                           int32_t row, LadderCellKind middleKind, LadderCellKind endKind);

    // ---- Set by the caller ---------------------------------------------------
    std::vector<TextEntry>* statements = nullptr; // not owned
    CLadderProgram* program = nullptr;            // not owned
    void* context = nullptr;                      // the SFC editor's; not read here

    // ---- Work data -------------------------------------------------------------
    std::vector<TextEntry> lines;       // the passes' copy of *statements
    std::vector<LineClass> lineClasses; // per line of `lines`, from the cut
    std::vector<std::unique_ptr<NetworkBlock>> blocks;
    LogicNodeList nodes; // of the network being built
    std::vector<StatementNote> networkComments;
    std::vector<StatementNote> labels;
    std::vector<PositionPair> layoutPairs;
    std::vector<PositionPair> branchPairs;
    std::vector<int32_t> operandStack;
    std::vector<int32_t> mpsStack;
    std::vector<int32_t> rootNodes;
    std::vector<int32_t> ldStack;
    std::vector<int32_t> networkStart;
    int32_t continuesPrevious = 0;
    // The parts of the comparison or box being placed, views into its token.
    std::vector<std::string_view> partViews;

private:
    // Pass 1.
    // Cuts a fresh copy of the statements into network blocks (no steps or
    // nodes yet).
    void CutNetworks();
    // The mnemonic of a statement line, as the cut read it.
    std::string_view MnemonicOf(int32_t line) const;
    // TrackStack and AddStatementNode for a line the cut read, and for a
    // statement read.
    int32_t TrackLine(int32_t line);
    int32_t TrackMnemonic(std::string_view mnemonic, int32_t instrClass, int32_t index);
    int32_t AddLineNode(int32_t line, int32_t blockIndex);
    int32_t AddClassifiedNode(const std::string& text, const std::string& mnemonic, int32_t instrClass,
                              int32_t blockIndex);
    void AttachStatementComments();
    int32_t WalkBackEnd(int32_t from, int32_t pendingStart) const;
    int32_t ExtendOverTrailingLines(int32_t last) const;
    void ClosePending(int32_t end, int32_t& pendingStart);
    void SplitTail();
    int32_t NumberSteps();
    void BuildBlockNodes();
    bool LastLineBeginsWithStl(const NetworkBlock& block) const;
    bool PreviousBlockEndsWithStl(int32_t blockIndex) const;
    bool IsSfcActionFirstBlock(int32_t blockIndex) const;

    // Expression nodes.
    int32_t AppendNode();
    void SetToken(int32_t node, size_t slot, std::string token);
    void SetRef(int32_t node, size_t slot, int32_t ref);
    void SetOperator(int32_t node, size_t slot, const char* op, int32_t ref = -1);
    int32_t OutputAnchor() const;
    int32_t MpsAnchor(int32_t node) const;
    int32_t AddContactNode(const std::string& text, const std::string& mnemonic, int32_t instrClass);
    int32_t AddOutputNode(const std::string& text, const std::string& mnemonic, int32_t instrClass,
                          int32_t blockIndex);
    int32_t AddConnectingNode(const std::string& mnemonic, int32_t blockIndex);
    int32_t JoinInSeries(int32_t node);

    // Pass 2.
    void AttachLabel(const StatementNote& label);
    void AttachNetworkComment(const StatementNote& comment);
    bool IsRealBeforeLabel(const NetworkBlock& block, int32_t line) const;
    bool LabelFollows(const NetworkBlock& block, int32_t line) const;
    // True when network comment lines stand between the label at 'line' and
    // the statements after it: the label is a row of its own, drawn above
    // the commented network (as the ladder compile writes such a row).
    bool CommentFollowsLabel(const NetworkBlock& block, int32_t line) const;
    // The label gets a block of its own: another label or a network comment follows it.
    bool LabelStandsAlone(const NetworkBlock& block, int32_t line) const {
        return LabelFollows(block, line) || CommentFollowsLabel(block, line);
    }
    int32_t StepsOfLines(int32_t first, int32_t last) const;

    // Pass 5: cuts the statement comment off a statement line, as the
    // compiled network records it; every line of every block.
    static void CutRecordedComment(TextEntry& line);
    static void CutRecordedComment(TextEntry& line, int32_t instrClass);
    // CutRecordedComment for line `index` of `lines`, with the class the cut
    // read.
    void CutRecordedLine(int32_t index);
    void CutRecordedComments();

    // Pass 4.
    bool PlaceRoot(NetworkBlock& block, size_t rootNumber);
    int32_t ContinuationColumn(NetworkBlock& block, int32_t& row) const;
    int32_t BranchRootRow(NetworkBlock& block, int32_t branchColumn) const;
    bool PlaceBranchEnd(NetworkBlock& block, LogicNode& node, int32_t column, int32_t row);
    bool PlaceRailBranch(NetworkBlock& block, LogicNode& node, int32_t column, int32_t row);
    bool PlaceParallel(NetworkBlock& block, int32_t index, int32_t column, int32_t row);
    void AddLabelAndComments(NetworkBlock& block);
    bool EnsureRows(NetworkBlock& block, int32_t row);
    CLadderCell* CellAt(NetworkBlock& block, int32_t row, int32_t column);
    // A normal row of empty cells. While CheckDrawable runs it is a row an
    // earlier check left, emptied, rather than a new one.
    std::unique_ptr<CLadderRow> NewNormalRow(int32_t cellCount);
    std::unique_ptr<CLadderRow> ReuseSpareRow(int32_t cellCount);

    // The rows of finished checks, kept for the placement of the next one;
    // only checks take them, so none reaches a program.
    std::vector<std::unique_ptr<CLadderRow>> spareRows;
    bool checking = false;
};

} // namespace qv
