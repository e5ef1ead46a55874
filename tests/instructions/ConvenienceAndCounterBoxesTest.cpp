// The convenience, high-speed counter, refresh and pulse output boxes: their
// forms, the statement order that differs from the pin order, the implied
// devices that find sees, the interrupt-pointer output of DHSCS, the records
// and the statements too long for the conversion library.
#include "BoxTestSupport.h"
#include "core/services/ResourceStrings.h"
#include "instructions/CreateElementByMnemonic.h"
#include "support/FakeVorbix.h"
#include "support/RecordingDrawContext.h"

namespace qv {
namespace {

using namespace test;

struct Index {
    int32_t code, position;
};

Index IndexOf(CElement& e, int32_t role) {
    Index index{-7, -7};
    e.GetCatalogueIndex(index.code, index.position, role);
    return index;
}

std::string TextOf(CElement& e) {
    std::string text;
    e.GetStatementText(text);
    return text;
}

// Each statement in turn on one element: the form it leaves.
TEST_F(BoxClasses, FormsFollowTheFirstWordWhereTheClassReadsIt) {
    struct Step {
        const char* statement;
        const char* mnemonic;
        int32_t d, p, code;
    };
    struct Case {
        int32_t type;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {62, {{"DABSD D100 C0 M0 K5", "DABSD", 1, 0, 368}, {"ABSD D100 C0 M0 K5", "ABSD", 0, 0, 269}}},
        {61, {{"DSERP D0 D2 D10 K3", "DSERP", 1, 1, 268}, {"SER D0 D2 D10 K3", "SER", 0, 0, 265}}},
        {50,
         {{"REFP X10 K8", "REFP", 0, 1, 252},
          {"REFX X10 K8", "REFP", 0, 1, 252}, // no form: kept
          {"REF X10 K8", "REF", 0, 0, 251}}},
        {57,
         {{"DPLSY K1000 D10 Y0", "DPLSY", 1, 0, 260},
          {"DPLSY K1000 D10 Y0", "DPLSY", 1, 0, 260}, // no second "D"
          {"PLSYP K1000 D10 Y0", "DPLSY", 1, 0, 260}, // no form: kept
          {"PLSY K1000 D10 Y0", "PLSY", 0, 0, 259}}},
        {59,
         {{"DPLSR K1000 D10 K100 Y0", "DPLSR", 1, 0, 263}, {"PLSR K1000 D10 K100 Y0", "PLSR", 0, 0, 262}}},
        {58, {{"DPWM K10 K20 Y1", "PWM", 0, 0, 261}}},
        {53, {{"DHSCS K100 C235 Y10", "DHSCS", 1, 0, 254}, {"HSCS K100 C235 Y10", "DHSCS", 1, 0, 254}}},
        {54, {{"XYZ K100 C235 Y10", "DHSCR", 1, 0, 255}}},
        {55, {{"DHSZP K10 K20 C235 M10", "DHSZ", 1, 0, 256}}},
        {60, {{"DISTP X20 S20 S40", "IST", 0, 0, 264}}},
        {65, {{"DSTMR T0 K100 M0", "STMR", 0, 0, 272}}},
    };
    for (const Case& c : cases) {
        auto e = Create(c.type);
        for (const Step& s : c.steps) {
            SCOPED_TRACE(s.statement);
            e->SetFromStatement(s.statement);
            EXPECT_EQ(e->m_mnemonic, s.mnemonic);
            EXPECT_EQ(e->m_doubleWord, s.d);
            EXPECT_EQ(e->m_pulse, s.p);
            EXPECT_EQ(IndexOf(*e, I1).code, s.code);
            // The operands come from words 2 on whatever word 1 was.
            std::string statement = s.statement;
            EXPECT_EQ(TextOf(*e), s.mnemonic + statement.substr(statement.find(' ')));
        }
    }
}

// The worked statements whose operand order differs from the pin order: the
// operands land on their pins, the statement comes back unchanged and the
// record holds the inputs, then the outputs.
TEST_F(BoxClasses, StatementOrderUnlikePinOrder) {
    struct Case {
        int32_t type;
        const char* statement;
        std::vector<std::pair<int32_t, const char*>> pins;  // role, text
        std::vector<std::pair<int32_t, int32_t>> positions; // role, IL position
        Texts recorded;                                     // operands in record order
    };
    const Case cases[] = {
        {52,
         "MTR X20 Y20 M30 K3",
         {{I1, "X20"}, {O1, "Y20"}, {O2, "M30"}, {I2, "K3"}},
         {{I1, 1}, {I2, 4}, {O1, 2}, {O2, 3}},
         {"X20", "K3", "Y20", "M30"}},
        {61,
         "SER D0 D2 D10 K3",
         {{I1, "D0"}, {I2, "D2"}, {O1, "D10"}, {I3, "K3"}},
         {{I1, 1}, {I2, 2}, {O1, 3}, {I3, 4}},
         {"D0", "D2", "K3", "D10"}},
        {62,
         "ABSD D100 D200 M0 K5",
         {{I1, "D100"}, {I2, "D200"}, {O1, "M0"}, {I3, "K5"}},
         {{I1, 1}, {I2, 2}, {O1, 3}, {I3, 4}},
         {"D100", "D200", "K5", "M0"}},
        {63,
         "INCD D300 C0 M10 K8",
         {{I1, "D300"}, {I2, "C0"}, {O1, "M10"}, {I3, "K8"}},
         {{I1, 1}, {I2, 2}, {O1, 3}, {I3, 4}},
         {"D300", "C0", "K8", "M10"}},
        {64, "TTMR D10 K1", {{O1, "D10"}, {I1, "K1"}}, {{O1, 1}, {I1, 2}}, {"K1", "D10"}},
        {60,
         "IST X20 S20 S40",
         {{I1, "X20"}, {O1, "S20"}, {O2, "S40"}},
         {{I1, 1}, {O1, 2}, {O2, 3}},
         {"X20", "S20", "S40"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        auto e = Create(c.type);
        e->SetFromStatement(c.statement);
        for (const auto& [role, text] : c.pins) {
            EXPECT_EQ(e->GetRoleOperand(role), text) << role;
            EXPECT_EQ(*e->RoleInvalidFlag(role), 0) << role;
        }
        for (const auto& [role, position] : c.positions)
            EXPECT_EQ(IndexOf(*e, role).position, position) << role;
        EXPECT_EQ(TextOf(*e), c.statement);
        const std::string bytes = Saved(*e);
        RecordBytes head;
        head.Int(c.type).Int(0);
        if (c.type == 61 || c.type == 62) head.Int(0);
        if (c.type == 61) head.Int(0);
        head.Text(e->m_mnemonic);
        RecordBytes expected = head;
        for (const std::string& text : c.recorded)
            expected.Text(text);
        expected.Text("");
        EXPECT_EQ(bytes, expected.Bytes());
    }
}

TEST_F(BoxClasses, PlaceholdersAndMissingWords) {
    auto plsy = Create(57);
    EXPECT_EQ(TextOf(*plsy), "PLSY ?? ?? ??");
    std::string text;
    EXPECT_EQ(plsy->GetStatementText(text), 0);
    EXPECT_EQ(IndexOf(*plsy, O1).code, 259);

    // One operand word: the rest empty, their flags cleared, their blanks kept.
    plsy->SetFromStatement("PLSY K1000");
    EXPECT_EQ(plsy->m_input1, "K1000");
    EXPECT_EQ(plsy->m_input2, "");
    EXPECT_EQ(plsy->m_output1, "");
    EXPECT_EQ(plsy->m_invalidIn2, 0);
    EXPECT_EQ(plsy->m_invalidOut1, 0);
    EXPECT_EQ(TextOf(*plsy), "PLSY K1000  ");
    EXPECT_EQ(plsy->GetStatementText(text), 0);

    // Roles outside the box leave the position as it was.
    auto dhsz = Create(55);
    EXPECT_EQ(IndexOf(*dhsz, O2).code, 256);
    EXPECT_EQ(IndexOf(*dhsz, O2).position, -7);
    auto plsr = Create(59);
    for (int32_t role : {I4, O2}) {
        EXPECT_EQ(IndexOf(*plsr, role).code, 262);
        EXPECT_EQ(IndexOf(*plsr, role).position, -7);
    }
}

// After a statement every operand counts, the one after the output included:
// drawn in the operand colour (a placeholder in the error colour) and watched.
TEST_F(BoxClasses, EveryOperandOfASearchIsConfirmed) {
    auto ser = Create(61);
    ser->SetFromStatement("SER D0 ?? D10 D20");
    for (int32_t role : {I1, I2, I3, O1})
        EXPECT_EQ(*ser->RoleInvalidFlag(role), 0) << role;
    RecordingDrawContext dc;
    ser->Draw(dc);
    auto drawn = [&](const std::string& styled) {
        return std::find(dc.styledTexts.begin(), dc.styledTexts.end(), styled) != dc.styledTexts.end();
    };
    for (const char* operand : {"D0", "D20", "D10"})
        EXPECT_TRUE(drawn(std::string("'") + operand + "' #0080ff 14")) << operand;
    EXPECT_TRUE(drawn("'" + std::string(kPlaceholderOperand) + "' #ff0000 14"));
    ser->SetFromStatement("DSER D0 D2 D10 D20");
    std::vector<MonitorDeviceEntry> list;
    ser->RegisterDevices(list);
    EXPECT_EQ(list, (std::vector<MonitorDeviceEntry>{
                        {"D0", 16, 2}, {"D2", 16, 2}, {"D20", 16, 2}, {"D10", 16, 2}}));
}

// Find by device: the devices a block occupies after its operand, and none
// where the class occupies none beyond the operand text.
TEST_F(BoxClasses, FindSeesTheDevicesABlockImplies) {
    struct Case {
        int32_t type;
        const char* statement;
        Texts found, missed;
    };
    const Case cases[] = {
        {60, "IST X20 S20 S40", {"X20", "X021", "X027", "S20", "S40"}, {"X030", "X21", "S21"}},
        {60, "IST M0 S20 S40", {"M1", "M7"}, {"M8"}},
        {65, "STMR T0 K100 M0", {"T0", "M0", "M1", "M2", "M3"}, {"M4", "T1"}},
        {65, "STMR T0 K100 Y6", {"Y007", "Y010", "Y011"}, {"Y012"}},
        {56, "SPD X0 K1000 D100", {"D100", "D101", "D102"}, {"D103", "X001"}},
        {56, "DSPD X0 K1000 D100", {"D101", "D102"}, {"D103"}},
        {55, "DHSZ K10 K20 C235 M10", {"M10", "C235"}, {"M11", "M12", "C236"}},
        {55, "DHSZ D0 D2 C235 M10", {"D1", "D3"}, {"M11"}},
        {53, "DHSCS K100 C235 I010", {"I010"}, {"I011"}},
        {52, "MTR X20 Y20 M30 K3", {"X20", "M30"}, {"X021", "Y021", "M31"}},
        {62, "ABSD D100 C0 M0 K5", {"D100"}, {"D101", "M1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        auto e = Create(c.type);
        e->SetFromStatement(c.statement);
        for (const std::string& device : c.found)
            EXPECT_EQ(e->MatchDevice(device, 0), 1) << device;
        for (const std::string& device : c.missed)
            EXPECT_EQ(e->MatchDevice(device, 0), 0) << device;
    }
    // An operand the check refused implies nothing.
    auto ist = Create(60);
    ist->SetFromStatement("IST X20 S20 S40");
    ist->m_invalidIn1 = 1;
    EXPECT_EQ(ist->MatchDevice("X021", 0), 0);
    auto stmr = Create(65);
    stmr->SetFromStatement("STMR T0 K100 M0");
    stmr->m_invalidOut1 = 1;
    EXPECT_EQ(stmr->MatchDevice("M1", 0), 0);
}

TEST_F(BoxClasses, InterruptPointerOutputShowsNoLiveValue) {
    const int32_t wide = env.OperandTextWidth("ABCDEFGHJK") + 3;
    struct Case {
        const char* statement;
        bool live;
        int32_t left, right;
        bool outputRead;
    };
    const Case cases[] = {
        {"DHSCS K100 C235 I010", true, wide, env.OperandTextWidth("I010") + 3, false},
        {"DHSCS K100 C235 Y10", true, wide, wide, true},
        {"DHSCS K100 C235 I010", false, env.OperandTextWidth("K100") + 3, env.OperandTextWidth("I010") + 3,
         false},
        {"DHSCS K100 C235 ", true, wide, 15, true},
        {"DHSCS", true, 15, 15, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.statement) + (c.live ? " live" : ""));
        env.live = c.live;
        env.widths.clear();
        env.values = {{"Y10", 1}, {"I010", 5}};
        auto e = Create(53);
        e->SetFromStatement(c.statement);
        *e->RoleMonitorText(OperandRole::Out1) = "stale";
        EXPECT_EQ(e->CalcTextWidth(), c.left + c.right + 90);
        EXPECT_EQ(e->m_leftWidth, c.left);
        EXPECT_EQ(e->m_rightWidth, c.right);
        RecordingDrawContext dc;
        e->Draw(dc);
        if (!c.live) {
            EXPECT_EQ(*e->RoleMonitorText(OperandRole::Out1), "stale");
            continue;
        }
        if (!e->m_output1.empty()) {
            EXPECT_EQ(env.widths.count(e->m_output1), c.outputRead ? 1u : 0u);
        }
        EXPECT_EQ(env.widths.count("C235"), e->m_input2.empty() ? 0u : 1u);
        if (!c.outputRead) {
            // Nothing shows under the pointer: no value was read, the last one is gone.
            EXPECT_EQ(*e->RoleMonitorText(OperandRole::Out1), "");
            EXPECT_EQ(std::count(dc.texts.begin(), dc.texts.end(), "5"), 0);
        }
    }
    // Another box shows the output's value as the pattern does.
    env.live = true;
    auto dhscr = Create(54);
    dhscr->SetFromStatement("DHSCR K100 C235 I010");
    EXPECT_EQ(dhscr->CalcTextWidth(), 2 * wide + 90);
}

// A box with 32-bit forms only keeps its flag whatever its record or the
// block dialog says, and always writes its class number.
TEST_F(BoxClasses, CounterBoxesKeepTheir32BitForm) {
    struct Case {
        int32_t type;
        const char* mnemonic;
        int32_t code;
        size_t operands;
    };
    for (const Case& c : {Case{53, "DHSCS", 254, 3}, Case{54, "DHSCR", 255, 3}, Case{55, "DHSZ", 256, 4}}) {
        SCOPED_TRACE(c.mnemonic);
        RecordBytes record;
        record.Int(c.type).Int(0).Int(0).Text(c.mnemonic);
        for (size_t i = 0; i < c.operands; ++i)
            record.Text("D" + std::to_string(2 * i));
        record.Text("");
        auto e = Create(c.type);
        ASSERT_TRUE(Load(*e, record.Bytes()));
        EXPECT_EQ(e->m_doubleWord, 1);
        EXPECT_EQ(IndexOf(*e, I1).code, c.code);
        e->SetDoubleWord(0);
        e->SetPulse(0);
        EXPECT_EQ(e->m_doubleWord, 1);
        EXPECT_EQ(e->m_mnemonic, c.mnemonic);
        // Written back with its flag set.
        std::string expected = record.Bytes();
        expected[8] = 1;
        EXPECT_EQ(Saved(*e), expected);

        std::unique_ptr<CElement> named = CreateElementByMnemonic(c.mnemonic, 0, 0);
        ASSERT_TRUE(named);
        EXPECT_EQ(named->m_mnemonic, c.mnemonic);
        EXPECT_EQ(named->m_doubleWord, 1);
        int32_t code = -7, position = -7;
        named->GetCatalogueIndex(code, position, O1);
        EXPECT_EQ(code, c.code);
    }
}

// "DSPD" stays 32-bit: its record holds no flag word, so the flag comes back
// from the stored mnemonic.
TEST_F(BoxClasses, SpeedDetectionKeepsIts32BitForm) {
    auto spd = Create(56);
    spd->SetFromStatement("DSPD X0 K1000 D100");
    EXPECT_EQ(spd->m_mnemonic, "DSPD");
    EXPECT_EQ(spd->m_doubleWord, 1);
    EXPECT_EQ(IndexOf(*spd, O1).code, 258);
    EXPECT_EQ(TextOf(*spd), "DSPD X0 K1000 D100");
    const std::string bytes = Saved(*spd);
    EXPECT_EQ(
        bytes,
        RecordBytes().Int(56).Int(0).Text("DSPD").Text("X0").Text("K1000").Text("D100").Text("").Bytes());
    auto back = Create(56);
    ASSERT_TRUE(Load(*back, bytes));
    EXPECT_EQ(back->m_doubleWord, 1);
    EXPECT_EQ(IndexOf(*back, O1).code, 258);
    EXPECT_EQ(Saved(*back), bytes);
    // Watched at 32 bits once the network reader has restored the role flags.
    back->SetAllInvalidFlags(0);
    std::vector<MonitorDeviceEntry> list;
    back->RegisterDevices(list);
    EXPECT_EQ(list, (std::vector<MonitorDeviceEntry>{{"X0", 0, 1}, {"D100", 16, 2}}));

    back->SetFromStatement("SPD X0 K1000 D100");
    EXPECT_EQ(back->m_mnemonic, "SPD");
    EXPECT_EQ(back->m_doubleWord, 0);
    EXPECT_EQ(IndexOf(*back, O1).code, 257);
    std::unique_ptr<CElement> named = CreateElementByMnemonic("DSPD", 1, 0);
    ASSERT_TRUE(named);
    EXPECT_EQ(named->m_mnemonic, "DSPD");
    EXPECT_EQ(named->m_doubleWord, 1);
}

// The worked records: flag words as each class keeps them, then the role
// flags that the network writer adds after the element.
TEST_F(BoxClasses, WorkedRecordsOfTheConveniencesAndCounters) {
    struct Case {
        int32_t type;
        const char* statement;
        std::string record;
    };
    const Case cases[] = {
        {62, "DABSD D100 D200 M0 K5",
         RecordBytes()
             .Int(62)
             .Int(0)
             .Int(1)
             .Text("DABSD")
             .Text("D100")
             .Text("D200")
             .Text("K5")
             .Text("M0")
             .Text("c")
             .Ints(0, 3)
             .Int(1)
             .Int(0)
             .Ints(1, 2)
             .Bytes()},
        {65, "STMR T0 K100 M0",
         RecordBytes()
             .Int(65)
             .Int(0)
             .Int(0)
             .Int(0)
             .Text("STMR")
             .Text("T0")
             .Text("K100")
             .Text("M0")
             .Text("c")
             .Ints(0, 2)
             .Ints(1, 2)
             .Int(0)
             .Ints(1, 2)
             .Bytes()},
        {59, "DPLSR K1000 D10 K100 Y0",
         RecordBytes()
             .Int(59)
             .Int(0)
             .Int(1)
             .Text("DPLSR")
             .Text("K1000")
             .Text("D10")
             .Text("K100")
             .Text("Y0")
             .Text("c")
             .Ints(0, 3)
             .Int(1)
             .Int(0)
             .Ints(1, 2)
             .Bytes()},
        {58, "PWM K10 K20 Y1",
         RecordBytes()
             .Int(58)
             .Int(0)
             .Text("PWM")
             .Text("K10")
             .Text("K20")
             .Text("Y1")
             .Text("c")
             .Ints(0, 2)
             .Ints(1, 2)
             .Int(0)
             .Ints(1, 2)
             .Bytes()},
        {50, "REFP X10 K8",
         RecordBytes()
             .Int(50)
             .Int(0)
             .Int(1)
             .Text("REFP")
             .Text("X10")
             .Text("K8")
             .Text("c")
             .Ints(0, 2)
             .Ints(1, 5)
             .Bytes()},
        {52, "MTR X20 Y20 M30 K3",
         RecordBytes()
             .Int(52)
             .Int(0)
             .Text("MTR")
             .Text("X20")
             .Text("K3")
             .Text("Y20")
             .Text("M30")
             .Text("c")
             .Ints(0, 2)
             .Ints(1, 2)
             .Ints(0, 2)
             .Int(1)
             .Bytes()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        auto e = Create(c.type);
        e->SetFromStatement(c.statement);
        e->SetComment("c");
        const std::string bytes = SavedWithRoleFlags(*e);
        EXPECT_EQ(bytes, c.record);

        auto back = Create(c.type);
        CMemFile mem(bytes);
        CScrambledFile file(mem);
        ElementRecordReader reader(file);
        int32_t type = 0;
        ASSERT_TRUE(reader.ReadInt32(type));
        ASSERT_TRUE(back->Load(reader));
        ASSERT_TRUE(back->LoadRoleFlags(reader));
        EXPECT_EQ(mem.GetPosition(), mem.GetLength());
        EXPECT_EQ(SavedWithRoleFlags(*back), bytes);
        EXPECT_EQ(TextOf(*back), c.statement);
    }
}

// The conversion library reads the statement through fixed buffers: a
// statement too long for them is refused whole, never judged cut short.
TEST_F(BoxClasses, StatementsLongerThanTheLibraryBuffersAreRefused) {
    ScopedFakeVorbix library;
    struct Case {
        size_t operandLength;
        int32_t valid;
    };
    for (const Case& c : {Case{70, 1}, Case{99, 0}}) {
        SCOPED_TRACE(c.operandLength);
        auto plsr = Create(59);
        std::string expected = "PLSR";
        for (int32_t role : {I1, I2, I3, O1}) {
            const std::string operand = "D" + std::string(c.operandLength - 1, '1');
            plsr->SetRoleOperand(operand, role);
            expected += " " + operand;
        }
        std::string text;
        EXPECT_EQ(plsr->GetStatementText(text), c.valid);
        EXPECT_EQ(text, expected);
        plsr->m_input = plsr.get(); // only that it is linked matters here
        EXPECT_EQ(plsr->Validate(), c.valid);
        EXPECT_EQ(plsr->m_errorText, c.valid ? "" : ResourceString(ElementMessage::StatementRejected));
        // The same operands still save and load whole.
        auto back = Create(59);
        ASSERT_TRUE(Load(*back, Saved(*plsr)));
        EXPECT_EQ(back->m_output1, plsr->m_output1);
    }
}

} // namespace
} // namespace qv
