// The traditional/simplified display switch of a project of 6,000 device
// comments: into Big5 (every comment converted into traditional
// characters, each new to the conversion) and back (every comment given
// back by its place). The CPU time of each is what the user waits for.
#include "app/display/DisplaySwitch.h"
#include "app/display/DisplaySwitchHost.h"
#include "document/CNetworkNode.h"
#include "document/DeviceValueTable.h"
#include "document/PrintSettings.h"
#include "document/ProjectDocument.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace qv {
namespace {

constexpr int32_t kComments = 6000;

// The frame as the switch sees it, with nothing to refresh.
class BenchFrame : public DisplaySwitchHost {
public:
    bool SaveProject() override { return true; }
    ProjectDocument* GetProjectDoc() override { return &doc; }
    PrintSettings& GetPrintSettings() override { return print; }
    std::vector<DeviceValueTable>& GetValueTables() override { return tables; }
    std::vector<CNetworkNode>& GetCanNodes() override { return nodes; }
    int32_t ViewKind() const override { return -1; }
    void MarkProjectModified() override {}
    void ForgetEditHistories() override {}
    void ShowDeviceCommentsAnew() override {}
    void InvalidateFrame() override {}
    void RebuildActiveViewList() override {}
    void RebuildProjectTree() override {}

    ProjectDocument doc;
    PrintSettings print;
    std::vector<DeviceValueTable> tables;
    std::vector<CNetworkNode> nodes;
};

// A GBK project of 6,000 comments of engineering words, none of them seen by
// the conversion before ('run' makes them new).
void FillComments(ProjectDocument& doc, int run) {
    static const char* const kWords[] = {
        "输送线启动", "温度设定上限报警输出", "马达转速",       "热继电器过载",
        "急停按钮",   "干燥机后门",           "液压泵出口压力", "计数器复位"};
    doc.textCodePage = CodePage::Gbk936;
    doc.lastDisplaySwitch.reset();
    for (int32_t i = 0; i < kComments; ++i)
        doc.GetDeviceComments().SetComment("D" + std::to_string(i), std::string(kWords[i % 8]) + " " +
                                                                        std::to_string(run) + "-" +
                                                                        std::to_string(i));
}

void SwitchIntoBig5(benchmark::State& state) {
    BenchFrame frame;
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        FillComments(frame.doc, ++run);
        state.ResumeTiming();
        SwitchProjectDisplay(frame);
    }
    SetSystemCodePage(CodePage::Gbk936);
}
BENCHMARK(SwitchIntoBig5)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(3);

void SwitchBack(benchmark::State& state) {
    BenchFrame frame;
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        FillComments(frame.doc, ++run);
        SwitchProjectDisplay(frame);
        state.ResumeTiming();
        SwitchProjectDisplay(frame);
    }
    SetSystemCodePage(CodePage::Gbk936);
}
BENCHMARK(SwitchBack)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(3);

} // namespace
} // namespace qv
