// Every form of every registered element class, as one statement the
// conversion library accepts, converted to FBD and compiled back: the
// compile gives the same statement, and the FBD block writes, reads and
// writes the same bytes. The statement's operands come from the catalogue's
// operand rows (each position's device letters and kind), not from a list
// of examples, so a class picks up its cases when it registers. Forms whose
// class is not registered are skipped; forms no operands make acceptable are
// listed with the reason.
#include "IlToFbd.h"
#include "core/catalogue/InstrCatalogue.h"
#include "core/file/ElementRecordIO.h"
#include "core/services/CVorbixLib.h"
#include "instructions/ElementForms.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>

namespace qv {
namespace {

using Lines = std::vector<std::string>;

// Forms that no statement makes acceptable to the library, and why.
// clang-format off
const std::map<std::string, std::string> kRefusedForms = {
    {"PG", "the library takes no PG statement in any model mode"},
    {"DANR", "the catalogue has no 32-bit annunciator reset, so the library does not know the mnemonic"},
    {"DANRP", "the catalogue has no 32-bit annunciator reset, so the library does not know the mnemonic"},
};
// clang-format on

// The model-series mode of the loaded library, set through its own entry
// points: the binding only asks about statements.
class LibraryMode {
public:
    // Binds the library the process has loaded.
    LibraryMode() {
        m_module = dlopen(JoinPath(ExecutableDir(), kVorbixLibraryFileName).c_str(), RTLD_NOW | RTLD_NOLOAD);
        if (!m_module) return;
        m_change = reinterpret_cast<int32_t (*)(int32_t)>(dlsym(m_module, "ChangeModeSerial"));
        m_get = reinterpret_cast<int32_t (*)()>(dlsym(m_module, "GetModeSerial"));
    }
    ~LibraryMode() {
        if (m_module) dlclose(m_module);
    }
    LibraryMode(const LibraryMode&) = delete;
    LibraryMode& operator=(const LibraryMode&) = delete;

