/*
 * Derives the choices of an operand row from the catalogue's operand kind and device list, with
 * the default numbers kept in code. Each query looks the mnemonic up afresh and holds no state
 * between calls. The device strings built by DeviceListItems are what IndexListShown and
 * GroupCountLimit expect back as the selected device, so the "KnX" spelling must stay the same in
 * all of them.
 */
#include "editors/ladder/OperandRowLists.h"

#include "core/catalogue/InstrCatalogue.h"
#include "core/services/ResourceStrings.h"
#include "platform/ByteString.h"

#include <algorithm>

namespace qv {

namespace {

constexpr int32_t kNoIndexText = 62894;
constexpr int32_t kIndexRegisterCount = 16;

// Two lookups in a row: the mnemonic gives an instruction code, and code and row give the operand.
// Either may fail, so callers must expect null; the pointer refers to the catalogue table and is
// not owned.
const InstrOperandRow* OperandRowOf(const std::string& mnemonic, int32_t row) {
    const int32_t entry = FindMnemonic(mnemonic);
    if (entry < 0) return nullptr;
    const int32_t operand = FindOperandTableRow(InstrMnemonicTable[entry].code, row);
    return operand < 0 ? nullptr : &InstrOperandTable[operand];
}

bool IsGroupKind(int32_t kind) {
    return kind == 16 || kind == 17 || kind == 32 || kind == 33;
}

bool IsOneOf(const std::string& word, std::initializer_list<const char*> words) {
    return std::any_of(words.begin(), words.end(), [&](const char* w) { return word == w; });
}

} // namespace

int32_t OperandKindOf(const std::string& mnemonic, int32_t row) {
    const InstrOperandRow* operand = OperandRowOf(mnemonic, row);
    return operand ? operand->operandKind : -1;
}

int32_t CatalogueOperandCount(const std::string& mnemonic) {
    const int32_t entry = FindMnemonic(mnemonic);
    return entry < 0 ? 0 : InstrMnemonicTable[entry].operandCount;
}

bool IsTimerOrCounter(const std::string& device) {
    return device == "T" || device == "C";
}

int32_t OperandRowsShown(const std::string& mnemonic, const std::string& row1Device, bool keepCount) {
    // This case comes before the catalogue's count because the same OUT needs a preset row only
    // when its coil is a timer or counter.
    if (mnemonic == "OUT" && IsTimerOrCounter(row1Device) && !keepCount) return 2;
    return std::min(CatalogueOperandCount(mnemonic), kOperandRowCount);
}

std::vector<std::string> DeviceListItems(const std::string& mnemonic, int32_t row) {
    std::vector<std::string> items;
    const InstrOperandRow* operand = OperandRowOf(mnemonic, row);
    if (!operand) return items;
    // GroupCountLimit excludes RST as well; the two must agree, or a Kn device would appear
    // without a group count.
    const bool groups = IsGroupKind(operand->operandKind) && mnemonic != "RST";
    for (const std::string& letter : Split(operand->devices, ',')) {
        const std::string device = Trim(letter);
        if (device.empty()) continue;
        const bool bit = device == "X" || device == "Y" || device == "M" || device == "S";
        items.push_back(groups && bit ? "Kn" + device : device);
    }
    return items;
}

bool IndexListShown(const std::string& mnemonic, int32_t row, const std::string& selectedDevice) {
    // Rows count from 1. An unknown mnemonic has 0 operands, so its rows are refused here.
    if (CatalogueOperandCount(mnemonic) < row || selectedDevice.empty()) return false;
    if (selectedDevice == "V" || selectedDevice == "Z" || selectedDevice == "E") return false;
    const int32_t kind = OperandKindOf(mnemonic, row);
    // Kinds 17 and 33 are absent although they take bit groups: such a row has a group list but no
    // index list.
    return kind == 1 || kind == 2 || kind == 16 || kind == 18 || kind == 32;
}

std::vector<std::string> IndexListItems(int32_t kind) {
    std::vector<std::string> items{ResourceString(kNoIndexText)};
    const bool withV = kind == 1 || kind == 16 || kind == 18;
    for (int32_t n = 0; n < kIndexRegisterCount; ++n) {
        // V and Z alternate, which fixes the list positions: Z3 is item 8 when V is offered and
        // item 4 otherwise. The lists hold 33 and 17 items.
        if (withV) items.push_back(Format("V%d", n));
        items.push_back(Format("Z%d", n));
    }
    return items;
}

int32_t GroupCountLimit(const std::string& mnemonic, int32_t row, const std::string& selectedDevice) {
    if (CatalogueOperandCount(mnemonic) < row || mnemonic == "RST") return 0;
    if (!IsOneOf(selectedDevice, {"KnX", "KnY", "KnM", "KnS"})) return 0;
    const int32_t kind = OperandKindOf(mnemonic, row);
    if (kind == 16 || kind == 17) return 4;
    if (kind == 32 || kind == 33) return 8;
    return 0;
}

// Mnemonics are compared whole, so each D or P variant has to be listed itself; one that is not
// listed starts at 0.
std::string DefaultOperandValue(const std::string& m, int32_t row) {
    if (IsOneOf(m, {"SMOV", "SMOVP", "SORT"}) && (row == 2 || row == 3 || row == 5)) return "1";
    if (IsOneOf(m, {"SFWR", "SFRD", "SFWRP", "SFRDP"}) && row == 3) return "2";
    if (IsOneOf(m, {"MEAN", "DMEAN", "MEANP", "DMEANP", "SER", "DSER", "SERP", "DSERP"}) && row == 3)
        return "1";
    if (IsOneOf(m, {"ABSD", "DABSD", "INCD", "RAMP", "DSW"}) && row == 4) return "1";
    if (m == "STMR" && row == 2) return "1";
    if (IsOneOf(m, {"ASCI", "ASCIP", "HEX", "HEXP", "CCD", "CCDP"}) && row == 3) return "1";
    if (m == "ROTC" && row == 2) return "2";
    return "0";
}

} // namespace qv
