/*
 * Checks the settings backup in both directions. Writing goes from backup::inhalt through
 * windows1252::encode to bytes; reading goes from backup::lesen to a list of changes, which
 * backup::anwenden then puts into an Einstellungen. Because the two reading steps are separate, a
 * refused file yields a reason and an empty list, and no setting changes. The table tests look at
 * single steps, hinUndZurueck runs the whole circle, and the tests from dateiLesen on, apart from
 * their tables, use real paths through backup::dateiLesen.
 */
#include "ergebnisse.h"
#include "kern/backup.h"
#include "kern/einstellungen.h"
#include "kern/windows1252.h"
#include "testdateien.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

// Lets Einstellungen be a column type in the tables. It has to stand outside the unnamed namespace
// and before the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(Einstellungen)

namespace
{

// The letter as one character, U+00FC, which is the byte FC in a backup.
const QString ue = QString(QChar(0x00FC));
// The same letter as two characters, U+00C3 and U+00BC, which encode to its UTF-8 byte pair C3 BC.
const QString ueForm = QString(QChar(0x00C3)) + QChar(0x00BC);

// The values go into the struct by position. The first four are all strings, so the compiler would
// not notice two of them swapped.
Einstellungen einstellungen(const QString &befehl, const QString &werbeText,
                            const QString &werbeRunden, const QString &anzeigeModus,
                            const QList<qint16> &aktionen)
{
    return {befehl, werbeText, werbeRunden, anzeigeModus, aktionen};
}

// The settings a load starts from in the reader table: start-up texts, three options, so a
// rebuilt list and an untouched one can be told apart.
Einstellungen vorher()
{
    Einstellungen e = Einstellungen::startwerte();
    // Three different values show which options survive: {3} afterwards means that only option 1
    // was kept.
    e.Aktionen = {3, 4, 5};
    return e;
}

// Gives the start state with the changes a row expects, so the row names only those. The parameter
// is a plain function pointer, so the lambdas must not capture anything; ue and ueForm can be used
// because they are namespace constants.
Einstellungen mit(void (*aendern)(Einstellungen &))
{
    Einstellungen e = vorher();
    aendern(e);
    return e;
}

// Compares field by field, so a failure names the field. A failing QCOMPARE leaves only this
// helper and the caller runs on, so the call belongs at the end of a test.
void vergleiche(const Einstellungen &ist, const Einstellungen &soll)
{
    QCOMPARE(ist.Befehl, soll.Befehl);
    QCOMPARE(ist.WerbeText, soll.WerbeText);
    QCOMPARE(ist.WerbeRunden, soll.WerbeRunden);
    QCOMPARE(ist.AnzeigeModus, soll.AnzeigeModus);
    QCOMPARE(ist.Aktionen, soll.Aktionen);
}

// Counts characters, not options: an option takes three, so n options of action 0 are nullen(3 *
// n).
QByteArray nullen(qsizetype zeichen)
{
    return QByteArray(zeichen, '0');
}

} // namespace

class TestBackup : public QObject
{
    Q_OBJECT

private slots:
    void schreiben_data();
    void schreiben();
    void gruppenwert_data();
    void gruppenwert();
    void lesen_data();
    void lesen();
    void hinUndZurueck();
    void zuVieleGruppen_data();
    void zuVieleGruppen();
    void zuLangerWert_data();
    void zuLangerWert();
    void gruppenAllerZeilen_data();
    void gruppenAllerZeilen();
    void dateiLesen();
    void nichtLesbar();
    void keineGewoehnlicheDatei();
    void groesse_data();
    void groesse();
    void ohneLeserecht();
};

