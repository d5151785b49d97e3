#include "element.h"
#include "fakeplattform.h"
#include "oberflaeche/chatbild.h"
#include "oberflaeche/form2.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRawFont>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

namespace
{

// A chat line as the script sends it ("#green", "#lightgreen" and "#default" switch the colour)
// turned into what the game shows, one tag per character: the umlaut form becomes the umlaut
// and the server variables take the sample's values.
struct Gezeigt {
    QString text;
    QStringList tags;
};

Gezeigt zeigen(QString zeile, const QString &spieler, const QString &zahl)
{
    zeile.replace(QStringLiteral("Ã¼"), QStringLiteral("ü"));
    zeile.replace(QStringLiteral("server_var(playername)"), spieler);
    zeile.replace(QStringLiteral("server_var(wuerfelwill)"), zahl);
    static const QRegularExpression tag(QStringLiteral("#(green|lightgreen|default)"));
    Gezeigt gezeigt;
    QString aktuell = QStringLiteral("default");
    qsizetype pos = 0;
    while (pos < zeile.size()) {
        const QRegularExpressionMatch m = tag.match(zeile, pos, QRegularExpression::NormalMatch,
                                                    QRegularExpression::AnchorAtOffsetMatchOption);
        if (m.hasMatch()) {
            aktuell = m.captured(1);
            pos = m.capturedEnd();
            continue;
        }
        gezeigt.text += zeile.at(pos);
        gezeigt.tags.append(aktuell);
        ++pos;
    }
    return gezeigt;
}

// The colour of every character of a line, white space left out, and its text likewise.
QList<QColor> farbenOhneLeerraum(const ChatZeile &zeile)
{
    QList<QColor> farben;
    for (const Chatstueck &stueck : zeile)
        for (const QChar c : stueck.text)
            if (!c.isSpace())
                farben.append(stueck.farbe);
    return farben;
}

QString ohneLeerraum(const QString &text)
{
    QString ergebnis;
    for (const QChar c : text)
        if (!c.isSpace())
            ergebnis += c;
    return ergebnis;
}

// A pixel close to farbe: the text is drawn smoothed, so its strokes need not be exact.
bool aehnlich(QRgb pixel, const QColor &farbe)
{
    return qAbs(qRed(pixel) - farbe.red()) <= 24 && qAbs(qGreen(pixel) - farbe.green()) <= 24 &&
           qAbs(qBlue(pixel) - farbe.blue()) <= 24;
}

} // namespace

class TestChatbild : public QObject
{
    Q_OBJECT

private slots:
    void vierZeilenInDieserFolge();
    void spielerTipptDenBefehl();
    void ansagenWieImSkript_data();
    void ansagenWieImSkript();
    void bild();
    void schriftHatAlleZeichen_data();
    void schriftHatAlleZeichen();

private:
    // The player's name as the first line shows it.
    static QString spieler();
};

QString TestChatbild::spieler()
{
    const QList<ChatZeile> beispiel = chatbeispiel();
    if (beispiel.isEmpty())
        return QString();
    static const QRegularExpression form(QStringLiteral("^(\\S.*) : !knüxeln$"));
    return form.match(klartext(beispiel.first()).simplified()).captured(1);
}

void TestChatbild::vierZeilenInDieserFolge()
{
    const QList<ChatZeile> beispiel = chatbeispiel();
    QCOMPARE(beispiel.size(), 4);
    QVERIFY(klartext(beispiel.at(0)).contains(QStringLiteral("!knüxeln")));
    QVERIFY(klartext(beispiel.at(1)).contains(QStringLiteral("rollt jetzt der Wuerfel")));
    QVERIFY(klartext(beispiel.at(2)).contains(QStringLiteral("dein Wuerfel rollte")));
    QVERIFY(klartext(beispiel.at(3)).contains(QStringLiteral("wurden 50Hp")));
    for (const ChatZeile &zeile : beispiel)
        for (const Chatstueck &stueck : zeile)
            QVERIFY(stueck.farbe.isValid());
}

