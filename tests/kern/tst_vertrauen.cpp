#include "kern/vertrauen.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestVertrauen : public QObject
{
    Q_OBJECT
private slots:
    // What ssh-keygen -l prints for the ed25519 key whose public line holds this blob.
    void fingerabdruckWieSshKeygen()
    {
        const QByteArray blob = QByteArray::fromBase64(
            "AAAAC3NzaC1lZDI1NTE5AAAAIKRQ4gV9WvDJUpb2Sd7jtGbP0PbOTtYTdAloj5EmoTbL");
        QCOMPARE(Vertrauen::fingerabdruck(blob),
                 QStringLiteral("SHA256:y6Qy1MRjvF6u2M8vi1U6boi1a/gnIW7lHBulxOUM5Ys"));
        QVERIFY(Vertrauen::istFingerabdruck(Vertrauen::fingerabdruck(blob)));
    }

    void istFingerabdruck_data()
    {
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
        const QString datei = ordner.filePath(QStringLiteral("neu/vertraut"));
        const QString a = Vertrauen::fingerabdruck("a");
        const QString b = Vertrauen::fingerabdruck("b");
        Vertrauen v(datei);
        QCOMPARE(*v.vertraut(QStringLiteral("h"), 21), std::nullopt);
        QVERIFY(v.merken(QStringLiteral("H"), 21, a));
        QVERIFY(v.merken(QStringLiteral("h"), 22, b));
        QVERIFY(v.merken(QStringLiteral("h2"), 21, b));
        QCOMPARE(*Vertrauen(datei).vertraut(QStringLiteral("h"), 21), a);
        QVERIFY(v.merken(QStringLiteral("h"), 21, b));
        const Vertrauen anderer(datei);
        QCOMPARE(*anderer.vertraut(QStringLiteral("h"), 21), b);
        QCOMPARE(*anderer.vertraut(QStringLiteral("h"), 22), b);
        QCOMPARE(*anderer.vertraut(QStringLiteral("h"), 2), std::nullopt);
        QFile f(datei);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll().count('\n'), 3);
    }

    void nichtSchreibbar()
    {
        QTemporaryDir ordner;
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
        QVERIFY(QDir().mkdir(datei));
        const auto gelesen = Vertrauen(datei).vertraut(QStringLiteral("h"), 21);
        QVERIFY(!gelesen);
        QCOMPARE(gelesen.fehler(),
                 QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: Das ist ein Ordner.")
                     .arg(datei));
    }
};

QTEST_APPLESS_MAIN(TestVertrauen)
#include "tst_vertrauen.moc"
