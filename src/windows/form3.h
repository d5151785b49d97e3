#pragma once

#include <QWidget>

class ClickLabel;
class Form1;
class QPushButton;

// The install hints shown after a save.
class Form3 : public QWidget
{
    Q_OBJECT
public:
    explicit Form3(Form1 &hauptfenster);

    // Runs each time Form3 becomes the program's active window: confirms the save.
    void aktiviert();
    // "Verstanden".
    void Command1_Click();
    // ">link<".
    void Label14_Click();

    ClickLabel *Label14;
    QPushButton *Command1;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    Form1 &m_hauptfenster;
};
