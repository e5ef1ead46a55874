// The expression nodes of one statement. The statements of a network are
// evaluated like an instruction list: a contact pushes or joins a partial
// expression on operandStack, ANB and ORB join the two newest, MPS saves a
// branch point that MRD and MPP take up, and an output consumes the current
// expression as a root. A statement that goes on after an output hangs on the
// condition the previous outputs used (its anchor).
#include "compile/CBooleanToLadder.h"
#include "compile/ILStatementClass.h"
#include "core/il/CBooleanProgram.h"
#include "platform/ByteString.h"

namespace qv {

namespace {

enum class ContactForm { Load, Series, Parallel };

ContactForm FormOf(const std::string& mnemonic) {
    if (StartsWith(mnemonic, "LD") || StartsWith(mnemonic, "DLD")) return ContactForm::Load;
    if (StartsWith(mnemonic, "AND") || StartsWith(mnemonic, "DAND") || mnemonic == "ANI")
        return ContactForm::Series;
    return ContactForm::Parallel;
}

std::string_view OperandOf(std::string_view text) {
    const size_t blank = text.find(' ');
    return blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
}

// A leaf's token: its markers, then the text they mark, made in one piece.
std::string MarkedToken(std::string_view markers, std::string_view text) {
    std::string token;
    token.reserve(markers.size() + text.size());
    token.append(markers).append(text);
    return token;
}

constexpr char kContactMarkers[] = {kContactMarker, '\0'};
constexpr char kNegatedMarkers[] = {kContactMarker, 'I', '\0'};
constexpr char kRisingMarkers[] = {kContactMarker, 'P', '\0'};
constexpr char kFallingMarkers[] = {kContactMarker, 'F', '\0'};
constexpr char kCompareMarkers[] = {kContactMarker, '-', '\0'};
constexpr char kDoubleCompareMarkers[] = {kContactMarker, '-', 'D', '\0'};
constexpr char kBoxMarkers[] = {kOutputMarker, '\0'};
constexpr char kCoilMarkers[] = {kOutputMarker, kCoilMarker, '\0'};
constexpr char kInvertedCoilMarkers[] = {kOutputMarker, kCoilMarker, 'I', '\0'};

// The contact marker, then "-" or "-D", then the comparison after its
// LD/AND/OR prefix (LD= D0 K10 gives "`-= D0 K10").
std::string ComparisonToken(std::string_view text) {
    for (std::string_view prefix : {"DLD", "DAND", "DOR"})
        if (StartsWith(text, prefix)) return MarkedToken(kDoubleCompareMarkers, text.substr(prefix.size()));
    for (std::string_view prefix : {"LD", "AND", "OR"})
        if (StartsWith(text, prefix)) return MarkedToken(kCompareMarkers, text.substr(prefix.size()));
    return MarkedToken(kCompareMarkers, text);
}

std::string ContactToken(std::string_view text, int32_t instrClass) {
    switch (instrClass) {
    case InstrKind::NegatedContact:
        return MarkedToken(kNegatedMarkers, OperandOf(text));
    case InstrKind::RisingContact:
        return MarkedToken(kRisingMarkers, OperandOf(text));
    case InstrKind::FallingContact:
        return MarkedToken(kFallingMarkers, OperandOf(text));
    case InstrKind::Comparison:
        return ComparisonToken(text);
    default:
        return MarkedToken(kContactMarkers, OperandOf(text));
    }
}

std::string InverterToken() {
    return std::string(1, kContactMarker) + "~INV";
}

// True when an inverter stands in the series chain of the expression, outside
// any parallel branch. The drawing inverts everything left of an inverter up
// to the start of its branch or the rail, the statement list only its own
// block: such a block drawn in series after something else would invert more.
bool SeriesChainHasInverter(const LogicNodeList& list, int32_t node) {
    if (node < 0 || node >= int32_t(list.size())) return false;
    const LogicNode& n = list[size_t(node)];
    if (n.slotKind[0] == SlotKind::Token) return n.slotToken[0] == InverterToken();
    if (n.IsRef(0) && n.IsOperator(1, "&") && n.IsRef(2))
        return SeriesChainHasInverter(list, n.slotNode[0]) || SeriesChainHasInverter(list, n.slotNode[2]);
    if (n.IsRef(0) && n.IsOperator(1, "$")) return SeriesChainHasInverter(list, n.slotNode[0]);
    return false;
}

} // namespace

void CBooleanToLadder::ResetNetworkWork() {
    nodes.clear();
    operandStack.clear();
    mpsStack.clear();
    rootNodes.clear();
}

int32_t CBooleanToLadder::AppendNode() {
    nodes.emplace_back();
    return int32_t(nodes.size()) - 1;
}

void CBooleanToLadder::SetToken(int32_t node, size_t slot, std::string token) {
    LogicNode& n = nodes[size_t(node)];
    n.slotKind[slot] = SlotKind::Token;
    n.slotToken[slot] = std::move(token);
}

void CBooleanToLadder::SetRef(int32_t node, size_t slot, int32_t ref) {
    LogicNode& n = nodes[size_t(node)];
    n.slotKind[slot] = SlotKind::NodeRef;
    n.slotNode[slot] = ref;
}

void CBooleanToLadder::SetOperator(int32_t node, size_t slot, const char* op, int32_t ref) {
    LogicNode& n = nodes[size_t(node)];
    n.slotKind[slot] = SlotKind::Operator;
    n.slotOperator[slot] = op[0];
    n.slotNode[slot] = ref;
}

int32_t CBooleanToLadder::OutputAnchor() const {
    // Each output adds its leaf and its output or continuation node, so the
    // first output of a run sits 2 after its condition.
    size_t k = rootNodes.size() - 1;
    while (k > 0 && rootNodes[k] == rootNodes[k - 1] + 2)
        --k;
    return rootNodes[k] - 2;
}

int32_t CBooleanToLadder::MpsAnchor(int32_t node) const {
    int32_t value = node - 3;
    for (size_t k = rootNodes.size(); k >= 2 && value == rootNodes[k - 2]; --k) {
        value -= 2;
        if (value < 0) {
            value += 2;
            break;
        }
    }
    return value;
}

int32_t CBooleanToLadder::AddStatementNode(const std::string& text, int32_t blockIndex) {
    int32_t instrClass = InstrKind::Block;
    std::string_view mnemonic;
    ClassifyStatement(text, instrClass, mnemonic);
    return AddClassifiedNode(text, std::string(mnemonic), instrClass, blockIndex);
}

int32_t CBooleanToLadder::AddLineNode(int32_t line, int32_t blockIndex) {
    return AddClassifiedNode(lines[size_t(line)].text, std::string(MnemonicOf(line)),
                             lineClasses[size_t(line)].instrClass, blockIndex);
}

int32_t CBooleanToLadder::AddClassifiedNode(const std::string& text, const std::string& mnemonic,
                                            int32_t instrClass, int32_t blockIndex) {
    if (mnemonic.empty()) return 1;
    if (IsContactClass(instrClass) || instrClass == InstrKind::Inversion)
        return AddContactNode(text, mnemonic, instrClass);
    if (IsOutputClass(instrClass) || (instrClass == InstrKind::Block && mnemonic == "TRAN"))
        return AddOutputNode(text, mnemonic, instrClass, blockIndex);
    if (mnemonic == "ANB" || mnemonic == "ORB" || mnemonic == "MPS" || mnemonic == "MRD" || mnemonic == "MPP")
        return AddConnectingNode(mnemonic, blockIndex);
    AppendNode(); // a statement the drawing has no element for
    return 1;
}

int32_t CBooleanToLadder::JoinInSeries(int32_t node) {
    if (!operandStack.empty()) {
        const int32_t series = AppendNode();
        SetRef(series, 0, operandStack.back());
        SetOperator(series, 1, "&");
        SetRef(series, 2, node);
        operandStack.back() = series;
        return 1;
    }
    if (!rootNodes.empty()) {
        const int32_t continuation = AppendNode();
        SetOperator(continuation, 0, "(", OutputAnchor());
        SetRef(continuation, 1, node);
        operandStack.push_back(continuation);
        return 1;
    }
    return 0;
}

int32_t CBooleanToLadder::AddContactNode(const std::string& text, const std::string& mnemonic,
                                         int32_t instrClass) {
    const int32_t leaf = AppendNode();
    if (instrClass == InstrKind::Inversion) {
        SetToken(leaf, 0, InverterToken());
        return JoinInSeries(leaf);
    }
    SetToken(leaf, 0, ContactToken(text, instrClass));
    switch (FormOf(mnemonic)) {
    case ContactForm::Load:
        operandStack.push_back(leaf);
        return 1;
    case ContactForm::Series:
        return JoinInSeries(leaf);
    case ContactForm::Parallel:
        break;
    }
    if (operandStack.empty()) return 0;
    const int32_t parallel = AppendNode();
    SetRef(parallel, 0, operandStack.back());
    SetOperator(parallel, 1, "|");
    SetRef(parallel, 2, leaf);
    operandStack.back() = parallel;
    return 1;
}

int32_t CBooleanToLadder::AddOutputNode(const std::string& text, const std::string& mnemonic,
                                        int32_t instrClass, int32_t blockIndex) {
    const int32_t leaf = AppendNode();
    if (instrClass == InstrKind::Output)
        SetToken(leaf, 0, MarkedToken(kCoilMarkers, OperandOf(text)));
    else if (instrClass == InstrKind::InvertedOutput)
        SetToken(leaf, 0, MarkedToken(kInvertedCoilMarkers, OperandOf(text)));
    else if (instrClass == InstrKind::Block)
        SetToken(leaf, 0, MarkedToken(kCoilMarkers, "TRAN")); // a TRAN carrying a statement comment
    else
        SetToken(leaf, 0, MarkedToken(kBoxMarkers, text));

    const bool standalone = FindStandaloneInstruction(mnemonic) >= 0;
    const bool isBoxOrFlow = instrClass == InstrKind::WithOperands ||
                             instrClass == InstrKind::WithoutOperands || instrClass == InstrKind::End;
    // A standalone instruction takes no condition.
    if (isBoxOrFlow && standalone && !operandStack.empty()) return 0;

    if (!operandStack.empty()) {
        const int32_t out = AppendNode();
        SetRef(out, 0, operandStack.back());
        SetOperator(out, 1, "%");
        SetRef(out, 2, leaf);
        operandStack.pop_back();
        rootNodes.push_back(out);
        return 1;
    }
    if (!rootNodes.empty()) {
        // The output shares the condition of the outputs before it.
        const int32_t node = AppendNode();
        if (standalone) {
            SetOperator(node, 0, "%");
            SetRef(node, 1, leaf);
        } else {
            SetOperator(node, 0, "(", OutputAnchor());
            SetRef(node, 1, leaf);
        }
        rootNodes.push_back(node);
        return 1;
    }
    const bool onRail = instrClass != InstrKind::Block && (standalone || IsSfcActionFirstBlock(blockIndex) ||
                                                           PreviousBlockEndsWithStl(blockIndex));
    if (!onRail) return 0;
    const int32_t node = AppendNode();
    SetOperator(node, 0, "%");
    SetRef(node, 1, leaf);
    rootNodes.push_back(node);
    return 1;
}

int32_t CBooleanToLadder::AddConnectingNode(const std::string& mnemonic, int32_t blockIndex) {
    const int32_t n = AppendNode();
    if (mnemonic == "ORB" || mnemonic == "ANB") {
        const bool orb = mnemonic == "ORB";
        // A block that inverts its own result cannot be drawn in series after
        // another: the network is not drawable rather than drawn wrong.
        if (!orb && !operandStack.empty() && SeriesChainHasInverter(nodes, operandStack.back())) {
            const bool fromRail = operandStack.size() == 1 && !rootNodes.empty() && OutputAnchor() < 0;
            if (!fromRail) return 0;
        }
        if (operandStack.size() >= 2) {
            const int32_t top = operandStack.back();
            operandStack.pop_back();
            SetRef(n, 0, operandStack.back());
            SetOperator(n, 1, orb ? "|" : "&");
            SetRef(n, 2, top);
            operandStack.back() = n;
            return 1;
        }
        if (orb || operandStack.size() != 1 || rootNodes.empty()) return 0;
        // ANB with one open block after an output: the block goes on in
        // series after the outputs' condition.
        const int32_t anchor = OutputAnchor();
        SetOperator(n, 0, "(", anchor == -1 ? kRailAnchor : anchor);
        SetOperator(n, 1, "&");
        SetRef(n, 2, operandStack.back());
        operandStack.back() = n;
        return 1;
    }
    if (mnemonic == "MPS") {
        if (!operandStack.empty()) {
            mpsStack.push_back(operandStack.back());
            SetRef(n, 0, operandStack.back());
            SetOperator(n, 1, "$");
            operandStack.back() = n;
            return 1;
        }
        int32_t anchor = kRailAnchor;
        if (!rootNodes.empty())
            anchor = MpsAnchor(n);
        else if (!IsSfcActionFirstBlock(blockIndex) && !PreviousBlockEndsWithStl(blockIndex))
            return 0;
        SetOperator(n, 0, "(", anchor);
        SetOperator(n, 1, "$");
        operandStack.push_back(n);
        mpsStack.push_back(n);
        return 1;
    }
    // MRD and MPP take up the branch point of the newest MPS.
    if (mpsStack.empty()) return 0;
    SetOperator(n, 0, mnemonic == "MRD" ? "#" : "^", mpsStack.back());
    if (mnemonic == "MPP") mpsStack.pop_back();
    operandStack.push_back(n);
    return 1;
}

bool CBooleanToLadder::PreviousBlockEndsWithStl(int32_t blockIndex) const {
    if (blockIndex <= 0 || size_t(blockIndex) > blocks.size()) return false;
    const NetworkBlock& previous = *blocks[size_t(blockIndex) - 1];
    for (int32_t j = previous.lastStatement; j >= previous.firstStatement; --j) {
        const TextEntry& line = lines[size_t(j)];
        if (line.kind == BoolRowStatement) return StartsWith(TrimLeft(line.text), "STL");
    }
    return false;
}

bool CBooleanToLadder::IsSfcActionFirstBlock(int32_t blockIndex) const {
    return blockIndex == 0 && program && program->programKind == ProgramSfcBlock &&
           program->sfcBlockType == 2;
}

} // namespace qv
