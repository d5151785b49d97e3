// The desktop's keyring through QtKeychain. Run only by schluesselbund.sh, which starts a private
// session bus with its own gnome-keyring, so that no test touches the user's own keyring.
#include "oberflaeche/schluesselbund.h"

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
        EchterSchluesselbund bund;
        QCOMPARE(bund.fehlt(), QString());
        const QString schluessel = QStringLiteral("bodo@css.example.net:22");
        QCOMPARE(bund.lesen(schluessel), std::nullopt);
        QVERIFY(bund.merken(schluessel, QStringLiteral("Würfel 6!")));
        QCOMPARE(bund.lesen(schluessel), QStringLiteral("Würfel 6!"));
        QCOMPARE(bund.lesen(QStringLiteral("bodo@css.example.net:2222")), std::nullopt);
        QVERIFY(bund.merken(schluessel, QStringLiteral("neu")));
        QCOMPARE(bund.lesen(schluessel), QStringLiteral("neu"));
        QVERIFY(bund.merken(schluessel, QString()));
        QCOMPARE(bund.lesen(schluessel), std::nullopt);
    }

    // Without a session bus the dialog's checkbox is off, saying why.
    void ohneBus()
    {
        if (m_art != "ohne")
            QSKIP("Dieser Lauf hat einen Sitzungsbus.");
        EchterSchluesselbund bund;
        QVERIFY(bund.fehlt().startsWith(QStringLiteral("Kein Schlüsselbund")));
    }
};

QTEST_MAIN(TestSchluesselbund)
#include "tst_schluesselbund_linux.moc"
