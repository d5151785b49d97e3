// The desktop's keyring: the Secret Service through QtKeychain on Linux, the Credential Manager
// on Windows. Each row starts and ends without the test's entries.
#include "oberflaeche/schluesselbund.h"

#include <QTest>

namespace
{

// Where this system's run finds a keyring the test may write into.
struct Probebund {
    // Why this run writes into no keyring at all, or "" when it may.
    QString nichtHier;
    // Whether the run has a keyring; without one, the run shows how the program sees that.
    bool vorhanden = false;
};

#ifdef Q_OS_WIN
// The Credential Manager is part of every Windows; the entries the test makes it removes again.
Probebund probebund()
{
    return {QString(), true};
}
#else
// Only in schluesselbund.sh, with a private session bus and its own gnome-keyring or with none,
// so that no test touches the user's own keyring.
Probebund probebund()
{
    const QByteArray art = qgetenv("KNUEXELN_PRIVATER_SCHLUESSELBUND");
    if (art.isEmpty())
        return {QStringLiteral("Nur in schluesselbund.sh mit einem privaten Sitzungsbus: der Test "
                               "schreibt in den Schlüsselbund."),
                false};
    return {QString(), art == "mit"};
}
#endif

const QString schluessel = QStringLiteral("knuexeln-test@css.example.net:22");
// The same account and host on another port: another server.
const QString andererPort = QStringLiteral("knuexeln-test@css.example.net:2222");

} // namespace

class TestSchluesselbund : public QObject
{
    Q_OBJECT

    Probebund m_bund = probebund();
    EchterSchluesselbund m_echt;

    void aufraeumen()
    {
        if (m_bund.vorhanden) {
            m_echt.merken(schluessel, QString());
            m_echt.merken(andererPort, QString());
        }
    }

private slots:
    void initTestCase()
    {
        if (!m_bund.nichtHier.isEmpty())
            QSKIP(qPrintable(m_bund.nichtHier));
    }
    void init() { aufraeumen(); }
    void cleanup() { aufraeumen(); }

    // The passwords kept under the key one after the other, an empty one to forget; then what
    // the key reads. The same account on another port is another server and reads nothing.
    void merkenLesen_data()
    {
        QTest::addColumn<QStringList>("gemerkt");
        QTest::addColumn<std::optional<QString>>("gelesen");
        const std::optional<QString> nichts;
        const QString wuerfel = QStringLiteral("Würfel 6!");
        QTest::newRow("nichts gemerkt") << QStringList() << nichts;
        QTest::newRow("gemerkt") << QStringList{wuerfel} << std::optional(wuerfel);
        QTest::newRow("überschrieben")
            << QStringList{wuerfel, QStringLiteral("neu")} << std::optional(QStringLiteral("neu"));
        QTest::newRow("vergessen") << QStringList{wuerfel, QString()} << nichts;
        // Forgetting what is not kept is no failure.
        QTest::newRow("vergessen, was fehlt") << QStringList{QString()} << nichts;
        QTest::newRow("zweimal vergessen") << QStringList{wuerfel, QString(), QString()} << nichts;
    }
    void merkenLesen()
    {
        QFETCH(QStringList, gemerkt);
        QFETCH(std::optional<QString>, gelesen);
        if (!m_bund.vorhanden)
            QSKIP("Kein Schlüsselbund in diesem Lauf.");
        QCOMPARE(m_echt.fehlt(), QString());
        for (const QString &passwort : gemerkt)
            QVERIFY2(m_echt.merken(schluessel, passwort), qPrintable(passwort));
        QCOMPARE(m_echt.lesen(schluessel), gelesen);
        QCOMPARE(m_echt.lesen(andererPort), std::nullopt);
    }

    // Without a session bus the dialog's checkbox is off, saying why.
    void ohneSchluesselbund()
    {
        if (m_bund.vorhanden)
            QSKIP("Dieser Lauf hat einen Schlüsselbund.");
        QVERIFY2(m_echt.fehlt().startsWith(QStringLiteral("Kein Schlüsselbund")),
                 qPrintable(m_echt.fehlt()));
    }
};

QTEST_MAIN(TestSchluesselbund)
#include "tst_schluesselbund.moc"
