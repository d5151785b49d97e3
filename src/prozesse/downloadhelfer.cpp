#include "prozesse/downloadhelfer.h"

#include "kern/versionslesen.h"
#include "prozesse/helferprozess.h"

#include <QProcess>
#include <QTimer>

Downloadhelfer::Downloadhelfer(QString programm) : m_programm(std::move(programm)) {}

Downloadhelfer::~Downloadhelfer()
{
    abbrechen();
}

void Downloadhelfer::herunterladen(const QUrl &adresse, const QString &ziel,
                                   std::function<void(bool)> fertig)
{
    // One helper at a time.
    if (m_laufend != nullptr) {
        fertig(false);
        return;
    }
    auto *helfer = new QProcess;
    helfer->setProgram(m_programm);
    helfer->setArguments({adresse.toString(QUrl::FullyEncoded), ziel});
    helfer->setStandardInputFile(QProcess::nullDevice());
    helfer->setStandardOutputFile(QProcess::nullDevice());
    const auto ende = [this, helfer, fertig = std::move(fertig)] {
        m_laufend = nullptr;
        const bool geladen = helfer->error() != QProcess::FailedToStart &&
                             helfer->exitStatus() == QProcess::NormalExit &&
                             helfer->exitCode() == 0;
        helfer->disconnect();
        helfer->deleteLater();
        fertig(geladen);
    };
    QObject::connect(helfer, &QProcess::finished, helfer, ende);
    QObject::connect(helfer, &QProcess::errorOccurred, helfer,
                     [ende](QProcess::ProcessError fehler) {
                         if (fehler == QProcess::FailedToStart)
                             ende();
                     });
    // The helper keeps its own limit on the transfer, but a server can hold it beyond that (its
    // network thread stuck in an endless header delays its exit): the whole check ends here.
    auto *frist = new QTimer(helfer);
    frist->setSingleShot(true);
    QObject::connect(frist, &QTimer::timeout, helfer, &QProcess::kill);
    frist->start(downloadZeitlimitMs);
    m_laufend = helfer;
    // A helper that cannot start reports so from the event loop, as every other end does.
    QTimer::singleShot(0, helfer, [helfer] { helferStarten(*helfer); });
}

void Downloadhelfer::abbrechen()
{
    QProcess *helfer = std::exchange(m_laufend, nullptr);
    if (helfer == nullptr)
        return;
    helfer->disconnect();
    helfer->kill();
    helfer->waitForFinished(1000);
    delete helfer;
}
