#include "netz/verbindung.h"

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
#endif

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
    if (port != s->m_port)
        return fd;
    const int flags = nichtBlockierend(fd);
    QElapsedTimer uhr;
    uhr.start();
    const auto warten = [&](short ereignis) {
        for (;;) {
            const qint64 rest = verbindungsfrist * 1000 - uhr.elapsed();
            if (rest <= 0 || s->m_abbruch.load())
                return false;
            pollfd p{fd, ereignis, 0};
            const int n = pollen(p, int(std::min<qint64>(rest, 100)));
            if (n > 0)
                return true;
            if (n < 0 && socketfehler() != unterbrochen)
                return false;
        }
    };
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&adresse->addr),
                  static_cast<socklen_t>(adresse->addrlen)) != 0) {
        int fehler = socketfehler();
        if (fehler == verbindetNoch) {
            fehler = fristVorbei;
            if (warten(POLLOUT)) {
                socklen_t laenge = sizeof fehler;
                ::getsockopt(fd, SOL_SOCKET, SO_ERROR, reinterpret_cast<char *>(&fehler), &laenge);
            }
        }
        if (fehler != 0) {
            s->m_fehler = fehler;
            socketSchliessen(fd);
            return CURL_SOCKET_BAD;
        }
    }
    // FTP and SSH servers both greet first; one that does not within the time for connecting
    // does not answer.
    if (!warten(POLLIN)) {
        s->m_fehler = fristVorbei;
        socketSchliessen(fd);
        return CURL_SOCKET_BAD;
    }
    char anfang[16];
    const auto n = ::recv(fd, anfang, sizeof anfang, MSG_PEEK);
    const QByteArray gesehen(anfang, n > 0 ? qsizetype(n) : 0);
    const bool ssh = gesehen.startsWith("SSH-");
    const bool ftp = gesehen.size() >= 4 && std::isdigit(uchar(gesehen[0])) &&
                     std::isdigit(uchar(gesehen[1])) && std::isdigit(uchar(gesehen[2]));
    if ((s->m_ssh && ftp) || (!s->m_ssh && ssh)) {
        s->m_fremderGruss = gesehen;
        socketSchliessen(fd);
        return CURL_SOCKET_BAD;
    }
    blockierend(fd, flags);
    s->m_selbstVerbunden = fd;
    return fd;
}

int Verbindung::schonVerbunden(void *arg, curl_socket_t fd, curlsocktype)
{
    const auto *s = static_cast<const Verbindung *>(arg);
    return fd == s->m_selbstVerbunden ? CURL_SOCKOPT_ALREADY_CONNECTED : CURL_SOCKOPT_OK;
}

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
