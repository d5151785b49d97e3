#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QString>

class QPainter;

// One run of a chat line in one colour.
struct Chatstueck {
    QColor farbe;
    QString text;
};
using ChatZeile = QList<Chatstueck>;

// The colours of the game's chat: the plain text, the tags "#green" and "#lightgreen", and the
// name of a player of the terrorists.
namespace chatfarbe
{
inline const QColor normal{255, 178, 0};
inline const QColor gruen{64, 255, 64};
inline const QColor hellgruen{153, 255, 153};
inline const QColor terrorist{255, 63, 63};
} // namespace chatfarbe

// What a player of the terrorists says, as everyone's chat shows it.
ChatZeile gesagt(const QString &spieler, const QString &text);

// One roll as the game's chat shows it: the player typing the roll command, then the notice that
// the die rolls, the rolled number and the result, 50 health points taken.
QList<ChatZeile> chatbeispiel();

// A line's text without its colours.
QString klartext(const ChatZeile &zeile);

// The characters the chat and the hints show: ASCII, the German letters and quotes, and the
// replacement character "�" the game shows for what it cannot.
QString chatzeichen();

// font, unless its face lacks one of zeichen or, for a bold font, has no bold: then with DejaVu
// Sans, which the package depends on, as the fallback for the missing characters, or in its bold
// instead of a face without bold.
QFont zeichenfest(QFont font, const QString &zeichen);

// The chat's font and the distance from one line to the next.
QFont chatschrift();
constexpr int chatZeilenabstand = 18;

// A glimpse of a round of the game behind the chat, filling bereich.
void spielszene(QPainter &p, const QRect &bereich);
// The dimmed box behind the chat's lines.
void chatkasten(QPainter &p, const QRect &bereich);
// The chat's lines as the game draws them, the first line's text starting at links, oben.
void chatZeichnen(QPainter &p, int links, int oben, const QList<ChatZeile> &zeilen);

// chatbeispiel() painted over a glimpse of the game, 453 x 84 pixels.
QImage chatbild();
