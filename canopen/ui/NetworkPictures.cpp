#include "canopen/ui/NetworkPictures.h"

#include "platform/Paths.h"
#include "platform/qt/QtDrawContext.h"
#include "platform/qt/QtImage.h"

#include <QtCore/QFile>
#include <QtGui/QImage>
#include <QtGui/QPainter>

namespace qv {

namespace {

constexpr int kBuiltInSlaveSide = 47;
const char* const kMasterPictureFile = "eds/bmp/PLC.bmp";
constexpr size_t kMaxTextPictures = 1024;

} // namespace

NetworkPictures::NetworkPictures(std::string programDir)
    : m_programDir(std::move(programDir)), m_builtInSlave(BuiltInSlavePicture()) {}

const Image* NetworkPictures::MasterPicture() {
    return Load(JoinPath(m_programDir, kMasterPictureFile));
}

const Image* NetworkPictures::SlavePicture(const std::string& path) {
    if (path.empty()) return &m_builtInSlave;
    return Load(path);
}

NodeLayoutSizes NetworkPictures::LayoutSizes() {
    // The master's layout picture is 48 x 48. The slaves' is 68 x 48: their
    // label runs 16 pixels past the rectangle on each side, which then holds
    // its lines of 10 label characters (10 pixels each), and a selected
    // slave shows the selection fill beside its 47-pixel picture.
    return NodeLayoutSizes{Size{48, 48}, Size{68, 48}};
}

const Image* NetworkPictures::TextPicture(const std::string& text, const Font& font, Size box,
                                          unsigned format) {
    if (box.cx <= 0 || box.cy <= 0) return nullptr;
    TextKey key{text, font.face, font.height, font.width, font.weight, font.italic, box.cx, box.cy, format};
    if (const auto it = m_texts.find(key); it != m_texts.end()) return &it->second;
    // Names come and go as nodes are edited; the pictures of a full network
    // stay well below this.
    if (m_texts.size() >= kMaxTextPictures) m_texts.clear();
    // Laid out on the white page as the view draws it, so that the glyphs'
    // edges shade as they do there; each pixel then becomes black with the
    // darkness it took as its alpha, which over the page gives it back.
    QImage canvas(box.cx, box.cy, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        QtDrawContext dc(painter);
        dc.SetTextColour(Rgb(0, 0, 0));
        dc.SetBackgroundMode(BackgroundMode::Transparent);
        dc.SetFont(font);
        dc.DrawText(text, {0, 0, box.cx, box.cy}, format);
    }
    Image picture(box.cx, box.cy);
    for (int y = 0; y < box.cy; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
        for (int x = 0; x < box.cx; ++x) {
            const int light = (qRed(row[x]) + qGreen(row[x]) + qBlue(row[x])) / 3;
            picture.SetPixel(x, y, uint32_t(255 - light) << 24);
        }
    }
    return &m_texts.emplace(std::move(key), std::move(picture)).first->second;
}

const Image* NetworkPictures::Load(const std::string& path) {
    auto it = m_files.find(path);
    if (it == m_files.end()) {
        const QImage file(QFile::decodeName(QByteArray::fromStdString(path)));
        std::optional<Image> picture;
        if (!file.isNull()) picture = ImageFromQImage(file);
        it = m_files.emplace(path, std::move(picture)).first;
    }
    return it->second ? &*it->second : nullptr;
}

Image NetworkPictures::BuiltInSlavePicture() {
    // A grey module with a dark frame, a row of terminals along its top and
    // a status lamp: a generic field device.
    Image picture(kBuiltInSlaveSide, kBuiltInSlaveSide, PixelRgb(255, 255, 255));
    QImage canvas = WrapImage(picture);
    QPainter painter(&canvas);
    painter.setPen(QColor(64, 64, 64));
    painter.setBrush(QColor(192, 192, 192));
    painter.drawRect(4, 8, 38, 34);
    painter.setBrush(QColor(96, 96, 96));
    for (int x = 8; x <= 36; x += 7)
        painter.drawRect(x, 3, 4, 5);
    painter.setBrush(QColor(0, 160, 0));
    painter.drawEllipse(33, 33, 5, 5);
    painter.setPen(QColor(255, 255, 255));
    painter.drawLine(9, 16, 36, 16);
    painter.drawLine(9, 22, 36, 22);
    painter.drawLine(9, 28, 28, 28);
    painter.end();
    // Drawn as a bitmap without alpha.
    for (int32_t y = 0; y < picture.Height(); ++y)
        for (int32_t x = 0; x < picture.Width(); ++x)
            picture.SetPixel(x, y, picture.Pixel(x, y) & 0x00FFFFFFu);
    return picture;
}

} // namespace qv
