/*
 * Runs knuexeln-cli as a child process and checks its exit code, both output streams and the files
 * it leaves behind. init() gives each row its own temporary folder, pfad() names files in it, and
 * starten() returns the finished run as a Lauf. Expected scripts come from the generator linked
 * into the test, through skriptFuer(), and literal lines are added where the text itself matters.
 * The exit codes are a fixed contract: 0 for success, 1 when loading or writing fails, 2 for a
 * wrong call, 3 when --pruefen has something to report. Refused calls must also leave standard
 * output empty and files untouched.
 */
#include "buildsettings.h"
#include "clilauf.h"
#include "generator/skripterstellen.h"
#include "kern/einstellungen.h"
#include "kern/skriptdatei.h"
#include "testdateien.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace
{

using testdateien::lesen;
using testdateien::schreiben;

using clilauf::Lauf;
using clilauf::starten;

// Gives the bytes the cli should write for these settings, made by the same generator. A
// comparison with it shows that the cli passed on the right settings, not that the generator is
// right; the literal checks are for that. On failure it returns an empty array, which no written
// script matches.
QByteArray skriptFuer(const Einstellungen &e)
{
    return skriptdatei(skripterstellen(e)).value_or(QByteArray());
}

// Builds one script line with its indentation and line break: einzug(2, "a") gives two blanks, "a"
// and CR LF. Tests join several of them to match a block byte by byte.
QByteArray einzug(int leerzeichen, const QByteArray &zeile)
{
    return QByteArray(leerzeichen, ' ') + zeile + "\r\n";
}

// Every name in a folder, to see that a failed run left nothing behind.
QStringList inhalt(const QString &ordner)
{
    // Hidden names are included because temporary files may be hidden.
    return QDir(ordner).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                  QDir::Name);
}

// A wrong call: the program ends on its own with 2, one line naming the fault, one pointing to
// the help, nothing on stdout.
void pruefeFalschenAufruf(const Lauf &lauf)
{
    QVERIFY2(lauf.ende.isEmpty(), qPrintable(lauf.bericht()));
    QCOMPARE(lauf.code, 2);
    QCOMPARE(lauf.aus, QByteArray());
    // Two complete lines split into three parts, the last one empty: "a\nb\n" gives "a", "b" and
    // "". Three parts with an empty third therefore mean exactly two lines, each with its break.
    const QList<QByteArray> zeilen = lauf.fehler.split('\n');
    QCOMPARE(zeilen.size(), 3);
    QVERIFY2(zeilen[0].startsWith("knuexeln-cli: "), lauf.fehler.constData());
    QCOMPARE(zeilen[1], QByteArray("Mehr mit --help."));
    QCOMPARE(zeilen[2], QByteArray());
}

// The load message carries the one-byte "ü" of the script, which the game shows as U+FFFD.
const QByteArray geladen =
    "Chat: [Knuexeln] Knuexeln V1.6 by Bodo Pl\xEF\xBF\xBDmmelhuhn geladen...\n";

// Command ending in a one-byte "ü", no advert line, three options: slay, dud, Deagle.
const QByteArray eigenesBackup =
    QByteArrayLiteral("[Befehl]!w\xFC\r\n[WerbeRunden]-1\nunbekannt\r[Aktionen]007000001");

} // namespace

class TestCli : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void startwerte();
    void mitBackup();
    void ordnerMitLaengererDatei();
    void backupSchreiben();
    void nichtSchreibbar_data();
    void nichtSchreibbar();
    void backupNichtLadbar_data();
    void backupNichtLadbar();
    void falscherAufruf_data();
    void falscherAufruf();
    void hilfe_data();
    void hilfe();
    void version_data();
    void version();
    void vollesGeraet_data();
    void vollesGeraet();
    void optionenEnde();
    void probewurfStartwerte();
    void probewurf_data();
    void probewurf();
    void probewurfGetarnt();
    void probewurfAusserhalb_data();
    void probewurfAusserhalb();
    void pruefen();
    void sicheresSkript();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString pfad(const QString &name) const { return m_dir->filePath(name); }
};

// Runs before each test function and each of its rows. Assigning the new folder deletes the one
// before it, so no row sees another's files.
void TestCli::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestCli::startwerte()
{
    const Lauf lauf = starten({});
    // A run that did not end on its own has no meaningful exit code, so this comes first and
    // prints the whole report.
    QVERIFY2(lauf.ende.isEmpty(), qPrintable(lauf.bericht()));
    QCOMPARE(lauf.code, 0);
    QCOMPARE(lauf.fehler, QByteArray());
    QCOMPARE(lauf.aus, skriptFuer(Einstellungen::startwerte()));

    // The command's "ü" goes out as the bytes C3 BC, although the load message of the same script
    // has it as one byte. The 7 is the start value for the advert rounds.
    QVERIFY(lauf.aus.contains("\r\n es_setinfo wuerfelbefehl \"!kn\xC3\xBC"
                              "xeln\"\r\n es_xset werbungbei 7\r\n"));
    // The start-up settings have a single option, so the random number runs from 1 to 1.
    QVERIFY(lauf.aus.contains(einzug(56, "es_rand wuerfelwill 1 1")));
    // With one option the text in the quotes is just "0"; mitBackup() expects "0[3]" for three.
    QVERIFY(lauf.aus.contains("in \"0\") do\r\n"));
    // The block of option 1 as a whole: condition and braces are indented by 56 blanks, the action
    // inside by 70, and an empty line follows.
    QVERIFY(lauf.aus.contains(einzug(56, "if (server_var(wuerfelwill) == 1) do") + einzug(56, "{") +
                              einzug(70, "es_msg #multi #green server_var(playername) "
                                         "#lightgreen hat eine #greenNiete "
                                         "#lightgreengew\xC3\xBC"
                                         "rfelt!") +
                              einzug(56, "}") + "\r\n"));
    // One option, so there must be no block for a second number.
    QVERIFY(!lauf.aus.contains("== 2) do"));
    // The file adds one line break after the text, whose last line has its own.
    QVERIFY(lauf.aus.endsWith("}\r\n\r\n"));
    QVERIFY(!lauf.aus.endsWith("\r\n\r\n\r\n"));
}

