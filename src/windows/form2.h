#pragma once

#include <QWidget>

class Plattform;
class QPlainTextEdit;
class QPushButton;

// The script preview: read-only, back to the main window or save.
class Form2 : public QWidget
{
    Q_OBJECT
public:
    explicit Form2(Plattform &plattform);

    // Replaces the preview's text with the script.
    void setSkript(const QString &skript);
    QString skript() const { return m_skript; }

    // "Zurück".
    void Command1_Click();
    // "Knüxeln speichern".
    void skriptspeichern();

    // The script, read-only.
    QPlainTextEdit *Text1;
    // "Zurück" and "Knüxeln speichern".
    QPushButton *Command1;
    QPushButton *Command2;

signals:
    // "Zurück": the main window is to come back, without a save.
    void zurueck();
    // The script was written; the preview has hidden itself and the install hints are next.
    void gespeichert();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    Plattform &m_plattform;
    QString m_skript;
};
