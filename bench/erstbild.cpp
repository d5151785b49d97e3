// Starts a program and watches the X server for the first drawing into one of its windows.
// Prints the milliseconds from the start to that first paint, the program's resident memory
// 1.5 s and 0.3 s later, and 1.5 s later that of the program with every process it started (the
// download helper), then ends the program. Watching from the server's side measures any program
// as its users get it, with nothing built in. With --stiller-port, a server on 127.0.0.1:PORT
// takes connections and never answers, as a TLS server that hangs.
// Usage: erstbild [--stiller-port PORT] PROGRAM [ARGUMENT...]
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{

using Uhr = std::chrono::steady_clock;

long residentKb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string wort;
    while (status >> wort) {
        if (wort == "VmRSS:") {
            long kb = -1;
            status >> kb;
            return kb;
        }
    }
    return -1;
}

// The process and all it started, as far as they still run.
long residentKbMitKindern(pid_t pid)
{
    long kb = residentKb(pid);
    if (kb < 0)
        return -1;
    const std::string aufgaben = "/proc/" + std::to_string(pid) + "/task";
    DIR *ordner = opendir(aufgaben.c_str());
    if (ordner == nullptr)
        return kb;
    while (const dirent *eintrag = readdir(ordner)) {
        if (eintrag->d_name[0] == '.')
            continue;
        std::ifstream kinder(aufgaben + "/" + eintrag->d_name + "/children");
        pid_t kind = 0;
        while (kinder >> kind) {
            const long kindKb = residentKbMitKindern(kind);
            if (kindKb > 0)
                kb += kindKb;
        }
    }
    closedir(ordner);
    return kb;
}

// Listens on 127.0.0.1:port and never accepts: the kernel completes each connection, and what
// the client sends then goes unanswered.
int stillerServer(int port)
{
    const int server = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int ja = 1;
    setsockopt(server, SOL_SOCKET, SO_REUSEADDR, &ja, sizeof ja);
    sockaddr_in adresse{};
    adresse.sin_family = AF_INET;
    adresse.sin_port = htons(static_cast<uint16_t>(port));
    adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (server < 0 ||
        bind(server, reinterpret_cast<const sockaddr *>(&adresse), sizeof adresse) != 0 ||
        listen(server, 16) != 0)
        return -1;
    return server;
}

xcb_atom_t atom(xcb_connection_t *x, const char *name)
{
    xcb_intern_atom_reply_t *antwort = xcb_intern_atom_reply(
        x, xcb_intern_atom(x, 0, static_cast<uint16_t>(std::char_traits<char>::length(name)), name),
        nullptr);
    xcb_atom_t ergebnis = XCB_ATOM_NONE;
    if (antwort != nullptr)
        ergebnis = antwort->atom;
    std::free(antwort);
    return ergebnis;
}

// The process a window belongs to, as toolkits mark their windows; 0 for an unmarked one, such
// as the window manager's frames.
uint32_t prozessVon(xcb_connection_t *x, xcb_window_t fenster, xcb_atom_t pidAtom)
{
    xcb_get_property_reply_t *antwort = xcb_get_property_reply(
        x, xcb_get_property(x, 0, fenster, pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
    uint32_t pid = 0;
    if (antwort != nullptr && xcb_get_property_value_length(antwort) == 4)
        pid = *static_cast<uint32_t *>(xcb_get_property_value(antwort));
    std::free(antwort);
    return pid;
}

int fehler(const char *text)
{
    std::fprintf(stderr, "erstbild: %s\n", text);
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    int server = -1;
    if (argc > 2 && std::string(argv[1]) == "--stiller-port") {
        server = stillerServer(std::atoi(argv[2]));
        if (server < 0)
            return fehler("cannot listen on the silent server's port");
        argv += 2;
        argc -= 2;
    }
    if (argc < 2)
        return fehler("usage: erstbild [--stiller-port PORT] PROGRAM [ARGUMENT...]");
    xcb_connection_t *x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x))
        return fehler("no X display");
    const xcb_query_extension_reply_t *damage = xcb_get_extension_data(x, &xcb_damage_id);
    if (damage == nullptr || !damage->present)
        return fehler("the X server lacks the DAMAGE extension");
    std::free(xcb_damage_query_version_reply(x, xcb_damage_query_version(x, 1, 1), nullptr));
    const xcb_window_t wurzel = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    // Every new top-level window shows up here, the program's before it can draw into them.
    const uint32_t maske = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, wurzel, XCB_CW_EVENT_MASK, &maske);
    // A round trip: the server has taken the mask before the program starts.
    const xcb_atom_t pidAtom = atom(x, "_NET_WM_PID");

    const Uhr::time_point start = Uhr::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }

    const Uhr::time_point frist = start + std::chrono::seconds(30);
    pollfd verbindung{xcb_get_file_descriptor(x), POLLIN, 0};
    double ms = -1;
    while (ms < 0) {
        if (Uhr::now() > frist || waitpid(pid, nullptr, WNOHANG) != 0) {
            kill(pid, SIGKILL);
            return fehler("the program ended or drew nothing within 30 s");
        }
        poll(&verbindung, 1, 100);
        while (xcb_generic_event_t *ereignis = xcb_poll_for_event(x)) {
            const uint8_t art = ereignis->response_type & 0x7f;
            if (art == XCB_CREATE_NOTIFY) {
                const auto *neu = reinterpret_cast<xcb_create_notify_event_t *>(ereignis);
                xcb_damage_create(x, xcb_generate_id(x), neu->window,
                                  XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                xcb_flush(x);
            } else if (art == damage->first_event + XCB_DAMAGE_NOTIFY && ms < 0) {
                const auto *bild = reinterpret_cast<xcb_damage_notify_event_t *>(ereignis);
                if (prozessVon(x, bild->drawable, pidAtom) == static_cast<uint32_t>(pid))
                    ms = std::chrono::duration<double, std::milli>(Uhr::now() - start).count();
                else
                    xcb_damage_destroy(x, bild->damage);
            }
            std::free(ereignis);
        }
    }

    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const long frueh = residentKb(pid);
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    const long kb = residentKb(pid);
    const long mitKindern = residentKbMitKindern(pid);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    xcb_disconnect(x);
    if (server >= 0)
        close(server);
    std::printf("%.1f %ld %ld %ld\n", ms, kb, frueh, mitKindern);
    return kb < 0 || frueh < 0 ? 1 : 0;
}
