#include "fakeplattform.h"
#include "oberflaeche/form6.h"

#include <QApplication>
#include <QFile>
#include <QTest>
#include <unistd.h>

namespace
{

QByteArray maps()
{
    QFile datei(QStringLiteral("/proc/self/maps"));
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
}

} // namespace

// As root without the sandbox switch the feedback button refuses before it loads anything: this
// test, like the program, links no web engine, so whatever maps one is the button's doing.
class TestFeedbackRoot : public QObject
{
    Q_OBJECT

private slots:
    void nichtsGeladen();
};

void TestFeedbackRoot::nichtsGeladen()
{
    if (getuid() != 0 && geteuid() != 0)
        QSKIP("only as root does the engine need its sandbox switch");
    qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    qunsetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    QVERIFY(QFile::exists(Form6::modulDatei()));
    FakePlattform plattform;
    QWidget owner;
    QCOMPARE(Form6::erstellen(plattform, &owner), nullptr);
    QCOMPARE(plattform.meldungen.size(), 1);
    QVERIFY2(plattform.meldungen.first().text.contains(QStringLiteral("Root")),
             qPrintable(plattform.meldungen.first().text));
    const QByteArray geladen = maps();
    QVERIFY(!geladen.isEmpty());
    QVERIFY2(!geladen.contains("libQt6WebEngine"), "the web engine is mapped");
    QVERIFY2(!geladen.contains(QFileInfo(Form6::modulDatei()).fileName().toUtf8()),
             "the browser module is mapped");
}

QTEST_MAIN(TestFeedbackRoot)
#include "tst_feedbackroot.moc"
