// The German line for what a failed request left, and what an upload that stopped says lies on
// the server; no server needed.
#include "netz/fehlertexte.h"
#include "netz/stand.h"

#include <QTest>
#include <curl/curl.h>

// Checks the German texts for failed requests by building each failure by hand and comparing the
// whole sentence, so nothing is sent over a network. grund() turns one table row into a Fehlerbild
// and a fixed Ziel and compares what netz::grund() says. stand() does the same with a Stand and
// netz::standText(). Each table slot hands its rows to the slot of the same name without _data,
// and the two share column names and types, so a column, its row values and its QFETCH must change
// together. A changed wording in the program has to be changed here too.
Q_DECLARE_METATYPE(Ziel::Art)

class TestFehlertexte : public QObject
{
    Q_OBJECT
private slots:
    void grund_data()
    {
        // Values streamed into a row must follow this column order with exactly these types. Qt
        // Test compares them at run time, which is why curl codes are wrapped in int() and reply
        // codes carry an L suffix.
        QTest::addColumn<Ziel::Art>("art");
        QTest::addColumn<int>("code");
        QTest::addColumn<long>("antwortcode");
        QTest::addColumn<QString>("antwortzeile");
        QTest::addColumn<bool>("fremderGruss");
        QTest::addColumn<bool>("zeitAbgelaufen");
        QTest::addColumn<bool>("hochladen");
        QTest::addColumn<QString>("ordner");
        QTest::addColumn<QString>("text");
        using A = Ziel::Art;
        const QString nix;
        // The expected text leaves out port 2222: the lookup of the name fails before a port
        // matters.
        QTest::addRow("Name unbekannt")
            << A::Ftp << int(CURLE_COULDNT_RESOLVE_HOST) << 0L << nix << false << false << true
            << nix << QStringLiteral("Der Server game.example ist unbekannt: prüfe seinen Namen.");
        QTest::addRow("abgewiesen")
            << A::Sftp << int(CURLE_COULDNT_CONNECT) << 0L << nix << false << false << true << nix
            << QStringLiteral("game.example:2222 lehnt die Verbindung ab: prüfe Port und "
                              "Verbindungsart und ob der Dienst dort läuft.");
        // The same curl code as in the row above, but with zeitAbgelaufen set. The flag has to win
        // over the code, or a silent firewall would be reported as a refusal.
        QTest::addRow("eigener Connect ohne Antwort")
            << A::Ftp << int(CURLE_COULDNT_CONNECT) << 0L << nix << false << true << true << nix
            << QStringLiteral("game.example:2222 antwortet nicht (Zeitüberschreitung): prüfe "
                              "Server, Port und Firewall und versuche es später noch einmal.");
        // Code and reply number match the next row, so neither can separate the two. Here plain
        // FTP meets a reply about encryption; below, the reply also mentions TLS but the
        // connection already is FTPS, and the password is to blame.
        QTest::addRow("FTP zu einem Server, der TLS verlangt")
            << A::Ftp << int(CURLE_LOGIN_DENIED) << 530L
            << QStringLiteral("530 Non-anonymous sessions must use encryption.") << false << false
            << true << nix
            << QStringLiteral(
                   "game.example:2222 verlangt eine verschlüsselte Verbindung: wähle FTP mit TLS.");
        QTest::addRow("FTPS: falsches Passwort")
            << A::Ftps << int(CURLE_LOGIN_DENIED) << 530L
            << QStringLiteral("530 Login incorrect, TLS session.") << false << false << false << nix
            << QStringLiteral("Anmeldung als knuexeln abgelehnt: prüfe Benutzer und Passwort.");
        // A foreign greeting also arrives as CURLE_COULDNT_CONNECT. fremderGruss decides, and the
        // protocol named as the server's is the opposite of the one asked for.
        QTest::addRow("SFTP am FTP-Port")
            << A::Sftp << int(CURLE_COULDNT_CONNECT) << 0L << nix << true << false << true << nix
            << QStringLiteral("game.example:2222 spricht FTP, nicht SFTP: wähle FTP oder FTP mit "
                              "TLS, oder den SFTP-Port des Servers (meist 22).");
        QTest::addRow("FTP am SSH-Port")
            << A::Ftp << int(CURLE_COULDNT_CONNECT) << 0L << nix << true << false << true << nix
            << QStringLiteral("game.example:2222 spricht SFTP (SSH), nicht FTP: wähle SFTP.");
        // All three replies mean a full disk while uploading. The folder cstrike is passed in but
        // must not show up in the sentence.
        for (const long antwort : {451L, 452L, 552L})
            QTest::addRow("Hochladen, %ld", antwort)
                << A::Ftp << int(CURLE_UPLOAD_FAILED) << antwort << nix << false << false << true
                << QStringLiteral("cstrike")
                << QStringLiteral("Der Server nimmt die Datei nicht an, sein Speicher ist voll: "
                                  "schaffe dort Platz oder frag den Anbieter.");
        // 451 again, but with hochladen false: a download cannot fill the server's disk, so the
        // curl code gives the reason.
        QTest::addRow("Holen, 451: kein voller Speicher")
            << A::Ftp << int(CURLE_PARTIAL_FILE) << 451L << nix << false << false << false << nix
            << QStringLiteral(
                   "Die Verbindung zu game.example:2222 ist abgerissen: versuche es noch "
                   "einmal.");
        // An empty folder is worded as the login folder, and hochladen chooses write permission.
        // The next row has a folder name and hochladen false, giving that name and read
        // permission.
        QTest::addRow("Hochladen verweigert, im Anmeldeordner")
            << A::Ftp << int(CURLE_QUOTE_ERROR) << 550L << nix << false << false << true << nix
            << QStringLiteral(
                   "Keine Berechtigung in dem Anmeldeordner: knuexeln braucht dort Schreibrechte.");
        QTest::addRow("Lesen verweigert")
            << A::Sftp << int(CURLE_REMOTE_ACCESS_DENIED) << 0L << nix << false << false << false
            << QStringLiteral("cstrike")
            << QStringLiteral("Keine Berechtigung in cstrike: knuexeln braucht dort Leserechte.");
        // The fallback quotes the number, CURLE_UNSUPPORTED_PROTOCOL being 1, and the curltext
        // that grund() sets.
        QTest::addRow("sonst: libcurl's Worte")
            << A::Ftp << int(CURLE_UNSUPPORTED_PROTOCOL) << 0L << nix << false << false << true
            << nix
            << QStringLiteral("Die Verbindung mit game.example:2222 ist fehlgeschlagen (libcurl 1: "
                              "kein ftp): versuche es noch einmal.");
    }
    void grund()
    {
        QFETCH(Ziel::Art, art);
        QFETCH(int, code);
        QFETCH(long, antwortcode);
        QFETCH(QString, antwortzeile);
        QFETCH(bool, fremderGruss);
        QFETCH(bool, zeitAbgelaufen);
        QFETCH(bool, hochladen);
        QFETCH(QString, ordner);
        QFETCH(QString, text);
        Ziel ziel;
        ziel.art = art;
        ziel.host = QStringLiteral("game.example");
        ziel.port = 2222;
        ziel.benutzer = QStringLiteral("knuexeln");
        netz::Fehlerbild bild;
        bild.curlcode = code;
        bild.antwortcode = antwortcode;
        bild.antwortzeile = antwortzeile;
        // Set for every row, though only the fallback may quote it: as whole sentences are
        // compared, a stray quote in another row would fail.
        bild.curltext = QStringLiteral("kein ftp");
        bild.fremderGruss = fremderGruss;
        bild.zeitAbgelaufen = zeitAbgelaufen;
        QCOMPARE(netz::grund(bild, ziel, hochladen, ordner), text);
    }

