#pragma once
// The check of the maximum-columns setting: a program's rows may hold from
// the width its widest box or comparison contact needs (at least 5) up to
// 100 columns.
#include <cstdint>
#include <string>

namespace qv {

class CLadderProgram;

struct MaxColumnsRefusal {
    int32_t messageId = 0; // 0: accepted; 62922 below the minimum, 62921 above the maximum
    int32_t limit = 0;     // the limit the message names
};

// The smallest column count the program's boxes and comparison contacts fit.
int32_t MinimumColumns(const CLadderProgram& program);
MaxColumnsRefusal CheckMaxColumns(uint32_t columns, int32_t minimum);
// The message text of a refusal, formatted with its limit; "" when accepted.
std::string MaxColumnsMessage(const MaxColumnsRefusal& refusal);

} // namespace qv
