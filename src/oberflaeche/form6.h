#pragma once

#include <QWidget>

class Feedbackbrowser;
struct Plattform;

// The feedback window: the maker's contact page in an embedded browser, made with the window.
class Form6 : public QWidget
{
    Q_OBJECT
public:
    // Makes the window, loading the browser module the first time, under the busy pointer.
    // Where the module cannot serve (as root without the sandbox switch it is not even loaded),
    // hands the contact page to the desktop's browser on behalf of owner, tells the user why and
    // whether the page opens, and returns nullptr; the program runs on. Closing the window
    // destroys it.
    static Form6 *erstellen(Plattform &plattform, QWidget *owner);
    // The same with the module taken from the file modul.
    static Form6 *erstellen(Plattform &plattform, QWidget *owner, const QString &modul);

    // Where the browser module is looked for: beside the installed program, or in the build
    // folder when the program runs from there.
    static QString modulDatei();

private:
    QWidget *WebBrowser1;

    explicit Form6(Feedbackbrowser &modul);
};
