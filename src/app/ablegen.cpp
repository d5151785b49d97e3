#include "app/ablegen.h"

#include "oberflaeche/ablagefeld.h"
#include "oberflaeche/form1.h"

#include <QFileInfo>
#include <QTimer>

void dateiAblegen(Form1 &hauptfenster, const QString &datei)
{
    // A drop carries full paths; the command line's is relative to the folder it was given in.
    const QString pfad = QFileInfo(datei).absoluteFilePath();
    QTimer::singleShot(0, &hauptfenster, [&hauptfenster, pfad] {
        if (auto *ablage = hauptfenster.findChild<Ablagefeld *>(QStringLiteral("Label19")))
            emit ablage->abgelegt({pfad});
    });
}
