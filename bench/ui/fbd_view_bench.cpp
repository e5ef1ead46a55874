// The FBD view's painting on a program of 24,000 steps (the IL corpus,
// repeated and converted into networks), offscreen on a QImage of a
// maximised view: one full repaint of the visible networks in the middle of
// the program, as the paint event does it (the back buffer over the image,
// the extent kept from the last layout), and the layout that a change of the
// program costs before it (the extent is kept from it). The view paints exactly this way.
#include "compile/CBooleanToFBD.h"
#include "core/fbd/CFBDProgram.h"
#include "core/services/CVorbixLib.h"
#include "editors/fbd/CFBDViewController.h"
#include "editors/fbd/FBDViewHost.h"
#include "editors/fbd/FBDViewPainter.h"
#include "editors/fbd/FBDViewStyle.h"
#include "platform/Paths.h"
#include "platform/qt/CMemDC.h"
#include "support/IlCorpus.h"

#include <filesystem>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace qv {
namespace {

constexpr int32_t kFbdBenchSteps = 24000;
constexpr int kFbdBenchWidth = 1000;
constexpr int kFbdBenchHeight = 700;

void EnsureFbdBenchApplication() {
    static int argc = 1;
    static char name[] = "fbd_view_bench";
    static char* argv[] = {name, nullptr};
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
}

struct FbdBenchRig {
    FbdBenchRig() {
        EnsureFbdBenchApplication();
        // The corpus cases the converter takes (the MATH family has no
        // blocks), repeated up to the program size; step counts from the
        // conversion library next to the program.
        const bool library = std::filesystem::exists(JoinPath(ExecutableDir(), kVorbixLibraryFileName));
        std::vector<TextEntry> cases;
        for (const test::IlCorpusCase& c : test::IlCorpus()) {
            const std::vector<TextEntry> caseRows = test::IlRows(c.lines, [library](const std::string& line) {
                const int32_t count = library ? GetVorbixLib().GetStepCount(line) : 0;
                return count > 0 ? count : 1;
            });
            CFBDProgram probe;
            CBooleanToFBD check;
            check.m_program = &probe;
            check.m_rows = &caseRows;
            if (check.Convert() == 1) cases.insert(cases.end(), caseRows.begin(), caseRows.end());
        }
        while (steps < kFbdBenchSteps && !cases.empty())
            for (const TextEntry& entry : cases) {
                rows.push_back(entry);
                if (entry.kind == TextEntryKind::Statement) steps += entry.stepCount;
            }
        CBooleanToFBD converter;
        converter.m_program = &program;
        converter.m_rows = &rows;
        converter.Convert();
        controller.AttachProgram(&program);
    }

    // One paint of the whole viewport scrolled to y.
    void PaintAt(int32_t y) {
        QPainter painter(&image);
        CMemDC memDc(painter, image.rect(), QPoint(0, y));
        FBDPaintArea area;
        area.visible = {0, y, kFbdBenchWidth, y + kFbdBenchHeight};
        area.exposed = memDc.ClipBox();
        area.maxNetworkWidth = controller.GetMaxNetworkWidth();
        PaintFBDView(memDc.Dc(), &program, style, area, {}, {});
    }

    std::vector<TextEntry> rows;
    CFBDProgram program;
    FBDViewHost host;
    CFBDViewController controller{host};
    FBDViewStyle style = FBDViewStyle::ForDpi(96);
    QImage image{kFbdBenchWidth, kFbdBenchHeight, QImage::Format_RGB32};
    int32_t steps = 0;
};

FbdBenchRig& TheFbdBenchRig() {
    static FbdBenchRig rig;
    return rig;
}

void BM_FbdVisibleRepaint(benchmark::State& state) {
    FbdBenchRig& rig = TheFbdBenchRig();
    const int32_t middle = rig.program.m_networks[rig.program.m_networks.size() / 2].GetTop();
    rig.PaintAt(middle);
    for (auto _ : state)
        rig.PaintAt(middle);
    const size_t first = FirstVisibleNetwork(rig.program, middle);
    size_t shown = 0;
    for (size_t i = first;
         i < rig.program.m_networks.size() && rig.program.m_networks[i].GetTop() <= middle + kFbdBenchHeight;
         ++i)
        ++shown;
    state.counters["networks"] = double(rig.program.m_networks.size());
    state.counters["steps"] = rig.steps;
    state.counters["painted networks"] = double(shown);
}
BENCHMARK(BM_FbdVisibleRepaint)->Unit(benchmark::kMillisecond);

void BM_FbdLayoutAndExtent(benchmark::State& state) {
    FbdBenchRig& rig = TheFbdBenchRig();
    for (auto _ : state)
        rig.controller.Relayout();
}
BENCHMARK(BM_FbdLayoutAndExtent)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace qv
