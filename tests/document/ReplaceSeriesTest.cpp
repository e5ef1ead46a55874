/*
 * Checks how one typed replacement grows into a series of requests. Series collects what
 * SendReplaceSeries passes to its callback, and the tests compare that list with the expected
 * pairs, covering scope limits, octal counting, letter case and an early stop.
 */
#include "document/ReplaceSeries.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace qv {
namespace {

std::vector<ReplaceRequest> Series(const ReplaceRequest& typed, int32_t scope) {
    std::vector<ReplaceRequest> sent;
    const int32_t count =
        SendReplaceSeries(typed, scope, [&](const ReplaceRequest& r) { sent.push_back(r); });
    // The returned count must equal the requests really sent, even when the series ends before the
    // scope is used up.
    EXPECT_EQ(count, int32_t(sent.size()));
    return sent;
}

TEST(ReplaceSeries, ScopesAndCounting) {
    struct Case {
        const char* what;
        ReplaceRequest typed;
        int32_t scope;
        std::vector<ReplaceRequest> expected;
    };
    // In octal X007 is followed by X010. With K5 the second pair is dropped whole, although D1
    // alone would be valid.
    const Case cases[] = {
        {"one pair", {1, "D0", "D100"}, 1, {{1, "D0", "D100"}}},
        {"scope 0 counts as 1", {1, "D0", "D100"}, 0, {{1, "D0", "D100"}}},
        {"negative scope counts as 1", {0, "D0", "D100"}, -1, {{0, "D0", "D100"}}},
        {"most negative scope", {1, "D0", "D100"}, INT_MIN, {{1, "D0", "D100"}}},
        {"X and Y count in octal",
         {1, "X006", "Y016"},
         3,
         {{1, "X006", "Y016"}, {1, "X007", "Y017"}, {1, "X010", "Y020"}}},
        {"the typed pair goes as typed, the rest in upper case",
         {0, "d0", "m5"},
         2,
         {{0, "d0", "m5"}, {0, "D1", "M6"}}},
        // A constant counted up is no device: the series ends before it.
        {"stops at the first invalid text", {1, "D0", "K5"}, 5, {{1, "D0", "K5"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Series(c.typed, c.scope), c.expected) << c.what;
}

TEST(ReplaceSeries, TenPairsEachAsItsOwnRequest) {
    const auto sent = Series({1, "D0", "D100"}, 10);
    // Stops the test on a wrong size, before the loop compares pairs up to D9 and D109.
    ASSERT_EQ(sent.size(), 10u);
    for (size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i].oldDevice, "D" + std::to_string(i));
        EXPECT_EQ(sent[i].newDevice, "D" + std::to_string(100 + i));
    }
}

} // namespace
} // namespace qv
