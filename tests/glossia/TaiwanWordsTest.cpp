// The traditional Chinese interface speaks as Qt's own dialogs beside it do:
// Taiwan's words, and this field's terms with their meaning.
#include "glossia/GlossiaTableRows.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace qv {
namespace {

TEST(TaiwanWords, NoTraditionalTextUsesAMainlandWordOrATermOfAnotherField) {
    const char* const mainland[] = {"打印", "文件夾", "默認", "軟件", "內存", "網絡", "設置", "保存", "信息",
                                    "字節", "寄存器", "端口", "數據", "程序", "工程", "撤銷", "新建", "退出",
                                    "工具欄", "幫助", "自定義", "當前", "協議", "訪問權限", "調用", "波特率",
                                    "校驗位", "掉電保持", "上升沿", "下降沿", "列表", "頁邊距", "釐米", "只讀",
                                    "註釋", "使能", "軟元件", "Modem"};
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
        {"调制解调器", "數據機"}, {"Modem设置", "數據機設定"}, {"撤销", "復原"}, {"恢复", "重做"},
        {"恢复默认", "恢復預設"}, {"另存(&A)...", "另存新檔(&A)..."}, {"新建(&N)\tCtrl+N", "開新檔案(&N)\tCtrl+N"},
        {"页边距(厘米)", "邊界(公分)"}, {"工程信息", "專案資訊"}, {"显示和编辑工程信息\n工程信息", "顯示和編輯專案資訊\n專案資訊"},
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

// In Taiwan 列 is a row and 欄 a column, the other way from the mainland's
// 行 and 列; 行 stays a line of text.
TEST(TaiwanWords, RowsAndColumnsSayWhatTheCommandsDo) {
    struct Case {
        const char* en;
        const char* tw;
    };
    const Case commands[] = {
        {"Insert Row", "插入列"},   {"Delete Row", "刪除列"},           {"Insert Column", "插入欄"},
        {"Delete Column", "刪除欄"}, {"Maximum columns:", "最大欄數:"}, {"&Line Comment...", "行註解..(&L)"},
    };
    for (const Case& c : commands) {
        bool found = false;
        for (const test::TableRow& row : test::EveryTextRow()) {
            if (std::string(row.en) != c.en) continue;
            found = true;
            EXPECT_EQ(std::string(row.tw), c.tw) << row.file << ':' << row.line;
        }
        EXPECT_TRUE(found) << c.en;
    }
    const std::regex column(R"(\bcolumns?\b)", std::regex::icase);
    const std::regex rowWord(R"(\brows?\b)", std::regex::icase);
    for (const test::TableRow& row : test::EveryTextRow()) {
        const std::string tw = row.tw;
        const bool namesColumn = std::regex_search(row.en, column);
        EXPECT_EQ(namesColumn, tw.find("欄") != std::string::npos) << row.file << ':' << row.line << ' ' << tw;
        if (!namesColumn && std::regex_search(row.en, rowWord)) {
            EXPECT_EQ(tw.find("行"), std::string::npos) << row.file << ':' << row.line << ' ' << tw;
        }
    }
}

// One thing has one name in each language: the menu's project information
// opens a window of that name.
TEST(TaiwanWords, TheProjectInformationHasOneName) {
    for (const test::TableRow& row : test::EveryTextRow()) {
        if (std::string(row.en) != "Project Information") continue;
        EXPECT_EQ(std::string(row.zh), "工程信息") << row.file << ':' << row.line;
        EXPECT_EQ(std::string(row.tw), "專案資訊") << row.file << ':' << row.line;
    }
}

} // namespace
} // namespace qv