// Loads a backup with three kinds of line end, CR LF, LF and CR, an unknown line and no break at
// the end. All its known fields must still arrive, and fields it lacks keep their start values.
void TestCli::mitBackup()
{
    QVERIFY(schreiben(pfad(QStringLiteral("eigen.wbu")), eigenesBackup));
    const Lauf lauf = starten({pfad(QStringLiteral("eigen.wbu"))});
    QCOMPARE(lauf.code, 0);
    QCOMPARE(lauf.fehler, QByteArray());

    Einstellungen erwartet = Einstellungen::startwerte();
    // The one-byte "ü" that ends the command is loaded as the two characters C3 and BC. Inside a
    // word it is different: in pruefen() the server still reads such a "ü" as U+FFFD.
    erwartet.Befehl = QStringLiteral("!w") + QChar(0x00C3) + QChar(0x00BC);
    erwartet.WerbeRunden = QStringLiteral("-1");
    // Three digits make one option: 007000001 is read as 007, 000 and 001.
    erwartet.Aktionen = {7, 0, 1};
    QCOMPARE(lauf.aus, skriptFuer(erwartet));

    // The two characters go out as one byte each, which together are the UTF-8 form of "ü".
    QVERIFY(lauf.aus.contains("\r\n es_setinfo wuerfelbefehl \"!w\xC3\xBC\"\r\n"
                              " es_xset werbungbei -1\r\n"));
    QVERIFY(lauf.aus.contains(einzug(56, "es_rand wuerfelwill 1 3")));
    QVERIFY(lauf.aus.contains("in \"0[3]\") do\r\n"));
    // Option 1 is action 7, the slay, so its block begins with the kill command.
    QVERIFY(lauf.aus.contains(einzug(56, "if (server_var(wuerfelwill) == 1) do") + einzug(56, "{") +
                              einzug(70, "es_sexec event_var(userid) kill")));
    // Option 3 is action 1, the Deagle. The number rolled is the position in the list, not the
    // number of the action.
    QVERIFY(lauf.aus.contains(einzug(70, "es_give event_var(userid) weapon_deagle")));
}

// The folder already has a script that is longer than the new one; it must be replaced as a whole
// and nothing may remain beside it.
void TestCli::ordnerMitLaengererDatei()
{
    const QString ziel = pfad(skriptdateiname());
    // 200000 bytes exceed the script, so an overwrite without shortening would leave a tail of "x"
    // and fail the comparison.
    QVERIFY(schreiben(ziel, QByteArray(200000, 'x')));
    const Lauf lauf = starten({QStringLiteral("-o"), m_dir->path()});
    QCOMPARE(lauf.code, 0);
    QCOMPARE(lauf.fehler, QByteArray());
    QCOMPARE(lauf.aus, QByteArray());
    QCOMPARE(lesen(ziel), skriptFuer(Einstellungen::startwerte()));
    // The one name in the listing also shows that no temporary file was left.
    QCOMPARE(inhalt(m_dir->path()), QStringList{skriptdateiname()});
}

void TestCli::backupSchreiben()
{
    // Over a longer file, which must be replaced as a whole.
    const QString ziel = pfad(QStringLiteral("neu.wbu"));
    QVERIFY(schreiben(ziel, QByteArray(5000, 'x')));
    // Without -o the script still goes to standard output, next to the backup that is written.
    Lauf lauf = starten({QStringLiteral("--backup-schreiben"), ziel});
    QVERIFY2(lauf.code == 0, qPrintable(lauf.bericht()));
    QCOMPARE(lauf.fehler, QByteArray());
    QCOMPARE(lesen(ziel), testdateien::startwerteBackup());
    QCOMPARE(lauf.aus, skriptFuer(Einstellungen::startwerte()));
    // The old name does the same.
    QVERIFY(schreiben(ziel, QByteArray(5000, 'x')));
    // The old content is put back first, so the second run has to write the file itself and cannot
    // pass on the result of the first.
    lauf = starten({QStringLiteral("--write-backup"), ziel});
    QCOMPARE(lauf.code, 0);
    QCOMPARE(lesen(ziel), testdateien::startwerteBackup());

    // A loaded backup is saved with what loading made of it.
    QVERIFY(schreiben(pfad(QStringLiteral("eigen.wbu")), eigenesBackup));
    // With both targets given, standard output has to stay empty.
    lauf = starten({QStringLiteral("--write-backup"), ziel, QStringLiteral("-o"), m_dir->path(),
                    pfad(QStringLiteral("eigen.wbu"))});
    QCOMPARE(lauf.code, 0);
    QCOMPARE(lauf.aus, QByteArray());
    // Saving gives the full set of fields, each with CR LF. The unknown line is gone, the missing
    // text and display mode are filled in with start values, and the final "ü" of the command is
    // now C3 BC.
    QCOMPARE(lesen(ziel), QByteArrayLiteral("[Befehl]!w\xC3\xBC\r\n"
                                            "[WerbeText]Gib !kn\xC3\xBC"
                                            "xeln ein, um einen W\xC3\xBC"
                                            "rfel rollen zu lassen!\r\n"
                                            "[WerbeRunden]-1\r\n"
                                            "[AnzeigeModus]1\r\n"
                                            "[Aktionen]007000001\r\n"));
    // Three options again, so the script in the folder came from the loaded backup and not from
    // the start-up settings.
    QVERIFY(lesen(pfad(skriptdateiname())).contains("es_rand wuerfelwill 1 3\r\n"));
}

