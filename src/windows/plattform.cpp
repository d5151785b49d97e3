#include "windows/plattform.h"

#include "windows/download.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>

Plattform::Antwort EchtePlattform::meldung(QWidget *owner, Symbol symbol, const QString &caption,
                                           const QString &text, Knoepfe knoepfe)
{
    QMessageBox box(owner);
    switch (symbol) {
    case Symbol::Fehler:
        box.setIcon(QMessageBox::Critical);
        break;
    case Symbol::Frage:
        box.setIcon(QMessageBox::Question);
        break;
    case Symbol::Information:
        box.setIcon(QMessageBox::Information);
        break;
    }
    // A box without a caption of its own carries the program's name.
    box.setWindowTitle(caption.isEmpty() ? QStringLiteral("Knüxeln-Maker") : caption);
    box.setText(text);
    if (knoepfe == Knoepfe::JaNein) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    const int antwort = box.exec();
    if (knoepfe == Knoepfe::Ok)
        return Antwort::Ok;
    return antwort == QMessageBox::Yes ? Antwort::Ja : Antwort::Nein;
}

QString startordner()
{
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (!desktop.isEmpty() && QFileInfo(desktop).isDir())
        return desktop;
    return QDir::homePath();
}

std::optional<QString> EchtePlattform::ordnerWaehlen(QWidget *owner, const QString &prompt)
{
    const QString ordner =
        QFileDialog::getExistingDirectory(owner, prompt, startordner(), QFileDialog::ShowDirsOnly);
    if (ordner.isEmpty())
        return std::nullopt;
    return ordner;
}

std::optional<QString> EchtePlattform::dateiWaehlen(QWidget *owner, const QString &caption,
                                                    const QString &filter)
{
    const QString datei = QFileDialog::getOpenFileName(owner, caption, startordner(), filter);
    if (datei.isEmpty())
        return std::nullopt;
    return datei;
}

void EchtePlattform::adresseOeffnen(QWidget *, const QUrl &adresse)
{
    QDesktopServices::openUrl(adresse);
}

bool EchtePlattform::herunterladen(const QUrl &adresse, const QString &ziel)
{
    return dateiHerunterladen(adresse, ziel);
}

void linkoeffnen(Plattform &plattform, QWidget *owner, const QString &adresse)
{
    plattform.adresseOeffnen(owner, QUrl(adresse));
}

void fehlermeldung(Plattform &plattform, QWidget *owner, const QString &text)
{
    plattform.meldung(owner, Plattform::Symbol::Fehler, QStringLiteral("Fehler:"), text,
                      Plattform::Knoepfe::Ok);
}
