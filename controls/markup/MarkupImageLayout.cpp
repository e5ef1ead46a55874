// Images of the mark-up: bitmaps, icons and strips of frames (animated when
// they have a speed), named by the handles of registered images or loaded
// from files, placed in the line and drawn with their effects and shadows.
#include "controls/markup/CMarkupRenderer.h"
#include "controls/markup/ImageHandles.h"
#include "controls/markup/MarkupScanner.h"
#include "controls/markup/MarkupTags.h"

#include <algorithm>
#include <optional>

namespace qv {

// Gathered attributes of one image tag. The size starts as 100 percent both ways, so a tag without
// "width" and "height" keeps the natural size; a frame size of 0 means that it is worked out from
// the image.
struct CMarkupRenderer::ImageAttrs {
    int32_t index = 0;
    int32_t resource = 0;
    int32_t libraryResource = 0;
    uint32_t handle = 0;
    std::string file;
    std::string library;
    Colour mask = Rgb(255, 0, 255);
    bool useMask = false;
    uint32_t style = 0;
    uint32_t hotStyle = 0;
    int32_t frameWidth = 0;
    int32_t frameHeight = 0;
    int32_t width = 100;
    int32_t height = 100;
    bool widthPercent = true;
    bool heightPercent = true;
    int32_t speed = 0;
};

namespace {

// The platform's icon size, of which an icon's percentage size is taken.
constexpr int32_t kSystemIconSize = 32;

// A percentage is taken of the natural size, anything else is the size itself: a value of 50 on a
// natural 32 gives 16 as a percentage and 50 without.
int32_t Scaled(int32_t natural, int32_t value, bool percent) {
    return percent ? MulDiv(natural, value, 100) : value;
}

} // namespace

// Runs in both passes. Measuring only reserves room through PlaceInline, which then returns false;
// drawing takes the same path and paints at the point PlaceInline sets. The early returns must
// come out alike in both passes, or the drawn lines no longer match their records.
void CMarkupRenderer::LayOutImage(Stretch& s, int32_t kindValue, std::string_view attributes) {
    const auto kind = MarkupTagKind(kindValue);
    const MarkupValueContext ctx = ValueContext();
    ImageAttrs a;
    const auto effects = [this](const std::string& letters) {
        uint32_t flags = 0;
        for (char c : letters) {
            if (c == 'g') flags |= ImageEffect::Grey;
            if (c == 'd') flags |= ImageEffect::Darken;
            if (c == 'l') flags |= ImageEffect::Lighten;
            // With both offsets at 0 the shadow would not show beside the image, so the letter
            // adds no flag.
            if (c == 's' && (m_settings.shadowOffsetX != 0 || m_settings.shadowOffsetY != 0))
                flags |= m_settings.softShadow ? ImageEffect::SoftShadow : ImageEffect::Shadow;
        }
        return flags;
    };
    for (const MarkupAttribute& attr : ParseMarkupAttributes(attributes)) {
        const std::string& n = attr.name;
        const std::string& v = attr.value;
        if (n == "index") {
            a.index = ParseMarkupLength(v, a.index, false, ctx);
        } else if (n == "idres") {
            a.resource = ParseMarkupLength(v, a.resource, false, ctx);
        } else if (n == "iddll") {
            a.libraryResource = ParseMarkupLength(v, a.libraryResource, false, ctx);
        } else if (n == "handle") {
            a.handle = ParseMarkupNumber(v, a.handle);
        } else if (n == "file") {
            if (!v.empty()) a.file = v;
        } else if (n == "srcdll") {
            if (!v.empty()) a.library = v;
        } else if (n == "mask") {
            a.mask = ParseMarkupColour(v, a.mask, ctx);
            a.useMask = true;
        } else if (n == "style") {
            // Sets the hot style too, so that a tag with only "style" looks the same when hovered.
            // A "hotstyle" counts only when it follows "style"; placed before, it is overwritten
            // here.
            a.style = a.hotStyle = effects(v);
        } else if (n == "hotstyle") {
            a.hotStyle = effects(v);
        } else if (n == "cx") {
            a.frameWidth = ParseMarkupLength(v, a.frameWidth, false, ctx);
        } else if (n == "cy") {
            a.frameHeight = ParseMarkupLength(v, a.frameHeight, false, ctx);
        } else if (n == "width") {
            a.widthPercent = !v.empty() && v.back() == '%';
            a.width = ParseMarkupLength(v, a.width, false, ctx);
        } else if (n == "height") {
            a.heightPercent = !v.empty() && v.back() == '%';
            a.height = ParseMarkupLength(v, a.height, false, ctx);
        } else if (n == "speed") {
            a.speed = ParseMarkupLength(v, a.speed, false, ctx);
        }
    }
    if (a.resource == 0 && a.libraryResource == 0 && a.handle == 0 && a.file.empty()) return;
    const Image image = LoadImage(a);
    if (image.IsEmpty()) return;

    // Both styles count, whichever is in use, so that the room taken stays the same when the link
    // becomes hovered and the text does not shift.
    const bool shadow = ((a.style | a.hotStyle) & (ImageEffect::Shadow | ImageEffect::SoftShadow)) != 0;
    const int32_t extraX = shadow ? m_settings.shadowOffsetX : 0;
    const int32_t extraY = shadow ? m_settings.shadowOffsetY : 0;
    // ApplyLink only ever raises the link number, so after a link ends the number still names it.
    // Without the check of the link kind, images after a hovered link would turn hot with it.
    const bool hot = m_style.linkKind != MarkupLinkKind::None && m_linkCounter == m_hovered;
    uint32_t flags = hot ? a.hotStyle : a.style;
    // Clears the low eight effect bits and keeps the shadow bits above them.
    if (!m_settings.coloursEnabled) flags = (flags & ~0xFFu) | ImageEffect::SingleColour;
    const Colour single = m_settings.coloursEnabled ? m_shadowColour : m_disabledColour;
    const int32_t ox = m_settings.shadowOffsetX;
    const int32_t oy = m_settings.shadowOffsetY;
    const int32_t dx = m_settings.shadowDepthX;
    const int32_t dy = m_settings.shadowDepthY;

    Point at;
    if (kind == MarkupTagKind::Bitmap) {
        const int32_t w = Scaled(image.Width(), a.width, a.widthPercent);
        const int32_t h = Scaled(image.Height(), a.height, a.heightPercent);
        // The shadow adds to the room across, but only the image's own height counts for the line
        // height and the vertical place.
        if (PlaceInline(s, w + extraX, h + extraY, h, at))
            m_drawManager.DrawBitmap(*m_dc, at.x, at.y, w, h, &image, a.useMask, a.mask, flags, shadow, ox,
                                     oy, dx, dy, single);
    } else if (kind == MarkupTagKind::Icon) {
        // A registered icon keeps its own size; one from a file is made the
        // size asked for.
        std::optional<IconInfo> icon = MakeIcon(image);
        if (a.handle == 0 || !a.file.empty())
            icon = CDrawManager::StretchIcon(*icon, Scaled(kSystemIconSize, a.width, a.widthPercent),
                                             Scaled(kSystemIconSize, a.height, a.heightPercent));
        if (!icon) return;
        const Size size = CDrawManager::GetIconSize(&*icon);
        if (size.cx <= 0 || size.cy <= 0) return;
        if (PlaceInline(s, size.cx + extraX, size.cy + extraY, size.cy, at))
            m_drawManager.DrawIcon(*m_dc, at.x, at.y, size.cx, size.cy, &*icon, flags, shadow, ox, oy, dx, dy,
                                   single);
    } else {
        int32_t cx = a.frameWidth;
        int32_t cy = a.frameHeight;
        // Without a frame size the frames are squares of the shorter side: a strip of 128 x 16
        // gives 16 x 16 frames, 8 in its one row. With one of the two given, the other follows it.
        if (cx == 0 && cy == 0) cx = cy = std::min(image.Width(), image.Height());
        if (cx == 0) cx = cy;
        if (cy == 0) cy = cx;
        const int32_t perRow = cx > 0 ? image.Width() / cx : 0;
        const int32_t rows = cy > 0 ? image.Height() / cy : 0;
        const int32_t count = perRow * rows;
        int32_t index = a.index;
        if (a.speed > 0) {
            // The measure pass adds a record for each animated strip and the draw pass counts
            // through them in the same order. Both do so before the index is checked, so a strip
            // that is not drawn still uses up its record and later strips keep theirs.
            if (IsMeasure()) {
                m_animations.push_back({a.index, count, 0, a.speed});
            } else {
                ++m_animationCounter;
                if (size_t(m_animationCounter) < m_animations.size())
                    index = m_animations[size_t(m_animationCounter)].frame;
            }
        }
        if (index < 0 || index >= count || perRow <= 0 || rows <= 0) return;
        const int32_t w = Scaled(cx, a.width, a.widthPercent);
        const int32_t h = Scaled(cy, a.height, a.heightPercent);
        if (PlaceInline(s, w + extraX, h + extraY, h + extraY, at))
            m_drawManager.DrawImageListItem(*m_dc, at.x, at.y, w, h, &image, index, cx, cy, a.useMask, a.mask,
                                            flags, shadow, ox, oy, dx, dy, single);
    }
}

Image CMarkupRenderer::LoadImage(const ImageAttrs& a) {
    // The program has no bitmap or icon resources and loads no modules named
    // by a text: "idres", "iddll" and "srcdll" give no image.
    if (a.resource != 0) return {};
    // A file takes precedence over "iddll" and over a handle. Without a loader it gives an empty
    // image, which LayOutImage skips.
    if (!a.file.empty()) return m_imageFileLoader ? m_imageFileLoader(a.file) : Image();
    if (a.libraryResource != 0) return {};
    const Image* registered = FindImageHandle(a.handle);
    return registered ? *registered : Image();
}

// Counts one tick for each animation and moves it on a frame when its ticks are used up: with 3
// ticks per frame every third call changes the frame, and the last frame is followed by frame 0.
// True means that at least one frame changed and a redraw would show it.
bool CMarkupRenderer::AdvanceAnimations() {
    bool changed = false;
    for (MarkupAnimation& anim : m_animations) {
        if (anim.frameCount <= 0) continue;
        if (++anim.tick < anim.ticksPerFrame) continue;
        anim.tick = 0;
        anim.frame = (anim.frame + 1) % anim.frameCount;
        changed = true;
    }
    return changed;
}

} // namespace qv
