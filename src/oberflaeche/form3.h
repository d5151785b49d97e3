#pragma once

#include <QWidget>

class Klickfeld;
struct Plattform;
class QPushButton;

// The install hints shown after a save.
class Form3 : public QWidget
{
    Q_OBJECT
public:
    explicit Form3(Plattform &plattform);

    // Runs each time Form3 becomes the program's active window: confirms the save.
    void aktiviert();

signals:
    // "Verstanden": the hints are done and the main window is to come back.
    void verstanden();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // "Verstanden".
    void Command1_Click();
    // ">link<".
    void Label14_Click();
    // The link to the ES_Tools thread and "Verstanden".
    Klickfeld *Label14;
    QPushButton *Command1;

    Plattform &m_plattform;
};
