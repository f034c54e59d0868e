#pragma once
// Small helpers of the larval bulletin screens' fields: one made with its name, and the checks on
// the text of a field being left.

#include <QLineEdit>
#include <QString>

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

} // namespace vetra::larval
