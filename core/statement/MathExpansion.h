#pragma once
// Expansion of a MATH-family statement (MATH D100=(D1+D2)*D3) into the
// primitive arithmetic statements the controller runs: NOP, one statement per
// reduction of the expression through temporary data registers, NOP. The
// conversion-library binding counts and encodes the parts; the simulator runs
// them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// The mnemonic before the first blank is MATH, DMATH, MATHP, DMATHP, DEMATH
// or DEMATHP (exact case; a text without a blank is never one).
bool IsMathFamilyStatement(std::string_view statement);

// Appends "NOP", the generated statements and "NOP" to parts; the temporary
// data registers count down from temporaryStart (MathTemporaryStart of the
// model the program is for). Returns false,
// leaving parts as they were, when the expression cannot be reduced (an
// unbalanced parenthesis, a function name left without its argument): such a
// statement has no expansion.
bool SplitMathStatement(std::string_view statement, std::vector<std::string>& parts, int32_t temporaryStart);

enum class MathReduction { More, Done, Failed };

// One reduction of the expression: writes at most one generated statement to
// output (empty when the step produced none), rewrites the expression and
// lowers the counter. More while operators or function names remain.
MathReduction ExpandMathExpression(std::string& expression, std::string& output, int32_t& counter, bool pulse,
                                   bool doubleWord, bool floating);

// Index after the nearest + - * / ( ) left of pos, or 0.
size_t FindOperandStart(std::string_view expression, size_t pos);
// Index before the nearest + - * / ( ) right of pos, or the last index.
size_t FindOperandEnd(std::string_view expression, size_t pos);
// Index after the nearest + - * / ( left of the parenthesis at openPos, or 0.
size_t FindFunctionNameStart(std::string_view expression, size_t openPos);

} // namespace qv
