// The parameter list on paper: page count, the capacity and device tables of
// page 1 and the special-register table spread over the pages after it.
#include "PrintTestSupport.h"
#include "core/controller/ControllerModel.h"
#include "core/controller/ModelFamilies.h"
#include "link/ParameterWords.h"
#include "platform/ByteString.h"
#include "print/ProjectListPrinters.h"
#include "support/ui/InterfaceLanguage.h"

namespace qv::test {
namespace {

std::string WithNumbers(int32_t id, int a, int b) {
    std::string text = Message(id);
    text.replace(text.find("%d"), 2, std::to_string(a));
    text.replace(text.find("%d"), 2, std::to_string(b));
    return text;
}

class ParameterListPages : public ::testing::Test {
protected:
    ParameterListPages() {
        host.doc = ProjectOf({});
        host.state.m_bPrintParameters = 1;
        dc.metricsFollowFont = true; // rows 48 apart
        ProjectDocument& doc = *host.doc;
        doc.programCapacity = 16000;
        doc.commentCapacity = 2000;
        doc.latchRanges = {"500", "1023", "10", "20", "100", "199", "220", "255", "200", "511"};
        doc.parameters.counters = {4, 3, 2, 1}; // D8259, D8257, D8258, D8256
        doc.parameters.adSettingWord = 7;
        doc.parameters.adChannelModes[0] = 1;
        doc.parameters.adChannelModes[1] = 2;
        doc.parameters.adChannelModes[31] = 9;
        doc.parameters.daChannelModes[4] = 0x12;
        doc.parameters.daChannelModes[5] = 0x34;
    }
    std::vector<std::string> PageTexts(int32_t page) {
        info.nMaxPage = kUnknownLastPage;
        LayoutParameterPages(host, dc, info, lines, height, width);
        dc.texts.clear();
        dc.calls.clear();
        info.nCurPage = page;
        PrintParameterList(host, dc, info, lines, height, width);
        return dc.texts;
    }

