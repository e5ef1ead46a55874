#pragma once
// Reading the programs of the controller into the open project: the
// password gate, the program count word, a masked transfer in which each
// program's directory record and code words are read, and the rebuild of
// each program in the kind it was written from. The programs read replace
// those of the document; the one marked active in its record becomes the
// active program.
//
// Runs on a worker thread: progress goes out through TransferProgress, the
// password question through TransferPrompt.
#include <cstdint>

namespace qv {

class OnlineState;
class ProjectDocument;
class TransferProgress;
class TransferPrompt;

// 1 on success; 0 with the reason in the document's error text (61538 for a
// reply the controller refused). A failure leaves the programs read so far.
int32_t ReadProgramsFromPlc(ProjectDocument& document, OnlineState& online, TransferPrompt& prompt,
                            TransferProgress& progress);

} // namespace qv
