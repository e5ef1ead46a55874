#pragma once
// Keeps a multi-line comment edit in the dialogs' comment form: 64 bytes at
// most as written in the project's code page, lines of 16 bytes, the caret
// where the user typed.
#include <QObject>

#include <string>

class QPlainTextEdit;

namespace qv {

class FBDCommentEditor : public QObject {
public:
    explicit FBDCommentEditor(QPlainTextEdit* edit);

    // Shows a comment (without line breaks) wrapped into its lines.
    void SetComment(const std::string& comment);
    // The comment without line breaks.
    std::string Comment() const;

private:
    void OnChanged();
    // The edit's text with "\r\n" line breaks.
    std::string EditBytes() const;

    QPlainTextEdit* m_edit;
    std::string m_shown; // the wrapped text shown, "\r\n" between lines
    bool m_setting = false;
};

} // namespace qv
