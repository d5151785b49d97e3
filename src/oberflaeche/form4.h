#pragma once

#include "kern/einstellungen.h"

#include <QWidget>
#include <functional>

struct Plattform;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class Rahmen;

// The backup dialog: a copy of the settings, the options by name, and the file's name.
class Form4 : public QWidget
{
    Q_OBJECT
public:
    // quelle gives the settings as they are now; the dialog asks for them while it refreshes.
    Form4(Plattform &plattform, std::function<Einstellungen()> quelle);

    // Refreshes the copies from the settings, before each showing.
    void aktualisieren();

signals:
    // "Zurück", also after a save: the main window is to come back and the dialog to hide.
    void zurueck();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // "Zurück".
    void Command2_Click();
    // "Backup speichern".
    void backupschreiben();
    // The frame "Informationen zum Backup".
    Rahmen *Frame1;
    // The file's name, editable.
    QLabel *Label1;
    QLineEdit *Text6;
    // Read-only copies: command, advert, advert rounds, display mode.
    QLabel *Label2;
    QLineEdit *Text1;
    QLabel *Label3;
    QLineEdit *Text2;
    QLabel *Label4;
    QLineEdit *Text3;
    QLabel *Label5;
    QLineEdit *Text4;
    // The options by name; its tooltip holds the action code that the file stores.
    QLabel *Label6;
    QPlainTextEdit *Text5;
    // "Zurück" and "Backup speichern".
    QPushButton *Command2;
    QPushButton *Command1;

    Plattform &m_plattform;
    std::function<Einstellungen()> m_quelle;
};
