#pragma once

#include <QString>
#include <optional>

class QWidget;

// What waits on the user: message boxes and the file system's pickers.
class Dialoge
{
public:
    enum class Symbol { Fehler, Frage, Information };
    // JaNeinVorsicht: Nein is the default, for a question whose Ja opens a door.
    enum class Knoepfe { Ok, JaNein, JaNeinVorsicht };
    enum class Antwort { Ok, Ja, Nein };

    virtual ~Dialoge() = default;

    // A message box; an empty caption takes the program's name.
    virtual Antwort meldung(QWidget *owner, Symbol symbol, const QString &caption,
                            const QString &text, Knoepfe knoepfe) = 0;
    // A folder of the file system, or nothing when the user cancels.
    virtual std::optional<QString> ordnerWaehlen(QWidget *owner, const QString &prompt) = 0;
    // An existing file matching one of the filters (separated by ";;"), or nothing when the user
    // cancels.
    virtual std::optional<QString> dateiWaehlen(QWidget *owner, const QString &caption,
                                                const QString &filter) = 0;
};

// The desktop's own message boxes and pickers.
class EchteDialoge : public Dialoge
{
public:
    Antwort meldung(QWidget *owner, Symbol symbol, const QString &caption, const QString &text,
                    Knoepfe knoepfe) override;
    std::optional<QString> ordnerWaehlen(QWidget *owner, const QString &prompt) override;
    std::optional<QString> dateiWaehlen(QWidget *owner, const QString &caption,
                                        const QString &filter) override;
};

// Where the folder and file pickers start: the user's desktop folder where it exists, else home.
QString startordner();

// An error box: error icon, the caption "Fehler:", one OK button.
void fehlermeldung(Dialoge &dialoge, QWidget *owner, const QString &text);
