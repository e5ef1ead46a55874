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

TEST(NodeLabel, ADoubleByteCharacterIsNeverSplitBetweenLines) {
    // Nine letters, then two double-byte characters of code page 936.
    const std::string name = "abcdefghi\xB5\xE7\xBB\xFA";
    EXPECT_EQ(NodeLabelText(name), "abcdefghi\r\n\xB5\xE7\xBB\xFA");
}

} // namespace
} // namespace qv::test
