#pragma once
// The project's parameter set in the controller: comment capacity (data
// word 0xF082, with the program area's share in 0xF083), the ten latch-range
// values (0xF084), the expansion-module list (0xF0B0), the analogue block
// (registers 0x6378) and the I/O allocation ends (registers 0x62E6); the
// write also gives the controller its station numbers.
//
// For the model families 2-5 the write is the first transfer of a Write and
// opens the masked transfer that the program write continues: the mask
// stays in the document.
//
// Both transfers pass the password gate first, run on a worker thread and
// report progress as values. They return 1, or 0 with the reason in the
// document's error text; a write cancelled by the user leaves there what
// the controller took before (ParameterWriteTrace.h).
#include "link/StationIdentifications.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <string>

namespace qv {

struct ControllerTexts;

class OnlineState;
class ProjectDocument;
class TransferProgress;
class TransferPrompt;

// The main frame's station settings the write sends: the single station
// number, and on newer controllers one per port with the port whose number
// the link then uses (1-4; any other value keeps the link's station).
struct StationSettings {
    int32_t singleStation = 1;
    std::array<int32_t, 4> portStations{1, 1, 1, 1};
    int32_t chosenPort = 0;
    // Ports the line may be on (bit 0 port 1 ... bit 3 port 4) when the
    // identification bytes cannot tell: several ports answer as the station
    // in use. The write then learns the line's port from the controller:
    // after a new number for one of them, the old station that no longer
    // answers while the new one does is the line's.
    uint8_t undecidedPorts = 0;
};

// The station settings a Write sends: the values the identification dialogs
// left, and as the chosen port the one the program talks through, the one
// whose identification byte (read at connect) is the station in use; port
// 1, the single station number's, when none is. Where several ports are the
// station in use, no port is chosen: the write asks the controller
// (undecidedPorts).
StationSettings StationSettingsForWrite(const StationIdentifications& ids, uint8_t station);

// The password typed at the gate of a parameter transfer, which the main
// frame keeps, with the controller's password level modulo 4.
struct EnteredPlcPassword {
    bool entered = false;
    std::string password;
    int32_t levelRemainder = 0;
};

struct ParameterWriteRequest {
    // The main frame's model code (one model takes per-port station numbers
    // by its code).
    int32_t modelCode = 0;
    StationSettings stations;
    // The Write also sends the comments: make the comment capacity hold them
    // (within the program capacity) before it is written.
    // The comments counted are those of 'comments' (taken from the project
    // on the window's thread), which writeComments needs.
    bool writeComments = false;
    const ControllerTexts* comments = nullptr;
    // A QH controller answers the open frame after five such steps.
    std::chrono::milliseconds qhOpenStep{300};
};

// A project with more expansion modules than the controller takes (60) is
// refused before anything is sent, its list kept. The link's station
// becomes the number the controller was given.
int32_t WriteParametersToPlc(ProjectDocument& document, OnlineState& online,
                             const ParameterWriteRequest& request, TransferPrompt& prompt,
                             TransferProgress& progress, EnteredPlcPassword* entered = nullptr);

// Replaces the document's parameter fields, module list (types only; the
// addresses are counted from the base unit) and latch list by the
// controller's, all at the end: a failed read keeps the project as it was.
// With A/D or D/A error flags set and no analogue module in the list, the
// module list and counters are cleared (message 62721) and the read
// succeeds.
int32_t ReadParametersFromPlc(ProjectDocument& document, OnlineState& online, TransferPrompt& prompt,
                              TransferProgress& progress, EnteredPlcPassword* entered = nullptr);

} // namespace qv
