#pragma once
// Rows the private exam tests share: streets of the standard street database with their
// neighbourhoods and postal codes, a coverage area with its blocks, and private laboratories.

#include "support/StaffFixture.h"

namespace vetra::test {

struct PrivateStreet
{
    int code;
    QString type;
    QString name;
    QString neighbourhood;
    QList<int> postalCodes;
};

// Three streets: 10 "RUA DAS FLORES" (two postal codes), 11 "RUA DAS FLORES ALTAS", 12
// "AVENIDA 100% BRASIL" (no postal code), each in a neighbourhood of its own.
inline const QList<PrivateStreet> &privateStreets()
{
    static const QList<PrivateStreet> streets{
        {10, QStringLiteral("RUA"), QStringLiteral("RUA DAS FLORES"), QStringLiteral("JARDIM"), {30110010, 30110020}},
        {11, QStringLiteral("RUA"), QStringLiteral("RUA DAS FLORES ALTAS"), QStringLiteral("ALTO"), {30110030}},
        {12, QStringLiteral("AVE"), QStringLiteral("AVENIDA 100% BRASIL"), QStringLiteral("CENTRO"), {}},
    };
    return streets;
}

inline void insertPrivateStreets(db::Database &db)
{
    for (const PrivateStreet &s : privateStreets()) {
        const QVariantMap code{{QStringLiteral("c"), s.code}};
        execSql(db, QStringLiteral("insert into padrao.Logradouro (num_logr, Tip_logr, nom_logr) values (:c, :t, :n)"),
                {{QStringLiteral("c"), s.code}, {QStringLiteral("t"), s.type}, {QStringLiteral("n"), s.name}});
        execSql(db,
                QStringLiteral("insert into padrao.LogradouroNome (NUM_LOGR, NUM_SEQU_LOGR, TIP_LOGR, NOM_LOGR) "
                               "values (:c, 1, :t, :n)"),
                {{QStringLiteral("c"), s.code}, {QStringLiteral("t"), s.type}, {QStringLiteral("n"), s.name}});
        execSql(db, QStringLiteral("insert into padrao.Bairro (NUM_BAIR, NOM_BAIR) values (:c, :b)"),
                {{QStringLiteral("c"), s.code}, {QStringLiteral("b"), s.neighbourhood}});
        execSql(db, QStringLiteral("insert into padrao.BairroLogradouro (NUM_LOGR, NUM_BAIR) values (:c, :c)"), code);
        for (int cep : s.postalCodes) {
            execSql(db, QStringLiteral("insert into padrao.CEPLogradouro (NUM_LOGR, NUM_CEP) values (:c, :p)"),
                    {{QStringLiteral("c"), s.code}, {QStringLiteral("p"), cep}});
        }
    }
}

// Area 31 of district 3000 with blocks "00012" and "12345"; area 32 with block "00099".
inline void insertPrivateBlocks(db::Database &db)
{
    execSql(db, QStringLiteral("insert into zk740030 (nridedis, nrideaab, dsideaab) values (3000, 31, 'VILA NOVA')"));
    execSql(db, QStringLiteral("insert into zk740030 (nridedis, nrideaab, dsideaab) values (3000, 32, 'SERRA')"));
    for (const auto &[area, block] : {std::pair{31, "00012"}, std::pair{31, "12345"}, std::pair{32, "00099"}}) {
        execSql(db, QStringLiteral("insert into zk740008 (nridedis, nrideaab, cdquactm) values (3000, :a, :q)"),
                {{QStringLiteral("a"), area}, {QStringLiteral("q"), QString::fromLatin1(block)}});
    }
}

inline void insertPrivateLab(db::Database &db, int code, const QString &name)
{
    execSql(db, QStringLiteral("insert into LabParticular (CodLab, NomeLab) values (:c, :n)"),
            {{QStringLiteral("c"), code}, {QStringLiteral("n"), name}});
}

} // namespace vetra::test
