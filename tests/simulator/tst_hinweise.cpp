#include "generator/skripterstellen.h"
#include "kern/einstellungen.h"
#include "simulator/hinweise.h"
#include "simulator/probewurf.h"

#include <QTest>

using namespace simulator;

namespace
{

enum class Feld { Befehl, WerbeText, WerbeRunden, AnzeigeModus };

Einstellungen mit(Feld feld, const QString &wert)
{
    Einstellungen e = Einstellungen::startwerte();
    switch (feld) {
    case Feld::Befehl:
        e.Befehl = wert;
        break;
    case Feld::WerbeText:
        e.WerbeText = wert;
        break;
    case Feld::WerbeRunden:
        e.WerbeRunden = wert;
        break;
    case Feld::AnzeigeModus:
        e.AnzeigeModus = wert;
        break;
    }
    return e;
}

QStringList pruefen(const Einstellungen &e)
{
    return hinweise(e, skriptbytes);
}

QString untippbar(const QString &befehl)
{
    return QStringLiteral("Den Befehl „%1“ kann kein Spieler eintippen: Der Server erkennt ihn im "
                          "Chat nicht.")
        .arg(befehl);
}
QString untippbar(const QString &befehl, const QString &gelesen)
{
    return QStringLiteral("Den Befehl „%1“ kann kein Spieler eintippen: Der Server liest ihn als "
                          "„%2“.")
        .arg(befehl, gelesen);
}
QString werbung(const QString &gelesen)
{
    return QStringLiteral("Die Spieler lesen den Werbetext als „%1“.").arg(gelesen);
}
QString nie(const QString &wert)
{
    return QStringLiteral("Mit den Werberunden „%1“ zeigt der Server die Werbung in den ersten 60 "
                          "Runden nie.")
        .arg(wert);
}
QString wieModus(const QString &wert, int modus)
{
    return QStringLiteral("Mit dem Anzeigemodus „%1“ zeigt der Server einen Wurf wie mit Modus %2.")
        .arg(wert)
        .arg(modus);
}

QStringList zeilen(const QList<Ereignis> &ereignisse)
{
    QStringList liste;
    for (const Ereignis &e : ereignisse)
        liste << ausgabezeile(e);
    return liste;
}

} // namespace

class TestHinweise : public QObject
{
    Q_OBJECT

private slots:
    void felder_data();
    void felder();
    void optionen();
    void mehrere();
    void modell_data();
    void modell();
};

