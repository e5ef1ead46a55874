/*
 * Builds the main frame's menus as trees of command numbers and captions and returns them by menu
 * number. The file, view and help menus are made by functions that the default and the project
 * menu share; a flag adds the entries that need an open project. The context menus are flat lists
 * written out in FrameMenu, which builds all tables on its first call and then hands out
 * references to them.
 */
#include "app/FrameMenuTable.h"

namespace qv {

namespace {

// An entry with every field at its default stands for a separator, so a real entry must set its
// command or its children.
MenuEntry Separator() {
    return MenuEntry{};
}

// A submenu has command 0: it opens its children and runs nothing itself. The children are taken
// by value and moved in, so a submenu can be nested in the list of another, as the password menu
// is in the PLC menu.
MenuEntry Sub(const char* text, std::vector<MenuEntry> children) {
    return MenuEntry{0, text, std::move(children)};
}

// With project false the menu keeps new, open, print setup, printer setup, the recent files and
// exit. The order of the push_back calls is the order on the screen.
std::vector<MenuEntry> FileMenu(bool project) {
    std::vector<MenuEntry> items = {{32822, "新建(&N)\tCtrl+N"}, {32855, "打开(&O)...\tCtrl+O"}};
    if (project) {
        items.push_back({32771, "关闭(&C)"});
        items.push_back({32776, "保存(&S)\tCtrl+S"});
        items.push_back({32770, "另存(&A)..."});
        items.push_back(Separator());
        items.push_back({57607, "打印(&P)...\tCtrl+P"});
        items.push_back({32965, "打印预览(&V)"});
    } else {
        // Each branch places one separator after its file commands: with a project it comes before
        // print, without one directly before print setup, which then opens the group.
        items.push_back(Separator());
    }
    items.push_back({32883, "打印设置(&R)..."});
    items.push_back({kPrinterSetupCommand, ""});
    items.push_back(Separator());
    // One entry marks the place of the recent files; the separators on both sides set off whatever
    // list is put there.
    items.push_back({kRecentFileCommand, "最近的文件"});
    items.push_back(Separator());
    items.push_back({kExitCommand, "退出(&X)"});
    return items;
}

std::vector<MenuEntry> ViewMenu(bool project) {
    std::vector<MenuEntry> items;
    if (project) {
        // The notation and display entries bring their own closing separator. Without a project
        // the list therefore starts at the main toolbar entry with no stray line above it.
        items = {
            {32827, "IL(&I)"}, {32826, "Ladder(&A)"},   {32828, "SFC(&S)"},          {33000, "FBD(&F)"},
            Separator(),       {32845, "显示注释(&N)"}, {32969, "十六进制显示(&H)"}, {33004, "最大列数设置"},
            Separator()};
    }
    items.push_back({32884, "主工具栏(&M)"});
    items.push_back({32885, "SFC编辑工具栏(&S)"});
    items.push_back({32886, "Ladder编辑工具栏(L)"});
    items.push_back({32736, "工程窗口(&P)"});
    items.push_back(Separator());
    items.push_back({32906, "选中工程窗口(&K)\tShift+F1"});
    items.push_back({32907, "选中编程窗口(&G)\tShift+F2"});
    items.push_back(Separator());
    items.push_back({33007, "繁体/简体显示切换(&C)"});
    return items;
}

std::vector<MenuEntry> HelpMenu() {
    return {{32754, "内容(&C)"},
            {33008, "编程手册(&M)"},
            {kInstructionHelpCommand, "指令帮助(&I)"},
            Separator(),
            {kAboutCommand, "关于(&A)..."}};
}

// Without a project there are three menus: file, view and help. The edit, project, PLC, simulation
// and tool menus exist in the project menu alone.
std::vector<MenuEntry> MakeDefaultMenu() {
    return {Sub("文件(&F)", FileMenu(false)), Sub("查看(&V)", ViewMenu(false)), Sub("帮助(&H)", HelpMenu())};
}

// In the captions the letter after & is the access key and the text after the tab is the shortcut
// shown beside the item. Redo gives its shortcut in the entry's fourth field instead of in the
// caption. A new command needs its number here as well as a handler in a command map.
std::vector<MenuEntry> MakeProjectMenu() {
    return {
        Sub("文件(&F)", FileMenu(true)),
        Sub("编辑(&E)", {{57643, "撤销\tCtrl+Z"},
                         {kRedoCommand, "", {}, "Ctrl+Y"},
                         {57635, "剪切\tCtrl+X"},
                         {57634, "复制\tCtrl+C"},
                         {57637, "粘贴\tCtrl+V"},
                         {32879, "全选(&A)\tCtrl+A"},
                         Separator(),
                         {32797, "插入行"},
                         {32769, "删除行"},
                         {32829, "插入列"},
                         {32830, "删除列"},
                         Separator(),
                         {32742, "查找...(&F)"},
                         {32741, "替换...(&R)"},
                         {32989, "列表查找...(&H)"},
                         {32802, "定位...(&G)"},
                         {32995, "跳转至出错位置(&N)"}}),
        Sub("查看(&V)", ViewMenu(true)),
        Sub("工程(&P)", {{32744, "编译(&P)\tF4"},
                         {32735, ""},
                         Separator(),
                         {32903, ""},
                         {32749, ""},
                         Separator(),
                         {32793, "机型选择(&M)"},
                         {32759, "参数设置...(&Y)"},
                         {32904, "文档设置...(&F)"},
                         {32750, ""},
                         {33003, ""},
                         {32819, ""},
                         Separator(),
                         {32804, "元件批量注释(&S)"},
                         {32818, "已用元件列表(&L)"},
                         {32751, ""},
                         {32990, "程序比较(&J)"},
                         Separator(),
                         {32998, ""},
                         {32999, ""},
                         {33036, ""}}),
        Sub("PLC(&L)",
            {{32763, "连接(&C)"},
             Separator(),
             {32807, "写入(&W)"},
             {32760, "读出(&D)"},
             Separator(),
             {32762, "运行(&R)"},
             {32761, "停止(&S)"},
             {32758, "清除PLC(&L)"},
             Separator(),
             {32808, "监控(&P)\tF3"},
             {32809, "元件监控(&M)\tCtrl+M"},
             {32978, "图形监控(&K)"},
             {32905, "同步更新(&O)"},
             Separator(),
             Sub("密码(&B)", {{32962, "设置...(&R)"}, {32963, "解密...(&D)"}, {32964, "删除...(&E)"}}),
             Sub("识别码(&I)", {{33020, "设置程序识别码...(&S)"},
                                {33021, "删除程序识别码...(&D)"},
                                {33026, "设置PLC识别码...(&P)"}}),
             Separator(),
             {32755, "站号设置...(&N)"},
             {32756, "RTC设置...(&Q)"},
             {32738, "元件设置...(&T)"},
             {33006, "读取内存映射(&Y)"},
             Sub("存储卡(&A)", {{32737, "PLC到存储卡...(&W)"}, {32734, "存储卡到PLC...(&R)"}}),
             Separator(),
             {33014, ""}}),
        Sub("模拟(&S)", {{32977, "模拟(&U)"}, {32991, "模拟设置(&L)"}}),
        Sub("工具(&T)", {{33016, "快捷键自定义(&H)"},
                         Separator(),
                         {32970, "RS(&R)"},
                         {32971, "MBUS(&M)"},
                         {32972, "DTLK(&D)"},
                         {32973, "RMIO(&I)"},
                         {32974, "高速计数器(&H)"},
                         {32992, "PID(&P)"}}),
        Sub("帮助(&H)", HelpMenu()),
    };
}

} // namespace

// The tables are function statics: the first call builds all of them, whichever menu it asks for,
// and later calls only pick one. A returned reference stays valid until the program ends, and the
// captions do not change after that first call.
const std::vector<MenuEntry>& FrameMenu(int32_t menuId) {
    static const std::vector<MenuEntry> kDefault = MakeDefaultMenu();
    static const std::vector<MenuEntry> kProject = MakeProjectMenu();
    static const std::vector<MenuEntry> kProgram = {
        {32772, "插入新程序"},     {32777, "导入"},          Separator(), {32773, "删除"}, {32779, "重命名"},
        {32996, "子程序密码设定"}, {32997, "子程序密码删除"}};
    static const std::vector<MenuEntry> kTables = {{32985, "新建(&N)"}, {32986, "导入(&I)"},
                                                   {32976, "导出(&O)"}, Separator(),
                                                   {32987, "删除(&D)"}, {32988, "重命名(&R)"}};
    // The comment export has an id of its own (33014 is the paste of an editor).
    static const std::vector<MenuEntry> kComments = {
        {kCommentExportCommand, "导出(&O)"}, {33013, "导入(&I)"}, {33015, "清除(&C)"}};
    // Unknown numbers need a lasting empty list to refer to; a temporary one would be gone before
    // the caller could read it.
    static const std::vector<MenuEntry> kNone;
    switch (menuId) {
    case 128:
        return kDefault;
    case 129:
        return kProject;
    case 132:
        return kProgram;
    case 216:
        return kTables;
    case 272:
        return kComments;
    default:
        return kNone;
    }
}

} // namespace qv
