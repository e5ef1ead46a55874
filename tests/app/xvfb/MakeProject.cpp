// Writes a small project file (the first model, a ladder main program and an
// IL program "Pump") for the tests that start the real program on it, and
// for trying the program by hand on projects of given texts.
//
//   qorven_make_project <path> [--interface simplified|english|traditional]
//                       [--comment <device> <text>]...
//                       [--sfc <step row> <transition row> <transition comment>]
//
// The project is one the interface (simplified unless told) would have
// saved: the main program named in its language, the texts, given in UTF-8,
// written in its code page (950 under traditional Chinese, else 936). --sfc
// adds an SFC program "chart" (initial step, T0, S20, T1, a jump back) whose
// S20 action ladder and T0 condition ladder hold a comment row each, and
// whose T0 has a comment of its own.
#include "ProjectToolStart.h"
#include "core/controller/ControllerModel.h"
#include "core/ladder/CLadderProgram.h"
#include "core/sfc/CSFCProgram.h"
#include "document/CDeviceCommentStore.h"
#include "document/ProjectDocument.h"
#include "document/ProjectRecords.h"
#include "glossia/Glossia.h"
#include "platform/CodePage.h"
#include "platform/ResourceModule.h"
#include "platform/TextCodec.h"
#include "support/sfc/SfcChartText.h"

#include <cstdio>
#include <optional>
#include <string_view>

namespace {

// The resource text that names a new project's main program.
constexpr int32_t kMainProgramName = 62701;
// The text of a new project's first header slot and second footer slot.
constexpr int32_t kPageNumberSlot = 61682;

int Usage(const char* program) {
    std::fprintf(stderr,
                 "usage: %s <path> [--interface simplified|english|traditional]\n"
                 "       [--comment <device> <text>]...\n"
                 "       [--sfc <step row> <transition row> <transition comment>]\n",
                 program);
    return 2;
}

// The text, when the code page the file is written in holds it.
std::optional<std::string> Encoded(const char* utf8, qv::CodePage cp) {
    if (qv::CanEncode(utf8, cp)) return std::string(utf8);
    std::fprintf(stderr, "code page %d cannot hold \"%s\"\n", int(cp), utf8);
    return std::nullopt;
}

bool AddSfcChart(qv::ProjectDocument& document, const std::string& stepRow, const std::string& transitionRow,
                 const std::string& transitionComment) {
    if (!document.AddProgram(int32_t(document.programs.size()), "chart", int32_t(qv::ProgramKind::SFC)))
        return false;
    qv::CSFCChart& chart = *static_cast<qv::CSFCProgram&>(*document.programs.back().program).GetChart();
    if (!qv::test::ChartFromText(chart, "1: I0\n2: T0\n3: |\n4: S20\n5: T1\n6: |\n7: J0\n")) return false;
    if (chart.GetLadderBlockAt(4, 1)->InsertBlockComment(0, stepRow) != 1) return false;
    if (chart.GetLadderBlockAt(2, 1)->InsertBlockComment(0, transitionRow) != 1) return false;
    chart.GetElement(2, 1)->SetComment(transitionComment);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // An option where the path belongs (--help among them) is no file name.
    if (argc < 2 || argv[1][0] == '-') return Usage(argv[0]);
    if (!qv::test::StartProjectTool()) return 1;
    qv::ProjectDocument document;
    document.mainProgramKind = qv::ProgramKind::Ladder;
    if (!document.OnNewDocument() || document.InsertNewProgram(0, "Pump", 2) < 0) return 1;

    qv::ProjectRecords records;
    qv::CodePage cp = qv::CodePage::Gbk936;
    for (int i = 2; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "--interface" && i + 1 < argc) {
            const std::string_view value = argv[++i];
            const int32_t language = value == "english"       ? GlossiaEnglish
                                     : value == "traditional" ? GlossiaTraditionalChinese
                                     : value == "simplified"  ? GlossiaSimplifiedChinese
                                                              : -1;
            if (language < 0) return Usage(argv[0]);
            cp = language == GlossiaTraditionalChinese ? qv::CodePage::Big5_950 : qv::CodePage::Gbk936;
            // The texts the interface of that language gives a new project.
            document.programs[0].name = qv::LoadStringIn(language, kMainProgramName);
            records.printSettings.szHeader[0] = records.printSettings.szFooter[1] =
                qv::LoadStringIn(language, kPageNumberSlot);
        } else if (option == "--comment" && i + 2 < argc) {
            const char* device = argv[++i];
            const std::optional<std::string> text = Encoded(argv[++i], cp);
            if (!text) return 1;
            document.GetDeviceComments().SetComment(device, *text);
        } else if (option == "--sfc" && i + 3 < argc) {
            const std::optional<std::string> step = Encoded(argv[i + 1], cp);
            const std::optional<std::string> transitionRow = Encoded(argv[i + 2], cp);
            const std::optional<std::string> transition = Encoded(argv[i + 3], cp);
            i += 3;
            if (!step || !transitionRow || !transition) return 1;
            if (!AddSfcChart(document, *step, *transitionRow, *transition)) return 1;
        } else {
            return Usage(argv[0]);
        }
    }
    // Written as that interface writes a new project: in its code page.
    document.textCodePage = cp;
    return document.WriteProjectFile(argv[1], records) ? 0 : 1;
}
