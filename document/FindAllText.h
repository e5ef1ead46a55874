#pragma once
// The search text of the find-in-all-programs search: the typed text brought
// into one form, then into each program notation's canonical form.
#include <functional>
#include <string>
#include <string_view>

namespace qv {

// Upper case and trimmed; an ASC statement keeps its text operand's case and
// gets it at exactly eight characters ("asc ab d0" gives "ASC ab       D0").
std::string NormalizeFindAllText(std::string_view text);

// Accepts a whole statement; the conversion library's check by default.
using StatementCheck = std::function<bool(const std::string&)>;
bool LibraryAcceptsStatement(const std::string& statement);

// Whether the normalised text is searched as a statement rather than as an
// operand: a valid statement, or a bare instruction mnemonic.
bool IsSearchedAsStatement(const std::string& text, const StatementCheck& isValidStatement);

// True for a valid statement whose first word is ASC: it is searched in the
// form NormalizeFindAllText gave it, in every notation.
bool KeepsAscForm(const std::string& text, const StatementCheck& isValidStatement);

} // namespace qv
