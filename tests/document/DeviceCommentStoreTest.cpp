#include "document/CDeviceCommentStore.h"
#include "platform/BinaryIO.h"
#include "platform/CodePage.h"
#include "support/StringCopyWarnings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

namespace qv {
namespace {

std::string Int32Bytes(int32_t v) {
    std::string b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[size_t(i)] = char(uint8_t(uint32_t(v) >> (8 * i)));
    return b;
}

std::string EntryRecord(int32_t number, const std::string& text) {
    std::string record = Int32Bytes(number) + text;
    record.resize(kCommentRecordSize, '\0');
    return record;
}

std::string TableRecord(int32_t key, const std::vector<std::pair<int32_t, std::string>>& entries) {
    std::string bytes = Int32Bytes(int32_t(entries.size())) + Int32Bytes(key);
    for (const auto& [n, t] : entries)
        bytes += EntryRecord(n, t);
    return bytes;
}

std::vector<int32_t> Numbers(const CDeviceCommentTable& table) {
    std::vector<int32_t> numbers;
    for (const CommentEntry& e : table.Entries())
        numbers.push_back(e.number);
    return numbers;
}

using CommentTexts = std::map<int32_t, std::string>;

CommentTexts CommentTextsOf(const CDeviceCommentTable& table) {
    CommentTexts texts;
    for (const CommentEntry& e : table.Entries())
        texts.emplace(e.number, table.TextOf(e));
    return texts;
}

size_t CommentTextBytes(const CommentTexts& texts) {
    size_t bytes = 0;
    for (const auto& [n, t] : texts)
        bytes += t.size();
    return bytes;
}

TEST(DeviceCommentStore, DeviceTextsOfTheSameDigitsShareOneComment) {
    CDeviceCommentStore store;
    EXPECT_EQ(store.SetComment("X017", "start"), 1);
    EXPECT_EQ(store.GetComment("X17"), "start");
    EXPECT_EQ(store.GetComment("X017"), "start");
    EXPECT_EQ(store.GetComment("X0017"), "start");
    EXPECT_EQ(store.GetComment("Y017"), "");
    // X020 is number 20, not the octal 16.
    store.SetComment("X020", "twenty");
    EXPECT_EQ(store.FindTable(CommentClass::X)->GetText(20), "twenty");
}

TEST(DeviceCommentStore, RefusalsChangeNothing) {
    CDeviceCommentStore store;
    store.SetComment("X000", "kept");
    EXPECT_EQ(store.SetComment("I100", "interrupt"), 0);
    EXPECT_EQ(store.SetComment("", "nothing"), 0);
    EXPECT_EQ(store.SetCommentByKey(CommentClass::I, 5, "no"), 0);
    EXPECT_EQ(store.RemoveComment(""), 1);
    EXPECT_EQ(store.GetComment("X000"), "kept");
    EXPECT_EQ(store.FindTable(CommentClass::I), nullptr);
    EXPECT_EQ(store.Tables().size(), 1u);
}

TEST(DeviceCommentStore, EmptyTextRemovesButStillSucceeds) {
    CDeviceCommentStore store;
    store.SetComment("M5", "motor");
    EXPECT_EQ(store.SetComment("M5", ""), 1);
    EXPECT_EQ(store.GetComment("M5"), "");
    EXPECT_TRUE(store.FindTable(CommentClass::M)->Entries().empty());
}

TEST(DeviceCommentStore, LettersAfterTheFirstBlockLookupButNotSetting) {
    CDeviceCommentStore store;
    store.SetComment("D1", "one");
    EXPECT_EQ(store.GetComment("D1A"), "");
    store.SetComment("D1A", "set through D1A");
    EXPECT_EQ(store.GetComment("D1"), "set through D1A");
}

TEST(DeviceCommentStore, ClassKeysOfCharacters) {
    struct Case {
        char letter;
        int32_t key;
    };
    const Case cases[] = {{'X', 0},  {'Y', 1},  {'M', 2},   {'S', 3},   {'T', 4},
                          {'C', 5},  {'D', 6},  {'P', 7},   {'I', 8},   {'Z', 9},
                          {'V', 10}, {'W', 12}, {'m', 'm'}, {'K', 'K'}, {'\xB0', 0xB0}};
    for (const Case& c : cases)
        EXPECT_EQ(CDeviceCommentStore::ClassKeyOfLetter(c.letter), c.key) << c.letter;
    // m5 is not M5.
    CDeviceCommentStore store;
    store.SetComment("m5", "lower");
    EXPECT_EQ(store.GetComment("M5"), "");
    ASSERT_NE(store.FindTable('m'), nullptr);
    EXPECT_EQ(store.GetComment("m5"), "lower");
}

TEST(DeviceCommentTable, KeepsNumberOrderWhateverTheInsertOrder) {
    CDeviceCommentTable table(CommentClass::D);
    table.SetText(30, "c");
    table.SetText(10, "a");
    table.SetText(20, "b");
    EXPECT_EQ(Numbers(table), (std::vector<int32_t>{10, 20, 30}));
    table.SetText(20, "b2");
    EXPECT_EQ(Numbers(table), (std::vector<int32_t>{10, 20, 30}));
    EXPECT_EQ(table.GetText(20), "b2");
    table.SetText(-4, "negative");
    table.SetText(25, "between");
    EXPECT_EQ(Numbers(table), (std::vector<int32_t>{-4, 10, 20, 25, 30}));
    table.RemoveText(10);
    table.RemoveText(11);
    EXPECT_EQ(Numbers(table), (std::vector<int32_t>{-4, 20, 25, 30}));
    EXPECT_EQ(table.GetText(10), "");
}

QV_BEGIN_STRING_TABLE
TEST(DeviceCommentTable, OverLongTextIsCutWithoutSplittingADoubleByteCharacter) {
    SetSystemCodePage(CodePage::Gbk936);
    CDeviceCommentTable table(CommentClass::M);
    // 1,998 ASCII bytes then a two-byte character: it would end at byte 2,000.
    const std::string text = std::string(1998, 'a') + "中" + "tail";
    table.SetText(1, text);
    EXPECT_EQ(table.GetText(1), std::string(1998, 'a'));
    table.SetText(2, std::string(2500, 'b'));
    EXPECT_EQ(table.GetText(2).size(), kMaxCommentBytes);
}
QV_END_STRING_TABLE

TEST(DeviceCommentStore, ClearTable11TakesOutOnlyTheFirstAliasTable) {
    CDeviceCommentStore store;
    store.SetCommentByKey(CommentClass::Aliases, 1, "alias");
    store.SetComment("X0", "x");
    store.AddTable(CommentClass::Aliases)->SetText(2, "second");
    EXPECT_EQ(store.ClearTable11(), 1);
    ASSERT_EQ(store.Tables().size(), 2u);
    EXPECT_EQ(store.FindTable(CommentClass::Aliases)->GetText(2), "second");
    store.ClearTable11();
    EXPECT_EQ(store.ClearTable11(), 1);
    EXPECT_EQ(store.FindTable(CommentClass::Aliases), nullptr);
}

TEST(DeviceCommentStore, WriteReadKeepsTablesOfEveryKey) {
    CDeviceCommentStore store;
    store.SetCommentByKey(CommentClass::Aliases, 3, "P3 alias");
    store.SetCommentByKey(75, 1, "key seventy-five");
    store.SetComment("X1", "in");
    store.AddTable(CommentClass::D); // empty tables are written too
    CMemFile file;
    ASSERT_TRUE(store.Write(file));
    EXPECT_EQ(file.Data().size(), 4u + 4 * 8 + 3 * kCommentRecordSize);

    file.Seek(0, CFile::begin);
    BinaryReader reader(file);
    CDeviceCommentStore back;
    ASSERT_TRUE(back.Read(reader));
    ASSERT_EQ(back.Tables().size(), 4u);
    EXPECT_EQ(back.Tables()[0]->classKey, CommentClass::Aliases);
    EXPECT_EQ(back.Tables()[1]->classKey, 75);
    EXPECT_EQ(back.FindTable(11)->GetText(3), "P3 alias");
    EXPECT_EQ(back.FindTable(75)->GetText(1), "key seventy-five");
    EXPECT_EQ(back.GetComment("X1"), "in");
    EXPECT_TRUE(back.Tables()[3]->Entries().empty());

    CMemFile again;
    back.Write(again);
    EXPECT_EQ(again.Data(), file.Data());
}

TEST(DeviceCommentStore, ReadMergesDuplicatesAndSkipsEmptyRecords) {
    const std::string block =
        Int32Bytes(1) +
        TableRecord(CommentClass::D, {{7, "first"}, {3, "three"}, {7, "later wins"}, {9, ""}});
    CMemFile file(block);
    BinaryReader reader(file);
    CDeviceCommentStore store;
    ASSERT_TRUE(store.Read(reader));
    const CDeviceCommentTable* table = store.FindTable(CommentClass::D);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(Numbers(*table), (std::vector<int32_t>{3, 7}));
    EXPECT_EQ(table->GetText(7), "later wins");
}

TEST(DeviceCommentStore, ReadFollowsFileOrderForEachNumber) {
    // As if each record were set in turn: an empty record removes what an
    // earlier one of its number set, and a later text comes back.
    const std::string block =
        Int32Bytes(1) +
        TableRecord(CommentClass::M,
                    {{9, "nine"}, {4, "gone"}, {2, "two"}, {4, ""}, {6, ""}, {6, "six"}, {9, "nine again"}});
    CMemFile file(block);
    BinaryReader reader(file);
    CDeviceCommentStore store;
    ASSERT_TRUE(store.Read(reader));
    const CDeviceCommentTable* table = store.FindTable(CommentClass::M);
    EXPECT_EQ(Numbers(*table), (std::vector<int32_t>{2, 6, 9}));
    EXPECT_EQ(table->GetText(6), "six");
    EXPECT_EQ(table->GetText(9), "nine again");
}

TEST(DeviceCommentStore, ReadAppendsToWhatTheStoreHolds) {
    CDeviceCommentStore store;
    store.SetComment("M1", "existing");
    CMemFile file(Int32Bytes(1) + TableRecord(CommentClass::M, {{2, "read"}}));
    BinaryReader reader(file);
    ASSERT_TRUE(store.Read(reader));
    ASSERT_EQ(store.Tables().size(), 2u);
    // Lookups use the first table of a key.
    EXPECT_EQ(store.GetComment("M1"), "existing");
    EXPECT_EQ(store.GetComment("M2"), "");
}

TEST(DeviceCommentStore, DamagedBlocksAreRefusedAndAddNothing) {
    const std::string good = TableRecord(CommentClass::X, {{1, "a"}, {2, "b"}});
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"table count beyond the file", Int32Bytes(1000000) + good},
        {"entry count beyond the file", Int32Bytes(1) + Int32Bytes(1 << 30) + Int32Bytes(0)},
        {"ends inside an entry", Int32Bytes(1) + good.substr(0, good.size() - 10)},
        {"ends inside a header", Int32Bytes(2) + good + Int32Bytes(1)},
        {"ends before the count", std::string("\x01\x00", 2)},
    };
    for (const Case& c : cases) {
        CMemFile file(c.bytes);
        BinaryReader reader(file);
        CDeviceCommentStore store;
        store.SetComment("Y1", "before");
        EXPECT_FALSE(store.Read(reader)) << c.what;
        EXPECT_EQ(store.Tables().size(), 1u) << c.what;
        EXPECT_EQ(store.GetComment("Y1"), "before") << c.what;
    }
}