void TestBackup::schreiben_data()
{
    QTest::addColumn<Einstellungen>("einstellungen");
    QTest::addColumn<QByteArray>("datei");

    QTest::newRow("Startwerte") << Einstellungen::startwerte() << testdateien::startwerteBackup();
    // Every action takes three characters with no separator between them: 0, 1 and 26 become 000,
    // 001 and 026.
    QTest::newRow("drei Optionen 0, 1, 26")
        << einstellungen(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("-1"),
                         QStringLiteral("3"), {0, 1, 26})
        << QByteArrayLiteral("[Befehl]a\r\n[WerbeText]b\r\n[WerbeRunden]-1\r\n"
                             "[AnzeigeModus]3\r\n[Aktionen]000001026\r\n");
    // -1 is written as "-01", so an option without a selection fills three characters as well and
    // the groups after it stay in step.
    QTest::newRow("ohne Auswahl") << einstellungen(QStringLiteral("a"), QStringLiteral("b"),
                                                   QStringLiteral("7"), QStringLiteral("1"),
                                                   {7, -1})
                                  << QByteArrayLiteral(
                                         "[Befehl]a\r\n[WerbeText]b\r\n[WerbeRunden]7\r\n"
                                         "[AnzeigeModus]1\r\n[Aktionen]007-01\r\n");
    // Texts are written as they stand: empty, quotes, brackets, letters where a number belongs.
    QTest::newRow("Texte unveraendert")
        << einstellungen(QString(), QStringLiteral("sag \"[hi]\" "), QStringLiteral("x"), QString(),
                         {19, 20})
        << QByteArrayLiteral("[Befehl]\r\n[WerbeText]sag \"[hi]\" \r\n[WerbeRunden]x\r\n"
                             "[AnzeigeModus]\r\n[Aktionen]019020\r\n");
    // The backup is Windows-1252, so the single character becomes the one byte FC and not the pair
    // C3 BC.
    QTest::newRow("ue als ein Byte")
        << einstellungen(QStringLiteral("T") + ue + QStringLiteral("r"), QStringLiteral("b"),
                         QStringLiteral("7"), QStringLiteral("1"), {0})
        << QByteArrayLiteral("[Befehl]T\xFC"
                             "r\r\n[WerbeText]b\r\n[WerbeRunden]7\r\n"
                             "[AnzeigeModus]1\r\n[Aktionen]000\r\n");
}

void TestBackup::schreiben()
{
    QFETCH(Einstellungen, einstellungen);
    QFETCH(QByteArray, datei);
    const std::optional<QByteArray> bytes = windows1252::encode(backup::inhalt(einstellungen));
    // encode may give no value, and the comparison below reads through the optional.
    QVERIFY(bytes);
    QCOMPARE(*bytes, datei);
}

void TestBackup::gruppenwert_data()
{
    QTest::addColumn<QString>("gruppe");
    QTest::addColumn<int>("wert");

    QTest::newRow("000") << QStringLiteral("000") << 0;
    QTest::newRow("007") << QStringLiteral("007") << 7;
    QTest::newRow("026") << QStringLiteral("026") << 26;
    QTest::newRow("-01") << QStringLiteral("-01") << -1;
    QTest::newRow("-1") << QStringLiteral("-1") << -1;
    QTest::newRow("abc") << QStringLiteral("abc") << 0;
    QTest::newRow("leerzeichen 5") << QStringLiteral(" 5 ") << 5;
    // Blanks are dropped wherever they stand, so the digits on both sides join to 12.
    QTest::newRow("leerzeichen mitten") << QStringLiteral("1 2") << 12;
    QTest::newRow("tab") << QStringLiteral("\t9") << 9;
    // Reading stops at the first character that does not fit a number and keeps what came before
    // it; "abc" has nothing before it and gives 0.
    QTest::newRow("ziffer dann buchstabe") << QStringLiteral("7ab") << 7;
    QTest::newRow("kurze gruppe") << QStringLiteral("2") << 2;
    QTest::newRow("plus") << QStringLiteral("+3") << 3;
    QTest::newRow("zwei minus") << QStringLiteral("--1") << 0;
    QTest::newRow("minus mitten") << QStringLiteral("1-2") << 1;
    // Halves go to the even neighbour: 1.5 and 2.5 both give 2, while 3.5 gives 4. Rounding up
    // would turn 2.5 into 3, and cutting off would turn 1.5 into 1.
    QTest::newRow("1.5 zur geraden") << QStringLiteral("1.5") << 2;
    QTest::newRow("2.5 zur geraden") << QStringLiteral("2.5") << 2;
    QTest::newRow("3.5 zur geraden") << QStringLiteral("3.5") << 4;
    QTest::newRow(".5 zur geraden") << QStringLiteral(".5") << 0;
    QTest::newRow("2.6 aufrunden") << QStringLiteral("2.6") << 3;
    QTest::newRow("2.4 abrunden") << QStringLiteral("2.4") << 2;
    QTest::newRow("punkt allein") << QStringLiteral(".") << 0;
    // Only the point is a decimal sign. The comma ends the number, or 1,9 would round to 2.
    QTest::newRow("komma zaehlt nicht") << QStringLiteral("1,9") << 1;
    QTest::newRow("leer") << QString() << 0;
    // No action has these numbers: the option is left without a selection.
    QTest::newRow("027") << QStringLiteral("027") << -1;
    QTest::newRow("999") << QStringLiteral("999") << -1;
    QTest::newRow("-02") << QStringLiteral("-02") << -1;
    // Rounds to -2 first, which is no action, and therefore ends as -1.
    QTest::newRow("-1.5 zur geraden") << QStringLiteral("-1.5") << -1;
}

