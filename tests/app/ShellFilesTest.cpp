// The shell's small files and tables: ERR.DAT, the recent-project list and
// the project tree's content.
#include "app/ErrorTextFile.h"
#include "app/ProjectTree.h"
#include "app/PzSettingsStore.h"
#include "app/RecentProjects.h"
#include "app/SettingsWriteNotice.h"
#include "core/services/ResourceStrings.h"
#include "glossia/Glossia.h"
#include "platform/CodePage.h"
#include "platform/FileErrorText.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/ShownPath.h"
#include "platform/TextCodec.h"
#include "support/FileWriteCounter.h"
#include "support/ResourceLibrary.h"
#include "support/TempDir.h"
#include "support/ui/InterfaceLanguage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace qv::test {
namespace {

TEST(ErrorTextFileTest, EntriesUpToTheFirstLineWithoutSeparator) {
    const auto texts = ParseErrorTexts("12$$$$Battery low\r\n"
                                       "7$$$$a $$$$ b\n"
                                       "x$$$$no digits\n"
                                       "13$$$$\n"
                                       "\n"
                                       "14$$$$after the empty line\n");
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0], (CodeText{12, "Battery low"}));
    EXPECT_EQ(texts[1], (CodeText{7, "a $$$$ b"}));
    EXPECT_EQ(texts[2], (CodeText{0, "no digits"}));
    EXPECT_EQ(texts[3], (CodeText{13, ""}));
    EXPECT_EQ(FindErrorText(texts, 7), "a $$$$ b");
    EXPECT_EQ(FindErrorText(texts, 99), "");
}

TEST(ErrorTextFileTest, MissingFileAndOverlongLine) {
    TempDir dir;
    EXPECT_TRUE(ReadErrorTextFile(dir.File("ERR.DAT")).empty());
    std::string content = "1$$$$";
    content.append(70000, 'a');
    content += "\n2$$$$b\n";
    EXPECT_TRUE(ParseErrorTexts(content).empty());
}

// The shipped error texts: each language names the same codes as the
// simplified Chinese file, English in ASCII, traditional Chinese whole in its
// code page once read under it.
TEST(ErrorTextFileTest, EveryLanguageExplainsTheSameCodes) {
    const CodePage saved = SystemCodePage();
    SetSystemCodePage(CodePage::Gbk936);
    const std::vector<CodeText> simplified =
        ReadLocalisedErrorTextFile(InstalledDataDir(), GlossiaSimplifiedChinese);
    ASSERT_FALSE(simplified.empty());
    for (int32_t language : {GlossiaEnglish, GlossiaTraditionalChinese}) {
        SCOPED_TRACE(language);
        SetSystemCodePage(language == GlossiaTraditionalChinese ? CodePage::Big5_950 : CodePage::Gbk936);
        const std::vector<CodeText> texts = ReadLocalisedErrorTextFile(InstalledDataDir(), language);
        ASSERT_EQ(texts.size(), simplified.size());
        for (size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(texts[i].code, simplified[i].code);
            EXPECT_NE(texts[i].text, simplified[i].text) << texts[i].code << " is not translated";
            EXPECT_TRUE(CanEncode(texts[i].text, SystemCodePage())) << texts[i].code;
            if (language == GlossiaEnglish) {
                EXPECT_TRUE(std::all_of(texts[i].text.begin(), texts[i].text.end(), [](char c) {
                    return uint8_t(c) < 0x80;
                })) << texts[i].code;
            }
        }
    }
    SetSystemCodePage(saved);
}

