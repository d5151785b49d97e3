// The steps that replace a file on the server, against a folder held in memory: what lies
// under which name after every step at which the connection may drop, and what the next upload
// clears away. No server, no root.
#include "netz/ersetzen.h"

#include <QRegularExpression>
#include <QTest>

namespace
{

const QString ordner = QStringLiteral("cstrike/addons/eventscripts/knuexeln");
const QString name = QStringLiteral("es_knuexeln.txt");
const QString pfad = ordner + QStringLiteral("/es_knuexeln.txt");
const QByteArray altBytes = "alter Inhalt";
const QByteArray neuBytes = "neuer Inhalt, etwas länger";
constexpr qint64 jetzt = 1798000000;

netz::Eintrag eintrag(const QString &n, std::optional<int> modus, bool istOrdner = false)
{
    netz::Eintrag e;
    e.name = n;
    e.modus = modus;
    e.ordner = istOrdner;
    e.ausfuehrlich = true;
    return e;
}

// One folder on a server in memory. Each request counts; from abreissenAb on the connection is
// gone and every request fails.
class Speicherablage : public netz::Ablage
{
public:
    struct Datei {
        QByteArray bytes;
        int modus = 0644;
    };
    QMap<QString, Datei> dateien;
    QSet<QString> ordnerNamen;
    int gewartet = 0;
    std::function<void()> beimWarten;
    std::function<void()> nachUmbenennen;
    // FTP's RNTO takes a name that is there; OpenSSH's rename does not, nor does IIS's RNTO.
    bool ersetzt = true;
    bool rntoVerweigert = false;
    bool rechteVerweigert = false;
    bool keineOrdner = false;
    // The mode each copy had when bytes went into it.
    QList<int> modusMitBytes;
    int abreissenAb = -1;
    int anfragen = 0;
    bool abbruch = false;

    Ergebnis<std::optional<QList<netz::Eintrag>>> liste(const QString &o) override
    {
        if (!anfrage())
            return fehlschlag(weg());
        QList<netz::Eintrag> l;
        for (auto d = dateien.cbegin(); d != dateien.cend(); ++d) {
            if (netz::ordnerVon(d.key()) == o)
                l << eintrag(d.key().mid(o.size() + 1), d->modus);
        }
        for (const QString &n : ordnerNamen) {
            if (netz::ordnerVon(n) == o)
                l << eintrag(n.mid(o.size() + 1), 0700, true);
        }
        return std::optional(l);
    }
    Ergebnis<netz::Hochgeladen> schreiben(const QString &p, const QByteArray &bytes,
                                          int modus) override
    {
        if (!anfrage())
            return fehlschlag(weg());
        // FTP's STOR makes a new file with the server's umask and keeps an old one's mode.
        const int m = dateien.contains(p) ? dateien[p].modus : ersetzt ? 0644 : modus;
        dateien[p] = Datei{bytes, m};
        if (!bytes.isEmpty())
            modusMitBytes << m;
        return netz::Hochgeladen();
    }
    Ergebnis<netz::Antwort> rechteSetzen(const QString &p, int modus) override
    {
        if (!anfrage())
            return fehlschlag(weg());
        if (!dateien.contains(p) || rechteVerweigert)
            return netz::Antwort::Abgelehnt;
        dateien[p].modus = modus;
        return netz::Antwort::Erledigt;
    }
    Ergebnis<netz::Antwort> umbenennen(const QString &von, const QString &nach) override
    {
        if (!anfrage())
            return fehlschlag(weg());
        if (!dateien.contains(von) || (dateien.contains(nach) && (!ersetzt || rntoVerweigert)))
            return netz::Antwort::Abgelehnt;
        dateien[nach] = dateien.take(von);
        if (nachUmbenennen)
            nachUmbenennen();
        return netz::Antwort::Erledigt;
    }
    Ergebnis<netz::Antwort> loeschen(const QString &p) override
    {
        if (!anfrage())
            return fehlschlag(weg());
        return dateien.remove(p) ? netz::Antwort::Erledigt : netz::Antwort::Abgelehnt;
    }
    Ergebnis<netz::Antwort> ordnerAnlegen(const QString &p) override
    {
        if (!anfrage())
            return fehlschlag(weg());
        if (keineOrdner || ordnerNamen.contains(p) || dateien.contains(p))
            return netz::Antwort::Abgelehnt;
        ordnerNamen << p;
        return netz::Antwort::Erledigt;
    }
    Ergebnis<netz::Antwort> ordnerLoeschen(const QString &p) override
    {
        if (!anfrage())
            return fehlschlag(weg());
        return ordnerNamen.remove(p) ? netz::Antwort::Erledigt : netz::Antwort::Abgelehnt;
    }
    bool warten(int ms) override
    {
        gewartet += ms;
        if (beimWarten)
            beimWarten();
        return !abbruch;
    }
    bool umbenennenErsetzt() const override { return ersetzt; }
    bool modusBeimAnlegen() const override { return !ersetzt; }
    bool abgebrochen() const override { return abbruch; }
    QString abgelehnt(const QString &o) const override
    {
        return QStringLiteral("abgelehnt in ") + o;
    }

