#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QList>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <initializer_list>
#include <sys/mount.h>

// What the tests against real vsftpd and sshd on 127.0.0.1 set up alike: a test account known
// only inside the test's private mount namespace, and the servers' host keys.
namespace dateiserver
{

inline const QString benutzer = QStringLiteral("knuexeln");
inline const QString passwort = QStringLiteral("Würfel 6!");

// Standard output of a program that gets eingabe on standard input.
inline QByteArray ausfuehren(const QString &programm, const QStringList &argumente,
                             const QByteArray &eingabe = {})
{
    QProcess p;
    p.start(programm, argumente);
    p.write(eingabe);
    p.closeWriteChannel();
    p.waitForFinished(30000);
    return p.readAllStandardOutput();
}

inline int freierPort()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost);
    return s.serverPort();
}

// The first of programme that is neither on the PATH nor at its path, or nothing.
inline QString fehlendes(std::initializer_list<const char *> programme)
{
    for (const char *programm : programme) {
        const QString name = QString::fromLatin1(programm);
        if (QStandardPaths::findExecutable(name).isEmpty() && !QFile::exists(name))
            return name;
    }
    return {};
}

// The account benutzer with passwort, uid and home heim: a copy of /etc with its lines, under
// etc, bound over /etc. Only inside a mount namespace of the test's own. Empty when done, else
// what failed.
inline QString kontoAnlegen(const QString &etc, int uid, const QString &heim)
{
    const QByteArray hash =
        ausfuehren(QStringLiteral("openssl"),
                   {QStringLiteral("passwd"), QStringLiteral("-6"), QStringLiteral("-stdin")},
                   passwort.toUtf8() + '\n')
            .trimmed();
    if (!hash.startsWith("$6$"))
        return QStringLiteral("openssl passwd gab keinen Hash");
    if (QProcess::execute(QStringLiteral("cp"),
                          {QStringLiteral("-a"), QStringLiteral("/etc"), etc}) != 0)
        return QStringLiteral("cp -a /etc misslang");
    const QByteArray name = benutzer.toUtf8();
    const QByteArray nummer = QByteArray::number(uid);
    const auto anhaengen = [&](const QString &datei, const QByteArray &zeile) {
        QFile f(etc + QLatin1Char('/') + datei);
        return f.open(QIODevice::Append) && f.write(zeile) == zeile.size();
    };
    if (!anhaengen(QStringLiteral("passwd"), name + ":x:" + nummer + ":" + nummer +
                                                 "::" + QFile::encodeName(heim) + ":/bin/sh\n") ||
        !anhaengen(QStringLiteral("shadow"), name + ":" + hash + ":19000:0:99999:7:::\n") ||
        !anhaengen(QStringLiteral("group"), name + ":x:" + nummer + ":\n"))
        return QStringLiteral("die Kontozeilen ließen sich nicht anhängen");
    if (::mount(QFile::encodeName(etc).constData(), "/etc", nullptr, MS_BIND, nullptr) != 0)
        return QStringLiteral("mount --bind über /etc misslang");
    QDir().mkpath(QStringLiteral("/run/sshd"));
    return {};
}

// A host key without passphrase at pfad, made with ssh-keygen -t and the arguments art; its
// fingerprint as ssh-keygen itself prints it ("SHA256:…"), empty when none came.
inline QString hostschluessel(const QString &pfad, const QStringList &art)
{
    ausfuehren(QStringLiteral("ssh-keygen"),
               QStringList{QStringLiteral("-q"), QStringLiteral("-t")} + art +
                   QStringList{QStringLiteral("-N"), QString(), QStringLiteral("-f"), pfad});
    const QList<QByteArray> teile =
        ausfuehren(QStringLiteral("ssh-keygen"),
                   {QStringLiteral("-l"), QStringLiteral("-E"), QStringLiteral("sha256"),
                    QStringLiteral("-f"), pfad + QStringLiteral(".pub")})
            .split(' ');
    return teile.size() > 2 ? QString::fromLatin1(teile[1]) : QString();
}

} // namespace dateiserver
