#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>

// One run of a chat line in one colour.
struct ChatStueck {
    QColor farbe;
    QString text;
};
using ChatZeile = QList<ChatStueck>;

// One roll as the game's chat shows it: the player typing the roll command, then the notice that
// the die rolls, the rolled number and the result, 50 health points taken.
QList<ChatZeile> chatbeispiel();

// A line's text without its colours.
QString klartext(const ChatZeile &zeile);

// chatbeispiel() painted over a glimpse of the game, 453 x 84 pixels.
QImage chatbild();
