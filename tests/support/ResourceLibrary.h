#pragma once
// The resource library as the program loads it (message texts, model names),
// for test programs that show or compare its texts.
#include "platform/ResourceModule.h"

#include <gtest/gtest.h>

#include <string>

namespace qv::test {

// Loads the resource library once for the test program.
inline void UseResourceLibrary() {
    static const bool loaded = [] {
        std::string error;
        return LoadResourceModule(kResourceLibraryName, &error);
    }();
    ASSERT_TRUE(loaded) << "the resource library did not load";
}

// Loads the library before a test program's first test: the text service
// binds to the library loaded when it is first asked. A program registers it
// once, in a file of its own.
class ResourceLibraryEnvironment : public ::testing::Environment {
public:
    void SetUp() override { UseResourceLibrary(); }
};

} // namespace qv::test
