// comfile.ini: the remembered MAC and the module names read back, the short
// file that is ignored, the count line that is no number, and the file
// written after a connection.
#include "link/ComFile.h"

#include "platform/CodePage.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace qv::test {
namespace {

void Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

NetModuleList Modules() {
    NetModuleList modules(2);
    modules[0].mac = "00-20-4a-01-02-03";
    modules[1].mac = "00-20-4a-aa-bb-cc";
    return modules;
}

TEST(ComFile, ReadsTheRememberedMacAndTheNames) {
    TempDir dir;
    const std::string path = ComFilePath(dir.Path());
    Write(path, "TCPIP\n00-20-4a-aa-bb-cc\n3\n00-20-4a-01-02-03\nPump\n00-20-4a-aa-bb-cc\n "
                "\n11-11-11-11-11-11\nGone\n");
    NetModuleList modules = Modules();
    std::string mac;
    ASSERT_TRUE(ReadComFile(path, modules, mac));
    EXPECT_EQ(mac, "00-20-4a-aa-bb-cc");
    EXPECT_EQ(modules[0].name, "Pump");
    // The single blank the writer puts for a module without a name.
    EXPECT_EQ(modules[1].name, "");
}

TEST(ComFile, ShortFilesAndOtherPortsRememberNoMac) {
    TempDir dir;
    const std::string path = ComFilePath(dir.Path());
    struct Case {
        const char* text;
        bool read;
        const char* mac;
        const char* firstName;
    };
    const Case cases[] = {
        {"TCP", false, "", ""},                                               // 3 bytes: ignored
        {"COM3 : USB Serial Port\n1\n00-20-4a-01-02-03\nA\n", true, "", "A"}, // no MAC line
        {"TCPIP\n00-20-4a-01-02-03\nx\n00-20-4a-01-02-03\nA\n", true, "00-20-4a-01-02-03", ""}, // count 0
        {"TCPIP\n00-20-4a-01-02-03\n5\n00-20-4a-01-02-03\n", true, "00-20-4a-01-02-03", ""},    // cut short
    };
    for (const Case& c : cases) {
        Write(path, c.text);
        NetModuleList modules = Modules();
        std::string mac;
        EXPECT_EQ(ReadComFile(path, modules, mac), c.read) << c.text;
        EXPECT_EQ(mac, c.mac) << c.text;
        EXPECT_EQ(modules[0].name, c.firstName) << c.text;
    }
}

TEST(ComFile, WritesFromScratch) {
    TempDir dir;
    const std::string path = ComFilePath(dir.Path());
    Write(path, "old old old old old\n");
    NetModuleList modules = Modules();
    modules[0].name = "Pump";
    ASSERT_TRUE(WriteComFile(path, "TCPIP", "00-20-4a-01-02-03", modules));
    EXPECT_EQ(Read(path), "TCPIP\n00-20-4a-01-02-03\n2\n00-20-4a-01-02-03\nPump\n00-20-4a-aa-bb-cc\n \n");
    ASSERT_TRUE(WriteComFile(path, "COM3 : USB Serial Port", "ignored", {}));
    EXPECT_EQ(Read(path), "COM3 : USB Serial Port\n");
}

TEST(ComFile, NamesReadBackAsWritten) {
    TempDir dir;
    const std::string path = ComFilePath(dir.Path());
    NetModuleList written = Modules();
    written[0].name = "水泵房";
    ASSERT_TRUE(WriteComFile(path, "TCPIP", "00-20-4a-01-02-03", written));
    NetModuleList read = Modules();
    read[1].name = "stale";
    std::string mac;
    ASSERT_TRUE(ReadComFile(path, read, mac));
    EXPECT_EQ(read[0].name, "水泵房");
    EXPECT_EQ(read[1].name, "");
}

// A file of an older build holds the names in a code page: they are read
// as their characters, whichever code page the open project has.
TEST(ComFile, NamesOfAnOlderFileAreDecoded) {
    TempDir dir;
    const std::string path = ComFilePath(dir.Path());
    for (const CodePage cp : {CodePage::Gbk936, CodePage::Big5_950}) {
        const std::string name = cp == CodePage::Gbk936 ? "一号水泵房" : "一號水泵房";
        Write(path, "TCPIP\n00-20-4a-01-02-03\n1\n00-20-4a-01-02-03\n" + FromUtf8(name, cp) + "\n");
        NetModuleList read = Modules();
        std::string mac;
        ASSERT_TRUE(ReadComFile(path, read, mac));
        EXPECT_EQ(read[0].name, name);
    }
}

} // namespace
} // namespace qv::test
