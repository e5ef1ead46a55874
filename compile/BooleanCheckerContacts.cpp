// The checker's rules on what statements do with the logic result: the
// contact blocks that outputs consume, devices driven twice, high-speed
// inputs and pulse outputs claimed twice, and OR written straight after an
// output.
#include "compile/CBooleanChecker.h"

#include "compile/ILStatementWords.h"
#include "core/catalogue/InstrQueries.h"
#include "core/controller/ControllerModel.h"
#include "core/statement/StatementText.h"
#include "platform/ByteString.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <unordered_set>

namespace qv {

namespace {

constexpr int32_t kCodeBlockStructure = 20;
constexpr int32_t kCodeDoubleOutput = 26;
constexpr int32_t kCodeInputTwice = 29;
constexpr int32_t kCodePulseOutputTwice = 30;
constexpr int32_t kCodePulseOutputShared = 31;
constexpr int32_t kCodeOrAfterOutput = 32;

constexpr int32_t kMaxOpenBlocks = 8;

// The contact groups of the block rule. The edge contacts ANDP, ANDF, ORP and
// ORF belong to none: the rule lets them pass unchecked.
enum class ContactGroup { None, Load, Or, And };

// The table is built on the first call and keyed by views of string literals, which last as long
// as the program. A mnemonic not listed, be it an output or an edge contact like ANDP, gives None.
ContactGroup GroupOf(std::string_view mnemonic) {
    static const std::unordered_map<std::string_view, ContactGroup> kGroups = [] {
        std::unordered_map<std::string_view, ContactGroup> groups;
        for (std::string_view m :
             {"LD",   "LDI",   "LDP",   "LDF",    "LD>",   "LDP>",   "LD<",   "LDP<",  "LD=",  "LDP=",
              "LD>=", "LDP>=", "LD<=",  "LDP<=",  "LD<>",  "LDP<>",  "DLD>",  "DLDP>", "DLD<", "DLDP<",
              "DLD=", "DLDP=", "DLD>=", "DLDP>=", "DLD<=", "DLDP<=", "DLD<>", "DLDP<>"})
            groups.emplace(m, ContactGroup::Load);
        for (std::string_view m :
             {"OR",    "ORI",   "OR>",   "ORP>",   "OR<",   "ORP<",   "OR=",   "ORP=",  "OR>=",
              "ORP>=", "OR<=",  "ORP<=", "OR<>",   "ORP<>", "DOR=",   "DORP=", "DOR<",  "DORP<",
              "DOR>",  "DORP>", "DOR<=", "DORP<=", "DOR>=", "DORP>=", "DOR<>", "DORP<>"})
            groups.emplace(m, ContactGroup::Or);
        for (std::string_view m :
             {"AND",    "ANI",    "AND>",   "ANDP>",   "AND<",   "ANDP<",   "AND=",   "ANDP=",  "AND>=",
              "ANDP>=", "AND<=",  "ANDP<=", "AND<>",   "ANDP<>", "DAND=",   "DANDP=", "DAND<",  "DANDP<",
              "DAND>",  "DANDP>", "DAND<=", "DANDP<=", "DAND>=", "DANDP>=", "DAND<>", "DANDP<>"})
            groups.emplace(m, ContactGroup::And);
        return groups;
    }();
    const auto it = kGroups.find(mnemonic);
    return it == kGroups.end() ? ContactGroup::None : it->second;
}

// The words of a statement, split at blanks.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    size_t pos = 0;
    while ((pos = text.find_first_not_of(' ', pos)) != std::string_view::npos) {
        // The last word has no blank after it: find gives npos, which min turns into the end of
        // the text. Runs of blanks yield no empty words.
        const size_t end = std::min(text.find(' ', pos), text.size());
        words.push_back(text.substr(pos, end - pos));
        pos = end;
    }
    return words;
}

// Hexadecimal digits from the start of the text, up to the first other
// character; 0 when there are none.
int64_t ReadHex(std::string_view text) {
    int64_t value = 0;
    for (char c : text) {
        if (!IsHexDigit(c)) break;
        const int32_t digit = IsAsciiDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10;
        // Digits past this bound are dropped, which keeps the value far below the int64_t limit
        // however long the text is.
        if (value < (int64_t(1) << 40)) value = value * 16 + digit;
    }
    return value;
}

// The high-speed inputs as bits: X000 to X005 bits 0 to 5, X010 to X013 bits
// 6 to 9.
constexpr uint32_t In(int32_t bit) {
    return uint32_t(1) << bit;
}

// The inputs each high-speed counter takes.
struct CounterInputsRow {
    int32_t counter;
    uint32_t inputs;
};
// Two counters whose masks share a bit clash: C235 and C241 both take X000, while C235 and C236
// have no input in common.
constexpr CounterInputsRow kCounterInputs[] = {
    {235, In(0)},
    {236, In(1)},
    {237, In(2)},
    {238, In(3)},
    {239, In(4)},
    {240, In(5)},
    {241, In(0) | In(1)},
    {242, In(2) | In(3)},
    {243, In(4) | In(5)},
    {244, In(0) | In(1) | In(4)},
    {245, In(2) | In(3) | In(5)},
    {246, In(0) | In(1)},
    {247, In(0) | In(1) | In(2)},
    {248, In(3) | In(4) | In(5)},
    {249, In(1) | In(2) | In(3) | In(5)},
    {250, In(2) | In(3)},
    {251, In(0) | In(1)},
    {252, In(0) | In(1) | In(2)},
    {253, In(2) | In(3) | In(4)},
    {254, In(0) | In(1) | In(2) | In(5)},
    {255, In(4) | In(5)},
    {500, In(6)},
    {501, In(7)},
    {502, In(8)},
    {503, In(9)},
    {504, In(6) | In(7)},
    {505, In(8) | In(9)},
    {506, In(6) | In(7)},
    {507, In(6) | In(7) | In(8)},
    {508, In(8) | In(9)},
};

uint32_t CounterInputs(int32_t counter) {
    for (const CounterInputsRow& row : kCounterInputs)
        if (row.counter == counter) return row.inputs;
    return 0;
}

// C250 and C255 count only from family 4 on, and C500 to C508 on family 5 alone. Counters turned
// down here claim no inputs.
bool CounterCounts(int32_t counter, int32_t family) {
    if (counter >= 235 && counter <= 255) return family >= 4 || (counter != 250 && counter != 255);
    return family == 5 && counter >= 500 && counter <= 508;
}

// The input bit of "X000" to "X005" (and "X010" to "X013" on family 5), -1
// for any other operand.
int32_t HighSpeedInput(std::string_view operand, int32_t family) {
    static constexpr std::array<std::string_view, 10> kInputs{"X000", "X001", "X002", "X003", "X004",
                                                              "X005", "X010", "X011", "X012", "X013"};
    const size_t count = family == 5 ? 10 : 6;
    for (size_t i = 0; i < count; ++i)
        if (operand == kInputs[i]) return int32_t(i);
    return -1;
}

// The input of an interrupt label (I001 X000, I100 X001, IA00 X010), -1 for
// a label that selects none.
int32_t InterruptInput(std::string_view label) {
    const int64_t value = ReadHex(label.substr(1));
    if ((value & 0xFF) > 1) return -1;
    const int64_t input = value >> 8;
    if (input >= 0 && input <= 5) return int32_t(input);
    if (input >= 0xA && input <= 0xD) return int32_t(input - 0xA + 6);
    return -1;
}

// These instructions name their pulse output in the last operand, as in PLSY K1000 K0 Y000.
bool IsPulseOutputLast(std::string_view m) {
    return m == "PLSY" || m == "DPLSY" || m == "PWM" || m == "PLSR" || m == "DPLSR" || m == "ZRN" ||
           m == "DZRN" || m == "DPTPO";
}

// Here one more operand follows the pulse output, as in DRVI K1000 K500 Y000 Y004.
bool IsPulseOutputSecondLast(std::string_view m) {
    return m == "PLSV" || m == "DPLSV" || m == "DRVI" || m == "DDRVI" || m == "DRVA" || m == "DDRVA" ||
           m == "DCLLM" || m == "DVSPO" || m == "CSFO";
}

bool IsAxisPairInstruction(std::string_view m) {
    return m == "DPPMI" || m == "DPPMA" || m == "DCWI" || m == "DCWA" || m == "DCIMI" || m == "DCIMA";
}

} // namespace

