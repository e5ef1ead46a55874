#pragma once
// Copies what the controller holds (parameters, programs, comments, the
// element-memory table list) as raw bytes into one memory map image and
// writes it to temp/Mem.map in the data folder.
//
// Runs on a worker thread: progress goes out through TransferProgress, the
// password question through TransferPrompt; every exchange is one bounded
// CommandSend.
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

class MemoryMapImage;
class OnlineState;
class ProjectDocument;
class TransferPrompt;
class TransferProgress;

struct MemoryMapReadResult {
    // The map file was written; the command then shows "OK".
    bool written = false;
    // The messages to show, in order: each failing part's reason, or the
    // reason the map was not read or not written (62702 for the file).
    std::vector<std::string> messages;
};

// The reading parts, each appending to image; a part that fails keeps what
// it appended, puts its reason into the document's error text and returns 0.
int32_t MemMapReadParameters(ProjectDocument& document, OnlineState& online, TransferPrompt& prompt,
                             TransferProgress& progress, MemoryMapImage& image);
int32_t MemMapReadPrograms(ProjectDocument& document, OnlineState& online, TransferPrompt& prompt,
                           TransferProgress& progress, MemoryMapImage& image);
int32_t MemMapReadComments(ProjectDocument& document, OnlineState& online, TransferPrompt& prompt,
                           TransferProgress& progress, MemoryMapImage& image);
int32_t MemMapReadDeviceMemory(ProjectDocument& document, OnlineState& online, TransferPrompt& prompt,
                               TransferProgress& progress, MemoryMapImage& image);

// The whole command: the version and model words, then every part whatever
// the previous one gave, then the file at dataFolder/temp/Mem.map (the temp
// folder is made when missing). A failing version or model read ends the
// command without a file.
MemoryMapReadResult ReadMemoryMap(ProjectDocument& document, OnlineState& online, TransferPrompt& prompt,
                                  TransferProgress& progress, const std::string& dataFolder);

} // namespace qv
