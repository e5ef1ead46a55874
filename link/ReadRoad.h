#pragma once
// The Read command: a project fetched from the connected controller. It
// reads the controller's model, lets the user choose the parts, offers to
// save a modified project, reads the version and the model again, settles
// the model (the controller's is adopted, or must suit the project's), picks
// the document to read into (a new one when no project is open, reading the
// whole controller then), and runs the parameter, program and comment reads
// in that order. The result is an unsaved project that does not match the
// controller until it is written.
//
// Runs on a worker thread (RoadRunner), as the Write command.
#include "document/DeviceValueTable.h"
#include "link/ParameterTransfer.h"
#include "link/ReadSelection.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace qv {

class OnlineState;
class ProjectDocument;
class RoadHost;
class RoadPrompt;
class TransferProgress;

// The main frame's state the command starts from, as values (and the open
// document, which nothing else touches while the command runs).
struct ReadRoadRequest {
    ProjectDocument* document = nullptr; // the open project; null: none
    int32_t currentProgram = -1;         // the program in the editor; -1: none
    bool modified = false;
    int32_t modelCode = 0;
    int32_t modelFamily = 0;
    // The read flags kept from the last Read, which the dialog starts from.
    ReadSelection selection;
};

struct ReadRoadOutcome {
    // 1 when everything selected was read; 0 when the command ended early,
    // with its message shown (or silently, where the user cancelled).
    int32_t result = 0;
    // The flags as the dialog left them, widened when no project was open;
    // the main frame keeps them for the next Read.
    ReadSelection selection;
    // The password typed at the parameter transfer's gate.
    EnteredPlcPassword enteredPassword;
    // The element-memory tables read: set when they are to replace the main
    // frame's tables (which then rebuilds the project tree).
    std::optional<std::vector<DeviceValueTable>> elementTables;
};

ReadRoadOutcome ReadProjectFromPlc(const ReadRoadRequest& request, OnlineState& online, RoadHost& host,
                                   RoadPrompt& prompt, TransferProgress& progress);

} // namespace qv
