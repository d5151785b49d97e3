/*
 * Turns a path into an open folder descriptor and a plain name inside it, which schreiben() asks
 * for first and then uses for its own openat() and renameat() calls. The walk holds one folder
 * open at a time and looks up each part relative to it, so a folder renamed or swapped after it
 * was entered does not divert the rest. Parts still to walk lie on a stack; a link is taken off it
 * and its target's parts are put on. On success the descriptor passes to the caller in Ort, on
 * failure it is closed here.
 */
#include "kern/sicherspeichern_linux_p.h"

#include <QFile>
#include <QList>
#include <QScopeGuard>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

// The walk along a path to the file a save writes, one part at a time, past the links that others
// may have planted.
namespace sicher
{

// Whether someone other than this program's user or root may make or swap names in the folder.
bool vonAnderenBeschreibbar(const struct stat &ordner)
{
    // Mode 0775 counts at once, whoever is in the group. A 0755 folder counts for root when uid
    // 1000 owns it, but not when root does.
    if (ordner.st_mode & (S_IWGRP | S_IWOTH))
        return true;
    return ordner.st_uid != geteuid() && ordner.st_uid != 0 && (ordner.st_mode & S_IWUSR);
}

namespace
{

QString verweisAbgelehnt(const QByteArray &verweis, const QByteArray &ziel, bool amEnde)
{
    // Both texts fill their places in a single arg() call, so a "%2" within a file name stays
    // text.
    const QString fremd = QStringLiteral(
        "der einem anderen Benutzer gehört, in einem Ordner, in den auch andere schreiben "
        "dürfen. Dem Verweis wird nicht gefolgt.");
    if (amEnde)
        return QStringLiteral("Sie ist ein symbolischer Verweis auf \"%1\", %2")
            .arg(QFile::decodeName(ziel), fremd);
    return QStringLiteral("Ihr Pfad führt über \"%1\", einen symbolischen Verweis auf \"%2\", %3")
        .arg(QFile::decodeName(verweis), QFile::decodeName(ziel), fremd);
}

} // namespace

Ergebnis<void> aufloesen(const QByteArray &pfad, Ort &ort)
{
    if (pfad.isEmpty())
        return gescheitert(ENOENT);
    QList<QByteArray> teile = pfad.split('/');
    // Reversed, so that takeLast() yields the parts from the front of the path.
    std::reverse(teile.begin(), teile.end());
    // O_PATH needs no read permission, so folders that may be entered but not listed can be
    // crossed.
    int ordner = ::open(pfad.startsWith('/') ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (ordner < 0)
        return gescheitert(errno);
    // Captured by reference: it closes whichever folder is current, so a new one must be open
    // before the old one is closed and replaced.
    auto schliessen = qScopeGuard([&ordner] { ::close(ordner); });
    QByteArray weg = pfad.startsWith('/') ? QByteArray("/") : QByteArray();
    int verweise = 0;
    const auto nurOrdner = [](const QList<QByteArray> &rest) {
        return std::all_of(rest.begin(), rest.end(), [](const QByteArray &t) {
            return t.isEmpty() || t == "." || t == "..";
        });
    };
    const QString endetAlsOrdner =
        QStringLiteral("Der Pfad endet mit \"/\", \".\" oder \"..\" und nennt so einen Ordner, "
                       "keine Datei.");
    while (!teile.isEmpty()) {
        const QByteArray teil = teile.takeLast();
        const bool letzter = teile.isEmpty();
        // Empty parts come from a leading or doubled slash and change nothing; ".." goes on below
        // and is opened like a folder.
        if (teil.isEmpty() || teil == "." || teil == "..") {
            if (letzter)
                return fehlschlag(endetAlsOrdner);
            if (teil != "..")
                continue;
        }
        struct stat st = {};
        if (teil != ".." && ::fstatat(ordner, teil.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            // Only the last part may be missing, as a save may create it; this holds for a link's
            // missing target too.
            if (errno != ENOENT || !letzter)
                return gescheitert(errno);
            ort.vorhanden = false;
        } else if (teil != ".." && S_ISLNK(st.st_mode)) {
            if (++verweise > 40)
                return gescheitert(ELOOP);
            // Owner and target from one open link, so that no other link is swapped in between.
            const int link = ::openat(ordner, teil.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
            if (link < 0)
                return gescheitert(errno);
            const auto linkZu = qScopeGuard([link] { ::close(link); });
            if (::fstat(link, &st) != 0)
                return gescheitert(errno);
            if (!S_ISLNK(st.st_mode))
                return gescheitert(EAGAIN);
            // One byte more than the reported size: for 5 bytes the buffer holds 6, and a result
            // of 6 means the target may be cut off.
            QByteArray verweis(static_cast<qsizetype>(st.st_size) + 1, Qt::Uninitialized);
            const ssize_t laenge =
                ::readlinkat(link, "", verweis.data(), static_cast<size_t>(verweis.size()));
            if (laenge < 0 || laenge >= verweis.size())
                return gescheitert(laenge < 0 ? errno : EAGAIN);
            verweis.resize(laenge);
            struct stat ordnerStat = {};
            if (::fstat(ordner, &ordnerStat) != 0)
                return gescheitert(errno);
            if (st.st_uid != geteuid() && st.st_uid != 0 && vonAnderenBeschreibbar(ordnerStat))
                return fehlschlag(verweisAbgelehnt(weg + teil, verweis, letzter));
            if (verweis.isEmpty())
                return gescheitert(ENOENT);
            // With "f" left and a link to "x/y", the stack becomes f, y, x, so x is next. A
            // relative target goes on from the link's own folder, which is still open.
            QList<QByteArray> dazu = verweis.split('/');
            std::reverse(dazu.begin(), dazu.end());
            teile += dazu;
            if (verweis.startsWith('/')) {
                const int wurzel = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
                if (wurzel < 0)
                    return gescheitert(errno);
                ::close(ordner);
                ordner = wurzel;
                weg = "/";
            }
            continue;
        } else if (letzter) {
            ort.vorhanden = true;
            ort.ziel = st;
        } else {
            // O_NOFOLLOW: a part swapped for a link since it was looked at is not entered.
            const int weiter =
                ::openat(ordner, teil.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            // For "f/" with f a regular file, only an empty part is left, so the message blames
            // the path's ending.
            if (weiter < 0 && errno == ENOTDIR && nurOrdner(teile))
                return fehlschlag(endetAlsOrdner);
            if (weiter < 0)
                return ohneVerweis(errno);
            ::close(ordner);
            ordner = weiter;
            weg += teil + '/';
            continue;
        }
        // The last part: the folder is opened for reading where it may be, so that it can be
        // synced and searched for stale files.
        const int lesbar = ::openat(ordner, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        // Otherwise the O_PATH descriptor stays: names can still be opened relative to it, and
        // uebernehmen() passes over the EBADF its fsync() gives.
        if (lesbar >= 0) {
            ::close(ordner);
            ordner = lesbar;
        }
        schliessen.dismiss();
        ort.ordner = ordner;
        ort.name = teil;
        return {};
    }
    return fehlschlag(keineDatei(S_IFDIR));
}

} // namespace sicher
