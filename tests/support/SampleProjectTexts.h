#pragma once
// What a user types into a small plant project (a program name, comments,
// a value table's name, a print header), in simplified and in traditional
// characters. These are the user's data that the display switch converts,
// not texts of the program: each test writes them into a project in the
// code page that project is held in.
#include "platform/CodePage.h"

#include <string>

namespace qv::test {

struct SampleText {
    const char* simplified; // UTF-8
    const char* traditional;

    std::string Simplified(CodePage cp) const { return FromUtf8(simplified, cp); }
    std::string Traditional(CodePage cp) const { return FromUtf8(traditional, cp); }
};

namespace sample {
inline constexpr SampleText kConveyor{"输送线", "輸送線"};
inline constexpr SampleText kConveyorStart{"输送线启动", "輸送線啟動"};
inline constexpr SampleText kInputStartRow{"*输入X0启动", "*輸入X0啟動"};
inline constexpr SampleText kThermalRelay{"热继电器", "熱繼電器"};
inline constexpr SampleText kMotorSpeed{"马达转速", "馬達轉速"};
inline constexpr SampleText kTemperatureSetting{"温度设定", "溫度設定"};
inline constexpr SampleText kHighAlarmOutput{"上限报警输出", "上限報警輸出"};
inline constexpr SampleText kPageHeader{"页首", "頁首"};
inline constexpr SampleText kTemperatureTable{"温度表", "溫度表"};
inline constexpr SampleText kEmergencyStop{"急停", "急停"};
inline constexpr SampleText kEmergencyStopButton{"急停按钮", "急停按鈕"};
} // namespace sample

} // namespace qv::test
