#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

// How the game's console reads one line of text.
namespace simulator
{

struct Wort {
    QString text;         // without the quotes of a quoted run
    qsizetype anfang = 0; // where the word starts in the line, its opening quote included
    qsizetype ende = 0;   // just after the word, its closing quote included
};

// The first command of a line: blanks separate words, a double-quoted run is one word (no
// escapes; an unclosed run goes to the end of the line), "//" outside quotes ends the line and
// ";" outside quotes ends the command.
struct Zerlegung {
    QList<Wort> woerter;
    qsizetype ende = 0;              // where the command's text ends
    std::optional<qsizetype> weiter; // after a ";": where the next command starts
};
Zerlegung zerlegen(QStringView zeile);
// The words of one command once the line is split: blanks and quotes as above, while ";" and
// "//" are text like any other, as in the text an expansion put in.
Zerlegung befehlZerlegen(QStringView befehl);

// The console's numbers: an optional sign, digits, at most one decimal point.
std::optional<double> alsZahl(QStringView text);
// Only digits after an optional sign.
std::optional<qint64> alsGanzzahl(QStringView text);

} // namespace simulator
