/*
 * Checks saving on Windows by writing real files into temporary folders and looking at what lies
 * there afterwards: content, attributes and the list of entries. A save goes either in one call
 * through speichern or in two steps through Ersetzung, where schreiben lays the new bytes down
 * beside the old file and uebernehmen puts them at its name. The last tests act out interrupted
 * saves in place: the copy of the old content lies in a folder of its own, under a name taken from
 * the file's identity, and a later lesen uses it to repair the file.
 */
#include "abgebrochen.h"
#include "kern/sicherspeichern.h"
#include "kern/sicherspeichern_windows_p.h"
#include "testdateien.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <windows.h>

namespace
{

// 41 bytes against the 5 of neu: an overwrite that did not cut the file to length would leave a
// visible tail of the old text.
const QByteArray alt = QByteArrayLiteral("alter Inhalt, viel laenger als der neue\r\n");
const QByteArray neu = QByteArrayLiteral("neu\r\n");

// Why a save failed; empty when it succeeded.
QString grundVon(const Ergebnis<void> &ergebnis)
{
    return ergebnis ? QString() : ergebnis.fehler();
}

// Unlike sicher::nativ it swaps the slashes and adds no prefix, so it suits the short paths of
// these tests and not the ones langerPfad builds.
std::wstring nativ(const QString &pfad)
{
    return QDir::toNativeSeparators(pfad).toStdWString();
}

// A missing file gives INVALID_FILE_ATTRIBUTES, which has all bits set: a test for one flag passes
// for it too. Where the file may not exist, compare with that value first, as symbolischerVerweis
// does.
DWORD attribute(const QString &pfad)
{
    return ::GetFileAttributesW(nativ(pfad).c_str());
}

// Replaces the whole set of attributes and does not add to it: passing FILE_ATTRIBUTE_HIDDEN
// clears read-only.
bool attributeSetzen(const QString &pfad, DWORD werte)
{
    return ::SetFileAttributesW(nativ(pfad).c_str(), werte) != 0;
}

// Where the copy of the old content of the file at pfad lies while it is saved in place, its
// folder made; empty when Windows does not say which file it is.
QString sicherungVon(const QString &pfad)
{
    const HANDLE datei = ::CreateFileW(nativ(pfad).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       nullptr, OPEN_EXISTING, 0, nullptr);
    BY_HANDLE_FILE_INFORMATION info;
    const bool bekannt =
        datei != INVALID_HANDLE_VALUE && ::GetFileInformationByHandle(datei, &info);
    if (datei != INVALID_HANDLE_VALUE)
        ::CloseHandle(datei);
    if (!bekannt || !QDir().mkpath(sicher::sicherung::ordner()))
        return QString();
    // Volume serial number and 64-bit file index, both in hex without leading zeros: serial 0xAB,
    // index high 1 and low 2 give ab-100000002.alt. The high half is widened before the shift,
    // since shifting a 32-bit value by 32 is undefined. The name follows the file's identity and
    // not its path, so a file deleted and made anew may get another one.
    return sicher::sicherung::ordner() +
           QStringLiteral("/%1-%2.alt")
               .arg(static_cast<qulonglong>(info.dwVolumeSerialNumber), 0, 16)
               .arg((static_cast<qulonglong>(info.nFileIndexHigh) << 32) | info.nFileIndexLow, 0,
                    16);
}

// Hidden and system entries are listed too, otherwise a hidden remnant of a save would go
// unnoticed.
QStringList eintraege(const QTemporaryDir &ordner)
{
    return QDir(ordner.path())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

// Qt Test calls initTestCase before the other slots, so the folder for the copies is already the
// test's own when sicherungVon makes it. A slot with a _data partner runs once for each row of it.
class TestSicherSpeichernWindows : public QObject
{
    Q_OBJECT

private slots:
    // The copies of in-place saves go to the test's own data folder.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void ersetztUndBehaeltAttribute();
    void neueDatei();
    void langerPfad();
    void langeNamen_data();
    void langeNamen();
    void schreibgeschuetzt();
    void geraetenamen_data();
    void geraetenamen();
    void symbolischerVerweis();
    void ursacheAufDeutsch_data();
    void ursacheAufDeutsch();
    void zweiSchritte();
    void liegengebliebeneReste();
    void offeneErsetzungBleibt();
    void abgebrochenAnOrtUndStelle_data();
    void abgebrochenAnOrtUndStelle();
    void sicherungAnlegen();
};

void TestSicherSpeichernWindows::ersetztUndBehaeltAttribute()
{
    // The old file is replaced as a whole and keeps what Windows keeps with it: here, hidden.
    QTemporaryDir o;
    QVERIFY(o.isValid());
    const QString pfad = o.filePath(QStringLiteral("es_knuexeln.txt"));
    QVERIFY(testdateien::schreiben(pfad, alt));
    QVERIFY(attributeSetzen(pfad, FILE_ATTRIBUTE_HIDDEN));

    const QString grund = grundVon(sicher::speichern(pfad, neu));
    QVERIFY2(grund.isEmpty(), qPrintable(grund));
    QCOMPARE(testdateien::lesen(pfad), neu);
    QVERIFY(attribute(pfad) & FILE_ATTRIBUTE_HIDDEN);
    QCOMPARE(eintraege(o), QStringList{QStringLiteral("es_knuexeln.txt")});
}

void TestSicherSpeichernWindows::neueDatei()
{
    QTemporaryDir o;
    QVERIFY(o.isValid());
    const QString pfad = o.filePath(QStringLiteral("Backup 24-12-2026.wbu"));
    const QString grund = grundVon(sicher::speichern(pfad, neu));
    QVERIFY2(grund.isEmpty(), qPrintable(grund));
    QCOMPARE(testdateien::lesen(pfad), neu);
    QCOMPARE(eintraege(o), QStringList{QStringLiteral("Backup 24-12-2026.wbu")});
}

void TestSicherSpeichernWindows::langerPfad()
{
    // Beyond the 260 characters of MAX_PATH: written, replaced and read as any other path.
    QTemporaryDir o;
    QVERIFY(o.isValid());
    // Five slashes, each replaced by 60 letters and a slash, give 5 * 61 = 305 characters below
    // the temporary folder. The length comes from depth because a single name may not exceed 255
    // characters.
    const QString ordner = o.filePath(QString(5, u'/').replace(u'/', QString(60, u'o') + u'/'));
    QVERIFY(QDir().mkpath(ordner));
    const QString pfad = ordner + QStringLiteral("es_knuexeln.txt");
    QVERIFY(pfad.size() > MAX_PATH);
    for (const QByteArray &inhalt : {alt, neu}) {
        const QString grund = grundVon(sicher::speichern(pfad, inhalt));
        QVERIFY2(grund.isEmpty(), qPrintable(grund));
        QCOMPARE(testdateien::lesen(pfad), inhalt);
        const Ergebnis<QByteArray> gelesen = sicher::lesen(pfad, 1024, QString());
        if (!gelesen)
            QFAIL(qPrintable(gelesen.fehler()));
        QCOMPARE(*gelesen, inhalt);
    }
    QCOMPARE(QDir(ordner).entryList(QDir::Files | QDir::Hidden | QDir::System),
             QStringList{QStringLiteral("es_knuexeln.txt")});
}

void TestSicherSpeichernWindows::langeNamen_data()
{
    // Wine takes long paths in any form, Windows only in the \\?\ form, which is taken as it
    // stands: so the form itself is checked here.
    QTest::addColumn<QString>("pfad");
    QTest::addColumn<QString>("nativ");
    const QString tief = QString(5, u'/').replace(u'/', QString(60, u'o') + u'\\');
    const QString tiefVorwaerts = QString(tief).replace(u'\\', u'/');
    QTest::newRow("kurz") << QStringLiteral("C:/Spiel/cstrike/es_knuexeln.txt")
                          << QStringLiteral("C:\\Spiel\\cstrike\\es_knuexeln.txt");
    // 3 + 256 = 259 characters, the longest path that stays plain: MAX_PATH is 260 and counts the
    // closing null.
    QTest::newRow("259 Zeichen") << QStringLiteral("C:/") + QString(256, u'n')
                                 << QStringLiteral("C:\\") + QString(256, u'n');
    // One character more, 3 + 257 = 260, and the prefix is due. Together with the row above this
    // pins the limit to the character.
    QTest::newRow("260 Zeichen") << QStringLiteral("C:/") + QString(257, u'n')
                                 << QStringLiteral("\\\\?\\C:\\") + QString(257, u'n');
    QTest::newRow("lang") << QStringLiteral("C:/") + tiefVorwaerts +
                                 QStringLiteral("es_knuexeln.txt")
                          << QStringLiteral("\\\\?\\C:\\") + tief +
                                 QStringLiteral("es_knuexeln.txt");
    // Windows does not resolve . and .. behind the prefix, so they have to be gone before it is
    // added: x/../ cancels out and ./ disappears.
    QTest::newRow("lang, mit . und ..")
        << QStringLiteral("C:/x/../") + tiefVorwaerts + QStringLiteral("./es_knuexeln.txt")
        << QStringLiteral("\\\\?\\C:\\") + tief + QStringLiteral("es_knuexeln.txt");
    QTest::newRow("Netzlaufwerk, kurz") << QStringLiteral("//server/spiel/es_knuexeln.txt")
                                        << QStringLiteral("\\\\server\\spiel\\es_knuexeln.txt");
    // For a network path the prefix takes the place of the two leading backslashes: \\server
    // becomes \\?\UNC\server.
    QTest::newRow("Netzlaufwerk, lang")
        << QStringLiteral("//server/spiel/") + tiefVorwaerts + QStringLiteral("es_knuexeln.txt")
        << QStringLiteral("\\\\?\\UNC\\server\\spiel\\") + tief + QStringLiteral("es_knuexeln.txt");
}

void TestSicherSpeichernWindows::langeNamen()
{
    QFETCH(QString, pfad);
    QFETCH(QString, nativ);
    QCOMPARE(QString::fromStdWString(sicher::nativ(pfad)), nativ);
}

void TestSicherSpeichernWindows::schreibgeschuetzt()
{
    // A read-only file is refused as on Linux, untouched, and nothing is left beside it.
    QTemporaryDir o;
    QVERIFY(o.isValid());
    const QString pfad = o.filePath(QStringLiteral("es_knuexeln.txt"));
    QVERIFY(testdateien::schreiben(pfad, alt));
    QVERIFY(attributeSetzen(pfad, FILE_ATTRIBUTE_READONLY));
    // Declared after o and so run before the folder is removed, also when a check returns early:
    // the clean-up then meets no read-only file.
    const auto zurueck = qScopeGuard([&] { attributeSetzen(pfad, FILE_ATTRIBUTE_NORMAL); });

    const QString grund = grundVon(sicher::speichern(pfad, neu));
    QVERIFY(!grund.isEmpty());
    // The path with Windows' own slashes, and no other kind in the message.
    QVERIFY2(grund.contains(QDir::toNativeSeparators(pfad)), qPrintable(grund));
    QVERIFY2(!grund.contains(QLatin1Char('/')), qPrintable(grund));
    QCOMPARE(testdateien::lesen(pfad), alt);
    QVERIFY(attribute(pfad) & FILE_ATTRIBUTE_READONLY);
    QCOMPARE(eintraege(o), QStringList{QStringLiteral("es_knuexeln.txt")});
}

// The rows spell out the rule: the part before the first dot counts, without trailing spaces and
// without regard to case. lpt9.tar.gz comes down to lpt9 and AUX .txt to AUX, both devices, while
// mein.nul comes down to mein, a file.
void TestSicherSpeichernWindows::geraetenamen_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("geraet");
    QTest::newRow("NUL") << QStringLiteral("NUL") << true;
    QTest::newRow("nul.txt") << QStringLiteral("nul.txt") << true;
    QTest::newRow("CON.wbu") << QStringLiteral("CON.wbu") << true;
    QTest::newRow("COM1") << QStringLiteral("COM1") << true;
    QTest::newRow("lpt9.tar.gz") << QStringLiteral("lpt9.tar.gz") << true;
    QTest::newRow("AUX vor dem Punkt") << QStringLiteral("AUX .txt") << true;
    QTest::newRow("CONOUT$") << QStringLiteral("CONOUT$") << true;
    // Names that only begin like a device are files.
    QTest::newRow("NULL.txt") << QStringLiteral("NULL.txt") << false;
    QTest::newRow("COM10") << QStringLiteral("COM10") << false;
    QTest::newRow("CONSOLE.wbu") << QStringLiteral("CONSOLE.wbu") << false;
    QTest::newRow("mein.nul") << QStringLiteral("mein.nul") << false;
}

void TestSicherSpeichernWindows::geraetenamen()
{
    QFETCH(QString, name);
    QFETCH(bool, geraet);
    QTemporaryDir o;
    QVERIFY(o.isValid());
    const QString pfad = o.filePath(name);

    const QString grund = grundVon(sicher::speichern(pfad, neu));
    // Both calls run before the branch: for a plain name the read needs the file just saved, for a
    // device it must be refused on its own, whatever the save said.
    const Ergebnis<QByteArray> gelesen = sicher::lesen(pfad, 1024, QString());
    if (geraet) {
        QVERIFY2(grund.contains(QStringLiteral("keine gewöhnliche Datei, sondern ein Gerät")),
                 qPrintable(grund));
        // Read without waiting on the console or a port.
        QVERIFY(!gelesen);
        QVERIFY2(gelesen.fehler().contains(QStringLiteral("ein Gerät")),
                 qPrintable(gelesen.fehler()));
        QVERIFY(eintraege(o).isEmpty());
    } else {
        QVERIFY2(grund.isEmpty(), qPrintable(grund));
        if (!gelesen)
            QFAIL(qPrintable(gelesen.fehler()));
        QCOMPARE(*gelesen, neu);
    }
}

void TestSicherSpeichernWindows::symbolischerVerweis()
{
    // A link at the name is not followed: the file it points to stays as it was.
    QTemporaryDir o;
    QVERIFY(o.isValid());
    const QString ziel = o.filePath(QStringLiteral("ziel.txt"));
    const QString verweis = o.filePath(QStringLiteral("es_knuexeln.txt"));
    QVERIFY(testdateien::schreiben(ziel, alt));
    // Wine reports success and makes nothing.
    if (!::CreateSymbolicLinkW(nativ(verweis).c_str(), nativ(ziel).c_str(),
                               SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) ||
        attribute(verweis) == INVALID_FILE_ATTRIBUTES)
        QSKIP("No symbolic link can be made here (Wine, or no developer mode).");
    QVERIFY(attribute(verweis) & FILE_ATTRIBUTE_REPARSE_POINT);

    // Uses Ersetzung directly to pin the refusal to schreiben: uebernehmen is not reached.
    sicher::Ersetzung datei(verweis);
    const Ergebnis<void> geschrieben = datei.schreiben(neu);
    QVERIFY(!geschrieben);
    QVERIFY2(geschrieben.fehler().contains(QStringLiteral("symbolischer Verweis")),
             qPrintable(geschrieben.fehler()));
    QVERIFY2(geschrieben.fehler().contains(QStringLiteral("ziel.txt")),
             qPrintable(geschrieben.fehler()));
    QCOMPARE(testdateien::lesen(ziel), alt);
    QVERIFY(attribute(verweis) & FILE_ATTRIBUTE_REPARSE_POINT);
    QCOMPARE(eintraege(o).size(), 2);
}

void TestSicherSpeichernWindows::ursacheAufDeutsch_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("ursache");
    // A backup's name is typed by the user.
    QTest::newRow("Stern im Namen")
        << QStringLiteral("mein*.wbu") << QStringLiteral("Windows erlaubt diesen Namen nicht");
    QTest::newRow("Fragezeichen") << QStringLiteral("wer?.wbu")
                                  << QStringLiteral("Windows erlaubt diesen Namen nicht");
    // The folder fehlt is not made beforehand, and the save must not make it either: the list
    // checked at the end stays empty.
    QTest::newRow("kein Ordner") << QStringLiteral("fehlt/es_knuexeln.txt")
                                 << QStringLiteral("Den Ordner gibt es nicht.");
}

