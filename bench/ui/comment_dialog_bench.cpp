// The device comment dialog switching to the W class of the MV300 family,
// its largest class: the rows on show committed, the 32,768 W rows built
// with their comments and marks, put into the list in one change and the
// first screen painted. Offscreen, with every W device commented or none.
#include "controls/ui/CGridListCtrl.h"
#include "core/controller/ControllerModel.h"
#include "core/controller/ModelFamilies.h"
#include "document/CDeviceCommentStore.h"
#include "document/ui/CDeviceCommentDlg.h"
#include "platform/qt/QtControls.h"

#include <QApplication>
#include <QComboBox>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace qv {
namespace {

constexpr int32_t kMv300Code = 4609;
constexpr int kEntryX = 0;
constexpr int kEntryW = 10;

void EnsureApplication() {
    static int argc = 1;
    static char name[] = "comment_dialog_bench";
    static char* argv[] = {name, nullptr};
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Made once and kept for the life of the process.
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
}

// The user's choice of a class entry in the class box.
void Choose(QComboBox& combo, int entry) {
    combo.setCurrentIndex(entry);
    emit combo.activated(entry);
}

void BM_SwitchToW(benchmark::State& state) {
    EnsureApplication();
    CControllerModel model;
    model.SetModelCode(kMv300Code);
    model.SetModelMode(ModelMode::MV300);
    CDeviceCommentStore store;
    std::vector<std::string> used, usedOther;
    for (int32_t n = 0; n < 32768; n += 16)
        used.push_back("W" + std::to_string(n));
    for (int32_t n = 8; n < 32768; n += 64)
        usedOther.push_back("W" + std::to_string(n));
    if (state.range(0) != 0)
        for (int32_t n = 0; n < 32768; ++n)
            store.SetComment("W" + std::to_string(n), "comment of W" + std::to_string(n));

    CDeviceCommentDlg dialog(model, &store, used, usedOther, [] {});
    dialog.show();
    QApplication::processEvents();
    auto* combo = FindControl<QComboBox>(dialog, CDeviceCommentDlg::kIdClass);
    for (auto _ : state) {
        state.PauseTiming();
        Choose(*combo, kEntryX);
        QApplication::processEvents();
        state.ResumeTiming();
        Choose(*combo, kEntryW);
        // The list's deferred layout and the first screen of W rows.
        QApplication::processEvents();
        dialog.List().viewport()->repaint();
    }
    state.counters["rows"] = dialog.List().Content().ItemCount();
}
// 0: no W device has a comment; 1: every one has.
BENCHMARK(BM_SwitchToW)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace qv
