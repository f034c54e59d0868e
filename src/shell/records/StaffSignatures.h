#pragma once
// The staff's signature pictures (assinatura): one bitmap per staff row, which the laboratory
// reports print.

#include <QByteArray>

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
    // together with the new one coming in.
    static void replace(vetra::db::Database &db, int district, int code, const QByteArray &bitmap);
};

} // namespace vetra::shell