void TestCli::nichtSchreibbar_data()
{
    // Names inside the run's folder; "datei" is a regular file, "fehlt" does not exist.
    QTest::addColumn<QStringList>("argumente");

    // The values are bare names here because the folder is new for each row; nichtSchreibbar()
    // puts its path in front.
    QTest::newRow("-o auf eine Datei")
        << QStringList{QStringLiteral("-o"), QStringLiteral("datei")};
    QTest::newRow("-o in einen fehlenden Ordner")
        << QStringList{QStringLiteral("-o"), QStringLiteral("fehlt")};
    QTest::newRow("Backup in einen fehlenden Ordner")
        << QStringList{QStringLiteral("--write-backup"), QStringLiteral("fehlt/b.wbu")};
    QTest::newRow("Backup auf einen Ordner")
        << QStringList{QStringLiteral("--write-backup"), QStringLiteral("alt")};
    // One target fails: the other, writable one keeps its old content too.
    QTest::newRow("Skript gut, Backup nicht")
        << QStringList{QStringLiteral("-o"), QStringLiteral("alt"),
                       QStringLiteral("--write-backup"), QStringLiteral("fehlt/b.wbu")};
    // The same in reverse: here the backup could be written and the script cannot, so it must not
    // matter which of the two is tried first.
    QTest::newRow("Backup gut, Skript nicht")
        << QStringList{QStringLiteral("--write-backup"), QStringLiteral("alt/b.wbu"),
                       QStringLiteral("-o"), QStringLiteral("datei")};
}

void TestCli::nichtSchreibbar()
{
    QFETCH(QStringList, argumente);
    // Sets up what the rows refer to: a regular file where a folder is expected, and a folder with
    // an old script and an old backup. "fehlt" is deliberately not created.
    QVERIFY(schreiben(pfad(QStringLiteral("datei")), "nur eine Datei"));
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("alt")));
    QVERIFY(schreiben(pfad(QStringLiteral("alt/es_knuexeln.txt")), "altes Skript"));
    QVERIFY(schreiben(pfad(QStringLiteral("alt/b.wbu")), "altes Backup"));
    // Taken after the set-up and before the run, so that a later difference can only come from the
    // program.
    const QStringList vorher = inhalt(m_dir->path());

    // Whatever does not begin with "-" is treated as a path and moved into the run's folder:
    // "fehlt/b.wbu" becomes a path below m_dir. A row with a value that is not a path would be
    // spoiled by this.
    for (QString &argument : argumente) {
        if (!argument.startsWith(QLatin1Char('-')))
            argument = pfad(argument);
    }
    const Lauf lauf = starten(argumente);
    // 1, not 2: the call has the right form, and it is the writing that fails.
    QCOMPARE(lauf.code, 1);
    QVERIFY(!lauf.fehler.isEmpty());
    QCOMPARE(lauf.aus, QByteArray());
    // The old contents must survive. In the rows with two targets this shows that the writable one
    // is not replaced when the other fails.
    QCOMPARE(lesen(pfad(QStringLiteral("datei"))), QByteArray("nur eine Datei"));
    QCOMPARE(lesen(pfad(QStringLiteral("alt/es_knuexeln.txt"))), QByteArray("altes Skript"));
    QCOMPARE(lesen(pfad(QStringLiteral("alt/b.wbu"))), QByteArray("altes Backup"));
    // The names must be the same as before, so neither new files nor temporary ones remain, in the
    // folder or in "alt".
    QCOMPARE(inhalt(m_dir->path()), vorher);
    QCOMPARE(inhalt(pfad(QStringLiteral("alt"))),
             (QStringList{QStringLiteral("b.wbu"), QStringLiteral("es_knuexeln.txt")}));
}

void TestCli::backupNichtLadbar_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes"); // null: the path is not a file

    // Null bytes mean that no file is written. Of the two rows with them, only "ordner.wbu" has
    // something created under its name, a folder.
    QTest::newRow("fehlt") << QStringLiteral("fehlt.wbu") << QByteArray();
    QTest::newRow("Ordner") << QStringLiteral("ordner.wbu") << QByteArray();
    // At three digits for each option, 3 * 32769 = 98307 zeros make 32769 options, which is more
    // than loading accepts.
    QTest::newRow("zu viele Optionen")
        << QStringLiteral("riesig.wbu")
        << QByteArray("[Befehl]x\r\n[Aktionen]" + QByteArray(3 * 32769, '0') + "\r\n");
}

void TestCli::backupNichtLadbar()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    if (name == QLatin1String("ordner.wbu"))
        QVERIFY(QDir(m_dir->path()).mkdir(name));
    else if (!bytes.isNull())
        QVERIFY(schreiben(pfad(name), bytes));
    // Lists the folder with the input already in it; the run must add neither script nor backup.
    const QStringList vorher = inhalt(m_dir->path());

    // Asks for both outputs although the input cannot be loaded, so loading has to come before the
    // first write.
    const Lauf lauf =
        starten({QStringLiteral("-o"), m_dir->path(), QStringLiteral("--write-backup"),
                 pfad(QStringLiteral("b.wbu")), pfad(name)});
    // The failed load gives 1 even for a missing file; a wrong call would be 2.
    QCOMPARE(lauf.code, 1);
    // The path as the system writes it.
    QVERIFY(lauf.fehler.contains(QDir::toNativeSeparators(pfad(name)).toUtf8()) ||
            name == QLatin1String("riesig.wbu"));
    QVERIFY(!lauf.fehler.isEmpty());
    QCOMPARE(lauf.aus, QByteArray());
    QCOMPARE(inhalt(m_dir->path()), vorher);

    // Without -o nothing reaches standard output either.
    const Lauf ohneZiel = starten({pfad(name)});
    QCOMPARE(ohneZiel.code, 1);
    QCOMPARE(ohneZiel.aus, QByteArray());
}

