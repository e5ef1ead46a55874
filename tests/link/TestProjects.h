#pragma once
// Projects for the program transfer tests: IL, ladder and FBD programs made
// from statement texts the way the editors' conversions make them.
#include "compile/CBooleanToFBD.h"
#include "compile/CBooleanToLadder.h"
#include "core/fbd/CFBDProgram.h"
#include "core/il/CBooleanProgram.h"
#include "core/ladder/CLadderProgram.h"
#include "core/services/CVorbixLib.h"
#include "document/CDeviceCommentStore.h"
#include "document/ModuleAddresses.h"
#include "document/ProjectDocument.h"
#include "link/ParameterWords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace qv::test {

// A parameter set unlike any default: three modules (digital, A/D, A/D+D/A)
// with their addresses and channel modes, the latch ranges and the third
// I/O setting. The comment capacity and the I/O ends are the caller's.
inline void FillTestParameters(ProjectDocument& doc) {
    doc.latchRanges = {"400", "1000", "450", "990", "91", "98", "221", "250", "401", "510"};
    for (int32_t kind : {5, 30, 40}) {
        ExpansionModule m;
        m.kind = kind;
        doc.modules.push_back(m);
    }
    AssignModuleAddresses(doc.baseUnit, doc.modules);
    ControllerParameters& p = doc.parameters;
    p.adSettingWord = 0x1234;
    for (size_t i = 0; i < p.adChannelModes.size(); ++i)
        p.adChannelModes[i] = uint8_t(0x21 + i);
    for (size_t i = 0; i < p.daChannelModes.size(); ++i)
        p.daChannelModes[i] = uint8_t(0x91 + i);
    p.counters = CountAnalogChannels(doc.modules);
    doc.ioSettings.setting3 = 2;
}

inline std::vector<TextEntry> StatementSteps(const std::vector<std::string>& texts) {
    std::vector<TextEntry> steps;
    for (const std::string& text : texts)
        steps.push_back({GetVorbixLib().GetStepCount(text), TextEntryKind::Statement, text, 0});
    return steps;
}

inline std::vector<std::string> StepTexts(const std::vector<TextEntry>& steps) {
    std::vector<std::string> texts;
    for (const TextEntry& step : steps)
        if (step.kind == TextEntryKind::Statement) texts.push_back(step.text);
    return texts;
}

// Appends a program of the kind (IL, ladder or FBD) holding the statements;
// a password makes it a locked program. Returns its program object.
inline CProgramUnit& AddTestProgram(ProjectDocument& doc, int32_t kind, const std::string& name,
                                    const std::vector<std::string>& statements,
                                    const std::string& password = {}) {
    const int32_t position = int32_t(doc.programs.size());
    EXPECT_TRUE(doc.AddProgram(position, name, kind));
    ProgramEntry& entry = doc.programs.back();
    entry.position = position;
    std::vector<TextEntry> steps = StatementSteps(statements);
    if (kind == ProgramKind::Ladder) {
        CBooleanToLadder& builder = doc.GetLadderBuilder();
        builder.statements = &steps;
        builder.program = static_cast<CLadderProgram*>(entry.program.get());
        EXPECT_EQ(builder.Convert(), 1) << name;
        builder.statements = nullptr;
        builder.program = nullptr;
    } else if (kind == ProgramKind::FBD) {
        CBooleanToFBD converter;
        converter.m_program = static_cast<CFBDProgram*>(entry.program.get());
        converter.m_rows = &steps;
        EXPECT_EQ(converter.Convert(), 1) << name;
    } else {
        entry.program->m_steps = steps;
    }
    if (!password.empty()) {
        entry.program->m_password = password;
        entry.program->m_passwordState = 1;
    }
    return *entry.program;
}

// The statements a program compiles to, as the write sends them.
inline std::vector<std::string> CompiledTexts(ProgramEntry& entry) {
    if (entry.kind == ProgramKind::Ladder) {
        auto& ladder = static_cast<CLadderProgram&>(*entry.program);
        EXPECT_EQ(ladder.CompileToStatements(), 1);
    } else if (entry.kind == ProgramKind::FBD || entry.kind == ProgramKind::SFC) {
        EXPECT_EQ(entry.program->Compile(), 1);
    }
    return StepTexts(entry.program->m_steps);
}

// The comments of a store as (class key, number, text), sorted.
using StoreComment = std::tuple<int32_t, int32_t, std::string>;
inline std::vector<StoreComment> SortedComments(const CDeviceCommentStore& store) {
    std::vector<StoreComment> out;
    for (const auto& table : store.Tables())
        for (const CommentEntry& e : table->Entries())
            out.emplace_back(table->classKey, e.number, table->TextOf(e));
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace qv::test
