// Where the system lacks a face of the windows (Wine does), the windows ask for its stand-in at
// once: it must draw exactly what Qt draws for the face itself, and it must be one face that the
// font database has in the weight asked for, or Qt looks through every face of the system once.
#include "app/start.h"
#include "oberflaeche/twips.h"

#include <QApplication>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <algorithm>

namespace
{

QImage bild(const QFont &font)
{
    QImage bild(420, 60, QImage::Format_ARGB32);
    bild.fill(Qt::white);
    QPainter p(&bild);
    p.setFont(font);
    p.drawText(4, 40, QStringLiteral("i + - Zufällig Knüxeln 0123 Öß"));
    return bild;
}

// The face as the windows asked for it before they knew the stand-ins.
QFont wieBisher(const QString &schriftart, double punkte, bool fett)
{
    QFont font(schriftart);
    if (schriftart == QLatin1String("Tahoma") || schriftart == QLatin1String("MS Sans Serif"))
        font.setFamilies({schriftart, QStringLiteral("Liberation Sans")});
    font.setPointSizeF(punkte);
    font.setBold(fett);
    return font;
}

bool hatGewicht(const QString &schriftart, bool fett)
{
    const int gewicht = fett ? QFont::Bold : QFont::Normal;
    const QStringList stile = QFontDatabase::styles(schriftart);
    return std::any_of(stile.cbegin(), stile.cend(), [&](const QString &stil) {
        return QFontDatabase::weight(schriftart, stil) == gewicht &&
               !QFontDatabase::italic(schriftart, stil);
    });
}

} // namespace

class TestSchriften : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { layoutSchriftenLaden(); }
    void wieBisherGezeichnet_data();
    void wieBisherGezeichnet();
    void einGesicht_data();
    void einGesicht();
};

void TestSchriften::wieBisherGezeichnet_data()
{
    QTest::addColumn<QString>("schriftart");
    QTest::addColumn<double>("punkte");
    QTest::addColumn<bool>("fett");
    QTest::newRow("Arial Black, the list's + and -")
        << QStringLiteral("Arial Black") << 14.25 << true;
    QTest::newRow("MS Sans Serif, a button") << QStringLiteral("MS Sans Serif") << 12.0 << true;
    QTest::newRow("MS Sans Serif, small") << QStringLiteral("MS Sans Serif") << 8.25 << false;
    QTest::newRow("Times New Roman, the i buttons")
        << QStringLiteral("Times New Roman") << 12.0 << true;
    QTest::newRow("Arial, bold") << QStringLiteral("Arial") << 12.0 << true;
    QTest::newRow("Arial") << QStringLiteral("Arial") << 8.25 << false;
    QTest::newRow("Courier New, Zufällig") << QStringLiteral("Courier New") << 18.0 << false;
    QTest::newRow("Tahoma") << QStringLiteral("Tahoma") << 9.75 << false;
}

void TestSchriften::wieBisherGezeichnet()
{
    QFETCH(QString, schriftart);
    QFETCH(double, punkte);
    QFETCH(bool, fett);
    QCOMPARE(bild(schrift(schriftart, punkte, fett)), bild(wieBisher(schriftart, punkte, fett)));
}

void TestSchriften::einGesicht_data()
{
    QTest::addColumn<QString>("schriftart");
    for (const char *schriftart :
         {"Tahoma", "MS Sans Serif", "Arial Black", "Times New Roman", "Arial", "Courier New"})
        QTest::newRow(schriftart) << QString::fromLatin1(schriftart);
}

// In either weight the windows ask for one face, which the database has in that weight.
void TestSchriften::einGesicht()
{
    QFETCH(QString, schriftart);
    for (const bool fett : {false, true}) {
        const QStringList familien = schrift(schriftart, 12, fett).families();
        QCOMPARE(familien.size(), 1);
        const QString gezeichnet = familien.constFirst();
        const bool da = QFontDatabase::hasFamily(gezeichnet) && hatGewicht(gezeichnet, fett);
        QVERIFY2(da, qPrintable(QStringLiteral("%1 %2 is drawn as %3, which the fonts lack")
                                    .arg(schriftart, fett ? QStringLiteral("bold") : QString(),
                                         gezeichnet)));
    }
}

QTEST_MAIN(TestSchriften)
#include "tst_schriften_windows.moc"
