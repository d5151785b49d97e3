/*
 * Tests the store of trusted server fingerprints, a text file with one "host:port fingerprint"
 * line per server. The tests that touch the disk work in a temporary folder of their own and share
 * no state: they prepare the list or let merken write it, then ask vertraut and look at the value
 * or the error text. A failed read is a result without a value, while an unknown server is a
 * successful read holding an empty optional. The permission tests run on Unix only and skip
 * themselves on Windows.
 */
#include "kern/vertrauen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif

// Qt Test runs the private slots as tests. A slot ending in _data fills a table, and its namesake
// then runs once per row.
class TestVertrauen : public QObject
{
    Q_OBJECT
private slots:
    // What ssh-keygen -l prints for the ed25519 key whose public line holds this blob.
    void fingerabdruckWieSshKeygen()
    {
        // The fingerprint is taken over the decoded key bytes, not over their base64 text, which
        // would hash to something else.
        const QByteArray blob = QByteArray::fromBase64(
            "AAAAC3NzaC1lZDI1NTE5AAAAIKRQ4gV9WvDJUpb2Sd7jtGbP0PbOTtYTdAloj5EmoTbL");
        QCOMPARE(Vertrauen::fingerabdruck(blob),
                 QStringLiteral("SHA256:y6Qy1MRjvF6u2M8vi1U6boi1a/gnIW7lHBulxOUM5Ys"));
        QVERIFY(Vertrauen::istFingerabdruck(Vertrauen::fingerabdruck(blob)));
    }

    void istFingerabdruck_data()
    {
        // Each row but the empty one breaks a valid fingerprint in one place. SHA-256 gives 32
        // bytes, which make 43 base64 characters without padding: the padded row has 44, the short
        // one 42, and the one ending in "!" has the right length, so only its alphabet can give it
        // away.
        QTest::addColumn<QString>("text");
        QTest::addRow("gepolstert") << "SHA256:y6Qy1MRjvF6u2M8vi1U6boi1a/gnIW7lHBulxOUM5Ys=";
        QTest::addRow("zu kurz") << "SHA256:y6Qy1MRjvF6u2M8vi1U6boi1a/gnIW7lHBulxOUM5Y";
        QTest::addRow("MD5") << "MD5:y6Qy1MRjvF6u2M8vi1U6boi1a/gnIW7lHBulxOUM5Ys";
        QTest::addRow("kein base64") << "SHA256:y6Qy1MRjvF6u2M8vi1U6boi1a/gnIW7lHBulxOUM5Y!";
        QTest::addRow("leer") << "";
    }
    void istFingerabdruck()
    {
        QFETCH(QString, text);
        QVERIFY(!Vertrauen::istFingerabdruck(text));
    }

    // Per server and port, the latest trust replaces the earlier, and a second store reading
    // the same file (the window beside the cli) sees it.
    void merkenJeServerUndPort()
    {
        QTemporaryDir ordner;
        // The folder "neu" does not exist yet, so the first merken has to create it.
        const QString datei = ordner.filePath(QStringLiteral("neu/vertraut"));
        const QString a = Vertrauen::fingerabdruck("a");
        const QString b = Vertrauen::fingerabdruck("b");
        Vertrauen v(datei);
        // No file yet counts as an empty list, not as an error: the result holds a value, and that
        // value is nullopt.
        QCOMPARE(*v.vertraut(QStringLiteral("h"), 21), std::nullopt);
        QVERIFY(v.merken(QStringLiteral("H"), 21, a));
        QVERIFY(v.merken(QStringLiteral("h"), 22, b));
        QVERIFY(v.merken(QStringLiteral("h2"), 21, b));
        // Stored under "H" and found under "h": the case of the host name makes no difference.
        QCOMPARE(*Vertrauen(datei).vertraut(QStringLiteral("h"), 21), a);
        QVERIFY(v.merken(QStringLiteral("h"), 21, b));
        const Vertrauen anderer(datei);
        QCOMPARE(*anderer.vertraut(QStringLiteral("h"), 21), b);
        QCOMPARE(*anderer.vertraut(QStringLiteral("h"), 22), b);
        // Port 2 is the beginning of both 21 and 22, so a lookup that compared only the start of
        // the entry would find a wrong one here.
        QCOMPARE(*anderer.vertraut(QStringLiteral("h"), 2), std::nullopt);
        QFile f(datei);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Four calls of merken leave three lines, h:21, h:22 and h2:21, because the second trust
        // for h:21 replaces its line instead of adding one.
        QCOMPARE(f.readAll().count('\n'), 3);
    }