// Calls that are wrong in themselves. The files they name are not created, so the complaint has to
// come from the arguments and not from an attempt to open something.
void TestCli::falscherAufruf_data()
{
    QTest::addColumn<QStringList>("argumente");

    QTest::newRow("unbekannte Option") << QStringList{QStringLiteral("--bogus")};
    // -o is the last argument, so there is nothing left for it to take as a folder.
    QTest::newRow("-o ohne Wert") << QStringList{QStringLiteral("-o")};
    QTest::newRow("--write-backup ohne Wert") << QStringList{QStringLiteral("--write-backup")};
    // A second -o is refused instead of quietly replacing the first one.
    QTest::newRow("-o zweimal") << QStringList{QStringLiteral("-o"), QStringLiteral("a"),
                                               QStringLiteral("-o"), QStringLiteral("b")};
    QTest::newRow("zwei Backups") << QStringList{QStringLiteral("a.wbu"), QStringLiteral("b.wbu")};
    QTest::newRow("kurze unbekannte Option") << QStringList{QStringLiteral("-x")};
    QTest::newRow("--probewurf ohne Wert") << QStringList{QStringLiteral("--probewurf")};
    // The value is a list of whole numbers divided by commas alone; a letter, an empty place or a
    // blank makes the entire call wrong, even if the other numbers are good.
    QTest::newRow("--probewurf mit Buchstaben")
        << QStringList{QStringLiteral("--probewurf"), QStringLiteral("1,x")};
    QTest::newRow("--probewurf mit leerer Zahl")
        << QStringList{QStringLiteral("--probewurf"), QStringLiteral("1,,2")};
    QTest::newRow("--probewurf mit Leerzeichen")
        << QStringList{QStringLiteral("--probewurf"), QStringLiteral("1, 2")};
    // --spieler and --tot only describe the player of a trial roll, so they are refused without
    // one.
    QTest::newRow("--spieler ohne --probewurf")
        << QStringList{QStringLiteral("--spieler"), QStringLiteral("Bodo")};
    QTest::newRow("--tot ohne --probewurf") << QStringList{QStringLiteral("--tot")};
    QTest::newRow("--spieler zweimal") << QStringList{
        QStringLiteral("--probewurf"), QStringLiteral("1"),         QStringLiteral("--spieler"),
        QStringLiteral("a"),           QStringLiteral("--spieler"), QStringLiteral("b")};
    // A trial roll prints a chat and a check prints hints, and neither goes together with writing
    // a file.
    QTest::newRow("--probewurf mit -o")
        << QStringList{QStringLiteral("--probewurf"), QStringLiteral("1"), QStringLiteral("-o"),
                       QStringLiteral(".")};
    QTest::newRow("--pruefen mit --write-backup") << QStringList{
        QStringLiteral("--pruefen"), QStringLiteral("--write-backup"), QStringLiteral("b.wbu")};
    // The newer name of the option has to be refused in the same way as the old one in the row
    // above.
    QTest::newRow("--pruefen mit --backup-schreiben") << QStringList{
        QStringLiteral("--pruefen"), QStringLiteral("--backup-schreiben"), QStringLiteral("b.wbu")};
    QTest::newRow("--probewurf mit --pruefen") << QStringList{
        QStringLiteral("--probewurf"), QStringLiteral("1"), QStringLiteral("--pruefen")};
    QTest::newRow("--laden ohne Wert") << QStringList{QStringLiteral("--laden")};
    // --laden speaks to the server by rcon, so an address with another scheme is refused.
    QTest::newRow("--laden mit ftp://")
        << QStringList{QStringLiteral("--laden"), QStringLiteral("ftp://a@127.0.0.1/x")};
    // An rcon address names only the server; a path in it would have no meaning.
    QTest::newRow("--laden mit Pfad")
        << QStringList{QStringLiteral("--laden"), QStringLiteral("rcon://127.0.0.1/cstrike")};
    // The address alone does not do, because the call also has to say where the password comes
    // from.
    QTest::newRow("--laden ohne Passwort")
        << QStringList{QStringLiteral("--laden"), QStringLiteral("rcon://127.0.0.1")};
    // A password in the address is refused even though the call names standard input as its source
    // as well.
    QTest::newRow("--laden mit Passwort in der Adresse")
        << QStringList{QStringLiteral("--laden"), QStringLiteral("rcon://:geheim@127.0.0.1"),
                       QStringLiteral("--rcon-passwort-stdin")};
    QTest::newRow("--rcon-passwort-stdin ohne --laden")
        << QStringList{QStringLiteral("--rcon-passwort-stdin")};
    // --laden alone does not transfer settings, so a backup is accepted beside it only if it is
    // uploaded in the same call.
    QTest::newRow("--laden mit Backup, ohne --hochladen")
        << QStringList{QStringLiteral("--laden"), QStringLiteral("rcon://127.0.0.1"),
                       QStringLiteral("--rcon-passwort-stdin"), QStringLiteral("a.wbu")};
    QTest::newRow("--laden mit --pruefen")
        << QStringList{QStringLiteral("--laden"), QStringLiteral("rcon://127.0.0.1"),
                       QStringLiteral("--rcon-passwort-stdin"), QStringLiteral("--pruefen")};
    QTest::newRow("--laden mit -o") << QStringList{
        QStringLiteral("--laden"), QStringLiteral("rcon://127.0.0.1"),
        QStringLiteral("--rcon-passwort-stdin"), QStringLiteral("-o"), QStringLiteral(".")};
    // Standard input can supply one password only, so each option is fine by itself but not both
    // together.
    QTest::newRow("beide Passwörter aus der Standardeingabe")
        << QStringList{QStringLiteral("--hochladen"),      QStringLiteral("ftp://a@127.0.0.1/x"),
                       QStringLiteral("--passwort-stdin"), QStringLiteral("--laden"),
                       QStringLiteral("rcon://127.0.0.1"), QStringLiteral("--rcon-passwort-stdin")};
    // Options after "--" are file names: two of them are two backups.
    QTest::newRow("zwei Backups nach --")
        << QStringList{QStringLiteral("--"), QStringLiteral("-o"), QStringLiteral("--help")};
}

