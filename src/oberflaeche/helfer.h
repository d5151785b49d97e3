#pragma once

#include "kern/fernkonsole.h"
#include "kern/hochladen.h"

#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

class Downloadhelfer;

// The helper programs: the version file's download, the upload and the load through the game
// server's remote console.
class Helfer
{
public:
    virtual ~Helfer() = default;
    // Starts downloading address into the file ziel and returns; fertig runs once, from the
    // event loop, with false on any failure, also an HTTP error status.
    virtual void herunterladen(const QUrl &adresse, const QString &ziel,
                               std::function<void(bool)> fertig) = 0;
    // Ends a running download at once; its fertig does not run.
    virtual void herunterladenAbbrechen() = 0;
    // Starts the upload in the helper; the caller owns the running upload.
    virtual hochladen::Vorgang *hochladen(const hochladen::Auftrag &auftrag) = 0;
    // Starts the load (or the console's check) in the helper; the caller owns the running load.
    virtual hochladen::Vorgang *laden(const Ladeauftrag &auftrag) = 0;
};

// The helpers that ship beside the program, or the programs given.
class EchteHelfer : public Helfer
{
public:
    explicit EchteHelfer(QString downloadProgramm = standardDownloadProgramm(),
                         QString uploadProgramm = standardUploadProgramm(),
                         QString rconProgramm = standardRconProgramm());
    ~EchteHelfer() override;
    static QString standardDownloadProgramm();
    static QString standardUploadProgramm();
    static QString standardRconProgramm();

    // Through the download helper (downloadhelfer.h).
    void herunterladen(const QUrl &adresse, const QString &ziel,
                       std::function<void(bool)> fertig) override;
    void herunterladenAbbrechen() override;
    hochladen::Vorgang *hochladen(const hochladen::Auftrag &auftrag) override;
    hochladen::Vorgang *laden(const Ladeauftrag &auftrag) override;

private:
    std::unique_ptr<Downloadhelfer> m_download;
    QString m_uploadProgramm;
    QString m_rconProgramm;
};