    void nichtSchreibbar()
    {
        QTemporaryDir ordner;
        // A plain file stands where the list's folder should be. This fails for root too, whom
        // missing write permission would not stop.
        QFile sperre(ordner.filePath(QStringLiteral("datei")));
        QVERIFY(sperre.open(QIODevice::WriteOnly));
        sperre.close();
        Vertrauen v(ordner.filePath(QStringLiteral("datei/vertraut")));
        const Ergebnis<void> gemerkt =
            v.merken(QStringLiteral("h"), 21, Vertrauen::fingerabdruck("a"));
        QVERIFY(!gemerkt);
        QVERIFY(gemerkt.fehler().contains(QStringLiteral("vertraut")));
    }

    // A file that cannot be read whole is refused with a message, and never written over with
    // only the new line: the other servers' trust would be gone.
    void unlesbareDateiBleibt()
    {
        QTemporaryDir ordner;
        const QString datei = ordner.filePath(QStringLiteral("vertraut"));
        const QString a = Vertrauen::fingerabdruck("a");
        // The wanted entry comes first, so a reader that cut the file off at some limit would
        // still find it and hide that the rest was lost.
        QByteArray inhalt = "h:21 " + a.toLatin1() + '\n';
        // Longer than any list of servers, but a list all the same.
        inhalt += QByteArray(64 * 1024 * 1024, '\n');
        {
            QFile f(datei);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(inhalt), inhalt.size());
        }
        Vertrauen v(datei);
        const auto gelesen = v.vertraut(QStringLiteral("h"), 21);
        QVERIFY(!gelesen);
        QVERIFY2(gelesen.fehler().contains(datei), qPrintable(gelesen.fehler()));
        QVERIFY(!v.merken(QStringLiteral("h2"), 21, a));
        QFile f(datei);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.size(), inhalt.size());
    }

    // A list that cannot be read is named once, with the reason.
    void unlesbareListe()
    {
        QTemporaryDir ordner;
        const QString datei = ordner.filePath(QStringLiteral("vertraut"));
        // A folder under the list's name cannot be read as a file, whoever runs the test.
        QVERIFY(QDir().mkdir(datei));
        const auto gelesen = Vertrauen(datei).vertraut(QStringLiteral("h"), 21);
        QVERIFY(!gelesen);
        QCOMPARE(gelesen.fehler(),
                 QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: Das ist ein Ordner.")
                     .arg(QDir::toNativeSeparators(datei)));
    }

    // A list that someone else could have written is not used, neither to trust nor to add to:
    // a fingerprint of theirs would let their server pass for the user's. A sticky folder
    // shared with others (as /tmp) keeps them from replacing the file and is fine.
    void vonAnderenBeschreibbar_data()
    {
        // The first word of fall picks what is changed and the rest is its octal mode; "link" and
        // the rows starting with "fremd" carry no mode and have branches of their own.
        QTest::addColumn<QString>("fall");
        QTest::addColumn<QString>("grund"); // empty when the list is used
        QTest::addRow("Link auf eine eigene Datei") << "link"
                                                    << "symbolischer Link";
        QTest::addRow("Datei für alle schreibbar") << "datei 0666"
                                                   << "Rechte 0666";
        QTest::addRow("Datei für die Gruppe schreibbar") << "datei 0660"
                                                         << "Rechte 0660";
        QTest::addRow("Ordner für alle schreibbar") << "ordner 0777"
                                                    << "Rechte 0777";
        QTest::addRow("Ordner für die Gruppe schreibbar") << "ordner 0770"
                                                          << "Rechte 0770";
        QTest::addRow("Ordner mit Sticky-Bit") << "ordner 1777"
                                               << "";
        QTest::addRow("Datei nur lesbar für andere") << "datei 0644"
                                                     << "";
        QTest::addRow("Datei eines anderen Benutzers") << "fremde datei"
                                                       << "Nummer 65534";
        QTest::addRow("Ordner eines anderen Benutzers") << "fremder ordner"
                                                        << "Nummer 65534";
    }
    void vonAnderenBeschreibbar()
    {
#ifdef Q_OS_WIN
        QSKIP("Windows schützt den Ordner im Benutzerprofil mit seinen Zugriffsrechten.");
#else
        QFETCH(QString, fall);
        QFETCH(QString, grund);
        if (fall.startsWith(QStringLiteral("fremd")) && geteuid() != 0)
            QSKIP("Einem anderen Benutzer eine Datei geben kann nur root.");
        QTemporaryDir tmp;
        const QString ordner = tmp.filePath(QStringLiteral("ablage"));
        QVERIFY(QDir().mkdir(ordner));
        const QString datei = ordner + QStringLiteral("/vertraut");
        const QString a = Vertrauen::fingerabdruck("a");
        const QByteArray inhalt = "h:21 " + a.toLatin1() + '\n';
        // Where the bytes really lie: for the link row a file outside the folder, otherwise the
        // list itself.
        const QString echt =
            fall == QStringLiteral("link") ? tmp.filePath(QStringLiteral("ziel")) : datei;
        {
            QFile f(echt);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(inhalt), inhalt.size());
        }
        // A fixed mode, whatever the umask, so that the file's own mode is no reason for refusal
        // unless the row makes it one.
        QCOMPARE(::chmod(QFile::encodeName(echt).constData(), 0644), 0);
        const bool aufOrdner = fall.contains(QStringLiteral("ordner"));
        const QByteArray betroffen = QFile::encodeName(aufOrdner ? ordner : datei);
        // "ordner 1777" gives "1777", read in base 8. The "fremd" rows must branch off before
        // that, as "datei" is no number and would become mode 0.
        if (fall == QStringLiteral("link"))
            QVERIFY(QFile::link(echt, datei));
        else if (fall.startsWith(QStringLiteral("fremd")))
            QCOMPARE(::chown(betroffen.constData(), 65534, 65534), 0);
        else
            QCOMPARE(::chmod(betroffen.constData(), fall.section(u' ', 1).toUInt(nullptr, 8)), 0);

        Vertrauen v(datei);
        const auto gelesen = v.vertraut(QStringLiteral("h"), 21);
        const Ergebnis<void> gemerkt = v.merken(QStringLiteral("h2"), 21, a);
        if (grund.isEmpty()) {
            // QFAIL leaves the function, so the value below is only taken when there is one.
            if (!gelesen)
                QFAIL(qPrintable(gelesen.fehler()));
            QCOMPARE(*gelesen, a);
            if (!gemerkt)
                QFAIL(qPrintable(gemerkt.fehler()));
            return;
        }
        QVERIFY(!gelesen);
        QVERIFY2(gelesen.fehler().contains(grund), qPrintable(gelesen.fehler()));
        QVERIFY2(gelesen.fehler().contains(datei), qPrintable(gelesen.fehler()));
        // No mode mends a link: the advice for it is a file of the user's own.
        QCOMPARE(gelesen.fehler().contains(QStringLiteral("chmod go-w")),
                 fall != QStringLiteral("link"));
        QVERIFY(!gemerkt);
        // The same text from both calls shows that merken refuses for the same reason as the read.
        QCOMPARE(gemerkt.fehler(), gelesen.fehler());
        QFile f(echt);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), inhalt);
        // Writing a new file over the name would have turned the link into a plain file.
        QCOMPARE(QFileInfo(datei).isSymLink(), fall == QStringLiteral("link"));
