#pragma once
// The print settings of the project: the programs to print (each with an
// optional step range), the five print choices, the page margins and the
// three header and three footer slots with their kind codes. The project
// file stores the record; the print setup dialog edits it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

// One program to print. -1 in both step fields prints the whole program.
struct PrintProgramRange {
    int32_t nProgram = 0; // index in the document's program list
    // Not kept across a save: reading sets both to -1.
    int32_t nFirstStep = -1;
    int32_t nLastStep = -1;

    bool operator==(const PrintProgramRange&) const = default;
};

// Three 100-byte text slots (left, centre, right); each holds at most 99
// bytes, the field's last byte being its terminator.
using PrintTextArea = std::array<std::string, 3>;
inline constexpr size_t kPrintSlotBytes = 100;
inline constexpr size_t kMaxPrintSlotTextBytes = kPrintSlotBytes - 1;

// Kind codes of the header and footer slots: the numbers of the messages
// that name them; 0 is an unused slot.
namespace PrintSlotKind {
enum : int32_t {
    None = 0,
    Date = 61529,
    PageNumber = 61530,
    Model = 61531,
    Custom = 61532,
    ProjectName = 61533
};
}

struct PrintSettings {
    std::vector<PrintProgramRange> aPrograms;
    int32_t bElementComments = 0; // device comments under the elements of program printouts
    int32_t bDeviceList = 0;      // the device comment list
    int32_t bOutputComments = 0;  // output-comment rows of ladder programs
    int32_t bBlockComments = 0;   // block-comment rows of ladder programs
    int32_t bParameters = 0;      // the parameter list
    // Centimetres.
    float fTopMargin = 1.5f;
    float fBottomMargin = 1.5f;
    float fRightMargin = 1.5f;
    float fLeftMargin = 1.5f;
    PrintTextArea szHeader;
    PrintTextArea szFooter;
    std::array<int32_t, 3> nHeaderKind{};
    std::array<int32_t, 3> nFooterKind{};

    bool operator==(const PrintSettings&) const = default;

    // The chosen programs stay with their programs when the program list
    // changes: after a program was inserted at index, deleted from index
    // (its choice goes with it) or moved from one index to another. The
    // choices stay in program-list order.
    void ProgramInserted(int32_t index);
    void ProgramDeleted(int32_t index);
    void ProgramMoved(int32_t from, int32_t to);

    // The settings a project starts from, and that a file without print
    // settings opens with: no programs, no choices, margins 1.5 cm, the
    // page-number text (message 61682) of kind 61530 in the header's left
    // and the footer's centre slot, the other slots empty with kind 0.
    void Reset();
};

} // namespace qv
