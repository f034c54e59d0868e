// The final-result rule and the laboratory's catalogues as the schema seeds them, on both engines.

#include "support/StaffFixture.h"
#include "lab_results/LabIds.h"

#include "platform/db/DbError.h"
#include "lab_intake/records/reception/LabCode.h"
#include "lab_results/records/results/FinalResult.h"
#include "lab_results/records/results/SampleMaterial.h"

using vetra::lab_results::ExamOutcome;
using vetra::test::lab::dpp;
using vetra::test::lab::elisa;
using vetra::test::lab::rifi;
using vetra::test::execSql;
using vetra::test::rowsOf;
using vetra::test::scalar;

namespace {

// Checks the sample-material flag helpers without a database, then, once per engine, the
// final-result lookup for an ordered pair of method outcomes, the catalogue rows the schema seeds,
// and the key rules of the laboratory tables. The parameterised tests all run against the
// fixture's db(), and INSTANTIATE_TEST_SUITE_P repeats each one for every engine in allEngines().
// finalResult is judged by three fields: matched, code and message. Catalogue rows are read back
// through scalar and rowsOf. Duplicate inserts must raise a DbError whose isKeyViolation() is
// true.
TEST(SampleMaterial, OneMeansWithoutMaterialEverywhere)
{
    EXPECT_EQ(vetra::lab_results::labSemComAmostra(true), QStringLiteral("1"));
    EXPECT_EQ(vetra::lab_results::labSemComAmostra(false), QStringLiteral("0"));
    // Reading is more lenient than writing: a leading blank (" 1") and the integer 1 both count as
    // without material. A null QVariant and a null QString both read as with material.
    const std::pair<QVariant, bool> cases[] = {{QStringLiteral("1"), true},  {QStringLiteral(" 1"), true},
                                               {1, true},                     {QStringLiteral("0"), false},
                                               {QVariant(), false},           {QString(), false}};
    for (const auto &[stored, without] : cases) {
        // The trace labels each case with the stored value's text, so the null cases show up as an
        // empty label.
        SCOPED_TRACE(stored.toString().toStdString());
        EXPECT_EQ(vetra::lab_results::isWithoutMaterial(stored), without);
    }
}

// Empty subclass, so that the TEST_P cases below can be instantiated once per engine at the end of
// the file.
class LabResultsRecords : public vetra::test::StaffDbTest
{
};

TEST_P(LabResultsRecords, FinalResultComesFromTheRuleOfTheOrderedMethodPair)
{
    // One lookup per row: first and second are passed to finalResult in that order. When matched
    // is true, code is the expected final result and message is empty. When it is false, code is
    // empty and message is expected.
    struct Case
    {
        ExamOutcome first;
        ExamOutcome second;
        bool matched;
        QString code;
        QString message;
    };
    // The unmatched message is "<first> + <second>" followed by this suffix. For example, dpp "IN"
    // with elisa "NE" gives "IN + NE : Resultado não previsto.", and an empty first result gives "
    // + NE : Resultado não previsto.".
    const QString unforeseen = QStringLiteral(" : Resultado não previsto.");
    const Case cases[] = {
        {{dpp, QStringLiteral("NE")}, {elisa, QStringLiteral("NE")}, true, QStringLiteral("NE"), {}},
        {{dpp, QStringLiteral("PO")}, {elisa, QStringLiteral("PO")}, true, QStringLiteral("PO"), {}},
        {{dpp, QStringLiteral("NE")}, {elisa, QStringLiteral("PO")}, true, QStringLiteral("IN"), {}},
        // "NA" is a valid final result.
        {{dpp, QStringLiteral("TR")}, {elisa, QStringLiteral("TR")}, true, QStringLiteral("NA"), {}},
        // The server compared codes without regard to case or trailing blanks.
        {{dpp, QStringLiteral("po ")}, {elisa, QStringLiteral("Po")}, true, QStringLiteral("PO"), {}},
        // The pair is ordered.
        {{elisa, QStringLiteral("NE")}, {dpp, QStringLiteral("NE")}, false, {}, QStringLiteral("NE + NE") + unforeseen},
        {{dpp, QStringLiteral("PO")}, {rifi, QStringLiteral("PO")}, false, {}, QStringLiteral("PO + PO") + unforeseen},
        // A result the method pair has no rule for.
        {{dpp, QStringLiteral("IN")}, {elisa, QStringLiteral("NE")}, false, {}, QStringLiteral("IN + NE") + unforeseen},
        {{dpp, QString()}, {elisa, QStringLiteral("NE")}, false, {}, QStringLiteral(" + NE") + unforeseen},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.first.result + "/" + c.second.result).toStdString());
        // Each case reuses the same seeded database, because finalResult only reads the rule
        // table.
        const auto r = vetra::lab_results::finalResult(db(), c.first, c.second);
        EXPECT_EQ(r.matched, c.matched);
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.message, c.message);
    }
}

