// The password check before a program is shown, over a frame that records
// what it was asked to do and answers the password question from a script.
#include "simulator/ProgramPasswordCheck.h"
#include "core/program/CProgramUnit.h"
#include "document/ProjectDocument.h"
#include "document/ProjectPasswords.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace qv {
namespace {

// Runs CheckProgramPassword and ProgramToCheck against a frame that keeps the access and lock
// states in plain fields and logs editors, refreshes and questions. A table walks single requests
// through the lock states, with a new program and frame for each run. A second test repeats
// requests on one program, whose failed attempts and unlocked state carry over from request to
// request. The last lets a document choose the program, so the result depends on which entry was
// activated before. Answers leave the front of a queue, so a test loads them in the order of the
// questions.
class RecordingFrame : public ProgramPasswordHost {
public:
    int32_t access = 0;
    int32_t projectPassword = LockState::None;
    int32_t programId = LockState::None;
    // Answers of the password dialog in order: a text for OK, none for Cancel.
    std::deque<std::optional<std::string>> answers;
    int32_t asked = 0;
    // Kinds in call order, one entry per call, so a test sees both which editor was shown and how
    // often.
    std::vector<int32_t> editors;
    int32_t ilRefreshes = 0;

    int32_t ProgramAccess() const override { return access; }
    void SetProgramAccess(int32_t value) override { access = value; }
    int32_t ProjectPasswordState() const override { return projectPassword; }
    int32_t ProgramIdState() const override { return programId; }
    void ShowEditor(int32_t kind) override { editors.push_back(kind); }
    void RefreshIlList() override { ++ilRefreshes; }
    // Counts the question before looking at the script. An empty optional is Cancel: it returns
    // false and leaves password as the caller passed it. With the script used up the test is
    // marked failed and the call ends as Cancel, so the check still gets a reply.
    bool AskProgramPassword(std::string& password) override {
        ++asked;
        if (answers.empty()) ADD_FAILURE() << "the password was asked once too often";
        std::optional<std::string> answer = answers.empty() ? std::nullopt : answers.front();
        if (!answers.empty()) answers.pop_front();
        if (!answer) return false;
        password = *answer;
        return true;
    }
};

// The mixed case lets the table offer 1A2B3C4D, which differs in case alone, as a wrong password.
constexpr const char* kPassword = "1A2b3C4d";

TEST(ProgramPasswordCheck, OneRequest) {
    using Answer = std::optional<std::string>;
    struct Case {
        const char* what;
        // With mayAsk 0 access is still worked out, 1 for an unprotected program and 0 for a
        // locked one, but no question is asked and no editor shown. In projectPassword and
        // programId a 1 withholds access, while 0 and 2 do not.
        int32_t state, attempts, accessBefore, projectPassword, programId, mayAsk;
        std::vector<Answer> answers;
        // Expected afterwards.
        int32_t access, stateAfter, attemptsAfter, asked;
        // Not the same as access: a wrong password still shows the editor with access 0, while
        // Cancel, three earlier wrong entries and an unprotected program whose access was already
        // 1 show none.
        bool editorShown;
    } cases[] = {
        {"unprotected program, nothing locked", 0, 0, 0, 0, 0, 1, {}, 1, 0, 0, 0, true},
        {"unprotected program already shown", 0, 0, 1, 0, 0, 1, {}, 1, 0, 0, 0, false},
        {"unprotected program from the editor switch", 0, 0, 0, 0, 0, 0, {}, 1, 0, 0, 0, false},
        {"unprotected program, project password locked", 0, 0, 0, 1, 0, 1, {}, 0, 0, 0, 0, true},
        {"unprotected program, identification code locked", 0, 0, 0, 0, 1, 1, {}, 0, 0, 0, 0, true},
        {"unprotected program, both unlocked", 0, 0, 0, 2, 2, 1, {}, 1, 0, 0, 0, true},
        {"program unlocked before", 2, 1, 0, 0, 0, 1, {}, 1, 2, 1, 0, true},
        {"any state but 1 is unprotected", 7, 0, 0, 0, 0, 1, {}, 1, 7, 0, 0, true},
        {"locked program, Cancel", 1, 0, 1, 0, 0, 1, {Answer()}, 0, 1, 0, 1, false},
        {"locked program, right password", 1, 0, 0, 0, 0, 1, {kPassword}, 1, 2, 0, 1, true},
        {"locked program, wrong password", 1, 0, 1, 0, 0, 1, {"1A2B3C4D"}, 0, 1, 1, 1, true},
        {"locked program, right password, project password locked",
         1,
         0,
         0,
         1,
         0,
         1,
         {kPassword},
         0,
         2,
         0,
         1,
         true},
        {"locked program, right password, identification code locked",
         1,
         2,
         0,
         0,
         1,
         1,
         {kPassword},
         0,
         2,
         2,
         1,
         true},
        {"locked program after three wrong entries", 1, 3, 1, 0, 0, 1, {}, 0, 1, 3, 0, false},
        {"locked program from the editor switch", 1, 0, 1, 0, 0, 0, {}, 0, 1, 0, 0, false},
    };
    for (const Case& c : cases) {
        for (int32_t kind : {0, 1, 3}) {
            CProgramUnit program;
            program.m_password = kPassword;
            program.m_passwordState = c.state;
            program.m_failedAttempts = c.attempts;
            RecordingFrame frame;
            frame.access = c.accessBefore;
            frame.projectPassword = c.projectPassword;
            frame.programId = c.programId;
            frame.answers.assign(c.answers.begin(), c.answers.end());

            CheckProgramPassword(&program, kind, frame, c.mayAsk);

            const std::string what = std::string(c.what) + ", kind " + std::to_string(kind);
            EXPECT_EQ(frame.access, c.access) << what;
            EXPECT_EQ(program.m_passwordState, c.stateAfter) << what;
            EXPECT_EQ(program.m_failedAttempts, c.attemptsAfter) << what;
            EXPECT_EQ(frame.asked, c.asked) << what;
            EXPECT_EQ(frame.editors, c.editorShown ? std::vector<int32_t>{kind} : std::vector<int32_t>{})
                << what;
            // Only an IL program's rows are built again.
            EXPECT_EQ(frame.ilRefreshes, c.editorShown && kind == 0 ? 1 : 0) << what;
        }
    }
}

// The wrong entries of one program count across requests: three are allowed,
// the fourth request asks no more; the right password still unlocks the
// program after two wrong ones.
TEST(ProgramPasswordCheck, WrongEntriesAcrossRequests) {
    CProgramUnit program;
    program.m_password = kPassword;
    program.m_passwordState = LockState::Locked;
    RecordingFrame frame;
    // Just three answers: a fourth question would find the queue empty and fail the test in
    // AskProgramPassword.
    frame.answers = {"00000000", "11111111", "22222222"};
    for (int i = 0; i < 4; ++i)
        CheckProgramPassword(&program, 1, frame, 1);
    EXPECT_EQ(frame.asked, 3);
    EXPECT_EQ(program.m_failedAttempts, 3);
    EXPECT_EQ(program.m_passwordState, LockState::Locked);
    EXPECT_EQ(frame.access, 0);
    // Each wrong entry shows the editor again; the fourth request adds nothing.
    EXPECT_EQ(frame.editors, (std::vector<int32_t>{1, 1, 1}));

    CProgramUnit other;
    other.m_password = kPassword;
    other.m_passwordState = LockState::Locked;
    RecordingFrame second;
    // Traced: the first wrong entry counts 1, Cancel leaves 1, the next wrong entry counts 2, the
    // right password unlocks, and the fifth request asks nothing.
    second.answers = {"00000000", std::nullopt, "11111111", kPassword};
    for (int i = 0; i < 5; ++i)
        CheckProgramPassword(&other, 0, second, 1);
    EXPECT_EQ(second.asked, 4);
    EXPECT_EQ(other.m_failedAttempts, 2); // Cancel counts no wrong entry
    EXPECT_EQ(other.m_passwordState, LockState::Unlocked);
    EXPECT_EQ(second.access, 1);
    // Once unlocked the program is shown without a question.
    second.access = 0;
    // Access was set back to 0, so the 1 expected below has to come from this request.
    CheckProgramPassword(&other, 0, second, 1);
    EXPECT_EQ(second.asked, 4);
    EXPECT_EQ(second.access, 1);
}

// The program checked is the one of the document's current entry, of that
// entry's kind; without a document or a current program nothing changes.
TEST(ProgramPasswordCheck, TheDocumentsCurrentProgram) {
    ProjectDocument document;
    ASSERT_TRUE(document.AddProgram(0, "main", ProgramKind::Ladder));
    ASSERT_TRUE(document.AddProgram(1, "second", ProgramKind::IL));
    document.programs[1].program->m_password = kPassword;
    document.programs[1].program->m_passwordState = LockState::Locked;

    RecordingFrame frame;
    // Starts at 1, so a request without a program would show if it lowered access.
    frame.access = 1;
    // 7 is no expected result, so the -1 below must have been written by the call.
    int32_t kind = 7;
    EXPECT_EQ(ProgramToCheck(&document, kind), nullptr); // no current entry yet
    EXPECT_EQ(kind, -1);
    CheckProgramPassword(&document, frame, 1);
    EXPECT_EQ(frame.access, 1);
    // A null document counts like one without a current entry: access stays 1 and no editor opens.
    CheckProgramPassword(static_cast<const ProjectDocument*>(nullptr), frame, 1);
    EXPECT_EQ(frame.access, 1);
    EXPECT_TRUE(frame.editors.empty());

    document.ActivateProgram(1);
    // Compares addresses: the result is the document's own unit, so an unlock done through it
    // stays with the document.
    EXPECT_EQ(ProgramToCheck(&document, kind), document.programs[1].program.get());
    EXPECT_EQ(kind, ProgramKind::IL);
    frame.answers = {std::string(kPassword)};
    // Access is 1 already, yet the editor is shown: the shortcut for a program already shown holds
    // for the unprotected one in the table, not for a locked one that has just got its password.
    CheckProgramPassword(&document, frame, 1);
    EXPECT_EQ(frame.asked, 1);
    EXPECT_EQ(frame.access, 1);
    EXPECT_EQ(frame.editors, std::vector<int32_t>{ProgramKind::IL});
    EXPECT_EQ(frame.ilRefreshes, 1);

    document.ActivateProgram(0);
    EXPECT_EQ(ProgramToCheck(&document, kind), document.programs[0].program.get());
    EXPECT_EQ(kind, ProgramKind::Ladder);
}

} // namespace
} // namespace qv
