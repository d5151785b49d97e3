#pragma once

#include <QString>
#include <QUrl>
#include <functional>

class QProcess;

// A file fetched by the download helper programm, while the windows take input as ever.
class Downloadhelfer
{
public:
    explicit Downloadhelfer(QString programm);
    // Ends a running download.
    ~Downloadhelfer();
    Downloadhelfer(const Downloadhelfer &) = delete;
    Downloadhelfer &operator=(const Downloadhelfer &) = delete;

    // Starts downloading address into the file ziel and returns; fertig runs once, from the
    // event loop, with false on any failure: a helper that is missing, fails or is not done
    // within the download's time limit. One helper at a time: a call while one runs fails at
    // once. The helper ends with the program, also when the program is killed.
    void herunterladen(const QUrl &adresse, const QString &ziel, std::function<void(bool)> fertig);
    // Ends a running download at once; its fertig does not run.
    void abbrechen();

private:
    QString m_programm;
    QProcess *m_laufend = nullptr;
};
