#pragma once
// Numbers of the link's own texts in the string table (64500 to 64999): texts
// the link windows and procedures show that are not dialog controls.
#include <cstdint>

namespace qv {

inline constexpr int32_t kMsgInvalidModuleAddress = 64500; // "请输入有效的IP地址!"
// The weekday names, Sunday first: kTextSunday + 0 to 6.
inline constexpr int32_t kTextSunday = 64501; // "星期日"
// Host name lookup failures of the connect procedure.
inline constexpr int32_t kMsgHostNotFound = 64510;     // "无法定位到主机\n"
inline constexpr int32_t kMsgHostWithoutRoute = 64511; // "无路由记录\n"
inline constexpr int32_t kMsgLookupFailed = 64512;     // "函数调用出错，代码: %ld\n"

} // namespace qv