void TestHinweise::felder_data()
{
    QTest::addColumn<Feld>("feld");
    QTest::addColumn<QString>("wert");
    QTest::addColumn<QStringList>("erwartet");

    const auto ohne = [](const char *name, Feld feld, const QString &wert) {
        QTest::newRow(name) << feld << wert << QStringList();
    };
    const auto mitHinweis = [](const char *name, Feld feld, const QString &wert,
                               const QString &hinweis) {
        QTest::newRow(name) << feld << wert << QStringList{hinweis};
    };

    ohne("Startwerte", Feld::Befehl, Einstellungen::startwerte().Befehl);
    ohne("umgewandeltes ü am Ende", Feld::Befehl, QStringLiteral("!wuerfel\u00C3\u00BC"));
    // The quote ends the server's text: players can type what is left.
    mitHinweis("Anführungszeichen im Befehl", Feld::Befehl, QStringLiteral("!kn\"x"),
               QStringLiteral("Der Server liest den Befehl als „!kn“: Die Spieler müssen „!kn“ "
                              "eintippen, nicht „!kn\"x“."));
    // The server holds the whole text in its quotes, but the comparison with the chat text
    // cannot be read: "//" cuts the line, ";" splits it, a blank makes more words.
    mitHinweis("// im Befehl", Feld::Befehl, QStringLiteral("!a//b"),
               untippbar(QStringLiteral("!a//b")));
    mitHinweis("; im Befehl", Feld::Befehl, QStringLiteral("!a;b"),
               untippbar(QStringLiteral("!a;b")));
    mitHinweis("Leerzeichen im Befehl", Feld::Befehl, QStringLiteral("!kn xeln"),
               untippbar(QStringLiteral("!kn xeln")));
    mitHinweis("Tab im Befehl", Feld::Befehl, QStringLiteral("!kn\txeln"),
               untippbar(QStringLiteral("!kn\txeln")));
    mitHinweis("leerer Befehl", Feld::Befehl, QString(),
               QStringLiteral("Der Befehl ist leer: Niemand kann würfeln."));
    // The quote ends the text before anything is in it.
    mitHinweis("Anführungszeichen vorn", Feld::Befehl, QStringLiteral("\"!kn"),
               untippbar(QStringLiteral("\"!kn"), QString()));
    // Nobody can type U+FFFD.
    mitHinweis("ü mitten im Befehl", Feld::Befehl, QStringLiteral("!w\u00FCrfeln"),
               untippbar(QStringLiteral("!w\u00FCrfeln"), QStringLiteral("!w\uFFFDrfeln")));
    mitHinweis("Ã ohne ¼", Feld::Befehl, QStringLiteral("!kn\u00C3xeln"),
               untippbar(QStringLiteral("!kn\u00C3xeln"), QStringLiteral("!kn\uFFFDxeln")));
    mitHinweis("ü am Ende, nicht umgewandelt", Feld::Befehl, QStringLiteral("!w\u00FC"),
               untippbar(QStringLiteral("!w\u00FC"), QStringLiteral("!w\uFFFD")));

    ohne("Leerzeichen im Werbetext", Feld::WerbeText, QStringLiteral("Viel Erfolg beim Spiel"));
    ohne("Farben im Werbetext", Feld::WerbeText, QStringLiteral("#greenViel #defaultErfolg"));
    mitHinweis("Anführungszeichen im Werbetext", Feld::WerbeText, QStringLiteral("Sag \"hi\""),
               werbung(QStringLiteral("Sag")));
    mitHinweis("Adresse im Werbetext", Feld::WerbeText, QStringLiteral("Mehr auf http://x.de"),
               werbung(QStringLiteral("Mehr auf http:")));
    // "//" has cut the line before the ";" could split it: one hint, not two.
    mitHinweis("; nach //", Feld::WerbeText, QStringLiteral("x//y;z"),
               werbung(QStringLiteral("x")));
    mitHinweis("ß im Werbetext", Feld::WerbeText, QStringLiteral("Viel Spa\u00DF"),
               werbung(QStringLiteral("Viel Spa\uFFFD")));
    mitHinweis("mehrere Umlaute", Feld::WerbeText,
               QStringLiteral("Gr\u00FC\u00DFe, \u00C4rger, s\u00FC\u00DF"),
               werbung(QStringLiteral("Gr\uFFFD\uFFFDe, \uFFFDrger, s\uFFFD\uFFFD")));

    for (const char *gut : {"1", "7", "20", "-1", "07", "+3", "7.0", " 1", "1 ", " 7"})
        ohne(qPrintable(QStringLiteral("Werberunden „%1“").arg(QString::fromLatin1(gut))),
             Feld::WerbeRunden, QString::fromLatin1(gut));
    for (const char *schlecht : {"0", "-2", "7.5", "abc", "", "1,5"})
        mitHinweis(
            qPrintable(QStringLiteral("Werberunden „%1“").arg(QString::fromLatin1(schlecht))),
            Feld::WerbeRunden, QString::fromLatin1(schlecht), nie(QString::fromLatin1(schlecht)));
    // The server reads the first word only.
    mitHinweis("Werberunden „7 8“", Feld::WerbeRunden, QStringLiteral("7 8"),
               QStringLiteral("Mit den Werberunden „7 8“ zeigt der Server die Werbung alle 7 "
                              "Runden."));

    for (const char *gut : {"1", "2", "3", "1.0", "1 ", " 3"})
        ohne(qPrintable(QStringLiteral("Anzeigemodus „%1“").arg(QString::fromLatin1(gut))),
             Feld::AnzeigeModus, QString::fromLatin1(gut));
    // Neither "= 1" nor "!= 3" holds for them as for 2.
    for (const char *wie2 : {"0", "4", "eins"})
        mitHinweis(qPrintable(QStringLiteral("Anzeigemodus „%1“").arg(QString::fromLatin1(wie2))),
                   Feld::AnzeigeModus, QString::fromLatin1(wie2),
                   wieModus(QString::fromLatin1(wie2), 2));
    mitHinweis("Anzeigemodus leer", Feld::AnzeigeModus, QString(),
               QStringLiteral("Mit dem Anzeigemodus „“ zeigt der Server einen Wurf wie mit keinem "
                              "der Modi 1, 2 und 3."));
}

void TestHinweise::felder()
{
    QFETCH(Feld, feld);
    QFETCH(QString, wert);
    QFETCH(QStringList, erwartet);
    QCOMPARE(pruefen(mit(feld, wert)), erwartet);
}

