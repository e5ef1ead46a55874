/*
 * Checks that a project survives being saved and read back, and that a failed save or read changes
 * nothing. The usual path fills a document and its ProjectRecords, turns them into bytes, reads
 * those into a second document and compares; 1 means success and 0 a refusal. Refusal tests patch
 * bytes at fixed offsets, so they depend on the layout that the header test pins. The current
 * model, the system code page and the recorded messages are shared state, which tests set or clear
 * before relying on them.
 */
#include "ProjectTestSupport.h"

#include "document/MessageText.h"
#include "document/PasswordBlock.h"
#include "document/ProjectFileFields.h"
#include "platform/CodePage.h"
#include "platform/File.h"
#include "platform/FileErrorText.h"
#include "platform/ShownPath.h"
#include "support/StringCopyWarnings.h"
#include "support/TempDir.h"
#include "support/TemporaryFiles.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv {
namespace {

using namespace test;

class ProjectFile : public ProjectTest {};

// Overwrites four bytes with the value, low byte first, as the file stores its integers: 1000000
// is 0x000F4240 and becomes 40 42 0F 00. Going through uint32_t gives negative values a defined
// bit pattern to shift. The caller must make sure that four bytes exist at the offset.
void PutInt32At(std::string& bytes, size_t at, int32_t v) {
    for (int i = 0; i < 4; ++i)
        bytes[at + size_t(i)] = char(uint8_t(uint32_t(v) >> (8 * i)));
}

// Comparing bytes alone would miss a field that is left out in both directions, so the values that
// came back are also compared one by one.
TEST_F(ProjectFile, WriteReadWriteIsByteIdentical) {
    auto doc = NewDocument();
    ProjectRecords records;
    FillProject(*doc, records);
    const std::string first = ProjectBytes(*doc, records);

    auto back = NewDocument();
    ProjectRecords backRecords;
    backRecords.stationNumber = records.stationNumber; // the main frame's, never read from a file
    ASSERT_EQ(ReadProjectBytes(first, *back, backRecords), 1);
    EXPECT_TRUE(SameBytes(ProjectBytes(*back, backRecords), first));

    // What came back, beyond the bytes.
    ASSERT_EQ(back->programs.size(), 3u);
    EXPECT_EQ(back->programs[1].name, "ladder part");
    EXPECT_EQ(back->programs[2].kind, ProgramKind::FBD);
    EXPECT_EQ(back->activeProgramIndex, 1);
    // The active ladder pointer must refer to the program object owned by the list, not to a
    // second copy of it.
    EXPECT_EQ(back->GetActiveLadderProgram(), back->programs[1].program.get());
    EXPECT_EQ(back->comments->FindTable(75)->GetText(2), "key 75");
    EXPECT_EQ(back->comments->FindTable(11)->GetText(5), "P5 alias");
    EXPECT_EQ(back->aliases, doc->aliases);
    EXPECT_EQ(back->modules, doc->modules);
    EXPECT_EQ(back->parameters, doc->parameters);
    EXPECT_EQ(back->ioSettings, doc->ioSettings);
    EXPECT_EQ(back->documentTexts, doc->documentTexts);
    EXPECT_EQ(backRecords.valueTables, records.valueTables);
    EXPECT_EQ(backRecords.simulationRules, records.simulationRules);
    EXPECT_EQ(backRecords.monitorLists, records.monitorLists);
    EXPECT_EQ(backRecords.printSettings, records.printSettings);
    ASSERT_EQ(backRecords.canNodes.size(), 2u);
    EXPECT_EQ(backRecords.canNodes[1].eds, records.canNodes[1].eds);
    // Passwords come back locked, unlocked ones included.
    EXPECT_EQ(backRecords.projectPassword.state, LockState::Locked);
    EXPECT_EQ(backRecords.projectPassword.password, "ABCDEF01");
    EXPECT_EQ(back->programs[1].program->m_passwordState, LockState::Locked);
    EXPECT_EQ(back->programs[1].program->m_password, "12345678");
    EXPECT_EQ(back->programs[0].program->m_password, kNoProgramPassword);
    EXPECT_EQ(backRecords.identificationCode.code, "0F0F0F0F");
}

// Element 0 of the network is the master: a file whose list is empty reads
// with the master in it.
TEST_F(ProjectFile, ANetworkWithoutNodesGetsItsMaster) {
    auto doc = NewDocument();
    ProjectRecords records;
    FillProject(*doc, records);
    records.canNodes.clear();
    auto back = NewDocument();
    ProjectRecords backRecords;
    ASSERT_EQ(ReadProjectBytes(ProjectBytes(*doc, records), *back, backRecords), 1);
    ASSERT_EQ(backRecords.canNodes.size(), 1u);
    EXPECT_EQ(backRecords.canNodes[0].builtFromEds, 0);
    EXPECT_EQ(backRecords.canNodes[0].kind, 0);
}

// Project files carry the bytes of the project's code page; the interface
// language (and with it the code page a new project gets) changes none of
// them, and the texts read back are the characters written.
TEST_F(ProjectFile, ItsBytesAreKeptWhateverTheInterfaceLanguage) {
    // The page is set before the document is made because a new project takes its code page from
    // the system setting.
    SetSystemCodePage(CodePage::Gbk936);
    auto doc = NewDocument();
    ProjectRecords records;
    FillProject(*doc, records);
    doc->comments->SetCommentByKey(75, 3, "启动按钮");
    doc->programs[1].name = "主程序";
    doc->documentTexts[1] = "说明";
    const std::string written = ProjectBytes(*doc, records);
    // Texts are held as UTF-8 in memory, so the search has to use the converted GBK bytes. Finding
    // them shows that the file holds the project's encoding rather than the one used in memory.
    EXPECT_NE(written.find(FromUtf8("启动按钮", CodePage::Gbk936)), std::string::npos);
    // Under Big5 the reader can only get these texts right by using the page recorded in the file.
    // The GBK round is the ordinary case, where the system and the file agree.
    for (CodePage cp : {CodePage::Big5_950, CodePage::Gbk936}) {
        SetSystemCodePage(cp);
        auto back = NewDocument();
        ProjectRecords backRecords;
        backRecords.stationNumber = records.stationNumber;
        ASSERT_EQ(ReadProjectBytes(written, *back, backRecords), 1);
        EXPECT_EQ(back->textCodePage, CodePage::Gbk936);
        EXPECT_EQ(back->comments->FindTable(75)->GetText(3), "启动按钮");
        EXPECT_EQ(back->programs[1].name, "主程序");
        EXPECT_TRUE(SameBytes(ProjectBytes(*back, backRecords), written)) << int(cp);
    }
    // The setting is global to the process, so it goes back to GBK for whatever runs next.
    SetSystemCodePage(CodePage::Gbk936);
}

TEST_F(ProjectFile, SavedAndOpenedFromDiskWithTheModel) {
    TempDir dir;
    const std::string path = dir.File("project.zrc");
    auto doc = NewDocument();
    ProjectRecords records;
    FillProject(*doc, records);
    ASSERT_EQ(doc->WriteProjectFile(path, records), 1);
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(path, bytes));
    EXPECT_TRUE(SameBytes(bytes, ProjectBytes(*doc, records)));
    EXPECT_FALSE(HoldsTemporaryFile(dir.Path())) << "no temporary file is left";