void TestBackup::gruppenwert()
{
    QFETCH(QString, gruppe);
    QFETCH(int, wert);
    // The braces allow only a widening conversion, so a result type wider than int would not
    // compile here.
    QCOMPARE(int{backup::gruppenwert(gruppe)}, wert);
}

void TestBackup::lesen_data()
{
    QTest::addColumn<QByteArray>("datei");
    QTest::addColumn<Einstellungen>("erwartet");

    QTest::newRow("Startwerte-Datei")
        << testdateien::startwerteBackup() << Einstellungen::startwerte();
    // No line means no change, so the state from vorher() has to come through untouched.
    QTest::newRow("leere Datei") << QByteArray() << vorher();
    QTest::newRow("nur Zeilenenden") << QByteArrayLiteral("\r\n\n\r") << vorher();
    // An empty list of codes does not clear the options: the first one stays, with the action it
    // had before, here 3.
    QTest::newRow("Aktionen ohne Code behaelt Option 1")
        << QByteArrayLiteral("[Aktionen]\r\n") << mit([](Einstellungen &e) { e.Aktionen = {3}; });
    QTest::newRow("drei Optionen")
        << QByteArrayLiteral("[Aktionen]000001026\r\n") << mit([](Einstellungen &e) {
               e.Aktionen = {0, 1, 26};
           });
    // The characters are cut into threes from the left and the rest forms a last, shorter group:
    // "001" and "2".
    QTest::newRow("vier Zeichen, zweite aus dem vierten")
        << QByteArrayLiteral("[Aktionen]0012") << mit([](Einstellungen &e) {
               e.Aktionen = {1, 2};
           });
    QTest::newRow("fuenf Zeichen")
        << QByteArrayLiteral("[Aktionen]00719") << mit([](Einstellungen &e) {
               e.Aktionen = {7, 19};
           });
    // Cut into threes this is "000", "-01", "abc", " 5 ", "1.5", "2.5" and "026", which gives the
    // seven values below.
    QTest::newRow("Gruppen aller Arten")
        << QByteArrayLiteral("[Aktionen]000-01abc 5 1.52.5026")
        << mit([](Einstellungen &e) { e.Aktionen = {0, -1, 0, 5, 2, 2, 26}; });
    QTest::newRow("mehr als zwanzig Optionen")
        << QByteArray("[Aktionen]" + nullen(3 * 25))
        << mit([](Einstellungen &e) { e.Aktionen = QList<qint16>(25, 0); });
    // 027, 999, -02 and 100 each become -1 at their own position, so 005 stays the fourth option.
    // Such numbers do not make the file fail, and the lines around them still count.
    QTest::newRow("Werte ausserhalb, Rest wird geladen")
        << QByteArrayLiteral("[Befehl]z\r\n[Aktionen]027999-02005100\r\n[WerbeRunden]9")
        << mit([](Einstellungen &e) {
               e.Befehl = QStringLiteral("z");
               e.WerbeRunden = QStringLiteral("9");
               e.Aktionen = {-1, -1, -1, 5, -1};
           });
    // Changes are applied in the order of the file.
    QTest::newRow("Befehl zweimal, der spaetere gilt")
        << QByteArrayLiteral("[Befehl]erst\r\n[Befehl]dann\r\n")
        << mit([](Einstellungen &e) { e.Befehl = QStringLiteral("dann"); });
    QTest::newRow("Aktionen zweimal, die zweite gilt")
        << QByteArrayLiteral("[Aktionen]001002003\r\n[Aktionen]026\r\n")
        << mit([](Einstellungen &e) { e.Aktionen = {26}; });
    // The second rebuild starts from the first one's list, so option 1 comes from the first.
    QTest::newRow("Aktionen zweimal, zweite leer")
        << QByteArrayLiteral("[Aktionen]001002003\r\n[Aktionen]\r\n")
        << mit([](Einstellungen &e) { e.Aktionen = {1}; });
    // The key decides the field, not the position of the line. All five fields are set, so nothing
    // of the start state is left.
    QTest::newRow("alle fuenf in anderer Reihenfolge")
        << QByteArrayLiteral("[Aktionen]008\r\n[AnzeigeModus]2\r\n[WerbeRunden]-1\r\n"
                             "[WerbeText]w\r\n[Befehl]b\r\n")
        << einstellungen(QStringLiteral("b"), QStringLiteral("w"), QStringLiteral("-1"),
                         QStringLiteral("2"), {8});
    // A key with nothing after it empties the field, whereas a missing line leaves the field as it
    // was.
    QTest::newRow("leerer Wert leert das Feld")
        << QByteArrayLiteral("[Befehl]\r\n[AnzeigeModus]\r\n") << mit([](Einstellungen &e) {
               e.Befehl.clear();
               e.AnzeigeModus.clear();
           });
    // Lines without a known key are passed over without an error. "[Aktion]" is not taken for
    // "[Aktionen]".
    QTest::newRow("unbekannte Zeilen")
        << QByteArrayLiteral("[Foo]x\r\nirgendwas\r\n[WerbeRunden]3\r\n[Aktion]001\r\n")
        << mit([](Einstellungen &e) { e.WerbeRunden = QStringLiteral("3"); });
    // Keys must match in case, unlike the command in autoexec.
    QTest::newRow("klein geschrieben")
        << QByteArrayLiteral("[befehl]x\r\n[aktionen]005\r\n[BEFEHL]y\r\n[Werbetext]z\r\n")
        << vorher();
    // A key counts only at the very start of the line.
    QTest::newRow("Leerzeichen vor dem Schluessel")
        << QByteArrayLiteral(" [Befehl]x\r\n\t[Aktionen]001\r\n") << vorher();
    // Both lines break off before the closing bracket, so the key comparison must cope with a line
    // that is too short.
    QTest::newRow("Zeile kuerzer als der Schluessel")
        << QByteArrayLiteral("[Befehl\r\n[Aktionen") << vorher();
    // Everything after the first key is the value, with its blanks and quotes, even where it looks
    // like another key.
    QTest::newRow("Wert unveraendert, auch ein Schluessel darin")
        << QByteArrayLiteral("[WerbeText] [Befehl]x \"y\" \r\n")
        << mit([](Einstellungen &e) { e.WerbeText = QStringLiteral(" [Befehl]x \"y\" "); });
    // In these two fields a last character U+00FC is replaced by the two-character form. Only the
    // end is looked at: the one inside "T\xFCr" stays a single character.
    QTest::newRow("Befehl und Werbetext enden auf ue")
        << QByteArrayLiteral("[Befehl]!w\xFC\r\n[WerbeText]T\xFC"
                             "r \xFC\r\n")
        << mit([](Einstellungen &e) {
               e.Befehl = QStringLiteral("!w") + ueForm;
               e.WerbeText = QStringLiteral("T") + ue + QStringLiteral("r ") + ueForm;
           });
    // The replacement at the end does not extend to these two fields.
    QTest::newRow("Werberunden und Anzeigemodus behalten ue")
        << QByteArrayLiteral("[WerbeRunden]\xFC\r\n[AnzeigeModus]\xFC\r\n")
        << mit([](Einstellungen &e) {
               e.WerbeRunden = ue;
               e.AnzeigeModus = ue;
           });
    // Read as Windows-1252, not UTF-8: C3 BC stays two characters, 80 is the euro sign.
    QTest::newRow("Windows-1252") << QByteArrayLiteral("[WerbeText]\x80 \xC3\xBC"
                                                       "x\r\n")
                                  << mit([](Einstellungen &e) {
                                         e.WerbeText = QString(QChar(0x20AC)) + QLatin1Char(' ') +
                                                       ueForm + QLatin1Char('x');
                                     });
    // A lone CR ends a line just as a lone LF does in the next row.
    QTest::newRow("CR allein") << QByteArrayLiteral("[Befehl]a\r[WerbeRunden]3\r[Aktionen]001002\r")
                               << mit([](Einstellungen &e) {
                                      e.Befehl = QStringLiteral("a");
                                      e.WerbeRunden = QStringLiteral("3");
                                      e.Aktionen = {1, 2};
                                  });
    QTest::newRow("LF allein") << QByteArrayLiteral("[Befehl]a\n[WerbeRunden]3\n[Aktionen]001002\n")
                               << mit([](Einstellungen &e) {
                                      e.Befehl = QStringLiteral("a");
                                      e.WerbeRunden = QStringLiteral("3");
                                      e.Aktionen = {1, 2};
                                  });
    // Two line ends in a row only make an empty line, which changes nothing, and the last line
    // counts without an end of its own.
    QTest::newRow("gemischt, letzte Zeile ohne Ende")
        << QByteArrayLiteral("[Befehl]a\n\r\n[WerbeRunden]3\r\r[AnzeigeModus]2\r\n[Aktionen]001002")
        << mit([](Einstellungen &e) {
               e.Befehl = QStringLiteral("a");
               e.WerbeRunden = QStringLiteral("3");
               e.AnzeigeModus = QStringLiteral("2");
               e.Aktionen = {1, 2};
           });
}

