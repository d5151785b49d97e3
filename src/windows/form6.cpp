#include "windows/form6.h"

#include "buildsettings.h"
#include "windows/fenster.h"
#include "windows/twips.h"

#include <QUrl>
#include <QWebEngineView>

Form6::Form6()
{
    fenster::einrichten(this, QStringLiteral("Feedback abgeben / Bug melden"), twSize(9630, 7650),
                        Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    WebBrowser1 = new QWebEngineView(this);
    WebBrowser1->setGeometry(twRect(0, 0, 9615, 7635));
    fenster::zentrieren(this);
    // The load handler: each new window goes to the contact page once.
    WebBrowser1->load(QUrl(buildsettings::contactUrl()));
}
