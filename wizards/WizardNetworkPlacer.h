#pragma once
// Lays a wizard's networks into a ladder program at its cursor through the
// program's row operations: each network's contact in column 0 of a new row,
// its first output beside it from column 1, each further output on a new row
// below, joined by a vertical link below column 0. The block goes in before
// the row the cursor stood on, which follows the last generated row.
//
// A run places all its networks or none: when a row operation refuses (a
// box that does not fit, a link it cannot set), the program is put back as
// it was before the run and the refusal is passed on to the program's edit
// listener, which shows it.
#include "wizards/GeneratedNetwork.h"

#include <cstdint>
#include <string>

namespace qv {
class CLadderProgram;
class DeviceCommentSource;
} // namespace qv

namespace qv::wizards {

struct WizardPlacement {
    bool placed = false;
    // The first refusal (its ladder error code and text) when not placed.
    int32_t refusalCode = 0;
    std::string refusalText;
};

WizardPlacement PlaceWizardNetworks(CLadderProgram& program, const WizardNetworks& networks,
                                    const DeviceCommentSource* comments);

} // namespace qv::wizards
