#include "canopen/ui/NetworkPictures.h"

#include "platform/Paths.h"
#include "platform/qt/QtImage.h"

#include <QtCore/QFile>
#include <QtGui/QImage>
#include <QtGui/QPainter>

namespace qv {

namespace {

constexpr int kBuiltInSlaveSide = 47;
const char* const kMasterPictureFile = "eds/bmp/PLC.bmp";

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
