// The devices an IL program names (used) and the devices its operands
// occupy without naming them (covered).
#include "core/il/CBooleanProgram.h"

#include "core/devices/DeviceCollection.h"
#include "core/devices/MultiDeviceRules.h"
#include "core/statement/StatementText.h"
#include "platform/ByteString.h"

namespace qv {

namespace {

// The operands of a statement: operand k is the k-th word after the
// mnemonic; the last operand is the text after the last blank (none when
// the statement has no blank).
struct StatementOperands {
    std::vector<std::string> words;
    std::string last;

    explicit StatementOperands(const std::string& statement) {
        size_t blank = statement.find(' ');
        if (blank == std::string::npos) return;
        last = statement.substr(statement.rfind(' ') + 1);
        for (size_t begin = statement.find_first_not_of(' ', blank); begin != std::string::npos;
             begin = statement.find_first_not_of(' ', blank)) {
            blank = statement.find(' ', begin);
            words.push_back(statement.substr(begin, blank - begin));
            if (blank == std::string::npos) break;
        }
    }
    std::string Operand(int32_t k) const {
        if (k == kLastOperand) return last;
        return k >= 1 && size_t(k) <= words.size() ? words[size_t(k) - 1] : std::string();
    }
};

void AddPartner(std::string_view operand, std::vector<std::string>& list) {
    if (std::string partner = DoubleWordPartner(operand); !partner.empty()) AddCollectedDevice(list, partner);
}

// The bit groups of every operand word, read from the last word back; an
// ASC statement stops at a word beginning with K. The last operand of a
// 16-bit product gives its index registers' partners; that of ASC names the
// device its codes go to.
void OperandPass(const std::string& statement, const DeviceFamily* family, std::vector<std::string>& used,
                 std::vector<std::string>& covered) {
    const bool asc = family && family->kind == DeviceFamilyKind::Text;
    std::string rest = statement;
    bool lastWord = true;
    while (!rest.empty()) {
        size_t blank = rest.rfind(' ');
        std::string word = blank == std::string::npos ? rest : rest.substr(blank + 1);
        rest.resize(blank == std::string::npos ? 0 : blank);
        if (word.empty()) continue;
        if (word[0] == 'K') {
            if (asc) return;
            if (word.find_first_of("XYMS") != std::string::npos) ExpandBitGroup(word, used, covered);
        }
        if (!lastWord) continue;
        lastWord = false;
        if (!family || (family->kind != DeviceFamilyKind::WordProduct && !asc)) continue;
        std::vector<std::string> tokens;
        ParseOperandList(word, tokens);
        for (const std::string& token : tokens) {
            if (asc)
                AddCollectedDevice(used, token);
            else if (!token.empty() && (token[0] == 'Z' || token[0] == 'V'))
                AddPartner(token, covered);
        }
    }
}

} // namespace

void CBooleanProgram::CollectDevices(std::vector<std::string>& usedDevices,
                                     std::vector<std::string>& coveredDevices) {
    std::vector<std::string> tokens;
    for (const TextEntry& row : m_steps) {
        if (row.kind != BoolRowStatement) continue;
        const std::string statement = TrimRight(row.text);
        const std::string mnemonic = GetFirstWord(statement);
        const DeviceFamily* family = FindDeviceFamily(mnemonic);
        const DeviceFamilyKind kind = family ? family->kind : DeviceFamilyKind::Plain;
        const bool wide = IsWideInstruction(mnemonic);
        const StatementOperands operands(statement);

        OperandPass(statement, family, usedDevices, coveredDevices);

        // Every device the statement names; the text operand of ASC is none.
        if (kind != DeviceFamilyKind::Text) {
            tokens.clear();
            ParseOperandList(statement, tokens);
            for (const std::string& token : tokens)
                if (AddCollectedDevice(usedDevices, token) && wide && token[0] == 'Z')
                    AddPartner(token, coveredDevices);
        }

        if (family) {
            const int32_t n = SetCountOf(operands.last);
            for (const DeviceBlock& block : family->blocks)
                AddFollowingDevices(operands.Operand(block.operand), BlockSize(block, n), coveredDevices);
        }

        if (wide) {
            if (kind == DeviceFamilyKind::IntConvert)
                AddPartner(operands.Operand(1), coveredDevices);
            else if (kind == DeviceFamilyKind::FloatConvert)
                AddPartner(operands.last, coveredDevices);
            else
                AddDoubleWordPartners(statement, coveredDevices, mnemonic);
        } else if (kind == DeviceFamilyKind::WordProduct) {
            AddFollowingDevices(operands.last, 1, coveredDevices);
        }
    }
}

} // namespace qv
