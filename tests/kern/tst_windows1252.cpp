/*
 * Checks the conversion between text and Windows-1252 bytes in both directions. Fixed examples
 * show what encode yields and that darstellbar agrees with it, and a second table holds characters
 * for which both must refuse. The rest covers the byte values themselves: those the code page
 * defines there and back at once, the range 0x80 to 0x9F one by one, and the part shared with
 * Latin-1.
 */
#include "kern/windows1252.h"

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
    void tabelle_data();
    void tabelle();
    void wieLatin1();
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
    // Ã and ¼ are characters of the code page, so each goes out as its own byte, 0xC3 and 0xBC.
    // Text that carries a UTF-8 pair in this form reaches the file as exactly that pair.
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
    // Checked before the value is read, since an empty optional must not be dereferenced.
    QVERIFY(kodiert.has_value());
    QCOMPARE(*kodiert, bytes);
    QVERIFY(windows1252::darstellbar(text));
}

// A character without a byte must stop the write, never turn into "?" or vanish.
void TestWindows1252::ohneByte_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("a macron") << QStringLiteral("\u0101");
    // One such character refuses the whole text; the six that have a byte are not handed out
    // alone.
    QTest::newRow("inside ascii") << QStringLiteral("abc\u0101def");
    QTest::newRow("at the end") << QStringLiteral("Gib !kn\u00fcxeln ein\u2192");
    QTest::newRow("cjk") << QStringLiteral("\u4e2d");
    // QString holds this character as two surrogates, and neither half has a byte of its own.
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
    // Bytes 0 to 255 without the five skipped ones, 251 in all.
    QByteArray alle;
    for (int b = 0; b < 256; ++b) {
        // Five bytes the code page leaves unassigned.
        if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D)
            continue;
        alle += static_cast<char>(b);
    }
    const QString text = windows1252::decode(alle);
    QCOMPARE(text.size(), alle.size());
    // No byte below 0x80 is skipped, so index 0x80 still holds byte 0x80, the euro sign.
    QCOMPARE(text.at(0x80), QChar(0x20AC));
    // The five skipped bytes all lie below 0xFC, which moves that byte five places forward.
    QCOMPARE(text.at(0xFC - 5), QChar(0xFC));
    // If encode refuses, the empty array differs from alle and the comparison fails instead of
    // reading an empty optional.
    QCOMPARE(windows1252::encode(text).value_or(QByteArray()), alle);
}

// Where the code page differs from Latin-1, byte by byte, both ways; the same on every system,
// whichever converter does the work. The five unassigned bytes stand for the C1 controls of
// their own numbers, and back.
void TestWindows1252::tabelle_data()
{
    // Byte and character are plain numbers here, so that a failing row shows codes and not glyphs;
    // tabelle() turns them into a one-byte array and a one-character text.
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("zeichen");
    QTest::newRow("0x80") << 0x80 << 0x20AC;
    QTest::newRow("0x81 unassigned") << 0x81 << 0x0081;
    QTest::newRow("0x82") << 0x82 << 0x201A;
    QTest::newRow("0x83") << 0x83 << 0x0192;
    QTest::newRow("0x84") << 0x84 << 0x201E;
    QTest::newRow("0x85") << 0x85 << 0x2026;
    QTest::newRow("0x86") << 0x86 << 0x2020;
    QTest::newRow("0x87") << 0x87 << 0x2021;
    QTest::newRow("0x88") << 0x88 << 0x02C6;
    QTest::newRow("0x89") << 0x89 << 0x2030;
    QTest::newRow("0x8A") << 0x8A << 0x0160;
    QTest::newRow("0x8B") << 0x8B << 0x2039;
    QTest::newRow("0x8C") << 0x8C << 0x0152;
    QTest::newRow("0x8D unassigned") << 0x8D << 0x008D;
    QTest::newRow("0x8E") << 0x8E << 0x017D;
    QTest::newRow("0x8F unassigned") << 0x8F << 0x008F;
    QTest::newRow("0x90 unassigned") << 0x90 << 0x0090;
    QTest::newRow("0x91") << 0x91 << 0x2018;
    QTest::newRow("0x92") << 0x92 << 0x2019;
    QTest::newRow("0x93") << 0x93 << 0x201C;
    QTest::newRow("0x94") << 0x94 << 0x201D;
    QTest::newRow("0x95") << 0x95 << 0x2022;
    QTest::newRow("0x96") << 0x96 << 0x2013;
    QTest::newRow("0x97") << 0x97 << 0x2014;
    QTest::newRow("0x98") << 0x98 << 0x02DC;
    QTest::newRow("0x99") << 0x99 << 0x2122;
    QTest::newRow("0x9A") << 0x9A << 0x0161;
    QTest::newRow("0x9B") << 0x9B << 0x203A;
    QTest::newRow("0x9C") << 0x9C << 0x0153;
    QTest::newRow("0x9D unassigned") << 0x9D << 0x009D;
    QTest::newRow("0x9E") << 0x9E << 0x017E;
    QTest::newRow("0x9F") << 0x9F << 0x0178;
}

void TestWindows1252::tabelle()
{
    QFETCH(int, byte);
    QFETCH(int, zeichen);
    const QByteArray bytes(1, static_cast<char>(byte));
    const QString text(QChar(static_cast<char16_t>(zeichen)));
    QCOMPARE(windows1252::decode(bytes), text);
    QCOMPARE(windows1252::encode(text).value_or(QByteArray("-")), bytes);
}

// Below 0x80 and from 0xA0 on, each byte is the character of its own number.
void TestWindows1252::wieLatin1()
{
    QByteArray bytes;
    QString text;
    for (int b = 0; b < 256; ++b) {
        // These 32 codes are where the two tables part; tabelle_data() lists them. The remaining
        // 224 go through in one text.
        if (b >= 0x80 && b < 0xA0)
            continue;
        bytes += static_cast<char>(b);
        text += QChar(static_cast<char16_t>(b));
    }
    QCOMPARE(windows1252::decode(bytes), text);
    QCOMPARE(windows1252::encode(text).value_or(QByteArray("-")), bytes);
}

// Runs with a QCoreApplication but without any window system.
QTEST_GUILESS_MAIN(TestWindows1252)
#include "tst_windows1252.moc"
