#!/usr/bin/env python3
"""Writes the traditional Chinese column of the resource library's tables and
the traditional Chinese data files shipped beside the program.

Every row of glossia/data/**/*.inc ends in three string literals: simplified
Chinese, English, traditional Chinese. The traditional text is the simplified
one converted with OpenCC's simplified-to-Taiwan table with Taiwan's phrases
(s2twp; Debian's package opencc), so that it is made by a real conversion
table and never typed by hand, and then corrected by the short list below
where the phrase table gives a word of another field. The data files users
read (data/*.spe, data/SpecialElemNote.dat, data/ERR.DAT, code page 936) are
converted line by line the same way into data/zh_TW/ (code page 950). Run it
after adding or changing rows or data files, then review the diff.

    scripts/traditional_texts.py          rewrite the files
    scripts/traditional_texts.py --check  list rows and files whose traditional text differs
    scripts/traditional_texts.py --help   print this and change nothing
"""
import argparse
import pathlib
import re
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
DATA = ROOT / "glossia" / "data"
SHIPPED = ROOT / "data"
SHIPPED_TRADITIONAL = SHIPPED / "zh_TW"
LITERAL = re.compile(r'"(?:[^"\\]|\\.)*"')
ROW = re.compile(r"^\s*QV_[A-Z]+\(")

