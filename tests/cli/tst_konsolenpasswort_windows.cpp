#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <windows.h>

// A password typed into the console comes in the console's code page: the cli sends it to the
// server as the letters typed, not as the code page's bytes read as UTF-8.
class TestKonsolenpasswort : public QObject
{
    Q_OBJECT
private slots:
    void getippt_data();
    void getippt();
};

namespace
{

// Types text into the console of process pid, as keys pressed and let go.
bool tippen(qint64 pid, const std::wstring &text, UINT seite)
{
    ::FreeConsole();
    if (!::AttachConsole(static_cast<DWORD>(pid)))
        return false;
    const HANDLE eingabe =
        ::CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_EXISTING, 0, nullptr);
    bool gut = eingabe != INVALID_HANDLE_VALUE && ::SetConsoleCP(seite);
    for (const wchar_t zeichen : text) {
        INPUT_RECORD tasten[2]{};
        for (int i = 0; i < 2; ++i) {
            tasten[i].EventType = KEY_EVENT;
            tasten[i].Event.KeyEvent.bKeyDown = i == 0;
            tasten[i].Event.KeyEvent.wRepeatCount = 1;
            tasten[i].Event.KeyEvent.uChar.UnicodeChar = zeichen;
            tasten[i].Event.KeyEvent.wVirtualKeyCode = zeichen == L'\r' ? VK_RETURN : 0;
        }
        DWORD geschrieben = 0;
        gut = gut && ::WriteConsoleInputW(eingabe, tasten, 2, &geschrieben) && geschrieben == 2;
    }
    if (eingabe != INVALID_HANDLE_VALUE)
        ::CloseHandle(eingabe);
    ::FreeConsole();
    return gut;
}

} // namespace

void TestKonsolenpasswort::getippt_data()
{
    QTest::addColumn<uint>("seite");
    QTest::addColumn<QString>("passwort");
    QTest::addColumn<QByteArray>("gesendet");
    // 850 has no euro sign.
    QTest::newRow("850, cmd auf deutschem Windows")
        << 850u << QStringLiteral("g\u00fcrtel") << QByteArray("g\xc3\xbcrtel");
    QTest::newRow("1252") << 1252u << QStringLiteral("g\u00fcrtel\u20ac")
                          << QByteArray("g\xc3\xbcrtel\xe2\x82\xac");
}

void TestKonsolenpasswort::getippt()
{
    QFETCH(uint, seite);
    QFETCH(QString, passwort);
    QFETCH(QByteArray, gesendet);
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    QByteArray pass;
    connect(&server, &QTcpServer::newConnection, this, [&] {
        QTcpSocket *verbindung = server.nextPendingConnection();
        verbindung->write("220 Willkommen\r\n");
        connect(verbindung, &QTcpSocket::readyRead, verbindung, [&pass, verbindung] {
            while (verbindung->canReadLine()) {
                const QByteArray befehl = verbindung->readLine();
                if (befehl.startsWith("PASS "))
                    pass = befehl;
                verbindung->write(befehl.startsWith("USER ")   ? "331 Passwort bitte.\r\n"
                                  : befehl.startsWith("PASS ") ? "530 Login incorrect.\r\n"
                                                               : "500 Unbekannt.\r\n");
            }
        });
    });
    QProcess cli;
    // Its own console for standard input, as in cmd, instead of the pipe QProcess would give.
    cli.setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments *a) {
        a->flags |= CREATE_NEW_CONSOLE;
        a->startupInfo->dwFlags &= ~DWORD(STARTF_USESTDHANDLES);
        a->inheritHandles = false;
    });
    cli.start(QStringLiteral(KNUEXELN_CLI),
              {QStringLiteral("--hochladen"),
               QStringLiteral("ftp://u@127.0.0.1:%1/cstrike").arg(server.serverPort()),
               QStringLiteral("--passwort-stdin")});
    QVERIFY(cli.waitForStarted());
    // The line, then the end of the input (Ctrl+Z at a line's start).
    bool getippt = false;
    QTRY_VERIFY_WITH_TIMEOUT(
        (getippt =
             getippt || tippen(cli.processId(), passwort.toStdWString() + L"\r\x1a\r", seite)),
        20000);
    QTRY_VERIFY_WITH_TIMEOUT(cli.state() == QProcess::NotRunning, 60000);
    QCOMPARE(cli.exitCode(), 1);
    QCOMPARE(pass, "PASS " + gesendet + "\r\n");
}

QTEST_GUILESS_MAIN(TestKonsolenpasswort)
#include "tst_konsolenpasswort_windows.moc"
