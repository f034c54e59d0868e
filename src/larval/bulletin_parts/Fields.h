#pragma once
// Small helpers of the larval bulletin screens' fields: one made with its name, the checks on
// the text of a field being left, and a code's name looked up on leaving it.

#include <QLineEdit>
#include <QList>
#include <QString>

class TDBLookUpEdit;

namespace vetra::larval {

template <typename T>
T *namedField(QWidget *parent, const QString &name, const QString &accessibleName = {})
{
    auto *field = new T(parent);
    field->setObjectName(name);
    if (!accessibleName.isEmpty())
        field->setAccessibleName(accessibleName);
    return field;
}

inline bool isBlank(const QLineEdit *edit)
{
    return edit->text().trimmed().isEmpty();
}

inline bool isWholeNumber(const QString &text)
{
    bool ok = false;
    text.trimmed().toInt(&ok);
    return ok;
}

// What a number field left holding anything else is refused with.
inline QString notWholeNumber()
{
    return QStringLiteral("Valor Inválido. Somente Número.");
}

// Leaving code with something typed looks its name up, unless the focus goes to one of
// notTowards; declared among owner's fields (a screen, or a part of one).
void lookUpOnLeave(QObject *owner, QLineEdit *code, TDBLookUpEdit *name, const QList<QWidget *> &notTowards);

} // namespace vetra::larval
