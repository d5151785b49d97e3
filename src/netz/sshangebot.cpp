/*
 * Takes the name-lists out of a server's raw SSH_MSG_KEXINIT packet and judges them by method name
 * alone, without any network access. lesen() checks every length before it moves on and fills the
 * four lists. pruefen() and erreichbar() then work on those lists independently: one asks for a
 * strong method in each needed part, the other for a host key the SSH library can check.
 * rsaSha2Bekannt() derives from a version text the kind of answer that erreichbar() takes as its
 * flag.
 */
#include "netz/sshangebot.h"

#include <QtEndian>
#include <algorithm>
#include <iterator>

namespace netz
{

namespace
{

constexpr quint8 kexinit = 20;

// Broken or too weak to keep a password and an rcon_password secret.
bool schwach(const QString &verfahren)
{
    // Compared as whole names: ssh-rsa is weak while rsa-sha2-256 passes. A name that is neither
    // here nor under a prefix below counts as strong, an unknown one included.
    static const QStringList namen = {
        // Key exchange with SHA-1, or a 1024-bit group.
        QStringLiteral("diffie-hellman-group1-sha1"),
        QStringLiteral("diffie-hellman-group14-sha1"),
        QStringLiteral("diffie-hellman-group-exchange-sha1"),
        // RSA signatures with SHA-1, and DSA.
        QStringLiteral("ssh-rsa"),
        QStringLiteral("ssh-dss"),
        // 64-bit blocks and broken stream ciphers.
        QStringLiteral("3des-cbc"),
        QStringLiteral("blowfish-cbc"),
        QStringLiteral("cast128-cbc"),
        QStringLiteral("arcfour"),
        QStringLiteral("arcfour128"),
        QStringLiteral("arcfour256"),
        QStringLiteral("des-cbc"),
        QStringLiteral("none"),
    };
    if (namen.contains(verfahren))
        return true;
    // MD5 and SHA-1 MACs, in every form, and the 64-bit UMAC.
    return verfahren.startsWith(QLatin1String("hmac-md5")) ||
           verfahren.startsWith(QLatin1String("hmac-sha1")) ||
           verfahren.startsWith(QLatin1String("umac-64")) ||
           verfahren.startsWith(QLatin1String("hmac-ripemd"));
}

// One name-list of the packet at stelle, moved past it.
std::optional<QStringList> namensliste(const QByteArray &daten, qsizetype &stelle)
{
    // stelle starts inside the data and moves only after a check, so this difference is never
    // negative.
    if (daten.size() - stelle < 4)
        return std::nullopt;
    const quint32 laenge = qFromBigEndian<quint32>(daten.constData() + stelle);
    stelle += 4;
    // Compared before the conversion to qsizetype, so a length like 0xFFFFFFFF ends here and never
    // reaches mid() as a count.
    if (laenge > quint32(daten.size() - stelle))
        return std::nullopt;
    const QByteArray liste = daten.mid(stelle, qsizetype(laenge));
    stelle += qsizetype(laenge);
    QStringList namen;
    // A list of length 0 is valid: it splits into one empty piece, which is dropped, and the
    // result is an empty list, not nullopt.
    for (const QByteArray &n : liste.split(',')) {
        if (!n.isEmpty())
            namen << QString::fromLatin1(n);
    }
    return namen;
}

} // namespace

std::optional<SshAngebot> SshAngebot::lesen(const QByteArray &paket)
{
    // uint32 packet length, byte padding length, then the payload: the message number, a
    // 16-byte cookie and the name-lists.
    if (paket.size() < 6)
        return std::nullopt;
    const quint32 laenge = qFromBigEndian<quint32>(paket.constData());
    const auto polster = quint8(paket[4]);
    // The length leaves out its own 4 bytes but counts the padding length byte and the padding.
    // With length 20 and padding 4 the payload has 20 - 4 - 1 = 15 bytes; the second test keeps
    // that from going negative. Bytes behind the packet are ignored.
    if (laenge > quint32(paket.size() - 4) || laenge < quint32(polster) + 1)
        return std::nullopt;
    const QByteArray nutzlast = paket.mid(5, qsizetype(laenge) - polster - 1);
    if (nutzlast.size() < 17 || quint8(nutzlast[0]) != kexinit)
        return std::nullopt;
    qsizetype stelle = 17;
    // Key exchange, host key, cipher both ways, MAC both ways.
    std::optional<QStringList> listen[6];
    // The lists lie back to back, so each one has to be read to find the start of the next, even
    // those not kept.
    for (auto &liste : listen) {
        liste = namensliste(nutzlast, stelle);
        if (!liste)
            return std::nullopt;
    }
    // Indexes 2 and 4 hold the client-to-server direction; 3 and 5 hold the other one and are
    // dropped.
    SshAngebot a;
    a.schluesseltausch = *listen[0];
    a.hostschluessel = *listen[1];
    a.verschluesselung = *listen[2];
    a.pruefsumme = *listen[4];
    return a;
}

// Collects every failing part instead of stopping at the first, so the reason names them all. Host
// keys ssh-rsa and ssh-dss alone add "Hostschlüssel ssh-rsa, ssh-dss"; with ssh-ed25519 beside
// them the part passes.
Ergebnis<void> SshAngebot::pruefen(const QString &adresse) const
{
    // A cipher that carries its own MAC makes the MAC's list moot.
    const bool eigeneMac =
        std::any_of(verschluesselung.cbegin(), verschluesselung.cend(), [](const QString &v) {
            return !schwach(v) && (v.contains(QLatin1String("-gcm@")) ||
                                   v.startsWith(QLatin1String("chacha20-poly1305")));
        });
    const struct {
        const QStringList &liste;
        const char *name;
        bool noetig;
    } teile[] = {
        {schluesseltausch, "Schlüsseltausch", true},
        {hostschluessel, "Hostschlüssel", true},
        {verschluesselung, "Verschlüsselung", true},
        {pruefsumme, "Prüfsumme", !eigeneMac},
    };
    // Markers in the key exchange's list that name no method.
    const auto verfahren = [](const QString &v) {
        // schwach() knows only bad names, so a marker like ext-info-s would pass as a strong
        // method and hide that the real ones are all weak.
        return !v.startsWith(QLatin1String("ext-info-")) &&
               !v.startsWith(QLatin1String("kex-strict-"));
    };
    QStringList schwache;
    for (const auto &teil : teile) {
        QStringList echte;
        std::copy_if(teil.liste.cbegin(), teil.liste.cend(), std::back_inserter(echte), verfahren);
        // any_of is false for an empty list, so a needed part without any method fails too.
        if (!teil.noetig ||
            std::any_of(echte.cbegin(), echte.cend(), [](const QString &v) { return !schwach(v); }))
            continue;
        schwache << QStringLiteral("%1 %2").arg(QString::fromUtf8(teil.name),
                                                echte.join(QStringLiteral(", ")));
    }
    if (schwache.isEmpty())
        return {};
    return fehlschlag(QStringLiteral("%1 bietet nur schwache Verfahren an (%2): damit verbindet "
                                     "sich der Knüxeln-Maker nicht, Passwort und rcon_password "
                                     "wären nicht sicher. Bitte den Betreiber, starke zu erlauben, "
                                     "etwa curve25519-sha256, ssh-ed25519 oder rsa-sha2-256, "
                                     "aes256-ctr und hmac-sha2-256.")
                          .arg(adresse, schwache.join(QStringLiteral("; "))));
}

Ergebnis<void> SshAngebot::erreichbar(const QString &adresse, bool rsaSha2) const
{
    const bool bekannt =
        std::any_of(hostschluessel.cbegin(), hostschluessel.cend(), [rsaSha2](const QString &v) {
            // ssh-rsa does not count, whatever rsaSha2 says. A server with ssh-rsa and
            // rsa-sha2-512 passes when rsaSha2 is true and fails when it is false.
            return v == QLatin1String("ssh-ed25519") ||
                   v.startsWith(QLatin1String("ecdsa-sha2-")) ||
                   (rsaSha2 && v.startsWith(QLatin1String("rsa-sha2-")));
        });
    if (bekannt)
        return {};
    return fehlschlag(QStringLiteral("%1 weist sich nur mit %2 aus; die SSH-Bibliothek dieses "
                                     "Systems prüft davon keins sicher (rsa-sha2-256 und "
                                     "rsa-sha2-512 erst ab libssh2 1.11, ssh-rsa nur mit dem "
                                     "gebrochenen SHA-1). Aktualisiere libssh2 oder bitte den "
                                     "Betreiber, auch einen Ed25519- oder ECDSA-Schlüssel "
                                     "anzubieten.")
                          .arg(adresse, hostschluessel.join(QStringLiteral(", "))));
}

bool SshAngebot::rsaSha2Bekannt(const char *libsshVersion)
{
    // "libssh2/1.10.0"
    const QString text = QString::fromLatin1(libsshVersion ? libsshVersion : "");
    // A null version has become an empty text by now and ends here as false.
    if (!text.startsWith(QLatin1String("libssh2/")))
        return false;
    const QStringList teile = text.mid(8).split(QLatin1Char('.'));
    // Compared as numbers, since as text "9" would come after "11": 1.9.0 gives 1 and 9, hence
    // false, and 1.11.1 gives true. A missing or unreadable part counts as 0.
    const int haupt = teile.value(0).toInt();
    const int neben = teile.value(1).toInt();
    return haupt > 1 || (haupt == 1 && neben >= 11);
}

} // namespace netz