    // What an upload that stopped says lies where: each hidden copy by its name.
    void stand_data()
    {
        // Passed as an int and cast back in stand(), since a metatype is declared above for
        // Ziel::Art alone.
        QTest::addColumn<int>("art");
        QTest::addColumn<bool>("neuAngelegt");
        QTest::addColumn<QString>("neu");
        QTest::addColumn<QString>("alt");
        QTest::addColumn<QString>("text");
        const QString n = QStringLiteral("k/.x.00000001.neu");
        const QString a = QStringLiteral("k/.x.00000001.alt");
        // Begins with a blank because it is glued to the end of a sentence. Rows that name a
        // hidden copy expect it, the two without one do not.
        const QString raeumt =
            QStringLiteral(" Das nächste Hochladen räumt die versteckten Dateien weg, eine neue "
                           "Fassung, sobald sie über eine Stunde alt ist.");
        QTest::addRow("unverändert") << int(netz::Stand::Unveraendert) << false << QString()
                                     << QString() << QStringLiteral("k/x ist unverändert.");
        QTest::addRow("nicht angelegt") << int(netz::Stand::Unveraendert) << true << QString()
                                        << QString() << QStringLiteral("k/x ist nicht angelegt.");
        QTest::addRow("unverändert, neue daneben")
            << int(netz::Stand::Unveraendert) << false << n << QString()
            << QStringLiteral("k/x ist unverändert, die neue Fassung liegt womöglich als %1 "
                              "daneben.")
                       .arg(n) +
                   raeumt;
        QTest::addRow("ersetzt, alte noch daneben")
            << int(netz::Stand::Ersetzt) << false << QString() << a
            << QStringLiteral("k/x ist schon ersetzt, die alte Fassung liegt noch als %1 daneben.")
                       .arg(a) +
                   raeumt;
        // Both names may hold the old file here, while in the next row it surely lies under .alt
        // and the new one has two possible places. arg(a, n) fills %1 with the old copy and %2
        // with the new one.
        QTest::addRow("beiseite")
            << int(netz::Stand::Beiseite) << false << n << a
            << QStringLiteral("Die alte Fassung von k/x liegt unter diesem Namen oder als %1, die "
                              "neue als %2.")
                       .arg(a, n) +
                   raeumt;
        QTest::addRow("dazwischen")
            << int(netz::Stand::Dazwischen) << false << n << a
            << QStringLiteral("Die alte Fassung von k/x liegt als %1, die neue als %2 oder schon "
                              "unter k/x.")
                       .arg(a, n) +
                   raeumt;
    }
    void stand()
    {
        QFETCH(int, art);
        QFETCH(bool, neuAngelegt);
        QFETCH(QString, neu);
        QFETCH(QString, alt);
        QFETCH(QString, text);
        netz::Stand s;
        s.art = netz::Stand::Art(art);
        s.pfad = QStringLiteral("k/x");
        s.begonnen = true;
        s.neuAngelegt = neuAngelegt;
        s.neu = neu;
        s.alt = alt;
        // begonnen is left at its default, unlike in s, and the text then speaks of the files in
        // general without naming one.
        netz::Stand vorher;
        QCOMPARE(netz::standText({&vorher}),
                 QStringLiteral("Die Dateien auf dem Server sind unverändert."));
        QCOMPARE(netz::standText({&s}), text);
    }
};

QTEST_GUILESS_MAIN(TestFehlertexte)
#include "tst_fehlertexte.moc"
