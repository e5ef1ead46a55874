#pragma once
// What the box-instruction tests share: the table of box classes (forms,
// class numbers, operands in statement order, height, record flags) and the
// small helpers that create, parse, save and load a box.
#include "core/file/CScrambledFile.h"
#include "core/file/ElementRecordIO.h"
#include "instructions/CBoxInstruction.h"
#include "instructions/CreateElementOfType.h"
#include "support/FakeElementEnvironment.h"
#include "support/RecordBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace qv::test {

using Texts = std::vector<std::string>;

inline constexpr int32_t I1 = OperandRole::In1, I2 = OperandRole::In2, I3 = OperandRole::In3,
                         I4 = OperandRole::In4;
inline constexpr int32_t O1 = OperandRole::Out1, O2 = OperandRole::Out2, O3 = OperandRole::Out3;

// How a class names its forms, from its base mnemonic B and first class number n.
enum class FormSet {
    Four,      // B, DB, BP, DBP: n, n+1, n+2, n+3
    Pulse,     // B, BP: n, n+1
    WordLogic, // B, D + B without its W, BP, DBP (without the W)
    RolOrder,  // as Four, numbered n, n+2, n+1, n+3
    Double,    // 32-bit forms only: B, BP (both D): n, n+1
    Width,     // B, DB: n, n+1
    Single,    // B alone, without a catalogue row
    One,       // B alone: n
    DoubleOne, // B alone, a 32-bit form: n
    PulseOnly, // B alone, a pulse form whose P is part of B: n
};

struct BoxClass {
    int32_t type;
    const char* base;
    FormSet forms;
    int32_t firstClass;
    std::vector<int32_t> roles; // statement order
    int32_t shownHeight;
    bool recordD;             // the record holds the D flag (the P flag always)
    bool positionOne = false; // every role answers position 1
    bool recordP = true;      // the record holds the P flag
    int32_t doubleClass = 0;  // Width: the D form's class number when it is not n + 1
    int32_t pulseClass = 0;   // Four: the class number of BP when not n+2 (DBP has the next)
};

struct Form {
    std::string text;
    int32_t d, p, classNumber;
};

inline std::vector<Form> FormsOf(const BoxClass& c) {
    const std::string b = c.base;
    const int32_t n = c.firstClass;
    switch (c.forms) {
    case FormSet::Four: {
        const int32_t p = c.pulseClass != 0 ? c.pulseClass : n + 2;
        return {{b, 0, 0, n}, {"D" + b, 1, 0, n + 1}, {b + "P", 0, 1, p}, {"D" + b + "P", 1, 1, p + 1}};
    }
    case FormSet::Pulse:
        return {{b, 0, 0, n}, {b + "P", 0, 1, n + 1}};
    case FormSet::WordLogic: {
        const std::string d = "D" + b.substr(1);
        return {{b, 0, 0, n}, {d, 1, 0, n + 1}, {b + "P", 0, 1, n + 2}, {d + "P", 1, 1, n + 3}};
    }
    case FormSet::RolOrder:
        return {{b, 0, 0, n}, {"D" + b, 1, 0, n + 2}, {b + "P", 0, 1, n + 1}, {"D" + b + "P", 1, 1, n + 3}};
    case FormSet::Double:
        return {{b, 1, 0, n}, {b + "P", 1, 1, n + 1}};
    case FormSet::Width:
        return {{b, 0, 0, n}, {"D" + b, 1, 0, c.doubleClass ? c.doubleClass : n + 1}};
    case FormSet::Single:
        return {{b, 0, 0, -1}};
    case FormSet::One:
        return {{b, 0, 0, n}};
    case FormSet::DoubleOne:
        return {{b, 1, 0, n}};
    case FormSet::PulseOnly:
        return {{b, 0, 1, n}};
    }
    return {};
}

// Every box class whose form comes from the first word of the statement.
const std::vector<BoxClass>& Classes();

inline std::unique_ptr<CBoxInstruction> Create(int32_t type) {
    std::unique_ptr<CElement> e = CreateElementOfType(type);
    auto* box = dynamic_cast<CBoxInstruction*>(e.get());
    if (!box) return nullptr;
    e.release();
    return std::unique_ptr<CBoxInstruction>(box);
}

// "MNEMONIC A1 A2 ..." with one operand word per role.
inline std::string Statement(const std::string& mnemonic, size_t operands) {
    std::string s = mnemonic;
    for (size_t i = 1; i <= operands; ++i)
        s += " A" + std::to_string(i);
    return s;
}

inline std::string Saved(CElement& e) {
    CMemFile mem;
    CScrambledFile file(mem);
    ElementRecordWriter writer(file);
    e.Save(writer);
    return mem.Data();
}

// The record followed by the role flags, as a network stores an element.
inline std::string SavedWithRoleFlags(CElement& e) {
    CMemFile mem;
    CScrambledFile file(mem);
    ElementRecordWriter writer(file);
    e.Save(writer);
    e.SaveRoleFlags(writer);
    return mem.Data();
}

// Reads the record (type code first) into e through the checked reader.
inline bool Load(CElement& e, const std::string& bytes) {
    CMemFile mem(bytes);
    CScrambledFile file(mem);
    ElementRecordReader reader(file);
    int32_t type = 0;
    reader.ReadInt32(type);
    return e.Load(reader) && reader.Ok() && mem.GetPosition() == mem.GetLength();
}

inline std::vector<int32_t> SortedRoles(std::vector<int32_t> roles) {
    std::sort(roles.begin(), roles.end());
    return roles;
}

inline bool Has(const std::vector<int32_t>& roles, int32_t role) {
    return std::find(roles.begin(), roles.end(), role) != roles.end();
}

class BoxClasses : public ::testing::Test {
protected:
    FakeElementEnvironment env;
};

} // namespace qv::test
