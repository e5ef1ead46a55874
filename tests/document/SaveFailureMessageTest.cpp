// A project that cannot be saved: the message names the file the user chose,
// once, as the file system holds its name, never the temporary file beside
// it, gives the reason in the interface language and shows the warning icon.
#include "ProjectTestSupport.h"

#include "document/MessageText.h"
#include "platform/FileErrorText.h"
#include "platform/ShownPath.h"
#include "support/ResourceLibrary.h"
#include "support/TempDir.h"
#include "support/ui/InterfaceLanguage.h"

#include <cerrno>
#include <sys/stat.h>

namespace qv {
namespace {

using namespace test;

size_t Occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

class SaveFailureMessage : public ProjectTest {
protected:
    void SetUp() override {
        UseResourceLibrary();
        SetResourceStringProvider({});
    }
};

TEST_F(SaveFailureMessage, NamesTheChosenFileOnceWithTheReasonInTheInterfaceLanguage) {
    TempDir dir;
    // A plain file where the folder should be, a folder not there, a name
    // too long for the file system and a file nobody may write: causes that
    // hold also for root. The names carry characters that one code page or
    // the other lacks.
    ASSERT_TRUE(WriteFileAtomically(dir.File("测试"), "a file, no folder"));
    const std::string locked = dir.File("輸送線.zrc");
    ASSERT_TRUE(WriteFileAtomically(locked, "old project"));
    ASSERT_EQ(::chmod(locked.c_str(), 0444), 0);
    const struct {
        const char* what;
        std::string path;
        int error;
        int32_t reasonText;
    } cases[] = {
        {"a plain file for a folder", dir.File("测试/输送线.zrc"), ENOTDIR, 64413},
        {"no such folder", dir.File("コンベア/ｺﾝﾍﾞｱ.zrc"), ENOENT, 64413},
        {"a name too long",
         dir.File(std::string(220, 'n') + std::string("输送线输送线输送线输送线输送线") + ".zrc"),
         ENAMETOOLONG, 64414},
        {"a read-only file", locked, EACCES, 64410},
    };
    for (const InterfaceLanguage& language : kInterfaceLanguages) {
        InterfaceLanguageScope scope(language.language);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(language.name) + ": " + c.what);
            ScriptedUiServices boxes;
            auto doc = NewDocument();
            ProjectRecords records;
            FillProject(*doc, records);
            EXPECT_EQ(doc->WriteProjectFile(c.path, records), 0);
            ASSERT_EQ(boxes.shown.size(), 1u);
            const std::string& message = boxes.shown.front();
            EXPECT_EQ(message, FormatMessageArgs(64401, {QuotedPath(c.path), LoadString(c.reasonText)}));
            EXPECT_EQ(FileErrorReason(c.error), LoadString(c.reasonText));
            const std::string shown = ShownTextToUtf8(message);
            EXPECT_EQ(Occurrences(shown, c.path), 1u) << shown;
            EXPECT_EQ(shown.find("tmp~"), std::string::npos) << shown;
            EXPECT_EQ(boxes.flags.front(), unsigned(MsgBox::Ok | MsgBox::IconWarning));
        }
    }
}

} // namespace
} // namespace qv
