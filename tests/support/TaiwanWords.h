#pragma once
// What a Taiwan reader does not expect in a traditional Chinese text of ours:
// the mainland words that the simplified-to-Taiwan phrase table leaves, the
// phrase table's words of another field that would change what a device,
// register or instruction name means here, and a bit written 位 in place of
// 位元. The resource library's tables and the data files users read are held
// to the same list.
#include <regex>
#include <string>
#include <vector>

namespace qv::test {

// The words of the list that the UTF-8 text holds, once each.
inline std::vector<std::string> NonTaiwanWordsIn(std::string text) {
    static const char* const kWords[] = {
        "打印", "文件夾", "默認", "軟件", "內存", "網絡", "設置", "保存", "信息", "字節", "寄存器", "端口",
        "數據", "程序", "工程", "撤銷", "新建", "退出", "工具欄", "幫助", "自定義", "當前", "協議",
        "訪問權限", "調用", "波特率", "校驗位", "掉電保持", "上升沿", "下降沿", "列表", "頁邊距", "釐米",
        "只讀", "註釋", "使能", "軟元件", "Modem", "替換", "跳轉", "出錯", "嚮導", "快捷鍵", "選中", "配置",
        "鏈接", "斷開", "觸點", "豎線", "電平", "無響應", "定時器", "模擬量", "回收站", "超時", "有符號",
        "無符號", "程式代碼", "不匹配", "報文", "運行", "置位", "復位", "取反", "數制", "硬件", "晶體管",
        "凸輪表文件", "模塊", "擴展", "存儲器", "字符", "進制", "通信", "遠程", "嵌套", "操作數", "發送",
        "棧", "觸發沿", "清零", "報警器", "內碼表", "寫操作", "讀操作", "寫成功", "讀成功",
        // The phrase table's words of another field.
        "引數", "擴充套件", "型別", "迴圈右移", "迴圈左移", "程式碼", "重新整理", "串聯連線", "並聯連線",
        "許可權"};
    // Words that hold one of them by chance: the modem, "within the range
    // there is", a place that lies (位置位於), a restored place (恢復位置).
    // And the program's code, which is 程式碼 where a code number is 代碼.
    static const char* const kBeside[] = {"數據機", "內存在", "位置位", "恢復位", "回復位", "程式碼錯誤"};
    // A width or count in bits: 16位元, 資料位元, 停止位元; 位 stays a place
    // (位置, 位址, 位於) and the digits of a number (8位十六進位數字).
    static const std::regex kBit("([0-9d]|資料|停止)位(?!元|址|置|於|十六進位數字)");
    // A number base is 十進位, 十六進位, not the phrase table's 十進位制;
    // 進位制 alone names what a base is.
    static const std::regex kBase("(十|十六|八|二)進位制");

    for (const char* word : kBeside)
        for (size_t at = text.find(word); at != std::string::npos; at = text.find(word))
            text.erase(at, std::string(word).size());
    std::vector<std::string> found;
    for (const char* word : kWords)
        if (text.find(word) != std::string::npos) found.emplace_back(word);
    std::smatch bit;
    if (std::regex_search(text, bit, kBit)) found.push_back(bit.str());
    std::smatch base;
    if (std::regex_search(text, base, kBase)) found.push_back(base.str());
    return found;
}

} // namespace qv::test
