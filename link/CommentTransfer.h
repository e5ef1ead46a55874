#pragma once
// The copy of the project's device comments and P-label aliases that the
// controller keeps in its comment area, at the top of its program memory
// (from 0x8000 + program capacity - comment capacity), so that a project read
// back from the controller still has them. The record count is data word
// 0xF081, the area's size in words 0xF082 and its offset 0xF083.
//
// Both transfers pass the password gate first, run on a worker thread and
// report progress as values. They return 1, or 0 with the reason in the
// document's error text (which the calling command shows).
#include <cstdint>

namespace qv {

struct ControllerReadTexts;
struct ControllerTexts;
class OnlineState;
class ProjectDocument;
class TransferProgress;
class TransferPrompt;

// Packs the comments and aliases into records and writes them with the
// count. Comments of devices the model lacks are left out and not counted; a
// text over 16 bytes is cut (message 62820, once). When the area is too small
// for the records, families 0 and 1 enlarge it within the program capacity
// (the document's comment capacity grows and so do the controller's area
// words; message 70400 names the new capacity); otherwise the write fails
// with message 62765.
// The device ranges are those of the online state's model family. The
// comments and aliases sent are those of 'texts', taken from the project
// on the window's thread.
int32_t WriteCommentsToPlc(ProjectDocument& document, const ControllerTexts& texts, OnlineState& online,
                           TransferPrompt& prompt, TransferProgress& progress);

// Reads the records back into the project's comment store, which they
// replace, and the key-11 records into the alias list. Records without a text
// (the zero padding of an area) are passed over. On failure the project's
// comments and aliases are kept as they were. The texts are decoded in the
// code page they decide (ControllerReadTexts.h); with 'together' they stay
// the controller's bytes, for the caller to decode with the other parts.
int32_t ReadCommentsFromPlc(ProjectDocument& document, OnlineState& online, TransferPrompt& prompt,
                            TransferProgress& progress, ControllerReadTexts* together = nullptr);

} // namespace qv
