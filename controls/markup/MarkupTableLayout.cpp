// Tables of the mark-up: their records, column widths and row heights,
// spans, borders and background fills, and the layout of rows and cells.
#include "controls/markup/CMarkupRenderer.h"
#include "controls/markup/MarkupScanner.h"
#include "controls/markup/MarkupTableText.h"

#include <algorithm>
#include <numeric>

namespace qv {
namespace {

// A span larger than this is taken as this: a table's record holds a cell
// for every column, and a tooltip text must not be able to ask for millions.
constexpr int32_t kMaxSpan = 256;

// Zero and negative spans become 1, so a cell takes up at least its own column and row.
int32_t ClampSpan(int32_t span) {
    return std::clamp(span, 1, kMaxSpan);
}

// Adds the half-open range from "from" to "to". An end past the vector is cut back, and an empty
// range gives 0.
int32_t Sum(const std::vector<int32_t>& v, size_t from, size_t to) {
    to = std::min(to, v.size());
    return from < to ? std::accumulate(v.begin() + ptrdiff_t(from), v.begin() + ptrdiff_t(to), 0) : 0;
}

// Width (or height) of a table from its column widths (row heights): the
// spacing before each, a pixel between neighbours, and the border allowance.
int32_t TableExtent(const std::vector<int32_t>& sizes, int32_t spacing, int32_t borderAllowance) {
    // For sizes 50 and 30, spacing 2 and allowance 2: 2 + 1 to start with, then 52 and 32, then 2,
    // which makes 89.
    int32_t total = spacing + std::max<int32_t>(int32_t(sizes.size()) - 1, 0);
    for (int32_t v : sizes)
        total += spacing + v;
    return total + borderAllowance;
}

// Room for both sides together. It must stay twice the inset that LayOutTable uses when drawing: a
// double line of width 1 gives 6, matching 3 on each side.
int32_t BorderAllowance(const MarkupStyle& style) {
    return style.borderStyle == MarkupLineStyle::Double ? 6 * style.borderWidth : 2 * style.borderWidth;
}

// The position in the list is the effect number that FillBackground passes on, so the order must
// not change: "solid" is 0 and "metal" 15. A name not listed is read as a number.
int32_t BackgroundEffectByName(std::string_view name, int32_t current, const MarkupValueContext& ctx) {
    static constexpr std::string_view kNames[] = {"solid",      "hgradient",  "vgradient",  "hcgradient",
                                                  "vcgradient", "3hgradient", "3vgradient", "noise",
                                                  "diagshade",  "hshade",     "vshade",     "hbump",
                                                  "vbump",      "softbump",   "hardbump",   "metal"};
    if (name == "transparent") return -1;
    for (size_t i = 0; i < std::size(kNames); ++i)
        if (name == kNames[i]) return int32_t(i);
    return ParseMarkupLength(name, current, false, ctx);
}

// Shares the missing width of a spanning cell among its columns (or rows):
// each gets d / n, and the last (or the first) the remainder.
void ShareSpan(std::vector<int32_t>& sizes, size_t first, size_t count, int32_t needed,
               bool remainderToLast) {
    // A span may reach past the last column; the columns that exist then carry the whole need. The
    // subtraction requires "first" to lie within the vector.
    count = std::min(count, sizes.size() - first);
    if (count == 0) return;
    const int32_t have = Sum(sizes, first, first + count);
    if (have >= needed) return;
    // Sizes 20 and 20 with 55 needed lack 15: each gets 7 and the remaining 1 goes to one end,
    // giving 27 and 28 when it goes to the last.
    const int32_t d = needed - have;
    const int32_t n = int32_t(count);
    for (size_t k = 0; k < count; ++k)
        sizes[first + k] += d / n;
    sizes[remainderToLast ? first + count - 1 : first] += d % n;
}

} // namespace

// Writes the attributes straight into m_style, so callers push a style first or save and restore
// it. Attributes apply in the order written, and the result is the column span, then the row span.
// The table and row callers ignore the result.
std::pair<int32_t, int32_t> CMarkupRenderer::ReadCellAttributes(std::string_view attributes, bool forTable) {
    const MarkupValueContext ctx = ValueContext();
    const bool colours = m_settings.coloursEnabled;
    MarkupStyle& st = m_style;
    // With colours switched off, border colours become the disabled colour, while the background
    // attributes below are skipped altogether.
    const auto colour = [&](const std::string& v, Colour current) {
        return colours ? ParseMarkupColour(v, current, ctx) : m_disabledColour;
    };
    int32_t colSpan = 1;
    int32_t rowSpan = 1;
    for (const MarkupAttribute& a : ParseMarkupAttributes(attributes)) {
        const std::string& n = a.name;
        const std::string& v = a.value;
        if (forTable && n == "cellpadding") {
            st.cellPadding = ParseMarkupLength(v, st.cellPadding, false, ctx);
        } else if (forTable && n == "cellspacing") {
            st.cellSpacing = ParseMarkupLength(v, st.cellSpacing, false, ctx);
        } else if (forTable && n == "background") {
            st.backgroundImage = v;
        } else if (n == "rowspan") {
            rowSpan = ParseMarkupLength(v, 1, false, ctx);
        } else if (n == "colspan") {
            colSpan = ParseMarkupLength(v, 1, false, ctx);
        } else if (n == "border") {
            st.borderWidth = ParseMarkupLength(v, st.borderWidth, false, ctx);
            // Width and line style follow each other: 0 removes the border, and a width without a
            // style makes it solid.
            if (st.borderWidth == 0)
                st.borderStyle = MarkupLineStyle::None;
            else if (st.borderStyle == MarkupLineStyle::None)
                st.borderStyle = MarkupLineStyle::Solid;
        } else if (n == "borderstyle") {
            ParseMarkupBorderStyle(v, st.borderStyle);
            if (st.borderStyle != MarkupLineStyle::None && st.borderWidth == 0) st.borderWidth = 1;
        } else if (n == "bordercolor") {
            st.borderLight = st.borderDark = colour(v, st.borderLight);
        } else if (n == "bordercolorlight") {
            st.borderLight = colour(v, st.borderLight);
        } else if (n == "bordercolordark") {
            st.borderDark = colour(v, st.borderDark);
        } else if (colours && n == "bgcolor") {
            st.backgroundColour = ParseMarkupColour(v, st.backgroundColour, ctx);
            // A colour alone has to switch the fill on, since -1 means no fill. An effect chosen
            // earlier is kept.
            if (st.backgroundEffect == -1) st.backgroundEffect = 0;
        } else if (colours && n == "bgmidcolor") {
            st.backgroundMid = ParseMarkupColour(v, st.backgroundMid, ctx);
        } else if (colours && n == "bgendcolor") {
            st.backgroundEnd = ParseMarkupColour(v, st.backgroundEnd, ctx);
        } else if (colours && n == "bgeffect") {
            st.backgroundEffect = BackgroundEffectByName(v, st.backgroundEffect, ctx);
        } else if (n == "align") {
            if (v.empty() || v == "left") st.align = MarkupAlign::Left;
            if (v == "center") st.align = MarkupAlign::Center;
            if (v == "right") st.align = MarkupAlign::Right;
        } else if (n == "valign") {
            ParseMarkupVAlign(v, st.valign);
        } else if (n == "width") {
            st.width = ParseMarkupLength(v, st.width, false, ctx);
        } else if (n == "height") {
            st.height = ParseMarkupLength(v, st.height, false, ctx);
        }
    }
    // Runs even when no border attribute was given, so borders from the style sheet are evened out
    // too. If style or width is missing, both are cleared. Only a solid table border keeps its
    // width: 4 stays 4 on a table but becomes 1 on a cell, and a double or dashed line gets 1.
    if (st.borderStyle == MarkupLineStyle::None || st.borderWidth == 0) {
        st.borderStyle = MarkupLineStyle::None;
        st.borderWidth = 0;
    } else if (st.borderStyle != MarkupLineStyle::Solid || !forTable) {
        st.borderWidth = 1;
    }
    return {ClampSpan(colSpan), ClampSpan(rowSpan)};
}

// Call this only with an effect of 0 or more: the cast would turn -1 into a huge effect number.
void CMarkupRenderer::FillBackground(const Rect& rect, const MarkupStyle& style) {
    m_drawManager.FillEffect(*m_dc, uint32_t(style.backgroundEffect), rect, style.backgroundColour,
                             style.backgroundMid, style.backgroundEnd, 5, 0);
}

// Runs once in the measure pass and again in the draw pass. Measuring scans the table's size, lays
// out the rows with empty rectangles to fill the cell records, then works out column widths and
// row heights from them. Drawing takes those sizes, spreads spare width, paints background and
// border, and lays out the rows again in their real places. The result is the outer size of the
// table.
Size CMarkupRenderer::LayOutTable(std::string_view text, const Rect& r) {
    // The counter is raised before use, so the first table of a pass gets record 0 only if the
    // counter starts at -1. Both passes must count from the same start, or a table would be drawn
    // with another one's sizes.
    const int32_t index = ++m_tableIndex;
    if (IsMeasure()) {
        const MarkupTableSize size = ScanTableSize(text, [this](std::string_view attributes) {
            // Only the span matters here; the style is put back afterwards.
            const MarkupStyle saved = m_style;
            const int32_t span = ReadCellAttributes(attributes, false).first;
            m_style = saved;
            return span;
        });
        m_tables.emplace_back(size.rows, size.columns);
    }
    // A draw pass meets the tables of the measure pass in the same order;
    // one it does not know is not drawn.
    if (size_t(index) >= m_tables.size()) return {};
    // Nested tables append their records while this one is laid out.
    MarkupTable table = m_tables[size_t(index)];

    PushStyle("table");
    m_styleSheet.Apply("table", m_style, ValueContext());
    // Read after the style sheet, so the tag's own attributes win over the "table" rule.
    ReadCellAttributes(TagAttributeText(text, 0), true);
    UpdateDc();
    // A copy, because the rows and cells write their own values into m_style before the table's
    // values are last used.
    const MarkupStyle tableStyle = m_style;
    const int32_t spacing = tableStyle.cellSpacing;
    const int32_t allowance = BorderAllowance(tableStyle);

    Rect tableRect{r.left, r.top, r.left, r.top};
    Rect inner = tableRect;
    if (!IsMeasure()) {
        int32_t width = TableExtent(table.columnWidths, spacing, allowance);
        const int32_t height = TableExtent(table.rowHeights, spacing, allowance);
        if (width < r.Width()) {
            int32_t d = r.Width() - width;
            // Only columns without a fixed width may grow. If there are none, the loop below does
            // nothing and the table stays narrow.
            int32_t n = int32_t(std::count(table.fixedColumns.begin(), table.fixedColumns.end(), false));
            for (size_t c = 0; c < table.columnWidths.size() && n > 0; ++c) {
                if (table.fixedColumns[c]) continue;
                // Dividing by the columns still to come uses up the spare width exactly: 10 pixels
                // over three columns go out as 3, 3 and 4.
                const int32_t add = d / n;
                table.columnWidths[c] += add;
                d -= add;
                --n;
            }
            width = TableExtent(table.columnWidths, spacing, allowance);
            // The table is still too narrow only if no column could grow, so alignment matters
            // just in that case.
            if (width < r.Width() && tableStyle.align == MarkupAlign::Center)
                tableRect.left += (r.Width() - width) / 2;
            else if (width < r.Width() && tableStyle.align == MarkupAlign::Right)
                tableRect.left = r.right - width;
        }
        tableRect.right = tableRect.left + width;
        tableRect.bottom = tableRect.top + height;
        // The image is used only without a fill effect; the two are not combined.
        if (tableStyle.backgroundEffect == -1 && !tableStyle.backgroundImage.empty())
            DrawBackgroundImage(tableStyle.backgroundImage, tableRect);
        else if (tableStyle.backgroundEffect >= 0)
            FillBackground(tableRect, tableStyle);
        if (tableStyle.borderWidth > 0) {
            const Colour light = m_settings.coloursEnabled ? tableStyle.borderLight : m_disabledColour;
            const Colour dark = m_settings.coloursEnabled ? tableStyle.borderDark : m_disabledColour;
            m_drawManager.DrawRectangle(*m_dc, tableRect, light, dark, tableStyle.borderStyle,
                                        tableStyle.borderWidth);
        }
        // Half of the border allowance, so the cells begin just inside the line and end just
        // before it on the far side.
        const int32_t inset = tableStyle.borderStyle == MarkupLineStyle::Double ? 3 : tableStyle.borderWidth;
        inner = {tableRect.left + inset, tableRect.top + inset, tableRect.right - inset,
                 tableRect.bottom - inset};
    }

    size_t pos = TagEnd(text, 0);
    for (int32_t row = 0; row < table.Rows(); ++row) {
        const size_t start = FindAtTableLevel(text, "<tr", pos);
        if (start == std::string_view::npos) break;
        const size_t end = FindRowEnd(text, start);
        LayOutRow(text.substr(start, end - start), inner, table, row, spacing);
        pos = end + 5;
    }

    Size size{tableRect.Width(), tableRect.Height()};
    if (IsMeasure()) {
        const size_t rows = size_t(table.Rows());
        const size_t columns = size_t(table.Columns());
        // Spans are handled from narrow to wide, so single cells set the widths first and a
        // spanning cell adds only what is lacking. Columns of 30 and 40 under a cell of 100
        // spanning both become 45 and 55. Covered cells carry a span of -1 and match no round.
        for (int32_t span = 1; span <= table.Columns(); ++span)
            for (size_t rr = 0; rr < rows; ++rr)
                for (size_t c = 0; c < columns; ++c) {
                    const MarkupCell& cell = table.cells[rr][c];
                    if (cell.colSpan != span) continue;
                    if (span == 1) {
                        table.columnWidths[c] = std::max(table.columnWidths[c], cell.outerWidth);
                    } else {
                        ShareSpan(table.columnWidths, c, size_t(span), cell.outerWidth, true);
                    }
                    // A cell with a given width fixes all columns it spans, which keeps the draw
                    // pass from widening them.
                    if (cell.fixedWidth)
                        for (size_t k = c; k < std::min(columns, c + size_t(span)); ++k)
                            table.fixedColumns[k] = true;
                }
        // Rows work the same way, except that the remainder goes to the first row of the span.
        for (int32_t span = 1; span <= table.Rows(); ++span)
            for (size_t rr = 0; rr < rows; ++rr)
                for (size_t c = 0; c < columns; ++c) {
                    const MarkupCell& cell = table.cells[rr][c];
                    if (cell.rowSpan != span) continue;
                    if (span == 1)
                        table.rowHeights[rr] = std::max(table.rowHeights[rr], cell.outerHeight);
                    else
                        ShareSpan(table.rowHeights, rr, size_t(span), cell.outerHeight, false);
                }
        size = {TableExtent(table.columnWidths, spacing, allowance),
                TableExtent(table.rowHeights, spacing, allowance)};
    }
    // Stored back by index, since nested tables may have made the vector grow and move its
    // elements in the meantime. The draw pass depends on the spans and sizes saved here.
    m_tables[size_t(index)] = std::move(table);
    PopStyle("table");
    return size;
}

// Matches each cell tag of the row with the next free record. Measuring fills the record and marks
// what its spans cover; drawing works out the cell's rectangle from the finished widths and
// heights.
void CMarkupRenderer::LayOutRow(std::string_view text, const Rect& inner, MarkupTable& table, int32_t row,
                                int32_t spacing) {
    PushStyle("tr");
    m_styleSheet.Apply("tr", m_style, ValueContext());
    ReadCellAttributes(TagAttributeText(text, 0), false);
    UpdateDc();

    const int32_t columns = table.Columns();
    const int32_t rows = table.Rows();
    auto& cells = table.cells[size_t(row)];
    int32_t i = 0;
    size_t pos = TagEnd(text, 0);
    for (;;) {
        const size_t start = FindAtTableLevel(text, "<td", pos);
        if (start == std::string_view::npos) break;
        const size_t end = FindCellEnd(text, start);
        // Moves at least past the "<td" just found, so the loop advances even if the cell end lies
        // no further on.
        pos = std::max(end, start + 3);
        // A covered record belongs to a cell further left or in a row above, so the next cell tag
        // moves on to the first free column.
        while (i < columns && cells[size_t(i)].IsCovered())
            ++i;
        // Cells beyond the columns the size scan found have no records.
        if (i >= columns) continue;

        MarkupCell& cell = cells[size_t(i)];
        Rect cellRect;
        if (!IsMeasure()) {
            const auto& w = table.columnWidths;
            const auto& h = table.rowHeights;
            // Both upper limits are at least 1 here, because i and row lie within the table.
            const int32_t cs = std::clamp(cell.colSpan, 1, columns - i);
            const int32_t rs = std::clamp(cell.rowSpan, 1, rows - row);
            // With inner.left 10, spacing 2 and widths 50 and 30, the second cell runs from 12 +
            // 53 = 65 to 95. A cell spanning both columns runs from 12 to 12 + 80 + 3, also 95,
            // because it takes in the gap between them. Rows are placed in the same way.
            cellRect.left = inner.left + spacing;
            for (int32_t c = 0; c < i; ++c)
                cellRect.left += spacing + w[size_t(c)] + 1;
            cellRect.right = cellRect.left + Sum(w, size_t(i), size_t(i + cs)) + (spacing + 1) * (cs - 1);
            cellRect.top = inner.top + spacing;
            for (int32_t rr = 0; rr < row; ++rr)
                cellRect.top += spacing + h[size_t(rr)] + 1;
            cellRect.bottom = cellRect.top + Sum(h, size_t(row), size_t(row + rs)) + (spacing + 1) * (rs - 1);
        }
        LayOutCell(text.substr(start, end - start), cellRect, cell);
        if (IsMeasure()) {
            // LayOutCell has just stored the spans as written in the tag. They are cut to the
            // table's edge before the marking below, which would otherwise run past the records.
            cell.colSpan = std::min(cell.colSpan, columns - i);
            cell.rowSpan = std::min(cell.rowSpan, rows - row);
            for (int32_t c = i + 1; c < i + cell.colSpan; ++c)
                cells[size_t(c)].colSpan = cells[size_t(c)].rowSpan = -1;
            // Only the spanning cell's first column is covered in the rows below.
            for (int32_t rr = row + 1; rr < row + cell.rowSpan; ++rr)
                table.cells[size_t(rr)][size_t(i)].colSpan = table.cells[size_t(rr)][size_t(i)].rowSpan = -1;
        }
        // The span saved while measuring also steers the draw pass, so both passes give a tag the
        // same column. The minimum of 1 guarantees progress.
        i += std::max(cell.colSpan, 1);
    }
    PopStyle("tr");
}

// Measuring stores the spans, the content size and the outer size in the record. Drawing paints
// the cell first, then its content on top, and uses the measured height for vertical alignment.
Size CMarkupRenderer::LayOutCell(std::string_view text, const Rect& cellRect, MarkupCell& cell) {
    PushStyle("td");
    m_styleSheet.Apply("td", m_style, ValueContext());
    // Clears any size the style still carries, so that only the cell's own width and height
    // attributes count.
    m_style.width = m_style.height = 0;
    const auto [colSpan, rowSpan] = ReadCellAttributes(TagAttributeText(text, 0), false);
    UpdateDc();
    const MarkupStyle& st = m_style;
    // The room on one side of the content. Measuring adds it twice and drawing takes it off again,
    // so the two must agree.
    const int32_t inset = st.cellPadding + st.borderWidth;

    Rect content;
    if (IsMeasure()) {
        cell.colSpan = colSpan;
        cell.rowSpan = rowSpan;
        // The given width is the least content width; wider content raises it below.
        cell.contentWidth = st.width;
        cell.contentHeight = 0;
        cell.fixedWidth = st.width > 0;
    } else {
        if (st.backgroundEffect >= 0) FillBackground(cellRect, st);
        if (st.borderStyle != MarkupLineStyle::None) {
            const Colour light = m_settings.coloursEnabled ? st.borderLight : m_disabledColour;
            const Colour dark = m_settings.coloursEnabled ? st.borderDark : m_disabledColour;
            m_drawManager.DrawRectangle(*m_dc, cellRect, light, dark, st.borderStyle, 1);
        }
        content = {cellRect.left + inset, cellRect.top + inset, cellRect.right - inset,
                   cellRect.bottom - inset};
        // With 60 pixels of room and content 20 high, the middle starts 20 lower and the bottom 40
        // lower. Top and baseline leave the content at the upper edge.
        if (st.valign == MarkupVAlign::Middle)
            content.top += (content.Height() - cell.contentHeight) / 2;
        else if (st.valign == MarkupVAlign::Bottom)
            content.top = content.bottom - cell.contentHeight;
    }
    // Saved beforehand because st refers to m_style itself, which a table nested in the content
    // would overwrite.
    const int32_t widthAttribute = st.width;
    const int32_t heightAttribute = st.height;
    const Size size = LayOutFlow(text.substr(TagEnd(text, 0)), content, false);
    if (IsMeasure()) {
        cell.contentWidth = std::max(cell.contentWidth, size.cx);
        cell.contentHeight = size.cy;
        // A width of 100 with padding 2 and border 1 gives 106 when the content is narrower. The
        // width attribute thus covers the content without padding and border.
        cell.outerWidth = std::max(cell.contentWidth, widthAttribute) + 2 * inset;
        cell.outerHeight = std::max(cell.contentHeight, heightAttribute) + 2 * inset;
    }
    PopStyle("td");
    return size;
}

void CMarkupRenderer::DrawBackgroundImage(const std::string& source, const Rect& rect) {
    // "file:" alone has five characters, so a source this short cannot name a file.
    if (!m_settings.coloursEnabled || source.size() <= 5) return;
    const size_t colon = source.find(':');
    if (colon == std::string::npos) return;
    std::string name = source.substr(0, colon);
    std::string value = source.substr(colon + 1);
    // Blanks around the colon are dropped: "file : a.bmp" gives "file" and "a.bmp". Blanks before
    // the name or after the value stay.
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    while (!value.empty() && value.front() == ' ')
        value.erase(0, 1);
    // Bitmaps come from files only: the program has no bitmap resources.
    if (name != "file" || !m_imageFileLoader) return;
    const Image image = m_imageFileLoader(value);
    // Checked before the tiled image is made, since that takes its size from the rectangle.
    if (image.IsEmpty() || rect.IsEmpty()) return;
    // The tiles are put together in an image as large as the table, which then goes to the device
    // context in one call.
    Image tiled(rect.Width(), rect.Height());
    m_drawManager.MultipleCopy(tiled, 0, 0, rect.Width(), rect.Height(), image, 0, 0, image.Width(),
                               image.Height());
    m_dc->DrawImage(tiled, {rect.left, rect.top});
}

} // namespace qv
