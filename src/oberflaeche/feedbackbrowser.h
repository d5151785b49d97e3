#pragma once

#include <QtPlugin>

class QUrl;
class QWidget;

// The feedback window's embedded browser. A module serves it that the program loads when the
// window is first made, so that the program itself neither links nor starts the web engine.
class Feedbackbrowser
{
public:
    // Whether the engine can start in this process. Where it cannot, it ends the whole process
    // instead of failing, so this is asked before the first browser is made.
    enum class Start { Moeglich, RootOhneSandbox };

    virtual ~Feedbackbrowser() = default;

    virtual Start start() const = 0;
    // A new browser as a child of parent; only once start() said Moeglich.
    virtual QWidget *browser(QWidget *parent) = 0;
    // Sends browser, one that browser() made, to adresse.
    virtual void navigate(QWidget *browser, const QUrl &adresse) = 0;
};

#define FeedbackBrowser_iid "org.example.KnuexelnMaker.Feedbackbrowser/1"
Q_DECLARE_INTERFACE(Feedbackbrowser, FeedbackBrowser_iid)
