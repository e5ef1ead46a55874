#pragma once
// P labels and their user names in IL statements: statements are stored with
// P numbers and typed and shown with the project's aliases.
#include "document/PLabelAlias.h"

#include <string>
#include <vector>

namespace qv {

// A typed statement to its stored form: the operand of CALL, CALLP, CJ and
// CJP, or a one-word line that is no operand-less mnemonic, becomes the P
// label of the first alias equal to it (after upper-casing). Any other
// statement with a blank comes back exactly as typed.
void ResolvePLabelAliases(std::string& text, const std::vector<PLabelAlias>& aliases);
// A stored statement as shown: a last word that is an aliased P label is
// replaced by its alias.
void ShowPLabelAlias(std::string& text, const std::vector<PLabelAlias>& aliases);

} // namespace qv
