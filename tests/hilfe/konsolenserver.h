#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

// The tests' remote console server (tests/netz/fernkonsolenserver.cpp), started for one row and
// ended with it; it takes the password "geheim" and answers as verhalten says, with the script
// already loaded when geladen. KNUEXELN_FERNKONSOLENSERVER names the program.
class Konsolenserver
{
public:
    explicit Konsolenserver(const QString &verhalten = QStringLiteral("normal"),
                            bool geladen = false)
    {
        m_prozess.setProgram(QStringLiteral(KNUEXELN_FERNKONSOLENSERVER));
        QStringList argumente{QStringLiteral("geheim"), verhalten};
        if (geladen)
            argumente << QStringLiteral("geladen");
        m_prozess.setArguments(argumente);
        m_prozess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_prozess.start();
        if (m_prozess.waitForStarted() && m_prozess.waitForReadyRead(5000)) {
            const QByteArray zeile = m_prozess.readLine().trimmed();
            if (zeile.startsWith("port "))
                m_port = zeile.mid(5).toUShort();
        }
    }
    ~Konsolenserver()
    {
        m_prozess.kill();
        m_prozess.waitForFinished();
    }
    Konsolenserver(const Konsolenserver &) = delete;
    Konsolenserver &operator=(const Konsolenserver &) = delete;

    quint16 port() const { return m_port; }
    // What the server got, one packet a line, once it is ended.
    QStringList empfangen()
    {
        m_prozess.kill();
        m_prozess.waitForFinished();
        return QString::fromUtf8(m_prozess.readAllStandardOutput())
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private:
    QProcess m_prozess;
    quint16 m_port = 0;
};
