/*
 * Builds the window that sets this version beside the newest one and opens the plugin's forum
 * thread in the browser. The constructor leaves both version fields empty, so versionenZeigen()
 * has to fill them before they mean anything; the texts are shown as given and are not compared
 * here.
 */
#include "oberflaeche/form5.h"

#include "buildsettings.h"
#include "oberflaeche/fenster.h"
#include "oberflaeche/plattform.h"
#include "oberflaeche/rahmen.h"
#include "oberflaeche/twips.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

namespace
{

// Caption and field of a row are given the same top. The caption spans 120 to 2295, so 45 twips
// stay free before the field at 2340.
QLabel *beschriftung(const QString &text, QWidget *parent, double top)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(twRect(120, top, 2175, 255));
    label->setFont(schrift(QStringLiteral("Arial"), 11.25));
    fenster::hintergrund(label, Qt::white);
    return label;
}

// Ends at 2340 + 4155 = 6495, the same right edge as the button's 3660 + 2835; changing one width
// means changing the other.
QLineEdit *feld(QWidget *parent, double top)
{
    auto *edit = new QLineEdit(parent);
    edit->setGeometry(twRect(2340, top, 4155, 255));
    edit->setFont(schrift(QStringLiteral("Arial"), 9.75));
    edit->setFrame(false);
    edit->setReadOnly(true);
    return edit;
}

} // namespace

Form5::Form5(Plattform &plattform, QWidget *parent) : QWidget(parent), m_plattform(plattform)
{
    fenster::einrichten(this, fenster::titel(), twSize(6750, 2175),
                        Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    // Escape closes the window, as its close button does.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &QWidget::close);

    Frame1 =
        fenster::benannt(QStringLiteral("Frame1"),
                         new Rahmen(QStringLiteral("Informationen"),
                                    schrift(QStringLiteral("Tahoma"), 14.25, false, true), this));
    Frame1->setGeometry(twRect(60, 60, 6645, 2055));

    Label1 = fenster::benannt(QStringLiteral("Label1"),
                              beschriftung(QStringLiteral("Diese Version:"), Frame1, 540));
    Label2 = fenster::benannt(QStringLiteral("Label2"),
                              beschriftung(QStringLiteral("Neueste Version:"), Frame1, 840));
    Text1 = fenster::benannt(QStringLiteral("Text1"), feld(Frame1, 540));
    Text2 = fenster::benannt(QStringLiteral("Text2"), feld(Frame1, 840));
    Label1->setBuddy(Text1);
    Label2->setBuddy(Text2);
    Text1->setAccessibleName(Label1->text());
    Text2->setAccessibleName(Label2->text());

    // A push button does not wrap its caption; a label inside it does.
    auto *knopfText =
        fenster::benannt(QStringLiteral("beschriftung"),
                         new QLabel(QStringLiteral("Hier klicken um den Forenlink aufzurufen.")));
    knopfText->setFont(schrift(QStringLiteral("Arial"), 12));
    knopfText->setWordWrap(true);
    knopfText->setAlignment(Qt::AlignCenter);
    // Mouse events over the text go to the button beneath, as if the label were not there.
    knopfText->setAttribute(Qt::WA_TransparentForMouseEvents);
    Command1 = fenster::benannt(QStringLiteral("Command1"), new QPushButton(Frame1));
    Command1->setGeometry(twRect(3660, 1260, 2835, 675));
    // The button itself has no caption, so a screen reader would find no name for it without this.
    Command1->setAccessibleName(knopfText->text());
    // The label was made without a parent; adding it to this layout makes it a child of the
    // button, which then deletes it.
    auto *knopfLayout = new QHBoxLayout(Command1);
    knopfLayout->setContentsMargins(4, 2, 4, 2);
    knopfLayout->addWidget(knopfText);
    connect(Command1, &QPushButton::clicked, this, &Form5::Command1_Click);

    fenster::zentrieren(this);
}

void Form5::versionenZeigen(const QString &diese, const QString &neueste)
{
    Text1->setText(diese);
    Text2->setText(neueste);
}

void Form5::Command1_Click()
{
    linkoeffnen(m_plattform, this, buildsettings::pluginThreadUrl());
}
