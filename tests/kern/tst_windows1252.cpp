#include "kern/windows1252.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>

class TestWindows1252 : public QObject
{
    Q_OBJECT

private slots:
    void encode_data();
    void encode();
    void ohneByte_data();
    void ohneByte();
    void zurueck();
    void wieDasSystem();
};

void TestWindows1252::encode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("empty") << QString() << QByteArray();
    QTest::newRow("ascii") << QStringLiteral("es_xset \"1\"\t{\r\n")
                           << QByteArray("es_xset \"1\"\t{\r\n");
    QTest::newRow("euro") << QStringLiteral("\u20ac") << QByteArray("\x80");
    QTest::newRow("umlauts") << QStringLiteral("üÄöß") << QByteArray("\xFC\xC4\xF6\xDF");
    QTest::newRow("utf-8 pair as two characters")
        << QStringLiteral("wÃ¼rfelt gefÃ¤rbt") << QByteArray("w\xC3\xBCrfelt gef\xC3\xA4rbt");
    QTest::newRow("quotes") << QStringLiteral("\u201e\u201c") << QByteArray("\x84\x93");
    QTest::newRow("nbsp and y diaeresis")
        << QStringLiteral("\u00a0\u00ff") << QByteArray("\xA0\xFF");
}

void TestWindows1252::encode()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    const auto kodiert = windows1252::encode(text);
    QVERIFY(kodiert.has_value());
    QCOMPARE(*kodiert, bytes);
    QVERIFY(windows1252::darstellbar(text));
}

// A character without a byte must stop the write, never turn into "?" or vanish.
void TestWindows1252::ohneByte_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("a macron") << QStringLiteral("\u0101");
    QTest::newRow("inside ascii") << QStringLiteral("abc\u0101def");
    QTest::newRow("at the end") << QStringLiteral("Gib !kn\u00fcxeln ein\u2192");
    QTest::newRow("cjk") << QStringLiteral("\u4e2d");
    QTest::newRow("outside the bmp") << QStringLiteral("x\U0001F3B2");
    QTest::newRow("lone surrogate") << QString(QChar(0xD800));
}

void TestWindows1252::ohneByte()
{
    QFETCH(QString, text);
    QVERIFY(!windows1252::encode(text).has_value());
    QVERIFY(!windows1252::darstellbar(text));
}

// Every character the code page defines comes back as its byte.
void TestWindows1252::zurueck()
{
    QByteArray alle;
    for (int b = 0; b < 256; ++b) {
        // Five bytes the code page leaves unassigned.
        if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D)
            continue;
        alle += static_cast<char>(b);
    }
    const QString text = windows1252::decode(alle);
    QCOMPARE(text.size(), alle.size());
    QCOMPARE(text.at(0x80), QChar(0x20AC));
    QCOMPARE(text.at(0xFC - 5), QChar(0xFC));
    QCOMPARE(windows1252::encode(text).value_or(QByteArray()), alle);
}

// The own table against the system's converter (ICU), where Qt has one: every byte, every
// character of the BMP.
void TestWindows1252::wieDasSystem()
{
    const char name[] = "windows-1252";
    if (!QStringDecoder(name).isValid())
        QSKIP("Qt converts windows-1252 only with ICU");
    QByteArray alle;
    for (int b = 0; b < 256; ++b)
        alle += static_cast<char>(b);
    QCOMPARE(windows1252::decode(alle), QStringDecoder(name).decode(alle));
    for (char16_t zeichen = 1; zeichen != 0; ++zeichen) {
        const QString text(QChar{zeichen});
        QStringEncoder system(name, QStringConverter::Flag::Stateless);
        const QByteArray bytes = system.encode(text);
        const std::optional<QByteArray> eigen = windows1252::encode(text);
        if (system.hasError())
            QVERIFY2(!eigen, qPrintable(QString::number(zeichen, 16)));
        else
            QCOMPARE(eigen.value_or(QByteArray("-")), bytes);
    }
}

QTEST_GUILESS_MAIN(TestWindows1252)
#include "tst_windows1252.moc"
