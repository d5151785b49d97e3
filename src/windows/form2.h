#pragma once

#include <QWidget>

class Form1;
class QPlainTextEdit;
class QPushButton;

// The script preview: read-only, back to the main window or save.
class Form2 : public QWidget
{
    Q_OBJECT
public:
    explicit Form2(Form1 &hauptfenster);

    // Replaces the preview's text with the script.
    void setSkript(const QString &skript);
    QString skript() const { return m_skript; }

    // "Zurück".
    void Command1_Click();
    // "Knüxeln speichern".
    void skriptspeichern();

    QPlainTextEdit *Text1;
    QPushButton *Command1;
    QPushButton *Command2;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    Form1 &m_hauptfenster;
    QString m_skript;
};
