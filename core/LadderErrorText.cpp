// Ladder error texts. The resource library's ladder error table supplies
// them once its text service is in the tree; until then the code is named.
#include "core/CLadderProgram.h"

#include "platform/ByteString.h"

namespace qv {

std::string FindLadderErrorText(int32_t code) { return Format("Ladder error %d", code); }

} // namespace qv