    // Without this change the checks below would pass even if reading left the model alone,
    // because the model in force when the file was saved would still be current.
    SetModel(4096); // another model while the project is closed
    auto back = NewDocument();
    ProjectRecords backRecords;
    ASSERT_EQ(back->ReadProjectFile(path, backRecords), 1);
    EXPECT_EQ(CurrentModel().ModelCode(), kMv300Code);
    EXPECT_EQ(CurrentModel().ModelMode(), ModelMode::MV300);
    EXPECT_EQ(back->programs.size(), 3u);
}

// Fixes the offsets that other tests patch. The format version is at 12, the program count at 20,
// the active index at 24 and the model code at 28. The first program entry starts at 32.
TEST_F(ProjectFile, HeaderAndModelCodeLayout) {
    auto doc = NewDocument();
    ProjectRecords records;
    AddEntry(*doc, ProgramKind::IL, MakeIL({"LD X000"}), "p");
    doc->SelectProgram(0);
    const std::string bytes = ProjectBytes(*doc, records);
    EXPECT_EQ(bytes.substr(0, 8), std::string("KVX\0\0\0\0\0", 8));
    EXPECT_EQ(bytes.substr(8, 4), std::string("\x01\0\0\0", 4));
    EXPECT_EQ(bytes.substr(12, 2), std::string("\x55\0", 2));
    // The code page of the texts ("CP", 936) where the format leaves bytes
    // unread, then zeros.
    EXPECT_EQ(bytes.substr(14, 6), std::string("CP\xA8\x03\0\0", 6));
    // Two integers: one program, and active index 0.
    EXPECT_EQ(bytes.substr(20, 8), std::string("\x01\0\0\0\0\0\0\0", 8));
    // The model code 4609 is 0x1201, so its low byte 01 comes first and 12 follows.
    EXPECT_EQ(bytes.substr(28, 4), std::string("\x01\x12\0\0", 4)); // 4609
    // The entry record is masked: position 0, the name, kind 0.
    EXPECT_EQ(uint8_t(bytes[32]), 0x3A);
    EXPECT_EQ(bytes[36], char('p' ^ 0x3A));
    // The byte after the one-letter name is zero, and zero combined with the mask shows the mask
    // itself, 0x3A.
    EXPECT_EQ(uint8_t(bytes[37]), 0x3A);
}

