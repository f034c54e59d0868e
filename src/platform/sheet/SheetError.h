#pragma once

#include <QString>
#include <stdexcept>

namespace vetra::sheet {

// A workbook that cannot be built or written, with a Portuguese message fit to show the user.
class SheetError : public std::runtime_error
{
public:
    explicit SheetError(const QString &message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace vetra::sheet
