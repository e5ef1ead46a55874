#pragma once
// What the ladder editor hears from the editing operations of a ladder
// program: a refusal (a ladder error code and its text, which the editor shows
// in a message box) or, after a change, which rows to redraw, whether the
// rows must be laid out again and where the edit cursor now stands.
#include "core/ladder/LadderTypes.h"

#include <cstdint>
#include <string>

namespace qv {

class CLadderProgram;

struct LadderEditReport {
    // Rows whose cells or links changed, numbered as after the edit.
    int32_t firstRow = -1;
    int32_t lastRow = -1;
    // Rows were inserted or removed or a row changed its width: the rows from
    // firstRow on take new places and the view lays them out again.
    bool relayout = false;
    int32_t cursorRow = 0;
    int32_t cursorColumn = 0;
    LadderRowKind cursorRowKind = RowNormal;
};

class LadderEditListener {
public:
    virtual ~LadderEditListener() = default;
    // An operation refused the edit; the program is as it was before.
    virtual void OnLadderEditRefused(int32_t code, const std::string& text) = 0;
    // An operation changed the program.
    virtual void OnLadderEdited(const LadderEditReport& report) = 0;
};

// The listener of a program whose editor installed none: shows a refusal's
// text in an error message box (UiServices) and ignores reports.
class MessageBoxLadderEditListener : public LadderEditListener {
public:
    void OnLadderEditRefused(int32_t code, const std::string& text) override;
    void OnLadderEdited(const LadderEditReport&) override {}
};

// Keeps the program's editing operation open for its lifetime; the outermost
// scope reports to the listener when it closes.
class LadderEditScope {
public:
    explicit LadderEditScope(CLadderProgram& program);
    ~LadderEditScope();
    LadderEditScope(const LadderEditScope&) = delete;
    LadderEditScope& operator=(const LadderEditScope&) = delete;

private:
    CLadderProgram& m_program;
};

} // namespace qv
