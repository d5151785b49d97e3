// The Credential Manager as the keyring. The entry the test makes is removed again at its end.
#include "oberflaeche/schluesselbund.h"

#include <QTest>

class TestSchluesselbundWindows : public QObject
{
    Q_OBJECT

private slots:
    void merkenLesenVergessen()
    {
        EchterSchluesselbund bund;
        QCOMPARE(bund.fehlt(), QString());
        const QString schluessel = QStringLiteral("knuexeln-test@css.example.net:22");
        const auto aufraeumen = qScopeGuard([&] { bund.merken(schluessel, QString()); });
        QCOMPARE(bund.lesen(schluessel), std::nullopt);
        QVERIFY(bund.merken(schluessel, QStringLiteral("Würfel 6!")));
        QCOMPARE(bund.lesen(schluessel), QStringLiteral("Würfel 6!"));
        QCOMPARE(bund.lesen(QStringLiteral("knuexeln-test@css.example.net:2222")), std::nullopt);
        QVERIFY(bund.merken(schluessel, QStringLiteral("neu")));
        QCOMPARE(bund.lesen(schluessel), QStringLiteral("neu"));
        QVERIFY(bund.merken(schluessel, QString()));
        QCOMPARE(bund.lesen(schluessel), std::nullopt);
        // Forgetting what is not kept is no failure.
        QVERIFY(bund.merken(schluessel, QString()));
    }
};

QTEST_MAIN(TestSchluesselbundWindows)
#include "tst_schluesselbund_windows.moc"
