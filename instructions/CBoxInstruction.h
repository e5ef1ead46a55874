#pragma once
// The box of an applied instruction: an enable input, a power-flow output and
// one pin row per operand, inputs on the left and outputs on the right. Every
// box class is this one implementation run by a descriptor of constants: its
// forms with their flags and catalogue class numbers, its operands in the
// order the IL statement writes them, the flags its record holds and its
// connection points, plus the few departures a class has. A class file holds
// its descriptor and nothing else.
#include "core/element/CElement.h"

#include <array>
#include <initializer_list>

namespace qv {

// One mnemonic form and the flags it stands for. classNumber is the form's
// class number in the instruction catalogue, -1 for a form the catalogue lacks.
struct BoxForm {
    const char* text = nullptr;
    int32_t doubleWord = 0;
    int32_t pulse = 0;
    int32_t classNumber = -1;
};

// The forms in the order the statement parser tries them.
struct BoxForms {
    std::array<BoxForm, 4> forms{};
    int32_t count = 0;
    constexpr BoxForms(std::initializer_list<BoxForm> list) {
        for (const BoxForm& f : list)
            forms[size_t(count++)] = f;
    }
    constexpr const BoxForm* begin() const { return forms.data(); }
    constexpr const BoxForm* end() const { return forms.data() + count; }
};

// Operand roles in the order the statement writes them; the 1-based place of
// a role here is its operand position (and the pin label it shows).
struct BoxRoles {
    std::array<int32_t, 5> roles{};
    int32_t count = 0;
    constexpr BoxRoles(std::initializer_list<int32_t> list) {
        for (int32_t r : list)
            roles[size_t(count++)] = r;
    }
    constexpr const int32_t* begin() const { return roles.data(); }
    constexpr const int32_t* end() const { return roles.data() + count; }
};

// Which form flags the record stores after the type code and index.
enum class BoxRecordFlags { None, P, D, DP };

// How the form is read from a statement: from its first word; not at all (a
// single-form class always takes its one form); or from the whole statement.
enum class BoxFormSource { FirstWord, SingleForm, WholeStatement };

// The connection points: those of the box after its input column, or the
// fixed ones of the narrow box that has no input column.
enum class BoxPoints { Box, SmallBox };

struct BoxDescriptor {
    int32_t typeCode = 0;
    // The form the constructor stores.
    const char* mnemonic = nullptr;
    BoxForms forms{};
    BoxRoles roles{};
    BoxRecordFlags record = BoxRecordFlags::DP;
    BoxPoints points = BoxPoints::Box;
    BoxFormSource formSource = BoxFormSource::FirstWord;
    // Departures of single classes.
    // Every role asked answers operand position 1 (single-operand classes).
    bool positionOneForEveryRole = false;
    // The 32-bit form replaces this first letter by "D" instead of adding a prefix.
    char plainFirstLetter = 0;
    // The outputs are watched as 32-bit values in every form.
    bool outputsWatchedAt32 = false;
};

class CBoxInstruction : public CElement {
public:
    explicit CBoxInstruction(const BoxDescriptor& descriptor);

    const BoxDescriptor& Descriptor() const { return m_descriptor; }
    // Inputs and outputs counted from the roles.
    BoxOperands Layout() const;
    bool HasRole(int32_t role) const;
    // The form the flags name, or null when none does.
    const BoxForm* CurrentForm() const;

    void SetFromStatement(const std::string& statement) override;
    void GetCatalogueIndex(int32_t& code, int32_t& position, int32_t role) override;
    int32_t MatchDevice(const std::string& text, int32_t mode) override;
    void RegisterDevices(std::vector<MonitorDeviceEntry>& list) override;
    int32_t Load(ElementRecordReader& reader) override;
    int32_t Save(ElementRecordWriter& writer) override;
    std::string GetRoleOperand(int32_t role) override;
    void SetRoleOperand(const std::string& text, int32_t role) override;
    int32_t HitTestOperand(ViewPoint point, ViewPoint& editPosition, int32_t& editWidth,
                           int32_t& role) override;
    ViewPoint GetOutputPoint() override;
    ViewPoint GetInputPoint() override;
    void SetDoubleWord(int32_t on) override;
    int32_t GetStatementText(std::string& out) override;
    int32_t ShowComment(int32_t shown) override;
    void Draw(DrawContext& dc) override;

private:
    ElementRecordLayout RecordLayout() const;
    void TakeForm(const BoxForm& form);
    // True for a class whose every form is a 32-bit form.
    bool OnlyDoubleWordForms() const;

    const BoxDescriptor& m_descriptor;
};

} // namespace qv