# Terms of this field that the phrase table turns into words of another
# field, replaced in its output in this order: a device, register or
# instruction name keeps its meaning.
CORRECTIONS = [
    ("引數", "參數"),            # PLC parameters, not a function's arguments
    ("型別", "類型"),            # a device's or module's kind, not a data type
    ("擴充套件", "擴充"),        # expansion modules and ports
    ("迴圈右移", "循環右移"),    # the rotate instructions, not loops
    ("迴圈左移", "循環左移"),
    ("迴圈與移位", "循環與移位"),
    ("查詢", "尋找"),            # Find in the editors
    ("重新整理", "刷新"),        # I/O and watchdog refresh
    ("串聯連線", "串聯連接"),    # circuit blocks, not a link
    ("並聯連線", "並聯連接"),
    ("連線點", "連接點"),
    ("連線符", "連接符"),
    ("程式碼", "代碼"),          # error, product and vendor codes
    ("程式代碼", "程式碼"),      # but the program's code is 程式碼
    ("許可權", "權限"),
    ("頻寬", "帶寬"),            # the zone compare's band
    ("調變解調器", "數據機"),    # the modem
    ("結束通話", "掛斷"),        # hanging up the modem
    ("地址", "位址"),            # device, IP and slave addresses
    ("進位制", "進位"),          # number bases: 十進位, 十六進位
    ("隻能", "只能"),
    ("驅動器", "磁碟機"),        # drives in the file dialog
    ("快捷方式", "捷徑"),
    ("長度(位)", "長度(位元)"),  # a length in bits
    ("“", "「"),                 # Taiwan's quotation marks
    ("”", "」"),
    # Rows and columns: on the mainland 行 is a row and 列 a column, in Taiwan
    # 列 is a row and 欄 a column (行 stays a line of text), and a list is 清單.
    # Columns are done first, so that a row made 列 is not made a column.
    ("列表", "清單"),
    ("插入列", "插入欄"),
    ("刪除列", "刪除欄"),
    ("列數", "欄數"),
    ("輸出列", "輸出欄"),
    ("標號列", "標號欄"),
    ("第一列", "第一欄"),
    (" 列", " 欄"),                # the cursor position: " 列," then " 欄"
    (" 行,", " 列,"),
    ("插入行", "插入列"),
    ("刪除行", "刪除列"),
    ("同一行", "同一列"),
    ("所在行", "所在列"),
    ("中的行未與首行", "中的列未與首列"),
    ("續行", "續列"),
    ("選擇一行", "選擇一列"),
    ("一行梯形圖", "一列梯形圖"),
    ("電路行", "電路列"),
    ("放得下一行", "放得下一列"),
    ("第%d行的", "第%d列的"),
    ("第%d行資料", "第%d列資料"),
    # Mainland words that the phrase table leaves.
    ("工程", "專案"),
    ("撤銷", "復原"),
    ("新建(&N)", "開新檔案(&N)"),
    (r"新建專案\n新建", r"開新專案\n開新檔案"),
    ("新建", "新增"),
    ("另存為", "另存新檔"),
    ("另存(", "另存新檔("),
    ("退出", "結束"),
    ("工具欄", "工具列"),
    ("幫助", "說明"),
    ("自定義", "自訂"),
    ("當前", "目前"),
    ("協議", "協定"),
    ("使能", "啟用"),
    ("訪問權限", "存取權限"),
    ("調用", "呼叫"),
    ("波特率", "鮑率"),
    ("校驗位", "同位檢查"),
    ("無校驗", "無同位檢查"),
    ("奇校驗", "奇同位"),
    ("偶校驗", "偶同位"),
    ("%s校驗", "%s同位檢查"),
    ("掉電保持", "斷電保持"),
    ("寫操作", "寫入動作"),
    ("讀操作", "讀取動作"),
    ("寫成功", "寫入成功"),
    ("讀成功", "讀取成功"),
    ("上升沿", "上升緣"),
    ("下降沿", "下降緣"),
    ("觸發沿", "觸發緣"),
    ("全部清零", "全部清除"),
    ("訊號報警器", "警報器"),    # the annunciator instructions and devices
    ("報警器", "警報器"),
    ("內碼表", "字碼頁"),        # a code page
    ("頁邊距設定", "邊界設定"),
    ("頁邊距", "邊界"),
    ("邊距", "邊界"),
    ("釐米", "公分"),
    ("只讀", "唯讀"),
    ("註釋", "註解"),
    # One name for one thing: the modem and the devices.
    ("Modem", "數據機"),
    ("軟元件", "元件"),
    # Replace and Go To as Taiwan's editors say them; a jump instruction is
    # 跳躍, and positioning (定位控制, 絕對定位) keeps 定位.
    ("替換", "取代"),
    ("跳轉至出錯位置", "移至錯誤位置"),
    ("跳轉到", "移至"),
    ("定位...", "移至..."),
    ("輸入定位步", "移至步"),
    ("無法定位到主機", "找不到主機"),
    ("跳轉", "跳躍"),
    ("時出錯", "時發生錯誤"),
    ("出錯", "錯誤"),
    ("嚮導", "精靈"),
    ("快捷鍵", "快速鍵"),
    ("選中", "選取"),
    # Configuration is 組態; configuring the modem or a PDO is setting it.
    ("配置數據機", "設定數據機"),
    ("已配置", "已設定"),
    ("配置", "組態"),
    ("鏈接", "連結"),
    ("斷開", "中斷連線"),
    ("觸點", "接點"),
    ("豎線", "垂直線"),
    ("電平", "準位"),
    ("無響應", "無回應"),
    ("應用範圍", "套用範圍"),
    ("定時器", "計時器"),
    ("模擬量", "類比"),          # analogue inputs and outputs
    ("回收站", "資源回收筒"),
    ("超時", "逾時"),
    ("有符號", "有號"),
    ("無符號", "無號"),
    ("不匹配", "不符"),
    ("報文", "訊息"),            # CANopen's messages (PDO, SDO, EMCY)
    ("取反", "反相"),
    ("數制", "進位制"),          # the number base of a value: 十進位, 十六進位
    ("凸輪表文件", "凸輪表檔案"),
    ("邏輯棧", "邏輯堆疊"),      # the MPS stack
    # A bit is 位元 (a byte, 位元組, the phrase table already gives); 位 stays
    # where it is a place (位置, 位址), a digit (8位十六進位數字) or a carry.
    ("%d位資料位", "%d個資料位元"),
    ("%d位停止位", "%d個停止位元"),
    ("8位資料位", "8個資料位元"),
    ("八進位位傳送", "八進位位元傳送"),
    ("ON位判定", "ON位元判定"),
    ("位右移", "位元右移"),
    ("位左移", "位元左移"),
    ("位元件", "位元元件"),
]

