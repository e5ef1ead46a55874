// Repainting the network view with the full network of 126 slaves, as every
// mouse move of a selection band asks for it: the page, the bus through
// eight rows, every node with its picture, drop line, id and label, a third
// of them selected. Offscreen, so that only the drawing is measured.
#include "canopen/ui/CNetworkView.h"
#include "support/FakeEditorHost.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace qv {
namespace {

void EnsureApplication() {
    static int argc = 1;
    static char name[] = "network_view_bench";
    static char* argv[] = {name, nullptr};
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
}

// A shown view of the given size over a network of kMaxSlaves slaves.
class FullNetwork {
public:
    FullNetwork(int width, int height) {
        std::vector<CNetworkNode>& nodes = host.records.canNodes;
        nodes.assign(1, MakeMasterNode());
        const char* const products[] = {"IO Module", "Servo Drive Axis 3", "Temperature Controller with display"};
        for (int32_t i = 1; i <= kMaxSlaves; ++i) {
            CNetworkNode slave(1, {}, {});
            slave.SetKind(1);
            slave.SetPosition(i);
            slave.nodeId = i + 1;
            slave.eds.productName = products[i % 3];
            slave.selected = i % 3 == 0;
            slave.scanned = i % 4 != 0;
            slave.present = i % 4 == 1;
            nodes.push_back(slave);
        }
        view.resize(width, height);
        view.show();
        QApplication::processEvents();
    }
    test::FakeEditorHost host;
    CNetworkView view{host};
};

// A screen of 1280 x 1024 (the rows it shows) and a view tall enough for all
// eight rows of 16 slaves.
void BM_NetworkViewRepaint(benchmark::State& state) {
    EnsureApplication();
    FullNetwork network(int(state.range(0)), int(state.range(1)));
    for (auto _ : state)
        network.view.viewport()->repaint();
    state.counters["perRow"] = NodesPerRow(network.view.ClientWidth());
}
BENCHMARK(BM_NetworkViewRepaint)->Args({1280, 1024})->Args({1740, 1720})->Unit(benchmark::kMillisecond);

} // namespace
} // namespace qv