    static QString weg() { return QStringLiteral("Verbindung weg"); }

    QStringList versteckte() const
    {
        QStringList l;
        for (const QString &p : dateien.keys()) {
            if (p.section(QLatin1Char('/'), -1).startsWith(QLatin1Char('.')))
                l << p;
        }
        return l;
    }

private:
    bool anfrage() { return abreissenAb < 0 || anfragen++ < abreissenAb; }
};

} // namespace

class TestErsetzen : public QObject
{
    Q_OBJECT
private slots:
    // The connection drops before the n-th request of a replacement. Whatever n is: under the
    // name lies the old or the new file whole, or the line names the hidden copy that holds the
    // old one; every hidden file left is named; a file that is replaced keeps its mode.
    void abriss_data()
    {
        QTest::addColumn<bool>("ersetzt");
        QTest::addColumn<bool>("vorher");
        QTest::addColumn<int>("abreissenAb");
        for (const bool ersetzt : {true, false}) {
            for (const bool vorher : {true, false}) {
                for (int n = 0; n <= 9; ++n)
                    QTest::addRow("%s, %s, Abriss vor Anfrage %d",
                                  ersetzt ? "RNTO ersetzt" : "Umbenennen ersetzt nicht",
                                  vorher ? "Datei da" : "neue Datei", n)
                        << ersetzt << vorher << n;
                QTest::addRow("%s, %s, ohne Abriss",
                              ersetzt ? "RNTO ersetzt" : "Umbenennen ersetzt nicht",
                              vorher ? "Datei da" : "neue Datei")
                    << ersetzt << vorher << -1;
            }
        }
    }
    void abriss()
    {
        QFETCH(bool, ersetzt);
        QFETCH(bool, vorher);
        QFETCH(int, abreissenAb);
        Speicherablage ablage;
        ablage.ersetzt = ersetzt;
        if (vorher)
            ablage.dateien[pfad] = Speicherablage::Datei{altBytes, 0600};
        ablage.abreissenAb = abreissenAb;
        QStringList schritte;
        netz::Ersetzung ersetzung(ablage, [&](const QString &s) { schritte << s; });
        const std::optional<netz::Eintrag> alt =
            vorher ? std::optional(eintrag(name, 0600)) : std::nullopt;
        netz::Stand stand;
        const Ergebnis<void> r =
            ersetzung.ersetzen(ordner, name, neuBytes, alt ? &*alt : nullptr, stand);
        const QString text = stand.text();

        if (abreissenAb < 0) {
            QVERIFY(r.ok());
            QCOMPARE(ablage.dateien.value(pfad).bytes, neuBytes);
            QCOMPARE(ablage.dateien.value(pfad).modus, vorher ? 0600 : 0644);
            QCOMPARE(ablage.versteckte(), QStringList());
            QCOMPARE(ablage.ordnerNamen, QSet<QString>());
            QCOMPARE(stand.art, netz::Stand::Ersetzt);
            return;
        }
        // Dropped after the last request that mattered: done all the same.
        if (r.ok()) {
            QCOMPARE(ablage.dateien.value(pfad).bytes, neuBytes);
            QCOMPARE(stand.art, netz::Stand::Ersetzt);
        } else {
            QCOMPARE(r.fehler(), Speicherablage::weg());
        }
        for (const QString &versteckt : ablage.versteckte())
            QVERIFY2(text.contains(versteckt), qPrintable(versteckt + QLatin1String(": ") + text));
        if (ablage.dateien.contains(pfad)) {
            const QByteArray da = ablage.dateien.value(pfad).bytes;
            QVERIFY2(da == neuBytes || (vorher && da == altBytes), da.constData());
            if (vorher)
                QCOMPARE(ablage.dateien.value(pfad).modus, 0600);
        } else if (vorher) {
            QVERIFY2(!stand.alt.isEmpty() && text.contains(stand.alt), qPrintable(text));
            QCOMPARE(ablage.dateien.value(stand.alt).bytes, altBytes);
        } else {
            QVERIFY2(stand.art != netz::Stand::Ersetzt, qPrintable(text));
        }
    }

