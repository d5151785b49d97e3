#include "element.h"
#include "fakeplattform.h"
#include "generator/skripterstellen.h"
#include "kern/einstellungen.h"
#include "oberflaeche/ablagefeld.h"
#include "oberflaeche/eingabefeld.h"
#include "oberflaeche/fensterwechsel.h"
#include "oberflaeche/form1.h"
#include "oberflaeche/optionsliste.h"
#include "testdateien.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using Meldung = FakePlattform::Meldung;
using Symbol = Dialoge::Symbol;
using Antwort = Dialoge::Antwort;

namespace
{

const QColor rot(255, 0, 0);
const QColor gruen(0, 255, 0);
const QColor weiss(255, 255, 255);

const QString frageText =
    QStringLiteral("Soll diese Backup Datei wirklich geladen werden?\nDas aktuelle Formular "
                   "kann nicht wiederhergestellt werden.");

QByteArray skript(const Einstellungen &e)
{
    return skriptdatei(skripterstellen(e)).value_or(QByteArray());
}

// Settings unlike the start-up ones in every member, with more options than the editor adds.
Einstellungen fremde()
{
    QList<qint16> aktionen;
    for (int n = 0; n < 23; ++n)
        aktionen << static_cast<qint16>((n * 5) % 27);
    aktionen[3] = -1;
    return {QStringLiteral("!wÃ¼rfel \"los\""), QStringLiteral("Würfelt mit Ã¤ und ä!"),
            QStringLiteral("-1"), QStringLiteral("3"), aktionen};
}

// The main window with a scripted desktop and a folder for files.
struct Fenster {
    FakePlattform plattform;
    Fensterwechsel wechsel{plattform};
    Form1 &f = wechsel.hauptfenster();
    QTemporaryDir ordner;

    QString ablegen(const QString &name, const QByteArray &bytes)
    {
        const QString pfad = ordner.filePath(name);
        return testdateien::schreiben(pfad, bytes) ? pfad : QString();
    }

    Ablagefeld *ablage() const { return element<Ablagefeld>(f, "Label19"); }

    // Double-clicks the drop zone and picks pfad in the file dialog.
    void waehlen(const QString &pfad)
    {
        plattform.datei = pfad;
        QTest::mouseDClick(ablage(), Qt::LeftButton);
    }
};

} // namespace

class TestSkriptladen : public QObject
{
    Q_OBJECT

private slots:
    void dialogBietetSkripteAn();
    void skriptGeladen();
    void nein();
    void abgelehnt_data();
    void abgelehnt();
    void nichtLesbar();
    void ablegenBleibtBeiBackups();
    void bytesOhneFrage();
    void umlautRegelWieBeimBackup();
};

void TestSkriptladen::dialogBietetSkripteAn()
{
    Fenster w;
    w.f.show();
    w.plattform.datei.reset();
    QTest::mouseDClick(w.ablage(), Qt::LeftButton);
    QCOMPARE(w.plattform.dateiFragen.size(), 1);
    QCOMPARE(w.plattform.dateiFragen[0].second,
             QStringLiteral(
                 "Backup Datei laden|Backup Dateien (*.wbu);;Knüxeln-Skript (es_knuexeln.txt)"));
    QVERIFY(w.plattform.meldungen.isEmpty());
}

// The same question as for a backup, then every field and the whole list as the script holds
// them; the window writes the same script again.
void TestSkriptladen::skriptGeladen()
{
    Fenster w;
    w.f.show();
    const QByteArray bytes = skript(fremde());
    QList<QColor> farbenOffen;
    w.plattform.beiMeldung = [&](const Meldung &) { farbenOffen << w.ablage()->farbe(); };

    w.waehlen(w.ablegen(QStringLiteral("es_knuexeln.txt"), bytes));

    QCOMPARE(w.plattform.meldungen.size(), 1);
    QCOMPARE(w.plattform.meldungen[0].symbol, Symbol::Frage);
    QCOMPARE(w.plattform.meldungen[0].caption, QStringLiteral("Frage:"));
    QCOMPARE(w.plattform.meldungen[0].text, frageText);
    QCOMPARE(farbenOffen, QList<QColor>{gruen});
    QCOMPARE(w.ablage()->farbe(), weiss);
    QCOMPARE(w.f.einstellungen(), fremde());
    QCOMPARE(element<Optionsliste>(w.f, "Frame4")->anzahl(), 23);
    QCOMPARE(skript(w.f.einstellungen()), bytes);

    // A shorter list replaces the longer one.
    w.waehlen(w.ablegen(QStringLiteral("kurz.txt"), skript(Einstellungen::startwerte())));
    QCOMPARE(w.f.einstellungen(), Einstellungen::startwerte());
    QCOMPARE(element<Optionsliste>(w.f, "Frame4")->anzahl(), 1);
}

