// The label under a slave: short names one word a line, others in lines of
// ten characters.
#include "canopen/NodeLabel.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

struct LabelCase {
    const char* name;
    const char* label;
};

class NodeLabels : public ::testing::TestWithParam<LabelCase> {};

TEST_P(NodeLabels, FollowTheNamesWords) {
    EXPECT_EQ(NodeLabelText(GetParam().name), GetParam().label);
}

INSTANTIATE_TEST_SUITE_P(
    Names, NodeLabels,
    ::testing::Values(
        LabelCase{"IO Module 8DI", "IO\r\nModule\r\n8DI"},
        LabelCase{"  IO   Module    8DI  ", "IO\r\nModule\r\n8DI"},             // blanks collapse
        LabelCase{"Drive", "Drive"},
        LabelCase{"A B C D", "A\r\nB\r\nC\r\nD"},                                // three spaces still short
        LabelCase{"A B C D E", "A B C D E"},                                      // four spaces: lines of 10
        LabelCase{"Servo Controller1", "Servo Cont\r\nroller1"},                  // an 11-character word
        LabelCase{"abcdefghijabcdefghijabcdefghijabcdefghijabcde",                // 45 characters
                  "abcdefghij\r\nabcdefghij\r\nabcdefghij\r\nabcdefg..."},
        LabelCase{"abcdefghijabcdefghijabcdefghijabcdefghij", // exactly 40 characters
                  "abcdefghij\r\nabcdefghij\r\nabcdefghij\r\nabcdefghij"},
        LabelCase{"", ""}));

// A Chinese character takes two of a line's ten columns, as it takes two
// bytes once written, and is never split between lines.
TEST(NodeLabel, ChineseCharactersTakeTwoColumnsAndStayWhole) {
    const LabelCase cases[] = {
        {"abcdefghi电机", "abcdefghi\r\n电机"},        // nine letters, then a character past the tenth column
        {"温度控制器", "温度控制器"},                  // one word of ten columns
        {"温度 控制器", "温度\r\n控制器"},             // short words one a line
        {"温度控制器A", "温度控制器\r\nA"},            // a word of eleven columns: lines of ten
        {"輸送帶馬達驅動器輸送帶馬達驅動器輸送帶馬達", // 21 characters: cut to 37 columns
         "輸送帶馬達\r\n驅動器輸送\r\n帶馬達驅動\r\n器輸送..."},
    };
    for (const LabelCase& c : cases)
        EXPECT_EQ(NodeLabelText(c.name), c.label) << c.name;
}

} // namespace
} // namespace qv::test