TEST(RecentProjectsTest, NewestFirstWithoutRepeatsAndAtMostFour) {
    RecentProjects recent;
    for (const char* path : {"/a.zrc", "/b.zrc", "/c.zrc", "/a.zrc", "/d.zrc", "/e.zrc"})
        recent.Add(path);
    EXPECT_EQ(recent.Paths(), (std::vector<std::string>{"/e.zrc", "/d.zrc", "/a.zrc", "/c.zrc"}));
    TempDir dir;
    Settings settings(dir.File("qorven.ini"));
    recent.Save(settings);
    recent.Remove(0);
    recent.Save(settings);
    RecentProjects again;
    Settings reread(dir.File("qorven.ini"));
    again.Load(reread);
    EXPECT_EQ(again.Paths(), (std::vector<std::string>{"/d.zrc", "/a.zrc", "/c.zrc"}));
    EXPECT_EQ(again.MenuText(0), "&1 /d.zrc");
}

// Once loaded from the settings, every change of the list is written there.
TEST(RecentProjectsTest, ChangesReachTheSettingsFileAtOnce) {
    TempDir dir;
    Settings settings(dir.File("qorven.ini"));
    RecentProjects recent;
    recent.Load(settings);
    recent.Add("/a.zrc");
    recent.Add("/b.zrc");
    RecentProjects again;
    Settings reread(dir.File("qorven.ini"));
    again.Load(reread);
    EXPECT_EQ(again.Paths(), (std::vector<std::string>{"/b.zrc", "/a.zrc"}));
    recent.Remove(0);
    reread.Reload();
    again.Load(reread);
    EXPECT_EQ(again.Paths(), std::vector<std::string>{"/a.zrc"});
}

// Two programs with the same settings file: each change of either list
// starts from the list as the file holds it, so the additions of both stay,
// and one change is one write of the file.
TEST(RecentProjectsTest, TwoProgramsKeepEachOthersEntries) {
    TempDir dir;
    Settings firstSettings(dir.File("qorven.ini")), secondSettings(dir.File("qorven.ini"));
    RecentProjects first, second;
    first.Load(firstSettings);
    second.Load(secondSettings);
    FileWriteCounter writes(dir.File("qorven.ini"));
    ASSERT_TRUE(writes.Watching());

    first.Add("/a.zrc");
    EXPECT_EQ(writes.Take(), 1) << "one addition, one write";
    second.Add("/b.zrc");
    first.Add("/c.zrc");
    EXPECT_EQ(writes.Take(), 2);
    EXPECT_EQ(first.Paths(), (std::vector<std::string>{"/c.zrc", "/b.zrc", "/a.zrc"}));
    // The list that was read last is the file's: the other program's
    // additions show at its own next change.
    second.Add("/a.zrc");
    EXPECT_EQ(second.Paths(), (std::vector<std::string>{"/a.zrc", "/c.zrc", "/b.zrc"}));
    // A removal takes the path it showed, wherever the file now has it.
    first.Remove(1); // "/b.zrc", shown second here, third in the file
    EXPECT_EQ(writes.Take(), 2);
    Settings reread(dir.File("qorven.ini"));
    RecentProjects again;
    again.Load(reread);
    EXPECT_EQ(again.Paths(), (std::vector<std::string>{"/a.zrc", "/c.zrc"}));
}