void TestChatbild::spielerTipptDenBefehl()
{
    // "Name :  text", as the game shows a player's chat line; the default command as the game
    // shows it (typed "!knÃ¼xeln", read back as UTF-8).
    const QList<ChatZeile> beispiel = chatbeispiel();
    QVERIFY(!beispiel.isEmpty());
    const QString name = spieler();
    QVERIFY2(!name.isEmpty(), qPrintable(klartext(beispiel.first())));
    QVERIFY(!name.contains(QStringLiteral("Ã")));

    // The name in its team's colour, the message in the chat's plain colour: the same as the
    // "#default" part of the roll notice.
    const ChatZeile &zeile = beispiel.first();
    const QList<QColor> farben = farbenOhneLeerraum(zeile);
    const QString text = ohneLeerraum(klartext(zeile));
    const qsizetype befehl = text.indexOf(QStringLiteral("!knüxeln"));
    QVERIFY(befehl > 0);
    QVERIFY(farben.at(0) != farben.at(befehl));
    const QList<QColor> notiz = farbenOhneLeerraum(beispiel.at(1));
    QCOMPARE(farben.at(befehl), notiz.last());
}

void TestChatbild::ansagenWieImSkript_data()
{
    QTest::addColumn<int>("zeile");
    QTest::addColumn<QString>("skript");

    // The chat texts of the roll announcement, of the real number's line of the disguise block
    // and of catalogue entry 9, as the script sends them.
    QTest::newRow("roll notice")
        << 1
        << QStringLiteral("#green FÃ¼r server_var(playername) #lightgreenrollt jetzt der "
                          "Wuerfel#default...");
    QTest::newRow("rolled number")
        << 2
        << QStringLiteral("#green server_var(playername) #lightgreendein Wuerfel rollte#green "
                          "server_var(wuerfelwill)");
    QTest::newRow("50 Hp taken") << 3
                                 << QStringLiteral("#green server_var(playername) #lightgreen "
                                                   "wurden 50Hp #greenabgezogen!");
}

void TestChatbild::ansagenWieImSkript()
{
    QFETCH(int, zeile);
    QFETCH(QString, skript);

    const QList<ChatZeile> beispiel = chatbeispiel();
    QVERIFY(beispiel.size() > zeile);
    const ChatZeile &ist = beispiel.at(zeile);
    const QString name = spieler();
    QVERIFY(!name.isEmpty());

    // The number rolled: one face of a die of 1 to 20 options.
    QString zahl;
    if (skript.contains(QStringLiteral("wuerfelwill"))) {
        static const QRegularExpression ende(QStringLiteral("rollte (\\d+)$"));
        zahl = ende.match(klartext(ist).simplified()).captured(1);
        QVERIFY2(!zahl.isEmpty(), qPrintable(klartext(ist)));
        QVERIFY(zahl.toInt() >= 1 && zahl.toInt() <= 20);
    }

    const Gezeigt soll = zeigen(skript, name, zahl);
    QCOMPARE(klartext(ist).simplified(), soll.text.simplified());

    // Each tag of the script has one colour of its own in the picture.
    const QString sollText = ohneLeerraum(soll.text);
    QStringList sollTags;
    for (qsizetype i = 0; i < soll.text.size(); ++i)
        if (!soll.text.at(i).isSpace())
            sollTags.append(soll.tags.at(i));
    const QList<QColor> farben = farbenOhneLeerraum(ist);
    QCOMPARE(farben.size(), sollText.size());
    QHash<QString, QColor> farbeVon;
    for (qsizetype i = 0; i < farben.size(); ++i) {
        const QString &t = sollTags.at(i);
        if (!farbeVon.contains(t))
            farbeVon.insert(t, farben.at(i));
        QVERIFY2(farbeVon.value(t) == farben.at(i),
                 qPrintable(QStringLiteral("character %1 of \"%2\" (%3)").arg(i).arg(sollText, t)));
    }
    const QList<QColor> verwendet = farbeVon.values();
    for (qsizetype a = 0; a < verwendet.size(); ++a)
        for (qsizetype b = a + 1; b < verwendet.size(); ++b)
            QVERIFY(verwendet.at(a) != verwendet.at(b));
}

