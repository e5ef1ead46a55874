// Random rungs of contacts, lines, links and coils: a compile that fails
// changes nothing and records a code of the error table; one that succeeds
// writes IL that computes what the rung's contacts compute, and that IL
// drawn as ladder again compiles to the same IL.
#include "ILToLadderTestSupport.h"
#include "LadderCompileTestSupport.h"
#include "support/FakeVorbix.h"
#include "support/ScriptedUiServices.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

namespace qv {
namespace {

using Values = std::map<std::string, int>;

constexpr int32_t kColumns = 7;
constexpr int32_t kMaxRows = 6;
constexpr int32_t kRungs = 40000;

// A rung of up to six rows: contacts, lines and empty cells, links between
// rows, coils or nothing in the output column. Contacts are named after
// their place, so every one is a device of its own.
std::vector<std::string> RandomRung(std::mt19937& random, std::vector<std::string>& contacts) {
    const int32_t rows = 1 + int32_t(random() % kMaxRows);
    std::vector<std::string> out;
    contacts.clear();
    for (int32_t r = 0; r < rows; ++r) {
        std::string text = ".";
        for (int32_t c = 1; c <= kColumns; ++c) {
            const uint32_t pick = random() % 10;
            std::string token;
            if (c == kColumns) {
                token = pick < 7 ? "(:Y" + std::to_string(r) : (pick < 8 ? "." : "-");
            } else if (pick < 1) {
                token = ".";
            } else if (pick < 4) {
                token = "-";
            } else {
                contacts.push_back("X" + std::to_string(r * 10 + c));
                token = "X:" + contacts.back();
            }
            if (c < kColumns && r + 1 < rows && random() % 5 < 2) token += "|";
            text += " " + token;
        }
        out.push_back(text);
    }
    return out;
}

// The outputs of IL made of LD, AND, OR, ANB, ORB, MPS, MRD, MPP and OUT.
Values RunIl(const std::vector<std::string>& lines, const Values& inputs) {
    Values outputs;
    std::vector<int> blocks, stack;
    int result = 0;
    bool started = false;
    auto value = [&](const std::string& device) {
        auto it = inputs.find(device);
        return it == inputs.end() ? 0 : it->second;
    };
    for (const std::string& line : lines) {
        const size_t blank = line.find(' ');
        const std::string mnemonic = line.substr(0, blank);
        const std::string operand = blank == std::string::npos ? "" : line.substr(blank + 1);
        if (mnemonic == "LD") {
            if (started) blocks.push_back(result);
            result = value(operand);
            started = true;
        } else if (mnemonic == "AND") {
            result = result && value(operand);
        } else if (mnemonic == "OR") {
            result = result || value(operand);
        } else if (mnemonic == "ANB" || mnemonic == "ORB") {
            if (blocks.empty()) return {{"unbalanced", 1}};
            result = mnemonic == "ANB" ? (blocks.back() && result) : (blocks.back() || result);
            blocks.pop_back();
        } else if (mnemonic == "MPS") {
            stack.push_back(result);
        } else if (mnemonic == "MRD" || mnemonic == "MPP") {
            if (stack.empty()) return {{"unbalanced", 1}};
            result = stack.back();
            if (mnemonic == "MPP") stack.pop_back();
        } else if (mnemonic == "OUT") {
            outputs[operand] = result;
        } else {
            return {{"unknown " + mnemonic, 1}};
        }
    }
    return outputs;
}

// The coils a rung powers: power enters every row at the rail; lines and
// closed contacts conduct both ways along their row and links up and down.
Values RunRung(const CLadderProgram& program, int32_t rows, const Values& inputs) {
    const int32_t cells = program.rows[0]->CellCount();
    std::vector<std::vector<char>> power(size_t(rows), std::vector<char>(size_t(cells), 0));
    for (int32_t r = 0; r < rows; ++r)
        power[size_t(r)][1] = 1;
    for (bool changed = true; changed;) {
        changed = false;
        auto join = [&](char& a, char& b) {
            if (a == b) return;
            a = b = 1;
            changed = true;
        };
        for (int32_t r = 0; r < rows; ++r) {
            for (int32_t i = 1; i + 1 < cells; ++i) {
                const CLadderCell& cell = *program.rows[size_t(r)]->cells[size_t(i)];
                auto it = inputs.find(cell.text);
                const bool conducts = cell.kind == CellHorizontalLine ||
                                      (cell.kind == CellOpenContact && it != inputs.end() && it->second);
                if (conducts) join(power[size_t(r)][size_t(i)], power[size_t(r)][size_t(i + 1)]);
            }
        }
        for (int32_t r = 0; r + 1 < rows; ++r)
            for (int32_t i = 2; i < cells; ++i)
                if (program.rows[size_t(r)]->cells[size_t(i)]->verticalLink)
                    join(power[size_t(r)][size_t(i)], power[size_t(r + 1)][size_t(i)]);
    }
    Values outputs;
    for (int32_t r = 0; r < rows; ++r) {
        const CLadderCell& output = *program.rows[size_t(r)]->cells[size_t(cells - 1)];
        if (output.kind == CellCoil) outputs[output.text] = power[size_t(r)][size_t(cells - 1)];
    }
    return outputs;
}

class RandomRungs : public ::testing::Test {
protected:
    test::ScopedFakeVorbix fake;
    test::ScriptedUiServices ui;
};

TEST_F(RandomRungs, CompileFaithfullyOrChangeNothing) {
    std::mt19937 random(5);
    const std::set<int32_t> tableCodes = {0, 2, 3, 4, 5, 7, 10, 11, 13, 16, 17, 18, 19, 21, 24};
    int32_t compiled = 0;
    std::vector<std::string> contacts;
    for (int32_t n = 0; n < kRungs; ++n) {
        const std::vector<std::string> rows = RandomRung(random, contacts);
        test::LadderCompileRun run(rows);
        CLadderProgram& program = run.program;
        // Beside the rung: a network compiled before and its steps.
        program.networkRanges = {{0, int32_t(rows.size()) - 1}};
        program.compiledNetworks = {
            {int32_t(rows.size()), int32_t(rows.size()), 0, 1, 0, 0, {"LD X9", "OUT Y9"}}};
        program.m_steps = {{1, 1, "LD X9", 0}, {1, 1, "OUT Y9", 0}};
        CLadderProgram drawing;
        drawing.CopyFrom(program);

        const test::CompileState before(program);
        if (!CLadderCompiler(program).CompileToStatements()) {
            ASSERT_TRUE(before == test::CompileState(program)) << test::Joined(rows);
            ASSERT_TRUE(tableCodes.count(program.compileErrorCode))
                << test::Joined(rows) << test::ErrorOf(program);
            continue;
        }
        ++compiled;
        test::Texts il = test::TextsOf(program.m_steps);
        ASSERT_GE(il.size(), 2u);
        ASSERT_EQ((test::Texts{il.end() - 2, il.end()}), (test::Texts{"LD X9", "OUT Y9"}))
            << test::Joined(rows);
        il.resize(il.size() - 2);

        // Every assignment of up to 2^10 contact values, sampled beyond.
        const size_t count = contacts.size();
        const uint32_t cases = count <= 10 ? 1u << count : 1024u;
        for (uint32_t k = 0; k < cases; ++k) {
            Values inputs;
            const uint32_t bits = count <= 10 ? k : uint32_t(random());
            for (size_t i = 0; i < count; ++i)
                inputs[contacts[i]] = int((bits >> (i % 32)) & 1);
            ASSERT_EQ(RunIl(il, inputs), RunRung(drawing, int32_t(rows.size()), inputs))
                << test::Joined(rows) << "\n"
                << test::Joined(il);
        }

        // Drawn as ladder again, the IL compiles to itself.
        test::ConverterRun back(il);
        ASSERT_EQ(back.converter.Convert(), 1) << test::Joined(il);
        for (const CompiledNetwork& network : back.program.compiledNetworks) {
            ASSERT_EQ(network.compileWordB, 0) << test::Joined(il);
            back.program.networkRanges.push_back(network.Range());
        }
        back.program.compiledNetworks.clear();
        ASSERT_EQ(CLadderCompiler(back.program).CompileToStatements(), 1) << test::Joined(il);
        ASSERT_EQ(test::TextsOf(back.program.m_steps), il) << test::Joined(rows);
    }
    // The table of rungs is wide enough to compile a good share of them.
    EXPECT_GT(compiled, kRungs / 20);
}

} // namespace
} // namespace qv