void TestSicherSpeichernWindows::ursacheAufDeutsch()
{
    QFETCH(QString, name);
    QFETCH(QString, ursache);
    QTemporaryDir o;
    QVERIFY(o.isValid());
    const QString grund = grundVon(sicher::speichern(o.filePath(name), neu));
    QVERIFY2(grund.startsWith(ursache), qPrintable(grund));
    QVERIFY(eintraege(o).isEmpty());
}

void TestSicherSpeichernWindows::zweiSchritte()
{
    // Written but not taken over: the old file stays, the new content leaves no trace.
    QTemporaryDir o;
    QVERIFY(o.isValid());
    const QString pfad = o.filePath(QStringLiteral("es_knuexeln.txt"));
    QVERIFY(testdateien::schreiben(pfad, alt));
    {
        // The inner block ends the object without uebernehmen; by its end the file that schreiben
        // laid down has to be cleared away.
        sicher::Ersetzung datei(pfad);
        QVERIFY(datei.schreiben(neu));
        QCOMPARE(testdateien::lesen(pfad), alt);
    }
    QCOMPARE(eintraege(o).size(), 1);
    sicher::Ersetzung datei(pfad);
    QVERIFY(datei.schreiben(neu));
    QVERIFY(datei.uebernehmen());
    QCOMPARE(testdateien::lesen(pfad), neu);
    // Counted while datei still exists: the helper file must be gone after uebernehmen and not
    // just once the object ends.
    QCOMPARE(eintraege(o).size(), 1);
}

