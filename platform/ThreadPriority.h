#pragma once
// The priority of worker threads that must not slow the user interface.

namespace qv {

// Lowers the calling thread's scheduling priority one step below the
// process's (its nice value one higher), as a below-normal thread priority
// does; false when the system refuses.
bool LowerCurrentThreadPriority();

} // namespace qv
