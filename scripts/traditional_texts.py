#!/usr/bin/env python3
"""Writes the traditional Chinese column of the resource library's tables.

Every row of glossia/data/**/*.inc ends in three string literals: simplified
Chinese, English, traditional Chinese. The traditional text is the simplified
one converted with OpenCC's simplified-to-Taiwan table with Taiwan's phrases
(s2twp; Debian's package opencc), so that it is made by a real conversion
table and never typed by hand, and then corrected by the short list below
where the phrase table gives a word of another field. Run it after adding or
changing rows, then review the diff.

    scripts/traditional_texts.py          rewrite the files
    scripts/traditional_texts.py --check  list rows whose traditional text differs
"""
import pathlib
import re
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
DATA = ROOT / "glossia" / "data"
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
    ("上升沿", "上升緣"),
    ("下降沿", "下降緣"),
    ("頁邊距設定", "邊界設定"),
    ("頁邊距", "邊界"),
    ("釐米", "公分"),
    ("只讀", "唯讀"),
    ("註釋", "註解"),
    # One name for one thing: the modem and the devices.
    ("Modem", "數據機"),
    ("軟元件", "元件"),
]

# Redo is 重做 in Taiwan; 恢復 stays where defaults are restored.
REDO = re.compile(r"恢復(?!預設|參數)")


def correct(text):
    """The text with the field's corrections made."""
    for wrong, right in CORRECTIONS:
        text = text.replace(wrong, right)
    return REDO.sub("重做", text)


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


def main():
    check = "--check" in sys.argv[1:]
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
    if check:
        print(f"{differing} of {len(rows)} rows differ")
        return 1 if differing else 0
    for path, lines in zip(files, contents):
        new = "\n".join(lines)
        if path.read_text(encoding="utf-8") != new:
            path.write_text(new, encoding="utf-8")
    print(f"{differing} of {len(rows)} rows rewritten")
    return 0


if __name__ == "__main__":
    sys.exit(main())
