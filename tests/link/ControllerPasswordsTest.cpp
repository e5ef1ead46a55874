// The project and program password commands over a scripted frame: what
// each stores, the messages of a wrong password, which failures count, and
// the access step after a program password was proven.
#include "link/ControllerPasswords.h"

#include "LinkMessages.h"
#include "document/ProjectDocument.h"
#include "support/ScriptedPasswordHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv {
namespace {

using test::PasswordAnswer;
using Calls = std::vector<std::string>;
using Ids = std::vector<int32_t>;

// The stored text of "no password". Deleting a project password must leave this same value, not
// just a cleared state.
constexpr const char* kNone = kNoProgramPassword;

// The parameter order is not the field order: the failure count is second in the struct but last
// here, so that most cases can leave it out.
ProjectPassword Project(int32_t state, const std::string& password, int32_t level = 2,
                        int32_t readAllowed = 0, int32_t failed = 0) {
    return {state, failed, level, readAllowed, password};
}

// Runs the project commands from a table. Each row gives the password before, the scripted dialog
// answers and everything that must be seen afterwards: the whole password record, the message
// boxes and the host calls in order.
TEST(ProjectPasswordCommands, SetChangeAndDelete) {
    enum Command { Set, Delete };
    struct Case {
        const char* name;
        ProjectPassword before;
        Command command;
        // An answer holds whether the dialog was confirmed, the password, the new password, the
        // chosen level entry and whether reading is prohibited. The level entry counts from 0, so
        // entry 1 is stored as level 2. The reading flag is stored inverted: prohibited true
        // becomes read allowed 0.
        std::vector<PasswordAnswer> answers;
        // A cancelled dialog must leave this equal to the record before, failure count included. A
        // successful change resets the count from 2 to 0, and a wrong old password on the locked
        // record raises it from 1 to 2.
        ProjectPassword after;
        Ids messages;
        // "modified" appears only in rows that really change the password, so a cancelled or
        // refused command does not mark the project as changed. Only a deletion adds "tree".
        Calls calls;
    } cases[] = {
        {"first set keeps the dialog's opening choice: level 2, reading prohibited",
         ProjectPassword{},
         Set,
         {{true, "abcd0123", {}, 1, true}},
         Project(LockState::Unlocked, "abcd0123", 2, 0),
         {},
         {"level dialog", "modified"}},
        {"first set with level 3 and reading allowed",
         ProjectPassword{},
         Set,
         {{true, "0000FFFF", {}, 2, false}},
         Project(LockState::Unlocked, "0000FFFF", 3, 1),
         {},
         {"level dialog", "modified"}},
        {"first set cancelled", ProjectPassword{}, Set, {{false}}, ProjectPassword{}, {}, {"level dialog"}},
        {"change of a locked password with the right old one unlocks it and clears the failures",
         Project(LockState::Locked, "abcd0123", 2, 0, 2),
         Set,
         {{true, "abcd0123", "11112222", 0, false}},
         Project(LockState::Unlocked, "11112222", 1, 1),
         {},
         {"project dialog", "modified"}},
        {"change of an unlocked password",
         Project(LockState::Unlocked, "abcd0123", 1, 1),
         Set,
         {{true, "abcd0123", "abcd0124", 1, true}},
         Project(LockState::Unlocked, "abcd0124", 2, 0),
         {},
         {"project dialog", "modified"}},
        {"case counts: upper case for a lower-case password is wrong and counts a failure",
         Project(LockState::Locked, "abcd0123", 3, 1, 1),
         Set,
         {{true, "ABCD0123", "11112222", 0, true}},
         Project(LockState::Locked, "abcd0123", 3, 1, 2),
         {62727},
         {"project dialog"}},
        {"change cancelled",
         Project(LockState::Unlocked, "abcd0123"),
         Set,
         {{false}},
         Project(LockState::Unlocked, "abcd0123"),
         {},
         {"project dialog"}},
        {"delete with the right password: level 0, reading allowed, the tree rebuilt",
         Project(LockState::Locked, "abcd0123", 1, 0, 2),
         Delete,
         {{true, "abcd0123"}},
         Project(LockState::None, kNone, 0, 1, 0),
         {},
         {"input dialog", "modified", "tree"}},
        {"delete with a wrong password counts nothing",
         Project(LockState::Unlocked, "abcd0123", 1, 0, 2),
         Delete,
         {{true, "ABCD0123"}},
         Project(LockState::Unlocked, "abcd0123", 1, 0, 2),
         {62727},
         {"input dialog"}},
        {"delete cancelled",
         Project(LockState::Unlocked, "abcd0123"),
         Delete,
         {{false}},
         Project(LockState::Unlocked, "abcd0123"),
         {},
         {"input dialog"}},
        {"delete without a password asks nothing", ProjectPassword{}, Delete, {}, ProjectPassword{}, {}, {}},
    };
    // The message recorder and the host are made anew for each row, so neither boxes nor answers
    // carry over.
    for (const Case& c : cases) {
        test::LinkMessages messages;
        test::ScriptedPasswordHost host;
        host.answers.assign(c.answers.begin(), c.answers.end());
        ProjectPassword password = c.before;
        if (c.command == Set)
            SetProjectPassword(password, host);
        else
            DeleteProjectPassword(password, host);
        // Compares the complete record, so a level or reading flag changed by mistake fails the
        // row as well.
        EXPECT_EQ(password, c.after) << c.name;
        EXPECT_EQ(messages.Boxes(), c.messages) << c.name;
        // The list must match exactly: an additional dialog fails just as a missing "modified"
        // does.
        EXPECT_EQ(host.calls, c.calls) << c.name;
    }
}

// A project of a ladder, an IL and an FBD program; the ladder program is
// the active one unless a test picks another.
class ProgramPasswordTest : public ::testing::Test {
protected:
    // The number of programs before each addition serves as the position, so the ladder gets 0,
    // the IL program 1 and the FBD program 2. The tests rely on these positions.
    void SetUp() override {
        for (auto [kind, name] : {std::pair{ProgramKind::Ladder, "主程序"},
                                  {ProgramKind::IL, "子程序1"},
                                  {ProgramKind::FBD, "子程序2"}})
            ASSERT_TRUE(doc.AddProgram(int32_t(doc.programs.size()), name, kind));
        doc.ActivateProgram(0);
    }