void TestChatbild::bild()
{
    const QImage bild = chatbild();
    QCOMPARE(bild.size(), QSize(453, 84));

    const QRgb erstes = bild.pixel(0, 0);
    bool verschieden = false;
    for (int y = 0; y < bild.height() && !verschieden; ++y)
        for (int x = 0; x < bild.width() && !verschieden; ++x)
            verschieden = bild.pixel(x, y) != erstes;
    QVERIFY(verschieden);

    // Every colour of the sample's text shows somewhere: the lines are painted, not only listed.
    for (const ChatZeile &zeile : chatbeispiel()) {
        for (const Chatstueck &stueck : zeile) {
            if (stueck.text.trimmed().isEmpty())
                continue;
            int treffer = 0;
            for (int y = 0; y < bild.height(); ++y)
                for (int x = 0; x < bild.width(); ++x)
                    treffer += aehnlich(bild.pixel(x, y), stueck.farbe) ? 1 : 0;
            QVERIFY2(treffer > 0, qPrintable(stueck.text));
        }
    }
}

void TestChatbild::schriftHatAlleZeichen_data()
{
    QTest::addColumn<QFont>("schrift");
    QTest::newRow("Chat und Probewurf") << chatschrift();
    FakePlattform plattform;
    Form2 vorschau(plattform);
    QTest::newRow("Hinweiszeile der Vorschau")
        << element<QWidget>(vorschau, "hinweiszeile")->font();
    // The font of a message box as the desktop shows the hints, on a desktop whose font lacks "�".
    const QFont desktop = QApplication::font();
    QApplication::setFont(QFont(QStringLiteral("Liberation Sans")));
    EchteDialoge echt;
    QFont meldung;
    QTimer::singleShot(0, this, [&meldung] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box == nullptr)
            return;
        if (const auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label")))
            meldung = label->font();
        box->button(QMessageBox::Ok)->click();
    });
    echt.meldung(nullptr, Dialoge::Symbol::Information, QStringLiteral("Hinweise:"), chatzeichen(),
                 Dialoge::Knoepfe::Ok);
    QApplication::setFont(desktop);
    QTest::newRow("Meldungen mit den Hinweisen") << meldung;
}

// Every character the chat and the hints show is drawn by a face of the font's families, as
// fontconfig resolves them on this machine, and a bold font has a bold face: a face that lacks
// one draws a box, or plain names.
void TestChatbild::schriftHatAlleZeichen()
{
    QFETCH(QFont, schrift);
    if (schrift.bold())
        QVERIFY2(QFontInfo(schrift).bold(), qPrintable(QFontInfo(schrift).family()));
    QStringList familien = schrift.families();
    if (familien.isEmpty())
        familien << schrift.family();
    QList<QRawFont> gesichter;
    for (const QString &familie : familien) {
        QFont einzeln = schrift;
        einzeln.setFamilies({familie});
        gesichter << QRawFont::fromFont(einzeln);
    }
    for (const uint code : chatzeichen().toUcs4()) {
        const bool gezeichnet =
            std::any_of(gesichter.begin(), gesichter.end(),
                        [code](const QRawFont &f) { return f.supportsCharacter(code); });
        QVERIFY2(gezeichnet,
                 qPrintable(QStringLiteral("U+%1 fehlt in %2 (%3)")
                                .arg(code, 4, 16, QLatin1Char('0'))
                                .arg(familien.join(u", "), QFontInfo(schrift).family())));
    }
}

QTEST_MAIN(TestChatbild)
#include "tst_chatbild.moc"
