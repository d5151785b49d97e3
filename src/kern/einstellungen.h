#pragma once

#include <QList>
#include <QString>

// The operator's settings as the script and the backup receive them: texts exactly as typed.
struct Einstellungen {
    QString Befehl;
    QString WerbeText;
    QString WerbeRunden;
    QString AnzeigeModus;
    // One action number per option, option 1 first; -1 is an option without a selected action.
    QList<qint16> Aktionen;

    // What the fields and the option list hold when the program starts.
    static Einstellungen startwerte();

    bool operator==(const Einstellungen &) const = default;
};

// The files the program keeps for the user between runs (the upload dialog's settings, the
// trusted servers, the preview's choice of script in vorschau.conf), the same for the window and
// the cli: on Linux name under ~/.config/knuexeln-maker or ~/.local/share/knuexeln-maker, on
// Windows both under %APPDATA%\knuexeln-maker, which roams with the user's profile.
QString einstellungsdatei(const QString &name);
QString datendatei(const QString &name);