#endif
    }

    // Whatever the umask, what merken makes is the user's alone to write, so the next read
    // takes it.
    void neuNurFuerMichSchreibbar()
    {
#ifdef Q_OS_WIN
        QSKIP("Windows hat keine umask.");
#else
        QTemporaryDir tmp;
        const QString datei = tmp.filePath(QStringLiteral("neu/vertraut"));
        // With umask 0 no bits are taken away, so the modes below are those merken itself sets;
        // the usual 0777 and 0666 would be refused by the next read. The umask belongs to the
        // whole process, so it is put back before any check can leave the function.
        const mode_t alt = ::umask(0);
        Vertrauen v(datei);
        const Ergebnis<void> gemerkt =
            v.merken(QStringLiteral("h"), 21, Vertrauen::fingerabdruck("a"));
        ::umask(alt);
        if (!gemerkt)
            QFAIL(qPrintable(gemerkt.fehler()));
        struct stat st = {};
        QCOMPARE(::stat(QFile::encodeName(tmp.filePath(QStringLiteral("neu"))).constData(), &st),
                 0);
        // The mask drops the file type from st_mode and keeps the permission bits with setuid,
        // setgid and sticky.
        QCOMPARE(st.st_mode & 07777, 0700u);
        QCOMPARE(::stat(QFile::encodeName(datei).constData(), &st), 0);
        QCOMPARE(st.st_mode & 07777, 0644u);
        const auto gelesen = v.vertraut(QStringLiteral("h"), 21);
        if (!gelesen)
            QFAIL(qPrintable(gelesen.fehler()));
        QCOMPARE(*gelesen, Vertrauen::fingerabdruck("a"));
#endif
    }
};

// This main creates no application object, so the tests cannot count on an event loop.
QTEST_APPLESS_MAIN(TestVertrauen)
#include "tst_vertrauen.moc"
