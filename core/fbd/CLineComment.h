#pragma once
// A line of free text shown in a band above a network's blocks. The text is
// kept as typed; for display it wraps at 110 columns, a column a byte of the
// text as written in the project's code page (never inside a character),
// 18 pixels a line.
#include "core/element/ViewGeometry.h"

#include <cstdint>
#include <string>

namespace qv {

inline constexpr int32_t kLineCommentColumns = 110;
inline constexpr int32_t kLineCommentLineHeight = 18;

class CLineComment {
public:
    CLineComment() = default;
    virtual ~CLineComment() = default;
    CLineComment(const CLineComment&) = default;
    CLineComment& operator=(const CLineComment&) = default;

    // Stores the text and recomputes the height from its wrapped lines.
    void SetText(const std::string& text);
    std::string GetText() const { return m_text; }
    int32_t GetHeight() const { return m_height; }
    ViewPoint GetPosition() const { return {m_x, m_y}; }
    void SetPosition(int32_t x, int32_t y) {
        m_x = x;
        m_y = y;
    }
    // The y range of two corners meets the comment's rows.
    bool OverlapsYRange(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const;

    // The text with "\r\n" inserted where a line reaches 110 columns; lines
    // receives the number of display lines.
    static std::string WrapText(const std::string& text, int32_t& lines);

    int32_t m_reserved = 0;
    int32_t m_x = 50;
    int32_t m_selected = 0;
    int32_t m_y = 0;
    std::string m_text;
    int32_t m_height = 0;
};

} // namespace qv
