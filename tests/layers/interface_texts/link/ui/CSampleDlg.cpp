// A dialog that writes its texts into code: the caption, the button and
// the comment that quotes a text are reported; the object name and the
// number are not.
void CSampleDlg::Build() {
    setObjectName(QStringLiteral("Sample Dialog"));
    setWindowTitle(QStringLiteral("连接"));
    new QPushButton(QStringLiteral("Connect to PLC"), this);
    new QLineEdit(QStringLiteral("12"), this);
    constexpr int kCaption = 61486; // "未连接!"
}