// Writing changes the document as well as producing bytes: a timestamp that was empty is filled in
// and stays in the document.
TEST_F(ProjectFile, EmptyTimestampIsSavedAsTheDefaultAndKept) {
    auto doc = NewDocument();
    ProjectRecords records;
    ProjectBytes(*doc, records);
    EXPECT_EQ(doc->timestamp, kDefaultTimestamp);
}

TEST_F(ProjectFile, ActiveIndexOutsideTheListSelectsNothing) {
    auto doc = NewDocument();
    ProjectRecords records;
    AddEntry(*doc, ProgramKind::IL, MakeIL({"LD X000"}), "p");
    std::string bytes = ProjectBytes(*doc, records);
    // Offset 24 holds the active index. The list has one program, so 5 points past its end; the
    // file is still accepted and just opens with nothing selected.
    PutInt32At(bytes, 24, 5);
    auto back = NewDocument();
    ASSERT_EQ(ReadProjectBytes(bytes, *back, records), 1);
    EXPECT_EQ(back->activeProgramIndex, -1);
    EXPECT_EQ(back->activeIL, nullptr);
}

// The mask is the length of the timestamp plus the sum of its characters, cut to one byte. For
// this stamp that is 19 + 939 = 958, and 958 - 3 * 256 leaves 190.
TEST_F(ProjectFile, PasswordBlockLayoutAndMask) {
    ProjectFileServices services;
    // The filler bytes depend on the clock, so it is fixed here to make two blocks built from the
    // same input comparable.
    services.clock = [] { return kFixedClock; };
    const std::string stamp = "2008-09-20 02:30:30";
    const PasswordBlockBytes block = MakePasswordBlock(2, "ABCDEF01", stamp, services);
    const uint8_t mask = PasswordBlockMask(stamp);
    uint32_t sum = uint32_t(stamp.size());
    for (char c : stamp)
        sum += uint8_t(c);
    EXPECT_EQ(mask, uint8_t(sum));
    // State 2 goes in and 1 is stored. That is why passwords that were unlocked when saved come
    // back locked.
    EXPECT_EQ(block[23] ^ mask, 1) << "an unlocked password is stored as set";
    // The eight password characters occupy bytes 24 to 31, each combined with the same mask.
    EXPECT_EQ(std::string(block.begin() + 24, block.begin() + 32), [&] {
        std::string s = "ABCDEF01";
        for (char& c : s)
            c = char(c ^ mask);
        return s;
    }());
    int32_t state = -1;
    std::string text;
    ASSERT_TRUE(DecodePasswordBlock(block, stamp, state, text));
    EXPECT_EQ(state, 1);
    EXPECT_EQ(text, "ABCDEF01");
    // The same clock gives the same filler; the CRC covers it.
    EXPECT_EQ(MakePasswordBlock(2, "ABCDEF01", stamp, services), block);
    PasswordBlockBytes damaged = block;
    damaged[3] ^= 1;
    // A value that decoding would not produce here shows that a failed check leaves the caller's
    // state untouched.
    state = 9;
    EXPECT_FALSE(DecodePasswordBlock(damaged, stamp, state, text));
    EXPECT_EQ(state, 9);
    // Another timestamp gives another mask.
    ASSERT_TRUE(DecodePasswordBlock(block, "other", state, text));
    EXPECT_NE(text, "ABCDEF01");
}

