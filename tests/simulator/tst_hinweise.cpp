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

const QString bisDorthin = QStringLiteral("%1 enthält %2: Der Server liest ihn nur bis dorthin.");
QString anfuehrung(const char *feld)
{
    return bisDorthin.arg(QString::fromUtf8(feld), QStringLiteral("ein Anführungszeichen"));
}
QString kommentar(const char *feld)
{
    return bisDorthin.arg(QString::fromUtf8(feld), QStringLiteral("„//“"));
}
QString semikolon(const char *feld)
{
    return QStringLiteral("%1 enthält „;“: Der Server liest ihn nur bis dorthin und nimmt den Rest "
                          "als eigenen Befehl.")
        .arg(QString::fromUtf8(feld));
}
QString umlaut(const char *feld, const QString &zeichen, const QString &imSpiel)
{
    return QStringLiteral("%1 enthält %2: Das Spiel zeigt „%3“.")
        .arg(QString::fromUtf8(feld), zeichen, imSpiel);
}
const QString leerzeichen =
    QStringLiteral("Der Befehl enthält ein Leerzeichen: Der Server erkennt ihn im Chat nicht.");
QString runden(const QString &wert)
{
    return QStringLiteral("Die Werberunden „%1“ sind weder eine ganze Zahl ab 1 noch -1 (aus).")
        .arg(wert);
}
QString modus(const QString &wert)
{
    return QStringLiteral("Der Anzeigemodus „%1“ ist nicht 1, 2 oder 3.").arg(wert);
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
    mitHinweis("Anführungszeichen im Befehl", Feld::Befehl, QStringLiteral("!kn\"x"),
               anfuehrung("Der Befehl"));
    mitHinweis("// im Befehl", Feld::Befehl, QStringLiteral("!a//b"), kommentar("Der Befehl"));
    mitHinweis("; im Befehl", Feld::Befehl, QStringLiteral("!a;b"), semikolon("Der Befehl"));
    mitHinweis("Leerzeichen im Befehl", Feld::Befehl, QStringLiteral("!kn xeln"), leerzeichen);
    mitHinweis("Tab im Befehl", Feld::Befehl, QStringLiteral("!kn\txeln"), leerzeichen);
    mitHinweis("leerer Befehl", Feld::Befehl, QString(),
               QStringLiteral("Der Befehl ist leer: Niemand kann würfeln."));
    mitHinweis("ü mitten im Befehl", Feld::Befehl, QStringLiteral("!w\u00FCrfeln"),
               umlaut("Der Befehl", QStringLiteral("„ü“"), QStringLiteral("!w\uFFFDrfeln")));
    mitHinweis("Ã ohne ¼", Feld::Befehl, QStringLiteral("!kn\u00C3xeln"),
               umlaut("Der Befehl", QStringLiteral("„Ã“"), QStringLiteral("!kn\uFFFDxeln")));
    mitHinweis("ü am Ende, nicht umgewandelt", Feld::Befehl, QStringLiteral("!w\u00FC"),
               umlaut("Der Befehl", QStringLiteral("„ü“"), QStringLiteral("!w\uFFFD")));

    ohne("Leerzeichen im Werbetext", Feld::WerbeText, QStringLiteral("Viel Erfolg beim Spiel"));
    mitHinweis("Anführungszeichen im Werbetext", Feld::WerbeText, QStringLiteral("Sag \"hi\""),
               anfuehrung("Der Werbetext"));
    mitHinweis("Adresse im Werbetext", Feld::WerbeText, QStringLiteral("Mehr auf http://x.de"),
               kommentar("Der Werbetext"));
    mitHinweis("; im Werbetext", Feld::WerbeText, QStringLiteral("Hallo; quit"),
               semikolon("Der Werbetext"));
    mitHinweis("ß im Werbetext", Feld::WerbeText, QStringLiteral("Viel Spa\u00DF"),
               umlaut("Der Werbetext", QStringLiteral("„ß“"), QStringLiteral("Viel Spa\uFFFD")));
    mitHinweis("mehrere Umlaute, jeder einmal", Feld::WerbeText,
               QStringLiteral("Gr\u00FC\u00DFe, \u00C4rger, s\u00FC\u00DF"),
               umlaut("Der Werbetext", QStringLiteral("„ü“, „ß“, „Ä“"),
                      QStringLiteral("Gr\uFFFD\uFFFDe, \uFFFDrger, s\uFFFD\uFFFD")));

    for (const char *gut : {"1", "7", "20", "-1", "07", "+3", "7.0"})
        ohne(qPrintable(QStringLiteral("Werberunden %1").arg(QString::fromLatin1(gut))),
             Feld::WerbeRunden, QString::fromLatin1(gut));
    for (const char *schlecht : {"0", "-2", "7.5", "abc", "", " 7", "7 8", "1,5"})
        mitHinweis(
            qPrintable(QStringLiteral("Werberunden „%1“").arg(QString::fromLatin1(schlecht))),
            Feld::WerbeRunden, QString::fromLatin1(schlecht),
            runden(QString::fromLatin1(schlecht)));

    for (const char *gut : {"1", "2", "3", "1.0"})
        ohne(qPrintable(QStringLiteral("Anzeigemodus %1").arg(QString::fromLatin1(gut))),
             Feld::AnzeigeModus, QString::fromLatin1(gut));
    for (const char *schlecht : {"0", "4", "", "eins", "1 "})
        mitHinweis(
            qPrintable(QStringLiteral("Anzeigemodus „%1“").arg(QString::fromLatin1(schlecht))),
            Feld::AnzeigeModus, QString::fromLatin1(schlecht),
            modus(QString::fromLatin1(schlecht)));
}

