// The hints the preview and the trial window take from one answer: each question, whatever the
// one before, gets the hints the model finds for its own settings and script.
#include "generator/skripterstellen.h"
#include "oberflaeche/hinweisspeicher.h"
#include "simulator/hinweise.h"

#include <QTest>

namespace
{

// The start settings with a blank in the command: how the server compares its two words, the
// model cannot tell; with a mode the script does not know besides.
Einstellungen blank(const QString &modus)
{
    Einstellungen e = Einstellungen::startwerte();
    e.Befehl = QStringLiteral("!kn xeln");
    if (!modus.isEmpty())
        e.AnzeigeModus = modus;
    return e;
}

} // namespace

Q_DECLARE_METATYPE(Einstellungen)
Q_DECLARE_METATYPE(Skriptform)

class TestHinweisspeicher : public QObject
{
    Q_OBJECT
private slots:
    void nacheinander_data();
    void nacheinander();
};

void TestHinweisspeicher::nacheinander_data()
{
    QTest::addColumn<Einstellungen>("erste");
    QTest::addColumn<Skriptform>("ersteForm");
    QTest::addColumn<Einstellungen>("zweite");
    QTest::addColumn<Skriptform>("zweiteForm");
    QTest::addColumn<int>("anzahl");
    const Einstellungen ohne = Einstellungen::startwerte();
    const Einstellungen eins = blank(QString());
    const Einstellungen zwei = blank(QStringLiteral("4"));
    QTest::addRow("the same twice")
        << eins << Skriptform::Standard << eins << Skriptform::Standard << 1;
    QTest::addRow("a hint after none")
        << ohne << Skriptform::Standard << eins << Skriptform::Standard << 1;
    QTest::addRow("none after a hint")
        << eins << Skriptform::Standard << ohne << Skriptform::Standard << 0;
    QTest::addRow("another setting as well")
        << eins << Skriptform::Standard << zwei << Skriptform::Standard << 2;
    QTest::addRow("the other script")
        << eins << Skriptform::Standard << eins << Skriptform::Sicher << 1;
    QTest::addRow("the other script, another setting")
        << ohne << Skriptform::Sicher << zwei << Skriptform::Standard << 2;
}

void TestHinweisspeicher::nacheinander()
{
    QFETCH(Einstellungen, erste);
    QFETCH(Skriptform, ersteForm);
    QFETCH(Einstellungen, zweite);
    QFETCH(Skriptform, zweiteForm);
    QFETCH(int, anzahl);
    QCOMPARE(hinweiseFuer(erste, ersteForm),
             simulator::hinweise(erste, skriptbytesFuer(ersteForm)));
    const QStringList antwort = hinweiseFuer(zweite, zweiteForm);
    QCOMPARE(antwort, simulator::hinweise(zweite, skriptbytesFuer(zweiteForm)));
    QCOMPARE(antwort.size(), anzahl);
}

QTEST_GUILESS_MAIN(TestHinweisspeicher)
#include "tst_hinweisspeicher.moc"