TEST(DeviceCommentStore, NegativeCountsReadAsEmpty) {
    CMemFile file(Int32Bytes(1) + Int32Bytes(-5) + Int32Bytes(CommentClass::S));
    BinaryReader reader(file);
    CDeviceCommentStore store;
    ASSERT_TRUE(store.Read(reader));
    ASSERT_NE(store.FindTable(CommentClass::S), nullptr);
    EXPECT_TRUE(store.FindTable(CommentClass::S)->Entries().empty());

    CMemFile none(Int32Bytes(-1));
    BinaryReader r2(none);
    CDeviceCommentStore empty;
    EXPECT_TRUE(empty.Read(r2));
    EXPECT_TRUE(empty.Tables().empty());
}

TEST(DeviceCommentStore, TextFieldWithoutTerminatorIsCutAtTheLimit) {
    std::string record = Int32Bytes(4) + std::string(2000, 'z');
    CMemFile file(Int32Bytes(1) + Int32Bytes(1) + Int32Bytes(CommentClass::C) + record);
    BinaryReader reader(file);
    CDeviceCommentStore store;
    ASSERT_TRUE(store.Read(reader));
    EXPECT_EQ(store.GetComment("C4"), std::string(kMaxCommentBytes, 'z'));
}

TEST(DeviceCommentTable, ReadingThousandsOutOfOrderStaysFast) {
    // Descending numbers are the worst order for a table kept sorted.
    std::vector<std::pair<int32_t, std::string>> entries;
    for (int32_t n = 20000; n > 0; --n)
        entries.push_back({n, "c"});
    CMemFile file(Int32Bytes(1) + TableRecord(CommentClass::D, entries));
    BinaryReader reader(file);
    CDeviceCommentStore store;
    ASSERT_TRUE(store.Read(reader));
    const auto& read = store.FindTable(CommentClass::D)->Entries();
    ASSERT_EQ(read.size(), 20000u);
    EXPECT_EQ(read.front().number, 1);
    EXPECT_EQ(read.back().number, 20000);
}

