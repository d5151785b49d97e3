// A game server's remote console (Source RCON) for the tests, kept small and written apart from
// the program's own packet code: little-endian int32 size (of what follows), id and type, the
// body and an empty string, each NUL-ended. A login (type 3) is answered by an empty answer
// (type 0) and the login's answer (type 2) with its id, or -1 for a wrong password; a command
// (type 2) by answers of type 0 with its id; an empty answer of the client's comes back, with
// one packet more behind it, as real servers send.
//
// fernkonsolenserver PASSWORT VERHALTEN [geladen]
// listens on a free port of 127.0.0.1, prints "port N", then a line for each packet it gets
// ("anmeldung ID PASSWORT", "befehl ID TEXT", "antwortwert ID"), and serves one connection
// after another until it is ended. VERHALTEN:
//   normal                 as above; the load's answer is long, in three packets, sent in
//                          pieces that cut across them
//   stumm                  takes the connection and never answers
//   stumm-nach-anmeldung   answers the login, never a command
//   abbruch                cuts the connection in the middle of a command's answer
//   gross                  answers a command with a packet of 5 000 bytes
//   fremde-id              answers a command with another id
//   ohne-eventscripts      knows no EventScripts command
//   sperre                 closes each connection at once, as a server that banned the address
// "geladen" makes the list of loaded scripts name knuexeln.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace
{

#ifdef _WIN32
using Socket = SOCKET;
using Laenge = int;
constexpr int ohneSignal = 0;
void schliessen(Socket fd)
{
    ::closesocket(fd);
}
#else
using Socket = int;
using Laenge = size_t;
constexpr int ohneSignal = MSG_NOSIGNAL;
void schliessen(Socket fd)
{
    ::close(fd);
}
#endif

std::string passwort;
std::string verhalten;
bool geladen = false;

void zahl(std::string &bytes, int32_t wert)
{
    const auto u = static_cast<uint32_t>(wert);
    for (int i = 0; i < 4; ++i)
        bytes += static_cast<char>((u >> (8 * i)) & 0xFF);
}

int32_t zahlLesen(const std::string &bytes, size_t ab)
{
    uint32_t u = 0;
    for (size_t i = 0; i < 4; ++i)
        u |= uint32_t(static_cast<unsigned char>(bytes[ab + i])) << (8 * i);
    return static_cast<int32_t>(u);
}

std::string paket(int32_t id, int32_t art, const std::string &inhalt)
{
    std::string bytes;
    zahl(bytes, static_cast<int32_t>(inhalt.size() + 10));
    zahl(bytes, id);
    zahl(bytes, art);
    return bytes + inhalt + std::string(2, '\0');
}

bool senden(Socket fd, const std::string &bytes)
{
    size_t weg = 0;
    while (weg < bytes.size()) {
        const auto n = ::send(fd, bytes.data() + weg, Laenge(bytes.size() - weg), ohneSignal);
        if (n <= 0)
            return false;
        weg += size_t(n);
    }
    return true;
}

// In pieces of 7, then 1 000 bytes, each pushed out on its own, so that the client sees packets
// cut anywhere.
bool stueckweise(Socket fd, const std::string &bytes)
{
    size_t ab = 0;
    size_t laenge = 7;
    while (ab < bytes.size()) {
        if (!senden(fd, bytes.substr(ab, laenge)))
            return false;
        ab += laenge;
        laenge = 1000;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

std::string antwortAuf(const std::string &befehl)
{
    if (verhalten == "ohne-eventscripts" || befehl.rfind("es_", 0) != 0)
        return "Unknown command \"" + befehl.substr(0, befehl.find(' ')) + "\"\n";
    if (befehl == "es_load")
        return geladen ? "[EventScripts] Geladene Skripte:\n  corelib\n  knuexeln\n"
                       : "[EventScripts] Geladene Skripte:\n  corelib\n";
    if (befehl == "es_load knuexeln") {
        std::string text;
        for (int i = 1; text.size() < 9000; ++i)
            text += "[knuexeln] Zeile " + std::to_string(i) + " des Ladens, gut lesbar.\n";
        return text + "[EventScripts] knuexeln geladen.\n";
    }
    // A line longer than any report line, and an escape to the terminal.
    if (befehl == "es_reload knuexeln")
        return std::string(4500, 'y') + "\n\x1b[31mrot\r\n[EventScripts] knuexeln neu geladen.\n";
    return "[EventScripts] Unbekanntes Skript.\n";
}

bool befehlBeantworten(Socket fd, int32_t id, const std::string &befehl)
{
    if (verhalten == "stumm-nach-anmeldung")
        return true;
    if (verhalten == "abbruch") {
        std::string halb = paket(id, 0, std::string(2000, 'x'));
        senden(fd, halb.substr(0, 500));
        return false;
    }
    if (verhalten == "gross")
        return senden(fd, paket(id, 0, std::string(5000 - 10, 'x')));
    if (verhalten == "fremde-id")
        return senden(fd, paket(id + 7, 0, "falsch\n"));
    // At most 4 086 bytes of body per packet: a packet is 4 096 bytes at most.
    const std::string text = antwortAuf(befehl);
    std::string bytes;
    for (size_t ab = 0; ab < text.size(); ab += 4086)
        bytes += paket(id, 0, text.substr(ab, 4086));
    return stueckweise(fd, bytes);
}

void bedienen(Socket fd)
{
    std::string puffer;
    char teil[4096];
    for (;;) {
        const auto n = ::recv(fd, teil, Laenge(sizeof teil), 0);
        if (n <= 0)
            return;
        puffer.append(teil, size_t(n));
        while (puffer.size() >= 4) {
            const int32_t groesse = zahlLesen(puffer, 0);
            if (groesse < 10 || groesse > 4096)
                return;
            if (puffer.size() < size_t(groesse) + 4)
                break;
            const int32_t id = zahlLesen(puffer, 4);
            const int32_t art = zahlLesen(puffer, 8);
            std::string inhalt = puffer.substr(12, size_t(groesse) - 10);
            inhalt = inhalt.substr(0, inhalt.find('\0'));
            puffer.erase(0, size_t(groesse) + 4);
            if (verhalten == "stumm")
                continue;
            bool weiter = true;
            if (art == 3) {
                // Written out before the answer goes, so that the test has it when the
                // client is done.
                std::printf("anmeldung %d %s\n", id, inhalt.c_str());
                std::fflush(stdout);
                weiter = senden(fd, paket(id, 0, "") + paket(inhalt == passwort ? id : -1, 2, ""));
            } else if (art == 2) {
                std::printf("befehl %d %s\n", id, inhalt.c_str());
                std::fflush(stdout);
                weiter = befehlBeantworten(fd, id, inhalt);
            } else if (art == 0) {
                std::printf("antwortwert %d\n", id);
                std::fflush(stdout);
                if (verhalten != "stumm-nach-anmeldung")
                    weiter =
                        senden(fd, paket(id, 0, "") + paket(id, 0, std::string("\0\0\0\1", 4)));
            }
            if (!weiter)
                return;
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3)
        return 2;
    passwort = argv[1];
    verhalten = argv[2];
    geladen = argc > 3 && std::strcmp(argv[3], "geladen") == 0;
#ifdef _WIN32
    // The test reads the lines as they are written, without CR.
    _setmode(_fileno(stdout), _O_BINARY);
    WSADATA wsa;
    if (::WSAStartup(MAKEWORD(2, 2), &wsa) != 0)
        return 1;
#endif
    const Socket lauscher = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in adresse = {};
    adresse.sin_family = AF_INET;
    adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t laenge = sizeof adresse;
    if (lauscher == Socket(-1) ||
        ::bind(lauscher, reinterpret_cast<sockaddr *>(&adresse), laenge) != 0 ||
        ::listen(lauscher, 8) != 0 ||
        ::getsockname(lauscher, reinterpret_cast<sockaddr *>(&adresse), &laenge) != 0)
        return 1;
    std::printf("port %d\n", ntohs(adresse.sin_port));
    std::fflush(stdout);
    for (;;) {
        const Socket fd = ::accept(lauscher, nullptr, nullptr);
        if (fd == Socket(-1))
            continue;
        const int an = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char *>(&an), sizeof an);
        if (verhalten != "sperre")
            bedienen(fd);
        schliessen(fd);
    }
}