    // The index is not checked; it must be one of the three positions filled in SetUp.
    CProgramUnit& Program(size_t index) { return *doc.programs[index].program; }
    // Writes the fields directly instead of using the commands, so a starting state causes no
    // dialog and no host call.
    static void Protect(CProgramUnit& program, int32_t state, const std::string& password,
                        int32_t failed = 0) {
        program.m_passwordState = state;
        program.m_password = password;
        program.m_failedAttempts = failed;
    }

    ProjectDocument doc;
    test::LinkMessages messages;
    test::ScriptedPasswordHost host;
};

// The table runs on the ladder program, which SetUp made active. Its rows cover the password
// itself and the access flag, which is held by the host and not by the program.
TEST_F(ProgramPasswordTest, SetChangeAndDeleteTheActiveProgramsPassword) {
    enum Command { Set, Delete };
    struct Case {
        const char* name;
        // A state other than None starts with the password "abcd0123" and one counted failure;
        // None starts with no password and no failures.
        int32_t stateBefore;
        int32_t accessBefore;
        // Only Locked holds the access back. None and Unlocked give the same result for a locked
        // program whose old password was right.
        int32_t projectState;
        Command command;
        PasswordAnswer answer;
        int32_t stateAfter;
        const char* passwordAfter;
        // Since protected rows start with 1, a 1 here shows that a wrong or cancelled entry was
        // not counted, and a 0 that a successful change or deletion cleared the count. Project
        // passwords differ: there a wrong old password on a locked record is counted.
        int32_t failedAfter;
        int32_t accessAfter;
        Ids messages;
        // The order is part of the check. A change reports "modified" before the access step, a
        // deletion after it. "access 1" is repeated even when access was there already, but
        // "editor 1" comes only when it was missing. A first set does not run the access step at
        // all.
        Calls calls;
    } cases[] = {
        {"first set leaves the access flag alone",
         LockState::None,
         0,
         LockState::None,
         Set,
         {true, "0a1b2c3d"},
         LockState::Unlocked,
         "0a1b2c3d",
         0,
         0,
         {},
         {"input dialog", "modified"}},
        {"first set cancelled",
         LockState::None,
         1,
         LockState::None,
         Set,
         {false},
         LockState::None,
         kNone,
         0,
         1,
         {},
         {"input dialog"}},
        {"correcting a locked program's password gives access and shows its editor",
         LockState::Locked,
         0,
         LockState::None,
         Set,
         {true, "abcd0123", "99998888"},
         LockState::Unlocked,
         "99998888",
         0,
         1,
         {},
         {"modify dialog", "modified", "access 1", "editor 1"}},
        {"with the project password locked the access stays off, the editor still shows",
         LockState::Locked,
         0,
         LockState::Locked,
         Set,
         {true, "abcd0123", "99998888"},
         LockState::Unlocked,
         "99998888",
         0,
         0,
         {},
         {"modify dialog", "modified", "editor 1"}},
        {"an unlocked project password does not hold the access back",
         LockState::Locked,
         0,
         LockState::Unlocked,
         Set,
         {true, "abcd0123", "99998888"},
         LockState::Unlocked,
         "99998888",
         0,
         1,
         {},
         {"modify dialog", "modified", "access 1", "editor 1"}},
        {"a change with access already shows no editor",
         LockState::Unlocked,
         1,
         LockState::None,
         Set,
         {true, "abcd0123", "99998888"},
         LockState::Unlocked,
         "99998888",
         0,
         1,
         {},
         {"modify dialog", "modified", "access 1"}},
        {"a wrong old password (case differs) is not counted",
         LockState::Locked,
         0,
         LockState::None,
         Set,
         {true, "ABCD0123", "99998888"},
         LockState::Locked,
         "abcd0123",
         1,
         0,
         {62727},
         {"modify dialog"}},
        {"change cancelled",
         LockState::Locked,
         0,
         LockState::None,
         Set,
         {false},
         LockState::Locked,
         "abcd0123",
         1,
         0,
         {},
         {"modify dialog"}},
        {"delete with the right password",
         LockState::Locked,
         0,
         LockState::None,
         Delete,
         {true, "abcd0123"},
         LockState::None,
         kNone,
         0,
         1,
         {},
         {"input dialog", "access 1", "editor 1", "modified"}},
        {"delete with a wrong password",
         LockState::Unlocked,
         1,
         LockState::None,
         Delete,
         {true, "abcd0124"},
         LockState::Unlocked,
         "abcd0123",
         1,
         1,
         {62727},
         {"input dialog"}},
        {"delete cancelled",
         LockState::Unlocked,
         1,
         LockState::None,
         Delete,
         {false},
         LockState::Unlocked,
         "abcd0123",
         1,
         1,
         {},
         {"input dialog"}},
        {"delete on a program without a password does nothing",
         LockState::None,
         1,
         LockState::None,
         Delete,
         {},
         LockState::None,
         kNone,
         0,
         1,
         {},
         {}},
    };
    // Fixture, program and host are shared by all rows, so everything a row reads is set again
    // before its command runs.
    for (const Case& c : cases) {
        CProgramUnit& program = Program(0);
        // A program without a password must hold the "no password" text too, because the row
        // compares the text afterwards.
        if (c.stateBefore == LockState::None)
            Protect(program, LockState::None, kNone);
        else
            Protect(program, c.stateBefore, "abcd0123", 1);
        host.access = c.accessBefore;
        host.calls.clear();
        host.answers.clear();
        // Deleting where there is no password expects no dialog, so no answer is queued for it.
        // Every other row opens exactly one dialog.
        if (c.command == Set || c.stateBefore != LockState::None) host.answers.push_back(c.answer);
        messages.ui.shown.clear();
        // Only the state matters in these rows; the password text and the level stay the same
        // throughout.
        const ProjectPassword projectPassword = Project(c.projectState, "01234567");

        if (c.command == Set)
            SetActiveProgramPassword(doc, projectPassword, host);
        else
            DeleteActiveProgramPassword(doc, projectPassword, host);

        EXPECT_EQ(program.m_passwordState, c.stateAfter) << c.name;
        EXPECT_EQ(program.m_password, c.passwordAfter) << c.name;
        EXPECT_EQ(program.m_failedAttempts, c.failedAfter) << c.name;
        // The flag and the call list are checked separately: with a locked project password the
        // flag stays 0 although the editor is shown.
        EXPECT_EQ(host.access, c.accessAfter) << c.name;
        EXPECT_EQ(messages.Boxes(), c.messages) << c.name;
        EXPECT_EQ(host.calls, c.calls) << c.name;
    }
}

// The access step gives access unless a project-level lock or the active
// program's own lock is in force, and shows the editor of the active
// program's kind when there was no access (for an IL program it rebuilds the
// IL list as well).
TEST_F(ProgramPasswordTest, TheAccessStepLooksAtTheActiveProgram) {
    // Three locks can hold the access back: the active program's, the project's and the
    // identification code's. The rows lock one at a time, so each has to be enough by itself.
    struct Case {
        const char* name;
        int32_t active;
        int32_t accessBefore;
        int32_t activeState;
        int32_t projectState;
        // This state comes from the host, unlike the other two, which are found in the document
        // and in the project password passed in.
        int32_t idState;
        // The editor number follows the program kind: 1 for ladder, 0 for IL and 3 for FBD. The
        // rows with a lock lack "access 1" but still show the editor. With access already given,
        // the IL row neither shows the editor nor rebuilds the list.
        Calls calls;
    } cases[] = {
        {"ladder", 0, 0, LockState::None, LockState::None, LockState::None, {"access 1", "editor 1"}},
        {"IL",
         1,
         0,
         LockState::Unlocked,
         LockState::None,
         LockState::None,
         {"access 1", "editor 0", "IL list"}},
        {"FBD", 2, 0, LockState::None, LockState::Unlocked, LockState::Unlocked, {"access 1", "editor 3"}},
        {"access already", 1, 1, LockState::None, LockState::None, LockState::None, {"access 1"}},
        {"project password locked", 0, 0, LockState::None, LockState::Locked, LockState::None, {"editor 1"}},
        {"identification code locked",
         0,
         0,
         LockState::None,
         LockState::None,
         LockState::Locked,
         {"editor 1"}},
        {"the active program still locked",
         1,
         0,
         LockState::Locked,
         LockState::None,
         LockState::None,
         {"editor 0", "IL list"}},
    };
    for (const Case& c : cases) {
        // The program must be active before the step runs, since the step takes both the lock and
        // the editor from it.
        doc.ActivateProgram(c.active);
        Program(size_t(c.active)).m_passwordState = c.activeState;
        // Set for every row, because a granted access remains in the host and would suppress the
        // editor of the next row.
        host.access = c.accessBefore;
        host.idState = c.idState;
        host.calls.clear();
        GrantProgramAccess(doc, Project(c.projectState, "01234567"), host);
        EXPECT_EQ(host.calls, c.calls) << c.name;
        // Takes the row's state off again, so a program that is no longer active does not keep a
        // lock into the next row.
        Program(size_t(c.active)).m_passwordState = LockState::None;
    }
}

TEST_F(ProgramPasswordTest, WithoutAnActiveProgramNothingIsAskedNorShown) {
    // The first program is locked, so there would be something to ask for if the commands fell
    // back to it.
    Protect(Program(0), LockState::Locked, "abcd0123");
    // -1 means that no program is active. It is written directly, while the programs themselves
    // stay in the document.
    doc.activeProgramIndex = -1;
    // With access missing an editor would normally be shown, so its absence below is due to the
    // missing program alone.
    host.access = 0;
    SetActiveProgramPassword(doc, ProjectPassword{}, host);
    DeleteActiveProgramPassword(doc, ProjectPassword{}, host);
    // Neither command may open a dialog, mark the project as modified or reach the access step.
    EXPECT_TRUE(host.calls.empty());

    // The step itself still grants the access, with no editor to show.
    GrantProgramAccess(doc, ProjectPassword{}, host);
    // No program means no program lock, and the default project password is not locked either, so
    // the access is given. The exact list also rules out an editor call and a rebuilt IL list.
    EXPECT_EQ(host.calls, (Calls{"access 1"}));
}

} // namespace
} // namespace qv
