/*
 * Checks the names and ranges typed for programs and value tables. Each check returns a message
 * id, with 0 for accepted, and the program title checks also return the name to use. Titles are
 * compared with kTitles and table names with kTables. A new table is also held against the device
 * limits of a model, after its name has passed.
 */
#include "document/NameValidation.h"
#include "core/controller/ModelFamilies.h"
#include "document/TableRangeCheck.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

const std::vector<std::string> kTitles = {"MAIN", "Sub 1"};
const std::vector<std::string> kTables = {"Main", "Speeds"};

// The text is trimmed before anything else, so " MAIN " counts as MAIN and three spaces as empty.
// An empty title is refused even without a project, while a taken one is refused only with a
// project open. Upper and lower case differ.
TEST(NameValidation, NewProgramTitle) {
    struct Case {
        const char* typed;
        bool projectOpen;
        int32_t message;
        const char* title;
    } cases[] = {
        {"  Pump \t", true, 0, "Pump"},
        {"   ", true, NameMessage::EnterProgramTitle, ""},
        {"", false, NameMessage::EnterProgramTitle, ""},
        {" MAIN ", true, NameMessage::ProgramTitleExists, "MAIN"},
        {"main", true, 0, "main"},
        {"MAIN", false, 0, "MAIN"},
    };
    for (const auto& c : cases) {
        const NameCheck check = CheckNewProgramTitle(c.typed, c.projectOpen, kTitles);
        EXPECT_EQ(check.messageId, c.message) << "[" << c.typed << "]";
        // Only the empty title brings its own caption; the other results leave it 0.
        EXPECT_EQ(check.captionId,
                  c.message == NameMessage::EnterProgramTitle ? NameMessage::ErrorCaption : 0);
        EXPECT_EQ(check.name, c.title) << "[" << c.typed << "]";
    }
}

// Nothing is trimmed here, so " Sub 1 " differs from "Sub 1" and passes, and so does an empty
// title.
TEST(NameValidation, ImportedOrRenamedProgramTitleIsTakenAsTyped) {
    struct Case {
        const char* typed;
        bool projectOpen;
        int32_t message;
    } cases[] = {
        {"", true, 0},
        {" Sub 1 ", true, 0},
        {"Sub 1", true, NameMessage::ProgramTitleExists}, // renaming a program to its own title
        {"sub 1", true, 0},
        {"Sub 1", false, 0},
    };
    for (const auto& c : cases) {
        const NameCheck check = CheckProgramTitle(c.typed, c.projectOpen, kTitles);
        EXPECT_EQ(check.messageId, c.message) << "[" << c.typed << "]";
        EXPECT_EQ(check.name, c.typed);
    }
}

TEST(NameValidation, TableName) {
    EXPECT_EQ(CheckTableName("", kTables).messageId, NameMessage::TableNameEmpty);
    EXPECT_EQ(CheckTableName("Main", kTables).messageId, NameMessage::TableNameExists);
    EXPECT_EQ(CheckTableName("MAIN", kTables).messageId, 0);
    EXPECT_EQ(CheckTableName(" Main", kTables).messageId, 0);
}

// The index counts entries of the offered list and is not itself a ValueTableKind. Code 4609 has a
// fourth entry, W; under 4353 index 3 is out of range and gives -1.
TEST(NameValidation, KindListOffersWOnlyOnMV300Models) {
    EXPECT_EQ(NewTableKindCount(4609), 4);
    EXPECT_EQ(NewTableKindCount(4353), 3);
    EXPECT_EQ(NewTableKindCount(0), 3);
    const int32_t kinds[] = {ValueTableKind::D, ValueTableKind::M, ValueTableKind::S, ValueTableKind::W};
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(NewTableKindOfIndex(i, 4609), kinds[i]);
    EXPECT_EQ(NewTableKindOfIndex(3, 4353), -1);
    EXPECT_EQ(NewTableKindOfIndex(-1, 4609), -1);
    EXPECT_EQ(NewTableKindOfIndex(4, 4609), -1);
}

// The name is tested before the range: "Speeds" with 10 to 5 reports the taken name, not the
// range. Ranges include both ends, so on the QH model 0 to 511 fits and 0 to 512 does not.
TEST(NameValidation, NewTable) {
    struct Case {
        const char* what;
        int32_t code;
        const char* name;
        int32_t kindIndex, first, last;
        int32_t message;
    } cases[] = {
        {"D 0-511 on a QH model", 1, "Table", 0, 0, 511, 0},
        {"D 0-512 on a QH model", 1, "Table", 0, 0, 512, NameMessage::RangeError},
        {"D 0-512 on a family 0 model", 0, "Table", 0, 0, 512, 0},
        {"first above last", 0, "Table", 0, 10, 5, NameMessage::RangeError},
        {"negative first", 0, "Table", 0, -1, 5, NameMessage::RangeError},
        {"M 0-7679 on a family 0 model", 0, "Table", 1, 0, 7679, 0},
        {"M 0-7680 on a family 0 model", 0, "Table", 1, 0, 7680, NameMessage::RangeError},
        {"S 0-1023 on an MV200 model", 4353, "Table", 2, 0, 1023, 0},
        {"S 0-1024 on an MV200 model", 4353, "Table", 2, 0, 1024, NameMessage::RangeError},
        {"W on an MV300 model", 4609, "Table", 3, 0, 100, 0},
        {"W beyond the W limit", 4609, "Table", 3, 0, 40000, NameMessage::RangeError},
        {"no W entry outside MV300", 4353, "Table", 3, 0, 100, NameMessage::RangeError},
        {"no kind selected", 0, "Table", -1, 0, 10, NameMessage::RangeError},
        {"empty name", 0, "", 0, 0, 10, NameMessage::TableNameEmpty},
        {"name taken", 0, "Speeds", 0, 10, 5, NameMessage::TableNameExists},
        {"names differ in case", 0, "speeds", 0, 0, 10, 0},
    };
    for (const auto& c : cases) {
        CControllerModel model;
        model.SetModelCode(c.code);
        // Derived from the same code, so that the kinds offered and the device limits belong to
        // one model.
        model.SetModelMode(ModelModeOf(c.code));
        const NewTableCheck check = CheckNewTable(c.name, c.kindIndex, c.first, c.last, kTables, model);
        EXPECT_EQ(check.messageId, c.message) << c.what;
        if (check.Accepted()) {
            EXPECT_EQ(check.kind, NewTableKindOfIndex(c.kindIndex, c.code)) << c.what;
        }
    }
}

} // namespace
} // namespace qv
