/*
 * Lets a field show bytes as text and gives back the original bytes for whatever the user left
 * alone. The constructor cuts the bytes into pieces that tie a byte range to a range of shown
 * characters; an edited text is compared with the shown one from both ends, and only the stretch
 * between is encoded anew. Take asks before characters that could not be shown are replaced. The
 * field functions keep the bytes in a widget property, so SetField comes before the others.
 */
#include "platform/qt/KeptBytesText.h"

#include "platform/CodePage.h"
#include "platform/UiServices.h"
#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/QtText.h"

#include <QtCore/QVariant>
#include <QtWidgets/QWidget>

#include <algorithm>

namespace qv {

namespace {

// "%1 holds characters this interface cannot show; replace it with %2?"
constexpr int32_t kReplaceHiddenText = 70150;
// The field's property holding the bytes it shows.
constexpr char kKeptBytesProperty[] = "qvKeptBytes";

// The field's text in the interface's code page, a break as CR LF.
std::string EncodeShown(QString text) {
    // Existing CR LF pairs are folded first, else the second step would turn them into CR CR LF.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return ToCodePage(text);
}

} // namespace

KeptBytesText::KeptBytesText(std::string bytes) : m_bytes(std::move(bytes)) {
    const std::string_view all(m_bytes);
    size_t at = 0;
    while (at < all.size()) {
        const auto lead = static_cast<unsigned char>(all[at]);
        size_t length = 1;
        // A lead byte at the very end has no partner and stands as a piece of its own.
        if (all.substr(at, 2) == "\r\n" || (IsLeadByte(lead) && at + 1 < all.size())) length = 2;
        const std::string_view bytes = all.substr(at, length);
        const QString shown = bytes == "\r\n" ? QStringLiteral("\n") : ToQString(bytes);
        // A byte that is no character of the code page reads as '?'.
        const bool hidden = lead >= 0x80 && shown.contains(QLatin1Char('?'));
        m_pieces.push_back({at, length, m_shown.size(), shown.size(), hidden});
        m_shown += shown;
        at += length;
    }
}

KeptBytesText::Untouched KeptBytesText::UntouchedOf(const QString& text) const {
    const qsizetype most = std::min(text.size(), m_shown.size());
    qsizetype head = 0;
    while (head < most && text[head] == m_shown[head])
        ++head;
    // The tail may not reach into the head: with "aa" shown and "aaa" typed the head is 2 and the
    // tail 0, so no character is counted twice.
    qsizetype tail = 0;
    while (tail < most - head && text[text.size() - 1 - tail] == m_shown[m_shown.size() - 1 - tail])
        ++tail;
    return {head, tail};
}

std::string KeptBytesText::BytesOf(const QString& text) const {
    if (text == m_shown) return m_bytes;
    // With "abc" shown and "abXc" typed the head is 2 and the tail 1, so the pieces of a, b and c
    // keep their bytes and only X is encoded. A piece the edit cuts through counts as changed as a
    // whole.
    const Untouched untouched = UntouchedOf(text);
    // The whole characters of the start and of the end that stay.
    size_t first = 0;
    while (first < m_pieces.size() &&
           m_pieces[first].shownStart + m_pieces[first].shownLength <= untouched.head)
        ++first;
    size_t last = m_pieces.size();
    while (last > first && m_pieces[last - 1].shownStart >= m_shown.size() - untouched.tail)
        --last;
    const auto pieceBytes = [this](const Piece& piece) {
        // Once the text has changed, a hidden piece yields the encoding of what was shown for it,
        // not its old bytes.
        return piece.hidden ? EncodeShown(m_shown.mid(piece.shownStart, piece.shownLength))
                            : m_bytes.substr(piece.byteStart, piece.byteLength);
    };
    std::string bytes;
    for (size_t i = 0; i < first; ++i)
        bytes += pieceBytes(m_pieces[i]);
    const qsizetype headEnd =
        first > 0 ? m_pieces[first - 1].shownStart + m_pieces[first - 1].shownLength : 0;
    const qsizetype tailLength = last < m_pieces.size() ? m_shown.size() - m_pieces[last].shownStart : 0;
    bytes += EncodeShown(text.mid(headEnd, text.size() - tailLength - headEnd));
    for (size_t i = last; i < m_pieces.size(); ++i)
        bytes += pieceBytes(m_pieces[i]);
    return bytes;
}

bool KeptBytesText::LosesHidden(const QString& text) const {
    if (text == m_shown) return false;
    const Untouched untouched = UntouchedOf(text);
    const qsizetype changedEnd = m_shown.size() - untouched.tail;
    return std::any_of(m_pieces.begin(), m_pieces.end(), [&](const Piece& piece) {
        // A hidden piece wholly inside the changed stretch was taken out by the user, so it needs
        // no question: "a?b" edited to "ab" has head 1 and tail 1, and the piece between them is
        // gone.
        const bool removed =
            piece.shownStart >= untouched.head && piece.shownStart + piece.shownLength <= changedEnd;
        return piece.hidden && !removed;
    });
}

std::string KeptBytesText::Take(const QString& text, bool* kept) const {
    if (kept) *kept = false;
    if (!LosesHidden(text)) return BytesOf(text);
    const QString question = ResourceText(kReplaceHiddenText).arg(m_shown, text);
    if (Ui().MessageBox(ToCodePage(question), {}, MsgBox::YesNo | MsgBox::IconQuestion) == MsgBox::IdYes)
        return BytesOf(text);
    // Any answer but Yes drops the whole edit, and the flag tells the caller that the field's text
    // no longer matches the bytes.
    if (kept) *kept = true;
    return m_bytes;
}

void KeptBytesText::SetField(QWidget& field, const std::string& bytes) {
    field.setProperty(kKeptBytesProperty, QByteArray(bytes.data(), qsizetype(bytes.size())));
}

std::string KeptBytesText::FieldBytes(const QWidget& field, const QString& text) {
    const std::optional<KeptBytesText> given = OfField(field);
    // A field that was given no bytes is compared with an empty text, so everything typed is
    // encoded.
    return given ? given->BytesOf(text) : KeptBytesText().BytesOf(text);
}

std::string KeptBytesText::TakeField(QWidget& field, const QString& text, std::optional<QString>& shown) {
    const std::optional<KeptBytesText> given = OfField(field);
    if (!given) return KeptBytesText().BytesOf(text);
    bool kept = false;
    std::string bytes = given->Take(text, &kept);
    // After a refusal the caller gets the old text to show again; otherwise the new bytes become
    // the base for the next edit.
    if (kept)
        shown = given->Shown();
    else
        SetField(field, bytes);
    return bytes;
}

std::optional<KeptBytesText> KeptBytesText::OfField(const QWidget& field) {
    const QVariant bytes = field.property(kKeptBytesProperty);
    // A property set to empty bytes is still valid, so only a field never given bytes ends here.
    if (!bytes.isValid()) return std::nullopt;
    return KeptBytesText(bytes.toByteArray().toStdString());
}

} // namespace qv
