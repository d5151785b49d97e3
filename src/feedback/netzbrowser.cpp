#include "netzbrowser.h"

#include <QLoggingCategory>
#include <QQuickWindow>
#include <QUrl>
#include <QWebEngineView>
#include <unistd.h>

Netzbrowser::Netzbrowser()
{
    // Loaded late, the engine finds no OpenGL context shared from the program's start, and
    // sharing one from the start would cost every start the OpenGL stack. So the engine draws in
    // software, and its log of the GL set-up, on by default, stays off: it reads that missing
    // context and crashes.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
}

Feedbackbrowser::Start Netzbrowser::start() const
{
    // Chromium will not run as root inside its sandbox and ends the process. These are the two
    // ways the environment hands it the switch that turns the sandbox off; the program itself
    // never does.
    if (getuid() != 0 && geteuid() != 0)
        return Start::Moeglich;
    if (qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        return Start::Moeglich;
    const QStringList schalter = qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS")
                                     .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (schalter.contains(QLatin1String("--no-sandbox")))
        return Start::Moeglich;
    return Start::RootOhneSandbox;
}

QWidget *Netzbrowser::browser(QWidget *parent)
{
    return new QWebEngineView(parent);
}

void Netzbrowser::navigate(QWidget *browser, const QUrl &adresse)
{
    qobject_cast<QWebEngineView *>(browser)->load(adresse);
}
