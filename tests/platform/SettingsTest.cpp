// Settings in an INI file: the file's syntax, values that read back as they
// were written, names found without regard to case, defaults for what is
// missing or malformed, and writes that reach the file at once.
#include "platform/Settings.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "support/FileWriteCounter.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace qv {
namespace {

TEST(IniFile, ParsesSectionsEntriesAndComments) {
    IniFile ini;
    ini.Parse("; a comment\n"
              "ignored=before any section\n"
              "[First]\r\n"
              "  Name = value with inner  blanks  \r\n"
              "# another comment\n"
              "empty=\n"
              "no equals sign\n"
              "name=second of the same name\n"
              "[ Second ]\n"
              "x=1\n"
              "[first]\n"
              "later=joins the first section\n");
    EXPECT_EQ(ini.Sections(), (std::vector<std::string>{"First", "Second"}));
    EXPECT_EQ(ini.Get("first", "NAME"), "value with inner  blanks");
    EXPECT_EQ(ini.Get("First", "empty"), "");
    EXPECT_EQ(ini.Get("First", "later"), "joins the first section");
    EXPECT_EQ(ini.Get("Second", "x"), "1");
    EXPECT_FALSE(ini.Get("First", "ignored"));
    EXPECT_FALSE(ini.Get("Third", "x"));
    EXPECT_EQ(ini.Entries("FIRST"), (std::vector<std::string>{"Name", "empty", "later"}));
}

TEST(IniFile, EveryValueReadsBackAsWritten) {
    const std::string values[] = {
        "",
        "plain",
        " leading and trailing ",
        "\ttabs\t",
        "line\r\nbreaks\n",
        "back\\slash\\n not a break",
        "\xD6\xD0\xCE\xC4 code page bytes",
        "= equals = inside",
        "[looks like a section]",
        "  ",
    };
    IniFile ini;
    for (size_t i = 0; i < std::size(values); ++i)
        ASSERT_TRUE(ini.Set("S", "v" + std::to_string(i), values[i]));
    IniFile again;
    again.Parse(ini.Serialise());
    for (size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(again.Get("S", "v" + std::to_string(i)), values[i]) << i;
}

TEST(IniFile, NamesItCannotHoldAreRefused) {
    IniFile ini;
    struct Case {
        const char* section;
        const char* entry;
    };
    const Case cases[] = {{"", "a"},     {"a", ""},   {"a]b", "a"}, {"a", "a=b"}, {"a\nb", "a"},
                          {"a", "a\rb"}, {" a", "b"}, {"a", "b "},  {"a", "[b"},  {"a", ";b"}};
    for (const Case& c : cases)
        EXPECT_FALSE(ini.Set(c.section, c.entry, "v")) << c.section << "|" << c.entry;
    EXPECT_TRUE(ini.Sections().empty());
    // A name with inner blanks and punctuation is fine.
    EXPECT_TRUE(ini.Set("Bar-SCBar-59421", "sizeHorzCX", "200"));
}

TEST(IniFile, ReplaceAndRemoveKeepTheOrder) {
    IniFile ini;
    ini.Set("A", "one", "1");
    ini.Set("A", "two", "2");
    ini.Set("B", "x", "x");
    ini.Set("a", "ONE", "uno");
    EXPECT_EQ(ini.Serialise(), "[A]\none=uno\ntwo=2\n\n[B]\nx=x\n");
    ini.Remove("A", "one");
    ini.RemoveSection("b");
    EXPECT_EQ(ini.Serialise(), "[A]\ntwo=2\n");
}

class SettingsFile : public ::testing::Test {
protected:
    test::TempDir dir;
    std::string Path() const { return dir.Path() + "/config/qorven.ini"; }
};

TEST_F(SettingsFile, WritesReachTheFileAtOnce) {
    Settings settings(Path());
    EXPECT_EQ(settings.GetInt("Bar-SCBar-1", "sizeHorzCX", 33), 33); // no file yet
    ASSERT_TRUE(settings.WriteInt("Bar-SCBar-1", "sizeHorzCX", 250));
    ASSERT_TRUE(settings.WriteString("My Recent File List", "MyFile1", "/home/u/a.zrc"));
    ASSERT_TRUE(std::filesystem::exists(Path())); // the folder was made
    Settings other(Path());
    EXPECT_EQ(other.GetInt("bar-scbar-1", "SIZEHORZCX", 33), 250);
    EXPECT_EQ(other.GetString("My Recent File List", "MyFile1"), "/home/u/a.zrc");
    EXPECT_EQ(other.GetString("My Recent File List", "MyFile2", "none"), "none");
    // Another writer's change shows after a reload.
    other.WriteInt("Bar-SCBar-1", "sizeHorzCX", -7);
    EXPECT_EQ(settings.GetInt("Bar-SCBar-1", "sizeHorzCX", 0), 250);
    settings.Reload();
    EXPECT_EQ(settings.GetInt("Bar-SCBar-1", "sizeHorzCX", 0), -7);
}

TEST_F(SettingsFile, MalformedValuesReadAsTheDefault) {
    std::filesystem::create_directories(dir.Path() + "/config");
    std::ofstream(Path()) << "[S]\nspaced =  42  \nword=abc\nhalf=12abc\nbig=4294967296\nneg=-2147483648\n"
                             "hex=0A1b\nodd=ABC\nbad=ZZ\n";
    const Settings settings(Path());
    struct Case {
        const char* entry;
        int32_t expected;
    };
    const Case ints[] = {{"spaced", 42}, {"word", 5},        {"half", 5},
                         {"big", 5},     {"neg", INT32_MIN}, {"missing", 5}};
    for (const Case& c : ints)
        EXPECT_EQ(settings.GetInt("S", c.entry, 5), c.expected) << c.entry;
    std::vector<uint8_t> bytes{9};
    EXPECT_TRUE(settings.GetBinary("S", "hex", bytes));
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0x0A, 0x1B}));
    for (const char* entry : {"odd", "bad", "missing"}) {
        bytes = {9};
        EXPECT_FALSE(settings.GetBinary("S", entry, bytes)) << entry;
        EXPECT_EQ(bytes, std::vector<uint8_t>{9}) << entry;
    }
}

