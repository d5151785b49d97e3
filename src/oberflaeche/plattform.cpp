#include "oberflaeche/plattform.h"

EchteTeile::EchteTeile(QString downloadProgramm, QString uploadProgramm)
    : echteHelfer(std::move(downloadProgramm), std::move(uploadProgramm))
{
}

EchtePlattform::EchtePlattform(QString downloadProgramm, QString uploadProgramm)
    : EchteTeile(std::move(downloadProgramm), std::move(uploadProgramm)),
      Plattform{echteDialoge, echterBrowser, echteHelfer, echterSchluesselbund}
{
}

void linkoeffnen(Plattform &plattform, QWidget *owner, const QString &adresse)
{
    if (!plattform.browser.adresseOeffnen(owner, QUrl(adresse)))
        fehlermeldung(plattform.dialoge, owner, nichtGeoeffnet(adresse));
}