// Each case damages one spot of a good file and reads it into a project that is already filled.
// The refusal must give the expected message and leave the document, the records and the current
// model as they were.
TEST_F(ProjectFile, RefusedFilesLeaveTheOpenProjectWhole) {
    auto source = NewDocument();
    ProjectRecords sourceRecords;
    FillProject(*source, sourceRecords);
    const std::string good = ProjectBytes(*source, sourceRecords);
    // Where the first program's password block lies: right before the
    // aliases, which end with the two aliases of FillProject.
    const size_t aliasTable = good.find(std::string("\x02\x01\x04LOOP", 7));
    ASSERT_NE(aliasTable, std::string::npos);
    // FillProject makes three programs and each has one password block, so the first begins three
    // block sizes before the aliases.
    const size_t firstProgramBlock = aliasTable - 3 * kPasswordBlockSize;

    struct Case {
        const char* what;
        std::string bytes;
        int32_t message;
    };
    std::vector<Case> cases;
    // The header runs through the active index and ends at byte 28, so 27 bytes are one too few.
    cases.push_back({"short header", good.substr(0, 27), 61482});
    std::string notOne = good;
    PutInt32At(notOne, 8, 2);
    cases.push_back({"value other than 1", notOne, 61482});
    std::string newer = good;
    // One above the version 85 that the writer stores. It gets its own message, so a newer file is
    // not reported as damaged.
    newer[12] = 86;
    cases.push_back({"newer format", newer, 62856});
    std::string badKind = good;
    // The entry begins at 32 and its kind lies 260 bytes in, after the four-byte position and the
    // 256-byte name field. Entry bytes are masked, so the new kind has to be combined with 0x3A
    // too.
    badKind[28 + 4 + 260] = char(7 ^ 0x3A);
    cases.push_back({"unknown program kind", badKind, 61482});
    // Kind 2 is known, unlike 7 above, so the entry itself is accepted. The refusal has to come
    // from the program data that follows, which was written for an IL program.
    std::string sfc = good;
    sfc[28 + 4 + 260] = char(2 ^ 0x3A);
    cases.push_back({"an IL block read as an SFC program", sfc, 61482});
    std::string countTooLarge = good;
    PutInt32At(countTooLarge, 20, 1000000);
    cases.push_back({"program count beyond the file", countTooLarge, 61482});
    std::string crc = good;
    // Byte 30 of the block lies inside the stored password. Its bit is flipped while the stored
    // checksum stays the same, so the two no longer agree.
    crc[firstProgramBlock + 30] ^= 0x40;
    cases.push_back({"program password block fails its CRC", crc, 61482});
    std::string projectCrc = good;
    projectCrc[firstProgramBlock - 50 + 2] ^= 0x01;
    cases.push_back({"project password block fails its CRC", projectCrc, 61482});
    cases.push_back({"ends inside the identification code", good.substr(0, good.size() - 1), 61482});

    for (const Case& c : cases) {
        // The model is set again for each case so that no case depends on what the one before left
        // behind.
        SetModel(4096);
        // Device limits the parameters set apart from the family's: the file
        // sets its own model, which a refusal must undo in full.
        CurrentModel().SetDeviceRanges(ModelMode::MV300);
        const DeviceRanges limits = CurrentModel().Ranges();
        auto doc = NewDocument();
        ProjectRecords records;
        FillProject(*doc, records);
        doc->timestamp = "unchanged";
        // The comparison bytes are taken after the timestamp is set, so a refused read that had
        // already replaced the timestamp would show up as a difference.
        const std::string before = ProjectBytes(*doc, records);
        EXPECT_EQ(ReadProjectBytes(c.bytes, *doc, records), 0) << c.what;
        EXPECT_EQ(doc->lastFileErrorText, PlaceholderText(c.message)) << c.what;
        EXPECT_TRUE(SameBytes(ProjectBytes(*doc, records), before)) << c.what;
        EXPECT_EQ(CurrentModel().ModelCode(), 4096) << c.what;
        EXPECT_EQ(CurrentModel().ModelMode(), ModelMode::VB8) << c.what;
        // The mode alone would not reveal limits reset to the family's defaults, so the whole
        // range structure is compared.
        EXPECT_EQ(std::memcmp(&CurrentModel().Ranges(), &limits, sizeof limits), 0) << c.what;
    }
}

