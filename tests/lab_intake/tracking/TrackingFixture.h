#pragma once
// Protocolled samples of inquiry 12 in every stage the tracking trees tell apart, for the tests of
// the tracking rules and of their screen. District 3000 unless noted:
//
//   protocol 1, not received: bulletin 11: 3A11 REX, 3B11 LUA; bulletin 12 without samples
//   protocol 2, received: bulletin 21: 3A21 BOB (waiting), 3B21 MEL (released PO);
//       bulletin 22: 3A22 NINA (released NE)
//   protocol 3, received: bulletin 31: 3A31 TOTO (released NR only)
//   protocol 4, received: bulletin 41: 3A41 FAISCA (released PO, history 12), 3B41 PINGO
//       (released NR), 3C41 LOBO (released IN, history 6), 3D41 DUDA (released NE, history 3 of
//       another inquiry)
//   protocol 5, received: bulletin 51: 3A51 BIDU (released PO, its own tpocorlaudo set)
//   protocol 6, received: bulletin 61: 3A61 LULU (released MO, history 3 on its bulletin)
//   protocol 7, received, district 4000: bulletin 71: 4A71 SOL (waiting)
//   protocol 8, received: bulletin 81: 3A81 KIKO (waiting); bulletin 82 of district 4000: 4A82 ZECA
//   inquiry 13, protocol 1, not received: bulletin 11: 3A11 VELHO

#include "support/CanineFixture.h"

#include "framework/Session.h"

namespace vetra::test {

class TrackingDbTest : public CanineDbTest
{
protected:
    void SetUp() override
    {
        CanineDbTest::SetUp();
        framework::session().vNumInca = QStringLiteral("12");
        execSql(db(), QStringLiteral("insert into zk740040 (numinca, descinca, anoReferencia) values (12, 'INQ', '2008')"));
        execSql(db(), QStringLiteral("insert into zk740040 (numinca, descinca, anoReferencia) values (13, 'INQ', '2009')"));

        bulletin(12, 3000, 11, 1, {});
        sample(12, 3000, 11, QStringLiteral("3A11"), QStringLiteral("REX"), {}, false);
        sample(12, 3000, 11, QStringLiteral("3B11"), QStringLiteral("LUA"), {}, false);
        bulletin(12, 3000, 12, 1, {});

        bulletin(12, 3000, 21, 2, QStringLiteral("3JA2"));
        sample(12, 3000, 21, QStringLiteral("3A21"), QStringLiteral("BOB"), QStringLiteral("NE"), false);
        sample(12, 3000, 21, QStringLiteral("3B21"), QStringLiteral("MEL"), QStringLiteral("PO"), true);
        bulletin(12, 3000, 22, 2, QStringLiteral("3JA2"));
        sample(12, 3000, 22, QStringLiteral("3A22"), QStringLiteral("NINA"), QStringLiteral("NE"), true);

        bulletin(12, 3000, 31, 3, QStringLiteral("3JA3"));
        sample(12, 3000, 31, QStringLiteral("3A31"), QStringLiteral("TOTO"), QStringLiteral("NR"), true);

        bulletin(12, 3000, 41, 4, QStringLiteral("3JA4"));
        sample(12, 3000, 41, QStringLiteral("3A41"), QStringLiteral("FAISCA"), QStringLiteral("PO"), true);
        sample(12, 3000, 41, QStringLiteral("3B41"), QStringLiteral("PINGO"), QStringLiteral("NR"), true);
        sample(12, 3000, 41, QStringLiteral("3C41"), QStringLiteral("LOBO"), QStringLiteral("IN"), true);
        sample(12, 3000, 41, QStringLiteral("3D41"), QStringLiteral("DUDA"), QStringLiteral("NE"), true);
        history(1, 12, 3000, 41, QStringLiteral("3A41"), QStringLiteral("12"));
        history(2, 12, 3000, 41, QStringLiteral("3C41"), QStringLiteral("6"));
        history(3, 13, 3000, 41, QStringLiteral("3D41"), QStringLiteral("3"));

        bulletin(12, 3000, 51, 5, QStringLiteral("3JA5"));
        sample(12, 3000, 51, QStringLiteral("3A51"), QStringLiteral("BIDU"), QStringLiteral("PO"), true);
        execSql(db(), QStringLiteral("update zk740042 set tpocorlaudo = '5' where codamostra = '3A51'"));

        bulletin(12, 3000, 61, 6, QStringLiteral("3JA6"));
        sample(12, 3000, 61, QStringLiteral("3A61"), QStringLiteral("LULU"), QStringLiteral("MO"), true);
        history(4, 12, 3000, 61, QStringLiteral("3A61"), QStringLiteral("3"));

        bulletin(12, 4000, 71, 7, QStringLiteral("4JA7"));
        sample(12, 4000, 71, QStringLiteral("4A71"), QStringLiteral("SOL"), QStringLiteral("NE"), false);

        bulletin(12, 3000, 81, 8, QStringLiteral("3JA8"));
        sample(12, 3000, 81, QStringLiteral("3A81"), QStringLiteral("KIKO"), {}, false);
        bulletin(12, 4000, 82, 8, QStringLiteral("3JA8"));
        sample(12, 4000, 82, QStringLiteral("4A82"), QStringLiteral("ZECA"), {}, false);

        bulletin(13, 3000, 11, 1, {});
        sample(13, 3000, 11, QStringLiteral("3A11"), QStringLiteral("VELHO"), {}, false);
    }

    void bulletin(int numinca, int district, int number, int numproto, const QVariant &codlab)
    {
        addBulletin({numinca, district, number}, numproto, {}, codlab);
    }
    void sample(int numinca, int district, int number, const QString &code, const QString &dog, const QVariant &result,
                bool released)
    {
        addSample({numinca, district, number}, code);
        execSql(db(),
                QStringLiteral("update zk740042 set nomecao = :n, resultamostra = :r, confamostra = :c "
                               "where numinca = :i and numdistrito = :d and codamostra = :k"),
                {{QStringLiteral("n"), dog},
                 {QStringLiteral("r"), result},
                 {QStringLiteral("c"), released ? QVariant(QStringLiteral("OK")) : QVariant(QMetaType::fromType<QString>())},
                 {QStringLiteral("i"), numinca},
                 {QStringLiteral("d"), district},
                 {QStringLiteral("k"), code}});
    }
    void history(int id, int numinca, int district, int number, const QString &code, const QString &occurrence)
    {
        execSql(db(),
                QStringLiteral("insert into zk740043 (CodHistorico, codamostra, numboletim, numdistrito, numinca, "
                               "tpocorlaudo) values (:h, :c, :b, :d, :i, :o)"),
                {{QStringLiteral("h"), id},
                 {QStringLiteral("c"), code},
                 {QStringLiteral("b"), number},
                 {QStringLiteral("d"), district},
                 {QStringLiteral("i"), numinca},
                 {QStringLiteral("o"), occurrence}});
    }
    void collected(int numinca, int district, int number, const QDateTime &when)
    {
        execSql(db(),
                QStringLiteral("update zk740041 set dtcoleta = :t where numinca = :i and numdistrito = :d and numboletim = :b"),
                {{QStringLiteral("t"), when}, {QStringLiteral("i"), numinca}, {QStringLiteral("d"), district},
                 {QStringLiteral("b"), number}});
    }
};

} // namespace vetra::test