void TestBackup::lesen()
{
    QFETCH(QByteArray, datei);
    QFETCH(Einstellungen, erwartet);
    const Ergebnis<QList<backup::Aenderung>> gelesen = backup::lesen(datei);
    // An empty reason means success; it is checked before the changes are used, and printed if
    // there is one.
    QVERIFY2(grund(gelesen).isEmpty(), qPrintable(grund(gelesen)));
    Einstellungen e = vorher();
    backup::anwenden(e, wert(gelesen));
    vergleiche(e, erwartet);
}

// What one run writes, the next one reads back, whatever the list held before.
void TestBackup::hinUndZurueck()
{
    QList<qint16> alle;
    for (qint16 a = 0; a < 27; ++a)
        alle << a;
    // An option without a selection in the middle must not shift the ones after it.
    alle.insert(5, -1);
    // The command ends in ueForm on purpose: with a single U+00FC at the end, the reader would
    // change the value and the comparison would fail.
    const Einstellungen gespeichert =
        einstellungen(QStringLiteral("!w") + ueForm, QStringLiteral("\"x\" [y]"),
                      QStringLiteral("-1"), QStringLiteral("3"), alle);
    const std::optional<QByteArray> bytes = windows1252::encode(backup::inhalt(gespeichert));
    QVERIFY(bytes);
    const Ergebnis<QList<backup::Aenderung>> gelesen = backup::lesen(*bytes);
    QVERIFY(grund(gelesen).isEmpty());
    Einstellungen e = Einstellungen::startwerte();
    // Longer than the 28 options in the backup, so leftovers at the end would show.
    e.Aktionen = QList<qint16>(41, 9);
    backup::anwenden(e, wert(gelesen));
    vergleiche(e, gespeichert);
}