// An addition whose write failed is written with the next one: the list in
// the file then holds every project opened, newest first.
TEST(RecentProjectsTest, AnAdditionThatCouldNotBeWrittenIsWrittenWithTheNext) {
    TempDir dir;
    const std::string path = dir.File("qorven.ini");
    Settings settings(path);
    RecentProjects recent;
    recent.Load(settings);
    recent.Add("/first.zrc");
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    recent.Add("/second.zrc");
    EXPECT_EQ(Settings(path).GetString(RecentProjects::kSection, "MyFile1"), "/first.zrc") << "not written";
    std::filesystem::permissions(path,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    recent.Add("/third.zrc");
    const std::vector<std::string> expected{"/third.zrc", "/second.zrc", "/first.zrc"};
    EXPECT_EQ(recent.Paths(), expected);
    Settings reread(path);
    RecentProjects again;
    again.Load(reread);
    EXPECT_EQ(again.Paths(), expected);
}

// The list a program shows is the file's when it is read anew (as the File
// menu does when it opens), with another program's additions.
TEST(RecentProjectsTest, ARefreshShowsWhatAnotherProgramAdded) {
    TempDir dir;
    Settings firstSettings(dir.File("qorven.ini")), secondSettings(dir.File("qorven.ini"));
    RecentProjects first, second;
    first.Load(firstSettings);
    second.Load(secondSettings);
    first.Add("/a.zrc");
    second.Add("/b.zrc");
    EXPECT_EQ(first.Paths(), std::vector<std::string>{"/a.zrc"});
    first.Refresh();
    EXPECT_EQ(first.Paths(), (std::vector<std::string>{"/b.zrc", "/a.zrc"}));
    RecentProjects unloaded;
    unloaded.Add("/c.zrc");
    unloaded.Refresh();
    EXPECT_EQ(unloaded.Paths(), std::vector<std::string>{"/c.zrc"}) << "a list of no settings stays";
}

// A PZ.DAT that cannot be written is said once, naming the file and the
// reason, and is tried again at the next change of the values only, not at
// every idle turn that asks.
TEST(PzSettingsStoreTest, AFailedWriteIsSaidOnceAndTriedAgainAtTheNextChange) {
    UseResourceLibrary();
    TempDir dir;
    std::ofstream(dir.File("data")) << "a file where the data folder should be";
    const std::string path = dir.File("data/PZ.DAT");
    std::vector<std::string> said;
    SettingsWriteNotice notice([&](const std::string& text) { said.push_back(text); });
    PzSettings settings;
    PzSettingsStore store(path, settings, [&](bool written, const std::string& reason) {
        notice.Written(path, written, reason);
    });
    store.Load();

    settings.ladderZoom = 1.5f;
    EXPECT_FALSE(store.StoreIfChanged());
    ASSERT_EQ(said.size(), 1u);
    const std::string head =
        ResourceString(kSettingsNotSavedText).substr(0, ResourceString(kSettingsNotSavedText).find("%s"));
    EXPECT_EQ(said[0].compare(0, head.size(), head), 0) << said[0];
    EXPECT_NE(said[0].find(path), std::string::npos) << said[0];
    EXPECT_NE(said[0].find(FileErrorReason(ENOTDIR)), std::string::npos) << said[0];

    // Idle turns without a change: no new attempt, even once the folder
    // could take the file.
    std::filesystem::remove(dir.File("data"));
    std::filesystem::create_directories(dir.File("data"));
    for (int turn = 0; turn < 3; ++turn)
        EXPECT_TRUE(store.StoreIfChanged());
    EXPECT_FALSE(std::filesystem::exists(path)) << "tried again without a change";

    // The next change is written, with the earlier one.
    settings.sfcZoom = 0.7f;
    EXPECT_TRUE(store.StoreIfChanged());
    PzSettings read;
    ASSERT_TRUE(ReadPzFile(path, read));
    EXPECT_EQ(read, settings);
    EXPECT_EQ(said.size(), 1u);

    // A failure after a write that succeeded is said again, and a failing
    // change after it is not.
    std::filesystem::remove_all(dir.File("data"));
    std::ofstream(dir.File("data")) << "a file again";
    settings.comPort = 2;
    EXPECT_FALSE(store.StoreIfChanged());
    settings.comPort = 3;
    EXPECT_FALSE(store.StoreIfChanged());
    EXPECT_EQ(said.size(), 2u);
}

// PZ.DAT is written when a value changed since it was read or last written,
// and only then.
TEST(PzSettingsStoreTest, WritesTheValuesWhenTheyChange) {
    TempDir dir;
    const std::string path = dir.File("PZ.DAT");
    PzSettings settings;
    PzSettingsStore store(path, settings);
    EXPECT_FALSE(store.Load());
    EXPECT_TRUE(store.StoreIfChanged());
    EXPECT_FALSE(std::filesystem::exists(path)) << "nothing changed";

    settings.ladderZoom = 1.5f;
    settings.comPort = 3;
    EXPECT_TRUE(store.StoreIfChanged());
    PzSettings read;
    ASSERT_TRUE(ReadPzFile(path, read));
    EXPECT_EQ(read, settings);

    std::filesystem::remove(path);
    EXPECT_TRUE(store.StoreIfChanged());
    EXPECT_FALSE(std::filesystem::exists(path)) << "written already";

    // What Load read counts as written.
    ASSERT_TRUE(WritePzFile(path, PzSettings{}));
    settings.sfcZoom = 0.5f;
    EXPECT_TRUE(store.Load());
    EXPECT_EQ(settings, PzSettings{});
    std::filesystem::remove(path);
    EXPECT_TRUE(store.StoreIfChanged());
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(RecentProjectsTest, LongPathsAreShortenedInTheMenu) {
    EXPECT_EQ(AbbreviatePath("/home/user/projects/plant/line4/station.zrc", 30),
              "/home/.../line4/station.zrc");
    EXPECT_EQ(AbbreviatePath("/a/b.zrc", 30), "/a/b.zrc");
    std::string fileName(40, 'x');
    fileName += ".zrc";
    std::string path = "/home/";
    path += fileName;
    EXPECT_EQ(AbbreviatePath(path, 30), fileName);
    // Paths are the file system's bytes (UTF-8): characters count, not bytes.
    EXPECT_EQ(AbbreviatePath("/home/测试/输送线/第四条线/站点一.zrc", 30),
              "/home/测试/输送线/第四条线/站点一.zrc");
    EXPECT_EQ(AbbreviatePath("/home/测试/输送线/第四条线/第五条线/第六条线/站点一.zrc", 30),
              "/home/.../第五条线/第六条线/站点一.zrc");
}

// The menu shows a path as the file system holds it, an '&' as itself.
TEST(RecentProjectsTest, TheMenuShowsThePathAsTheFileSystemHoldsIt) {
    RecentProjects recent;
    recent.Add("/home/测试/输送线.zrc");
    recent.Add("/home/a&b.zrc");
    EXPECT_EQ(recent.MenuText(0), "&1 /home/a&&b.zrc");
    EXPECT_EQ(recent.MenuText(1), "&2 " + ShownPath("/home/测试/输送线.zrc"));
}

TEST(ProjectTreeTest, SkeletonTablesAndPrograms) {
    const auto empty = BuildProjectTreeContent({}, {});
    ASSERT_EQ(empty.items.size(), 5u);
    EXPECT_EQ(empty.caretData, TreeData::None);
    const auto full = BuildProjectTreeContent({"main", "sub"}, {"t1", "t2", "t3"});
    std::vector<int32_t> data;
    for (const auto& item : full.items)
        data.push_back(item.data);
    EXPECT_EQ(data, (std::vector<int32_t>{0, 1, 2000, 2100, 2500, 2501, 2502, 2503, 2, 3}));
    EXPECT_EQ(full.caretData, 2);
}

// The branches are named in the display language, from the resource
// library, as every interface text.
TEST(ProjectTreeTest, BranchesAreNamedInTheDisplayLanguage) {
    UseResourceLibrary();
    const struct {
        int32_t language;
        std::vector<const char*> names; // UTF-8
    } cases[] = {
        {GlossiaSimplifiedChinese, {"工程", "程序", "参数设置", "注释", "软元件内存"}},
        {GlossiaEnglish, {"Project", "Programs", "Parameters", "Comments", "Device Memory"}},
        {GlossiaTraditionalChinese, {"專案", "程式", "參數設定", "註解", "元件記憶體"}},
    };
    for (const auto& c : cases) {
        InterfaceLanguageScope scope(c.language);
        const ProjectTreeContent tree = BuildProjectTreeContent({"main"}, {"t1"});
        std::vector<std::string> names;
        for (const ProjectTreeItem& item : tree.items)
            if (!IsProgramItem(item.data) && !IsElementTableItem(item.data)) names.push_back(item.text);
        EXPECT_EQ(names, std::vector<std::string>(c.names.begin(), c.names.end())) << c.language;
    }
}

} // namespace
} // namespace qv::test
