#pragma once
// A program whose instruction checks answer as told and that records which
// checks were asked, in order, in a log shared by the programs of a test.
#include "core/program/CProgramUnit.h"

#include <string>
#include <vector>

namespace qv::test {

class FakeModelProgram : public CProgramUnit {
public:
    FakeModelProgram(std::string name, std::vector<std::string>* log) : m_name(std::move(name)), m_log(log) {}

    bool mv300 = true, mv200 = true, vb8 = true, qh = true, base = true;
    bool usesVb8Only = false;

    int32_t CheckMV300Instructions() override { return Answer("MV300", mv300); }
    int32_t CheckMV200Instructions() override { return Answer("MV200", mv200); }
    int32_t CheckVB8Instructions() override { return Answer("VB8", vb8); }
    int32_t CheckQHInstructions() override { return Answer("QH", qh); }
    int32_t UsesVB8OnlyInstructions() override { return Answer("VB8only", usesVb8Only); }
    int32_t CheckBaseInstructions() override { return Answer("base", base); }

private:
    int32_t Answer(const char* check, bool answer) {
        if (m_log) m_log->push_back(m_name + ":" + check);
        return answer ? 1 : 0;
    }

    std::string m_name;
    std::vector<std::string>* m_log;
};

} // namespace qv::test
