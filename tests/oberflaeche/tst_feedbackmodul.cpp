#include "buildsettings.h"
#include "element.h"
#include "fakeplattform.h"
#include "oberflaeche/form6.h"

#include <QApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

namespace
{

bool webEngineGeladen()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngine");
}

} // namespace

// The feedback window as the program makes it: this test, like the program, neither links Qt
// WebEngine nor shares OpenGL contexts from the start; the engine comes with the module.
class TestFeedbackModul : public QObject
{
    Q_OBJECT

private slots:
    void engineErstMitDemFenster();
};

void TestFeedbackModul::engineErstMitDemFenster()
{
    QVERIFY(!webEngineGeladen());
    FakePlattform plattform;
    QWidget owner;
    QPointer<Form6> feedback = Form6::erstellen(plattform, &owner);
    QVERIFY(feedback);
    QVERIFY(webEngineGeladen());
    QVERIFY(element<QWidget>(*feedback, "WebBrowser1")->inherits("QWebEngineView"));
    QVERIFY(plattform.meldungen.isEmpty());

    // The engine starts, draws and loads the page, whatever the page then shows.
    QSignalSpy geladen(element<QWidget>(*feedback, "WebBrowser1"), SIGNAL(loadFinished(bool)));
    feedback->show();
    QVERIFY(QTest::qWaitForWindowExposed(feedback));
    QVERIFY(geladen.wait(20000));
    QCOMPARE(element<QWidget>(*feedback, "WebBrowser1")->property("url").toUrl(),
             QUrl(buildsettings::contactUrl()));
    QVERIFY(feedback->close());
    QTRY_VERIFY(feedback.isNull());
}

// As root (as the tests run here) the engine only starts without Chromium's sandbox.
int main(int argc, char *argv[])
{
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);
    TestFeedbackModul test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_feedbackmodul.moc"
