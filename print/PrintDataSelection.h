#pragma once
// The data page of the print setup: which programs (each whole or with a step
// range), which comments and which lists to print, shown as a tree with check
// boxes. This is the page's logic; the page mirrors the tree's check boxes in
// PrintDataChecks and hands them here.
#include "print/PrintProgramInfo.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

struct PrintSettings;
struct PrintSetupResult;

// Item data of the tree's items; program k has FirstProgram + k.
namespace PrintDataItem {
enum : int32_t {
    Project = 0,
    Programs = 1,
    FirstProgram = 2,
    Parameters = 2000,
    Comments = 2100,
    ElementComments = 2101,
    OutputComments = 2102,
    BlockComments = 2103,
    DeviceList = 2104,
};
}

// The tree's check boxes. A group's box reads ticked only when it shows
// ticked, not when it shows some of its items ticked.
struct PrintDataChecks {
    bool project = false;  // the root
    bool programs = false; // the program group
    bool comments = false; // the comment group
    bool parameters = false;
    std::vector<bool> programItems;
    // Element comments, output comments, block comments, device list.
    std::array<bool, 4> commentItems{};

    bool operator==(const PrintDataChecks&) const = default;
};

// What a group's check box shows: none, some or all of its items ticked.
enum class GroupCheck { Unticked, Partly, Ticked };

// The group boxes as their items give them.
struct PrintGroupChecks {
    GroupCheck project = GroupCheck::Unticked;
    GroupCheck programs = GroupCheck::Unticked;
    GroupCheck comments = GroupCheck::Unticked;

    bool operator==(const PrintGroupChecks&) const = default;
};

// The range edits of the selected program.
struct PrintRangeControls {
    bool enabled = false;
    int32_t first = 0;
    int32_t last = 0;
};

class PrintDataSelection {
public:
    // The names of the group nodes in the display language, in the system
    // code page.
    static std::string ProjectText();
    static std::string ProgramsText();
    static std::string CommentsText();
    static std::string ParametersText();

    // fullRanges: the project's programs as BuildPrintProgramList gives them.
    // A program is ticked when the settings choose it (its first choice
    // counts, with its step range when it has one); the comment items and
    // the parameter list take the settings' choices. The group nodes show
    // their items; a program group without programs takes its state from
    // pageSetupState (project, comments, programs).
    void Init(const std::vector<PrintProgramInfo>& fullRanges, const PrintSettings& settings,
              const std::array<int32_t, 3>& pageSetupState);

    const PrintDataChecks& InitialChecks() const { return m_initial; }
    // The full ranges (A) and the working records (B: the chosen range, -1/-1
    // for the whole program).
    const std::vector<PrintProgramInfo>& FullRanges() const { return m_full; }
    const std::vector<PrintProgramInfo>& Working() const { return m_working; }
    // The label of program k: its name, followed by "(first-last)" of its
    // chosen or full range unless it is an SFC program.
    std::string ProgramLabel(size_t k) const;

    // After a click: a group whose check box changed passes its new state on
    // to its items (the root to everything below it); then every group shows
    // its items (FollowItems).
    void Propagate(PrintDataChecks& checks);

    // What the group boxes show: ticked when all their items are, unticked
    // when none is, partly otherwise. The root's items are the two groups
    // and the parameter list; a program group without programs is an item
    // of its own and shows its own box.
    static PrintGroupChecks GroupStates(const PrintDataChecks& checks);
    // Sets the group boxes of checks to what they show (a partly ticked
    // group reads unticked) and remembers them, so that the next click on
    // a group is seen as a change.
    void FollowItems(PrintDataChecks& checks);

    // The tree's selection moved to program k (-1: not a program): the range
    // edits are enabled with the full range for an IL or ladder program.
    PrintRangeControls SelectProgram(int32_t k);
    // The full range of the selected program; nullptr when none is.
    const PrintProgramInfo* SelectedProgram() const;
    // Applies the range of the edits to the selected program. A first or
    // last step outside the program's full range is refused (false) with a
    // message that names the full range.
    // Otherwise it is stored (-1/-1 when it is the full range) and label
    // becomes the program item's new text: its name with the range applied
    // (a name holding "(" is kept whole).
    bool ApplyRange(int32_t first, int32_t last, std::string& label);

    // Check all / uncheck all: every program and comment item and the
    // parameter list (and a program group without programs); the group
    // nodes then show their items.
    void CheckAll(PrintDataChecks& checks, bool on);

    // The page's OK step: the group states into pageSetupState (1 for a
    // group ticked whole), the program
    // ticks into the working records, and into result the chosen programs
    // (in list order, with their ranges) and the five choices.
    void Apply(const PrintDataChecks& checks, std::array<int32_t, 3>& pageSetupState,
               PrintSetupResult& result);

private:
    std::vector<PrintProgramInfo> m_full;
    std::vector<PrintProgramInfo> m_working;
    PrintDataChecks m_initial;
    // The group check boxes as last seen.
    bool m_project = false;
    bool m_programs = false;
    bool m_comments = false;
    int32_t m_selected = -1;
};

} // namespace qv