void TestBackup::zuVieleGruppen_data()
{
    QTest::addColumn<qsizetype>("zeichen");
    QTest::addColumn<bool>("abgelehnt");

    // The last-option index is a 16-bit value: 32768 options are the most it can count.
    QTest::newRow("32768 Gruppen") << qsizetype(3 * 32768) << false;
    QTest::newRow("32769 Gruppen") << qsizetype(3 * 32769) << true;
    // A single character beyond 32768 full groups opens another group and so counts as option
    // 32769.
    QTest::newRow("kurze Gruppe dazu") << qsizetype(3 * 32768 + 1) << true;
}

void TestBackup::zuVieleGruppen()
{
    QFETCH(qsizetype, zeichen);
    QFETCH(bool, abgelehnt);
    // The other lines, even those before the long one, must not be applied either.
    const QByteArray datei =
        "[Befehl]neu\r\n[Aktionen]" + nullen(zeichen) + "\r\n[WerbeRunden]5\r\n";
    const Ergebnis<QList<backup::Aenderung>> gelesen = backup::lesen(datei);
    if (!abgelehnt) {
        QVERIFY(grund(gelesen).isEmpty());
        // Each recognised line gives one change, in the order of the file, so index 1 is the list
        // of actions.
        QCOMPARE(wert(gelesen).size(), 3);
        QCOMPARE(wert(gelesen)[1].aktionen.size(), 32768);
        return;
    }
    QVERIFY(!grund(gelesen).isEmpty());
    // A reason comes with an empty list, so applying it anyway would change nothing.
    QVERIFY(wert(gelesen).isEmpty());
}

