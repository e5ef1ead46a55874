#pragma once
// A project text shown in an edit field. The field shows the text's bytes
// read in the interface's code page, which cannot show every byte of a text
// from a file of the other code page (those read as '?' or as other
// characters); writing back what the field shows would destroy the text
// though the user changed nothing. This remembers the bytes and what the
// field shows of them, character by character, and gives back the bytes of
// every character the user left as it was: all of them when the text is
// unchanged. Line ends are CR LF in the bytes and one break in the field.
#include <QtCore/QString>

#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace qv {

class KeptBytesText {
public:
    KeptBytesText() = default;
    explicit KeptBytesText(std::string bytes);

    const std::string& Bytes() const { return m_bytes; }
    // The text as the field shows it.
    const QString& Shown() const { return m_shown; }

    // The bytes for what the field holds now: the characters left as they
    // were keep their bytes, the rest are the interface's code page (a
    // character the interface could not show is what it showed).
    std::string BytesOf(const QString& text) const;
    // True when text is a change that keeps characters which the interface
    // could not show: storing it would replace their bytes.
    bool LosesHidden(const QString& text) const;
    // BytesOf; where the change loses hidden characters, the user is asked
    // first whether to replace the text (BytesOf) or keep it as it was
    // (Bytes). keptAnswer, when given, is set to whether the user kept it.
    std::string Take(const QString& text, bool* kept = nullptr) const;

    // An edit field remembers the bytes it shows, for OfField.
    static void SetField(QWidget& field, const std::string& bytes);
    // The bytes SetField gave the field last; nothing when it gave none.
    static std::optional<KeptBytesText> OfField(const QWidget& field);
    // BytesOf for the field's text now, by the bytes the field was given
    // (the text in the interface's code page for a field never given any).
    static std::string FieldBytes(const QWidget& field, const QString& text);
    // The bytes of text, the field's text now, by the bytes the field was
    // given as Take gives them (the text in the interface's code page for a
    // field never given any); the field then holds the bytes taken. shown
    // is set to the text the field should show again when the user kept
    // the text as it was, else left as it is.
    static std::string TakeField(QWidget& field, const QString& text, std::optional<QString>& shown);

private:
    // One character of the bytes (a CR LF pair is one) and its place in
    // the shown text.
    struct Piece {
        size_t byteStart;
        size_t byteLength;
        qsizetype shownStart;
        qsizetype shownLength;
        // Read in the interface's code page, it is no character there.
        bool hidden;
    };
    // The characters of m_shown at the start and at the end that text keeps.
    struct Untouched {
        qsizetype head;
        qsizetype tail;
    };
    Untouched UntouchedOf(const QString& text) const;

    std::string m_bytes;
    QString m_shown;
    std::vector<Piece> m_pieces;
};

} // namespace qv
