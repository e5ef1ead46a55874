#include "core/catalogue/InstrCatalogue.h"

#include "platform/CodePage.h"
#include "platform/ResourceModule.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <vector>

namespace qv {

const InstrMnemonicRow InstrMnemonicTable[kInstrMnemonicCount] = {
#define QV_MNEMONIC_ROW(mn, code, kind, count, width, group, fnc) {mn, code, kind, count, width, group, fnc},
#include "core/catalogue/InstrMnemonicRows.inc"
#undef QV_MNEMONIC_ROW
};

const InstrOperandRow InstrOperandTable[kInstrOperandCount] = {
#define QV_OPERAND_ROW(code, pos, devices, kind, desc) {code, pos, 0, devices, kind, desc},
#include "core/catalogue/InstrOperandRows.inc"
#undef QV_OPERAND_ROW
};

const InstrShapeRow InstrShapeTable[kInstrShapeCount] = {
#define QV_SHAPE_ROW(...) {__VA_ARGS__},
#include "core/catalogue/InstrShapeRows.inc"
#undef QV_SHAPE_ROW
};

namespace {

// Mnemonics with their row in a table of open addressing: the lookup sits
// on every statement check and on every line the conversions read. The
// first row of a mnemonic is kept, the one a scan from row 0 would find.
struct MnemonicIndex {
    static constexpr size_t kSlots = 2048; // a power of two, over four times the mnemonics
    std::array<std::string_view, kInstrMnemonicCount> names{};
    std::array<int16_t, kSlots> rowAt{};

    static size_t SlotOf(std::string_view text) {
        uint32_t hash = 2166136261u;
        for (unsigned char c : text)
            hash = (hash ^ c) * 16777619u;
        return hash & (kSlots - 1);
    }

    MnemonicIndex() {
        rowAt.fill(-1);
        for (int32_t i = 0; i < kInstrMnemonicCount; ++i) {
            names[size_t(i)] = InstrMnemonicTable[i].mnemonic;
            size_t slot = SlotOf(names[size_t(i)]);
            while (rowAt[slot] >= 0 && names[size_t(rowAt[slot])] != names[size_t(i)])
                slot = (slot + 1) & (kSlots - 1);
            if (rowAt[slot] < 0) rowAt[slot] = int16_t(i);
        }
    }

    int32_t Find(std::string_view mnemonic) const {
        for (size_t slot = SlotOf(mnemonic); rowAt[slot] >= 0; slot = (slot + 1) & (kSlots - 1))
            if (names[size_t(rowAt[slot])] == mnemonic) return rowAt[slot];
        return -1;
    }
};

// First operand row of each code (codes are 0-480), -1 when none.
struct OperandIndex {
    static constexpr int32_t kCodes = 481;
    std::array<int32_t, kCodes> first{};
    std::array<int32_t, kCodes> count{};
    OperandIndex() {
        first.fill(-1);
        for (int32_t i = 0; i < kInstrOperandCount; ++i) {
            int32_t c = InstrOperandTable[i].code;
            if (first[size_t(c)] < 0) first[size_t(c)] = i;
            ++count[size_t(c)];
        }
    }
};

const MnemonicIndex& Mnemonics() {
    static const MnemonicIndex index;
    return index;
}

const OperandIndex& Operands() {
    static const OperandIndex index;
    return index;
}

} // namespace

int32_t FindMnemonic(std::string_view mnemonic) {
    return Mnemonics().Find(mnemonic);
}

int32_t FindOperandTableRow(int32_t code, int32_t position) {
    if (code < 0 || code >= OperandIndex::kCodes) return -1;
    const auto& idx = Operands();
    int32_t first = idx.first[size_t(code)];
    if (first < 0) return -1;
    // The rows of one code stand together in position order.
    for (int32_t i = first; i < first + idx.count[size_t(code)]; ++i)
        if (InstrOperandTable[i].position == position) return i;
    return -1;
}

int32_t ShapeRowIndex(int32_t typeCode) {
    if (typeCode >= 0 && typeCode < 231) return typeCode;
    if (typeCode >= kBasicElementBase && typeCode < kBasicElementBase + 24) return typeCode - 69769;
    return -1;
}

const InstrShapeRow& ShapeRowOf(int32_t typeCode) {
    static const InstrShapeRow zero{};
    int32_t r = ShapeRowIndex(typeCode);
    return r < 0 ? zero : InstrShapeTable[r];
}

std::string OperandDescription(int32_t operandRow) {
    if (operandRow < 0 || operandRow >= kInstrOperandCount) return {};
    // The resource module has the description in the interface language;
    // without one (or without the export) the catalogue's own text is shown.
    using OperandDescriptionFn = const char* (*)(int32_t);
    auto find = reinterpret_cast<OperandDescriptionFn>(ResourceSymbol("GlossiaOperandDescription"));
    if (find != nullptr) {
        const char* text = find(operandRow);
        if (text != nullptr && text[0] != '\0') return text;
    }
    return InstrOperandTable[operandRow].description;
}

int32_t CheckWidthOfOperandKind(int32_t operandKind) {
    switch (operandKind) {
    case OperandKind::Bit32:
        return 2;
    case OperandKind::Nesting:
    case OperandKind::Word16:
    case OperandKind::Word16NoIndex:
        return 16;
    case OperandKind::Range16:
        return 18;
    case OperandKind::Word32:
    case OperandKind::Word32NoIndex:
        return 32;
    default:
        return 0;
    }
}

bool IndexAllowedForOperandKind(int32_t operandKind) {
    switch (operandKind) {
    case OperandKind::Bit:
    case OperandKind::Bit32:
    case OperandKind::Word16:
    case OperandKind::Range16:
    case OperandKind::Word32:
        return true;
    default:
        return false;
    }
}

} // namespace qv
