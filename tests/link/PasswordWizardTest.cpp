// The password wizard's set and delete for each choice: the project and
// program passwords through their commands, the controller's through the
// frame's callbacks.
#include "link/PasswordWizard.h"

#include "LinkMessages.h"
#include "document/ProjectDocument.h"
#include "support/ScriptedPasswordHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv {
namespace {

using Calls = std::vector<std::string>;

// Runs the wizard on a document with two programs, a scripted host and two callbacks that log to
// plc. The wizard must stay declared after doc, projectPassword and host, since members are built
// in declaration order and its initializer uses them. Tests put the dialog results in
// host.answers, then check host.calls for what was asked and in which order.
class PasswordWizardTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (auto [kind, name] : {std::pair{ProgramKind::Ladder, "主程序"}, {ProgramKind::IL, "子程序1"}})
            ASSERT_TRUE(doc.AddProgram(int32_t(doc.programs.size()), name, kind));
        // Makes the ladder program at index 0 the active one; the access tests below depend on it.
        doc.ActivateProgram(0);
    }

    // The index is not checked, so it must be 0 or 1 here.
    CProgramUnit& Program(size_t index) { return *doc.programs[index].program; }

    ProjectDocument doc;
    ProjectPassword projectPassword;
    test::LinkMessages messages;
    test::ScriptedPasswordHost host;
    Calls plc;
    PasswordWizard wizard{doc, projectPassword, host, [this] { plc.push_back("set"); },
                          [this] { plc.push_back("delete"); }};
};

TEST_F(PasswordWizardTest, ListsTheProgramNamesInProjectOrder) {
    EXPECT_EQ(wizard.ProgramNames(), (Calls{"主程序", "子程序1"}));
}

TEST_F(PasswordWizardTest, ProjectChoiceRunsTheProjectPasswordCommands) {
    // The 1 in this answer is stored as level 2. The index passed with the project choice plays no
    // part in the result.
    host.answers = {{true, "abcd0123", {}, 1, true}};
    wizard.SetPassword(PasswordChoice::Project, 1);
    EXPECT_EQ(projectPassword.state, LockState::Unlocked);
    EXPECT_EQ(projectPassword.password, "abcd0123");
    EXPECT_EQ(projectPassword.level, 2);

    host.answers = {{true, "abcd0123"}};
    wizard.DeletePassword(PasswordChoice::Project, 1);
    // Delete resets the whole record, with level 0 and reading allowed, not just the password
    // text.
    EXPECT_EQ(projectPassword, (ProjectPassword{.level = 0, .readAllowed = 1}));
    // The log covers both steps: the first two entries come from the set, the last three from the
    // delete.
    EXPECT_EQ(host.calls, (Calls{"level dialog", "modified", "input dialog", "modified", "tree"}));

    // Without a project password, delete asks nothing.
    host.calls.clear();
    wizard.DeletePassword(PasswordChoice::Project, 0);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_TRUE(plc.empty());
}

TEST_F(PasswordWizardTest, ControllerChoiceCallsTheFrame) {
    // The controller choice shows no dialog through the host; each request reaches its own
    // callback once.
    wizard.SetPassword(PasswordChoice::Controller, 0);
    wizard.DeletePassword(PasswordChoice::Controller, 0);
    EXPECT_EQ(plc, (Calls{"set", "delete"}));
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(PasswordWizardTest, NoChoiceAndAnIndexOutsideTheListDoNothing) {
    // A locked program at index 1 gives a wrongly accepted choice something to act on, so the
    // empty logs below mean something.
    Program(1).m_passwordState = LockState::Locked;
    // With two programs, -1 and 2 lie just outside the list; 7 is no known choice and is paired
    // with a valid index.
    for (auto [choice, index] : {std::pair<int32_t, int32_t>{PasswordChoice::None, 1},
                                 {PasswordChoice::Program, -1},
                                 {PasswordChoice::Program, 2},
                                 {7, 1}}) {
        wizard.SetPassword(choice, index);
        wizard.DeletePassword(choice, index);
    }
    EXPECT_TRUE(host.calls.empty());
    EXPECT_TRUE(plc.empty());
}

TEST_F(PasswordWizardTest, DeleteOnAProgramWithoutAPasswordDoesNothing) {
    wizard.DeletePassword(PasswordChoice::Program, 1);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(Program(1).m_passwordState, LockState::None);
}

// The chosen program gets the password; the access step looks at the
// active program (the ladder one) whichever program was chosen.
TEST_F(PasswordWizardTest, ChangingANonActiveProgramsPasswordRunsTheAccessStep) {
    Program(1).m_passwordState = LockState::Locked;
    Program(1).m_password = "abcd0123";
    host.access = 0;
    // The first text proves the old password, the second is the new one. Proving it also leaves
    // the locked program unlocked.
    host.answers = {{true, "abcd0123", "0000aaaa"}};
    wizard.SetPassword(PasswordChoice::Program, 1);
    EXPECT_EQ(Program(1).m_password, "0000aaaa");
    EXPECT_EQ(Program(1).m_passwordState, LockState::Unlocked);
    EXPECT_EQ(Program(0).m_passwordState, LockState::None);
    // The active program has no password of its own, so nothing holds the access back and it goes
    // from 0 to 1.
    EXPECT_EQ(host.access, 1);
    EXPECT_EQ(host.calls, (Calls{"modify dialog", "modified", "access 1", "editor 1"}));

    // A first set on the other program leaves the access alone.
    host.access = 0;
    // The log adds up across calls, so it is cleared to show the second set alone.
    host.calls.clear();
    host.answers = {{true, "12345678"}};
    wizard.SetPassword(PasswordChoice::Program, 0);
    EXPECT_EQ(Program(0).m_password, "12345678");
    EXPECT_EQ(host.access, 0);
    EXPECT_EQ(host.calls, (Calls{"input dialog", "modified"}));
}

// Proving another program's password does not open an active program that
// is still locked.
TEST_F(PasswordWizardTest, AnotherProgramsPasswordDoesNotOpenTheLockedActiveOne) {
    // Unlike in the change test above, the active program is locked here, and that alone must keep
    // the access at 0.
    Program(0).m_passwordState = LockState::Locked;
    Program(0).m_password = "aaaa0000";
    Program(1).m_passwordState = LockState::Unlocked;
    Program(1).m_password = "abcd0123";
    host.access = 0;
    host.answers = {{true, "abcd0123"}};
    wizard.DeletePassword(PasswordChoice::Program, 1);
    EXPECT_EQ(Program(1).m_passwordState, LockState::None);
    EXPECT_EQ(host.access, 0);
    // The editor step still runs, but no "access 1" entry appears. On delete it comes before
    // "modified", while a change logs "modified" first.
    EXPECT_EQ(host.calls, (Calls{"input dialog", "editor 1", "modified"}));
}

} // namespace
} // namespace qv
