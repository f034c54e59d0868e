#pragma once
// A typed number or date that does not convert.

#include <QObject>
#include <QPointer>
#include <QString>
#include <stdexcept>

namespace vetra::ui {

// Thrown by the conversion helpers (toInt, toDouble, toDate, DateEdit::date) with a
// Portuguese message such as "'abc' não é um valor inteiro válido". It is meant to escape
// the handler: the application's error box shows it and the operation stops before
// anything is written. A bound field whose text it refuses names itself (FieldLink), and the
// focus goes to that field once the box is answered, as after any check's message.
class ConversionError : public std::runtime_error
{
public:
    explicit ConversionError(const QString &message, QObject *field = nullptr);

    QString message() const;
    // The field whose text did not convert, while it lives; nullptr when none was named.
    QObject *field() const { return m_field; }

private:
    QPointer<QObject> m_field;
};

} // namespace vetra::ui