    // A server that renames nothing over a name that is there (IIS, OpenSSH): the old file goes
    // aside, the new one takes its name, the old one goes. One that refuses the second rename
    // gets the old one back, and the line is the refusal's own.
    void umwegUeberAlt()
    {
        Speicherablage ablage;
        ablage.ersetzt = false;
        ablage.dateien[pfad] = Speicherablage::Datei{altBytes, 0640};
        netz::Ersetzung ersetzung(ablage, [](const QString &) {});
        const netz::Eintrag alt = eintrag(name, 0640);
        netz::Stand stand;
        QVERIFY(ersetzung.ersetzen(ordner, name, neuBytes, &alt, stand).ok());
        QCOMPARE(ablage.dateien.keys(), QStringList{pfad});
        QCOMPARE(ablage.dateien.value(pfad).bytes, neuBytes);
        QCOMPARE(ablage.dateien.value(pfad).modus, 0640);
    }

    // A server that keeps others' read bits until the mode is set afterwards: the bytes go into a
    // copy that already has the old file's mode; one that refuses the mode leaves the old file
    // alone rather than show its successor to others.
    void modusVorDenBytes_data()
    {
        QTest::addColumn<bool>("verweigert");
        QTest::addRow("Rechte gesetzt") << false;
        QTest::addRow("Rechte verweigert") << true;
    }
    void modusVorDenBytes()
    {
        QFETCH(bool, verweigert);
        Speicherablage ablage;
        ablage.rechteVerweigert = verweigert;
        ablage.dateien[pfad] = Speicherablage::Datei{altBytes, 0600};
        netz::Ersetzung ersetzung(ablage, [](const QString &) {});
        const netz::Eintrag alt = eintrag(name, 0600);
        netz::Stand stand;
        const Ergebnis<void> r = ersetzung.ersetzen(ordner, name, neuBytes, &alt, stand);
        for (const int m : std::as_const(ablage.modusMitBytes))
            QCOMPARE(m & 0077, 0);
        QCOMPARE(ablage.versteckte(), QStringList());
        if (verweigert) {
            QVERIFY(!r.ok());
            QVERIFY2(r.fehler().contains(QStringLiteral("nicht auf 600 setzen")),
                     qPrintable(r.fehler()));
            QCOMPARE(ablage.dateien.value(pfad).bytes, altBytes);
            QCOMPARE(stand.text(), pfad + QStringLiteral(" ist unverändert."));
        } else {
            QVERIFY(r.ok());
            QCOMPARE(ablage.dateien.value(pfad).bytes, neuBytes);
            QCOMPARE(ablage.dateien.value(pfad).modus, 0600);
        }
    }