void TestSicherSpeichernWindows::liegengebliebeneReste()
{
    // What a killed save left is removed by the next save in the folder; a save in progress
    // holds its file open, and what only looks like ours stays.
    QTemporaryDir o;
    QVERIFY(o.isValid());
    // The shape that counts as a left-over: a leading dot, a file's name, .knuexeln-neu- and eight
    // characters, here digits and small letters. The name need not be that of the file being
    // saved, as the next one shows.
    const QString liegengeblieben = QStringLiteral(".es_knuexeln.txt.knuexeln-neu-0a1b2c3d");
    const QString vonAnderer = QStringLiteral(".andere.txt.knuexeln-neu-zz9zz9zz");
    const QString offen = QStringLiteral(".dritte.txt.knuexeln-neu-offen123");
    // Near misses that must stay: no dot and no marker, capitals in the ending, seven characters
    // instead of eight, no leading dot.
    const QStringList fremde{QStringLiteral("es_knuexeln.txt.0a1b2c3d"),
                             QStringLiteral(".zweite.txt.knuexeln-neu-0A1B2C3D"),
                             QStringLiteral(".es_knuexeln.txt.knuexeln-neu-0a1b2c3"),
                             QStringLiteral("es_knuexeln.txt.knuexeln-neu-0a1b2c3d")};
    for (const QString &name : QStringList{liegengeblieben, vonAnderer, offen} + fremde)
        QVERIFY(testdateien::schreiben(o.filePath(name), alt));
    // Share mode 0 shuts out other opens, deleting included, which is how a running save looks to
    // the clean-up.
    const HANDLE gehalten = ::CreateFileW(nativ(o.filePath(offen)).c_str(), GENERIC_WRITE, 0,
                                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    QVERIFY(gehalten != INVALID_HANDLE_VALUE);
    const QString pfad = o.filePath(QStringLiteral("es_knuexeln.txt"));
    const QString grund = grundVon(sicher::speichern(pfad, neu));
    ::CloseHandle(gehalten);
    QVERIFY2(grund.isEmpty(), qPrintable(grund));
    QCOMPARE(testdateien::lesen(pfad), neu);
    // Seven files were laid out, two are cleared away and the saved one is added, which leaves
    // six.
    QStringList bleiben = fremde + QStringList{offen, QStringLiteral("es_knuexeln.txt")};
    bleiben.sort(Qt::CaseInsensitive);
    QStringList da = eintraege(o);
    da.sort(Qt::CaseInsensitive);
    QCOMPARE(da, bleiben);
}

void TestSicherSpeichernWindows::offeneErsetzungBleibt()
{
    // A file written but not yet taken over is no left-over for a save beside it.
    QTemporaryDir o;
    QVERIFY(o.isValid());
    const QString erste = o.filePath(QStringLiteral("es_knuexeln.txt"));
    const QString zweite = o.filePath(QStringLiteral("knuexeln.wbu"));
    sicher::Ersetzung datei(erste);
    QVERIFY(datei.schreiben(neu));
    // This save clears left-overs in the same folder while the unfinished file of datei lies
    // there; it has to be spared, or uebernehmen below would have nothing to put in place.
    QVERIFY(sicher::speichern(zweite, alt));
    const QString grund = grundVon(datei.uebernehmen());
    QVERIFY2(grund.isEmpty(), qPrintable(grund));
    QCOMPARE(testdateien::lesen(erste), neu);
    QCOMPARE(testdateien::lesen(zweite), alt);
    QCOMPARE(eintraege(o).size(), 2);
}

void TestSicherSpeichernWindows::abgebrochenAnOrtUndStelle_data()
{
    abgebrochen::zeilen(alt, neu);
}

void TestSicherSpeichernWindows::abgebrochenAnOrtUndStelle()
{
    QFETCH(QByteArray, vorher);
    QFETCH(QByteArray, nachher);
    QFETCH(QByteArray, liegt);
    QFETCH(QByteArray, gelesen);
    QFETCH(bool, kopieBleibt);
    QTemporaryDir o;
    QVERIFY(o.isValid());
    const QString pfad = o.filePath(QStringLiteral("es_knuexeln.txt"));
    QVERIFY(testdateien::schreiben(pfad, liegt));
    // Asked for once the file exists, because the name comes from its identity; the file must not
    // be made anew between here and the read.
    const QString kopie = sicherungVon(pfad);
    QVERIFY(!kopie.isEmpty());
    // The copy lies outside o, so the temporary folder does not take it away; rows that keep it
    // would otherwise leave it to later runs.
    const auto weg = qScopeGuard([&kopie] { QFile::remove(kopie); });
    QVERIFY(testdateien::schreiben(kopie, abgebrochen::kopie(vorher, nachher)));

    const auto r = sicher::lesen(pfad, 1024, QStringLiteral("zu groß"));
    if (!r)
        QFAIL(qPrintable(r.fehler()));
    QCOMPARE(*r, gelesen);
    // The file itself must match what was returned: a read that handed out the old content without
    // writing it back fails here.
    QCOMPARE(testdateien::lesen(pfad), gelesen);
    QCOMPARE(QFile::exists(kopie), kopieBleibt);
}

void TestSicherSpeichernWindows::sicherungAnlegen()
{
    // The copy a save in place lays down before it writes: one at a time; a read leaves it to a
    // save that holds the file, and afterwards gives the file its old content back.
    QTemporaryDir o;
    QVERIFY(o.isValid());
    const QString pfad = o.filePath(QStringLiteral("es_knuexeln.txt"));
    QVERIFY(testdateien::schreiben(pfad, alt));
    const QString kopie = sicherungVon(pfad);
    QVERIFY(!kopie.isEmpty());
    const auto weg = qScopeGuard([&kopie] { QFile::remove(kopie); });
    // Held as a save in place holds it: shared for reading only.
    HANDLE datei = ::CreateFileW(nativ(pfad).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                                 nullptr, OPEN_EXISTING, 0, nullptr);
    QVERIFY(datei != INVALID_HANDLE_VALUE);
    // Captures datei by reference, because the test closes it midway and sets it to
    // INVALID_HANDLE_VALUE; a captured copy would close the same handle twice. Declared after weg,
    // so the file is closed before the copy is removed.
    const auto zu = qScopeGuard([&datei] {
        if (datei != INVALID_HANDLE_VALUE)
            ::CloseHandle(datei);
    });
    const Ergebnis<QString> angelegt = sicher::sicherung::anlegen(datei, alt, neu);
    if (!angelegt)
        QFAIL(qPrintable(angelegt.fehler()));
    // Shows that sicherungVon forms the same name as the program; abgebrochenAnOrtUndStelle relies
    // on that when it lays down its copy.
    QCOMPARE(QDir::cleanPath(*angelegt), QDir::cleanPath(kopie));
    QCOMPARE(testdateien::lesen(kopie), abgebrochen::kopie(alt, neu));
    // The copy from the first call still lies there, so the second must refuse: overwriting it
    // could lose the last good version of the old content.
    const Ergebnis<QString> zweite = sicher::sicherung::anlegen(datei, alt, neu);
    QVERIFY(!zweite);
    QVERIFY2(zweite.fehler().contains(QStringLiteral("frühere Sicherung")),
             qPrintable(zweite.fehler()));
    QCOMPARE(testdateien::lesen(kopie), abgebrochen::kopie(alt, neu));
    // Half written, as a crash would leave it.
    QVERIFY(::SetFilePointer(datei, 0, nullptr, FILE_BEGIN) == 0);
    DWORD geschrieben = 0;
    // Puts three bytes over the beginning of alt without cutting the file: the first word alter
    // becomes neuer, and the length stays 41.
    QVERIFY(::WriteFile(datei, neu.constData(), 3, &geschrieben, nullptr) && geschrieben == 3);
    const QByteArray halb = neu.left(3) + alt.mid(3);

    // The open handle does not share writing, so the read cannot put anything back; it returns the
    // mixed content as it lies and keeps the copy for later.
    auto r = sicher::lesen(pfad, 1024, QString());
    if (!r)
        QFAIL(qPrintable(r.fehler()));
    QCOMPARE(*r, halb);
    QVERIFY(QFile::exists(kopie));
    ::CloseHandle(datei);
    datei = INVALID_HANDLE_VALUE;
    // With the file free again, the same call now writes alt back over the mixed content, returns
    // it and removes the copy.
    r = sicher::lesen(pfad, 1024, QString());
    if (!r)
        QFAIL(qPrintable(r.fehler()));
    QCOMPARE(*r, alt);
    QVERIFY(!QFile::exists(kopie));
}

QTEST_APPLESS_MAIN(TestSicherSpeichernWindows)
#include "tst_sicherspeichern_windows.moc"
