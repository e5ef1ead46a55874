#pragma once
// An element environment for tests: comment display, live values, hexadecimal
// display and operand values set by the test; installed for its lifetime.
#include "core/element/ElementEnvironment.h"

#include <map>
#include <string>

namespace qv::test {

class FakeElementEnvironment : public ElementEnvironment {
public:
    FakeElementEnvironment() { SetElementEnvironment(this); }
    ~FakeElementEnvironment() override { SetElementEnvironment(nullptr); }
    FakeElementEnvironment(const FakeElementEnvironment&) = delete;
    FakeElementEnvironment& operator=(const FakeElementEnvironment&) = delete;

    int32_t ElementCommentsShown() const override { return commentsShown; }
    bool ShowsLiveValues() const override { return live; }
    bool HexDisplay() const override { return hex; }
    // Answers the value set for the operand and notes the width it was read
    // at; an operand without a value is not read.
    bool GetOperandValue(std::string_view operand, int32_t& value, int32_t width) const override {
        widths[std::string(operand)] = width;
        auto it = values.find(std::string(operand));
        if (it == values.end()) return false;
        value = it->second;
        return true;
    }

    int32_t commentsShown = 0;
    bool live = false;
    bool hex = false;
    std::map<std::string, int32_t> values;
    // The width of the last read of each operand.
    mutable std::map<std::string, int32_t> widths;
};

} // namespace qv::test