void TestBackup::zuLangerWert_data()
{
    QTest::addColumn<QByteArray>("schluessel");
    QTest::addColumn<qsizetype>("zeichen");
    QTest::addColumn<bool>("abgelehnt");
    // A settings field holds 32767 characters; a longer value would be cut, so it is refused.
    QTest::newRow("Befehl 32767") << QByteArray("[Befehl]") << qsizetype(32767) << false;
    QTest::newRow("Befehl 32768") << QByteArray("[Befehl]") << qsizetype(32768) << true;
    // 2 << 20 is 2097152 characters. Another key shows that the limit is not tied to the command.
    QTest::newRow("AnzeigeModus 2 MB")
        << QByteArray("[AnzeigeModus]") << qsizetype(2 << 20) << true;
}

void TestBackup::zuLangerWert()
{
    QFETCH(QByteArray, schluessel);
    QFETCH(qsizetype, zeichen);
    QFETCH(bool, abgelehnt);
    // The short line in front would be usable by itself. It is there to show that a refusal later
    // in the file drops it too.
    const QByteArray datei =
        "[WerbeText]vorher\r\n" + schluessel + QByteArray(zeichen, 'x') + "\r\n";
    const Ergebnis<QList<backup::Aenderung>> gelesen = backup::lesen(datei);
    if (!abgelehnt) {
        QVERIFY(grund(gelesen).isEmpty());
        QCOMPARE(wert(gelesen).size(), 2);
        QCOMPARE(wert(gelesen)[1].text.size(), zeichen);
        return;
    }
    // The message has to name the limit, so the user can see how long a value may be.
    QVERIFY(grund(gelesen).contains(QStringLiteral("32767")));
    QVERIFY(wert(gelesen).isEmpty());
}

void TestBackup::gruppenAllerZeilen_data()
{
    QTest::addColumn<QList<qsizetype>>("zeilen");
    QTest::addColumn<bool>("abgelehnt");
    // Every line rebuilds the whole list, so the limit holds for all of them together.
    QTest::newRow("zwei Hälften") << QList<qsizetype>{16384, 16384} << false;
    QTest::newRow("eine zu viel") << QList<qsizetype>{16384, 16385} << true;
    // Each of these lines would be accepted alone; only the sum over all lines makes the file
    // fail.
    QTest::newRow("dreißig volle") << QList<qsizetype>(30, 32768) << true;
}

void TestBackup::gruppenAllerZeilen()
{
    QFETCH(QList<qsizetype>, zeilen);
    QFETCH(bool, abgelehnt);
    QByteArray datei;
    // An option takes three characters, so the row's numbers count options and not bytes.
    for (const qsizetype gruppen : zeilen)
        datei += "[Aktionen]" + nullen(3 * gruppen) + "\r\n";
    const Ergebnis<QList<backup::Aenderung>> gelesen = backup::lesen(datei);
    QCOMPARE(grund(gelesen).isEmpty(), !abgelehnt);
    // An accepted file keeps one change per line, although a later list replaces the actions of an
    // earlier one.
    QCOMPARE(wert(gelesen).size(), abgelehnt ? 0 : zeilen.size());
    if (abgelehnt)
        QVERIFY2(grund(gelesen).contains(QStringLiteral("32768 Optionen")),
                 qPrintable(grund(gelesen)));
}

void TestBackup::dateiLesen()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString pfad = dir.filePath(QStringLiteral("a.wbu"));
    QFile datei(pfad);
    QVERIFY(datei.open(QIODevice::WriteOnly));
    // The last group is only "01" and has no line end, so the options are 2 and 1.
    datei.write("[Befehl]!w\xFC\r\n[Aktionen]00201");
    // Closing writes out what is buffered; dateiLesen opens the path separately and would
    // otherwise find less.
    datei.close();

    const Ergebnis<QList<backup::Aenderung>> gelesen = backup::dateiLesen(pfad);
    QVERIFY(grund(gelesen).isEmpty());
    Einstellungen e = vorher();
    backup::anwenden(e, wert(gelesen));
    QCOMPARE(e.Befehl, QStringLiteral("!w") + ueForm);
    QCOMPARE(e.Aktionen, (QList<qint16>{2, 1}));
}

