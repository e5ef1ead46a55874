// The traditional Chinese interface speaks as Qt's own dialogs beside it do:
// Taiwan's words, and this field's terms with their meaning.
#include "glossia/GlossiaTableRows.h"

#include <gtest/gtest.h>

#include <string>

namespace qv {
namespace {

TEST(TaiwanWords, NoTraditionalTextUsesAMainlandWordOrATermOfAnotherField) {
    const char* const mainland[] = {"打印", "文件夾", "默認", "軟件", "內存", "網絡", "設置", "保存",
                                    "信息", "字節", "寄存器", "端口", "數據", "程序"};
    // Phrase-table words that would change what a device, register or
    // instruction name means here.
    const char* const otherField[] = {"引數", "擴充套件", "型別", "迴圈右移", "迴圈左移", "程式碼", "重新整理",
                                      "串聯連線", "並聯連線", "許可權", "進位制"};
    // Words that hold one of them by chance: the modem, "within the range there is".
    const std::string beside[] = {"數據機", "內存在"};
    for (const test::TableRow& row : test::EveryTextRow()) {
        std::string tw = row.tw;
        for (const std::string& word : beside)
            for (size_t at = tw.find(word); at != std::string::npos; at = tw.find(word))
                tw.erase(at, word.size());
        for (const char* word : mainland)
            EXPECT_EQ(tw.find(word), std::string::npos) << row.file << ':' << row.line << ' ' << tw;
        for (const char* word : otherField)
            EXPECT_EQ(tw.find(word), std::string::npos) << row.file << ':' << row.line << ' ' << tw;
    }
}

TEST(TaiwanWords, TheWordsOfThePrintAndFileDialogs) {
    struct Case {
        const char* zh;
        const char* tw;
    };
    const Case cases[] = {
        {"打印设置", "列印設定"}, {"打印预览", "列印預覽"}, {"文件夹", "資料夾"},   {"默认", "預設"},
        {"参数设置", "參數設定"}, {"数据寄存器", "資料暫存器"}, {"16位循环右移", "16位循環右移"},
        {"调制解调器", "數據機"},
    };
    for (const Case& c : cases) {
        bool found = false;
        for (const test::TableRow& row : test::EveryTextRow()) {
            if (std::string(row.zh) != c.zh) continue;
            found = true;
            EXPECT_EQ(std::string(row.tw), c.tw) << row.file << ':' << row.line;
        }
        EXPECT_TRUE(found) << c.zh;
    }
}

} // namespace
} // namespace qv
