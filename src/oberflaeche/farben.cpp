#include "oberflaeche/farben.h"

#include <QApplication>
#include <QStyleFactory>
#include <QToolTip>

namespace farben
{

QPalette palette()
{
    const QColor schwarz(0, 0, 0);
    const QColor flaeche(240, 240, 240);
    // Grey text that still reads at 4.5:1 on white and on the button face; the selection's blue
    // likewise under white text.
    const QColor textGrau(109, 109, 109);

    QPalette p;
    for (const auto gruppe : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool aus = gruppe == QPalette::Disabled;
        p.setColor(gruppe, QPalette::WindowText, aus ? textGrau : schwarz);
        p.setColor(gruppe, QPalette::Button, flaeche);
        p.setColor(gruppe, QPalette::Light, weiss);
        p.setColor(gruppe, QPalette::Midlight, QColor(227, 227, 227));
        p.setColor(gruppe, QPalette::Dark, QColor(160, 160, 160));
        p.setColor(gruppe, QPalette::Mid, QColor(160, 160, 160));
        p.setColor(gruppe, QPalette::Text, aus ? textGrau : schwarz);
        p.setColor(gruppe, QPalette::BrightText, weiss);
        p.setColor(gruppe, QPalette::ButtonText, aus ? textGrau : schwarz);
        p.setColor(gruppe, QPalette::Base, weiss);
        p.setColor(gruppe, QPalette::Window, flaeche);
        p.setColor(gruppe, QPalette::Shadow, QColor(105, 105, 105));
        p.setColor(gruppe, QPalette::Highlight, aus ? flaeche : QColor(0, 102, 204));
        p.setColor(gruppe, QPalette::HighlightedText, aus ? textGrau : weiss);
        p.setColor(gruppe, QPalette::Link, QColor(0, 0, 255));
        p.setColor(gruppe, QPalette::LinkVisited, QColor(128, 0, 128));
        p.setColor(gruppe, QPalette::AlternateBase, QColor(245, 245, 245));
        p.setColor(gruppe, QPalette::NoRole, schwarz);
        p.setColor(gruppe, QPalette::ToolTipBase, QColor(255, 255, 225));
        p.setColor(gruppe, QPalette::ToolTipText, schwarz);
        p.setColor(gruppe, QPalette::PlaceholderText, textGrau);
    }
    return p;
}

void anwenden(QApplication &app)
{
    // The style first: setting a style may fetch the theme's palettes again.
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // Without a class name this also drops the theme's palettes for single classes of widget.
    QApplication::setPalette(palette());
    QToolTip::setPalette(palette());
}

} // namespace farben
