#pragma once

#include "buildsettings.h"
#include "oberflaeche/browser.h"
#include "oberflaeche/dialoge.h"
#include "oberflaeche/helfer.h"
#include "oberflaeche/schluesselbund.h"

#include <QString>

class QWidget;

// Everything that leaves the process or waits on the user, one seam for each, so that tests can
// answer in its place.
struct Plattform {
    Dialoge &dialoge;
    Browser &browser;
    Helfer &helfer;
    Schluesselbund &schluesselbund;
    // Whether the build names a real update server; not while its address is the placeholder,
    // where nobody answers and no check should go.
    bool updateServerBekannt = !buildsettings::updateUrlPlatzhalter;
};

// The desktop's own parts, made before the seams that name them.
struct EchteTeile {
    EchteTeile(QString downloadProgramm, QString uploadProgramm);
    EchteDialoge echteDialoge;
    EchterBrowser echterBrowser{echteDialoge};
    EchteHelfer echteHelfer;
    EchterSchluesselbund echterSchluesselbund;
};

// The desktop's dialogs, browser and keyring, and the helpers that ship beside the program or
// the programs given.
class EchtePlattform : private EchteTeile, public Plattform
{
public:
    explicit EchtePlattform(QString downloadProgramm = EchteHelfer::standardDownloadProgramm(),
                            QString uploadProgramm = EchteHelfer::standardUploadProgramm());
};

// Opens address in the default browser on behalf of owner; where no browser takes it, an error
// box says so and shows the address to copy.
void linkoeffnen(Plattform &plattform, QWidget *owner, const QString &adresse);
