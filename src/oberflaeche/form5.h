#pragma once

#include <QWidget>

struct Plattform;
class QLabel;
class QLineEdit;
class QPushButton;
class Rahmen;

// The update window: this version, the newest one, and the way to the plugin's forum thread.
class Form5 : public QWidget
{
    Q_OBJECT
public:
    explicit Form5(Plattform &plattform, QWidget *parent = nullptr);

    // Fills in this version and the newest one, as the update check found them.
    void versionenZeigen(const QString &diese, const QString &neueste);

private:
    // Opens the plugin's forum thread in the browser.
    void Command1_Click();
    // The frame "Informationen" with this version and the newest one.
    Rahmen *Frame1;
    QLabel *Label1;
    QLabel *Label2;
    QLineEdit *Text1;
    QLineEdit *Text2;
    // Opens the plugin's forum thread.
    QPushButton *Command1;

    Plattform &m_plattform;
};
