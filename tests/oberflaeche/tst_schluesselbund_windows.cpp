// The Credential Manager as the keyring. The entry the test makes is removed again at its end.
#include "oberflaeche/plattform.h"

#include <QTest>

class TestSchluesselbundWindows : public QObject
{
    Q_OBJECT

private slots:
    void merkenLesenVergessen()
    {
        EchtePlattform plattform;
        QCOMPARE(plattform.schluesselbundFehlt(), QString());
        const QString schluessel = QStringLiteral("knuexeln-test@css.example.net:22");
        const auto aufraeumen =
            qScopeGuard([&] { plattform.passwortMerken(schluessel, QString()); });
        QCOMPARE(plattform.passwortLesen(schluessel), std::nullopt);
        QVERIFY(plattform.passwortMerken(schluessel, QStringLiteral("Würfel 6!")));
        QCOMPARE(plattform.passwortLesen(schluessel), QStringLiteral("Würfel 6!"));
        QCOMPARE(plattform.passwortLesen(QStringLiteral("knuexeln-test@css.example.net:2222")),
                 std::nullopt);
        QVERIFY(plattform.passwortMerken(schluessel, QStringLiteral("neu")));
        QCOMPARE(plattform.passwortLesen(schluessel), QStringLiteral("neu"));
        QVERIFY(plattform.passwortMerken(schluessel, QString()));
        QCOMPARE(plattform.passwortLesen(schluessel), std::nullopt);
        // Forgetting what is not kept is no failure.
        QVERIFY(plattform.passwortMerken(schluessel, QString()));
    }
};

QTEST_MAIN(TestSchluesselbundWindows)
#include "tst_schluesselbund_windows.moc"