TEST_F(ProjectFile, AFileCutAnywhereIsRefused) {
    auto source = NewDocument();
    ProjectRecords sourceRecords;
    FillProject(*source, sourceRecords);
    const std::string good = ProjectBytes(*source, sourceRecords);
    auto doc = NewDocument();
    ProjectRecords records;
    // Cuts are tried at each length in the first 200 and the last 4000 bytes, and at steps of 97
    // between them. This covers the header and the closing sections closely without reading the
    // project again for each byte of a long file.
    for (size_t length = 0; length < good.size();
         length += (length < 200 || good.size() - length < 4000) ? 1 : 97) {
        ASSERT_EQ(ReadProjectBytes(good.substr(0, length), *doc, records), 0) << "cut at " << length;
        // The document starts empty and is reused for all the cuts, so a program left behind by a
        // refused read would be noticed here.
        ASSERT_TRUE(doc->programs.empty());
    }
    EXPECT_EQ(ReadProjectBytes(good, *doc, records), 1);
    EXPECT_EQ(ReadProjectBytes(good + "trailing", *doc, records), 1)
        << "bytes after the last section are not read";
}

TEST_F(ProjectFile, CountsLargerThanTheBytesLeftAreRefusedBeforeReading) {
    // A value table announcing a billion values at the end of a file: the
    // reader refuses it instead of making room for them.
    auto doc = NewDocument();
    ProjectRecords records;
    records.valueTables = {{"t", 0, 0, 0, 0, 0, {5}}};
    std::string bytes = ProjectBytes(*doc, records);
    const size_t name = bytes.find(std::string("t\0\0\0", 4));
    ASSERT_NE(name, std::string::npos);
    // The name field takes 100 bytes, and the count of values follows 12 bytes after it.
    PutInt32At(bytes, name + 100 + 12, 1000000000);
    auto back = NewDocument();
    ProjectRecords backRecords;
    EXPECT_EQ(ReadProjectBytes(bytes, *back, backRecords), 0);
    // The table's name and numbers were readable before the bad count, but a refused read must not
    // hand over a half-read table.
    EXPECT_TRUE(backRecords.valueTables.empty());
}

TEST_F(ProjectFile, OverLongTextsAreCutAtTheirFieldsWithoutSplittingACharacter) {
    SetSystemCodePage(CodePage::Gbk936);
    const std::string wide = "\xD6\xD0"; // one double-byte character
    struct Case {
        const char* what;
        size_t limit;
        std::function<void(ProjectDocument&, ProjectRecords&, const std::string&)> set;
        std::function<std::string(const ProjectDocument&, const ProjectRecords&)> get;
        const char* message;
    };
    // Each row names a field, the most bytes it keeps and how to set and read it. A null message
    // means that the messages shown for that field are not checked.
    const Case cases[] = {
        {"program name", 255, [](auto& d, auto&, auto& t) { d.programs[0].name = t; },
         [](auto& d, auto&) { return d.programs[0].name; }, "ERROR5"},
        {"document text", 99, [](auto& d, auto&, auto& t) { d.documentTexts[3] = t; },
         [](auto& d, auto&) { return d.documentTexts[3]; }, "ERROR4"},
        {"title", 99, [](auto& d, auto&, auto& t) { d.title = t; }, [](auto& d, auto&) { return d.title; },
         nullptr},
        {"description", 999, [](auto& d, auto&, auto& t) { d.description = t; },
         [](auto& d, auto&) { return d.description; }, nullptr},
        {"latch text", 9, [](auto& d, auto&, auto& t) { d.latchRanges[9] = t; },
         [](auto& d, auto&) { return d.latchRanges[9]; }, nullptr},
        {"rule text", 9,
         [](auto&, auto& r, auto& t) {
             r.simulationRules = {{0, t, 0, 0, 0, "", 0, 0, 0, "", 0}};
         },
         [](auto&, auto& r) { return r.simulationRules[0].element1; }, nullptr},
        {"monitor device", 99,
         [](auto&, auto& r, auto& t) {
             r.monitorLists = {{{{t, 0, 0}}}};
         },
         [](auto&, auto& r) { return r.monitorLists[0].items[0].device; }, nullptr},
        {"value table name", 99,
         [](auto&, auto& r, auto& t) {
             r.valueTables = {{t, 0, 0, 0, 0, 0, {}}};
         },
         [](auto&, auto& r) { return r.valueTables[0].name; }, nullptr},
    };
    for (const Case& c : cases) {
        auto doc = NewDocument();
        ProjectRecords records;
        AddEntry(*doc, ProgramKind::IL, MakeIL({"END"}), "p");
        // limit - 1 single bytes, then a character that would end past the limit.
        const std::string text = std::string(c.limit - 1, 'a') + wide + "zz";
        c.set(*doc, records, text);
        // Cleared just before writing, so a warning seen below belongs to this case.
        ui.shown.clear();
        const std::string bytes = ProjectBytes(*doc, records);
        if (c.message) {
            EXPECT_EQ(ui.shown, std::vector<std::string>{c.message}) << c.what;
        }
        auto back = NewDocument();
        ProjectRecords backRecords;
        ASSERT_EQ(ReadProjectBytes(bytes, *back, backRecords), 1) << c.what;
        // One byte of room is left unused. For the program name the text has 254 single bytes, and
        // a two-byte character would end at 256, past the limit of 255, so it is dropped whole.
        EXPECT_EQ(c.get(*back, backRecords), std::string(c.limit - 1, 'a')) << c.what;
    }
}

