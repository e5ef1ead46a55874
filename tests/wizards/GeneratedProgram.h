#pragma once
// A ladder program that receives a wizard's networks, and what the ladder
// compile makes of them.
#include "compile/InstallCompileHooks.h"
#include "core/ladder/CLadderProgram.h"
#include "support/LadderEditHarness.h"
#include "support/StepTexts.h"
#include "wizards/WizardNetworkPlacer.h"

#include <gtest/gtest.h>

namespace qv::test {

struct GeneratedProgram {
    GeneratedProgram() {
        InstallCompileHooks();
        program.SetEditListener(&listener);
    }
    ~GeneratedProgram() { program.SetEditListener(nullptr); }

    // Places the networks at the cursor; true when all were placed.
    bool Place(const wizards::WizardNetworks& networks) {
        return wizards::PlaceWizardNetworks(program, networks, &comments).placed;
    }
    // The compiled statements of the whole program; empty when the compile
    // failed.
    Texts Statements() {
        if (!program.Compile()) {
            ADD_FAILURE() << "compile error " << program.compileErrorCode << " at row "
                          << program.compileErrorRow;
            return {};
        }
        return TextsOf(program.m_steps);
    }

    CLadderProgram program;
    RecordingEditListener listener;
    MapComments comments;
};

// The statements that the networks compile to in an empty program.
inline Texts CompiledStatements(const wizards::WizardNetworks& networks) {
    GeneratedProgram generated;
    if (!generated.Place(networks)) {
        ADD_FAILURE() << "networks not placed";
        return {};
    }
    return generated.Statements();
}

} // namespace qv::test
