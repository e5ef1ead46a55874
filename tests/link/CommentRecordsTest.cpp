/*
 * Checks how device comments are packed into fixed-size records for transfer and how they are
 * unpacked again. BuildCommentRecords walks the comment store together with the label aliases,
 * asks a CommentRangeFilter whether the model has the device, and cuts long texts. Aliases travel
 * under a class key of their own and are merged without touching the store. On the way back,
 * ParseCommentRecord splits one record into fields, and TakeAliasesFromStore moves the alias table
 * out of the store. The tests compare whole byte sequences, so the order of the records counts as
 * well as their content.
 */
#include "link/CommentRecords.h"

#include "core/controller/ModelFamilies.h"
#include "document/CDeviceCommentStore.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// Starts from a fresh model on each call, so no ranges of another family can linger. The default
// version 30 is above 23, from which the Base family has W devices.
CommentRangeFilter FilterFor(int32_t family, int32_t version = 30) {
    CControllerModel model;
    model.SetDeviceRanges(family);
    return {model.Ranges(), family, version};
}

// Builds the expected bytes independently of the code under test: key in byte 0, number in bytes 1
// and 2, text from byte 3, zeros in the rest. Number 300 becomes 0x01 0x2C. Nothing is cut here,
// so a caller must pass at most 16 bytes of text to keep the closing zero at byte 19.
std::vector<uint8_t> Record(int32_t key, int32_t number, const std::string& text) {
    std::vector<uint8_t> r(kCommentRecordBytes, 0);
    r[0] = uint8_t(key);
    r[1] = uint8_t(number >> 8);
    r[2] = uint8_t(number);
    for (size_t i = 0; i < text.size(); ++i)
        r[3 + i] = uint8_t(text[i]);
    return r;
}

TEST(CommentRecordsTest, PacksKeyNumberHighByteFirstAndZeroFilledText) {
    CDeviceCommentStore store;
    store.SetComment("D300", "speed");
    CommentRecords out = BuildCommentRecords(store, {}, FilterFor(ModelMode::Base), CodePage::Gbk936);
    ASSERT_EQ(out.count, 1);
    EXPECT_EQ(out.bytes, Record(CommentClass::D, 300, "speed"));
    EXPECT_FALSE(out.textCut);
}

// Sixteen bytes fit whole; a double-byte character that would end past byte
// 16 is left out whole rather than split.
TEST(CommentRecordsTest, CutsLongTextsAtSixteenBytesWithoutSplittingACharacter) {
    // Two bytes long. After 15 single bytes it would fill bytes 16 and 17, so only 15 are kept;
    // after 14 it ends exactly at byte 16 and stays. Nine of them make 18 bytes, of which eight
    // characters, 16 bytes, remain.
    const std::string zhong = "\xD6\xD0"; // one GBK character
    struct Case {
        std::string text;
        std::string kept;
        bool cut;
    } cases[] = {
        {"0123456789abcdef", "0123456789abcdef", false},
        {"0123456789abcdefg", "0123456789abcdef", true},
        {"0123456789abcde" + zhong, "0123456789abcde", true},
        {"01234567890123" + zhong + "x", "01234567890123" + zhong, true},
        {zhong + zhong + zhong + zhong + zhong + zhong + zhong + zhong + zhong,
         zhong + zhong + zhong + zhong + zhong + zhong + zhong + zhong, true},
    };
    for (const Case& c : cases) {
        CDeviceCommentStore store;
        store.SetComment("M1", c.text);
        CommentRecords out = BuildCommentRecords(store, {}, FilterFor(ModelMode::Base), CodePage::Gbk936);
        ASSERT_EQ(out.count, 1);
        EXPECT_EQ(out.bytes, Record(CommentClass::M, 1, c.kept)) << c.text;
        // The flag reports lost text, not a full field: exactly 16 bytes leave it false.
        EXPECT_EQ(out.textCut, c.cut) << c.text;
    }
}