    // An RNTO refused over a name that is there (IIS): the folder is listed again, and the
    // way round through the old copy replaces the file; the line says nothing false.
    void rntoVerweigert()
    {
        Speicherablage ablage;
        ablage.rntoVerweigert = true;
        ablage.dateien[pfad] = Speicherablage::Datei{altBytes, 0644};
        QStringList schritte;
        netz::Ersetzung ersetzung(ablage, [&](const QString &s) { schritte << s; });
        const netz::Eintrag alt = eintrag(name, 0644);
        netz::Stand stand;
        const Ergebnis<void> r = ersetzung.ersetzen(ordner, name, neuBytes, &alt, stand);
        QVERIFY2(r.ok(), qPrintable(r.fehler()));
        QCOMPARE(ablage.dateien.value(pfad).bytes, neuBytes);
        QCOMPARE(ablage.versteckte(), QStringList());
        QCOMPARE(stand.neuAngelegt, false);
    }

    // Two uploads take turns at the renames: while another holds the claim this one waits and
    // says so; a claim that stays for over a minute was left by a dead upload and goes.
    void sperre_data()
    {
        QTest::addColumn<int>("freiNach"); // ms of waiting, -1: never
        QTest::addColumn<QString>("meldung");
        QTest::addRow("anderes Hochladen wird fertig")
            << 1500 << QStringLiteral("Ein anderes Hochladen ersetzt gerade %1: warte").arg(pfad);
        QTest::addRow("liegengebliebene Sperre")
            << -1
            << QStringLiteral("Die Sperre %1/.es_knuexeln.txt.sperre blieb über eine Minute")
                   .arg(ordner);
    }
    void sperre()
    {
        QFETCH(int, freiNach);
        QFETCH(QString, meldung);
        Speicherablage ablage;
        ablage.dateien[pfad] = Speicherablage::Datei{altBytes, 0644};
        const QString sperre = ordner + QStringLiteral("/.es_knuexeln.txt.sperre");
        ablage.ordnerNamen << sperre;
        bool umbenanntUnterFremderSperre = false;
        ablage.nachUmbenennen = [&] {
            umbenanntUnterFremderSperre =
                umbenanntUnterFremderSperre || ablage.gewartet < (freiNach < 0 ? 60000 : freiNach);
        };
        ablage.beimWarten = [&] {
            if (freiNach >= 0 && ablage.gewartet >= freiNach)
                ablage.ordnerNamen.remove(sperre);
        };
        QStringList schritte;
        netz::Ersetzung ersetzung(ablage, [&](const QString &s) { schritte << s; });
        const netz::Eintrag alt = eintrag(name, 0644);
        netz::Stand stand;
        QVERIFY(ersetzung.ersetzen(ordner, name, neuBytes, &alt, stand).ok());
        QVERIFY(!umbenanntUnterFremderSperre);
        QVERIFY2(schritte.filter(meldung).size() == 1,
                 qPrintable(schritte.join(QLatin1Char('\n'))));
        QCOMPARE(ablage.dateien.value(pfad).bytes, neuBytes);
        QCOMPARE(ablage.ordnerNamen, QSet<QString>());
    }

    // A server that makes no folders there gives no claim: the file is replaced all the same,
    // after asking twice, without waiting.
    void ohneSperre()
    {
        Speicherablage ablage;
        ablage.keineOrdner = true;
        ablage.dateien[pfad] = Speicherablage::Datei{altBytes, 0644};
        netz::Ersetzung ersetzung(ablage, [](const QString &) {});
        const netz::Eintrag alt = eintrag(name, 0644);
        netz::Stand stand;
        QVERIFY(ersetzung.ersetzen(ordner, name, neuBytes, &alt, stand).ok());
        QCOMPARE(ablage.dateien.value(pfad).bytes, neuBytes);
        QCOMPARE(ablage.gewartet, 0);
    }

