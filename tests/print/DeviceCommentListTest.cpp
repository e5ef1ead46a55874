// Which devices the device comment list shows, in which order, and how.
#include "print/DeviceCommentList.h"
#include "PrintTestSupport.h"
#include "core/devices/DeviceCommentSource.h"
#include "document/CDeviceCommentStore.h"

#include <map>

namespace qv::test {
namespace {

// Comments by exact device name.
class NamedComments : public DeviceCommentSource {
public:
    std::map<std::string, std::string> comments;
    std::string GetComment(const std::string& device) const override {
        const auto it = comments.find(device);
        return it == comments.end() ? std::string() : it->second;
    }
};

TEST(DeviceCommentList, EveryRangeInItsOrderWithTrimmedComments) {
    NamedComments source;
    // Inserted out of order; the list follows the ranges.
    source.comments = {
        {"ID00", "d"},         {"IA00", "a"},        {"I899", "last I"},   {"I900", "beyond"},
        {"P127", "p"},         {"D8511", "d end"},   {"D8512", "beyond"},  {"C255", "c"},
        {"C256", "beyond"},    {"T511", "t"},        {"S4095", "s"},       {"M8511", "m8511"},
        {"M8000", "m8000"},    {"M7999", "between"}, {"M7680", "between"}, {"M7679", "m7679"},
        {"M0", " \t m0 \r\n"}, {"Y377", "y377"},     {"Y400", "beyond"},   {"X010", "x8"},
        {"X8", "decimal"},     {"X000", "   "},      {"X007", "x7"},       {"D0", "\t"},
    };
    std::vector<DeviceCommentPair> pairs = {{"old", "pair"}};
    BuildPrintCommentList(source, pairs);
    const std::vector<DeviceCommentPair> expected = {
        {"X007", "x7"},     {"X010", "x8"},     {"Y377", "y377"},   {"M0", "m0"},  {"M7679", "m7679"},
        {"M8000", "m8000"}, {"M8511", "m8511"}, {"S4095", "s"},     {"T511", "t"}, {"C255", "c"},
        {"D8511", "d end"}, {"P127", "p"},      {"I899", "last I"}, {"IA00", "a"}, {"ID00", "d"},
    };
    EXPECT_EQ(pairs, expected);
}

TEST(DeviceCommentList, TheProjectStoreReadsOctalInputsByTheirDigits) {
    // The store keys X and Y by the digits read as decimal, as the comment
    // dialog stores them: X17 is the input the list prints as X017.
    CDeviceCommentStore store;
    store.SetComment("X17", "启动按钮");
    store.SetComment("D100", " 计数 ");
    std::vector<DeviceCommentPair> pairs;
    BuildPrintCommentList(store, pairs);
    const std::vector<DeviceCommentPair> expected = {{"X017", "启动按钮"}, {"D100", "计数"}};
    EXPECT_EQ(pairs, expected);
}

} // namespace
} // namespace qv::test
