/*
 * Workbook keeps its sheets in a deque, so the references that addSheet returns stay valid as more
 * sheets are appended. addSheet checks each name before appending it.
 */
#include "platform/sheet/Workbook.h"

#include "platform/sheet/SheetError.h"

namespace vetra::sheet {

namespace {

constexpr int kMaxNameLength = 31;

} // namespace

Worksheet &Workbook::addSheet(const QString &name)
{
    // Every refusal throws SheetError, quoting the name and the reason.
    auto refuse = [&](const QString &why) {
        throw SheetError(QStringLiteral("Nome de folha de planilha inválido \"%1\": %2.").arg(name, why));
    };
    if (name.isEmpty() || name.size() > kMaxNameLength)
        refuse(QStringLiteral("deve ter de 1 a %1 caracteres").arg(kMaxNameLength));
    for (QChar c : QStringLiteral("[]:*?/\\")) {
        if (name.contains(c))
            refuse(QStringLiteral("não pode conter %1").arg(c));
    }
    if (name.startsWith(QLatin1Char('\'')) || name.endsWith(QLatin1Char('\'')))
        refuse(QStringLiteral("não pode começar nem terminar com apóstrofo"));
    // Duplicates are found case-blind through findSheet, so "Dados" and "dados" clash.
    if (findSheet(name))
        refuse(QStringLiteral("já existe uma folha com esse nome"));
    return m_sheets.emplace_back(name);
}

Worksheet &Workbook::sheet(int index)
{
    // at() throws std::out_of_range for an index past the end. A negative index becomes a huge
    // size_t and fails the same way.
    return m_sheets.at(static_cast<size_t>(index));
}

const Worksheet &Workbook::sheet(int index) const
{
    return m_sheets.at(static_cast<size_t>(index));
}

Worksheet *Workbook::findSheet(const QString &name)
{
    for (Worksheet &s : m_sheets) {
        if (s.name().compare(name, Qt::CaseInsensitive) == 0)
            return &s;
    }
    return nullptr;
}

} // namespace vetra::sheet
