// A text found again among a project's texts of a later moment by its place:
// texts added, removed or changed elsewhere move no match onto another
// text, and a text with the bytes of another in another place is not that
// text.
#include "platform/TextPlace.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// A place of kind 1 with an owner (a device comment), or of kind 2 without
// one (a program row, told apart by its order).
struct At {
    int64_t owner;
    const char* text;
};

PlacedTexts Texts(std::initializer_list<At> texts) {
    PlacedTexts placed;
    for (const At& at : texts) {
        placed.places.push_back({at.owner ? 1u : 2u, at.owner});
        placed.texts.push_back(at.text);
    }
    return placed;
}

TEST(TextPlace, ATextIsFoundByItsPlaceNeverByItsBytesAlone) {
    struct Case {
        const char* what;
        PlacedTexts before, now;
        std::vector<int64_t> match;
    };
    const Case cases[] = {
        {"a row added before the others",
         Texts({{0, "A"}, {0, "B"}, {0, "C"}}),
         Texts({{0, "X"}, {0, "A"}, {0, "B"}, {0, "C"}}),
         {-1, 0, 1, 2}},
        {"a row removed between two",
         Texts({{0, "A"}, {0, "B"}, {0, "C"}}),
         Texts({{0, "A"}, {0, "C"}}),
         {0, 2}},
        {"a row changed",
         Texts({{0, "A"}, {0, "B"}, {0, "C"}}),
         Texts({{0, "A"}, {0, "b"}, {0, "C"}}),
         {0, -1, 2}},
        {"a row of the same text as another removed",
         Texts({{0, "A"}, {0, "A"}, {0, "B"}, {0, "A"}}),
         Texts({{0, "A"}, {0, "B"}, {0, "A"}}),
         {0, 2, 3}},
        {"rows added and removed around repeated texts",
         Texts({{0, "A"}, {0, "R"}, {0, "B"}, {0, "R"}, {0, "C"}}),
         Texts({{0, "R"}, {0, "B"}, {0, "X"}, {0, "R"}, {0, "C"}, {0, "R"}}),
         {1, 2, -1, 3, 4, -1}},
        {"a comment typed with the bytes of another device's",
         Texts({{1, "A"}}),
         Texts({{1, "A"}, {2, "A"}}),
         {0, -1}},
        {"a device's comment cleared and its text typed at another device",
         Texts({{1, "A"}, {2, "B"}}),
         Texts({{2, "B"}, {3, "A"}}),
         {1, -1}},
        {"a row removed beside a comment of its text, which is typed at another device",
         Texts({{0, "A"}, {5, "A"}, {0, "B"}}),
         Texts({{5, "A"}, {0, "B"}, {6, "A"}}),
         {1, 2, -1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchTextPlaces(c.before, c.now), c.match) << c.what;
}

} // namespace
} // namespace qv