TEST(DeviceCommentTable, LongEditingKeepsEveryTextAndABoundedBuffer) {
    // Replacing with longer, shorter and equal texts, with a text of the
    // table itself, removing and adding again: every text stays right and
    // the replaced bytes are dropped once they outweigh the live ones.
    CDeviceCommentTable table(CommentClass::D);
    CommentTexts model;
    uint32_t seed = 12345;
    const auto next = [&seed](uint32_t below) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % below;
    };
    for (int step = 0; step < 5000; ++step) {
        const auto number = int32_t(next(40));
        switch (next(5)) {
        case 0:
            table.RemoveText(number);
            model.erase(number);
            break;
        case 1: {
            // A view of the table's own buffer, as FindText gives it.
            const auto from = int32_t(next(40));
            const std::string copy(table.FindText(from));
            EXPECT_EQ(table.SetText(number, table.FindText(from)), copy.empty() ? 0 : 1);
            if (copy.empty())
                model.erase(number);
            else
                model[number] = copy;
            break;
        }
        default: {
            const std::string text(next(120) + 1, char('a' + step % 26));
            table.SetText(number, text);
            model[number] = text;
        }
        }
        ASSERT_EQ(CommentTextsOf(table), model) << "step " << step;
        ASSERT_LE(table.BufferBytes(), 2 * CommentTextBytes(model)) << "step " << step;
    }
    // The conversion changes no text and leaves no replaced bytes behind.
    table.ConvertTexts();
    EXPECT_EQ(CommentTextsOf(table), model);
    EXPECT_EQ(table.BufferBytes(), CommentTextBytes(model));
    for (int32_t n = 0; n < 40; ++n)
        table.RemoveText(n);
    EXPECT_TRUE(table.Entries().empty());
    EXPECT_EQ(table.BufferBytes(), 0u);
}