// With only statements in the list, entry i - 1 is the statement before, however many other rows
// lie between; CheckBlockStructure reports on it.
void CBooleanChecker::CopyStatementRows() {
    m_statementRows.clear();
    m_statementRows.reserve(size_t(RowCount()));
    for (int32_t row = 0; row < RowCount(); ++row)
        if (IsStatement(row)) m_statementRows.push_back(row);
}

// Follows the contact blocks with a counter instead of a real stack. LD X000, LD X001, ORB, OUT
// Y000 takes the depth through 1, 2, 1 and 0. The output leaves both flags set, so a second OUT
// may follow at once on the same result, and a contact may extend it. An MPS without a result, and
// an MPP or MRD inside an open block, end the rule; after other errors it goes on.
void CBooleanChecker::CheckBlockStructure() {
    CopyStatementRows();
    int32_t depth = 0;   // open contact blocks
    bool output = false; // an output or STL written, no LD-type contact since
    bool branch = false; // an output just written: AND or OR may open a block
    const auto report = [this](int32_t row) { AddError(kCodeBlockStructure, row); };
    size_t nextProgram = 0; // the first of programStarts not yet reached
    for (size_t i = 0; i < m_statementRows.size(); ++i) {
        const int32_t statement = m_statementRows[i];
        // Relies on programStarts being in ascending order. The inner loop also passes starts that
        // have no statement of their own before this one.
        if (nextProgram < programStarts.size() && statement >= programStarts[nextProgram]) {
            while (nextProgram < programStarts.size() && statement >= programStarts[nextProgram])
                ++nextProgram;
            // The program before ends here: its open block is its own
            // error, and this one starts as the list does.
            if (depth > 0 && i > 0) report(m_statementRows[i - 1]);
            depth = 0;
            output = false;
            branch = false;
        }
        const std::string_view mnemonic = MnemonicAt(statement);
        const ContactGroup group = GroupOf(mnemonic);
        // The branch flag lets a contact after an output open a block of its own.
        const auto openFromBranch = [&] {
            // After LD X000, OUT Y000 an AND X001 opens a block at depth 1, which the next output
            // closes. This uses up the flag, and another output sets it again.
            if (!branch) return report(statement);
            depth = 1;
            branch = false;
        };
        if (group == ContactGroup::Load) {
            // Tested before the count goes up: the first LD reported is the one that finds nine
            // blocks open.
            if (depth > kMaxOpenBlocks) report(statement);
            output = false;
            ++depth;
        }
        if ((group == ContactGroup::Or || group == ContactGroup::And) && depth == 0) openFromBranch();
        if (mnemonic == "ORB") {
            // A lone block followed by ORB is not reported here. The depth falls to 0 with output
            // cleared by the LD, so an OUT right after it is reported instead.
            if (depth > 0)
                --depth;
            else
                report(statement);
            continue;
        }
        if (mnemonic == "ANB") {
            if (depth == 0) {
                report(statement);
                continue;
            }
            // Joining the last block needs a result from before it: after OUT, LD, ANB the branch
            // flag supplies one and the depth is 1 again; without the flag the ANB is reported.
            if (--depth == 0) openFromBranch();
        }
        if (mnemonic == "MPS" && depth == 0 && !output) return report(statement);
        if (mnemonic == "MPP" || mnemonic == "MRD") {
            if (depth > 0) {
                report(statement);
                if (i > 0) report(m_statementRows[i - 1]);
                return;
            }
            // The saved result comes back and counts as one open block for the output that
            // follows.
            depth = 1;
        }
        if (IsOutput(mnemonic)) {
            // An output uses up one block. More than one open means that blocks were not joined;
            // none is accepted only behind another output or an STL.
            if (depth > 1 || (depth == 0 && !output)) report(statement);
            if (depth > 0) --depth;
            output = true;
            branch = true;
        } else if (IsStandaloneInstruction(mnemonic)) {
            const int32_t kind = GetInstrClass(mnemonic);
            if (kind == 13 || kind == 16) {
                // STL sets output, so an OUT may follow it without a contact; the other
                // instructions of these classes clear it, and an OUT then needs a block again.
                output = mnemonic == "STL";
                if (depth > 0) report(statement);
                branch = false;
            }
        }
        if (depth > 0 && IsValidLabel(mnemonic)) report(statement);
    }
    if (depth > 0 && !m_statementRows.empty()) report(m_statementRows.back());
}

