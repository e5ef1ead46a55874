#pragma once
// The longest a test waits for something that happens on another thread or
// comes over a line: a guard against a hang, never a measure of speed. It is
// far above what any machine takes (CI machines are busy and the sanitizers
// slow); a test waits for the event itself and ends as soon as it comes.

namespace qv::test {

inline constexpr int kWaitGuardMs = 60000;

} // namespace qv::test
