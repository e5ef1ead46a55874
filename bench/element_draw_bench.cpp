// Drawing 100 elements of a network while the controller is monitored, with
// comments shown: device blocks with their ON/OFF state, AND/OR blocks and
// standard boxes with live operand values, into a context that only measures.
#include "core/element/ElementEnvironment.h"
#include "core/services/ResourceStrings.h"
#include "instructions/CreateElementOfType.h"
#include "instructions/basic/CInstrAND.h"
#include "instructions/basic/CInstrM.h"
#include "instructions/basic/CInstrOR.h"
#include "instructions/basic/CInstrS.h"
#include "instructions/basic/CInstrX.h"
#include "instructions/basic/CInstrY.h"
#include "platform/ByteString.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace qv {
namespace {

// Measures 8 by 16 pixels per byte and draws nothing.
class NullDrawContext : public DrawContext {
public:
    void SetPen(const Pen&) override {}
    void SetBrush(const Brush&) override {}
    void SetFont(const Font&) override {}
    void SetTextColour(Colour) override {}
    void SetBackgroundMode(BackgroundMode) override {}
    void DrawLine(Point, Point) override {}
    void DrawRectangle(const Rect&) override {}
    void DrawEllipse(const Rect&) override {}
    void FillRect(const Rect&, Colour) override {}
    void DrawText(const std::string& text, const Rect&, unsigned) override {
        benchmark::DoNotOptimize(text.data());
    }
    Size GetTextExtent(const std::string& text) override { return {int32_t(text.size()) * 8, 16}; }
    void SaveState() override {}
    void RestoreState() override {}
};

// Monitoring, comments shown, values from a memory image of operands.
class MonitorEnvironment : public ElementEnvironment {
public:
    int32_t ElementCommentsShown() const override { return 1; }
    bool ShowsLiveValues() const override { return true; }
    void GetOperandValue(std::string_view operand, int32_t& value, int32_t) const override {
        auto it = values.find(std::string(operand));
        if (it != values.end()) value = it->second;
    }
    std::unordered_map<std::string, int32_t> values;
};

// A box instruction drawn as the standard box of its catalogue shape.
class Box : public CElement {
public:
    Box(int32_t typeCode, const char* mnemonic) {
        m_typeCode = typeCode;
        m_mnemonic = mnemonic;
        InitShapeFlags();
    }
    void GetCatalogueIndex(int32_t&, int32_t& position, int32_t role) override {
        position = role < 100 ? role + 1 : role - 99 + ShapeOperands().inputs;
    }
    void Draw(DrawContext& dc) override { DrawStandardBox(dc, ShapeOperands()); }
};

std::vector<std::unique_ptr<CElement>> HundredElements(MonitorEnvironment& env) {
    std::vector<std::unique_ptr<CElement>> elements;
    for (int32_t i = 0; i < 10; ++i) {
        for (const std::string& device :
             {Format("X%03o", i), Format("Y%03o", i), Format("M%d", i), Format("S%d", i)}) {
            std::unique_ptr<CElement> block;
            switch (device[0]) {
            case 'X':
                block = std::make_unique<CInstrX>();
                break;
            case 'Y':
                block = std::make_unique<CInstrY>();
                break;
            case 'M':
                block = std::make_unique<CInstrM>();
                break;
            default:
                block = std::make_unique<CInstrS>();
            }
            block->m_mnemonic = device;
            block->SetComment("Pump motor " + device + " running");
            env.values[device] = i % 2;
            elements.push_back(std::move(block));
        }
        auto gate = i % 2 ? std::unique_ptr<CElement>(std::make_unique<CInstrAND>())
                          : std::unique_ptr<CElement>(std::make_unique<CInstrOR>());
        gate->SetInputPinCount(1 + i % 4);
        elements.push_back(std::move(gate));
        elements.push_back(std::make_unique<CInstrAND>());
        for (int32_t k = 0; k < 4; ++k) {
            auto box = std::make_unique<Box>(k % 2 ? 20 : 12, k % 2 ? "ADD" : "DMOV");
            if (k % 2 == 0) box->m_doubleWord = 1;
            box->m_input1 = Format("D%d", 100 * i + k);
            box->m_input2 = k % 2 ? "K10" : "";
            box->m_output1 = Format("D%d", 1000 + 100 * i + k);
            box->SetAllInvalidFlags(0);
            box->SetComment("Set value");
            env.values[box->m_input1] = 1234 * k;
            env.values[box->m_output1] = -5 * i;
            elements.push_back(std::move(box));
        }
    }
    int32_t x = 50;
    for (auto& e : elements) {
        e->ShowComment(1);
        e->SetPosition(x, 100);
        x += 150;
    }
    return elements;
}

void BM_DrawHundredElementsWhileMonitoring(benchmark::State& state) {
    MonitorEnvironment env;
    SetElementEnvironment(&env);
    SetInstructionTipProvider([](int32_t) { return std::string("NAME S1 S2 D"); });
    auto elements = HundredElements(env);
    NullDrawContext dc;
    for (auto _ : state) {
        for (auto& e : elements)
            e->Draw(dc);
    }
    state.counters["elements"] = double(elements.size());
    SetInstructionTipProvider({});
    SetElementEnvironment(nullptr);
}
BENCHMARK(BM_DrawHundredElementsWhileMonitoring)->Unit(benchmark::kMicrosecond);

// One box of every layout of the box classes, set from its statement: inputs
// and outputs from 0/1 (the narrow clock read) to 4/1 and 3/2.
std::vector<std::unique_ptr<CElement>> HundredBoxesOfEveryLayout(MonitorEnvironment& env) {
    const std::pair<int32_t, const char*> statements[] = {
        {166, "TRD D0"},
        {167, "TWRP D10"},
        {147, "DSWAP D0"},
        {12, "DMOV D0 D10"},
        {129, "DINT D0 D10"},
        {124, "DEXP D0 D10"},
        {157, "DPLSV D0 Y000 Y004"},
        {121, "DESUB D0 D2 D4"},
        {162, "TADD D0 D10 D20"},
        {111, "DEZCP D0 D2 D4 M0"},
        {156, "ZRN K1000 K100 X010 Y000"},
        {160, "TCMP K12 K30 K0 D0 M0"},
        {13, "SMOV D0 K4 K2 D10 K3"},
        {47, "ANR"},
    };
    std::vector<std::unique_ptr<CElement>> elements;
    int32_t x = 50;
    for (size_t i = 0; elements.size() < 100; ++i) {
        const auto& [type, statement] = statements[i % std::size(statements)];
        std::unique_ptr<CElement> box = CreateElementOfType(type);
        box->SetFromStatement(statement);
        box->SetComment("Set value");
        box->ShowComment(1);
        box->SetPosition(x, 100);
        x += 200;
        elements.push_back(std::move(box));
    }
    for (const char* device : {"D0", "D10", "D2", "D4", "D20"})
        env.values[device] = 1234;
    return elements;
}

void BM_DrawHundredBoxesOfEveryLayoutWhileMonitoring(benchmark::State& state) {
    MonitorEnvironment env;
    SetElementEnvironment(&env);
    SetInstructionTipProvider([](int32_t) { return std::string("NAME S1 S2 D"); });
    auto elements = HundredBoxesOfEveryLayout(env);
    NullDrawContext dc;
    for (auto _ : state) {
        for (auto& e : elements)
            e->Draw(dc);
    }
    state.counters["elements"] = double(elements.size());
    SetInstructionTipProvider({});
    SetElementEnvironment(nullptr);
}
BENCHMARK(BM_DrawHundredBoxesOfEveryLayoutWhileMonitoring)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace qv
