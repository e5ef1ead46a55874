// A dialog that writes its texts into code: two are reported, the object
// name and the comment are not ("注释" in a comment is no text shown).
void CSampleDlg::Build() {
    setObjectName(QStringLiteral("Sample Dialog"));
    setWindowTitle(QStringLiteral("连接"));
    new QPushButton(QStringLiteral("Connect to PLC"), this);
    new QLineEdit(QStringLiteral("12"), this);
}