TEST_P(LabResultsRecords, ARenamedResultCodeNoLongerMatchesRulesWrittenWithTheOldOne)
{
    // Adds rule 100: method 3 giving 'RE' on both sides yields 'PO'. The match is made on the
    // stored result text, so a code renamed to 'RX' finds no rule, even though the rule that held
    // 'RE' is still there.
    execSql(db(), QStringLiteral("insert into resultado_exame (id_resultado_exame, id_tipo_metodo_exame_1, resultado_1, "
                                 "id_tipo_metodo_exame_2, resultado_2, resultado_final) values (100, 3, 'RE', 3, 'RE', 'PO')"));
    EXPECT_TRUE(vetra::lab_results::finalResult(db(), {rifi, QStringLiteral("RE")}, {rifi, QStringLiteral("RE")}).matched);
    EXPECT_FALSE(vetra::lab_results::finalResult(db(), {rifi, QStringLiteral("RX")}, {rifi, QStringLiteral("RE")}).matched);
}

TEST_P(LabResultsRecords, SeedRowsTheScreensCountOn)
{
    // Result code "TR" and the default reference result 4.
    EXPECT_EQ(scalar(db(), QStringLiteral("select count(*) from tipo_resultado where nome = 'TR'")).toInt(), 1);
    // Only checks that row 4 exists with a non-null name; its text is left free.
    EXPECT_FALSE(scalar(db(), QStringLiteral("select nome from tipo_resultado where Id_Tipo_resultado = 4")).isNull());
    // "NDN" is the first quality mark offered.
    EXPECT_EQ(scalar(db(), QStringLiteral("select Nome from Tipo_qualidade_amostra where ind_ativacao = 'NAO' "
                                          "order by Id_tipo_qualidade_amostra"))
                  .toString(),
              QStringLiteral("NDN"));
    // The material codes of the bulletins.
    const auto materials = rowsOf(db(), QStringLiteral("select id_tipo_amostra, nome from tipo_amostra order by id_tipo_amostra"));
    const QStringList materialNames{QStringLiteral("Papel filtro"), QStringLiteral("Soro"),
                                    QStringLiteral("Sangue Total (DPP)"), QStringLiteral("Sangue Total Venoso (DPP)"),
                                    QStringLiteral("Plasma (DPP)")};
    // ASSERT rather than EXPECT, so the loop below never indexes past the shorter list.
    ASSERT_EQ(materials.size(), materialNames.size());
    for (int i = 0; i < materials.size(); ++i) {
        // Material ids must run 0, 1, 2, … with no gap, each in the listed order.
        EXPECT_EQ(materials[i][0].toInt(), i);
        EXPECT_EQ(materials[i][1].toString(), materialNames[i]);
    }
    // The fourteen occurrence types, from 0 without gaps.
    const QStringList types{QStringLiteral("2º Exame Particular Negativo"), QStringLiteral("Contra Prova"),
                            QStringLiteral("Doado"), QStringLiteral("Em Tratamento"), QStringLiteral("Entregue no CCZ"),
                            QStringLiteral("Eutanásia Particular"), QStringLiteral("Morto"), QStringLiteral("Mudou-se"),
                            QStringLiteral("Recolhido JVX"), QStringLiteral("Recusa"), QStringLiteral("Vacina (Leishmune)"),
                            QStringLiteral("Cão Fugiu"), QStringLiteral("Eutanásia CCZ"),
                            QStringLiteral("Encaminhado para Vigilância Sanitária")};
    const auto rows = rowsOf(db(), QStringLiteral("select CodTipoHistorico, Nome, UltimaOcorrencia from TipoHistorico "
                                                  "order by CodTipoHistorico"));
    ASSERT_EQ(rows.size(), types.size());
    for (int i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i][0].toInt(), i);
        EXPECT_EQ(rows[i][1].toString(), types[i]);
        // UltimaOcorrencia may hold only "SIM" or "NÃO"; any other text, or a null, fails the
        // check.
        EXPECT_TRUE(QStringList({QStringLiteral("SIM"), QStringLiteral("NÃO")}).contains(rows[i][2].toString()));
    }
    // The month codes of the catalogue are the ones the code check carries.
    const auto months = rowsOf(db(), QStringLiteral("select mes_int, mes_char from mes_codlab order by mes_int"));
    // All twelve months must be present, and each mes_char must equal monthCode for its mes_int.
    // This keeps the catalogue and the laboratory-code check in agreement.
    ASSERT_EQ(months.size(), 12);
    for (const QVariantList &m : months)
        EXPECT_EQ(m[1].toString(), vetra::lab_intake::monthCode(m[0].toInt()));
    // The units of the quota ledger.
    for (int unit : {0, 10, 11})
        EXPECT_EQ(scalar(db(), QStringLiteral("select count(*) from distrito where codJVX = :u"), {{QStringLiteral("u"), unit}})
                      .toInt(),
                  1)
            << unit;
}