    bool Usable() const { return m_change && m_get; }
    int32_t Get() const { return m_get(); }
    void Set(int32_t mode) const { m_change(mode); }

private:
    void* m_module = nullptr;
    int32_t (*m_change)(int32_t) = nullptr;
    int32_t (*m_get)() = nullptr;
};

// The device number an operand at a position starts with: different
// positions name different devices, so that operands swapped between roles
// show in the compiled statement.
std::string DeviceText(char letter, int32_t number) {
    char text[16];
    if (letter == 'X' || letter == 'Y')
        std::snprintf(text, sizeof text, "%c%03o", letter, unsigned(number));
    else
        std::snprintf(text, sizeof text, "%c%d", letter, number);
    return text;
}

// The operand texts one catalogue row allows, best first: every letter with
// a number of its position, then with the numbers that ranges often start
// at (the annunciator states, the 32-bit counters).
Lines OperandCandidates(const InstrOperandRow& row, int32_t position) {
    std::vector<char> letters;
    for (const char* c = row.devices; *c; ++c)
        if (*c != ',') letters.push_back(*c);
    const bool word = row.operandKind >= OperandKind::Word16 && row.operandKind != OperandKind::String;
    const bool wide = row.operandKind == OperandKind::Word32 || row.operandKind == OperandKind::Word32NoIndex;
    const int32_t p = position;
    Lines out;
    // A text goes as the field of 8 bytes the element writes back: blanks
    // inside and padding blanks included.
    if (row.operandKind == OperandKind::String) out.push_back("A BC    ");
    for (int32_t round = 0; round < 4; ++round) {
        for (char letter : letters) {
            std::string text;
            switch (letter) {
            case 'K':
            case 'H': {
                const int32_t values[] = {p, 1, 4, 16};
                text = std::string(1, letter) + std::to_string(values[round]);
                break;
            }
            case 'E': {
                const char* values[] = {".5", "", "0", "2"};
                text = "E" + std::to_string(p) + values[round];
                break;
            }
            case 'V':
            case 'Z':
            case 'N': {
                const int32_t values[] = {p, 0, 2, 4};
                text = DeviceText(letter, values[round]);
                break;
            }
            case 'P':
            case 'I':
                if (round == 0) text = letter == 'P' ? "P" + std::to_string(10 + p) : "I001";
                break;
            default: {
                const int32_t values[] = {10 * p, 0, 200, 900};
                text = DeviceText(letter, values[round]);
                if (word && std::string("XYMS").find(letter) != std::string::npos)
                    text = (wide ? "K8" : "K4") + text;
                break;
            }
            }
            if (!text.empty()) out.push_back(text);
        }
    }
    return out;
}

// The first statement of the form, in the order of increasing candidate
// ranks over all positions, that the library accepts in the current mode;
// empty when none within a budget of tries.
std::string AcceptedStatement(const std::string& form, const std::vector<Lines>& candidates) {
    const size_t n = candidates.size();
    if (n == 0) return GetVorbixLib().IsValidStatement(form) ? form : "";
    std::vector<size_t> rank(n, 0);
    int32_t tries = 0;
    size_t maxSum = 0;
    for (const Lines& c : candidates)
        maxSum += c.size() - 1;
    // Every rank vector with the given sum, positions from the last.
    for (size_t sum = 0; sum <= maxSum && tries < 4000; ++sum) {
        std::function<std::string(size_t, size_t)> walk = [&](size_t pos, size_t left) -> std::string {
            if (pos + 1 == n) {
                if (left >= candidates[pos].size()) return "";
                rank[pos] = left;
                std::string statement = form;
                for (size_t k = 0; k < n; ++k)
                    statement += " " + candidates[k][rank[k]];
                ++tries;
                return GetVorbixLib().IsValidStatement(statement) ? statement : "";
            }
            for (size_t r = 0; r <= left && r < candidates[pos].size() && tries < 4000; ++r) {
                rank[pos] = r;
                std::string found = walk(pos + 1, left - r);
                if (!found.empty()) return found;
            }
            return "";
        };
        std::string found = walk(0, sum);
        if (!found.empty()) return found;
    }
    return "";
}

// The operand candidates of each position of the form, from its catalogue
// rows; false when the form has no mnemonic row or a position has no row.
bool FormCandidates(const std::string& form, std::vector<Lines>& candidates, std::string& why) {
    const int32_t row = FindMnemonic(form);
    if (row < 0) {
        why = "no catalogue row";
        return false;
    }
    const InstrMnemonicRow& mnemonic = InstrMnemonicTable[row];
    for (int32_t position = 1; position <= mnemonic.operandCount; ++position) {
        const int32_t operand = FindOperandTableRow(mnemonic.code, position);
        if (operand < 0) {
            why = "no operand row for position " + std::to_string(position);
            return false;
        }
        candidates.push_back(OperandCandidates(InstrOperandTable[operand], position));
    }
    return true;
}

// The rows around the statement: behind "LD X000" when its block takes an
// input; a contact read as a load form stands first. A contact drives a coil.
Lines Program(const ElementForm& form, const std::string& statement) {
    const int32_t row = FindMnemonic(form.text);
    const bool contact = row >= 0 && InstrMnemonicTable[row].kind == InstrKind::Comparison;
    const bool loads = contact && form.readAs.empty();
    Lines lines;
    // An AND or OR comparison needs a contact before it to join.
    if (contact ? !loads : ShapeRowOf(form.typeCode).hasEnableInput) lines.push_back("LD X000");
    lines.push_back(statement);
    if (contact) lines.push_back("OUT Y000");
    return lines;
}

std::string BoxFormsRoundTripWritten(CFBDProgram& program) {
    CMemFile mem;
    CScrambledFile file(mem);
    ElementRecordWriter writer(file);
    program.Write(writer);
    return mem.Data();
}

// The compiled statements, without the NOP the compile closes the network with.
Lines Compiled(const CFBDProgram& program) {
    Lines texts;
    for (const TextEntry& step : program.m_steps)
        texts.push_back(step.text);
    if (!texts.empty() && texts.back() == "NOP") texts.pop_back();
    return texts;
}

// Converts the IL rows to FBD and compiles them back to the same rows; the
// FBD program writes, reads and writes the same bytes and compiles again.
void ExpectRoundTrip(const Lines& il) {
    std::string statement;
    for (const std::string& row : il)
        statement += (statement.empty() ? "" : " / ") + row;
    CFBDProgram program;
    ASSERT_EQ(test::ConvertInto(program, il), 1) << statement;
    program.LayoutNetworks();
    ASSERT_EQ(program.Compile(), 1) << statement << ": " << program.m_errorText;
    EXPECT_EQ(Compiled(program), il);

    const std::string bytes = BoxFormsRoundTripWritten(program);
    CFBDProgram back;
    {
        CMemFile mem(bytes);
        CScrambledFile file(mem);
        ElementRecordReader reader(file);
        ASSERT_EQ(back.Read(reader), 1) << statement << ": " << reader.Error();
    }
    EXPECT_EQ(BoxFormsRoundTripWritten(back), bytes) << statement;
    ASSERT_EQ(back.Compile(), 1) << statement << ": " << back.m_errorText;
    EXPECT_EQ(Compiled(back), il);
}

struct FormCase {
    size_t index;
};

// Names the form in failure messages.
void PrintTo(const FormCase& c, std::ostream* os) {
    *os << ElementForms()[c.index].text;
}

std::string CaseName(const ::testing::TestParamInfo<FormCase>& info) {
    std::string name;
    for (char c : ElementForms()[info.param.index].text) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
        else
            name += "_" + std::to_string(int(c)) + "_";
    }
    return name + "_" + std::to_string(info.param.index);
}

std::vector<FormCase> AllForms() {
    std::vector<FormCase> cases;
    for (size_t i = 0; i < ElementForms().size(); ++i)
        cases.push_back({i});
    return cases;
}

bool LibraryBuilt() {
    return std::filesystem::exists(JoinPath(ExecutableDir(), kVorbixLibraryFileName));
}

class BoxFormsRoundTrip : public ::testing::TestWithParam<FormCase> {
protected:
    // The real library stays bound from form to form: loading it is most of
    // a form's time.
    static void TearDownTestSuite() { ReplaceVorbixLib(nullptr); }

