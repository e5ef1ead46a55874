#pragma once
// Comparing the project with the program the controller holds: the read of
// the controller's code as IL statements (with the step count of each of its
// programs and whether it ends with END), the project's statement lists, and
// the two comparisons made of them: the strict one that lets synchronous
// update start, and the marking one that the compare dialog shows.
//
// The read runs on a worker thread; progress goes out through
// TransferProgress.
#include "core/program/TextEntry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

class OnlineState;
class ProjectDocument;
class TransferProgress;

inline constexpr int32_t kCompareReadFailedText = 61538; // "读程序出错\nPLC中程序可能已丢失!"
inline constexpr int32_t kBadProgramCountText = 61502;   // "工程的文件小于0!"
inline constexpr int32_t kUnreadableCountText = 62927;
inline constexpr int32_t kTooManyProgramsText = 61496; // "工程的文件大于8个!" with the limit
inline constexpr int32_t kBadProgramCodeText = 61493;  // "程序代码出错!"
inline constexpr int32_t kSameProgramsText = 62840;    // "两个程序相同!"
inline constexpr int32_t kDifferentProgramsText = 62841;
// The controller keeps at most this many programs.
inline constexpr int32_t kControllerProgramSlots = 24;

// The program count word at 0xF080 as the compare reads it: the number of
// programs, or the refusal (message number, or the text of 61496 with the
// limit). The word's flag values are taken off first; a count above 8 is
// accepted only from a controller that takes 24 programs.
struct CompareProgramCount {
    int32_t programs = 0;
    int32_t refusal = 0;     // 0: accepted
    std::string refusalText; // the text of the refusal
};
CompareProgramCount DecodeCompareProgramCount(uint16_t word, int32_t modelFamily, int32_t version,
                                              int32_t firmware);

// What the read gives besides the statements.
struct ControllerCodeRead {
    std::vector<TextEntry> statements; // {words, 1, text, 0}, MATH runs folded
    int32_t fbd = 0;                   // some program is an FBD program
    std::vector<int32_t> programSizes; // words of each program, 24 entries
};

// Reads the controller's programs through a read transfer and decodes them.
// 1 on success; 0 with the reason in the document's error text (61538 unless
// a more precise text replaced it; 61486 when not connected). The document's
// controller step counts are zeroed first and take the sizes read.
int32_t ReadProgramForCompare(ProjectDocument& document, OnlineState& online, TransferProgress& progress,
                              ControllerCodeRead& read);

// 1 when the last statement is "END" (after trimming), else 0.
int32_t EndsWithEndStatement(const std::vector<TextEntry>& statements);

// The project's lists: every statement (kind 1) of each program's step list,
// and every step, in program order. skipProtected leaves out the programs
// protected by a program password.
struct ProjectStatementLists {
    std::vector<TextEntry> statements;
    std::vector<TextEntry> steps;
};
ProjectStatementLists CollectProjectStatements(const ProjectDocument& document, bool skipProtected);

// Same length and, entry by entry, the same word count and the same text
// with the blanks at both ends removed.
bool SameStatementLists(const std::vector<TextEntry>& a, const std::vector<TextEntry>& b);

// Marks (extra = 1) the entries that differ: the surplus of the longer list,
// and both entries at a position whose word counts or trimmed texts differ.
// True when nothing differs.
bool MarkStatementDifferences(std::vector<TextEntry>& project, std::vector<TextEntry>& controller);

} // namespace qv
