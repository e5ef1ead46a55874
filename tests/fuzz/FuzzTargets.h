#pragma once
// The fuzz targets: one entry per reader of outside bytes. Each takes any
// bytes, must never crash, hang or touch memory it does not own, and
// returns 0 as libFuzzer asks. The libFuzzer build wraps one of them in
// LLVMFuzzerTestOneInput; the plain test runs every one over its corpus
// folder tests/fuzz/corpus/<name>/.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qv::fuzz {

using FuzzFunction = int (*)(const uint8_t* data, size_t size);

struct FuzzTarget {
    const char* name;
    FuzzFunction run;
};

int FuzzProjectFile(const uint8_t* data, size_t size);
int FuzzCommentCsv(const uint8_t* data, size_t size);
int FuzzModelAndNoteFiles(const uint8_t* data, size_t size);
int FuzzPzFile(const uint8_t* data, size_t size);
int FuzzComFile(const uint8_t* data, size_t size);
int FuzzQorvenIni(const uint8_t* data, size_t size);
int FuzzLinkReplies(const uint8_t* data, size_t size);
int FuzzLadderClipboard(const uint8_t* data, size_t size);
int FuzzBlockReaders(const uint8_t* data, size_t size);
int FuzzSfcBlock(const uint8_t* data, size_t size);
int FuzzFbdClipboard(const uint8_t* data, size_t size);
int FuzzEdsFile(const uint8_t* data, size_t size);
int FuzzEdsCatalogue(const uint8_t* data, size_t size);
int FuzzNetworkClipboard(const uint8_t* data, size_t size);
int FuzzFileTrailer(const uint8_t* data, size_t size);

const std::vector<FuzzTarget>& FuzzTargets();

// Seed inputs of each target, made with the program's own writers: the
// first files of its corpus.
std::vector<std::pair<std::string, std::string>> FuzzSeeds(const std::string& target);

} // namespace qv::fuzz
