// The network view's kept pictures of node ids and labels paint what laying
// out their texts paints, and follow a label that changes.
#include "canopen/ui/NetworkPictures.h"
#include "../NetworkTestNodes.h"
#include "canopen/NetworkLayout.h"
#include "canopen/NetworkPainter.h"
#include "platform/qt/QtDrawContext.h"
#include "support/RecordingDrawContext.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace qv::test {
namespace {

constexpr int32_t kWidth = 800;

// The view's pictures without the kept texts: every text is laid out.
class TextsDrawn : public NodePictures {
public:
    explicit TextsDrawn(NodePictures& pictures) : m_pictures(pictures) {}
    const Image* MasterPicture() override { return m_pictures.MasterPicture(); }
    const Image* SlavePicture(const std::string& path) override { return m_pictures.SlavePicture(path); }
    NodeLayoutSizes LayoutSizes() override { return m_pictures.LayoutSizes(); }

private:
    NodePictures& m_pictures;
};

QImage Paint(const std::vector<CNetworkNode>& nodes, NodePictures& pictures) {
    QImage image(kWidth, 700, QImage::Format_RGB32);
    QPainter painter(&image);
    QtDrawContext dc(painter);
    DrawNetwork(dc, nodes, kWidth, pictures, std::nullopt);
    return image;
}

// The largest difference of one colour channel between the two paintings,
// and how many pixels of the first are not white.
std::pair<int, int> Compare(const QImage& a, const QImage& b) {
    int most = 0;
    int inked = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                             std::abs(qBlue(p) - qBlue(q))});
            if (p != qRgb(255, 255, 255)) ++inked;
        }
    return {most, inked};
}

TEST(NetworkPictures, KeptTextsPaintAsTheTextsAndFollowAChangedLabel) {
    std::vector<CNetworkNode> nodes = TestNetwork(1, {2, 3, 4, 5, 127});
    nodes[1].eds.productName = "IO Module";
    nodes[2].eds.productName = "Temperature Controller with display";
    // A device name as an EDS file gives it (device data, not a text of
    // the program), in Chinese so that the kept pictures hold CJK glyphs.
    nodes[3].eds.productName = "温度控制器";
    nodes[4].eds.productName = "";
    nodes[2].selected = 1;
    NetworkPictures pictures({});
    LayoutNodes(nodes, kWidth, pictures.LayoutSizes());
    TextsDrawn drawn(pictures);

    const QImage first = Paint(nodes, pictures);
    const auto [most, inked] = Compare(first, Paint(nodes, drawn));
    EXPECT_LE(most, 2);
    EXPECT_GT(inked, 0);
    EXPECT_EQ(Paint(nodes, pictures), first) << "a repaint from the kept pictures";
    // Only the master's name and id are laid out on a repaint.
    RecordingDrawContext recorded;
    DrawNetwork(recorded, nodes, kWidth, pictures, std::nullopt);
    EXPECT_EQ(recorded.texts, (std::vector<std::string>{nodes[0].name, "001"}));

    nodes[1].eds.productName = "Valve island 12";
    nodes[1].nodeId = 9;
    const QImage changed = Paint(nodes, pictures);
    EXPECT_NE(changed, first);
    EXPECT_LE(Compare(changed, Paint(nodes, drawn)).first, 2);
}

} // namespace
} // namespace qv::test
