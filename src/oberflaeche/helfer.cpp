/*
 * Hands downloads, uploads and console loads to the objects that run the helper programs.
 * Downloads share one Downloadhelfer held as long as this object lives, which is how
 * herunterladenAbbrechen() reaches a running one. Uploads and loads get a new object per call,
 * which the caller owns and has to delete.
 */
#include "oberflaeche/helfer.h"

#include "kern/begleitdatei.h"
#include "prozesse/downloadhelfer.h"
#include "prozesse/helfervorgang.h"
#include "prozesse/ladevorgang.h"

EchteHelfer::EchteHelfer(QString downloadProgramm, QString uploadProgramm, QString rconProgramm)
    : m_download(std::make_unique<Downloadhelfer>(std::move(downloadProgramm))),
      m_uploadProgramm(std::move(uploadProgramm)), m_rconProgramm(std::move(rconProgramm))
{
}

// Defined here because Downloadhelfer is complete here; with the header's forward declaration
// alone the unique_ptr could not delete it.
EchteHelfer::~EchteHelfer() = default;

QString EchteHelfer::standardDownloadProgramm()
{
    return begleitdatei(QStringLiteral(KNUEXELN_DOWNLOAD_INSTALLIERT),
                        QStringLiteral(KNUEXELN_DOWNLOAD_BAU));
}

QString EchteHelfer::standardUploadProgramm()
{
    return begleitdatei(QStringLiteral(KNUEXELN_UPLOAD_INSTALLIERT),
                        QStringLiteral(KNUEXELN_UPLOAD_BAU));
}

QString EchteHelfer::standardRconProgramm()
{
    return begleitdatei(QStringLiteral(KNUEXELN_RCON_INSTALLIERT),
                        QStringLiteral(KNUEXELN_RCON_BAU));
}

void EchteHelfer::herunterladen(const QUrl &adresse, const QString &ziel,
                                std::function<void(bool)> fertig)
{
    m_download->herunterladen(adresse, ziel, std::move(fertig));
}

void EchteHelfer::herunterladenAbbrechen()
{
    m_download->abbrechen();
}

hochladen::Vorgang *EchteHelfer::hochladen(const hochladen::Auftrag &auftrag)
{
    return new hochladen::Helfervorgang(m_uploadProgramm, auftrag);
}

hochladen::Vorgang *EchteHelfer::laden(const Ladeauftrag &auftrag)
{
    return new Ladevorgang(m_rconProgramm, auftrag);
}