    FakePrintHost host;
    RecordingDrawContext dc;
    PrintJobInfo info = A4Job();
    int32_t lines = 0, height = 0, width = 0;
};

TEST_F(ParameterListPages, PageCountByRowsPerPage) {
    const struct {
        int32_t pageHeightMm;
        int32_t lines;
        int32_t pages;
    } cases[] = {
        {297, 55, 2}, // every register on page 2
        {95, 13, 4},  // 26 rows in two pages, and an empty fourth
        {90, 12, 4},  // 12 + 12 + 2
        {45, 3, 10},  // (450 - 300) / 48
        {33, 1, 28},  // less than one row's room still prints one
    };
    for (const auto& c : cases) {
        info.pageHeightMm = c.pageHeightMm;
        PageTexts(1);
        EXPECT_EQ(lines, c.lines) << c.pageHeightMm;
        EXPECT_EQ(info.nMaxPage, c.pages) << c.pageHeightMm;
    }
    host.settings.fTopMargin = 30.0f;
    info.pageHeightMm = 297;
    PageTexts(1);
    EXPECT_EQ(info.nMaxPage, 0) << "margins without room print nothing";
    EXPECT_EQ(height, 2970 - 3000 - 150);
}

TEST_F(ParameterListPages, ThirteenRowsAPage) {
    info.pageHeightMm = 95;
    std::vector<std::string> page2 = PageTexts(2);
    ASSERT_EQ(page2.size(), 3u * 13);
    EXPECT_EQ((std::vector<std::string>(page2.begin(), page2.begin() + 3)),
              (std::vector<std::string>{Message(62751), Message(62752), Message(62753)}));
    EXPECT_EQ((std::vector<std::string>(page2.begin() + 3, page2.begin() + 6)),
              (std::vector<std::string>{"D8006", Message(62754), "16000"}));
    EXPECT_EQ((std::vector<std::string>(page2.begin() + 21, page2.begin() + 24)),
              (std::vector<std::string>{"D8261", WithNumbers(62760, 1, 4), "513"}));
    EXPECT_EQ(page2[36], "D8266");
    EXPECT_EQ(page2[37], WithNumbers(62760, 21, 24));

    std::vector<std::string> page3 = PageTexts(3);
    ASSERT_EQ(page3.size(), 3u * 13);
    EXPECT_EQ(page3[0], "D8267");
    EXPECT_EQ((std::vector<std::string>(page3.end() - 12, page3.end() - 9)),
              (std::vector<std::string>{"D8276", WithNumbers(62760, 61, 64), "2304"}));
    EXPECT_EQ((std::vector<std::string>(page3.end() - 3, page3.end())),
              (std::vector<std::string>{"D8279", WithNumbers(62761, 9, 12), "13330"}));

    EXPECT_TRUE(PageTexts(4).empty());
    EXPECT_TRUE(dc.CallsStartingWith("line").empty()) << "the empty page draws no table";
}

TEST_F(ParameterListPages, TheRegistersOfTheAnalogueModules) {
    const std::vector<std::string> texts = PageTexts(2);
    ASSERT_EQ(texts.size(), 3u * 26);
    const std::vector<std::string> values = {texts[8], texts[11], texts[14], texts[17], texts[20]};
    // D8256 to D8260: 4RI modules, input modules, 2DI channels, output
    // channels, the input filter.
    EXPECT_EQ(values, (std::vector<std::string>{"1", "3", "2", "4", "7"}));
}

// The mode words are printed as the parameter write sends them: channels 1-3
// of the first group in modes 2, 3 and 1 go out as 01 32 (306), and every
// other register's printed value is the word of the written block.
TEST_F(ParameterListPages, ModeWordsAreTheWordsTheWriteSends) {
    ControllerParameters& p = host.doc->parameters;
    p.adChannelModes = {};
    p.adChannelModes[0] = 0x32; // channel 1 mode 2, channel 2 mode 3
    p.adChannelModes[1] = 0x01; // channel 3 mode 1
    p.adChannelModes[2] = 20;
    p.daChannelModes = {0x12, 0x34, 0, 0, 0xFF, 0x7F};
    const std::array<uint8_t, 2 * kAnalogBlockWords> written = AnalogBlockBytes(p);
    ASSERT_EQ(written[10], 0x01);
    ASSERT_EQ(written[11], 0x32);

    std::vector<std::string> printed;
    for (int32_t page = 2; page <= 3; ++page) {
        const std::vector<std::string> texts = PageTexts(page);
        printed.insert(printed.end(), texts.begin(), texts.end());
    }
    // Rows of register, meaning and value; D8256 (word 0 of the block) on.
    std::vector<std::string> values;
    for (size_t row = 0; row + 2 < printed.size(); row += 3)
        if (printed[row].rfind("D82", 0) == 0 && printed[row] >= "D8256") values.push_back(printed[row + 2]);
    ASSERT_EQ(values.size(), size_t(kAnalogBlockWords));
    for (size_t word = 0; word < values.size(); ++word)
        EXPECT_EQ(values[word], std::to_string(written[2 * word] << 8 | written[2 * word + 1]))
            << "D" << 8256 + word;
    EXPECT_EQ(values[5], "306");
    EXPECT_EQ(values[6], "20");
}

TEST_F(ParameterListPages, PageOneShowsTheCapacitiesAndTheDeviceSettings) {
    const std::vector<std::string> texts = PageTexts(1);
    const std::vector<std::string> expected = {
        Message(62735),
        Message(61647),
        Message(62736),
        "16000",
        Message(62737),
        "14000",
        Message(62738),
        "2000",
        Message(62739),
        Message(61600),
        Message(61558),
        Message(61560),
        Message(61563),
        Message(61564),
        Message(61566),
        "M",
        "7680",
        "500",
        "1023",
        Message(61567),
        "S",
        "4096",
        "10",
        "20",
        Message(61568),
        "T",
        "512",
        "--",
        "--",
        Message(61569),
        "C",
        "200",
        "100",
        "199",
        Message(61570),
        "C",
        "56",
        "220",
        "255",
        Message(61571),
        "D",
        "8000",
        "200",
        "511",
    };
    EXPECT_EQ(texts, expected);

    // A project that holds fewer latch ranges leaves their cells empty.
    host.doc->latchRanges = {"1", "2"};
    const std::vector<std::string> few = PageTexts(1);
    EXPECT_EQ(few.size(), expected.size() - 8);
}

// Every text of the list stands whole on A4 in each interface language:
// the columns of longer texts (the English ones) are widened.
TEST_F(ParameterListPages, EveryTextStandsWholeInEachLanguage) {
    for (const InterfaceLanguage& language : kInterfaceLanguages) {
        InterfaceLanguageScope scope(language.language);
        for (int32_t page : {1, 2}) {
            PageTexts(page);
            for (const std::string& call : dc.calls)
                EXPECT_FALSE(StartsWith(call, "text '")) << language.name << " page " << page << ": " << call;
        }
    }
}

// The device table gives the device counts of the project's model, as the
// parameter dialog shows them: the small families have fewer devices, and
// the MV300 family has W devices too.
TEST_F(ParameterListPages, TheDeviceTableFollowsTheProjectsModel) {
    const CControllerModel saved = CurrentModel();
    const struct {
        int32_t family;
        std::vector<std::string> rows; // letter, count and latch range of each device row
    } cases[] = {
        {ModelMode::Base,
         {"M 7680 500 1023", "S 4096 10 20", "T 512 -- --", "C 200 100 199", "C 56 220 255",
          "D 8000 200 511"}},
        {ModelMode::QH,
         {"M 1536 500 1023", "S 1024 10 20", "T 100 -- --", "C 100 100 199", "C 36 220 255",
          "D 512 200 511"}},
        {ModelMode::VB8,
         {"M 1536 500 1023", "S 1024 10 20", "T 100 -- --", "C 100 100 199", "C 36 220 255",
          "D 512 200 511"}},
        {ModelMode::MV200,
         {"M 1536 500 1023", "S 1024 10 20", "T 256 -- --", "C 200 100 199", "C 56 220 255",
          "D 2048 200 511"}},
        {ModelMode::MV300,
         {"M 7680 500 1023", "S 4096 10 20", "T 512 -- --", "C 200 100 199", "C 312 220 255",
          "D 8000 200 511", "W 32768 -- --"}},
    };
    for (const auto& c : cases) {
        CurrentModel().SetModelMode(c.family);
        const std::vector<std::string> texts = PageTexts(1);
        // The table's heading row (five texts) starts at text 9.
        std::vector<std::string> rows;
        for (size_t i = 14; i + 5 <= texts.size(); i += 5)
            rows.push_back(texts[i + 1] + " " + texts[i + 2] + " " + texts[i + 3] + " " + texts[i + 4]);
        EXPECT_EQ(rows, c.rows) << "family " << c.family;
    }
    CurrentModel() = saved;
}

TEST_F(ParameterListPages, WithoutAProjectTheValuesAreZero) {
    host.doc.reset();
    const std::vector<std::string> texts = PageTexts(1);
    EXPECT_EQ(texts[3], "0");
    EXPECT_EQ(texts[5], "0");
}

} // namespace
} // namespace qv::test
