#pragma once
// A debug check that what paints a window or changes the project runs on the
// window's thread: workers trade values with it, never touch its objects.
// The GUI arms the check at start-up with its thread; tests arm it around
// work they run on a worker. Unarmed, every thread passes. A thread that
// fails the check is reported to the handler in force (tests record it as a
// failure), else the program stops with the place named. Release builds
// leave the check out.
#include <functional>

namespace qv {

// The calling thread is the window's thread from now on.
void ArmUiThreadCheck();
void DisarmUiThreadCheck();
// True on the armed thread, and on every thread while the check is unarmed.
bool OnCheckedUiThread();
// Says that where (a function's name) ran off the window's thread.
void ReportUiThreadViolation(const char* where);
// Receives the reports from now on (empty: stop the program).
void SetUiThreadViolationHandler(std::function<void(const char* where)> handler);

} // namespace qv

#ifdef NDEBUG
#define QV_ASSERT_UI_THREAD() ((void)0)
#else
#define QV_ASSERT_UI_THREAD() (::qv::OnCheckedUiThread() ? (void)0 : ::qv::ReportUiThreadViolation(__func__))
#endif
