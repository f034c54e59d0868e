/*
 * Judges a held row against its fresh read: a gone row is split by whether the program's own
 * writes deleted it, a changed row by whether those writes cover every differing column.
 */
#include "framework/RowHolder.h"

#include "platform/db/FieldValue.h"
#include "platform/db/OwnWrites.h"

namespace vetra::framework {

RowHolder::SinceRead RowHolder::sinceRead(const vetra::db::AsRead &held, const std::optional<vetra::db::AsRead> &fresh,
                                          quint64 from, quint64 to, const QString &alias, const QStringList &tables)
{
    using vetra::db::OwnWrites;
    if (!fresh)
        return OwnWrites::deleted(from, to, alias, tables) ? SinceRead::DeletedHere : SinceRead::DeletedElsewhere;
    QStringList changed;
    // Only the held columns are compared, as text, so a column that only the fresh read has never
    // counts as changed.
    for (const QString &c : held.columns()) {
        if (vetra::db::FieldValue::toText(fresh->value(c)) != vetra::db::FieldValue::toText(held.value(c)))
            changed << c;
    }
    if (changed.isEmpty())
        return SinceRead::Unchanged;
    return OwnWrites::covers(from, to, alias, tables, changed) ? SinceRead::WrittenHere : SinceRead::ChangedElsewhere;
}

} // namespace vetra::framework
