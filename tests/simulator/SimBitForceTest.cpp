// Forcing a bit in the simulator's memory image.
#include "simulator/SimBitForce.h"

#include <gtest/gtest.h>

#include <map>

namespace qv {
namespace {

// An image of named values whose event may stay busy.
class FakeImage : public SimulatedImage {
public:
    // Notes the timeout before answering, so the wait asked for can be checked; a busy image
    // returns false at once.
    bool AcquireImage(int32_t timeoutMs) override {
        waited = timeoutMs;
        return !busy;
    }
    void ReleaseImage() override { ++releases; }
    // Indexing the map adds a missing device with the value 0.
    int32_t ReadOperand(const std::string& device) override { return values[device]; }
    void WriteOperand(const std::string& device, int32_t value) override { values[device] = value; }

    std::map<std::string, int32_t> values;
    bool busy = false;
    int32_t waited = 0;
    int32_t releases = 0;
};

TEST(BitForcingInTheSimulator, InvertsTheOperandAndLeavesABusyImageAlone) {
    FakeImage image;
    // 5 rather than 1: a non-zero value counts as on, so the first force writes 0 and the second
    // turns that into 1.
    image.values["Y1"] = 5;
    EXPECT_EQ(ForceBitInSimulator("Y1", image), ForceResult::Forced);
    EXPECT_EQ(image.values["Y1"], 0);
    EXPECT_EQ(ForceBitInSimulator("Y1", image), ForceResult::Forced);
    EXPECT_EQ(image.values["Y1"], 1);
    EXPECT_EQ(image.waited, kSimulatedImageWaitMs);
    EXPECT_EQ(image.releases, 2);

    // The 1 left by the second force must survive the failed wait.
    image.busy = true;
    EXPECT_EQ(ForceBitInSimulator("Y1", image), ForceResult::TimedOut);
    EXPECT_EQ(image.values["Y1"], 1);
    EXPECT_EQ(image.releases, 2) << "an image not acquired is not released";
}

} // namespace
} // namespace qv
