#pragma once
// The street search the address screens run on the street view before they open a street list
// (TfrmRelacaoLograd, TfrmPesquisalogradpadrao): kept as a value, so a list can run it again in
// another order, and always with bound values. Also the LIKE patterns every street search builds
// from typed text.

#include <QString>
#include <QStringList>

namespace vetra::db {
class Query;
}

namespace vetra::registers {

class StreetViewSearch
{
public:
    // Streets whose name starts with the typed text (any case).
    static StreetViewSearch byNamePrefix(const QString &typed);
    // The names of one street code.
    static StreetViewSearch byCode(qint64 code);
    // Streets whose name contains the typed text (any case), in districts marked 'N' in
    // ind_bair_cord.
    static StreetViewSearch byNameContaining(const QString &typed);

    // Opens query on padrao.PesquisaLograd with the columns NUM_LOGR, NUM_SEQU_LOGR, TIP_LOGR,
    // NOM_LOGR, NOM_BAIR. orderBy is one of orderColumns() (any case), ties in name-sequence
    // order; anything else keeps the view's order.
    void run(vetra::db::Query &query, const QString &orderBy = {}) const;
    static const QStringList &orderColumns();

    // Typed text as a LIKE pattern: "%", "_" and "\" stand for themselves (the statements carry
    // ESCAPE '\'), surrounding spaces are dropped.
    static QString prefixPattern(const QString &text);
    static QString containsPattern(const QString &text);

private:
    enum class By { NamePrefix, Code, NameContaining };
    By m_by = By::NamePrefix;
    QString m_name;
    qint64 m_code = 0;
};

} // namespace vetra::registers