// The first statement that drives a device passes and each later one is reported, so OUT Y000
// followed by SET Y000 counts as twice. Devices are compared as text.
void CBooleanChecker::CheckDoubleOutputs() {
    std::unordered_set<std::string_view> driven;
    for (int32_t row = 0; row < RowCount(); ++row) {
        if (!IsStatement(row)) continue;
        const std::string_view text = TextAt(row);
        const std::string_view mnemonic = StatementMnemonic(text);
        std::string_view device;
        if (mnemonic == "OUT" || mnemonic == "OUTI" || mnemonic == "PLS" || mnemonic == "PLF" ||
            mnemonic == "SET") {
            device = StatementFirstOperand(text);
        } else if (mnemonic == "MC") {
            // MC N0 Y000 drives the Y device; MC N0 M100 is not counted.
            device = text.substr(text.rfind(' ') + 1);
            if (!device.starts_with('Y')) continue;
        } else {
            continue;
        }
        if (!driven.insert(device).second) AddError(kCodeDoubleOutput, row);
    }
}

// Keeps the claimed inputs and outputs as bits of one mask each, so a clash shows as a common bit.
// A claim is recorded even when it clashes.
void CBooleanChecker::CheckHighSpeedResources() {
    const int32_t family = CurrentModel().ModelMode();
    uint32_t inputs = 0;  // high-speed inputs in use, as In() bits
    uint32_t outputs = 0; // pulse outputs Y000 to Y003 in use, bits 0 to 3
    std::vector<int32_t> counters;
    int32_t axisGroup = 0;

    // The counters first, so that an interrupt or SPD on a counter's input is
    // the one reported, wherever it stands.
    for (int32_t row = 0; row < RowCount(); ++row) {
        if (!IsStatement(row)) continue;
        const std::string_view text = TextAt(row);
        // The three digits stand at positions 5 to 7, as in OUT C235 K10; the length test asks for
        // a further operand behind them.
        if (text.size() <= 10 || !text.starts_with("OUT C") || !IsAsciiDigit(text[5]) ||
            !IsAsciiDigit(text[6]) || !IsAsciiDigit(text[7]))
            continue;
        const int32_t counter = AtoI(text.substr(5, 3));
        if (!CounterCounts(counter, family)) continue;
        const uint32_t claimed = CounterInputs(counter);
        if (inputs & claimed) AddError(kCodeInputTwice, row);
        inputs |= claimed;
        counters.push_back(counter);
    }

    const auto counterUsed = [&](std::initializer_list<int32_t> shared) {
        return std::any_of(shared.begin(), shared.end(), [&](int32_t c) {
            return std::find(counters.begin(), counters.end(), c) != counters.end();
        });
    };
    const auto claimOutputs = [&](uint32_t claimed, int32_t row) {
        if (outputs & claimed) AddError(kCodePulseOutputTwice, row);
        outputs |= claimed;
    };
    const auto claimInput = [&](int32_t bit, int32_t row) {
        if (bit < 0) return;
        if (inputs & In(bit)) AddError(kCodeInputTwice, row);
        inputs |= In(bit);
    };

    for (int32_t row = 0; row < RowCount(); ++row) {
        if (!IsStatement(row)) continue;
        const std::string_view text = TextAt(row);
        const std::string_view mnemonic = StatementMnemonic(text);
        if (IsPulseOutputLast(mnemonic) || IsPulseOutputSecondLast(mnemonic)) {
            const std::vector<std::string_view> words = Words(text);
            const size_t fromEnd = IsPulseOutputLast(mnemonic) ? 1 : 2;
            if (words.size() < fromEnd + 1) continue;
            const std::string_view output = words[words.size() - fromEnd];
            if (output == "Y000") {
                // One error per row at most: the clash with another pulse instruction comes first,
                // and the counters are asked only below family 3.
                if (outputs & 1)
                    AddError(kCodePulseOutputTwice, row);
                else if (family < 3 && counterUsed({237, 242, 245, 253}))
                    AddError(kCodePulseOutputShared, row);
                outputs |= 1;
            } else if (output == "Y001") {
                if (outputs & 2)
                    AddError(kCodePulseOutputTwice, row);
                else if (family < 3 && counterUsed({238, 253}))
                    AddError(kCodePulseOutputShared, row);
                outputs |= 2;
            } else if (output == "Y002" || output == "Y003") {
                const uint32_t bit = output == "Y002" ? 4 : 8;
                // Two uses of Y002 or Y003 are an error here only on family 5, yet the bit is set
                // on any family, since claimOutputs compares against it without asking for the
                // family.
                if (family == 5 && (outputs & bit)) AddError(kCodePulseOutputTwice, row);
                outputs |= bit;
            }
        } else if (mnemonic == "SLCH") {
            const std::vector<std::string_view> words = Words(text);
            if (words.size() < 2) continue;
            const std::string_view operand = words.back();
            // Only a constant can be read from the text; with any other operand the group chosen
            // before stays in force.
            if (!operand.starts_with('K') && !operand.starts_with('H')) continue;
            std::string_view digits = operand.substr(1);
            // K2V0 is read as 2: the text from a V or Z on is cut off.
            digits = digits.substr(0, digits.find_first_of("VZ"));
            const int64_t value = operand[0] == 'K' ? AtoI(digits) : ReadHex(digits);
            if (value == 0 || value == 2) axisGroup = int32_t(value);
        } else if (IsAxisPairInstruction(mnemonic)) {
            // Mask 0x3 is Y000 with Y001, and 0xC is Y002 with Y003. The group is that of the last
            // SLCH above with a constant 0 or 2, and 0 before the first.
            claimOutputs(axisGroup == 0 ? 0x3 : 0xC, row);
        } else if (mnemonic == "DLINI" || mnemonic == "DLINA") {
            claimOutputs(0x7, row);
        } else if (mnemonic == "SPD" || mnemonic == "DSPD") {
            claimInput(HighSpeedInput(StatementFirstOperand(text), family), row);
        } else if (IsInterruptLabel(mnemonic)) {
            claimInput(InterruptInput(mnemonic), row);
        }
    }
}

// CheckBlockStructure lets an OR after an output open a block through its branch flag; this rule
// reports that OR under its own code and ends at the first one.
void CBooleanChecker::CheckOrCompareForms() {
    // The pulse forms such as ORP> are not listed and pass.
    static constexpr std::array<std::string_view, 14> kOrForms{"OR",   "ORI",   "OR>",   "OR<",  "OR=",
                                                               "OR>=", "OR<=",  "OR<>",  "DOR=", "DOR<",
                                                               "DOR>", "DOR<=", "DOR>=", "DOR<>"};
    bool afterOutput = false;
    for (int32_t row = 0; row < RowCount(); ++row) {
        if (!IsStatement(row)) continue;
        const std::string_view mnemonic = MnemonicAt(row);
        if (afterOutput && std::find(kOrForms.begin(), kOrForms.end(), mnemonic) != kOrForms.end()) {
            AddError(kCodeOrAfterOutput, row);
            return;
        }
        // Set anew for each statement, so only the one directly before counts: OUT Y000, LD X000,
        // OR X001 passes, while OUT Y000, OR X001 is reported.
        afterOutput = IsOutput(mnemonic) || mnemonic == "MPS" || mnemonic == "MPP" || mnemonic == "MRD";
    }
}

} // namespace qv
