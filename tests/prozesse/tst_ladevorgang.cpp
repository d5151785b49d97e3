/*
 * Runs a Ladevorgang against small shell scripts that play the helper program and compares its
 * outcome. Each row gives a script body, the status that beendet must carry and a piece of text
 * that the last gemeldet message must contain. The test writes the script into a temporary
 * directory, hands its path to the Ladevorgang and waits for beendet before it reads either
 * signal.
 */
#include "prozesse/ladevorgang.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class TestLadevorgang : public QObject
{
    Q_OBJECT
private slots:
    // The helper's status counts only with its last line: a helper that ends without one, or
    // says done and ends with a failure, did not load the script.
    void ladevorgang_data()
    {
        QTest::addColumn<QByteArray>("helfer"); // a shell script; empty for a missing one
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("letzte");
        QTest::addRow("geladen") << QByteArray("head -n 4 >/dev/null\necho 'schritt angemeldet'\n"
                                               "echo 'fertig ausgeführt'\n")
                                 << 0 << "ausgeführt";
        QTest::addRow("fertig, aber Status 1")
            << QByteArray("head -n 4 >/dev/null\necho 'fertig ausgeführt'\nexit 1\n") << 1
            << "ausgeführt";
        QTest::addRow("ohne letzte Zeile") << QByteArray("exit 0\n") << 1 << "abgebrochen";
        // The empty body leaves no file at the path, so the start itself fails; beendet must still
        // arrive, with status 1.
        QTest::addRow("fehlt") << QByteArray() << 1 << "lässt sich nicht starten";
    }
    void ladevorgang()
    {
#ifdef Q_OS_WIN
        QSKIP("Die Hilfsprogramme hier sind Shell-Skripte.");
#else
        QFETCH(QByteArray, helfer);
        QFETCH(int, status);
        QFETCH(QString, letzte);
        // Declared before vorgang, so the directory is removed after the process object is gone.
        QTemporaryDir ordner;
        const QString programm = ordner.filePath(QStringLiteral("knuexeln-rcon"));
        if (!helfer.isEmpty()) {
            QFile f(programm);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("#!/bin/sh\n" + helfer);
            // Written out and closed before the start: Linux refuses to execute a file still open
            // for writing.
            f.close();
            QVERIFY(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        }
        Ladeauftrag auftrag;
        auftrag.host = QStringLiteral("127.0.0.1");
        auftrag.passwort = QStringLiteral("geheim");
        Ladevorgang vorgang(programm, auftrag);
        QSignalSpy gemeldet(&vorgang, &hochladen::Vorgang::gemeldet);
        QSignalSpy beendet(&vorgang, &hochladen::Vorgang::beendet);
        QVERIFY(beendet.wait(10000));
        QCOMPARE(beendet.first().first().toInt(), status);
        // Checked first, because last() on an empty list is undefined.
        QVERIFY(!gemeldet.isEmpty());
        const auto m = gemeldet.last().first().value<hochladen::Meldung>();
        QVERIFY2(m.text.contains(letzte), qPrintable(m.text));
#endif
    }
};

QTEST_GUILESS_MAIN(TestLadevorgang)
#include "tst_ladevorgang.moc"