void TestCli::falscherAufruf()
{
    QFETCH(QStringList, argumente);
    // Only the common form of the refusal is checked here; probewurfAusserhalb() also compares the
    // reason.
    pruefeFalschenAufruf(starten(argumente));
}

void TestCli::hilfe_data()
{
    QTest::addColumn<QString>("option");
    QTest::newRow("-h") << QStringLiteral("-h");
    QTest::newRow("--help") << QStringLiteral("--help");
}

void TestCli::hilfe()
{
    QFETCH(QString, option);
    const Lauf lauf = starten({option});
    QCOMPARE(lauf.code, 0);
    QCOMPARE(lauf.fehler, QByteArray());
    const QString text = QString::fromUtf8(lauf.aus);
    QVERIFY2(text.startsWith(QLatin1String("Aufruf: knuexeln-cli")), qPrintable(text));
    // The blank in "-o " keeps the search from matching a longer option that begins with the same
    // letters.
    for (const char *name : {"-o ", "--backup-schreiben", "--write-backup", "--aus-skript",
                             "--probewurf", "--spieler", "--tot", "--pruefen", "--sicheres-skript",
                             "--version", "--help", "--laden", "--rcon-passwort-stdin"})
        QVERIFY2(text.contains(QLatin1String(name)), name);
    // German text, sent as UTF-8.
    QVERIFY(text.contains(QChar(0x00FC)));
    // Help only: no script follows it.
    QVERIFY(!lauf.aus.contains("es_setinfo"));
}

void TestCli::version_data()
{
    QTest::addColumn<QString>("option");
    QTest::newRow("-V") << QStringLiteral("-V");
    QTest::newRow("--version") << QStringLiteral("--version");
}

void TestCli::version()
{
    QFETCH(QString, option);
    const Lauf lauf = starten({option});
    QCOMPARE(lauf.code, 0);
    QCOMPARE(lauf.fehler, QByteArray());
    // The entire output is one line with name and version, so scripts can read it without
    // searching.
    QCOMPARE(lauf.aus, "knuexeln-cli " + buildsettings::programVersion().toUtf8() + '\n');
}

void TestCli::vollesGeraet_data()
{
    QTest::addColumn<QStringList>("argumente");
    // The rows take different ways to standard output: help, version, the script and the two trial
    // runs. Each way has to notice a failed write for itself or through shared code.
    QTest::newRow("--help") << QStringList{QStringLiteral("--help")};
    QTest::newRow("--version") << QStringList{QStringLiteral("--version")};
    QTest::newRow("Skript") << QStringList();
    QTest::newRow("--probewurf") << QStringList{QStringLiteral("--probewurf"), QStringLiteral("1")};
    QTest::newRow("--proberunden")
        << QStringList{QStringLiteral("--proberunden"), QStringLiteral("R,Bodo=1")};
}

void TestCli::vollesGeraet()
{
    // Whatever standard output gets, a write that fails is an error, not a success.
    QFETCH(QStringList, argumente);
    if (!QFile::exists(QStringLiteral("/dev/full")))
        QSKIP("no /dev/full");
    // The second argument is the working folder, left empty here; the third sends standard output
    // to the device, where each write fails for want of space.
    const Lauf lauf = starten(argumente, {}, QStringLiteral("/dev/full"));
    QCOMPARE(lauf.code, 1);
    QCOMPARE(lauf.fehler,
             QByteArray("knuexeln-cli: Die Standardausgabe kann nicht geschrieben werden.\n"));
}

void TestCli::optionenEnde()
{
    // A backup whose name begins with "-" is reachable after "--".
    QVERIFY(schreiben(pfad(QStringLiteral("-v.wbu")), eigenesBackup));
    // Started inside the folder so that the bare name can be used: with its full path the argument
    // would not begin with "-" and would not test the rule.
    const Lauf lauf = starten({QStringLiteral("--"), QStringLiteral("-v.wbu")}, m_dir->path());
    QCOMPARE(lauf.code, 0);
    QCOMPARE(lauf.fehler, QByteArray());
    QVERIFY(lauf.aus.contains("es_rand wuerfelwill 1 3\r\n"));
    // Options before "--" still count.
    const Lauf probe = starten({QStringLiteral("--probewurf"), QStringLiteral("3"),
                                QStringLiteral("--"), QStringLiteral("-v.wbu")},
                               m_dir->path());
    QCOMPARE(probe.code, 0);
    QVERIFY2(probe.aus.contains("Server: Spieler bekommt eine Deagle\n"), probe.aus.constData());
}

