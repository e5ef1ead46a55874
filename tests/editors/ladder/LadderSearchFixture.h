/*
 * Fills a list with four small programs in memory, one IL, two ladder and one FBD, whose devices
 * overlap: D1 stands in all four, Y002 only in the second ladder. A test takes WithFakeVorbix and
 * then SearchProject as base classes; bases are built in that order, and the project's constructor
 * already runs the FBD conversion. Tests reach the programs through accessors that cast by list
 * position, and set the cursor fields together with PutCursor.
 */
#pragma once
// A small project for the find and replace tests: an IL program, the shown
// ladder program and a second ladder program, in that list order.
#include "compile/CBooleanToFBD.h"
#include "core/fbd/CFBDProgram.h"
#include "core/il/CBooleanProgram.h"
#include "core/ladder/CLadderProgram.h"
#include "document/ProgramEntry.h"
#include "support/FakeVorbix.h"
#include "support/IlCorpus.h"
#include "support/LadderRowText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qv::test {

// The stand-in conversion library, bound before the programs are made.
struct WithFakeVorbix {
    ScopedFakeVorbix vorbix;
};

class SearchProject {
public:
    // Positions in programs; they hold only while the constructor adds the entries in this order.
    static constexpr int32_t kIL = 0, kShown = 1, kOther = 2, kFbd = 3;

    SearchProject() {
        auto il = std::make_unique<CBooleanProgram>();
        il->Rows() = IlRows({"LD X000", "OUT Y000", "MOV D1 D20"});
        Add(ProgramKind::IL, std::move(il));
        auto shown = std::make_unique<CLadderProgram>(ProgramStandalone);
        // A search for D1 hits row 3, column 2 here: the comment row counts as a row, and columns
        // count from 0 after the label.
        BuildRows(*shown, {
                              ". X:X000 X:M0 - (:Y000",
                              ". =:D>= c:D0 C:D2 (:Y001",
                              "*block",
                              ". X:X001 B:MOV b:D1 E:D10",
                              ". X:X002 B:MOV b:K4M0 E:D10V0",
                              ". END",
                          });
        Add(ProgramKind::Ladder, std::move(shown));
        auto other = std::make_unique<CLadderProgram>(ProgramStandalone);
        BuildRows(*other, {". X:X000 (:Y002", ". B:MOV b:D1 E:D30"});
        Add(ProgramKind::Ladder, std::move(other));
        auto fbd = std::make_unique<CFBDProgram>();
        const std::vector<TextEntry> fbdRows = IlRows({"LD X010", "OUT Y010", "LD X011", "MOV D1 D40"});
        CBooleanToFBD converter;
        converter.m_program = fbd.get();
        converter.m_rows = &fbdRows;
        // EXPECT, since an ASSERT cannot return from a constructor. The conversion has to come
        // before fbd is moved into the list.
        EXPECT_EQ(converter.Convert(), 1);
        Add(ProgramKind::FBD, std::move(fbd));
    }

    CLadderProgram& Ladder(int32_t index) {
        return static_cast<CLadderProgram&>(*programs[size_t(index)].program);
    }
    CFBDProgram& Fbd() { return static_cast<CFBDProgram&>(*programs[kFbd].program); }
    CBooleanProgram& IL() { return static_cast<CBooleanProgram&>(*programs[kIL].program); }
    CLadderProgram& Shown() { return Ladder(kShown); }
    // The row must exist, as its kind is read from it; the column is not checked and may be
    // negative.
    void PutCursor(CLadderProgram& program, int32_t row, int32_t column) {
        program.cursorRow = row;
        program.cursorColumn = column;
        program.cursorRowKind = program.GetRow(row)->kind;
    }

    std::vector<ProgramEntry> programs;

private:
    void Add(int32_t kind, std::unique_ptr<CProgramUnit> program) {
        const int32_t position = int32_t(programs.size());
        programs.push_back({kind, std::move(program), "p" + std::to_string(position), position});
    }
};

} // namespace qv::test
