// An SSH server's offer, read from its first key exchange message: a server that offers only
// broken methods in one part is refused with a line that names them.
#include "netz/sshangebot.h"

#include <QTest>
#include <QtEndian>

namespace
{

// Shortens the tables below: method names are plain ASCII, so Latin-1 is enough.
QStringList l(std::initializer_list<const char *> namen)
{
    QStringList liste;
    for (const char *n : namen)
        liste << QString::fromLatin1(n);
    return liste;
}

// A name-list as SSH encodes it: four bytes of length, high byte first, then the names with
// commas. {"none"} gives 00 00 00 04 and "none"; an empty list is four zero bytes.
QByteArray namensliste(const QStringList &namen)
{
    const QByteArray l = namen.join(QLatin1Char(',')).toLatin1();
    QByteArray laenge(4, 0);
    qToBigEndian<quint32>(quint32(l.size()), laenge.data());
    return laenge + l;
}

// SSH_MSG_KEXINIT as a server sends it, unencrypted, padded to a block of 8.
QByteArray paket(const QStringList &kex, const QStringList &host, const QStringList &chiffren,
                 const QStringList &macs)
{
    // Message number 20 is SSH_MSG_KEXINIT. With the 16 bytes of the cookie, 17 bytes stand before
    // the first list; kaputt_data() counts on that.
    QByteArray nutzlast(1, char(20));
    nutzlast += QByteArray(16, 'c');
    // The ten lists in the order of the protocol: key exchange, host keys, then ciphers, MACs,
    // compression and languages, each of these once per direction. Both directions get the same
    // values here.
    for (const QStringList &liste : {kex, host, chiffren, chiffren, macs, macs, l({"none"}),
                                     l({"none"}), QStringList(), QStringList()})
        nutzlast += namensliste(liste);
    // One byte for first_kex_packet_follows and four reserved bytes, all zero.
    nutzlast += QByteArray(5, 0);
    const int polster = 8 - int((nutzlast.size() + 5) % 8) + 4;
    QByteArray p(4, 0);
    // The length counts the padding byte, the payload and the padding, but not its own four bytes.
    qToBigEndian<quint32>(quint32(nutzlast.size() + polster + 1), p.data());
    return p + char(polster) + nutzlast + QByteArray(polster, 0);
}

} // namespace

// pruefen() and kaputt() feed packet bytes to SshAngebot::lesen; erreichbar() sets the host keys
// directly and needs no packet.
class TestSshAngebot : public QObject
{
    Q_OBJECT
private slots:
    void pruefen_data()
    {
        QTest::addColumn<QStringList>("kex");
        QTest::addColumn<QStringList>("host");
        QTest::addColumn<QStringList>("chiffren");
        QTest::addColumn<QStringList>("macs");
        QTest::addColumn<QString>("schwach"); // "" when taken
        // Sound values for the four parts. Most rows replace just the part they are about, so a
        // refusal can only come from there.
        const QStringList kex = l({"curve25519-sha256", "diffie-hellman-group14-sha256"});
        const QStringList host = l({"rsa-sha2-512", "rsa-sha2-256", "ssh-ed25519"});
        const QStringList chiffren = l({"chacha20-poly1305@openssh.com", "aes256-ctr"});
        const QStringList macs = l({"hmac-sha2-256-etm@openssh.com", "hmac-sha2-256"});
        QTest::addRow("OpenSSH 9") << kex << host << chiffren << macs << QString();
        // The weak names stand first: one sound method in a part is enough, wherever it stands in
        // the list.
        QTest::addRow("starke neben schwachen")
            << (l({"diffie-hellman-group1-sha1"}) + kex) << (l({"ssh-rsa"}) + host)
            << (l({"3des-cbc"}) + chiffren) << (l({"hmac-md5"}) + macs) << QString();
        QTest::addRow("nur RSA mit SHA-2")
            << kex << l({"rsa-sha2-512", "rsa-sha2-256"}) << chiffren << macs << QString();
        // aes256-gcm checks integrity itself, so a list with only hmac-sha1 does no harm.
        QTest::addRow("AEAD-Chiffre: die MACs zählen nicht")
            << kex << host << l({"aes256-gcm@openssh.com"}) << l({"hmac-sha1"}) << QString();
        // The expected text holds the parts in fixed order, separated by semicolons, with the
        // names in the order the server gave.
        QTest::addRow("alles schwach")
            << l({"diffie-hellman-group14-sha1", "diffie-hellman-group1-sha1"}) << l({"ssh-rsa"})
            << l({"3des-cbc"}) << l({"hmac-md5", "hmac-sha1-96"})
            << QStringLiteral("Schlüsseltausch diffie-hellman-group14-sha1, "
                              "diffie-hellman-group1-sha1; Hostschlüssel ssh-rsa; "
                              "Verschlüsselung 3des-cbc; Prüfsumme hmac-md5, hmac-sha1-96");
        // Only the part without a sound method is named; the other three stay out of the message.
        QTest::addRow("nur ssh-rsa mit SHA-1")
            << kex << l({"ssh-rsa", "ssh-dss"}) << chiffren << macs
            << QStringLiteral("Hostschlüssel ssh-rsa, ssh-dss");
        // ext-info-s and the kex-strict name are signals within the same list. They must neither
        // count as a sound key exchange nor appear in the message.
        QTest::addRow("ein Merkzeichen ist kein Verfahren")
            << l({"diffie-hellman-group-exchange-sha1", "ext-info-s",
                  "kex-strict-s-v00@openssh.com"})
            << host << chiffren << macs
            << QStringLiteral("Schlüsseltausch diffie-hellman-group-exchange-sha1");
        // A CTR cipher has no integrity check of its own, so here the MACs do count, and umac-64
        // is refused along with hmac-sha1.
        QTest::addRow("nur SHA-1-MACs bei CTR")
            << kex << host << l({"aes128-ctr"}) << l({"hmac-sha1", "umac-64@openssh.com"})
            << QStringLiteral("Prüfsumme hmac-sha1, umac-64@openssh.com");
    }
    void pruefen()
    {
        QFETCH(QStringList, kex);
        QFETCH(QStringList, host);
        QFETCH(QStringList, chiffren);
        QFETCH(QStringList, macs);
        QFETCH(QString, schwach);
        const std::optional<netz::SshAngebot> a =
            netz::SshAngebot::lesen(paket(kex, host, chiffren, macs));
        // Must hold before a is used through ->.
        QVERIFY(a);
        // The lists have to come back complete and in order, weak names and signals included;
        // judging them is left to pruefen().
        QCOMPARE(a->schluesseltausch, kex);
        QCOMPARE(a->hostschluessel, host);
        QCOMPARE(a->verschluesselung, chiffren);
        QCOMPARE(a->pruefsumme, macs);
        const Ergebnis<void> r = a->pruefen(QStringLiteral("game.example:22"));
        // An empty text marks an offer that is taken; there is no message to compare then.
        if (schwach.isEmpty()) {
            QVERIFY2(r.ok(), qPrintable(r.fehler()));
            return;
        }
        QVERIFY(!r.ok());
        QVERIFY2(r.fehler().startsWith(
                     QStringLiteral("game.example:22 bietet nur schwache Verfahren an (%1): ")
                         .arg(schwach)),
                 qPrintable(r.fehler()));
    }