TEST(DeviceCommentTable, EditedTablesWriteTheBytesOfAFreshOne) {
    CDeviceCommentTable edited(CommentClass::M);
    for (int32_t n = 0; n < 30; ++n)
        edited.SetText(n, std::string(size_t(100 + n), 'x'));
    for (int32_t n = 0; n < 30; n += 2)
        edited.RemoveText(n);
    for (int32_t n = 1; n < 30; n += 4)
        edited.SetText(n, "short " + std::to_string(n));
    edited.SetText(3, std::string(500, 'y'));

    CDeviceCommentTable fresh(CommentClass::M);
    for (const auto& [n, t] : CommentTextsOf(edited))
        fresh.SetText(n, t);
    CMemFile editedFile, freshFile;
    ASSERT_TRUE(edited.Write(editedFile));
    ASSERT_TRUE(fresh.Write(freshFile));
    EXPECT_EQ(editedFile.Data(), freshFile.Data());

    // Read back, then edited again.
    editedFile.Seek(0, CFile::begin);
    BinaryReader reader(editedFile);
    CDeviceCommentTable back(0);
    ASSERT_TRUE(back.Read(reader));
    EXPECT_EQ(CommentTextsOf(back), CommentTextsOf(edited));
    back.SetText(5, "after the read");
    back.RemoveText(7);
    back.SetText(200, "new");
    CommentTexts expected = CommentTextsOf(edited);
    expected[5] = "after the read";
    expected.erase(7);
    expected[200] = "new";
    EXPECT_EQ(CommentTextsOf(back), expected);
}

TEST(DeviceCommentTable, ReadIntoAFilledTableSetsEachRecordInTurn) {
    CDeviceCommentTable table(CommentClass::M);
    table.SetText(1, "one");
    table.SetText(5, "five");
    table.SetText(9, std::string(300, 'n'));
    table.SetText(9, "nine"); // leaves replaced bytes behind
    CMemFile file(TableRecord(CommentClass::Y, {{5, ""}, {9, "nine read"}, {2, "two"}, {9, "nine again"}}));
    BinaryReader reader(file);
    ASSERT_TRUE(table.Read(reader));
    EXPECT_EQ(table.classKey, CommentClass::Y);
    EXPECT_EQ(CommentTextsOf(table), (CommentTexts{{1, "one"}, {2, "two"}, {9, "nine again"}}));
}

TEST(DeviceCommentTable, FailedReadLeavesTheTableAsItWas) {
    const std::string good = TableRecord(CommentClass::X, {{1, "a"}, {2, "b"}});
    const std::string damaged[] = {good.substr(0, good.size() - 10),
                                   Int32Bytes(1 << 30) + Int32Bytes(CommentClass::X), good.substr(0, 6)};
    for (const bool filled : {false, true}) {
        for (const std::string& bytes : damaged) {
            CDeviceCommentTable table(CommentClass::D);
            if (filled) {
                table.SetText(4, std::string(200, 'f'));
                table.SetText(4, "four");
                table.SetText(8, "eight");
            }
            const CommentTexts before = CommentTextsOf(table);
            CMemFile file(bytes);
            BinaryReader reader(file);
            EXPECT_FALSE(table.Read(reader)) << filled;
            EXPECT_EQ(table.classKey, CommentClass::D);
            EXPECT_EQ(CommentTextsOf(table), before) << filled;
            table.SetText(6, "six");
            EXPECT_EQ(table.GetText(6), "six");
        }
    }
}

} // namespace
} // namespace qv
