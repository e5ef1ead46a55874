/*
 * Checks how monitor records become an image that display code can read. MonitorStoreOperand turns
 * a record name into an operand and a width, and the store publishes the values under them for
 * ReadSimOperand to find.
 */
#include "monitor/MonitorImageStore.h"

#include "simulator/SimDisplayImage.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(MonitorImageStore, RecordsAreStoredWithTheirWidths) {
    struct StoreCase {
        const char* name;
        const char* operand;
        int32_t width;
    };
    const MonitorModel model = MonitorModelOfFamily(0);
    // Width 0 marks a bit. The prefix decides for T5: with \";\" it is the 16-bit value, without
    // it the contact. #D8511 has only 16 bits because no register follows it.
    const StoreCase cases[] = {
        {"#D100", "D100", 32}, {"#D8511", "D8511", 16}, {";T5", "T5", 16},   {"T5", "T5", 0},
        {"T5Z1", "T5Z1", 16},  {"M100", "M100", 0},     {"X007", "X007", 0}, {"D10", "D10", 16},
        {"K4M0", "K4M0", 16},  {"#K8X0", "K8X0", 32},
    };
    for (const StoreCase& c : cases) {
        std::string operand;
        int32_t width = -1;
        MonitorStoreOperand(model, c.name, operand, width);
        EXPECT_EQ(operand, c.operand) << c.name;
        EXPECT_EQ(width, c.width) << c.name;
    }
}

TEST(MonitorImageStore, ReadersSeeThePublishedValues) {
    MonitorImageStore store(MonitorModelOfFamily(0));
    // There is no image before the first Store, so readers must expect null.
    EXPECT_EQ(store.Current(), nullptr);
    store.Store({MakeMonitorValueRecord("#D100", 100000), MakeMonitorValueRecord("X007", 1),
                 MakeMonitorValueRecord(";T5", 1234)});
    const auto image = store.Current();
    ASSERT_NE(image, nullptr);
    int32_t value = 0;
    ASSERT_EQ(ReadSimOperand(*image, "D100", value, 32), 1);
    EXPECT_EQ(value, 100000);
    ASSERT_EQ(ReadSimOperand(*image, "X007", value, 0), 1);
    EXPECT_EQ(value, 1);
    ASSERT_EQ(ReadSimOperand(*image, "T5", value, 16), 1);
    EXPECT_EQ(value, 1234);
}

} // namespace
} // namespace qv