// The start-up settings have one option, a dud, so 1 is the only number that can be rolled and the
// output is the shortest complete roll.
void TestCli::probewurfStartwerte()
{
    const Lauf lauf = starten({QStringLiteral("--probewurf"), QStringLiteral("1")});
    QCOMPARE(lauf.code, 0);
    QCOMPARE(lauf.fehler, QByteArray());
    // The player's own line as the chat shows it, then the script's answer.
    QCOMPARE(lauf.aus, geladen + "Chat: Spieler :  !kn\xC3\xBCxeln\n"
                                 "Chat:  F\xC3\xBCr Spieler rollt jetzt der Wuerfel...\n"
                                 "Chat:  Spieler dein Wuerfel rollte 1\n"
                                 "Chat:  Spieler  hat eine Niete gew\xC3\xBCrfelt!\n");
}

void TestCli::probewurf_data()
{
    QTest::addColumn<QByteArray>("backup"); // empty: the start-up settings
    QTest::addColumn<QStringList>("argumente");
    QTest::addColumn<QByteArray>("erwartet"); // after the load message

    const QByteArray nurEinmal =
        "Privat: [Knuexeln] Du darfst nur einmal pro Runde kn\xC3\xBCxeln!\n";
    const QByteArray gesagt = "Chat: Spieler :  !kn\xC3\xBCxeln\n";
    // "1,1" is two rolls by the same player in one round. The second is still typed, and shown,
    // but gets a private refusal instead of a result. The blank in the name shows that the name
    // stays one argument.
    QTest::newRow("zweiter Wurf abgelehnt")
        << QByteArray()
        << QStringList{QStringLiteral("1,1"), QStringLiteral("--spieler"), QStringLiteral("Bodo P")}
        << QByteArray("Chat: Bodo P :  !kn\xC3\xBCxeln\n"
                      "Chat:  F\xC3\xBCr Bodo P rollt jetzt der Wuerfel...\n"
                      "Chat:  Bodo P dein Wuerfel rollte 1\n"
                      "Chat:  Bodo P  hat eine Niete gew\xC3\xBCrfelt!\n"
                      "Chat: Bodo P :  !kn\xC3\xBCxeln\n" +
                      nurEinmal);
    // A dead player gets no roll, so the number 1 has no effect. The chat line is reported as
    // unknown because the model does not know who can read it.
    QTest::newRow("tot") << QByteArray()
                         << QStringList{QStringLiteral("1"), QStringLiteral("--tot")}
                         << QByteArray("Unbekannt: Spieler ist tot: Wer \xE2\x80\x9E"
                                       "Spieler :  !kn\xC3\xBCxeln\xE2\x80\x9C im Chat liest, "
                                       "wei\xC3\x9F das Modell nicht\n"
                                       "Privat: [Knuexeln] Du bist tot! Keine Zahl "
                                       "w\xC3\xBCrde dich wiederbeleben!\n");
    // 000007 is two options, a dud and the slay, and 2 picks the slay. Mode 2 leaves out the line
    // that announces the roll but keeps the number. With the advert in every round, it follows 30
    // seconds later and is marked with its delay.
    QTest::newRow("Slay in Modus 2, mit Werbung jede Runde")
        << QByteArray("[Aktionen]000007\r\n[AnzeigeModus]2\r\n[WerbeRunden]1\r\n")
        << QStringList{QStringLiteral("2")}
        << gesagt + QByteArray("Chat:  Spieler dein Wuerfel rollte 2\n"
                               "Server: Spieler wird get\xC3\xB6tet\n"
                               "Chat:  Spieler  wurde geslayt!\n"
                               "Chat: (nach 30 s) [Knuexeln]  Gib !kn\xC3\xBCxeln ein, um einen "
                               "W\xC3\xBCrfel rollen zu lassen!\n");
    // Mode 3 shows neither the announcement nor the number, only the result. The end of the effect
    // comes 5 seconds later and is listed with that delay.
    QTest::newRow("noclip mit Verzögerung, Modus 3")
        << QByteArray("[Aktionen]023\r\n[AnzeigeModus]3\r\n") << QStringList{QStringLiteral("1")}
        << gesagt +
               QByteArray("Server: Spieler kann durch W\xC3\xA4nde gehen (noclip)\n"
                          "Chat:  Spieler  wird fuer 5Sek. in noclip mode gesetzt!\n"
                          "Server: (nach 5 s) Spieler kann nicht mehr durch W\xC3\xA4nde gehen\n");
    // The usual script expands the name after then a second time, so the server puts in the
    // password there; the safe one shows the name as typed, and has nothing to say about it.
    const QString name = QStringLiteral("server_var(rcon_password)");
    const QString zweitesMal = QStringLiteral(
        "Hinweis: „server_var(rcon_password)“ von server_var(rcon_password) wird vom Server ein "
        "zweites Mal ausgewertet: Statt des Textes setzt er den Wert der Variablen ein. Das "
        "sichere Skript (knuexeln-cli --sicheres-skript, in der Vorschau „Sicheres Skript“) wertet "
        "den Text der Spieler nur einmal aus.\n");
    // %1 is the line of the script that reads the variable. The expected 75 and 91 depend on the
    // layout of the generated script and have to follow if lines are added above them.
    const QString nichtGesetzt =
        QStringLiteral("Unbekannt: Nicht gesetzt: server_var(rcon_password) (Zeile %1)\n");
    // The announcement and the number line expand the name twice, so each shows the variable's
    // value and is followed by the hint. The result line expands it once and shows the name as it
    // was typed.
    QTest::newRow("Name mit Servervariable")
        << QByteArray() << QStringList{QStringLiteral("1"), QStringLiteral("--spieler"), name}
        << (QStringLiteral("Chat: server_var(rcon_password) :  !knüxeln\n") + nichtGesetzt.arg(75) +
            QStringLiteral("Chat:  Für ‹Wert von rcon_password› rollt jetzt der Wuerfel...\n") +
            zweitesMal + nichtGesetzt.arg(91) +
            QStringLiteral("Chat:  ‹Wert von rcon_password› dein Wuerfel rollte 1\n") + zweitesMal +
            QStringLiteral("Chat:  server_var(rcon_password)  hat eine Niete gewürfelt!\n"))
               .toUtf8();
    // The same call with the other form of the script: the name appears as typed throughout, and
    // with no variable read there is neither an "Unbekannt" line nor a hint.
    QTest::newRow("Name mit Servervariable, sicheres Skript")
        << QByteArray()
        << QStringList{QStringLiteral("1"), QStringLiteral("--spieler"), name,
                       QStringLiteral("--sicheres-skript")}
        << QStringLiteral("Chat: server_var(rcon_password) :  !knüxeln\n"
                          "Chat:  Für server_var(rcon_password) rollt jetzt der Wuerfel...\n"
                          "Chat:  server_var(rcon_password) dein Wuerfel rollte 1\n"
                          "Chat:  server_var(rcon_password)  hat eine Niete gewürfelt!\n")
               .toUtf8();
    // The player types "!würfeln"; the server holds the one-byte "ü" as U+FFFD.
    QTest::newRow("ü im Befehl passt nie")
        << QByteArray("[Befehl]!w\xFCrfeln\r\n") << QStringList{QStringLiteral("1")}
        << QByteArray("Chat: Spieler :  !w\xC3\xBCrfeln\n");
}

