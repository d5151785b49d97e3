/*
 * Builds a sample of the game's chat and paints it into a small picture. Lines are lists of
 * coloured runs, put together by gesagt and chatbeispiel and read back without colour by klartext.
 * chatbild stacks three layers in a fixed order: the scene covers the whole image, the translucent
 * box darkens part of it, and the text goes on top. The font comes from chatschrift, which passes
 * its wish through zeichenfest so that the characters of chatzeichen can be shown.
 */
#include "oberflaeche/chatbild.h"

#include "simulator/texte.h"

#include <QFontInfo>
#include <QLinearGradient>
#include <QPainter>
#include <QRawFont>
#include <algorithm>

using chatfarbe::gruen;
using chatfarbe::hellgruen;
using chatfarbe::normal;
using chatfarbe::terrorist;

ChatZeile gesagt(const QString &spieler, const QString &text)
{
    return {{terrorist, spieler}, {normal, QStringLiteral(" :  ") + text}};
}

// Runs are drawn end to end with no gap, so the spaces between words of different colour have to
// be part of a run's text.
QList<ChatZeile> chatbeispiel()
{
    const QString spieler = simulator::texte::standardspieler();
    return {
        gesagt(spieler, QStringLiteral("!knüxeln")),
        {{gruen, QStringLiteral("Für ") + spieler + QLatin1Char(' ')},
         {hellgruen, QStringLiteral("rollt jetzt der Wuerfel")},
         {normal, QStringLiteral("...")}},
        {{gruen, spieler + QLatin1Char(' ')},
         {hellgruen, QStringLiteral("dein Wuerfel rollte")},
         {gruen, QStringLiteral(" 4")}},
        {{gruen, spieler + QLatin1Char(' ')},
         {hellgruen, QStringLiteral(" wurden 50Hp ")},
         {gruen, QStringLiteral("abgezogen!")}},
    };
}

QString klartext(const ChatZeile &zeile)
{
    QString text;
    for (const Chatstueck &stueck : zeile)
        text += stueck.text;
    return text;
}

QString chatzeichen()
{
    QString zeichen;
    for (char16_t c = u' '; c <= u'~'; ++c)
        zeichen += QChar(c);
    return zeichen + QStringLiteral("äöüÄÖÜß„“…\uFFFD");
}

QFont zeichenfest(QFont font, const QString &zeichen)
{
    const QString dejavu = QStringLiteral("DejaVu Sans");
    // font.bold() is only what was asked for, while QFontInfo tells which face was really matched.
    // This branch replaces the families outright and skips the character check below.
    if (font.bold() && !QFontInfo(font).bold()) {
        font.setFamilies({dejavu});
        return font;
    }
    const QRawFont roh = QRawFont::fromFont(font);
    // Whole code points, so that a surrogate pair is looked up as one character. An empty zeichen
    // leaves the font as it is.
    const QList<uint> codes = zeichen.toUcs4();
    const bool alle = std::all_of(codes.begin(), codes.end(),
                                  [&roh](uint code) { return roh.supportsCharacter(code); });
    if (!alle) {
        // The fallback goes last, so the wanted face still draws each character it has.
        QStringList familien = font.families();
        if (familien.isEmpty())
            familien << font.family();
        if (!familien.contains(dejavu))
            familien << dejavu;
        font.setFamilies(familien);
    }
    return font;
}

QFont chatschrift()
{
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(12);
    font.setBold(true);
    return zeichenfest(font, chatzeichen());
}

void spielszene(QPainter &p, const QRect &bereich)
{
    // Dusty walls and a darker floor, as in a round of the game.
    QLinearGradient hintergrund(0, bereich.top(), 0, bereich.bottom() + 1);
    hintergrund.setColorAt(0.0, QColor(96, 88, 70));
    hintergrund.setColorAt(0.6, QColor(70, 62, 48));
    hintergrund.setColorAt(1.0, QColor(44, 40, 34));
    p.fillRect(bereich, hintergrund);
}

void chatkasten(QPainter &p, const QRect &bereich)
{
    p.fillRect(bereich, QColor(0, 0, 0, 110));
}

// Leaves its font, pen and render hint set on p.
void chatZeichnen(QPainter &p, int links, int oben, const QList<ChatZeile> &zeilen)
{
    const QFont font = chatschrift();
    p.setFont(font);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QFontMetrics metrik(font);

    // drawText takes the baseline, so the ascent is added to make oben the top of the first line.
    int y = oben + metrik.ascent();
    for (const ChatZeile &zeile : zeilen) {
        int x = links;
        for (const Chatstueck &stueck : zeile) {
            // A dark shadow keeps the text readable on the bright parts of the scene.
            p.setPen(QColor(0, 0, 0));
            p.drawText(x + 1, y + 1, stueck.text);
            p.setPen(stueck.farbe);
            p.drawText(x, y, stueck.text);
            x += metrik.horizontalAdvance(stueck.text);
        }
        y += chatZeilenabstand;
    }
}

QImage chatbild()
{
    // A new QImage holds uninitialised pixels, so spielszene must fill all of it first.
    QImage bild(453, 84, QImage::Format_RGB32);
    QPainter p(&bild);
    spielszene(p, bild.rect());
    // Leaves a margin of 4 pixels on each side. The four lines start at 8, 26, 44 and 62, so the
    // last one's 18 pixels end at 80, level with the box's lower edge.
    chatkasten(p, QRect(4, 4, 445, 76));
    chatZeichnen(p, 10, 8, chatbeispiel());
    return bild;
}
