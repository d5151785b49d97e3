#pragma once

#include "kern/einstellungen.h"

#include <QWidget>

// Which of the two scripts the preview shows (generator/skripterstellen.h).
enum class Skriptform;

class Klickfeld;
struct Plattform;
class QCheckBox;
class QPlainTextEdit;
class QPushButton;

// The script preview: read-only, back to the main window or save.
class Form2 : public QWidget
{
    Q_OBJECT
public:
    explicit Form2(Plattform &plattform);

    // Replaces the preview's text with the script; with the safe script chosen, the preview
    // shows that one for the settings instead.
    void setSkript(const QString &skript);
    // The settings the script was made from: the trial roll runs them, the hints judge them.
    void setEinstellungen(const Einstellungen &einstellungen);
    // Shows the window with both, as setSkript and setEinstellungen give them, the script's text
    // set once. The text and the hints come once the window is shown: the window system maps it
    // meanwhile, and the window paints when they are there.
    void zeigen(const QString &skript, const Einstellungen &einstellungen);
    // The script the preview shows, saves and uploads.
    Skriptform skriptform() const;

signals:
    // "Zurück": the main window is to come back, without a save.
    void zurueck();
    // The script was written: the preview is to hide and the install hints to show.
    void gespeichert();
    // "Probewurf…": the trial roll is to open beside the preview, with the script it shows.
    void probewurfGewuenscht(const Einstellungen &einstellungen, Skriptform form);
    // "Hochladen…": the upload dialog is to open beside the preview.
    void hochladenGewuenscht(const QString &skript);
    // The operator chose the other script: the preview shows it, saves it and uploads it.
    void skriptGewechselt(const QString &skript);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // "Zurück".
    void Command1_Click();
    // "Knüxeln speichern".
    void skriptspeichern();
    // The script, read-only.
    QPlainTextEdit *Text1;
    // "Zurück" and "Knüxeln speichern".
    QPushButton *Command1;
    QPushButton *Command2;
    // "Probewurf…" and, when the server reads a setting otherwise, how many hints there are.
    QPushButton *probewurf;
    Klickfeld *hinweiszeile;
    // "Hochladen…": the script onto the game server.
    QPushButton *hochladen;
    // Shows the hints in a message box.
    void hinweiseZeigen();
    // The safe script instead of the usual one; remembered for the next start.
    QCheckBox *sicheresSkript;
    void formWechseln();
    // The chosen script in the text, and the hints on it.
    void skriptZeigen();
    void hinweiseFinden();

    Plattform &m_plattform;
    QString m_skript;
    QString m_standardskript;
    Einstellungen m_einstellungen;
    QStringList m_hinweise;
};
