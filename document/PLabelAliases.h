#pragma once
// Aliases of the P labels (P0 to P255): the rules an alias must follow and
// the rows of the alias table, one per label except P63, which has none.
#include "document/PLabelAlias.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

inline constexpr int32_t kAliasRowCount = 255;
// The label that has no row and can carry no alias.
inline constexpr int32_t kLabelWithoutAlias = 63;

// The row of a label (P64 is row 63, P255 row 254); -1 for P63 and for
// numbers outside 0-255.
int32_t AliasRowOfLabel(int32_t label);
// The label of a row; -1 for a row outside 0-254.
int32_t LabelOfAliasRow(int32_t row);

namespace AliasMessage {
enum : int32_t { Reserved = 62860, HasBlank = 62862, TooLong = 62863 };
}

// 0 when the alias, as typed, may be given to a label; otherwise the message
// that refuses it (each a format taking the alias): more than 10 characters,
// a blank, one of the reserved instruction words, or a P or I label name
// (the letter alone or followed by decimal digits only). Case counts: "nop"
// and "p12" are accepted.
int32_t AliasRefusal(std::string_view alias);

// Shows the refusal of an alias and returns false, or returns true.
bool IsValidAlias(std::string_view alias);

// The texts of the table's rows for an alias list (records of P63 and of
// labels outside 0-255 have no row and are left out).
std::vector<std::string> AliasRowTexts(const std::vector<PLabelAlias>& aliases);

// Builds the alias list from the table's row texts (row 0 first; rows past
// the table are ignored): empty rows are skipped, every other text must pass
// IsValidAlias and is stored in upper case. At the first refused text its
// message is shown and false returned, with aliases untouched.
bool CollectAliases(const std::vector<std::string>& rowTexts, std::vector<PLabelAlias>& aliases);

} // namespace qv
