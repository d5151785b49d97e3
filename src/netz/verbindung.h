#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <curl/curl.h>

namespace netz
{

// Connecting, and a transfer or answer that stalls, in seconds.
constexpr int verbindungsfrist = 10;

// The control connection is ours to open: the server's first bytes tell at once whether it
// speaks the protocol asked for, where libcurl would wait for its time limit. The bytes stay for
// libcurl to read.
class Verbindung
{
public:
    // adresse: HOST:PORT, for messages.
    Verbindung(const QString &adresse, int port, bool ssh, const std::atomic<bool> &abbruch)
        : m_adresse(adresse), m_port(port), m_ssh(ssh), m_abbruch(abbruch)
    {
    }
    Verbindung(const Verbindung &) = delete;
    Verbindung &operator=(const Verbindung &) = delete;

    // Makes curl open its sockets through this.
    CURLcode einrichten(CURL *curl);
    // Before each request: what the last one saw goes.
    void vergessen();
    // While on, a cancel does not stop a connect: the clean-up after a cancel may need a new
    // connection, since libcurl closes the one whose transfer it broke off.
    void aufraeumen(bool an) { m_aufraeumen = an; }

    // What the server on the port greeted with, when it speaks another protocol.
    const QByteArray &fremderGruss() const { return m_fremderGruss; }
    // Our own connect, or the greeting, ran out of time.
    bool zeitAbgelaufen() const;
    // Why the SSH server was not taken: it offers only weak methods, or none libssh2 knows.
    // Empty otherwise.
    const QString &schwach() const { return m_schwach; }

private:
    static curl_socket_t oeffnen(void *arg, curlsocktype zweck, curl_sockaddr *adresse);
    static int schonVerbunden(void *arg, curl_socket_t fd, curlsocktype);

    const QString m_adresse;
    const int m_port;
    const bool m_ssh;
    const std::atomic<bool> &m_abbruch;
    bool m_aufraeumen = false;
    QByteArray m_fremderGruss;
    // The socket error of our own connect, when it failed.
    int m_fehler = 0;
    curl_socket_t m_selbstVerbunden = CURL_SOCKET_BAD;
    bool m_angebotGeprueft = false;
    QString m_schwach;
};

} // namespace netz
