#pragma once
// The staff's signature pictures (assinatura): one bitmap per staff row, which the laboratory
// reports print.

#include "platform/db/AsRead.h"

#include <QByteArray>
#include <optional>

namespace vetra::db {
class Database;
class Query;
} // namespace vetra::db

namespace vetra::shell {

class StaffSignatures
{
public:
    // The person's signature row into query (opened): cdauxsan, nridedis, imagen; no row when
    // the person has none.
    static void openSignature(vetra::db::Query &query, int district, int code);
    // Replaces the person's signature with bitmap in one transaction: the old one goes only
    // together with the new one coming in. shown is the row as it was read (imagen), nothing
    // when the person had none: a signature another user stored, replaced or deleted since
    // throws DbError::rowChanged.
    static void replace(vetra::db::Database &db, int district, int code, const QByteArray &bitmap,
                        const std::optional<vetra::db::AsRead> &shown);
};

} // namespace vetra::shell
