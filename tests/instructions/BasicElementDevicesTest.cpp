// The devices that the basic, flow-control and comparison elements read and
// occupy, and the catalogue check of the operands typed into them.
#include "instructions/CreateElementOfType.h"
#include "instructions/basic/CInstrC.h"
#include "instructions/basic/CInstrMC.h"
#include "instructions/basic/CInstrT.h"
#include "instructions/basic/CInstrX.h"
#include "support/ElementLinks.h"

#include <gtest/gtest.h>

#include <functional>

namespace qv {
namespace {

using test::Connect;
using Entries = std::vector<MonitorDeviceEntry>;
using Texts = std::vector<std::string>;

// An element of the type code filled from a statement: its operands are
// entered and valid.
std::unique_ptr<CElement> From(int32_t typeCode, const char* statement) {
    // The factory gives a fresh element and the statement then fills it, so entries built here
    // reach the checks as entered operands. Cases that need an operand with its flag still set
    // assign the fields by hand instead.
    std::unique_ptr<CElement> e = CreateElementOfType(typeCode);
    e->SetFromStatement(statement);
    return e;
}

TEST(BasicElementDevices, ReadRequestsAndUsedDevices) {
    // The elements under test hold plain pointers to these two, so they are declared ahead of the
    // cases and outlive the element built in each pass of the loop.
    CInstrX driver, lamp;
    // A request is a device, a width and a count. Width 0 reads bits, 16 or 32 reads values.
    // `K1M0` becomes {"M0", 0, 4}, four bits from M0, and `D0` in a 32-bit comparison becomes
    // {"D0", 16, 2}, two words from D0.
    struct Case {
        const char* name;
        std::function<std::unique_ptr<CElement>()> make;
        Entries requests;
        // The first list takes the devices named by the element, the second those it occupies
        // beyond them: D1 behind a 32-bit D0, or M1 to M3 behind `K1M0`.
        Texts first, second;
    };
    // The link decides the role: with an input the counter is a coil, with only an output it is a
    // contact. `SetPreset` does not clear the invalid flag, so it is cleared by hand; otherwise D5
    // would be missing from the requests.
    auto counter = [&](const char* device, bool coil) {
        return [&driver, &lamp, device, coil] {
            auto c = std::make_unique<CInstrC>();
            c->m_mnemonic = device;
            c->SetPreset("D5");
            c->m_invalidIn1 = 0;
            if (coil)
                c->m_input = &driver;
            else
                c->m_outputs.push_back(&lamp);
            return c;
        };
    };
    // C199 and C200 sit on either side of the width change: the current value is read in 16 bits
    // for the first and 32 for the second. The preset D5 stays at 16 bits for both.
    const Case cases[] = {
        // The preset in 16 bits, the device as a bit and as its current value.
        {"16-bit counter coil",
         counter("C199", true),
         {{"D5", 16, 1}, {"C199", 0, 1}, {"C199", 16, 1}},
         {"C199", "D5"},
         {}},
        {"32-bit counter coil",
         counter("C200", true),
         {{"D5", 16, 1}, {"C200", 0, 1}, {"C200", 32, 1}},
         {"C200", "D5"},
         {}},
        // A contact does not use the preset it may carry.
        {"counter contact", counter("C3", false), {{"D5", 16, 1}, {"C3", 0, 1}, {"C3", 16, 1}}, {"C3"}, {}},
        {"timer with an invalid preset",
         [&driver] {
             // The flag keeps its initial value here, so D5 is neither requested nor collected,
             // while the timer's own bit and current value still are.
             auto t = std::make_unique<CInstrT>();
             t->SetPreset("D5");
             t->m_input = &driver;
             return t;
         },
         {{"T0", 0, 1}, {"T0", 16, 1}},
         {"T0"},
         {}},
        {"32-bit comparison", [] { return From(225, "DLD> D0 K10"); }, {{"D0", 16, 2}}, {"D0"}, {"D1"}},
        {"comparison of a bit group",
         [] { return From(224, "LD= K1M0 D2"); },
         {{"M0", 0, 4}, {"D2", 16, 1}},
         {"D2", "M0"},
         {"M1", "M2", "M3"}},
        {"comparison not yet entered", [] { return CreateElementOfType(224); }, {}, {}, {}},
        // MC reads its device whatever its check said; the level is no device.
        {"MC", [] { return From(70008, "MC N0 M100"); }, {{"M100", 0, 1}}, {"M100"}, {}},
        {"MC not yet entered", [] { return CreateElementOfType(70008); }, {}, {}, {}},
        {"MC with an unchecked device",
         [] {
             // The device is assigned without a check, so its flag is still set. `RegisterDevices`
             // asks for M7 regardless, but `CollectDevices` leaves it out.
             auto mc = std::make_unique<CInstrMC>();
             mc->m_output1 = "M7";
             return mc;
         },
         {{"M7", 0, 1}},
         {},
         {}},
        {"MCR", [] { return From(70009, "MCR N0"); }, {}, {}, {}},
        {"SET", [] { return From(70013, "SET M0"); }, {{"M0", 0, 1}}, {"M0"}, {}},
        {"RST of a word", [] { return From(70014, "RST D10"); }, {{"D10", 16, 1}}, {"D10"}, {}},
        {"PLS not yet entered", [] { return CreateElementOfType(70011); }, {}, {}, {}},
        {"STL", [] { return From(70015, "STL S20"); }, {{"S20", 0, 1}}, {"S20"}, {}},
        {"FOR", [] { return From(8, "FOR D0"); }, {{"D0", 16, 1}}, {"D0"}, {}},
        {"CJ to a label", [] { return From(0, "CJ P10"); }, {}, {"P10"}, {}},
        {"RET", [] { return CreateElementOfType(70016); }, {}, {}, {}},
        {"END", [] { return CreateElementOfType(70021); }, {}, {}, {}},
        {"label", [] { return CreateElementOfType(70022); }, {}, {}, {}},
        {"INV", [] { return CreateElementOfType(70010); }, {}, {}, {}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CElement> e = c.make();
        // Vectors are compared, so order counts as well as content. The two orders differ: a
        // counter coil requests D5 before C199 but collects C199 before D5.
        Entries requests;
        e->RegisterDevices(requests);
        EXPECT_EQ(requests, c.requests) << c.name;
        Texts first, second;
        e->CollectDevices(first, second);
        EXPECT_EQ(first, c.first) << c.name;
        EXPECT_EQ(second, c.second) << c.name;
    }
}

TEST(BasicElementDevices, OperandChecksFollowTheCatalogueRowOfTheRole) {
    struct Case {
        int32_t typeCode;
        const char* statement; // sets the form, or null
        // Role 0 is the first operand, 1 the second, and 100 the device on the output side of
        // `MC`. The same text can pass in one role and fail in another: `MC` takes N0 in role 0
        // and M100 in role 100.
        int32_t role;
        const char* text;
        int32_t result;
    };
    // clang-format off
    const Case cases[] = {
        {70004, nullptr, 0, "K10", 1},  {70004, nullptr, 0, "D100", 1}, {70004, nullptr, 0, "M0", 0},
        {70005, nullptr, 0, "H7FFF", 1}, {70005, nullptr, 0, "K32768", 0},
        {225, nullptr, 0, "D0", 1},     {225, nullptr, 1, "K32767", 1}, {225, nullptr, 1, "K32768", 0},
        {225, "DLD> D0 D2", 1, "K32768", 1}, {225, nullptr, 0, "P1", 0},
        {70008, nullptr, 0, "N0", 1},   {70008, nullptr, 0, "M0", 0},
        {70008, nullptr, 100, "M100", 1}, {70008, nullptr, 100, "S0", 0},
        {70009, nullptr, 0, "N7", 1},   {70009, nullptr, 0, "D0", 0},
        {70011, nullptr, 0, "Y0", 1},   {70011, nullptr, 0, "S0", 0},
        {70012, nullptr, 0, "M5", 1},
        {70013, nullptr, 0, "S20", 1},  {70013, nullptr, 0, "D0", 0},
        {70014, nullptr, 0, "D0", 1},   {70014, nullptr, 0, "C5", 1}, {70014, nullptr, 0, "X0", 0},
        {70015, nullptr, 0, "S20", 1},  {70015, nullptr, 0, "M0", 0},
        {0, nullptr, 0, "P10", 1},      {0, nullptr, 0, "D0", 0},
        {0, "CJP P1", 0, "P10", 1},     {1, "CALLP P1", 0, "P5", 1},
        {8, nullptr, 0, "K10", 1},      {8, nullptr, 0, "D0", 1},  {8, nullptr, 0, "P0", 0},
        // Without an operand row nothing is accepted.
        {70016, nullptr, 0, "M0", 0},   {70021, nullptr, 0, "K1", 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        // A fresh element per row keeps a form set by one statement from reaching the next. The
        // form matters for limits: K32768 is one above the signed 16-bit maximum of 32767 and is
        // refused, until `DLD> D0 D2` has made the comparison 32 bits wide.
        std::unique_ptr<CElement> e = CreateElementOfType(c.typeCode);
        if (c.statement) e->SetFromStatement(c.statement);
        EXPECT_EQ(e->CheckOperandText(c.text, c.role), c.result) << e->m_mnemonic << " " << c.text;
    }
}

TEST(BasicElementDevices, CheckAllOperandsRenewsTheEnteredOnes) {
    CInstrMC mc;
    // Assigning the fields directly leaves the flags as they were, so the 0 expected for the input
    // below can only come from `CheckAllOperands`.
    mc.m_input1 = "N0";
    mc.m_output1 = "D0"; // not a bit device
    mc.CheckAllOperands();
    EXPECT_EQ(mc.m_invalidIn1, 0);
    EXPECT_EQ(mc.m_invalidOut1, 1);
    std::unique_ptr<CElement> set = CreateElementOfType(70013);
    set->CheckAllOperands(); // "??" keeps its flag
    EXPECT_EQ(set->m_invalidIn1, 1);
}

TEST(BasicElementDevices, FoldingGivesTheContactTheCoilsPreset) {
    CInstrX driver;
    CInstrT coil, contact;
    CInstrX lamp;
    Connect(&driver, &coil);
    coil.SetPreset("K50");
    coil.m_invalidIn1 = 0;
    coil.SetComment("delay");
    Connect(&contact, &lamp);
    contact.m_contactKind = 2;
    // The contact takes over the coil's input link, preset and comment, and keeps its own contact
    // kind, outputs and invalid flag.
    contact.MergeLinksFrom(&coil);
    EXPECT_EQ(contact.GetInput1(), "K50");
    EXPECT_EQ(contact.m_invalidIn1, 1); // the flag stays the contact's
    EXPECT_EQ(contact.m_input, &driver);
    // The single entry shows that the driver's link was redirected. Had the contact merely been
    // added, the coil would still be listed beside it.
    EXPECT_EQ(driver.m_outputs, std::vector<CElement*>{&contact});
    EXPECT_EQ(contact.GetComment(), "delay");
    EXPECT_EQ(contact.m_contactKind, 2);
    EXPECT_EQ(contact.m_outputs, std::vector<CElement*>{&lamp});
}

} // namespace
} // namespace qv