TEST(CommentRecordsTest, KeepsOnlyDevicesTheModelHas) {
    // Most rows come in pairs on either side of a limit, so an off-by-one in a range shows up at
    // once. The limits are inclusive: on Base, M 7679 is kept and 7680 is not.
    struct Case {
        int32_t family;
        int32_t version;
        int32_t key;
        int32_t number;
        bool kept;
    } cases[] = {
        // The hole between the two ranges of M, C and D, and the top.
        {ModelMode::Base, 30, CommentClass::M, 7679, true},
        {ModelMode::Base, 30, CommentClass::M, 7680, false},
        {ModelMode::Base, 30, CommentClass::M, 7999, false},
        {ModelMode::Base, 30, CommentClass::M, 8000, true},
        {ModelMode::Base, 30, CommentClass::M, 8511, true},
        {ModelMode::Base, 30, CommentClass::M, 8512, false},
        {ModelMode::QH, 30, CommentClass::C, 99, true},
        {ModelMode::QH, 30, CommentClass::C, 100, false},
        {ModelMode::QH, 30, CommentClass::C, 219, false},
        {ModelMode::QH, 30, CommentClass::C, 220, true},
        {ModelMode::QH, 30, CommentClass::C, 256, false},
        {ModelMode::QH, 30, CommentClass::D, 511, true},
        {ModelMode::QH, 30, CommentClass::D, 512, false},
        {ModelMode::QH, 30, CommentClass::D, 8000, true},
        {ModelMode::QH, 30, CommentClass::S, 1023, true},
        {ModelMode::QH, 30, CommentClass::S, 1024, false},
        // Timers: two ranges on the small families, one elsewhere.
        {ModelMode::VB8, 30, CommentClass::T, 39, true},
        {ModelMode::VB8, 30, CommentClass::T, 40, false},
        {ModelMode::VB8, 30, CommentClass::T, 196, true},
        {ModelMode::VB8, 30, CommentClass::T, 255, true},
        {ModelMode::VB8, 30, CommentClass::T, 256, false},
        {ModelMode::Base, 30, CommentClass::T, 1, true},
        {ModelMode::Base, 30, CommentClass::T, 511, true},
        {ModelMode::Base, 30, CommentClass::T, 512, false},
        {ModelMode::MV300, 30, CommentClass::T, 511, true},
        // W: never on families 2-4, from version 23 on families 0 and 1.
        {ModelMode::QH, 30, CommentClass::W, 0, false},
        {ModelMode::VB8, 30, CommentClass::W, 0, false},
        {ModelMode::MV200, 30, CommentClass::W, 0, false},
        {ModelMode::Base, 22, CommentClass::W, 0, false},
        {ModelMode::Base, 23, CommentClass::W, 9999, true},
        {ModelMode::Base, 23, CommentClass::W, 10000, false},
        {ModelMode::MV300, 0, CommentClass::W, 32767, true},
        {ModelMode::MV300, 0, CommentClass::W, 32768, false},
        // Every other class, aliases included, always.
        {ModelMode::QH, 30, CommentClass::X, 377, true},
        {ModelMode::QH, 30, CommentClass::P, 9999, true},
        {ModelMode::QH, 30, CommentClass::Aliases, 255, true},
        {ModelMode::QH, 30, CommentClass::V, 99, true},
    };
    // The rows have no names, so the message carries the family, key and number needed to find the
    // failing one.
    for (const Case& c : cases)
        EXPECT_EQ(FilterFor(c.family, c.version).Keeps(c.key, c.number), c.kept)
            << "family " << c.family << " key " << c.key << " number " << c.number;
}

// A model chosen after a small family keeps the small family's second timer
// range in its fields; it must not decide anything for the new family.
TEST(CommentRecordsTest, TimerRangeLeftByAnEarlierFamilyIsIgnored) {
    // Both calls must go to the same model object; FilterFor would hide the effect by building a
    // new one. The filter is told the family separately and has to choose the timer rule by it,
    // giving one unbroken range up to 255.
    CControllerModel model;
    model.SetDeviceRanges(ModelMode::QH);
    model.SetDeviceRanges(ModelMode::MV200);
    CommentRangeFilter filter{model.Ranges(), ModelMode::MV200, 30};
    EXPECT_TRUE(filter.Keeps(CommentClass::T, 100));
    EXPECT_TRUE(filter.Keeps(CommentClass::T, 255));
    EXPECT_FALSE(filter.Keeps(CommentClass::T, 256));
}

// The count is the records built: comments the model has no room for are
// neither packed nor counted.
TEST(CommentRecordsTest, CountsOnlyTheRecordsBuilt) {
    CDeviceCommentStore store;
    store.SetComment("X0", "start");
    store.SetComment("W5", "word");
    store.SetComment("D600", "far");
    store.SetComment("D10", "near");
    // QH has no W devices, which drops W5, and D600 falls in the hole that opens after D511. X0
    // and D10 remain, so the count is 2 although the store holds four comments.
    CommentRecords out = BuildCommentRecords(store, {}, FilterFor(ModelMode::QH), CodePage::Gbk936);
    EXPECT_EQ(out.count, 2);
    EXPECT_EQ(out.bytes.size(), 2 * kCommentRecordBytes);
}

