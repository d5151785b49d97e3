// The desktop's keyring through QtKeychain. Run only by schluesselbund.sh, which starts a private
// session bus with its own gnome-keyring, so that no test touches the user's own keyring.
#include "oberflaeche/plattform.h"

#include <QTest>

class TestSchluesselbund : public QObject
{
    Q_OBJECT

    QByteArray m_art = qgetenv("KNUEXELN_PRIVATER_SCHLUESSELBUND");

private slots:
    void initTestCase()
    {
        if (m_art.isEmpty())
            QSKIP("Nur in schluesselbund.sh mit einem privaten Sitzungsbus: der Test schreibt in "
                  "den Schlüsselbund.");
    }

    void merkenLesenVergessen()
    {
        if (m_art != "mit")
            QSKIP("Kein Schlüsselbund in diesem Lauf.");
        EchtePlattform plattform;
        QCOMPARE(plattform.schluesselbundFehlt(), QString());
        const QString schluessel = QStringLiteral("bodo@css.example.net:22");
        QCOMPARE(plattform.passwortLesen(schluessel), std::nullopt);
        QVERIFY(plattform.passwortMerken(schluessel, QStringLiteral("Würfel 6!")));
        QCOMPARE(plattform.passwortLesen(schluessel), QStringLiteral("Würfel 6!"));
        QCOMPARE(plattform.passwortLesen(QStringLiteral("bodo@css.example.net:2222")),
                 std::nullopt);
        QVERIFY(plattform.passwortMerken(schluessel, QStringLiteral("neu")));
        QCOMPARE(plattform.passwortLesen(schluessel), QStringLiteral("neu"));
        QVERIFY(plattform.passwortMerken(schluessel, QString()));
        QCOMPARE(plattform.passwortLesen(schluessel), std::nullopt);
    }

    // Without a session bus the dialog's checkbox is off, saying why.
    void ohneBus()
    {
        if (m_art != "ohne")
            QSKIP("Dieser Lauf hat einen Sitzungsbus.");
        EchtePlattform plattform;
        QVERIFY(plattform.schluesselbundFehlt().startsWith(QStringLiteral("Kein Schlüsselbund")));
    }
};

QTEST_MAIN(TestSchluesselbund)
#include "tst_schluesselbund_linux.moc"
