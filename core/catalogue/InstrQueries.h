#pragma once
// Questions about one mnemonic or one statement line, answered from the
// instruction catalogue.
#include <cstdint>
#include <string_view>

namespace qv {

// The statement kind (ladder cell kind) of the mnemonic, found exactly and
// case-sensitively; -1 when the catalogue has no such mnemonic.
int32_t GetInstrClass(std::string_view mnemonic);
// True for 32-bit integer forms (DMOV, DLD=); the mnemonic is upper-cased first.
bool IsDoubleWordInstruction(std::string_view mnemonic);
// True for floating-point forms (FLT, DEMOV), found as written.
bool IsFloatInstruction(std::string_view mnemonic);

namespace LineKind {
enum : int32_t { Empty = 0, Statement = 1, Remark = 2, ElementComment = 3, LineComment = 4 };
}
// The kind of an IL text line: 0 empty, 2 ";...", 3 "<...", 4 "*...", else 1.
int32_t GetStatementKind(std::string_view line);

} // namespace qv
