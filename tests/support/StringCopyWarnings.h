#pragma once
// GCC 12 at -O2 reports std::string copies that it inlines into case tables
// as out of bounds (-Warray-bounds, -Wstringop-overflow, -Wstringop-overread,
// -Wrestrict): known false positives of its string diagnostics. A test whose
// table trips them is wrapped in these two macros, so that the warnings stay
// on everywhere else.
#if defined(__GNUC__) && !defined(__clang__)
#define QV_BEGIN_STRING_TABLE                                                                                \
    _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Warray-bounds\"")                      \
        _Pragma("GCC diagnostic ignored \"-Wstringop-overflow\"")                                            \
            _Pragma("GCC diagnostic ignored \"-Wstringop-overread\"")                                        \
                _Pragma("GCC diagnostic ignored \"-Wrestrict\"")
#define QV_END_STRING_TABLE _Pragma("GCC diagnostic pop")
#else
#define QV_BEGIN_STRING_TABLE
#define QV_END_STRING_TABLE
#endif