TEST_P(LabResultsRecords, KeysNumberedHighestPlusOneRefuseASecondRowWithTheSameKey)
{
    // Every insert uses key 1, except zk740045, whose key here is the code '1JA5'. The
    // resultado_exame row leaves resultado_final unset.
    const QStringList inserts{
        QStringLiteral("insert into tipo_resultado (Id_Tipo_resultado, nome) values (1, 'XX')"),
        QStringLiteral("insert into tipo_metodo_exame (id_tipo_metodo_exame, nome) values (1, 'X')"),
        QStringLiteral("insert into tipo_amostra (id_tipo_amostra, nome) values (1, 'X')"),
        QStringLiteral("insert into resultado_exame (id_resultado_exame, id_tipo_metodo_exame_1, resultado_1, "
                       "id_tipo_metodo_exame_2, resultado_2) values (1, 1, 'NE', 2, 'NE')"),
        QStringLiteral("insert into TipoHistorico (CodTipoHistorico, Nome, UltimaOcorrencia) values (1, 'X', 'SIM')"),
        QStringLiteral("insert into digita_result_distrito (id_digita_result_distrito, numdistrito) values (1, 3000)"),
        QStringLiteral("insert into informacaoPosResultado (Id_informacaoPosResultado, Nome) values (1, 'X')"),
        QStringLiteral("insert into exame (Id_exame, Codamostra, Numboletim, Numdistrito, Numinca) values (1, '1A1', 1, 1000, 12)"),
        QStringLiteral("insert into laboratorio_cota (id_laboratorio_cota, nridedis, numinca, mes, qt_cota) values (1, 10, 12, 1, 5)"),
        QStringLiteral("insert into zk740045 (codlab, numinca) values ('1JA5', 12)"),
    };
    // Each statement is run twice, so the second run is sure to clash whether or not the seed
    // already held that key.
    for (const QString &sql : inserts) {
        SCOPED_TRACE(sql.toStdString());
        // Once more than what the seed or the first insert left is a clash.
        try {
            // Any DbError is swallowed here, because the seed may already hold this key and make
            // the first run fail too.
            execSql(db(), sql);
        } catch (const vetra::db::DbError &) {
        }
        try {
            // This run must fail with a key violation; success, or any other kind of DbError,
            // fails the test.
            execSql(db(), sql);
            ADD_FAILURE() << "a second row with the same key was accepted";
        } catch (const vetra::db::DbError &e) {
            EXPECT_TRUE(e.isKeyViolation()) << e.what();
        }
    }
    // One district types its results once.
    try {
        // Id 2 is new but numdistrito 3000 repeats the row inserted above, so a key violation here
        // shows that the district number is unique as well.
        execSql(db(), QStringLiteral("insert into digita_result_distrito (id_digita_result_distrito, numdistrito) values (2, 3000)"));
        ADD_FAILURE() << "a second row of the same district was accepted";
    } catch (const vetra::db::DbError &e) {
        EXPECT_TRUE(e.isKeyViolation()) << e.what();
    }
}

// engineName gives each instantiation a readable suffix, so failures name the engine they ran on.
INSTANTIATE_TEST_SUITE_P(Engines, LabResultsRecords, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