QV_BEGIN_STRING_TABLE
TEST_F(ProjectFile, AliasTablesBeyondWhatTheDialogMakesStayReadable) {
    // 300 aliases of 200 bytes: more than a one-byte count can say and more
    // than 50,000 bytes in all.
    auto doc = NewDocument();
    ProjectRecords records;
    for (int32_t i = 0; i < 300; ++i)
        doc->aliases.push_back({i, std::string(200, char('A' + i % 26))});
    // Longer than a one-byte length can say, so this alias is expected back cut to 255 characters.
    doc->aliases[3].alias = std::string(300, 'Q');
    records.identificationCode = {1, 0, "CAFEF00D"};
    const std::string bytes = ProjectBytes(*doc, records);
    auto back = NewDocument();
    ProjectRecords backRecords;
    ASSERT_EQ(ReadProjectBytes(bytes, *back, backRecords), 1);
    // The count is one byte, so 255 of the 300 aliases are kept, starting from the first. Even
    // these hold 254 * 200 + 255 = 51,055 bytes of text.
    ASSERT_EQ(back->aliases.size(), 255u);
    EXPECT_EQ(back->aliases[254].label, 254);
    EXPECT_EQ(back->aliases[3].alias, std::string(255, 'Q'));
    // This code comes after the aliases in the file. Reading it correctly shows that the reader
    // and the writer agree on where the shortened alias section ends.
    EXPECT_EQ(backRecords.identificationCode.code, "CAFEF00D");
}
QV_END_STRING_TABLE

TEST_F(ProjectFile, SaveFailuresKeepTheOldFile) {
    TempDir dir;
    const std::string path = dir.File("old.zrc");
    ASSERT_TRUE(WriteFileAtomically(path, "old project"));
    auto doc = NewDocument();
    ProjectRecords records;
    FillProject(*doc, records);

    // The new file cannot be made beside the old one.
    const FileInAFolderThatTakesNoNewFile unreplaceable(dir.File("closed"), "old project");
    const std::string& deep = unreplaceable.Path();
    ASSERT_FALSE(deep.empty());
    EXPECT_EQ(doc->WriteProjectFile(deep, records), 0);
    EXPECT_EQ(ui.shown.back(), PlaceholderText(64401));
    std::string kept;
    ASSERT_TRUE(ReadWholeFile(deep, kept));
    EXPECT_EQ(kept, "old project");

    // A write fails half-way (the file size limit); autosave stays silent.
    struct rlimit old {};
    ::getrlimit(RLIMIT_FSIZE, &old);
    // Exceeding the file size limit raises this signal, whose default action ends the process.
    // When it is ignored, the write fails with an error that the save can handle.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Only the soft limit is lowered, because an unprivileged process can raise it again up to the
    // unchanged hard limit.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    ui.shown.clear();
    doc->silentSave = 1;
    // The result is kept and checked only after the limit and the signal handler are restored, so
    // that later output of the test is not affected by them.
    const int32_t result = doc->WriteProjectFile(path, records);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(ui.shown.empty());

    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(path, bytes));
    EXPECT_EQ(bytes, "old project");
    EXPECT_FALSE(HoldsTemporaryFile(dir.Path()));
}

