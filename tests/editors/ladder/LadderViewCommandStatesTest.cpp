// The enabled states of the ladder view's editing commands.
#include "editors/ladder/LadderViewCommandStates.h"

#include <gtest/gtest.h>

#include <array>
#include <iterator>

namespace qv {
namespace {

struct Rig {
    Rig() {
        // The callbacks are matched by position and capture this, so changes to the fields after
        // construction take effect. It also means a rig must stay where it was built: a copy would
        // still read the flags of the first one.
        RegisterLadderCommandStates(map, {[this] { return editing; }, [this] { return simulating; },
                                          [this] { return projectOpen; }, [this] { return syncMode; },
                                          [this] { return family; }});
        // The router is given pointers to the maps. Both are declared before it and so are
        // destroyed after it.
        router.SetTarget(CommandLevel::View, &map);
        // The editing features' handlers.
        for (const uint32_t id :
             {57634u, 57635u, 32797u, 32829u, 32830u, 32805u, 32739u, 32741u, 32879u, 32769u, 32866u})
            handlers.OnCommand(id, [] {});
        for (const uint32_t id : kLadderWizardCommands)
            handlers.OnCommand(id, [] {});
        // Empty handlers are enough, since being registered is what lets a command be enabled.
        router.SetTarget(CommandLevel::Document, &handlers);
    }
    bool Enabled(uint32_t id) const { return router.Query(id).enabled; }

    bool editing = true;
    bool simulating = false;
    bool projectOpen = true;
    bool syncMode = false;
    int32_t family = 0;
    CommandMap map;
    CommandMap handlers;
    CommandRouter router;
};

TEST(LadderCommandStates, EditingCommandsFollowThePasswordAndTheSimulator) {
    const uint32_t editingCommands[] = {57634, 57635, 32797, 32829, 32830, 32805, 32739, 32741, 32879, 32769};
    struct Case {
        // All four combinations are listed. With editing on and the simulator running, the common
        // commands go off while 32866 stays on.
        bool editing, simulating, enabled;
    } cases[] = {{true, false, true}, {false, false, false}, {true, true, false}, {false, true, false}};
    for (const Case& c : cases) {
        Rig rig;
        rig.editing = c.editing;
        rig.simulating = c.simulating;
        for (const uint32_t id : editingCommands)
            EXPECT_EQ(rig.Enabled(id), c.enabled)
                << id << " editing " << c.editing << " sim " << c.simulating;
        // The popup's delete row looks only at the password.
        EXPECT_EQ(rig.Enabled(32866), c.editing);
    }
}

// Only the sync flag differs from the defaults. Command 57634 shows that the flag does not switch
// off editing as a whole.
TEST(LadderCommandStates, DeleteRowIsOffDuringOnlineSynchronousUpdate) {
    Rig rig;
    rig.syncMode = true;
    EXPECT_FALSE(rig.Enabled(32769));
    EXPECT_TRUE(rig.Enabled(57634));
}

TEST(LadderCommandStates, ACommandWithoutAFeatureStaysDisabled) {
    Rig rig;
    // Takes away the handlers but keeps the rules, which would still allow the command.
    rig.router.SetTarget(CommandLevel::Document, nullptr);
    EXPECT_FALSE(rig.Enabled(57634));
}

TEST(LadderCommandStates, TwoCommandsAreTakenAndIgnored) {
    Rig rig;
    rig.editing = false;
    // Neither id has a handler in the rig and editing is off, yet both must be enabled and Execute
    // must report them as taken.
    for (const uint32_t id : {32966u, 32967u}) {
        EXPECT_TRUE(rig.Enabled(id)) << id;
        EXPECT_TRUE(rig.router.Execute(id)) << id;
    }
}

TEST(LadderCommandStates, WizardsFollowThePasswordTheSimulatorAndTheModelFamily) {
    // Enabled wizards in RS, MBUS, DTLK, DTLK2, RMIO, counter, PID order.
    struct Case {
        bool editing, simulating;
        int32_t family;
        // Entry k belongs to kLadderWizardCommands[k], and operator[] does not check the range, so
        // a longer command list needs a longer array. Family 2 turns off entries 2 to 4, families
        // 3 and 5 only entry 2.
        std::array<bool, 7> enabled;
    } cases[] = {
        {true, false, 0, {true, true, true, true, true, true, true}},
        {true, false, 1, {true, true, true, true, true, true, true}},
        {true, false, 2, {true, true, false, false, false, true, true}},
        {true, false, 3, {true, true, false, true, true, true, true}},
        {true, false, 5, {true, true, false, true, true, true, true}},
        {false, false, 0, {false, false, false, false, false, false, false}},
        {true, true, 0, {false, false, false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        Rig rig;
        rig.editing = c.editing;
        rig.simulating = c.simulating;
        rig.family = c.family;
        for (size_t k = 0; k < std::size(kLadderWizardCommands); ++k)
            EXPECT_EQ(rig.Enabled(kLadderWizardCommands[k]), c.enabled[k])
                << kLadderWizardCommands[k] << " family " << c.family << " editing " << c.editing;
    }
}

} // namespace
} // namespace qv