    // A cancel that comes between the two renames waits for the second: the name is never
    // left empty.
    void abbruchZwischenDenUmbenennungen()
    {
        Speicherablage ablage;
        ablage.ersetzt = false;
        ablage.dateien[pfad] = Speicherablage::Datei{altBytes, 0644};
        ablage.nachUmbenennen = [&] { ablage.abbruch = true; };
        netz::Ersetzung ersetzung(ablage, [](const QString &) {});
        const netz::Eintrag alt = eintrag(name, 0644);
        netz::Stand stand;
        (void)ersetzung.ersetzen(ordner, name, neuBytes, &alt, stand);
        QCOMPARE(ablage.dateien.value(pfad).bytes, neuBytes);
        QCOMPARE(stand.art, netz::Stand::Ersetzt);
    }

    // What a killed upload left: a .alt whose name is free comes back, and the line says from
    // which copy; a .alt beside a present file only goes; a .neu never takes the name; names
    // of others stay.
    void resteWegraeumen_data()
    {
        QTest::addColumn<bool>("dateiDa");
        QTest::addColumn<QByteArray>("danach");
        QTest::addColumn<QString>("meldung");
        const QString alt = ordner + QStringLiteral("/.es_knuexeln.txt.0123abcd.alt");
        QTest::addRow("Name frei: die alte Fassung kommt zurück")
            << false << altBytes << QStringLiteral("%1 aus %2 wiederhergestellt.").arg(pfad, alt);
        QTest::addRow("Name belegt: nichts kommt zurück")
            << true << QByteArray("gerade hochgeladen")
            << QStringLiteral("Rest eines abgebrochenen Hochladens entfernt: %1.").arg(alt);
    }
    void resteWegraeumen()
    {
        QFETCH(bool, dateiDa);
        QFETCH(QByteArray, danach);
        QFETCH(QString, meldung);
        // RNTO would take the name that is there: the check is ours.
        Speicherablage ablage;
        // The .neu sorts first: it must not take the free name.
        ablage.dateien[ordner + QStringLiteral("/.es_knuexeln.txt.00000000.neu")] = {neuBytes};
        // Another upload's, going up now, and one over an hour old.
        const QString laufend = ordner + QStringLiteral("/.es_knuexeln.txt.11111111.%1.neu")
                                             .arg(jetzt - 60, 8, 16, QLatin1Char('0'));
        ablage.dateien[laufend] = {"halb"};
        ablage.dateien[ordner + QStringLiteral("/.es_knuexeln.txt.22222222.%1.neu")
                                    .arg(jetzt - 3601, 8, 16, QLatin1Char('0'))] = {"alt"};
        ablage.dateien[ordner + QStringLiteral("/.es_knuexeln.txt.0123abcd.alt")] = {altBytes};
        ablage.dateien[ordner + QStringLiteral("/.es_knuexeln.txt.alt")] = {"fremd"};
        ablage.dateien[ordner + QStringLiteral("/.andere.0123abcd.alt")] = {"fremd"};
        if (dateiDa)
            ablage.dateien[pfad] = {"gerade hochgeladen"};
        QList<netz::Eintrag> liste = **ablage.liste(ordner);
        QStringList schritte;
        netz::Ersetzung ersetzung(
            ablage, [&](const QString &s) { schritte << s; }, [] { return jetzt; });
        ersetzung.resteWegraeumen(ordner, liste, name);
        QVERIFY2(schritte.contains(meldung), qPrintable(schritte.join(QLatin1Char('\n'))));
        QCOMPARE(ablage.dateien.value(pfad).bytes, danach);
        QCOMPARE(ablage.versteckte(),
                 (QStringList{ordner + QStringLiteral("/.andere.0123abcd.alt"), laufend,
                              ordner + QStringLiteral("/.es_knuexeln.txt.alt")}));
        QCOMPARE(ablage.ordnerNamen, QSet<QString>());
        QVERIFY(netz::finden(liste, name) != nullptr);
    }
};

QTEST_GUILESS_MAIN(TestErsetzen)
#include "tst_ersetzen.moc"