// Saving over a file the user may not write: refused with the save
// message, the old file untouched. A file without any write bit is
// read-only also for root, so this holds when the tests run as root.
TEST_F(ProjectFile, AReadOnlyFileIsNotReplaced) {
    TempDir dir;
    const std::string path = dir.File("locked.zrc");
    ASSERT_TRUE(WriteFileAtomically(path, "old project"));
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    auto doc = NewDocument();
    ProjectRecords records;
    FillProject(*doc, records);

    EXPECT_EQ(doc->WriteProjectFile(path, records), 0);
    EXPECT_EQ(ui.shown, std::vector<std::string>{PlaceholderText(64401)});
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(path, bytes));
    EXPECT_EQ(bytes, "old project");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mask keeps the permission and special bits and drops the file type, which st_mode also
    // contains.
    EXPECT_EQ(st.st_mode & 07777, 0444u);
    EXPECT_FALSE(HoldsTemporaryFile(dir.Path()));
}

// A project opened through a symbolic link is saved into the file the link
// points to; the link stays a link and no temporary file is left.
TEST_F(ProjectFile, SavingThroughALinkReplacesItsTarget) {
    struct Case {
        const char* what;
        bool absolute;     // the link holds the target's absolute path
        bool chain;        // the link points to a second link
        bool targetExists; // the target file is already there
    };
    const Case cases[] = {
        {"a relative link", false, false, true},
        {"an absolute link", true, false, true},
        {"a link to a link", false, true, true},
        {"a link to a file not yet there", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        ASSERT_EQ(::mkdir(dir.File("real").c_str(), 0755), 0);
        ASSERT_EQ(::mkdir(dir.File("links").c_str(), 0755), 0);
        const std::string target = dir.File("real/project.zrc");
        if (c.targetExists) {
            ASSERT_TRUE(WriteFileAtomically(target, "old project"));
        }
        // A relative link is resolved from the folder that holds it, here links, so it must climb
        // out with ../ to reach real.
        std::string pointsTo = c.absolute ? target : "../real/project.zrc";
        if (c.chain) {
            ASSERT_EQ(::symlink(pointsTo.c_str(), dir.File("links/middle.zrc").c_str()), 0);
            // The link under test now names a second link in its own folder, and that one leads to
            // the target. Saving must follow both.
            pointsTo = "middle.zrc";
        }
        const std::string link = dir.File("links/project.zrc");
        ASSERT_EQ(::symlink(pointsTo.c_str(), link.c_str()), 0);

        auto doc = NewDocument();
        ProjectRecords records;
        FillProject(*doc, records);
        ASSERT_EQ(doc->WriteProjectFile(link, records), 1);

        struct stat st {};
        // Plain stat would follow the link and describe the target, so it could not show whether
        // the link survived.
        ASSERT_EQ(::lstat(link.c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link is kept";
        char held[4096] = {};
        // readlink adds no terminator. The zeroed buffer and the one byte held back keep the
        // result a valid string.
        ASSERT_GT(::readlink(link.c_str(), held, sizeof held - 1), 0);
        EXPECT_EQ(std::string(held), pointsTo);
        std::string bytes;
        ASSERT_TRUE(ReadWholeFile(target, bytes));
        EXPECT_TRUE(SameBytes(bytes, ProjectBytes(*doc, records))) << "the target holds the new project";
        // Both folders are checked because a temporary file could be left beside the link as well
        // as beside the target.
        EXPECT_FALSE(HoldsTemporaryFile(dir.File("links")));
        EXPECT_FALSE(HoldsTemporaryFile(dir.File("real")));
    }
}

// The saved file keeps the old one's permission bits and owner. Giving the
// old file another owner needs root; as another user the owner is the
// user's own before and after.
TEST_F(ProjectFile, SavingKeepsTheModeAndOwnerOfTheOldFile) {
    const bool root = ::geteuid() == 0;
    // None of these is 0644, the mode a new file commonly gets, so a save that forgot to copy the
    // mode would be likely to show.
    for (const mode_t mode : {mode_t(0600), mode_t(0640), mode_t(0664)}) {
        SCOPED_TRACE(mode);
        TempDir dir;
        const std::string path = dir.File("project.zrc");
        ASSERT_TRUE(WriteFileAtomically(path, "old project"));
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        if (root) {
            ASSERT_EQ(::chown(path.c_str(), 4321, 4322), 0);
        }
        struct stat before {};
        ASSERT_EQ(::stat(path.c_str(), &before), 0);

        auto doc = NewDocument();
        ProjectRecords records;
        FillProject(*doc, records);
        ASSERT_EQ(doc->WriteProjectFile(path, records), 1);

        struct stat after {};
        ASSERT_EQ(::stat(path.c_str(), &after), 0);
        EXPECT_EQ(after.st_mode & 07777, mode);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
        // Writing in place would keep the mode and owner without any effort. The new inode shows
        // that they were carried over to another file.
        EXPECT_NE(after.st_ino, before.st_ino) << "the file is replaced, not written in place";
        std::string bytes;
        ASSERT_TRUE(ReadWholeFile(path, bytes));
        EXPECT_TRUE(SameBytes(bytes, ProjectBytes(*doc, records)));
    }
}

// A file named by path that does not open says which file and why: the
// system's reason, a damaged file or one of a newer format.
TEST_F(ProjectFile, AFileThatCannotBeOpenedIsReported) {
    TempDir dir;
    std::string newer = ProjectBytes(*NewDocument(), ProjectRecords{});
    // Byte 12 is the low byte of the format version. The rest is a valid empty project, so the
    // version is the only reason to refuse it.
    newer[12] = char(kCurrentFileFormatVersion + 1);
    ASSERT_TRUE(WriteFileAtomically(dir.File("damaged.zrc"), "not a project"));
    ASSERT_TRUE(WriteFileAtomically(dir.File("newer.zrc"), newer));
    const struct {
        std::string path;
        std::string reason;
    } cases[] = {
        {dir.File("no such folder/p.zrc"), FileErrorReason(ENOENT)},
        {dir.File("damaged.zrc"), PlaceholderText(64416)},
        {dir.File("newer.zrc"), PlaceholderText(64417)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto doc = NewDocument();
        ProjectRecords records;
        EXPECT_EQ(doc->ReadProjectFile(c.path, records), 0);
        EXPECT_EQ(doc->lastFileErrorReason, c.reason);
        // The reason is stored alone and also as part of a full message with the quoted path, so
        // both forms are checked.
        EXPECT_EQ(doc->lastFileErrorText, FormatMessageArgs(64480, {QuotedPath(c.path), c.reason}));
        EXPECT_TRUE(ui.shown.empty()) << "the caller shows the text, once";
    }
}

} // namespace
} // namespace qv

namespace qv {
namespace {

// The count is checked against the bytes left before any record is read: 2 * 12 = 24 fits and 3 *
// 12 = 36 does not. A negative count is accepted as zero. A refused count is still handed back.
// INT32_MAX * 12 would wrap to -12 in 32 bits, so that case needs a check that does not overflow.
TEST(ProjectFieldReader, ACountMustFitTheBytesLeft) {
    struct Case {
        int32_t count;
        bool ok;
        int32_t read;
    };
    // After the count 24 bytes are left: two records of 12 fit, three do not.
    const Case cases[] = {
        {2, true, 2}, {3, false, 3}, {0, true, 0}, {-7, true, 0}, {INT32_MAX, false, INT32_MAX}};
    for (const Case& c : cases) {
        std::string bytes(4, '\0');
        for (int i = 0; i < 4; ++i)
            bytes[size_t(i)] = char(uint8_t(uint32_t(c.count) >> (8 * i)));
        bytes += std::string(24, 'x');
        CMemFile file(bytes);
        BinaryReader reader(file);
        ProjectFieldReader fields(reader);
        // Differs from all the expected counts, so a call that failed to set the variable would be
        // noticed.
        int32_t count = 99;
        EXPECT_EQ(fields.ReadCount(count, 12, "records"), c.ok) << c.count;
        EXPECT_EQ(count, c.read) << c.count;
        EXPECT_EQ(fields.BytesLeft(), 24) << "nothing after the count is read";
    }
}

} // namespace
} // namespace qv
