// The file choosers' filter lists and the extension a typed name gets.
#include "platform/FileFilter.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(FileFilter, EntriesOfTheList) {
    struct Case {
        const char* filter;
        std::vector<FileFilterEntry> expected;
    };
    const Case cases[] = {
        {"工程文件(*.zrc)|*.zrc||", {{"工程文件(*.zrc)", {"*.zrc"}}}},
        {"工程文件(*.zrc)|*.zrc|所有文件 (*.*)|*.*||",
         {{"工程文件(*.zrc)", {"*.zrc"}}, {"所有文件 (*.*)", {"*.*"}}}},
        // One entry's patterns split by ';', blanks dropped.
        {"Text (*.txt;*.csv)|*.txt; *.csv||", {{"Text (*.txt;*.csv)", {"*.txt", "*.csv"}}}},
        // A list that ends after one bar, or without the closing pair.
        {"Text File(*.txt)|*.txt|Text File(*.csv)|*.csv|",
         {{"Text File(*.txt)", {"*.txt"}}, {"Text File(*.csv)", {"*.csv"}}}},
        {"A|*.a", {{"A", {"*.a"}}}},
        // A text without its pattern field ends the list.
        {"A|*.a|B", {{"A", {"*.a"}}}},
        {"", {}},
        {"||", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseFileFilter(c.filter), c.expected) << c.filter;
}

TEST(FileFilter, ExtensionForATypedName) {
    const FileFilterEntry zrc{"工程文件(*.zrc)", {"*.zrc"}};
    const FileFilterEntry all{"所有文件 (*.*)", {"*.*"}};
    const FileFilterEntry two{"Text", {"*.txt", "*.csv"}};
    const FileFilterEntry odd{"Odd", {"data*.bin"}};
    struct Case {
        const FileFilterEntry* entry;
        const char* defaultExtension;
        const char* expected;
    };
    const Case cases[] = {
        {&zrc, "", "zrc"},    {&all, "*.zrc", "zrc"}, {&all, ".zrc", "zrc"}, {&all, "zrc", "zrc"},
        {&all, "", ""},       {&two, "", "txt"},      {&odd, "csv", "csv"},  {nullptr, "*.zrc", "zrc"},
        {nullptr, "*.*", ""}, {nullptr, "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExtensionForFilter(c.entry, c.defaultExtension), c.expected)
            << (c.entry ? c.entry->text : "none") << " / " << c.defaultExtension;
}

TEST(FileFilter, ExtensionIsAddedOnlyToANameWithoutOne) {
    struct Case {
        const char* path;
        const char* ext;
        const char* expected;
    };
    const Case cases[] = {
        {"/home/u/project", "zrc", "/home/u/project.zrc"},
        {"/home/u/project.zrc", "zrc", "/home/u/project.zrc"},
        {"/home/u/project.old", "zrc", "/home/u/project.old"},
        {"/home/u.v/project", "zrc", "/home/u.v/project.zrc"}, // a dot in a folder does not count
        {"project", "csv", "project.csv"},
        {"project", "", "project"},
        {"/home/u/", "zrc", "/home/u/"},
        {"", "zrc", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WithExtension(c.path, c.ext), c.expected) << c.path;
}

} // namespace
} // namespace qv