    void SetUp() override {
        const ElementForm& form = ElementForms()[GetParam().index];
        if (!CreateElementOfType(form.typeCode))
            GTEST_SKIP() << "class " << form.typeCode << " is not registered";
        if (!LibraryBuilt()) GTEST_SKIP() << "the conversion library is not built";
        const std::string path = JoinPath(ExecutableDir(), kVorbixLibraryFileName);
        if (GetVorbixLib().LibraryPath() != path) ReplaceVorbixLib(std::make_unique<CVorbixLib>(path));
        ASSERT_TRUE(GetVorbixLib().IsLoaded());
        m_mode = std::make_unique<LibraryMode>();
        ASSERT_TRUE(m_mode->Usable());
        m_initialMode = m_mode->Get();
    }
    void TearDown() override {
        if (m_initialMode >= 0) m_mode->Set(m_initialMode);
        m_mode.reset();
    }

    // The accepted statement in the first mode that has one, the mode left set.
    std::string FindStatement(const std::string& form, const std::vector<Lines>& candidates) {
        for (int32_t mode : {m_initialMode, 0, 1, 2, 3, 4, 5}) {
            m_mode->Set(mode);
            std::string statement = AcceptedStatement(form, candidates);
            if (!statement.empty()) return statement;
        }
        m_mode->Set(m_initialMode);
        return "";
    }

    std::unique_ptr<LibraryMode> m_mode;
    int32_t m_initialMode = -1;
};

TEST_P(BoxFormsRoundTrip, CompilesBackToTheStatementAndStoresStably) {
    const ElementForm& form = ElementForms()[GetParam().index];
    if (!CreateElementOfType(form.typeCode))
        GTEST_SKIP() << "class " << form.typeCode << " is not registered";

    std::vector<Lines> candidates;
    std::string why;
    std::string statement;
    if (FormCandidates(form.text, candidates, why)) {
        statement = FindStatement(form.text, candidates);
        if (statement.empty()) why = "the library accepts no operands the catalogue rows allow, in any mode";
    }
    const auto refused = kRefusedForms.find(form.text);
    if (statement.empty()) {
        ASSERT_NE(refused, kRefusedForms.end()) << form.text << ": " << why;
        RecordProperty("refused", refused->second);
        return;
    }
    ASSERT_EQ(refused, kRefusedForms.end())
        << form.text << " is listed as refused, yet the library takes " << statement;

    RecordProperty("statement", statement);
    ExpectRoundTrip(Program(form, statement));
}

INSTANTIATE_TEST_SUITE_P(EveryForm, BoxFormsRoundTrip, ::testing::ValuesIn(AllForms()), CaseName);

// ASC's text is a field of 8 bytes: blanks inside it, before it and padding
// it come back as written.
TEST(AscTextRoundTrip, BlanksInAndAroundTheTextComeBack) {
    if (!LibraryBuilt()) GTEST_SKIP() << "the conversion library is not built";
    ReplaceVorbixLib(std::make_unique<CVorbixLib>(JoinPath(ExecutableDir(), kVorbixLibraryFileName)));
    for (const char* text : {"A B C   ", "AB CD EF", "   X    ", "HELLO   ", "ABCDEFGH", "        "}) {
        const std::string statement = std::string("ASC ") + text + " D20";
        SCOPED_TRACE(statement);
        ASSERT_EQ(GetVorbixLib().IsValidStatement(statement), 1);
        ExpectRoundTrip({"LD X000", statement});
    }
    ReplaceVorbixLib(nullptr);
}

// How many forms wait for their class; shown with the run, checked by none.
TEST(BoxFormsRoundTripCoverage, CountsFormsOfUnregisteredClasses) {
    size_t waiting = 0;
    for (const ElementForm& form : ElementForms())
        if (!CreateElementOfType(form.typeCode)) ++waiting;
    RecordProperty("forms", int(ElementForms().size()));
    RecordProperty("formsWithoutClass", int(waiting));
    std::printf("%zu of %zu forms wait for their class\n", waiting, ElementForms().size());
}

} // namespace
} // namespace qv
