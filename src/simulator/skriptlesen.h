#pragma once

#include "simulator/ereignis.h"
#include "simulator/zerlegen.h"

#include <QList>
#include <QString>
#include <QStringList>

// The script's lines read into what the server runs: blocks, events and their statements.
namespace simulator
{

struct Anweisung {
    int zeile = 0;
    QString text; // a command line; for an if block its condition, parentheses included
    bool block = false;
    QList<Anweisung> dann;
    QList<Anweisung> sonst;
};

// "block NAME { … }" or "event NAME { … }".
struct Teil {
    QString art;
    QString name;
    QList<Anweisung> anweisungen;
};

QStringList woerter(const Zerlegung &z);
Ereignis meldung(Art art, const QString &text, int zeile);

// The blocks and events of the lines; what cannot be placed is appended to meldungen.
QList<Teil> teileLesen(const QStringList &zeilen, QList<Ereignis> &meldungen);

} // namespace simulator