TEST(CommentRecordsTest, AliasesTravelAsKeyElevenWithoutChangingTheStore) {
    CDeviceCommentStore store;
    store.SetComment("X1", "in");
    store.SetComment("Y2", "out");
    // The aliases are given out of order and one is empty. The result has 3 before 12 and nothing
    // for 7, which makes four records with the two comments.
    std::vector<PLabelAlias> aliases{{12, "LOOP"}, {3, "START"}, {7, ""}};
    CommentRecords out = BuildCommentRecords(store, aliases, FilterFor(ModelMode::Base), CodePage::Gbk936);
    ASSERT_EQ(out.count, 4);
    std::vector<uint8_t> expected;
    for (const auto& r :
         {Record(CommentClass::X, 1, "in"), Record(CommentClass::Y, 2, "out"),
          Record(CommentClass::Aliases, 3, "START"), Record(CommentClass::Aliases, 12, "LOOP")})
        expected.insert(expected.end(), r.begin(), r.end());
    EXPECT_EQ(out.bytes, expected);
    // The merge must not leave an alias table behind in the store, where it would appear among the
    // device comments.
    EXPECT_EQ(store.FindTable(CommentClass::Aliases), nullptr);
    EXPECT_EQ(store.Tables().size(), 2u);
}

// A key-11 table already in the store (a project saved during a transfer)
// takes the aliases in its place, as setting them there would.
TEST(CommentRecordsTest, AliasesMergeIntoAKeyElevenTableOfTheStore) {
    CDeviceCommentStore store;
    store.SetCommentByKey(CommentClass::Aliases, 3, "OLD");
    store.SetCommentByKey(CommentClass::Aliases, 5, "KEEP");
    store.SetComment("M1", "flag");
    CommentRecords out =
        BuildCommentRecords(store, {{3, "NEW"}}, FilterFor(ModelMode::Base), CodePage::Gbk936);
    // Number 3 is replaced and 5 survives, so the aliases are merged entry by entry rather than
    // swapping the whole table. The table also keeps its place ahead of M instead of moving to the
    // end.
    ASSERT_EQ(out.count, 3);
    std::vector<uint8_t> expected;
    for (const auto& r : {Record(CommentClass::Aliases, 3, "NEW"), Record(CommentClass::Aliases, 5, "KEEP"),
                          Record(CommentClass::M, 1, "flag")})
        expected.insert(expected.end(), r.begin(), r.end());
    EXPECT_EQ(out.bytes, expected);
    // The replacement exists only in the records; the store still has its old text.
    EXPECT_EQ(store.FindTable(CommentClass::Aliases)->GetText(3), "OLD");
}

TEST(CommentRecordsTest, ParsesRecordsAndRefusesOnesNotEndingInZero) {
    // The longest text fills bytes 3 to 18 and leaves byte 19 as its terminator. The number 0x1234
    // shows the byte order, since its two halves differ.
    std::vector<uint8_t> r = Record(CommentClass::D, 0x1234, "0123456789abcdef");
    CommentRecordFields f;
    ASSERT_TRUE(ParseCommentRecord(r.data(), f));
    EXPECT_EQ(f.classKey, CommentClass::D);
    EXPECT_EQ(f.number, 0x1234);
    EXPECT_EQ(f.text, "0123456789abcdef");

    r = Record(CommentClass::M, 2, "ab");
    r[8] = 'z'; // after the terminator: not part of the text
    ASSERT_TRUE(ParseCommentRecord(r.data(), f));
    EXPECT_EQ(f.text, "ab");

    // The text "ab" already ends at byte 5, yet the record is refused: the last byte is checked by
    // itself. A zero there guarantees that even a 16-byte text ends inside the record.
    r[19] = 1;
    EXPECT_FALSE(ParseCommentRecord(r.data(), f));
}

TEST(CommentRecordsTest, RecordsPerFrameByFamily) {
    EXPECT_EQ(CommentRecordsPerWrite(ModelMode::Base), 12);
    EXPECT_EQ(CommentRecordsPerWrite(ModelMode::M7319), 12);
    EXPECT_EQ(CommentRecordsPerRead(ModelMode::Base), 12);
    // These families take fewer records in a write than they return in a read. At 20 bytes a
    // record, that is 100 bytes of records against 120; the families above use 240 in both
    // directions.
    for (int32_t family : {2, 3, 4, 5}) {
        EXPECT_EQ(CommentRecordsPerWrite(family), 5);
        EXPECT_EQ(CommentRecordsPerRead(family), 6);
    }
}

TEST(CommentRecordsTest, TakesTheAliasTableOutOfTheStore) {
    CDeviceCommentStore store;
    store.SetComment("X1", "in");
    store.SetCommentByKey(CommentClass::Aliases, 9, "NINE");
    store.SetCommentByKey(CommentClass::Aliases, 2, "TWO");
    // This leftover entry must disappear: the list is replaced by the store's aliases, not
    // extended with them. They come out by ascending number, 2 before 9, though they were stored
    // the other way round.
    std::vector<PLabelAlias> aliases{{40, "GONE"}};
    TakeAliasesFromStore(store, aliases);
    EXPECT_EQ(aliases, (std::vector<PLabelAlias>{{2, "TWO"}, {9, "NINE"}}));
    // The alias table is removed once its entries are taken, while the ordinary comments stay.
    EXPECT_EQ(store.FindTable(CommentClass::Aliases), nullptr);
    EXPECT_EQ(store.GetComment("X1"), "in");
}

} // namespace
} // namespace qv
