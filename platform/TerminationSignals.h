#pragma once
// The signals that end a program from outside (SIGTERM at a logout or
// shut-down, SIGHUP when its terminal or session goes) turned into bytes on
// a pipe, so that the program ends through its event loop as a close would,
// instead of in the middle of whatever it was doing.
namespace qv {

// Installs the handlers for SIGTERM and SIGHUP (once per process; later
// calls return the same descriptor) and returns the pipe's read end, which
// becomes readable when one of them arrives; -1 when the pipe or a handler
// could not be set up (the signals then end the program as before).
int InstallTerminationPipe();

// The number of a signal that arrived, read from the pipe without waiting;
// 0 when none is waiting.
int TakeTerminationSignal(int fd);

} // namespace qv
