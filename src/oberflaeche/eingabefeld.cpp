#include "oberflaeche/eingabefeld.h"

#include "kern/backup.h"
#include "kern/umlaut.h"
#include "kern/windows1252.h"

#include <QValidator>

namespace
{

class Windows1252Pruefer : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString &input, int &) const override
    {
        if (input.contains(QLatin1Char('\r')) || input.contains(QLatin1Char('\n')))
            return Invalid;
        return windows1252::darstellbar(input) ? Acceptable : Invalid;
    }
};

} // namespace

Eingabefeld::Eingabefeld(QWidget *parent) : QLineEdit(parent)
{
    setValidator(new Windows1252Pruefer(this));
    // The same limit a backup's values are held to, so whatever a field shows can be loaded.
    setMaxLength(static_cast<int>(backup::hoechstlaenge));
    // A file dropped here would land as its path; only the drop zone takes drops.
    setAcceptDrops(false);
}

void Eingabefeld::umlautRegelAnwenden()
{
    connect(this, &QLineEdit::textChanged, this, [this](const QString &text) {
        const QString ersetzt = umlautersetzen(text);
        // At the length limit the pair would be cut to a lone "Ã": the "ü" then stays as it is.
        if (ersetzt == text || ersetzt.size() > maxLength())
            return;
        setText(ersetzt);
        deselect();
        setCursorPosition(static_cast<int>(ersetzt.size()));
    });
}
