/*
 * Builds the street a street dialog hands back and writes it into a caller's record.
 * fromCurrentRow reads each value through column(), which gives empty text for a column the query
 * lacks. writeStreetToRecord checks the record's state before touching anything, then sets each
 * named field through writeField, which skips empty field names and turns numeric text into a
 * number where the field is numeric.
 */
#include "registers/records/streets/StreetHandBack.h"

#include "platform/db/Query.h"

namespace vetra::registers {

namespace {

QString column(db::Query &query, const char *name)
{
    const QString field = QString::fromLatin1(name);
    // A negative fieldIndex means the query has no such column, so the value stays empty and
    // field() is never asked for an absent name.
    return query.fieldIndex(field) < 0 ? QString() : query.field(field).asString().trimmed();
}

// Codes go in as numbers when they are numbers, so integer columns of either engine take them.
void writeField(db::Query &record, const QString &field, const QString &value, bool numeric)
{
    if (field.isEmpty())
        return;
    bool isNumber = false;
    // Example: "00015" parses, so a numeric field gets the integer 15; "12A" or "" fail to parse
    // and go in as text.
    const qlonglong number = value.toLongLong(&isNumber);
    record.field(field).setValue(numeric && isNumber ? QVariant(number) : QVariant(value));
}

} // namespace

StreetHandBack StreetHandBack::fromCurrentRow(db::Query &query)
{
    StreetHandBack s;
    // A closed or empty query gives a street with every value empty instead of reading a row that
    // does not exist.
    if (!query.isOpen() || query.isEmpty())
        return s;
    s.code = column(query, "NUM_LOGR");
    s.sequence = column(query, "NUM_SEQU_LOGR");
    s.type = column(query, "TIP_LOGR");
    s.name = column(query, "NOM_LOGR");
    s.neighbourhood = column(query, "NOM_BAIR");
    s.sector = column(query, "NUM_SETR");
    s.block = column(query, "NUM_QUDR");
    s.postalCode = column(query, "NUM_CEP");
    return s;
}

StreetHandBack StreetHandBack::auxiliary(const QString &tipolograd, const QString &desclograd)
{
    StreetHandBack s;
    s.code = QStringLiteral("0");
    s.sequence = QStringLiteral("0");
    s.type = tipolograd.trimmed();
    s.name = desclograd.trimmed();
    return s;
}

bool writeStreetToRecord(const StreetHandBack &street, db::Query &record, const StreetRecordFields &fields)
{
    const auto state = record.state();
    // Any state but Insert or Edit returns false before a single field is written.
    if (state != db::Query::State::Insert && state != db::Query::State::Edit)
        return false;
    writeField(record, fields.code, street.code, true);
    writeField(record, fields.sequence, street.sequence, true);
    writeField(record, fields.type, street.type, false);
    writeField(record, fields.name, street.name, false);
    writeField(record, fields.sector, street.sector, true);
    // Blocks are text where callers keep them padded ("00015").
    writeField(record, fields.block, street.block, false);
    return true;
}

} // namespace vetra::registers
