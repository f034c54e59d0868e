#pragma once
// The searches of the standard street database by block frontage (padrao.testada with the
// street names) and over the street view (padrao.PesquisaLograd) that the street search screens
// run; every typed value reaches them bound.

#include <QString>
#include <QVariant>

namespace vetra::db {
class Query;
}

namespace vetra::registers {

class StreetFrontageSearch
{
public:
    // The active frontages (sit_regt 'A') with their street's names, into query (opened):
    // NUM_SETR, NUM_QUDR, IND_LADO_LOGR, num_sequ_logr, NUM_LOGR, TIP_LOGR, nom_logr; of the
    // block and/or sector given (a null value does not filter).
    static void openActive(vetra::db::Query &query, const QVariant &quadra, const QVariant &setor);

    struct Filters
    {
        QVariant setor;     // null: any
        QVariant quadra;    // null: any
        QVariant codLograd; // null: any
        QString lograd;     // empty: any; else contained in the name, any case
    };
    // Every frontage with its street's names and neighbourhood (NOM_BAIR, NUM_SETR, NUM_QUDR,
    // num_sequ_logr, NUM_LOGR, TIP_LOGR, nom_logr) meeting the filters, in orderBy (a fixed
    // column list of the caller), into query (opened).
    static void openFrontages(vetra::db::Query &query, const Filters &filters, const QString &orderBy);

    // The street types of the street view into query (opened): TIP_LOGR, distinct, in order.
    static void openViewStreetTypes(vetra::db::Query &query);
    struct ViewFilters
    {
        QString codigo; // the street code; empty: any
        QString tipo;   // exact; empty: any
        QString lograd; // contained in the name, any case; empty: any
        QString bairro; // contained in the neighbourhood, any case; empty: any
    };
    // The street view's rows (NUM_LOGR, NUM_SEQU_LOGR, TIP_LOGR, NOM_LOGR, NUM_BAIR, TIP_BAIR,
    // NOM_BAIR) meeting the filters, in orderBy (a fixed column of the caller; empty: the view's
    // order), into query (opened).
    static void openView(vetra::db::Query &query, const ViewFilters &filters, const QString &orderBy);
};

} // namespace vetra::registers
