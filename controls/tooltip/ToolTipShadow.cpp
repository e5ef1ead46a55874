#include "controls/tooltip/ToolTipShadow.h"

#include "controls/markup/MarkupValues.h"

#include <algorithm>

namespace qv {

void BoxBlur(std::vector<uint8_t>& values, int32_t w, int32_t h, int32_t bw, int32_t bh) {
    if (w <= 0 || h <= 0 || bw <= 0 || bh <= 0) return;
    const int32_t pw = w + bw - 1;
    const int32_t ph = h + bh - 1;
    // The picture padded with 255 on every side, then running sums along the
    // rows and the columns of those sums.
    std::vector<int32_t> padded(size_t(pw) * size_t(ph), 255);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            padded[size_t(y + bh / 2) * size_t(pw) + size_t(x + bw / 2)] =
                values[size_t(y) * size_t(w) + size_t(x)];
    std::vector<int32_t> rows(size_t(w) * size_t(ph));
    for (int32_t y = 0; y < ph; ++y) {
        const int32_t* src = &padded[size_t(y) * size_t(pw)];
        int32_t sum = 0;
        for (int32_t x = 0; x < bw; ++x)
            sum += src[x];
        for (int32_t x = 0; x < w; ++x) {
            rows[size_t(y) * size_t(w) + size_t(x)] = sum;
            if (x + bw < pw) sum += src[x + bw] - src[x];
        }
    }
    const int32_t area = bw * bh;
    for (int32_t x = 0; x < w; ++x) {
        int32_t sum = 0;
        for (int32_t y = 0; y < bh; ++y)
            sum += rows[size_t(y) * size_t(w) + size_t(x)];
        for (int32_t y = 0; y < h; ++y) {
            values[size_t(y) * size_t(w) + size_t(x)] = uint8_t(sum / area);
            if (y + bh < ph)
                sum += rows[size_t(y + bh) * size_t(w) + size_t(x)] - rows[size_t(y) * size_t(w) + size_t(x)];
        }
    }
}

Image ToolTipShadowImage(const Region& shape, int32_t width, int32_t height, const ToolTipShadowStyle& style,
                         int32_t step) {
    if (width <= 0 || height <= 0) return {};
    const int32_t darken = std::min(style.darkenPercent, 100);
    const int32_t g = MulDiv(255, 100 - darken, 100);
    const auto grey = uint8_t(g + (255 - g) * std::clamp(step, 0, 100) / 100);

    std::vector<uint8_t> mask(size_t(width) * size_t(height), 255);
    int32_t dx = 0;
    int32_t dy = 0;
    int32_t innerW = width;
    int32_t innerH = height;
    if (style.gradient) {
        // The shape shrunk by the blur depths, so that the blurred edge stays
        // within the shape's own size.
        dx = style.depthX | 1;
        dy = style.depthY | 1;
        innerW = std::max(width - dx, 1);
        innerH = std::max(height - dy, 1);
    }
    for (int32_t y = 0; y < innerH; ++y)
        for (int32_t x = 0; x < innerW; ++x) {
            const Point source{x * width / innerW, y * height / innerH};
            if (shape.Contains(source)) {
                const int32_t tx = x + dx / 2;
                const int32_t ty = y + dy / 2;
                if (tx < width && ty < height) mask[size_t(ty) * size_t(width) + size_t(tx)] = grey;
            }
        }
    if (style.gradient) BoxBlur(mask, width, height, dx, dy);

    Image shadow(width, height);
    for (int32_t y = 0; y < height; ++y) {
        uint32_t* row = shadow.Row(y);
        for (int32_t x = 0; x < width; ++x)
            row[x] = uint32_t(255 - mask[size_t(y) * size_t(width) + size_t(x)]) << 24;
    }
    return shadow;
}

} // namespace qv
