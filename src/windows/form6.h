#pragma once

#include <QWidget>

class QWebEngineView;

// The feedback window: the maker's contact page in an embedded browser, made with the window.
class Form6 : public QWidget
{
    Q_OBJECT
public:
    Form6();

    QWebEngineView *WebBrowser1;
};
