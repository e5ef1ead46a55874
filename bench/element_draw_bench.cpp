// Drawing 100 elements of a network while the controller is monitored, with
// comments shown: device blocks with their ON/OFF state, AND/OR blocks and
// boxes of every layout with live operand values, into a context that only measures.
#include "core/element/ElementEnvironment.h"
#include "core/services/ResourceStrings.h"
#include "instructions/CBoxInstruction.h"
#include "instructions/CreateElementOfType.h"
#include "instructions/ElementForms.h"
#include "instructions/basic/CInstrAND.h"
#include "instructions/basic/CInstrM.h"
#include "instructions/basic/CInstrOR.h"
#include "instructions/basic/CInstrS.h"
#include "instructions/basic/CInstrX.h"
#include "instructions/basic/CInstrY.h"
#include "platform/ByteString.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace qv {
namespace {

// Measures 8 by 16 pixels per byte and draws nothing.
class NullDrawContext : public DrawContext {
public:
    // The setters keep nothing, so a text measures the same whichever font is selected.
    void SetPen(const Pen&) override {}
    void SetBrush(const Brush&) override {}
    void SetFont(const Font&) override {}
    void SetTextColour(Colour) override {}
    void SetBackgroundColour(Colour) override {}
    void SetBackgroundMode(BackgroundMode) override {}
    void DrawLine(Point, Point) override {}
    void DrawPolyline(const std::vector<Point>&) override {}
    void DrawRectangle(const Rect&) override {}
    void DrawEllipse(const Rect&) override {}
    void DrawPolygon(const std::vector<Point>&) override {}
    void FillRect(const Rect&, Colour) override {}
    void FillRegion(const Region&, Colour) override {}
    void DrawImage(const Image&, const Rect&, const Rect&, ImageBlend, int32_t) override {}
    // Nothing is drawn, but marking the text as used keeps the compiler from dropping the work of
    // composing it.
    void DrawText(const std::string& text, const Rect&, unsigned) override {
        benchmark::DoNotOptimize(text.data());
    }
    void TextOut(Point, const std::string& text) override { benchmark::DoNotOptimize(text.data()); }
    // Width counts bytes, not characters: the four bytes of "Pump" give 32 by 16.
    Size GetTextExtent(const std::string& text) override { return {int32_t(text.size()) * 8, 16}; }
    // These agree with GetTextExtent: 16 high, made up of 13 and 3, and 8 wide. Change both
    // together, or layouts will mix two text sizes.
    TextMetrics GetTextMetrics() override { return {16, 13, 3, 8}; }
    Size GetLogicalDpi() override { return {96, 96}; }
    void SetClip(const Region&) override {}
    void IntersectClip(const Rect&) override {}
    void ResetClip() override {}
    void SetMapMode(MapMode) override {}
    void SaveState() override {}
    void RestoreState() override {}
};

// Monitoring, comments shown, values from a memory image of operands.
class MonitorEnvironment : public ElementEnvironment {
public:
    int32_t ElementCommentsShown() const override { return 1; }
    bool ShowsLiveValues() const override { return true; }
    // An operand that is not in the map returns false and leaves value as the caller had it. The
    // map is keyed by std::string, so each lookup builds a string from the view, and that cost is
    // part of the timing.
    bool GetOperandValue(std::string_view operand, int32_t& value, int32_t) const override {
        auto it = values.find(std::string(operand));
        if (it == values.end()) return false;
        value = it->second;
        return true;
    }
    // Filled by HundredElements and BoxOf before the timed loop, and looked up by exact spelling.
    std::unordered_map<std::string, int32_t> values;
};

// One box class of every layout (inputs, outputs, connection points, and
// the bare box without operands), from the classes registered, so that a
// class with a layout of its own joins when it registers.
std::vector<int32_t> OneClassPerLayout() {
    std::set<std::tuple<int32_t, int32_t, BoxPoints, int32_t>> seen;
    std::vector<int32_t> classes;
    for (const ElementForm& form : ElementForms()) {
        auto e = CreateElementOfType(form.typeCode);
        // The cast gives null for an element that is not a box, and also when no element was
        // created.
        const auto* box = dynamic_cast<const CBoxInstruction*>(e.get());
        if (!box) continue;
        const BoxOperands layout = box->Layout();
        const BoxDescriptor& d = box->Descriptor();
        // The insertion succeeds for the first class with a given layout, so the order of
        // ElementForms decides which class stands for it.
        if (seen.insert({layout.inputs, layout.outputs, d.points, d.roles.count}).second)
            classes.push_back(form.typeCode);
    }
    return classes;
}

// A box of the class with word operands of its own, set from its statement.
std::unique_ptr<CElement> BoxOf(int32_t typeCode, int32_t first, MonitorEnvironment& env) {
    auto e = CreateElementOfType(typeCode);
    // The unchecked cast relies on typeCode coming from OneClassPerLayout, which lets through
    // nothing but box classes.
    auto* box = static_cast<CBoxInstruction*>(e.get());
    std::string statement = box->Descriptor().mnemonic;
    // Registers lie two apart: first = 300 with three roles gives D300 D302 D304.
    for (int32_t k = 0; k < box->Descriptor().roles.count; ++k)
        statement += Format(" D%d", first + 2 * k);
    box->SetFromStatement(statement);
    box->SetAllInvalidFlags(0);
    box->SetComment("Set value");
    // The keys are read back from the box after the statement is set, so they have the spelling
    // the box itself holds. The largest value, 1234 * 3900, fits easily in int32_t.
    for (int32_t role : box->Descriptor().roles)
        env.values[box->GetRoleOperand(role)] = 1234 * first;
    return e;
}

// Each of the ten rounds adds ten elements: four device blocks, a gate, a plain AND and four
// boxes. The live values go into env along the way, so env must be the environment that is
// installed when the elements are drawn.
std::vector<std::unique_ptr<CElement>> HundredElements(MonitorEnvironment& env) {
    const std::vector<int32_t> layouts = OneClassPerLayout();
    std::vector<std::unique_ptr<CElement>> elements;
    for (int32_t i = 0; i < 10; ++i) {
        // X and Y numbers are printed in octal, M and S in decimal: round 8 gives X010, Y010, M8
        // and S8.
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
            // The same string names the block and keys its value, which is 1 in odd rounds and 0
            // in even ones, so both states are drawn.
            block->m_mnemonic = device;
            block->SetComment("Pump motor " + device + " running");
            env.values[device] = i % 2;
            elements.push_back(std::move(block));
        }
        // Both arms are converted to the base pointer because the conditional operator needs one
        // common type.
        auto gate = i % 2 ? std::unique_ptr<CElement>(std::make_unique<CInstrAND>())
                          : std::unique_ptr<CElement>(std::make_unique<CInstrOR>());
        // Pin counts cycle from 1 to 4: i = 3 gives 4 and i = 4 starts again at 1.
        gate->SetInputPinCount(1 + i % 4);
        elements.push_back(std::move(gate));
        elements.push_back(std::make_unique<CInstrAND>());
        for (int32_t k = 0; k < 4; ++k) {
            // The index runs from 0 to 39 and wraps round the layouts, so at least one layout must
            // exist, and with more than 40 the rest would not be drawn. The step of 100 in the
            // next call gives each box registers of its own.
            const size_t next = size_t(4 * i + k) % layouts.size();
            elements.push_back(BoxOf(layouts[next], 100 * (4 * i + k), env));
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
    // Installed before the elements are built, so that it is in place for their set-up as well as
    // for drawing.
    SetElementEnvironment(&env);
    SetInstructionTipProvider([](int32_t) { return std::string("NAME S1 S2 D"); });
    auto elements = HundredElements(env);
    NullDrawContext dc;
    for (auto _ : state) {
        for (auto& e : elements)
            e->Draw(dc);
    }
    state.counters["elements"] = double(elements.size());
    // Compare this with the 40 boxes drawn: a count above 40 means that some layouts were left
    // out.
    state.counters["layouts"] = double(OneClassPerLayout().size());
    SetInstructionTipProvider({});
    // env is a local object, so the global pointer has to be cleared before the function returns.
    SetElementEnvironment(nullptr);
}
BENCHMARK(BM_DrawHundredElementsWhileMonitoring)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace qv
