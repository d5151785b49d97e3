#pragma once

#include "oberflaeche/feedbackbrowser.h"

#include <QObject>

// The feedback window's browser as Qt WebEngine serves it.
class Netzbrowser : public QObject, public Feedbackbrowser
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID FeedbackBrowser_iid)
    Q_INTERFACES(Feedbackbrowser)

public:
    Netzbrowser();

    Start start() const override;
    QWidget *browser(QWidget *parent) override;
    void navigate(QWidget *browser, const QUrl &adresse) override;
};
