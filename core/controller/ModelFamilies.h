#pragma once
// Model codes and their families, and the lists of mnemonics that a family
// does not offer.
#include <cstdint>
#include <string_view>

namespace qv {

namespace ModelMode {
enum : int32_t { Base = 0, M7319 = 1, QH = 2, VB8 = 3, MV200 = 4, MV300 = 5 };
}

int32_t IsModelQH(int32_t modelCode);
int32_t IsModelVB8(int32_t modelCode);
int32_t IsModelMV200(int32_t modelCode);
int32_t IsModelMV300(int32_t modelCode);
int32_t IsModel7319(int32_t modelCode);
int32_t IsModelWithoutExpansion(int32_t modelCode);

// The family mode 0-5 of a model code (QH, VB8, MV200, MV300, 7319, else base).
int32_t ModelModeOf(int32_t modelCode);

// The first temporary data register of the MATH expansion for a family mode:
// 8000 in modes 0 and 1, 512 in modes 2 and 3, one above the last ordinary
// data register in modes 4 and 5.
int32_t MathTemporaryStart(int32_t modelMode, int32_t lastOrdinaryDataRegister);

// Index of the first entry whose mnemonic equals the text exactly, or -1.
int32_t LookupExcludedBase(std::string_view mnemonic);
int32_t LookupExcludedQH(std::string_view mnemonic);
int32_t LookupVB8Only(std::string_view mnemonic);
int32_t LookupExcludedVB8(std::string_view mnemonic);
int32_t LookupExcludedMV200(std::string_view mnemonic);
int32_t LookupExcludedMV300(std::string_view mnemonic);

} // namespace qv
