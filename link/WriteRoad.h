#pragma once
// The Write command: the open project carried into the connected controller.
// It checks the controller's model against the project (adopting a
// compatible one) and the program identification code, lets the user choose
// the parts, compiles and checks the programs, stops a running controller,
// runs the parameter, comment and program transfers in that order, gives the
// controller the project password (families 0 and 1), reports success and
// offers to restart the controller.
//
// Runs on a worker thread (RoadRunner): questions go through the prompt,
// what belongs to the main frame through the host, progress and status pane
// texts through the progress, and every message is posted to the UI thread.
#include "document/DeviceValueTable.h"
#include "document/ProjectPasswords.h"
#include "link/ParameterTransfer.h"
#include "link/WriteSelection.h"

#include <chrono>
#include <cstdint>
#include <vector>

namespace qv {

class OnlineState;
class ProjectDocument;
class RoadHost;
class RoadPrompt;
class TransferProgress;

inline constexpr int32_t kIdentificationRefusedText = 63024;
inline constexpr int32_t kWriteSucceededText = 61689; // "写成功"

// The main frame's state the command starts from, as values (and the
// document, which nothing else touches while the command runs).
struct WriteRoadRequest {
    ProjectDocument* document = nullptr; // null: no project open, nothing happens
    // The project's model; the command writes what its family has.
    int32_t modelCode = 0;
    IdentificationCode identification;
    ProjectPassword projectPassword;
    // The controller password a family 2-5 program write gives the
    // controller when the project has none, and its level (0: none).
    std::string controllerPassword = kNoProgramPassword;
    int32_t controllerPasswordLevel = 0;
    // The choice of the last Write, which the dialog starts from.
    WriteSelection selection;
    StationSettings stations;
    // The waits of a QH controller opening a transfer and of a flash save
    // (tests shorten them).
    std::chrono::milliseconds qhOpenStep{300};
    std::chrono::milliseconds flashSaveStep{400};
};

// What the main frame keeps of the command.
struct WriteRoadOutcome {
    // 1 when the project was written ("写成功" shown); 0 when the command
    // ended before, with its message shown (or silently, where the user
    // cancelled or the compile reported its own errors).
    int32_t written = 0;
    // The choice as the dialog left it and the family forced it; the main
    // frame keeps it for the next Write (unchanged when the dialog was not
    // reached or was cancelled).
    WriteSelection selection;
    // Start monitoring now (asked for in the dialog, and the controller runs
    // or was left stopped on purpose).
    bool startMonitoring = false;
    // The password typed at the parameter transfer's gate.
    EnteredPlcPassword enteredPassword;
    // The write changed the project (the comment area enlarged to hold the
    // comments): it is an edit, to be saved or asked about at close.
    bool projectEdited = false;
};

WriteRoadOutcome WriteProjectToPlc(const WriteRoadRequest& request, OnlineState& online, RoadHost& host,
                                   RoadPrompt& prompt, TransferProgress& progress);

} // namespace qv
