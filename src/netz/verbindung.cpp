/*
 * Opens the sockets for libcurl and looks at the server before libcurl talks to it. libcurl calls
 * oeffnen, which connects the control connection itself, waits for the greeting and, for SSH,
 * reads the server's key exchange offer over a second connection. A socket that passes goes back
 * connected, and schonVerbunden then tells libcurl so. A refusal gives CURL_SOCKET_BAD and leaves
 * its reason in the object's fields. Small functions with the same names on both systems keep
 * Winsock and POSIX apart from the rest.
 */
#include "netz/verbindung.h"

#include "netz/sshangebot.h"

#include <QtEndian>
#include <functional>

#include <QElapsedTimer>
#include <algorithm>
#include <cctype>
#include <cerrno>
#ifdef Q_OS_WIN
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace netz
{

namespace
{

// The few socket calls of our own connect, in each system's names.
#ifdef Q_OS_WIN
constexpr int verbindetNoch = WSAEWOULDBLOCK;
constexpr int fristVorbei = WSAETIMEDOUT;
constexpr int unterbrochen = WSAEINTR;
using socklen_t = int;

int socketfehler()
{
    return ::WSAGetLastError();
}

curl_socket_t socketOeffnen(const curl_sockaddr &adresse)
{
    return ::WSASocketW(adresse.family, adresse.socktype, adresse.protocol, nullptr, 0,
                        WSA_FLAG_OVERLAPPED | WSA_FLAG_NO_HANDLE_INHERIT);
}

void socketSchliessen(curl_socket_t fd)
{
    ::closesocket(fd);
}

// FIONBIO is unsigned, ioctlsocket's parameter a long: the bits as Winsock means them.
const long nichtBlockierendSchalter = static_cast<long>(FIONBIO);

// Windows cannot read a socket's blocking mode back; a new one blocks.
int nichtBlockierend(curl_socket_t fd)
{
    u_long an = 1;
    ::ioctlsocket(fd, nichtBlockierendSchalter, &an);
    // Only fills the place of the POSIX flags; blockierend ignores it here.
    return 0;
}

void blockierend(curl_socket_t fd, int)
{
    u_long an = 0;
    ::ioctlsocket(fd, nichtBlockierendSchalter, &an);
}

int pollen(pollfd &p, int ms)
{
    return ::WSAPoll(&p, 1, ms);
}

bool senden(curl_socket_t fd, const QByteArray &bytes)
{
    return ::send(fd, bytes.constData(), int(bytes.size()), 0) == int(bytes.size());
}

qsizetype empfangen(curl_socket_t fd, char *puffer, int laenge)
{
    return ::recv(fd, puffer, laenge, 0);
}
#else
constexpr int verbindetNoch = EINPROGRESS;
constexpr int fristVorbei = ETIMEDOUT;
constexpr int unterbrochen = EINTR;

int socketfehler()
{
    return errno;
}

curl_socket_t socketOeffnen(const curl_sockaddr &adresse)
{
    // SOCK_CLOEXEC keeps the socket out of programs started by exec, as WSA_FLAG_NO_HANDLE_INHERIT
    // does for child processes on Windows.
    const int fd = ::socket(adresse.family, adresse.socktype | SOCK_CLOEXEC, adresse.protocol);
    return fd < 0 ? CURL_SOCKET_BAD : fd;
}

void socketSchliessen(curl_socket_t fd)
{
    ::close(fd);
}

// The flags before, for blockierend().
int nichtBlockierend(curl_socket_t fd)
{
    const int flags = ::fcntl(fd, F_GETFL);
    ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    return flags;
}

void blockierend(curl_socket_t fd, int flags)
{
    ::fcntl(fd, F_SETFL, flags);
}

int pollen(pollfd &p, int ms)
{
    return ::poll(&p, 1, ms);
}

bool senden(curl_socket_t fd, const QByteArray &bytes)
{
    // MSG_NOSIGNAL turns a write to a closed connection into an error; otherwise SIGPIPE could end
    // the program. A partial send counts as failed.
    return ::send(fd, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL) == bytes.size();
}

qsizetype empfangen(curl_socket_t fd, char *puffer, int laenge)
{
    return ::recv(fd, puffer, size_t(laenge), 0);
}
#endif

using Warten = std::function<bool(curl_socket_t, short)>;

// 0, or the socket error of the connect.
int verbinden(curl_socket_t fd, const curl_sockaddr &adresse, const Warten &warten)
{
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&adresse.addr),
                  static_cast<socklen_t>(adresse.addrlen)) == 0)
        return 0;
    int fehler = socketfehler();
    // A non-blocking connect usually returns before it is done; its outcome can be asked for once
    // the socket is writable.
    if (fehler == verbindetNoch) {
        // Stands when warten gives up, for whatever reason. Otherwise SO_ERROR overwrites it, with
        // 0 for a connect that worked.
        fehler = fristVorbei;
        if (warten(fd, POLLOUT)) {
            socklen_t laenge = sizeof fehler;
            ::getsockopt(fd, SOL_SOCKET, SO_ERROR, reinterpret_cast<char *>(&fehler), &laenge);
        }
    }
    return fehler;
}

