#pragma once
// The main frame's single-register read functions, over the online state's
// link and station. Each request is 8 bytes, each reply 7 bytes (6 for the
// coil read). Safe on a worker thread: the two the monitor calls report link
// errors only by posting the message to the UI thread.
#include "link/OnlineState.h"

#include <cstdint>

namespace qv {

// The controller version word (register 0x627A, 23 for version 2.3); -1 when
// not connected, on any link failure or when the reply is no register read.
// Shows nothing.
int32_t ReadPlcVersion(OnlineState& state);
// The program step at which the controller stopped on a program error
// (register 0x62BC), 0 when it reports none; -1 as ReadPlcVersion. Shows
// nothing.
int32_t ReadPlcErrorStep(OnlineState& state);
// The firmware version word (register 0x6477): 0 when not connected or on a
// link failure (whose message is posted to the UI thread), -1 when the reply
// is no register read.
int32_t ReadPlcFirmwareVersion(OnlineState& state);
// The word of status pane 8 (register 0x6282), as ReadPlcFirmwareVersion.
int32_t ReadPlcScanWord(OnlineState& state);
// Reads the 8 status coils at 0x0F00 and sets *code to 0: with the error bit
// (bit 4) set it reads the error code (0x627C) into *code and returns 1; else
// with the warning bit (bit 5) the warning code (0x627D) and returns 2;
// otherwise 0. -1 when not connected, on a link failure or a wrong function
// byte. Shows nothing.
int32_t ReadPlcDiagnostics(OnlineState& state, int32_t* code);

// Posts the message of a read function's link result (61456, 61459, 61458)
// to the UI thread, as a value; nothing for results 0 and above 3.
void PostReadFunctionLinkError(int32_t err);

} // namespace qv
