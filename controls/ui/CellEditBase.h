#pragma once
// The in-place editor of one cell of a list: a bordered edit field over the
// cell, a child of the list, that shows the cell's text selected, takes the
// focus, and reports the end of the edit to its list. It keeps the keys its
// editing needs (Tab, Enter, Esc, Up, Down, Delete and any key with Ctrl)
// from the dialog around it. Losing the focus ends the edit; the editor then
// closes and deletes itself.
#include "controls/CellEditNavigation.h"
#include "controls/ListInputCodes.h"
#include "platform/DrawContext.h"

#include <QLineEdit>

#include <functional>
#include <optional>
#include <string>

namespace qv {

class CodePageLimitValidator;
class ReportListView;

class CellEditBase : public QLineEdit {
    Q_OBJECT
public:
    // Control identifiers of the editors, their object names.
    static constexpr int32_t kGridEditorId = 1001;
    static constexpr int32_t kListEditorId = 1008;

    // Made over the cell rectangle (client coordinates of the list) with the
    // cell's current text, aligned as the column is formatted; registers
    // itself as the list's open editor.
    CellEditBase(ReportListView& list, int32_t row, int32_t column, int32_t controlId, const Rect& rect);
    ~CellEditBase() override;

    ReportListView& List() const { return m_list; }
    int32_t Row() const { return m_row; }
    int32_t Column() const { return m_column; }
    const std::string& InitialText() const { return m_initialText; }

    // The text the editor holds: the characters it shows, each byte of no
    // character the cell's text held kept as it was (QStringOfText).
    std::string Text() const;
    // The text the edit ends with (Text).
    std::string FinalText() const { return Text(); }
    void SetText(const std::string& text);
    // Puts the text in at the caret (over the selection), as much of it as
    // the limit leaves room for, as if typed.
    void InsertText(const std::string& text);
    // The longest text in bytes as it will be written (in the project's
    // code page).
    void SetLimitText(int32_t bytes);
    // Shows the text, takes the focus and selects the whole text.
    void Start();
    // True once the edit has ended and the editor is closing.
    bool IsClosing() const { return m_closing; }
    // True once Esc dropped the edit.
    bool Cancelled() const { return m_cancelled; }

protected:
    // A key press that reached the editor. Each editor maps it to its rules.
    void keyPressEvent(QKeyEvent* event) override = 0;
    // The focus went elsewhere: the edit ends (the editor decides how).
    virtual void FocusLost() = 0;
    // A paste is about to happen (a key or the context menu); true when the
    // editor's owner took it, and the editor pastes nothing itself.
    virtual bool BeforePaste() { return false; }
    // Text an input method commits, as the characters it types: whether it
    // may be typed, and what follows once it was.
    virtual bool AcceptsCommit(const QString& /*text*/) { return true; }
    // After typed or inserted text.
    virtual void AfterCommit() {}

    // The edit control's own handling of a key.
    void DefaultKey(QKeyEvent* event) { QLineEdit::keyPressEvent(event); }

    // The cell the editor is over.
    CellPos At() const { return CellPos{m_row, m_column}; }
    // Carries out what the editor's rules chose for a key: Move edits another
    // cell, Store hands the text to the list (and moves on when the rules
    // name another cell), Cancel drops the edit and gives the focus to the
    // list, which closes the editor. False for Default: the key is not
    // handled yet.
    bool Carry(const EditorAction& action);
    // The character a key types (Tab, Enter and Esc included) goes through
    // the editor's character rules; one that they leave to the edit control
    // is typed (TypeCharacter). A key that types nothing is the edit
    // control's.
    using CharRules = std::function<EditorAction(char ch, KeyModifiers mods, CellPos at)>;
    void TypeKey(QKeyEvent* event, const CharRules& rules);

    // Asks the list to edit another cell; the list keeps this editor when
    // that cell cannot be edited.
    virtual void MoveTo(CellPos /*to*/) {}
    // The text a Store action hands to the list.
    virtual std::string StoredText() { return FinalText(); }
    // Esc dropped the edit; before the list takes the focus the editor may
    // put things back.
    virtual void OnCancel() {}
    // A character the rules leave to the edit control: it is typed.
    virtual void TypeCharacter(QKeyEvent* event, char /*ch*/) { DefaultKey(event); }

    // The character a key press types, as the platform's character message
    // carries it: Tab, Enter, Esc and Backspace as control characters, a
    // printable ASCII character as itself, any other printable text as
    // kNonAsciiChar; 0 for none.
    static constexpr char kNonAsciiChar = char(0x80);
    static char CharOf(const QKeyEvent& event);
    // Widens the editor to the text's width in its font plus 5 pixels when
    // it is narrower, not past the list's client right edge.
    void WidenToText(const std::string& text);
    // Hands the end of the edit to the list.
    void Store(const std::optional<std::string>& text);
    // Closes the editor: it hides and is deleted once control returns to
    // the event loop.
    void Close();

    bool event(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    ReportListView& m_list;
    int32_t m_row;
    int32_t m_column;
    std::string m_initialText;
    CodePageLimitValidator* m_limit = nullptr;
    bool m_closing = false;
    bool m_cancelled = false;
};

} // namespace qv
