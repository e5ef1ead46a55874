#pragma once
// The programs chosen for printing that cannot print as the project holds
// them, found before the print starts, so that the user is told what a print
// leaves out before anything is written.
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

class ProjectDocument;
struct PrintProgramRange;

// A chosen program that cannot print, with the text that says why.
struct UnprintableProgram {
    int32_t program = 0;
    int32_t reason = 0; // the text id: its "%s" takes the program's name

    bool operator==(const UnprintableProgram&) const = default;
};

// The chosen programs of the document that cannot print, in the order
// chosen: a ladder program with networks waiting to be compiled, and a
// ladder program without a row to print. Choices of programs the document
// lacks are passed over.
std::vector<UnprintableProgram> FindUnprintablePrograms(const ProjectDocument& doc,
                                                        const std::vector<PrintProgramRange>& chosen);

// One line for each program: its name and why it cannot print.
std::string DescribeUnprintablePrograms(const ProjectDocument& doc,
                                        const std::vector<UnprintableProgram>& programs);

// The texts of the print command about them: the question whether to print
// the rest (Yes prints the rest, No nothing), and the notice that nothing
// prints; each takes the lines of DescribeUnprintablePrograms.
inline constexpr int32_t kPrintTheRestText = 70700;
inline constexpr int32_t kNothingPrintsText = 70701;
inline constexpr int32_t kLadderNotCompiledText = 70702;
inline constexpr int32_t kLadderEmptyText = 70703;

} // namespace qv
