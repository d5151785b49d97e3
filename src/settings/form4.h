#pragma once

#include <QWidget>

class Form1;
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
    explicit Form4(Form1 &hauptfenster);

    // Refreshes the copies from the main window, then shows the dialog.
    void zeigen();
    // "Zurück".
    void Command2_Click();
    // "Backup speichern".
    void backupschreiben();

    Rahmen *Frame1;
    QLabel *Label1;
    QLineEdit *Text6;
    QLabel *Label2;
    QLineEdit *Text1;
    QLabel *Label3;
    QLineEdit *Text2;
    QLabel *Label4;
    QLineEdit *Text3;
    QLabel *Label5;
    QLineEdit *Text4;
    QLabel *Label6;
    QPlainTextEdit *Text5;
    QPushButton *Command2;
    QPushButton *Command1;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void aktualisieren();

    Form1 &m_hauptfenster;
};