// The SSH server's first key exchange message: its version line, ours, then its KEXINIT
// packet, which comes before anything is encrypted.
std::optional<SshAngebot> angebotLesen(const curl_sockaddr &adresse, const Warten &warten)
{
    const curl_socket_t fd = socketOeffnen(adresse);
    if (fd == CURL_SOCKET_BAD)
        return std::nullopt;
    nichtBlockierend(fd);
    QByteArray gelesen;
    const auto lesen = [&] {
        char puffer[4096];
        if (!warten(fd, POLLIN))
            return false;
        const qsizetype n = empfangen(fd, puffer, int(sizeof puffer));
        // 0 means that the server closed the connection, a negative value an error; both end the
        // reading.
        if (n <= 0)
            return false;
        gelesen.append(puffer, qsizetype(n));
        return true;
    };
    std::optional<SshAngebot> angebot;
    if (verbinden(fd, adresse, warten) == 0) {
        // Lines before the version line may come; the version line ends in CR LF.
        qsizetype ende = -1;
        // Each round searches all the bytes again, since "SSH-" or the line end may be split
        // between two reads. The bound stops a server that sends on without a version line.
        while (gelesen.size() < 8192) {
            const qsizetype anfang = gelesen.indexOf("SSH-");
            ende = anfang < 0 ? -1 : gelesen.indexOf('\n', anfang);
            if (ende >= 0 || !lesen())
                break;
        }
        if (ende >= 0 && senden(fd, QByteArrayLiteral("SSH-2.0-knuexeln\r\n"))) {
            // Only the bytes up to the line end go: the same read may already have brought the
            // start of the packet.
            gelesen.remove(0, ende + 1);
            // The packet starts with its length, four bytes in big-endian order that do not count
            // themselves: for a length of 1000 the loop reads until 1004 bytes are there. The
            // bound keeps a huge length from filling the memory.
            while ((gelesen.size() < 4 ||
                    gelesen.size() < 4 + qsizetype(qFromBigEndian<quint32>(gelesen.constData()))) &&
                   gelesen.size() < 256 * 1024 && lesen()) {
            }
            angebot = SshAngebot::lesen(gelesen);
        }
    }
    socketSchliessen(fd);
    return angebot;
}

} // namespace