void TestBackup::nichtLesbar()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A folder whose name ends in "wbu", and a file that is not there.
    const QString ordner = dir.filePath(QStringLiteral("ordner.wbu"));
    QVERIFY(QDir().mkdir(ordner));
    for (const QString &pfad : {ordner, dir.filePath(QStringLiteral("fehlt.wbu"))}) {
        const Ergebnis<QList<backup::Aenderung>> gelesen = backup::dateiLesen(pfad);
        QVERIFY(wert(gelesen).isEmpty());
        // The reason has to name the path, so the user knows which file is meant.
        QVERIFY2(grund(gelesen).contains(pfad), qPrintable(grund(gelesen)));
    }
}

void TestBackup::keineGewoehnlicheDatei()
{
    // A FIFO would wait for a writer, a device may never end: both are refused unread.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString fifo = dir.filePath(QStringLiteral("pipe.wbu"));
    // The mode lets the owner read the pipe, so missing permission cannot be the cause of the
    // refusal.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString &pfad : {fifo, QStringLiteral("/dev/zero")}) {
        // Should the check for an ordinary file ever be lost, this call would hang instead of
        // failing, because opening a FIFO for reading waits for a writer.
        const Ergebnis<QList<backup::Aenderung>> gelesen = backup::dateiLesen(pfad);
        QVERIFY(wert(gelesen).isEmpty());
        QVERIFY2(grund(gelesen).contains(pfad), qPrintable(grund(gelesen)));
        // Asks for this particular reason, since a read error would also name the path.
        QVERIFY2(grund(gelesen).contains(QStringLiteral("keine gewöhnliche Datei")),
                 qPrintable(grund(gelesen)));
    }
}

void TestBackup::groesse_data()
{
    // 64 bits are needed because the last row, 3221225472 bytes, does not fit into a 32-bit int.
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<bool>("abgelehnt");
    // The largest backup the program writes: four full fields, 32768 options, keys, line ends.
    QTest::newRow("größtes Backup") << qint64(4 * 32767 + 3 * 32768 + 56 + 10) << false;
    // The row above comes to 131068 + 98304 + 56 + 10 = 229438 bytes and must stay within this
    // limit. Longer fields, more options or a further key would raise that sum, and the limit has
    // to be checked again then.
    QTest::newRow("an der Grenze") << backup::hoechstgroesse << false;
    QTest::newRow("ein Byte darüber") << backup::hoechstgroesse + 1 << true;
    // The file is lengthened without writing its contents, so where the file system keeps holes it
    // takes hardly any disk space. The first factor is qint64 so that the product is worked out in
    // 64 bits.
    QTest::newRow("3 GB, dünn") << qint64(3) * 1024 * 1024 * 1024 << true;
}

void TestBackup::groesse()
{
    QFETCH(qint64, bytes);
    QFETCH(bool, abgelehnt);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString pfad = dir.filePath(QStringLiteral("gross.wbu"));
    QFile datei(pfad);
    QVERIFY(datei.open(QIODevice::WriteOnly));
    datei.write("[Befehl]x\r\n");
    // The added part reads as zero bytes and holds no key, so an accepted file yields just the one
    // change from its first line.
    QVERIFY(datei.resize(bytes));
    datei.close();

    const Ergebnis<QList<backup::Aenderung>> gelesen = backup::dateiLesen(pfad);
    QCOMPARE(grund(gelesen).isEmpty(), !abgelehnt);
    if (abgelehnt)
        QVERIFY2(grund(gelesen).contains(QStringLiteral("256 KB")), qPrintable(grund(gelesen)));
    else
        QCOMPARE(wert(gelesen).size(), 1);
}

void TestBackup::ohneLeserecht()
{
    // Permission bits do not stop root from reading, so the refusal could not be seen. The
    // effective user is asked for because file access goes by it.
    if (geteuid() == 0)
        QSKIP("root reads every file");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString pfad = dir.filePath(QStringLiteral("gesperrt.wbu"));
    QFile datei(pfad);
    QVERIFY(datei.open(QIODevice::WriteOnly));
    datei.write("[Befehl]x\r\n");
    datei.close();
    // Done after writing and closing. Only the owner's write permission is left, so opening the
    // file for reading fails.
    QVERIFY(datei.setPermissions(QFileDevice::WriteOwner));

    const Ergebnis<QList<backup::Aenderung>> gelesen = backup::dateiLesen(pfad);
    QVERIFY(wert(gelesen).isEmpty());
    QVERIFY2(grund(gelesen).contains(pfad), qPrintable(grund(gelesen)));
}

// The tests need neither an event loop nor an application object; files and temporary folders work
// without one.
QTEST_APPLESS_MAIN(TestBackup)
#include "tst_backup.moc"
