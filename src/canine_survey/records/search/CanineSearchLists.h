#pragma once
// What the canine-survey search screens read for their lists and fields: result and sample
// types, inquiry periods, inquiries, staff names, and the registers of an inquiry and district.

#include <QDate>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace vetra::db {
class Database;
class Query;
}

namespace vetra::canine_survey {

// The result type names by key.
QStringList resultTypeNames(vetra::db::Database &db);
// The sample types by key as the material list shows them: "id - nome".
QStringList sampleTypeItems(vetra::db::Database &db);

struct DateSpan
{
    QDate from;
    QDate to;
};
// The inquiry's first and last day; nothing when there is no such inquiry.
std::optional<DateSpan> inquiryPeriod(vetra::db::Database &db, int numinca);
// From the earliest first day to the latest last day of those inquiries (invalid dates when none).
DateSpan inquiriesSpan(vetra::db::Database &db, const QList<int> &numincas);
// Opens the inquiries, newest first: numinca, descinca, tipoinca.
void openInquiriesNewestFirst(vetra::db::Query &q);
// Opens the census, sampling, collar census and collar change registers of the inquiry and
// district: tabela, numinca, NumDistrito, id, Nome (in capitals), Descricao.
void openCategoryRegisters(vetra::db::Query &q, const QVariant &numinca, const QVariant &district);

} // namespace vetra::canine_survey