# Corrections that depend on what stands around the word, made after the
# list above: a whole text, or a word with what must or must not follow it.
PATTERNS = [
    # Redo is 重做 in Taiwan; 恢復 stays where defaults are restored.
    (re.compile(r"恢復(?!預設|參數)"), "重做"),
    # The buttons Apply and Go To and the monitor's Bit.
    (re.compile(r"^應用$"), "套用"),
    (re.compile(r"^定位$"), "移至"),
    (re.compile(r"^位$"), "位元"),
    # The controller's model, where the phrase table keeps 模式 (a mode).
    (re.compile(r"^PLC模式$"), "PLC機型"),
    # Setting and resetting a device; 位置位於 and 恢復位 hold the letters by chance.
    (re.compile(r"(?<!位)置位"), "設定"),
    (re.compile(r"(?<![恢回])復位"), "重置"),
    # A count of bits, not a number in a base (十進位數字, 八進位數).
    (re.compile(r"(?<!進)位數"), "位元數"),
    # A width in bits: 16位, 32位, %d位, 8/16位 and the serial port's 7位, 1位.
    (re.compile(r"(?<=[0-9d])位(?!元|址|置|於|十六進位數字)"), "位元"),
    (re.compile(r"(?<=資料|停止)位(?!元|址|置)"), "位元"),
]


def correct(text):
    """The text with the field's corrections made."""
    for wrong, right in CORRECTIONS:
        text = text.replace(wrong, right)
    for pattern, right in PATTERNS:
        text = pattern.sub(right, text)
    return text


def convert(texts):
    """The texts converted by opencc, one per line, in order."""
    if not texts:
        return []
    joined = "\n".join(texts) + "\n"
    done = subprocess.run(["opencc", "-c", "s2twp.json"], input=joined.encode("utf-8"),
                          stdout=subprocess.PIPE, check=True)
    lines = done.stdout.decode("utf-8").split("\n")
    if len(lines) < len(texts):
        sys.exit("opencc returned fewer lines than it was given")
    return [correct(line) for line in lines[: len(texts)]]


def shipped_files():
    """The shipped data files that have a traditional Chinese copy, by name."""
    return sorted(path.name for path in SHIPPED_TRADITIONAL.iterdir() if path.is_file())


def convert_shipped(name):
    """The traditional copy of a shipped data file, as bytes: its lines
    converted, its line ends and code page kept."""
    text = (SHIPPED / name).read_bytes().decode("gbk")
    lines = text.split("\r\n")
    return "\r\n".join(convert(lines)[: len(lines)]).encode("cp950")


def parse_arguments(arguments):
    """The options; --help and an unknown option end the script before any file is read."""
    summary, _, details = __doc__.partition("\n\n")
    parser = argparse.ArgumentParser(description=summary, epilog=details,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true",
                        help="list the rows whose traditional text differs and change nothing")
    return parser.parse_args(arguments)


def main(arguments):
    check = parse_arguments(arguments).check
    files = sorted(DATA.rglob("*.inc"))
    rows = []  # (file index, line index, literal spans)
    contents = []
    for fi, path in enumerate(files):
        lines = path.read_text(encoding="utf-8").split("\n")
        contents.append(lines)
        for li, line in enumerate(lines):
            if not ROW.match(line):
                continue
            spans = [m.span() for m in LITERAL.finditer(line)]
            if len(spans) >= 3:
                rows.append((fi, li, spans))
    simplified = []
    for fi, li, spans in rows:
        a, b = spans[-3]
        simplified.append(contents[fi][li][a + 1 : b - 1])
    traditional = convert(simplified)
    differing = 0
    for (fi, li, spans), text in zip(rows, traditional):
        line = contents[fi][li]
        a, b = spans[-1]
        if line[a + 1 : b - 1] == text:
            continue
        differing += 1
        if check:
            print(f"{files[fi].relative_to(ROOT)}:{li + 1}: {line[a:b]} -> \"{text}\"")
        contents[fi][li] = line[:a] + '"' + text + '"' + line[b:]
    shipped = {name: convert_shipped(name) for name in shipped_files()}
    differing_files = [name for name, data in shipped.items()
                       if (SHIPPED_TRADITIONAL / name).read_bytes() != data]
    if check:
        for name in differing_files:
            print(f"{(SHIPPED_TRADITIONAL / name).relative_to(ROOT)} differs")
        print(f"{differing} of {len(rows)} rows differ, "
              f"{len(differing_files)} of {len(shipped)} data files differ")
        return 1 if differing or differing_files else 0
    for path, lines in zip(files, contents):
        new = "\n".join(lines)
        if path.read_text(encoding="utf-8") != new:
            path.write_text(new, encoding="utf-8")
    for name in differing_files:
        (SHIPPED_TRADITIONAL / name).write_bytes(shipped[name])
    print(f"{differing} of {len(rows)} rows rewritten, "
          f"{len(differing_files)} of {len(shipped)} data files rewritten")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
