#pragma once
// A request of the device replace dialog carried out in the FBD view: in
// the current block, in the shown program, or in every program of the
// project (other FBD programs here, IL and ladder programs through the host,
// SFC programs passed over). One undo snapshot of the shown program first.
#include "editors/fbd/FBDViewResponse.h"

#include <cstdint>
#include <string>

namespace qv {

class CFBDViewController;
class FBDViewHost;

namespace FBDReplaceScope {
enum : int32_t { KeepComments = 1, All = 256, InProgram = 512 };
}
// Messages: invalid device name, cannot replace, replace finished.
namespace FBDReplaceMessage {
enum : int32_t { InvalidDevice = 61483, CannotReplace = 61485, Finished = 63035 };
}

FBDViewResponse CommitReplace(CFBDViewController& view, FBDViewHost& host, const std::string& oldDevice,
                              const std::string& newDevice, int32_t scope);

} // namespace qv