void TestHinweise::optionen()
{
    Einstellungen e = Einstellungen::startwerte();
    e.Aktionen = {0, -1, 5, 26, -1};
    QCOMPARE(pruefen(e), (QStringList{QStringLiteral("Option 2 hat keine Aktion."),
                                      QStringLiteral("Option 5 hat keine Aktion.")}));
}

void TestHinweise::mehrere()
{
    // In the order of the fields.
    Einstellungen e = Einstellungen::startwerte();
    e.Befehl = QStringLiteral("!a b");
    e.WerbeText = QStringLiteral("x//y;z");
    e.WerbeRunden = QStringLiteral("x");
    e.AnzeigeModus = QStringLiteral("9");
    e.Aktionen = {-1};
    QCOMPARE(pruefen(e),
             (QStringList{untippbar(QStringLiteral("!a b")), werbung(QStringLiteral("x")),
                          nie(QStringLiteral("x")), wieModus(QStringLiteral("9"), 2),
                          QStringLiteral("Option 1 hat keine Aktion.")}));
}

void TestHinweise::modell_data()
{
    // What the server model makes of a hinted setting: the reason for the hint, seen in play.
    QTest::addColumn<Feld>("feld");
    QTest::addColumn<QString>("wert");
    QTest::addColumn<QStringList>("erwartet"); // after the load message; the advert every round

    const auto gesagt = [](const QString &befehl) {
        return QStringLiteral("Chat: Spieler :  ") + befehl;
    };
    const QStringList wurf = {gesagt(QStringLiteral("!knüxeln")),
                              QStringLiteral("Chat:  Für Spieler rollt jetzt der Wuerfel..."),
                              QStringLiteral("Chat:  Spieler dein Wuerfel rollte 1"),
                              QStringLiteral("Chat:  Spieler  hat eine Niete gewürfelt!")};
    const QString werbung = QStringLiteral("Chat: (nach 30 s) [Knuexeln]  Gib !knüxeln ein, um "
                                           "einen Würfel rollen zu lassen!");
    QTest::newRow("Anführungszeichen kürzt die Werbung")
        << Feld::WerbeText << QStringLiteral("Sag \"hi\" bitte")
        << wurf + QStringList{QStringLiteral("Chat: (nach 30 s) [Knuexeln]  Sag")};
    // The console splits the expanded line before es_delayed sees it: the rest runs at once.
    QTest::newRow("Semikolon macht aus dem Rest der Werbung einen Befehl")
        << Feld::WerbeText << QStringLiteral("Hallo; quit")
        << QStringList{QStringLiteral("Unbekannt: Befehl unbekannt: quit (Zeile 42)")} + wurf +
               QStringList{QStringLiteral("Chat: (nach 30 s) [Knuexeln]  Hallo")};
    QTest::newRow("// kürzt die Werbung")
        << Feld::WerbeText << QStringLiteral("auf http://x.de")
        << wurf + QStringList{QStringLiteral("Chat: (nach 30 s) [Knuexeln]  auf http:")};
    QTest::newRow("Leerzeichen im Befehl")
        << Feld::Befehl << QStringLiteral("!kn xeln")
        << QStringList{
               gesagt(QStringLiteral("!kn xeln")),
               QStringLiteral("Unbekannt: Nicht lesbar: if (!kn xeln == !kn xeln) (Zeile 55)"),
               werbung};
    QTest::newRow("// im Befehl")
        << Feld::Befehl << QStringLiteral("!a//b")
        << QStringList{gesagt(QStringLiteral("!a//b")),
                       QStringLiteral("Unbekannt: Nicht lesbar: if (!a//b == !a//b) (Zeile 55)"),
                       werbung};
    // The player types "ü", the server holds U+FFFD: the command never matches.
    QTest::newRow("ü mitten im Befehl") << Feld::Befehl << QStringLiteral("!w\u00FCrfeln")
                                        << QStringList{gesagt(QStringLiteral("!würfeln")), werbung};
}

void TestHinweise::modell()
{
    QFETCH(Feld, feld);
    QFETCH(QString, wert);
    QFETCH(QStringList, erwartet);
    Einstellungen e = mit(feld, wert);
    e.WerbeRunden = QStringLiteral("1");
    QVERIFY(!pruefen(e).isEmpty());
    const QByteArray skript = skriptdatei(skripterstellen(e)).value_or(QByteArray());
    const QStringList alles = zeilen(probewurf(skript, e.Befehl, {QStringLiteral("Spieler"), false},
                                               {1}, [](qint64, qint64) { return 1; }));
    QCOMPARE(alles.mid(1), erwartet);
}

QTEST_GUILESS_MAIN(TestHinweise)
#include "tst_hinweise.moc"