    // A host key that the libssh2 of this system cannot check: rsa-sha2 only from 1.11 on.
    void erreichbar_data()
    {
        QTest::addColumn<QStringList>("host");
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("ja");
        const QStringList nurRsa = l({"rsa-sha2-512", "rsa-sha2-256"});
        QTest::addRow("RSA, libssh2 1.10") << nurRsa << QStringLiteral("libssh2/1.10.0") << false;
        QTest::addRow("RSA, libssh2 1.11") << nurRsa << QStringLiteral("libssh2/1.11.0") << true;
        // libssh2 1.10 would take ssh-rsa, with SHA-1.
        QTest::addRow("RSA auch mit SHA-1, libssh2 1.10")
            << (nurRsa + l({"ssh-rsa"})) << QStringLiteral("libssh2/1.10.0") << false;
        // The minor number 0 is below 11, but the major number decides first.
        QTest::addRow("RSA, libssh2 2.0") << nurRsa << QStringLiteral("libssh2/2.0.1") << true;
        // The name differs from libssh2 by one character and must not pass for it.
        QTest::addRow("RSA, libssh statt libssh2")
            << nurRsa << QStringLiteral("libssh/0.10.4/openssl/zlib") << false;
        // One host key the library can check is enough, even next to RSA.
        QTest::addRow("Ed25519, libssh2 1.10")
            << l({"rsa-sha2-512", "ssh-ed25519"}) << QStringLiteral("libssh2/1.10.0") << true;
        QTest::addRow("ECDSA, libssh2 1.10")
            << l({"ecdsa-sha2-nistp256"}) << QStringLiteral("libssh2/1.10.0") << true;
    }
    void erreichbar()
    {
        QFETCH(QStringList, host);
        QFETCH(QString, version);
        QFETCH(bool, ja);
        // Only the host keys are set, as the question concerns nothing else in the offer.
        netz::SshAngebot a;
        a.hostschluessel = host;
        // The bytes behind constData() belong to a temporary that lives until the end of this
        // statement, so the pointer is good for the call.
        const Ergebnis<void> r =
            a.erreichbar(QStringLiteral("game.example:22"),
                         netz::SshAngebot::rsaSha2Bekannt(version.toLatin1().constData()));
        QCOMPARE(r.ok(), ja);
        if (!ja)
            QVERIFY2(
                r.fehler().startsWith(QStringLiteral("game.example:22 weist sich nur mit %1 "
                                                     "aus; die SSH-Bibliothek dieses Systems prüft")
                                          .arg(host.join(QStringLiteral(", ")))),
                qPrintable(r.fehler()));
    }

    // Bytes that are no KEXINIT give nothing, never a read beyond them.
    void kaputt_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray gut = paket(l({"curve25519-sha256"}), l({"ssh-ed25519"}),
                                     l({"aes256-ctr"}), l({"hmac-sha2-256"}));
        QTest::addRow("leer") << QByteArray();
        // The length in front still promises the full packet, while 30 bytes are missing at the
        // end.
        QTest::addRow("abgeschnitten") << gut.left(gut.size() - 30);
        // Byte 5 is the message number, behind four bytes of length and one of padding length;
        // 0x15 is 21 instead of 20. The copy keeps gut intact for the rows below.
        QTest::addRow("andere Nachricht") << QByteArray(gut).replace(5, 1, "\x15");
        // Bytes 4 and 5 still look right, padding 4 and message 20, so the length itself has to be
        // refused.
        QTest::addRow("Länge zu groß") << QByteArray("\x7f\xff\xff\xff\x04\x14", 6) + gut.mid(6);
        QByteArray liste = gut;
        // 5 bytes of packet head plus 17 of number and cookie lead to the length of the first
        // list. Added to a position in signed 32-bit arithmetic, 0x7fffffff would overflow, so it
        // has to be compared with the bytes that are left.
        qToBigEndian<quint32>(0x7fffffff, liste.data() + 5 + 17);
        QTest::addRow("Namensliste zu lang") << liste;
    }
    void kaputt()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(!netz::SshAngebot::lesen(bytes));
    }
};

QTEST_GUILESS_MAIN(TestSshAngebot)
#include "tst_sshangebot.moc"