curl_socket_t Verbindung::oeffnen(void *arg, curlsocktype zweck, curl_sockaddr *adresse)
{
    auto *s = static_cast<Verbindung *>(arg);
    const curl_socket_t fd = socketOeffnen(*adresse);
    if (fd == CURL_SOCKET_BAD || zweck != CURLSOCKTYPE_IPCXN)
        return fd;
    int port = 0;
    if (adresse->family == AF_INET)
        port = ntohs(reinterpret_cast<const sockaddr_in *>(&adresse->addr)->sin_port);
    else if (adresse->family == AF_INET6)
        port = ntohs(reinterpret_cast<const sockaddr_in6 *>(&adresse->addr)->sin6_port);
    // Another port, such as that of an FTP data connection, is left for libcurl to connect. An
    // address that is neither IPv4 nor IPv6 has port 0 here.
    if (port != s->m_port)
        return fd;
    const int flags = nichtBlockierend(fd);
    QElapsedTimer uhr;
    uhr.start();
    // One clock covers the connect, the greeting and the SSH offer, so together they get
    // verbindungsfrist seconds, not each of them.
    const Warten warten = [&](curl_socket_t welcher, short ereignis) {
        for (;;) {
            const qint64 rest = verbindungsfrist * 1000 - uhr.elapsed();
            if (rest <= 0 || (!s->m_aufraeumen && s->m_abbruch.load()))
                return false;
            pollfd p{welcher, ereignis, 0};
            // Waits at most 100 ms at a time, so that a cancel is noticed soon; after 9950 ms only
            // the last 50 are waited for. A slice without an event, or one cut off by a signal,
            // goes round again with the time left.
            const int n = pollen(p, int(std::min<qint64>(rest, 100)));
            if (n > 0)
                return true;
            if (n < 0 && socketfehler() != unterbrochen)
                return false;
        }
    };
    if (const int fehler = verbinden(fd, *adresse, warten); fehler != 0) {
        s->m_fehler = fehler;
        socketSchliessen(fd);
        return CURL_SOCKET_BAD;
    }
    // FTP and SSH servers both greet first; one that does not within the time for connecting
    // does not answer.
    if (!warten(fd, POLLIN)) {
        // Recorded like a connect that ran out of time, so zeitAbgelaufen covers a silent server
        // too.
        s->m_fehler = fristVorbei;
        socketSchliessen(fd);
        return CURL_SOCKET_BAD;
    }
    char anfang[16];
    // MSG_PEEK copies the bytes without taking them from the socket, so that libcurl still finds
    // the whole greeting.
    const auto n = ::recv(fd, anfang, sizeof anfang, MSG_PEEK);
    const QByteArray gesehen(anfang, n > 0 ? qsizetype(n) : 0);
    const bool ssh = gesehen.startsWith("SSH-");
    // An FTP reply starts with a three-digit code, as in "220 ".
    const bool ftp = gesehen.size() >= 4 && std::isdigit(uchar(gesehen[0])) &&
                     std::isdigit(uchar(gesehen[1])) && std::isdigit(uchar(gesehen[2]));
    // Only a greeting that clearly belongs to the other protocol is refused; one that fits neither
    // goes on.
    if ((s->m_ssh && ftp) || (!s->m_ssh && ssh)) {
        s->m_fremderGruss = gesehen;
        socketSchliessen(fd);
        return CURL_SOCKET_BAD;
    }
    // libssh2 takes what the server offers, however weak, and libcurl lets nobody choose: the
    // offer is read once on a connection of its own, before the password goes anywhere.
    if (s->m_ssh && !s->m_angebotGeprueft) {
        s->m_angebotGeprueft = true;
        const std::optional<SshAngebot> angebot = angebotLesen(*adresse, warten);
        const Ergebnis<void> stark = angebot ? angebot->pruefen(s->m_adresse) : Ergebnis<void>();
        // Asked only when pruefen had no objection, so m_schwach names weak methods before unknown
        // ones.
        const Ergebnis<void> bekannt =
            angebot && stark
                ? angebot->erreichbar(s->m_adresse,
                                      SshAngebot::rsaSha2Bekannt(
                                          curl_version_info(CURLVERSION_NOW)->libssh_version))
                : Ergebnis<void>();
        if (!stark || !bekannt) {
            s->m_schwach = !stark ? stark.fehler() : bekannt.fehler();
            socketSchliessen(fd);
            return CURL_SOCKET_BAD;
        }
    }
    // Gives the socket back in the mode it had before our own connect.
    blockierend(fd, flags);
    // Lets schonVerbunden tell this socket from those that libcurl has yet to connect.
    s->m_selbstVerbunden = fd;
    return fd;
}

int Verbindung::schonVerbunden(void *arg, curl_socket_t fd, curlsocktype)
{
    const auto *s = static_cast<const Verbindung *>(arg);
    // CURL_SOCKOPT_ALREADY_CONNECTED makes libcurl skip its own connect.
    return fd == s->m_selbstVerbunden ? CURL_SOCKOPT_ALREADY_CONNECTED : CURL_SOCKOPT_OK;
}

// libcurl keeps this as a plain pointer, so the object must live as long as curl may open a
// connection. The first option that fails ends the chain and gives the result.
CURLcode Verbindung::einrichten(CURL *curl)
{
    CURLcode c = curl_easy_setopt(curl, CURLOPT_OPENSOCKETFUNCTION, oeffnen);
    if (c == CURLE_OK)
        c = curl_easy_setopt(curl, CURLOPT_OPENSOCKETDATA, this);
    if (c == CURLE_OK)
        c = curl_easy_setopt(curl, CURLOPT_SOCKOPTFUNCTION, schonVerbunden);
    if (c == CURLE_OK)
        c = curl_easy_setopt(curl, CURLOPT_SOCKOPTDATA, this);
    return c;
}

// m_schwach and m_angebotGeprueft stay, since the offer is read only once per object.
void Verbindung::vergessen()
{
    m_fremderGruss.clear();
    m_fehler = 0;
}

bool Verbindung::zeitAbgelaufen() const
{
    return m_fehler == fristVorbei;
}

} // namespace netz