void TestHinweise::felder()
{
    QFETCH(Feld, feld);
    QFETCH(QString, wert);
    QFETCH(QStringList, erwartet);
    QCOMPARE(hinweise(mit(feld, wert)), erwartet);
}

void TestHinweise::optionen()
{
    Einstellungen e = Einstellungen::startwerte();
    e.Aktionen = {0, -1, 5, 26, -1};
    QCOMPARE(hinweise(e), (QStringList{QStringLiteral("Option 2 hat keine Aktion."),
                                       QStringLiteral("Option 5 hat keine Aktion.")}));
}

void TestHinweise::mehrere()
{
    // In the order of the fields, the command's own hints first.
    Einstellungen e = Einstellungen::startwerte();
    e.Befehl = QStringLiteral("!a \"b");
    e.WerbeText = QStringLiteral("x//y;z");
    e.WerbeRunden = QStringLiteral("x");
    e.AnzeigeModus = QStringLiteral("9");
    e.Aktionen = {-1};
    QCOMPARE(hinweise(e), (QStringList{anfuehrung("Der Befehl"), leerzeichen,
                                       kommentar("Der Werbetext"), semikolon("Der Werbetext"),
                                       runden(QStringLiteral("x")), modus(QStringLiteral("9")),
                                       QStringLiteral("Option 1 hat keine Aktion.")}));
}

void TestHinweise::modell_data()
{
    // What the server model makes of a hinted setting: the reason for the hint, seen in play.
    QTest::addColumn<Feld>("feld");
    QTest::addColumn<QString>("wert");
    QTest::addColumn<QStringList>("erwartet"); // after the load message; the advert every round

    const QStringList wurf = {QStringLiteral("Chat:  Für Spieler rollt jetzt der Wuerfel..."),
                              QStringLiteral("Chat:  Spieler dein Wuerfel rollte 1"),
                              QStringLiteral("Chat:  Spieler  hat eine Niete gewürfelt!")};
    QTest::newRow("Anführungszeichen kürzt die Werbung")
        << Feld::WerbeText << QStringLiteral("Sag \"hi\" bitte")
        << QStringList{QStringLiteral("Chat: (nach 30 s) [Knuexeln]  Sag")} + wurf;
    // The console splits the expanded line before es_delayed sees it: the rest runs at once.
    QTest::newRow("Semikolon macht aus dem Rest der Werbung einen Befehl")
        << Feld::WerbeText << QStringLiteral("Hallo; quit")
        << QStringList{QStringLiteral("Unbekannt: Befehl unbekannt: quit (Zeile 42)"),
                       QStringLiteral("Chat: (nach 30 s) [Knuexeln]  Hallo")} +
               wurf;
    QTest::newRow("// kürzt die Werbung")
        << Feld::WerbeText << QStringLiteral("auf http://x.de")
        << QStringList{QStringLiteral("Chat: (nach 30 s) [Knuexeln]  auf http:")} + wurf;
    QTest::newRow("Leerzeichen im Befehl")
        << Feld::Befehl << QStringLiteral("!kn xeln")
        << QStringList{
               QStringLiteral("Chat: (nach 30 s) [Knuexeln]  Gib !knüxeln ein, um einen "
                              "Würfel rollen zu lassen!"),
               QStringLiteral("Unbekannt: Nicht lesbar: if (!kn xeln == !kn xeln) (Zeile 55)")};
    QTest::newRow("// im Befehl")
        << Feld::Befehl << QStringLiteral("!a//b")
        << QStringList{QStringLiteral("Chat: (nach 30 s) [Knuexeln]  Gib !knüxeln ein, um einen "
                                      "Würfel rollen zu lassen!"),
                       QStringLiteral("Unbekannt: Nicht lesbar: if (!a//b == !a//b) (Zeile 55)")};
    // The player types "ü", the server holds U+FFFD: the command never matches.
    QTest::newRow("ü mitten im Befehl")
        << Feld::Befehl << QStringLiteral("!w\u00FCrfeln")
        << QStringList{QStringLiteral("Chat: (nach 30 s) [Knuexeln]  Gib !knüxeln ein, um einen "
                                      "Würfel rollen zu lassen!")};
}

void TestHinweise::modell()
{
    QFETCH(Feld, feld);
    QFETCH(QString, wert);
    QFETCH(QStringList, erwartet);
    Einstellungen e = mit(feld, wert);
    e.WerbeRunden = QStringLiteral("1");
    QVERIFY(!hinweise(e).isEmpty());
    const QByteArray skript = skriptdatei(skripterstellen(e)).value_or(QByteArray());
    const QStringList alles = zeilen(probewurf(skript, e.Befehl, {QStringLiteral("Spieler"), false},
                                               {1}, [](qint64, qint64) { return 1; }));
    QCOMPARE(alles.mid(1), erwartet);
}

QTEST_GUILESS_MAIN(TestHinweise)
#include "tst_hinweise.moc"
