#pragma once
// The networks an instruction wizard generates, as plain values: each
// wizard's builder turns its pages' settings into a list of these, and the
// placer lays them into the ladder program at the cursor.
#include <string>
#include <vector>

namespace qv::wizards {

// One output of a network: element 0 is the mnemonic ("MOV", "SET", "RS"...),
// the rest are the operands in instruction order. A coil is placed as an
// output coil rather than as an instruction box.
struct WizardOutput {
    std::vector<std::string> operands;
    bool coil = false;

    bool operator==(const WizardOutput&) const = default;
};

// One enabling contact and its outputs: the contact in column 0 of the first
// row, the first output beside it, every further output on a new row below,
// joined by a vertical link below column 0.
struct WizardNetwork {
    // "LD X10", "LDP M100"...: mnemonic, one blank, operand.
    std::string condition;
    // A fixed flag (a receive-complete or time-out flag) is used as written,
    // without the canonical operand form.
    bool conditionAsWritten = false;
    std::vector<WizardOutput> outputs;

    bool operator==(const WizardNetwork&) const = default;
};

using WizardNetworks = std::vector<WizardNetwork>;

} // namespace qv::wizards
