/*
 * Shows Qt's modal message boxes and file pickers behind the Dialoge interface and turns their
 * results into its own types. Every call blocks until the user has answered. Both pickers start in
 * startordner and turn Qt's empty path into nullopt, so a caller never gets an empty name.
 * fehlermeldung works through the interface, so it serves any implementation of Dialoge.
 */
#include "oberflaeche/dialoge.h"

#include "oberflaeche/chatbild.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>

Dialoge::Antwort EchteDialoge::meldung(QWidget *owner, Symbol symbol, const QString &caption,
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
    // The hints show the "�" the game shows, which the desktop's font may lack.
    box.setFont(zeichenfest(box.font(), text));
    // Addresses and file names in a message can be copied.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The default button is what Enter presses: Yes for JaNein, No for JaNeinVorsicht.
    if (knoepfe != Knoepfe::Ok) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(knoepfe == Knoepfe::JaNein ? QMessageBox::Yes : QMessageBox::No);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    const int antwort = box.exec();
    // A box with a single button has nothing to tell apart, so however it was closed counts as Ok.
    if (knoepfe == Knoepfe::Ok)
        return Antwort::Ok;
    // Anything but a clear Yes is Nein, which includes closing the box with Escape.
    return antwort == QMessageBox::Yes ? Antwort::Ja : Antwort::Nein;
}

QString startordner()
{
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // The location can be empty or name a folder that doesn't exist, so both are checked before it
    // is used.
    if (!desktop.isEmpty() && QFileInfo(desktop).isDir())
        return desktop;
    return QDir::homePath();
}

std::optional<QString> EchteDialoge::ordnerWaehlen(QWidget *owner, const QString &prompt)
{
    const QString ordner =
        QFileDialog::getExistingDirectory(owner, prompt, startordner(), QFileDialog::ShowDirsOnly);
    if (ordner.isEmpty())
        return std::nullopt;
    return ordner;
}

std::optional<QString> EchteDialoge::dateiWaehlen(QWidget *owner, const QString &caption,
                                                  const QString &filter)
{
    const QString datei = QFileDialog::getOpenFileName(owner, caption, startordner(), filter);
    if (datei.isEmpty())
        return std::nullopt;
    return datei;
}

// The answer is dropped, since Knoepfe::Ok leaves the user no choice.
void fehlermeldung(Dialoge &dialoge, QWidget *owner, const QString &text)
{
    dialoge.meldung(owner, Dialoge::Symbol::Fehler, QStringLiteral("Fehler:"), text,
                    Dialoge::Knoepfe::Ok);
}
