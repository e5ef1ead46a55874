/*
 * Checks the sizes, fonts and zoom steps that the ladder view derives from one zoom factor.
 * Metrics and fonts are computed from the factor passed in, while the current factor itself sits
 * in the shared settings. Stepping relies on the caller asking CanZoomIn or CanZoomOut before it
 * takes a step.
 */
#include "editors/ladder/LadderZoom.h"

#include "core/services/PzSettings.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

struct ZoomCase {
    float zoom;
    int32_t cellWidth, rowHeight, pitch, commentLine, stepWithComments, fontHeight;
};

TEST(LadderZoom, MetricsFollowTheZoom) {
    // Halves of the cell width go up (0.5 x 73 = 36.5 gives 37); the step of
    // an element row with comments is not always twice the pitch.
    const ZoomCase cases[] = {
        {0.5f, 37, 48, 29, 9, 58, 8},       {0.7f, 51, 66, 40, 13, 81, 11},
        {1.0f, 73, 94, 58, 18, 116, 16},    {1.5f, 110, 143, 88, 27, 175, 24},
        {2.0f, 146, 189, 116, 36, 233, 32},
    };
    for (const ZoomCase& c : cases) {
        const LadderMetrics m = LadderMetricsAt(c.zoom);
        EXPECT_EQ(m.cellWidth, c.cellWidth) << c.zoom;
        EXPECT_EQ(m.rowHeight, c.rowHeight) << c.zoom;
        EXPECT_EQ(m.leftMargin, c.rowHeight) << c.zoom;
        EXPECT_EQ(m.rowPitch, c.pitch) << c.zoom;
        EXPECT_EQ(m.commentLineHeight, c.commentLine) << c.zoom;
        // Scaled on its own and not doubled from the rounded pitch: at 1.5 it is 175, against 2 x
        // 88 = 176.
        EXPECT_EQ(LadderElementRowStep(c.zoom, true), c.stepWithComments) << c.zoom;
        EXPECT_EQ(LadderElementRowStep(c.zoom, false), c.pitch) << c.zoom;
        EXPECT_EQ(LadderFontHeight(c.zoom, 96), c.fontHeight) << c.zoom;
    }
}

TEST(LadderZoom, CellFontIsTimesAtTheWeightAsked) {
    const Font screen = LadderCellFont(1.0f, 96, 400);
    EXPECT_EQ(screen.face, "Times New Roman");
    EXPECT_EQ(screen.height, 16);
    EXPECT_EQ(screen.weight, 400);
    // The height grows with the resolution: 16 x 600 / 96 = 100.
    EXPECT_EQ(LadderCellFont(1.0f, 600, 700).height, 100); // a printer's 600 dpi
    EXPECT_EQ(LadderCellFont(1.0f, 600, 700).weight, 700);
}

TEST(LadderZoom, StepsStopAtTheLimitsAndFollowTheComboItems) {
    EXPECT_FALSE(CanZoomIn(2.0f));
    EXPECT_TRUE(CanZoomOut(2.0f));
    EXPECT_FALSE(CanZoomOut(0.5f));
    EXPECT_TRUE(CanZoomIn(0.5f));
    // Items lie 0.1 apart from 0.5 on, so 1.0 is item 5 and 2.0 is item 15.
    EXPECT_EQ(ZoomComboItem(0.5f), 0);
    EXPECT_EQ(ZoomComboItem(1.0f), 5);
    EXPECT_EQ(ZoomComboItem(2.0f), 15);

    // Fifteen steps up from 0.5 end exactly at the last item, and no further.
    float zoom = 0.5f;
    // Five more rounds than there are steps, so the limit check has to hold even after fifteen
    // float additions.
    for (int i = 0; i < 20; ++i)
        if (CanZoomIn(zoom)) zoom = ZoomedIn(zoom);
    EXPECT_EQ(ZoomComboItem(zoom), 15);
    EXPECT_FALSE(CanZoomIn(zoom));
    for (int i = 0; i < 20; ++i)
        if (CanZoomOut(zoom)) zoom = ZoomedOut(zoom);
    EXPECT_EQ(ZoomComboItem(zoom), 0);
}

TEST(LadderZoom, TheSharedFactorIsKeptInsideItsRange) {
    // The factor lives in the shared settings, so it is put back at the end; otherwise later tests
    // would start with 0.5.
    const float saved = LadderZoomFactor();
    SetLadderZoomFactor(1.3f);
    EXPECT_FLOAT_EQ(Pz().ladderZoom, 1.3f);
    SetLadderZoomFactor(7.0f);
    EXPECT_FLOAT_EQ(LadderZoomFactor(), 2.0f);
    SetLadderZoomFactor(0.1f);
    EXPECT_FLOAT_EQ(LadderZoomFactor(), 0.5f);
    SetLadderZoomFactor(saved);
}

} // namespace
} // namespace qv
