// Where the system lacks a face of the windows (Wine does), the face that Qt draws in its place
// takes its name: the font list must have each face of the windows under its name in the weight
// asked for, and the windows must ask for it alone, or Qt looks through every face of the system
// once before it draws.
#include "app/start.h"
#include "oberflaeche/twips.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTest>
#include <algorithm>

namespace
{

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
    void unterEigenemNamen_data();
    void unterEigenemNamen();
};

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
