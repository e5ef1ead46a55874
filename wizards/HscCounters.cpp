/*
 * Holds a fixed table of high-speed counters and answers two questions from it: which counters a
 * counting mode lists on a model family, and which inputs a counter uses. The list query filters
 * the rows by mode and then by HscOffered, while the input query goes by the name alone and
 * ignores the family. Both only read constant data, so they can be called in any order.
 */
#include "wizards/HscCounters.h"

namespace qv::wizards {

namespace {

constexpr HscInput P(const char* x) {
    return {HscRolePulse, x};
}
constexpr HscInput Clr(const char* x) {
    return {HscRoleClear, x};
}
constexpr HscInput Go(const char* x) {
    return {HscRoleStart, x};
}
constexpr HscInput Up(const char* x) {
    return {HscRoleUp, x};
}
constexpr HscInput Dn(const char* x) {
    return {HscRoleDown, x};
}
constexpr HscInput A(const char* x) {
    return {HscRolePhaseA, x};
}
constexpr HscInput B(const char* x) {
    return {HscRolePhaseB, x};
}

// The list query keeps row order, so moving a row reorders the list it returns. Positions a row
// leaves out keep HscRoleNone and an empty device: C235 fills one of its four inputs, C244 three.
const HscCounterInputs kHscCounters[] = {
    {"C235", HscOnePhase, {P("X0")}},
    {"C236", HscOnePhase, {P("X1")}},
    {"C237", HscOnePhase, {P("X2")}},
    {"C238", HscOnePhase, {P("X3")}},
    {"C239", HscOnePhase, {P("X4")}},
    {"C240", HscOnePhase, {P("X5")}},
    {"C241", HscOnePhase, {P("X0"), Clr("X1")}},
    {"C242", HscOnePhase, {P("X2"), Clr("X3")}},
    {"C243", HscOnePhase, {P("X4"), Clr("X5")}},
    {"C244", HscOnePhase, {P("X0"), Clr("X1"), Go("X4")}},
    {"C245", HscOnePhase, {P("X2"), Clr("X3"), Go("X5")}},
    {"C246", HscUpDown, {Up("X0"), Dn("X1")}},
    {"C247", HscUpDown, {Up("X0"), Dn("X1"), Clr("X2")}},
    {"C248", HscUpDown, {Up("X3"), Dn("X4"), Clr("X5")}},
    {"C249", HscUpDown, {Up("X0"), Dn("X1"), Clr("X2"), Go("X5")}},
    {"C250", HscTwoPhase, {A("X2"), B("X3")}},
    {"C251", HscTwoPhase, {A("X0"), B("X1")}},
    {"C252", HscTwoPhase, {A("X0"), B("X1"), Clr("X2")}},
    {"C253", HscTwoPhase, {A("X2"), B("X3"), Clr("X4")}},
    {"C254", HscTwoPhase, {A("X0"), B("X1"), Clr("X2"), Go("X5")}},
    {"C255", HscTwoPhase, {A("X4"), B("X5")}},
    {"C500", HscOnePhase, {P("X10")}},
    {"C501", HscOnePhase, {P("X11")}},
    {"C502", HscOnePhase, {P("X12")}},
    {"C503", HscOnePhase, {P("X13")}},
    {"C504", HscOnePhase, {P("X10"), Clr("X11")}},
    {"C505", HscOnePhase, {P("X12"), Clr("X13")}},
    {"C506", HscTwoPhase, {A("X10"), B("X11")}},
    {"C507", HscTwoPhase, {A("X10"), B("X11"), Clr("X12")}},
    {"C508", HscTwoPhase, {A("X12"), B("X13")}},
};

// Whether a counter of the table is offered on a family: the QH family lacks
// the later one-phase and up-down counters, C250 and C255 need the MV
// families, and the C500 range only the MV300 family.
bool HscOffered(const std::string& c, int family) {
    const bool qh = family == 2;
    const bool mv = family == 4 || family == 5;
    // A text comparison, which agrees with numeric order only because each table name is C and
    // three digits; a name such as C1000 would sort below C500.
    if (c >= "C500") return family == 5;
    if (c == "C239" || c == "C240" || c == "C243" || c == "C244" || c == "C245" || c == "C248" ||
        c == "C249" || c == "C254")
        return !qh;
    if (c == "C250" || c == "C255") return mv;
    return true;
}

} // namespace

std::vector<std::string> HscCounterList(int mode, int modelFamily) {
    std::vector<std::string> list;
    for (const HscCounterInputs& c : kHscCounters)
        if (c.mode == mode && HscOffered(c.counter, modelFamily)) list.emplace_back(c.counter);
    return list;
}

HscCounterInputs HscInputsOf(const std::string& counter) {
    for (const HscCounterInputs& c : kHscCounters)
        if (counter == c.counter) return c;
    // The match is exact, so a lower-case c235 ends here too. The empty counter name marks the
    // miss, since the mode returned with it is a valid one.
    return {"", HscOnePhase, {}};
}

} // namespace qv::wizards
