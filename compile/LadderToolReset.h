#pragma once
// The process-wide tool-reset request of the compile commands: a compile
// raises it, and the ladder view returns to its selection tool with the
// arrow cursor at its next command update, taking the request back.
namespace qv {

void RequestLadderToolReset();
// True once after a request.
bool TakeLadderToolReset();

} // namespace qv