void TestCli::probewurf()
{
    QFETCH(QByteArray, backup);
    QFETCH(QStringList, argumente);
    QFETCH(QByteArray, erwartet);
    // Each row begins with its numbers, so putting the option in front makes them its value. A new
    // row has to keep that order.
    argumente.prepend(QStringLiteral("--probewurf"));
    // Without a backup the argument is left out altogether, and the program uses its start-up
    // settings.
    if (!backup.isEmpty()) {
        QVERIFY(schreiben(pfad(QStringLiteral("b.wbu")), backup));
        argumente << pfad(QStringLiteral("b.wbu"));
    }
    const Lauf lauf = starten(argumente);
    QCOMPARE(lauf.code, 0);
    QCOMPARE(lauf.fehler, QByteArray());
    // The load message comes before every trial roll, so the rows leave it out and it is added
    // here.
    QCOMPARE(lauf.aus, geladen + erwartet);
}

void TestCli::probewurfGetarnt()
{
    // The made-up result is random: the public line is one of three, none names the weapon.
    QVERIFY(schreiben(pfad(QStringLiteral("b.wbu")), "[Aktionen]001000\r\n[AnzeigeModus]3\r\n"));
    const Lauf lauf = starten(
        {QStringLiteral("--probewurf"), QStringLiteral("1"), pfad(QStringLiteral("b.wbu"))});
    QCOMPARE(lauf.code, 0);
    QList<QByteArray> zeilen = lauf.aus.split('\n');
    // Five lines and the empty part after the last break: load message, player's line, public
    // line, server action and the player's menu.
    QCOMPARE(zeilen.size(), 6);
    // split() has removed the line break that geladen ends with, so it is added again.
    QCOMPARE(zeilen[0] + '\n', geladen);
    // Removes the player's own line, so from here on index 1 is the public line, 2 the server's
    // action and 3 the menu.
    zeilen.removeAt(1);
    const QList<QByteArray> vorgetaeuscht = {"Chat:  Spieler  wurde ein paar mal geslappt!",
                                             "Chat:  Spieler  wurde auf Drogen gesetzt!",
                                             "Chat:  Spieler  wurden 75Hp abgezogen!"};
    QVERIFY2(vorgetaeuscht.contains(zeilen[1]), zeilen[1].constData());
    QCOMPARE(zeilen[2], QByteArray("Server: Spieler bekommt eine Deagle"));
    // Only the menu, which the player alone sees, tells the real result with its number.
    QCOMPARE(zeilen[3],
             QByteArray("Men\xC3\xBC: Psst! / Dein Wuerfel rollte 1! / Dir wurde eine Deagle "
                        "zugesteckt!"));
    QCOMPARE(zeilen[4], QByteArray());
}

void TestCli::probewurfAusserhalb_data()
{
    QTest::addColumn<QByteArray>("backup");
    QTest::addColumn<QString>("zahlen");
    QTest::addColumn<QByteArray>("grund");
    // With one option the message names the only possible number; a range is given only when there
    // are several.
    const QByteArray eine = "Es gibt nur eine Option: Die Zahl muss 1 sein.";
    QTest::newRow("0") << QByteArray() << QStringLiteral("0") << eine;
    // "-1" begins like an option but is taken as the value of --probewurf, so the complaint is
    // about the range and not about a missing value.
    QTest::newRow("negativ") << QByteArray() << QStringLiteral("-1") << eine;
    QTest::newRow("2 bei einer Option") << QByteArray() << QStringLiteral("2") << eine;
    // 000000000 is three options. 1 and 3 are possible, but the 4 makes the whole call wrong, and
    // the rolls before it must not be printed either.
    QTest::newRow("4 bei drei Optionen, nach gültigen")
        << QByteArray("[Aktionen]000000000\r\n") << QStringLiteral("1,3,4")
        << QByteArray("Die Zahl 4 liegt nicht zwischen 1 und 3.");
}

