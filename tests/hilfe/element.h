#pragma once

#include <QApplication>
#include <QComboBox>
#include <QMetaObject>
#include <QRegularExpression>
#include <QTimer>
#include <QWidget>
#include <map>

// Tests reach the windows' controls as the windows name them: each control carries its layout
// name (Text2, Label19, Combo1[3]) as its object name.

// The control named name inside fenster. A missing one ends the run with its name: every check
// after it would only crash on it.
template <class T> T *element(const QObject &fenster, const QString &name)
{
    T *gefunden = fenster.findChild<T *>(name);
    if (gefunden == nullptr)
        qFatal("Kein %s namens \"%s\" in %s", T::staticMetaObject.className(), qPrintable(name),
               fenster.metaObject()->className());
    return gefunden;
}

template <class T> T *element(const QObject &fenster, const char *name)
{
    return element<T>(fenster, QString::fromLatin1(name));
}

// The members of an indexed family of controls (name[0], name[1], …) in index order.
template <class T> QList<T *> familie(const QObject &fenster, const char *name)
{
    const QRegularExpression muster(
        QStringLiteral("^%1\\[(\\d+)\\]$").arg(QRegularExpression::escape(QLatin1String(name))));
    std::map<int, T *> nachIndex;
    for (T *glied : fenster.findChildren<T *>(muster))
        nachIndex[muster.match(glied->objectName()).captured(1).toInt()] = glied;
    QList<T *> glieder;
    for (const auto &[index, glied] : nachIndex) {
        if (index != glieder.size())
            qFatal("%s[%d] fehlt in %s", name, static_cast<int>(glieder.size()),
                   fenster.metaObject()->className());
        glieder.append(glied);
    }
    return glieder;
}

// The picker of option n (counted from 1) of the option list inside fenster.
inline QComboBox *auswahl(const QObject &fenster, int n)
{
    return element<QComboBox>(fenster, QStringLiteral("Combo1[%1]").arg(n - 1));
}

// The window of class T the program has loaded, shown or not; nullptr when there is none.
// Windows that were unloaded are destroyed first.
template <class T> T *geladen()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget *fenster : QApplication::topLevelWidgets()) {
        if (auto *gefunden = qobject_cast<T *>(fenster))
            return gefunden;
    }
    return nullptr;
}

// One expiry of the timer, as its interval ending would deliver it.
inline void ablaufen(QTimer *timer)
{
    QMetaObject::invokeMethod(timer, "timeout");
}
