/*
 * Paints a short sample of game chat into an image. chatbeispiel supplies the lines as coloured
 * runs, chatZeichnen sets them side by side and line under line, and chatbild puts them on a
 * painted background. klartext joins the same runs without colours. Drawing text needs a running
 * QGuiApplication.
 */
#include "windows/chatbild.h"

#include <QLinearGradient>
#include <QPainter>

namespace
{

using chatfarbe::gruen;
using chatfarbe::hellgruen;
using chatfarbe::normal;
using chatfarbe::terrorist;

// Pixels from one baseline to the next, whatever the font's own line height.
constexpr int zeilenabstand = 18;

const QString spieler = QStringLiteral("Spieler");

} // namespace

QList<ChatZeile> chatbeispiel()
{
    // The blanks between runs are part of their texts, since chatZeichnen adds no gap.
    return {
        {{terrorist, spieler}, {normal, QStringLiteral(" :  !knüxeln")}},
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
    for (const ChatStueck &stueck : zeile)
        text += stueck.text;
    return text;
}

int chatZeichnen(QPainter &p, int links, int oben, const QList<ChatZeile> &zeilen)
{
    // The painter keeps this font, the hint and the last pen afterwards.
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(12);
    font.setBold(true);
    p.setFont(font);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QFontMetrics metrik(font);

    // drawText takes the baseline, so the ascent makes oben the top edge of the text.
    int y = oben + metrik.ascent();
    for (const ChatZeile &zeile : zeilen) {
        int x = links;
        for (const ChatStueck &stueck : zeile) {
            // A dark shadow keeps the text readable on the bright parts of the scene.
            p.setPen(QColor(0, 0, 0));
            p.drawText(x + 1, y + 1, stueck.text);
            p.setPen(stueck.farbe);
            p.drawText(x, y, stueck.text);
            x += metrik.horizontalAdvance(stueck.text);
        }
        y += zeilenabstand;
    }
    // The height taken up, 0 without lines; the sample's four lines give 72.
    return static_cast<int>(zeilen.size()) * zeilenabstand;
}

QImage chatbild()
{
    QImage bild(453, 84, QImage::Format_RGB32);
    QPainter p(&bild);
    // Dusty walls and a darker floor behind the chat, as in a round of the game.
    QLinearGradient hintergrund(0, 0, 0, bild.height());
    hintergrund.setColorAt(0.0, QColor(96, 88, 70));
    hintergrund.setColorAt(0.6, QColor(70, 62, 48));
    hintergrund.setColorAt(1.0, QColor(44, 40, 34));
    // A new QImage holds undefined pixels, so this fill has to cover all of it.
    p.fillRect(bild.rect(), hintergrund);
    p.fillRect(QRect(4, 4, 445, 76), QColor(0, 0, 0, 110));

    // From 8, the 72 pixels of text end at 80, the lower edge of the dark box.
    chatZeichnen(p, 10, 8, chatbeispiel());
    return bild;
}