void TestSkriptladen::nein()
{
    Fenster w;
    w.f.show();
    w.plattform.antwortJaNein = Antwort::Nein;
    w.waehlen(w.ablegen(QStringLiteral("es_knuexeln.txt"), skript(fremde())));
    QCOMPARE(w.plattform.meldungen.size(), 1);
    QCOMPARE(w.f.einstellungen(), Einstellungen::startwerte());
    QCOMPARE(w.ablage()->farbe(), weiss);
}

void TestSkriptladen::abgelehnt_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("meldung");

    const QByteArray gut = skript(fremde());
    // Option 18 holds the HE grenade; its block begins at line 194.
    QTest::newRow("edited") << QByteArray(gut).replace("weapon_hegrenade", "weapon_awp")
                            << QStringLiteral(
                                   "Das Skript kann nicht geladen werden, weil Zeile 196 anders "
                                   "ist, als der Knüxeln-Maker sie schreibt: „es_give "
                                   "event_var(userid) weapon_awp“");
    QTest::newRow("cut") << gut.left(120)
                         << QStringLiteral("Das Skript kann nicht geladen werden, weil Zeile 4 "
                                           "anders ist, als der Knüxeln-Maker sie schreibt: „// "
                                           "//|“");
}

// A refused script leaves every setting as it was and says why.
void TestSkriptladen::abgelehnt()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, meldung);
    Fenster w;
    w.f.show();
    w.waehlen(w.ablegen(QStringLiteral("es_knuexeln.txt"), bytes));
    QCOMPARE(w.plattform.meldungen.size(), 2);
    QCOMPARE(w.plattform.meldungen[1].symbol, Symbol::Fehler);
    QCOMPARE(w.plattform.meldungen[1].caption, QStringLiteral("Fehler:"));
    QCOMPARE(w.plattform.meldungen[1].text, meldung);
    QCOMPARE(w.f.einstellungen(), Einstellungen::startwerte());
}

// A folder picked in place of a file: the reason, and nothing changes.
void TestSkriptladen::nichtLesbar()
{
    Fenster w;
    w.f.show();
    const QString ordner = w.ordner.filePath(QStringLiteral("es_knuexeln.txt"));
    QVERIFY(QDir().mkdir(ordner));
    w.waehlen(ordner);
    QCOMPARE(w.plattform.meldungen.size(), 2);
    QCOMPARE(w.plattform.meldungen[1].text,
             QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: Das ist ein Ordner.")
                 .arg(QDir::toNativeSeparators(ordner)));
    QCOMPARE(w.f.einstellungen(), Einstellungen::startwerte());
}

// Dropped, a script gets the error every file gets whose name does not end in "wbu".
void TestSkriptladen::ablegenBleibtBeiBackups()
{
    Fenster w;
    w.f.show();
    QList<QColor> farbenOffen;
    w.plattform.beiMeldung = [&](const Meldung &) { farbenOffen << w.ablage()->farbe(); };
    emit w.ablage()->abgelegt({w.ablegen(QStringLiteral("es_knuexeln.txt"), skript(fremde()))});
    QCOMPARE(w.plattform.meldungen.size(), 1);
    QCOMPARE(w.plattform.meldungen[0].text,
             QStringLiteral(
                 "Diese Datei ist keine *.wbu* Datei und kann desshalb nicht geladen werden."));
    QCOMPARE(farbenOffen, QList<QColor>{rot});
    QCOMPARE(w.f.einstellungen(), Einstellungen::startwerte());
}

// The bytes alone, as a fetch from the server hands them over: loaded without a question.
void TestSkriptladen::bytesOhneFrage()
{
    Fenster w;
    w.f.show();
    w.f.skriptLaden(skript(fremde()));
    QVERIFY(w.plattform.meldungen.isEmpty());
    QCOMPARE(w.f.einstellungen(), fremde());

    w.f.skriptLaden("kein Skript");
    QCOMPARE(w.plattform.meldungen.size(), 1);
    QCOMPARE(w.plattform.meldungen[0].symbol, Symbol::Fehler);
    QCOMPARE(w.f.einstellungen(), fremde());
}

// Setting the fields runs their umlaut rule, as loading a backup does: a command that ends in a
// one-byte "ü" ends in "Ã¼". The window never holds such a command, so it writes no such script.
void TestSkriptladen::umlautRegelWieBeimBackup()
{
    Fenster w;
    w.f.show();
    Einstellungen e = Einstellungen::startwerte();
    e.Befehl = QStringLiteral("!würfü");
    e.WerbeText = QStringLiteral("über");
    w.f.skriptLaden(skript(e));
    QCOMPARE(element<Eingabefeld>(w.f, "Text2")->text(), QStringLiteral("!würfÃ¼"));
    QCOMPARE(element<Eingabefeld>(w.f, "Text3")->text(), QStringLiteral("über"));
}

QTEST_MAIN(TestSkriptladen)
#include "tst_skriptladen.moc"
