#pragma once
// Runs a function on the UI thread and waits for it to end: how a command
// running on a worker asks the user something or shows a message. On the UI
// thread itself the function runs at once (posting and waiting there would
// never end). Until a GUI marks its thread, the thread that first asks is
// taken as the UI thread only when no GUI is installed: the headless
// services run posted work at once, so waiting is safe on any thread.
#include <functional>

namespace qv {

// The calling thread is the UI thread (the GUI calls this once at start).
void MarkUiThread();
// True on the marked UI thread, and everywhere while none is marked.
bool IsUiThread();
// Runs fn on the UI thread and returns when it has run.
void CallOnUiThread(const std::function<void()>& fn);

} // namespace qv
