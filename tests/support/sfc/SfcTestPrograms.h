#pragma once
// Small helpers of the SFC tests: a project owner that answers for the step
// relays and keeps step comments, ladder blocks filled from IL statements,
// and the bytes a program writes.
#include "compile/CBooleanToLadder.h"
#include "core/file/CScrambledFile.h"
#include "core/il/CBooleanProgram.h"
#include "core/ladder/CLadderProgram.h"
#include "core/sfc/CSFCProgram.h"
#include "core/sfc/SfcProgramOwner.h"
#include "support/IlCorpus.h"

#include <map>
#include <string>
#include <vector>

namespace qv::test {

// A project of SFC programs: a relay is in use when one of them holds its step.
class FakeSfcProject : public SfcProgramOwner {
public:
    int32_t FindInSfcPrograms(const std::string& relay) const override {
        for (const CSFCProgram* program : programs)
            if (program->FindStep(relay)) return 1;
        return 0;
    }
    std::string GetStepComment(const std::string& relay) const override {
        auto it = comments.find(relay);
        return it == comments.end() ? std::string() : it->second;
    }
    void SetStepComment(const std::string& relay, const std::string& comment) override {
        comments[relay] = comment;
        ++commentWrites;
    }

    std::vector<const CSFCProgram*> programs;
    std::map<std::string, std::string> comments;
    int32_t commentWrites = 0;
};

// Replaces the block's rows by the ladder networks of the statements.
inline bool FillLadderBlock(CLadderProgram& block, const std::vector<std::string>& statements) {
    std::vector<TextEntry> rows = IlRows(statements);
    CBooleanToLadder converter;
    converter.statements = &rows;
    converter.program = &block;
    return converter.Convert() == 1;
}

inline void FillILBlock(CBooleanProgram& block, const std::vector<std::string>& lines) {
    block.Rows() = IlRows(lines);
}

inline std::string WrittenBytes(CSFCProgram& program) {
    CMemFile memory;
    CScrambledFile file(memory);
    program.Write(file);
    return memory.Data();
}

// Reads the bytes into the program and rebuilds its master chart; false,
// with the reason in *error, when the read fails.
inline bool ReadBytes(CSFCProgram& program, const std::string& bytes, std::string* error = nullptr) {
    CMemFile memory(bytes);
    CScrambledFile file(memory);
    if (!program.Read(file, error)) return false;
    program.RebuildChart();
    return true;
}

} // namespace qv::test
