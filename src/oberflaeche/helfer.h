#pragma once

#include "kern/hochladen.h"

#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

class Downloadhelfer;

// The helper programs: the version file's download and the upload.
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
};

// The helpers that ship beside the program, or the programs given.
class EchteHelfer : public Helfer
{
public:
    explicit EchteHelfer(QString downloadProgramm = standardDownloadProgramm(),
                         QString uploadProgramm = standardUploadProgramm());
    ~EchteHelfer() override;
    static QString standardDownloadProgramm();
    static QString standardUploadProgramm();

    // Through the download helper (downloadhelfer.h).
    void herunterladen(const QUrl &adresse, const QString &ziel,
                       std::function<void(bool)> fertig) override;
    void herunterladenAbbrechen() override;
    hochladen::Vorgang *hochladen(const hochladen::Auftrag &auftrag) override;

private:
    std::unique_ptr<Downloadhelfer> m_download;
    QString m_uploadProgramm;
};
