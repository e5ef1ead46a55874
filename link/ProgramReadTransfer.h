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
#include <functional>

namespace qv {

// The program read's window caption and its progress steps: each program is
// worth kProgressPerProgram, of which its header read takes kHeaderProgress.
// The compare and the memory map read follow the same steps.
inline constexpr int32_t kReadProgramCaption = 61551; // "读程序"
inline constexpr int32_t kProgressPerProgram = 1000;
inline constexpr int32_t kHeaderProgress = 50;

struct ControllerReadTexts;
class CPlcLink;
class OnlineState;
class ProjectDocument;
class TransferProgress;
class TransferPrompt;

// The controller's program count word (data word 0xF080), and the 16-word
// directory record of the program at position (its bytes as the reply
// carries them). False with the reason in the document's error text.
bool ReadProgramCountWord(ProjectDocument& document, CPlcLink& link, uint8_t station, uint16_t& word);
bool ReadProgramDirectoryRecord(ProjectDocument& document, CPlcLink& link, uint8_t station, int32_t position,
                                uint8_t* record);

// Reads words of program code from the program area at address into code,
// in pieces of block words (the last piece takes the rest); address moves
// on by the words read. After each piece, pieceRead gets the words read so
// far, the piece's index and its word count. A cancel asked for between two
// pieces ends the read with cancelText (0: the error text already there).
// False with the reason in the document's error text.
using ProgramPieceRead = std::function<void(int32_t done, int32_t piece, int32_t count)>;
bool ReadProgramCodePieces(ProjectDocument& document, CPlcLink& link, uint8_t station, int32_t block,
                           uint32_t& address, int32_t words, uint8_t* code, const TransferProgress& progress,
                           int32_t cancelText, const ProgramPieceRead& pieceRead);

// 1 on success; 0 with the reason in the document's error text (61538 for a
// reply the controller refused). A failure leaves the programs read so far.
// The program names are decoded as ReadCommentsFromPlc's texts are
// ('together' too).
int32_t ReadProgramsFromPlc(ProjectDocument& document, OnlineState& online, TransferPrompt& prompt,
                            TransferProgress& progress, ControllerReadTexts* together = nullptr);

} // namespace qv
