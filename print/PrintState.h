#pragma once
// The main frame's print state beside the print settings record: the list
// modes in which an editor that prints produces a project list instead of
// its program, the flags that carry one print run over several programs,
// and what the comment-list layout leaves for its pages. The frame owns one;
// the print commands, the list printers and the editors' print cycles share
// it. All flags are 0/1 and 0 at construction.
#include "print/DeviceCommentPair.h"

#include <array>
#include <cstdint>
#include <vector>

namespace qv {

struct PrintState {
    // List modes: an editor printing now produces the device comment list,
    // or the parameter list, instead of its program.
    int32_t m_bPrintComments = 0;
    int32_t m_bPrintParameters = 0;
    // Print-all mode: activating a program makes its editor print it at once,
    // without asking.
    int32_t m_bPrintAll = 0;
    // Set for the first program of a run: the editor that starts printing
    // while it is set shows the printer dialog and clears it; while it is 0
    // the editors print to the printer chosen last.
    int32_t m_bFirstPrintJob = 0;
    // Cleared by an editor when it starts printing, set when the user
    // cancels its printer dialog; ends a run over several programs.
    int32_t m_bPrintCancelled = 0;
    // The print command has shown the print setup for this project. Cleared
    // by a new project, the open command and a project read from the PLC.
    int32_t m_bPrintSetupDone = 0;
    // The user has confirmed a choice of what to print in the print setup
    // for this project (with OK, or Yes to keeping the changes), even a
    // choice of no program: the print command then keeps it rather than
    // choosing every program. Cleared with the print-setup flag.
    int32_t m_bPrintChoiceMade = 0;
    // An editor's print or print preview is running (set and cleared by the
    // views' begin and end of printing).
    int32_t m_bPrintJobActive = 0;
    // A ladder print is running (the autosave skips its write meanwhile).
    int32_t m_bPrinting = 0;
    // Page height / 50 in 0.1 mm, set by the comment-list layout.
    int32_t m_nPrintLineUnit = 0;
    // The device comment list, rebuilt for each print of it.
    std::vector<DeviceCommentPair> m_aCommentPages;
    // Check states of the data page's group nodes project, comments
    // and programs, in that order. Cleared when a project is created or
    // opened; they only restore the tree's group check boxes.
    std::array<int32_t, 3> m_PageSetupState{};

    // What a new or opened project starts with (the page-setup state, the
    // print-setup flag and the choice mark cleared).
    void ResetForProject() {
        m_PageSetupState = {};
        m_bPrintSetupDone = 0;
        m_bPrintChoiceMade = 0;
    }
};

} // namespace qv
