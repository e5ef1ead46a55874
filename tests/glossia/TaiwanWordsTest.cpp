// The traditional Chinese interface speaks as Qt's own dialogs beside it do:
// Taiwan's words, and this field's terms with their meaning.
#include "support/TaiwanWords.h"
#include "glossia/GlossiaTableRows.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace qv {
namespace {

TEST(TaiwanWords, NoTraditionalTextUsesAMainlandWordOrATermOfAnotherField) {
    for (const test::TableRow& row : test::EveryTextRow())
        EXPECT_EQ(test::NonTaiwanWordsIn(row.tw), std::vector<std::string>{})
            << row.file << ':' << row.line << ' ' << row.tw;
}

TEST(TaiwanWords, TheWordsOfThePrintAndFileDialogs) {
    struct Case {
        const char* zh;
        const char* tw;
    };
    const Case cases[] = {
        {"打印设置", "列印設定"},
        {"打印预览", "列印預覽"},
        {"文件夹", "資料夾"},
        {"默认", "預設"},
        {"参数设置", "參數設定"},
        {"数据寄存器", "資料暫存器"},
        {"16位循环右移", "16位元循環右移"},
        {"调制解调器", "數據機"},
        {"Modem设置", "數據機設定"},
        {"撤销", "復原"},
        {"恢复", "重做"},
        {"恢复默认", "恢復預設"},
        {"另存(&A)...", "另存新檔(&A)..."},
        {"新建(&N)\tCtrl+N", "開新檔案(&N)\tCtrl+N"},
        {"页边距(厘米)", "邊界(公分)"},
        {"工程信息", "專案資訊"},
        {"显示和编辑工程信息\n工程信息", "顯示和編輯專案資訊\n專案資訊"},
        // Replace, Go To, Apply and the wizards as Taiwan's programs name them.
        {"替换...(&R)", "取代...(&R)"},
        {"定位...(&G)", "移至...(&G)"},
        {"跳转至出错位置(&N)", "移至錯誤位置(&N)"},
        {"应用", "套用"},
        {"PID向导", "PID精靈"},
        {"快捷键自定义(&H)", "快速鍵自訂(&H)"},
        {"配置Modem", "設定數據機"},
        {"节点配置...", "節點組態..."},
        {"常开触点", "常開接點"},
        {"调制解调器无响应!", "數據機無回應!"},
        {"出错!", "錯誤!"},
        // Positioning keeps 定位; a bit is 位元, a digit and a number base keep 位.
        {"定位控制", "定位控制"},
        {"16位数据传送", "16位元資料傳送"},
        {"位", "位元"},
        {"数据位", "資料位元"},
        {"当前波特率为%d,%d位数据位,%s校验,%d位停止位!",
         "目前鮑率為%d,%d個資料位元,%s同位檢查,%d個停止位元!"},
        {"只能输入十进制数字!", "只能輸入十進位數字!"},
        {"请输入一个在0到377之间的八进制数。", "請輸入一個在0到377之間的八進位數。"},
        {"EDS文件%s中的设备标识不是四组8位十六进制数字，未安装。",
         "EDS檔案%s中的裝置標識不是四組8位十六進位數字，未安裝。"},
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

// Words whose Taiwan form depends on what the text speaks of: the program's
// code beside a code number, the controller's model beside a mode, and the
// words of Set Device Value, the timers, the analogue modules and CANopen.
TEST(TaiwanWords, TheWordsThatDependOnWhatTheTextSpeaksOf) {
    struct Case {
        const char* zh;
        const char* tw;
    };
    const Case cases[] = {
        {"程序代码出错!", "程式碼錯誤!"},
        {"函数调用出错，代码: %ld\n", "函式呼叫錯誤，代碼: %ld\n"},
        {"PLC模式", "PLC機型"},
        {"置位(ON)", "設定(ON)"},
        {"复位(OFF)", "重置(OFF)"},
        {"取反", "反相"},
        {"数制:", "進位制:"},
        {"十进制", "十進位"},
        {"有符号十进制", "有號十進位"},
        {"16位无符号", "16位元無號"},
        {"定时器", "計時器"},
        {"监视定时器刷新", "監視計時器刷新"},
        {"输出型仿真量(DA%d~DA%d)操作模式", "輸出型類比(DA%d~DA%d)操作模式"},
        {"超时!", "逾時!"},
        {"通讯格式不匹配,搜索中...", "通訊格式不符,搜尋中..."},
        {"紧急报文COB-ID:", "緊急訊息COB-ID:"},
        {"不是有效的凸轮表文件!", "不是有效的凸輪表檔案!"},
        {"无法将EDS文件%s移到回收站：%s", "無法將EDS檔案%s移到資源回收筒：%s"},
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

// A Chinese sentence names the ladder in Chinese (梯形图, 梯形圖); Ladder
// capitalised stays the name of the view it opens.
TEST(TaiwanWords, NoChineseSentenceSaysLadderInEnglish) {
    for (const test::TableRow& row : test::EveryTextRow()) {
        EXPECT_EQ(std::string(row.zh).find("ladder"), std::string::npos) << row.file << ':' << row.line;
        EXPECT_EQ(std::string(row.tw).find("ladder"), std::string::npos) << row.file << ':' << row.line;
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
        {"Insert Row", "插入列"},    {"Delete Row", "刪除列"},          {"Insert Column", "插入欄"},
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
        EXPECT_EQ(namesColumn, tw.find("欄") != std::string::npos)
            << row.file << ':' << row.line << ' ' << tw;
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