void TestCli::probewurfAusserhalb()
{
    QFETCH(QByteArray, backup);
    QFETCH(QString, zahlen);
    QFETCH(QByteArray, grund);
    QStringList argumente{QStringLiteral("--probewurf"), zahlen};
    if (!backup.isEmpty()) {
        QVERIFY(schreiben(pfad(QStringLiteral("b.wbu")), backup));
        argumente << pfad(QStringLiteral("b.wbu"));
    }
    const Lauf lauf = starten(argumente);
    // An impossible number counts as a wrong call, with code 2, although the backup has to be
    // loaded to know how many options there are.
    pruefeFalschenAufruf(lauf);
    QCOMPARE(lauf.fehler.split('\n').first(), "knuexeln-cli: " + grund);
}

void TestCli::pruefen()
{
    // The start-up settings give no hints, and then the check says nothing at all and ends with 0.
    Lauf lauf = starten({QStringLiteral("--pruefen")});
    QCOMPARE(lauf.code, 0);
    QCOMPARE(lauf.fehler, QByteArray());
    QCOMPARE(lauf.aus, QByteArray());

    // The backup's one-byte "ü" is the hint's "ü", written back as UTF-8.
    QVERIFY(schreiben(pfad(QStringLiteral("b.wbu")),
                      "[Befehl]!w\xFCrfeln\r\n[WerbeRunden]0\r\n[Aktionen]000-01\r\n"));
    // Three settings deserve a hint: a command no player can type, advert rounds of 0 and an
    // option without a selection.
    lauf = starten({QStringLiteral("--pruefen"), pfad(QStringLiteral("b.wbu"))});
    QCOMPARE(lauf.code, 3);
    // The hints are the result of the check, not an error, so they go to standard output and
    // standard error stays empty.
    QCOMPARE(lauf.fehler, QByteArray());
    // The hints follow the order command, advert, options. "-01" is the second group of three
    // characters in 000-01, hence option 2.
    QCOMPARE(lauf.aus, QByteArray("Den Befehl \xE2\x80\x9E!w\xC3\xBCrfeln\xE2\x80\x9C kann kein "
                                  "Spieler eintippen: Der Server liest ihn als "
                                  "\xE2\x80\x9E!w\xEF\xBF\xBDrfeln\xE2\x80\x9C.\n"
                                  "Mit den Werberunden \xE2\x80\x9E"
                                  "0\xE2\x80\x9C zeigt der Server die Werbung in den ersten 60 "
                                  "Runden nie.\n"
                                  "Option 2 hat keine Aktion.\n"));

    // If the hints cannot be written, the failure has to win: the code is 1 and not the 3 of the
    // same call above.
    if (QFile::exists(QStringLiteral("/dev/full"))) {
        lauf = starten({QStringLiteral("--pruefen"), pfad(QStringLiteral("b.wbu"))}, {},
                       QStringLiteral("/dev/full"));
        QCOMPARE(lauf.code, 1);
    }

    // A backup that cannot be loaded gives 1, so 3 always means that settings were really checked.
    lauf = starten({QStringLiteral("--pruefen"), pfad(QStringLiteral("fehlt.wbu"))});
    QCOMPARE(lauf.code, 1);
    QCOMPARE(lauf.aus, QByteArray());
}

void TestCli::sicheresSkript()
{
    // Written, to standard output and into a folder: the safe script's bytes, not the usual ones.
    const Einstellungen e = Einstellungen::startwerte();
    const Ergebnis<QByteArray> bytes = sichereSkriptbytes(e);
    // The result may hold an error instead of bytes, so it is checked before it is read with "*".
    QVERIFY(bytes);
    const QByteArray sicher = *bytes;
    // If both forms were the same, the comparisons below would pass with the wrong one too.
    QVERIFY(sicher != skriptFuer(e));
    Lauf lauf = starten({QStringLiteral("--sicheres-skript")});
    QCOMPARE(lauf.code, 0);
    QCOMPARE(lauf.fehler, QByteArray());
    QCOMPARE(lauf.aus, sicher);
    // The folder is the run's own, so this is the first script in it and not one left from the run
    // above.
    lauf = starten({QStringLiteral("-o"), m_dir->path(), QStringLiteral("--sicheres-skript")});
    QCOMPARE(lauf.code, 0);
    QCOMPARE(lesen(pfad(skriptdateiname())), sicher);

    // Checked as it is: the start-up settings give no hint, a setting of two words one.
    lauf = starten({QStringLiteral("--pruefen"), QStringLiteral("--sicheres-skript")});
    QCOMPARE(lauf.code, 0);
    QCOMPARE(lauf.aus, QByteArray());
    QVERIFY(schreiben(pfad(QStringLiteral("b.wbu")), "[WerbeRunden]0\r\n"));
    // The options stand in the other order than in the call above; either way both must take
    // effect. The 0 brings the same hint about the advert as in pruefen().
    lauf = starten({QStringLiteral("--sicheres-skript"), QStringLiteral("--pruefen"),
                    pfad(QStringLiteral("b.wbu"))});
    QCOMPARE(lauf.code, 3);
    QCOMPARE(lauf.aus, QByteArray("Mit den Werberunden \xE2\x80\x9E"
                                  "0\xE2\x80\x9C zeigt der Server die Werbung in den ersten 60 "
                                  "Runden nie.\n"));
}

// The cli is a console program and the test shows no windows, so a core application is enough.
QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
