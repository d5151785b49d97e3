// Where the system lacks a face of the windows (Wine does), the face that Qt draws in its place
// takes its name: the windows must draw exactly what Qt drew for the face before, and the font
// list must have each face under its name in the weight asked for, or Qt looks through every face
// of the system once.
#include "app/start.h"
#include "oberflaeche/twips.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <algorithm>

namespace
{

struct Zeile {
    const char *name;
    const char *schriftart;
    double punkte;
    bool fett;
};

const Zeile zeilen[] = {
    {"Arial Black, the list's + and -", "Arial Black", 14.25, true},
    {"MS Sans Serif, a button", "MS Sans Serif", 12, true},
    {"MS Sans Serif, small", "MS Sans Serif", 8.25, false},
    {"Times New Roman, the i buttons", "Times New Roman", 12, true},
    {"Arial, bold", "Arial", 12, true},
    {"Arial", "Arial", 8.25, false},
    {"Courier New, Zufällig", "Courier New", 18, false},
    {"Tahoma", "Tahoma", 9.75, false},
};

QImage bild(const QFont &font)
{
    QImage bild(420, 60, QImage::Format_ARGB32);
    bild.fill(Qt::white);
    QPainter p(&bild);
    p.setFont(font);
    p.drawText(4, 40, QStringLiteral("i + - Zufällig Knüxeln 0123 Öß"));
    return bild;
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
    void initTestCase();
    void wieBisherGezeichnet_data();
    void wieBisherGezeichnet();
    void unterEigenemNamen_data();
    void unterEigenemNamen();

private:
    QHash<QString, QImage> m_bisher;
};

// What Qt drew for each face before the start named the stand-ins.
void TestSchriften::initTestCase()
{
    for (const Zeile &zeile : zeilen) {
        m_bisher.insert(
            QString::fromUtf8(zeile.name),
            bild(schrift(QString::fromLatin1(zeile.schriftart), zeile.punkte, zeile.fett)));
    }
    layoutSchriftenLaden();
}

void TestSchriften::wieBisherGezeichnet_data()
{
    QTest::addColumn<QString>("schriftart");
    QTest::addColumn<double>("punkte");
    QTest::addColumn<bool>("fett");
    for (const Zeile &zeile : zeilen) {
        QTest::newRow(zeile.name) << QString::fromLatin1(zeile.schriftart) << zeile.punkte
                                  << zeile.fett;
    }
}

void TestSchriften::wieBisherGezeichnet()
{
    QFETCH(QString, schriftart);
    QFETCH(double, punkte);
    QFETCH(bool, fett);
    QCOMPARE(bild(schrift(schriftart, punkte, fett)),
             m_bisher.value(QString::fromUtf8(QTest::currentDataTag())));
}

void TestSchriften::unterEigenemNamen_data()
{
    QTest::addColumn<QString>("schriftart");
    for (const char *schriftart :
         {"Tahoma", "MS Sans Serif", "Arial Black", "Times New Roman", "Arial", "Courier New"})
        QTest::newRow(schriftart) << QString::fromLatin1(schriftart);
}

// In either weight the windows ask for the face alone, under its own name, and the face drawn
// has that weight.
void TestSchriften::unterEigenemNamen()
{
    QFETCH(QString, schriftart);
    QVERIFY(QFontDatabase::hasFamily(schriftart));
    for (const bool fett : {false, true}) {
        const QFont font = schrift(schriftart, 12, fett);
        QCOMPARE(font.families(), QStringList{schriftart});
        const QString gezeichnet = QFontInfo(font).family();
        QVERIFY2(hatGewicht(gezeichnet, fett),
                 qPrintable(
                     QStringLiteral("%1 %2 is drawn as %3, which the fonts lack")
                         .arg(schriftart, fett ? QStringLiteral("bold") : QString(), gezeichnet)));
    }
}

QTEST_MAIN(TestSchriften)
#include "tst_schriften_windows.moc"