TEST_F(SettingsFile, BinaryAndRemoval) {
    Settings settings(Path());
    ASSERT_TRUE(settings.WriteBinary("Dock", "State", {0x00, 0xFF, 0x10}));
    EXPECT_EQ(settings.GetString("Dock", "State"), "00FF10");
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(Settings(Path()).GetBinary("Dock", "State", bytes));
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0x00, 0xFF, 0x10}));
    ASSERT_TRUE(settings.Remove("Dock", "State"));
    EXPECT_EQ(Settings(Path()).GetString("Dock", "State", "gone"), "gone");
    EXPECT_FALSE(settings.WriteString("", "x", "y"));
    EXPECT_FALSE(settings.LastError().empty());
}

TEST_F(SettingsFile, AFailedWriteLeavesTheOldFile) {
    Settings settings(Path());
    ASSERT_TRUE(settings.WriteInt("S", "a", 1));
    // A file without write bits is refused, also to a process that could
    // write it anyway.
    std::filesystem::permissions(Path(), std::filesystem::perms::owner_read);
    EXPECT_FALSE(settings.WriteInt("S", "a", 2));
    EXPECT_FALSE(settings.LastError().empty());
    EXPECT_EQ(Settings(Path()).GetInt("S", "a", 0), 1);
}

// A change that could not be written waits and is written with the next
// change, over what the file holds by then: entries set and removed, the
// same entry changed twice, and what another program wrote meanwhile.
TEST_F(SettingsFile, AChangeThatCouldNotBeWrittenIsWrittenWithTheNext) {
    Settings settings(Path());
    ASSERT_TRUE(settings.Update([](IniFile& file) {
        file.Set("S", "kept", "1");
        file.Set("S", "removed", "1");
        file.Set("S", "twice", "1");
        file.Set("Gone", "only", "1");
        return true;
    }));
    std::filesystem::permissions(Path(), std::filesystem::perms::owner_read);
    EXPECT_FALSE(settings.WriteString("S", "new", "2"));
    EXPECT_FALSE(settings.Remove("S", "removed"));
    EXPECT_FALSE(settings.WriteString("s", "TWICE", "2"));
    EXPECT_FALSE(settings.RemoveSection("Gone"));
    EXPECT_FALSE(settings.WriteString("S", "twice", "3"));
    EXPECT_EQ(Settings(Path()).GetString("S", "new"), "") << "not written";
    // What this program reads is its change, also after a reload.
    settings.Reload();
    EXPECT_EQ(settings.GetString("S", "new"), "2");
    EXPECT_EQ(settings.GetString("S", "twice"), "3");
    EXPECT_EQ(settings.GetString("S", "removed", "none"), "none");

    std::filesystem::permissions(Path(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    Settings other(Path());
    ASSERT_TRUE(other.WriteString("Theirs", "x", "9"));
    test::FileWriteCounter writes(Path());
    ASSERT_TRUE(writes.Watching());
    ASSERT_TRUE(settings.WriteString("S", "last", "4"));
    EXPECT_EQ(writes.Take(), 1);
    const Settings reread(Path());
    const struct {
        const char* section;
        const char* entry;
        const char* value; // "none": not in the file
    } cases[] = {
        {"S", "kept", "1"},       {"S", "new", "2"},  {"S", "removed", "none"}, {"S", "twice", "3"},
        {"Gone", "only", "none"}, {"S", "last", "4"}, {"Theirs", "x", "9"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reread.GetString(c.section, c.entry, "none"), c.value) << c.section << "/" << c.entry;
    IniFile file;
    ASSERT_TRUE(file.Load(Path()));
    EXPECT_EQ(file.Sections(), (std::vector<std::string>{"S", "Theirs"})) << "the removed section is gone";

    // Written once, a change waits no more: the file's own values win again.
    ASSERT_TRUE(other.WriteString("S", "new", "5"));
    ASSERT_TRUE(settings.WriteString("S", "later", "6"));
    EXPECT_EQ(Settings(Path()).GetString("S", "new"), "5");
}

// A write goes through the file replacement every file of the program uses,
// not a temporary file of a fixed name: what another writer has half-written
// beside the file under the settings' old temporary name is neither taken
// over nor put in the file's place.
TEST_F(SettingsFile, AWriteLeavesAnotherWritersTemporaryFileAlone) {
    Settings settings(Path());
    ASSERT_TRUE(settings.WriteInt("S", "a", 1));
    const std::string theirs = Path() + ".new";
    std::ofstream(theirs) << "[S]\na=";
    EXPECT_TRUE(settings.WriteInt("S", "b", 2));
    std::ifstream in(theirs);
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, "[S]\na=") << "another writer's temporary file was touched";
    const Settings reread(Path());
    EXPECT_EQ(reread.GetInt("S", "a", 0), 1);
    EXPECT_EQ(reread.GetInt("S", "b", 0), 2);
}

// Two programs with the same settings file: a write reads the file anew and
// changes only its own entries, so neither loses what the other wrote, and
// one change is one write of the file, whatever it changes.
TEST_F(SettingsFile, TwoWritersKeepEachOthersChanges) {
    Settings first(Path());
    Settings second(Path()); // both read the file before either wrote
    ASSERT_TRUE(first.WriteString("Recent", "MyFile1", "/a.zrc"));
    ASSERT_TRUE(second.WriteInt("Bar", "width", 250));
    ASSERT_TRUE(first.RemoveSection("Other"));
    const Settings reread(Path());
    EXPECT_EQ(reread.GetString("Recent", "MyFile1"), "/a.zrc");
    EXPECT_EQ(reread.GetInt("Bar", "width", 0), 250);
    // What the file holds is what each reads after its write.
    EXPECT_EQ(first.GetInt("Bar", "width", 0), 250);
    EXPECT_EQ(second.GetString("Recent", "MyFile1"), "/a.zrc");

    test::FileWriteCounter writes(Path());
    ASSERT_TRUE(writes.Watching());
    ASSERT_TRUE(second.Update([](IniFile& file) {
        for (const char* entry : {"a", "b", "c", "d"})
            file.Set("Many", entry, entry);
        file.Remove("Bar", "width");
        return true;
    }));
    EXPECT_EQ(writes.Take(), 1);
    EXPECT_FALSE(second.Update([](IniFile& file) { return file.Set("", "x", "declined"); }));
    EXPECT_EQ(writes.Take(), 0) << "a declined change writes nothing";
    EXPECT_EQ(Settings(Path()).GetString("Many", "c"), "c");
    EXPECT_EQ(Settings(Path()).GetInt("Bar", "width", 0), 0);
}

// Two writers changing the file at the same moment take turns: every
// entry that either wrote is there afterwards.
TEST_F(SettingsFile, WritersAtTheSameMomentLoseNoChange) {
    constexpr int kEntries = 40;
    auto writeEntries = [this](const std::string& section) {
        Settings settings(Path());
        for (int i = 0; i < kEntries; ++i)
            EXPECT_TRUE(settings.WriteInt(section, "e" + std::to_string(i), i));
    };
    std::thread first(writeEntries, "First");
    std::thread second(writeEntries, "Second");
    first.join();
    second.join();
    const Settings reread(Path());
    for (int i = 0; i < kEntries; ++i) {
        EXPECT_EQ(reread.GetInt("First", "e" + std::to_string(i), -1), i);
        EXPECT_EQ(reread.GetInt("Second", "e" + std::to_string(i), -1), i);
    }
}

// The listener hears of every attempt to write, and of a failure's reason
// through LastError.
TEST_F(SettingsFile, TheWriteListenerHearsOfEveryWrite) {
    std::ofstream(dir.File("plain")) << "a file, not a folder";
    for (bool writable : {true, false}) {
        SCOPED_TRACE(writable ? "writable" : "its folder is a file");
        Settings settings(writable ? Path() : dir.File("plain/qorven.ini"));
        std::vector<std::pair<bool, std::string>> heard;
        settings.SetWriteListener([&](bool written) { heard.emplace_back(written, settings.LastError()); });
        settings.WriteInt("S", "a", 1);
        settings.WriteString("", "a", "an invalid name writes nothing");
        settings.Remove("S", "a");
        ASSERT_EQ(heard.size(), 2u);
        for (const auto& [written, error] : heard) {
            EXPECT_EQ(written, writable);
            EXPECT_EQ(error.empty(), writable) << error;
        }
    }
}

TEST_F(SettingsFile, TheProgramsFileLivesInTheConfigFolder) {
    setenv("QORVEN_CONFIG_DIR", (dir.Path() + "/cfg").c_str(), 1);
    EXPECT_EQ(ConfigFolder(), dir.Path() + "/cfg");
    unsetenv("QORVEN_CONFIG_DIR");
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    const std::string saved = xdg ? xdg : "";
    setenv("XDG_CONFIG_HOME", "/somewhere", 1);
    EXPECT_EQ(ConfigFolder(), "/somewhere/qorven");
    if (xdg)
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");

    Settings mine(Path());
    SetProfile(&mine);
    EXPECT_EQ(&Profile(), &mine);
    SetProfile(nullptr);
    EXPECT_NE(&Profile(), &mine);
}

} // namespace
} // namespace qv
