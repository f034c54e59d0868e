// The agents' bonus tables: weights, incidents, days, filters and agents over a small month, and
// the texts printed around the rows.

#include "spraying/BonusFixture.h"

#include "spraying/records/bonus/SprayingBonus.h"

#include <gtest/gtest.h>

using namespace vetra::spraying;
using vetra::test::execSql;
namespace bonus = vetra::test::bonus;

namespace {

// Checks the agents' bonus tables on every engine: `fillMonth` seeds one month of bulletins, and
// `bonusRows` turns a selection and the weights from `readBonusWeights` into per-agent rows that
// `rowText` flattens. Weights are kept in hundredths, so the default 0,5 is 50. A row's weighted
// figure is peri, intra and both counts times their weights, and its mean is that figure over days
// worked. `teamMeanText` prints the team mean, or an error text when there are no rows. The
// engine-free tests cover the filter description, the printed formula texts, number formats and
// line wrapping.
class SprayingBonus : public vetra::test::DbTest
{
};

// The row as one comparable text: BM|agent|name|days|visited|peri|intra|both|closed|refused|sprayed|weighted|mean.
QString rowText(const BonusRow &r)
{
    // A missing agent is printed as `"-"`, so bulletins without an agent keep a row of their own.
    return QStringList{r.bm,
                       r.agent.isNull() ? QStringLiteral("-") : r.agent.toString(),
                       r.name,
                       QString::number(r.days),
                       QString::number(r.visited),
                       QString::number(r.peri),
                       QString::number(r.intra),
                       QString::number(r.periIntra),
                       QString::number(r.closed),
                       QString::number(r.refused),
                       QString::number(r.sprayed),
                       hundredthsText(r.weighted),
                       hundredthsText(r.dailyMean)}
        .join(QLatin1Char('|'));
}

BonusWeights weightsOf(vetra::db::Database &db)
{
    const auto read = readBonusWeights(db);
    // On an error message the failure is recorded and default weights are returned, so the table
    // test still runs.
    if (const QString *message = std::get_if<QString>(&read)) {
        ADD_FAILURE() << message->toStdString();
        return {};
    }
    return std::get<BonusWeights>(read);
}

} // namespace

TEST_P(SprayingBonus, TablesOverTheMonth)
{
    bonus::fillMonth(db());
    struct Case
    {
        const char *what;
        BonusTable table;
        QStringList weights; // intra, peri, periIntra; empty: the deployed ones
        std::function<void(BonusSelection &)> narrow;
        QStringList rows;
        QString mean;
    };
    // Leaves the selection unchanged, for the cases that use the fixture as it stands.
    const auto none = [](BonusSelection &) {};
    // With weights 0,5/0,5/1, ANA scores 4×0,5 + 2×0,5 + 3×1 = 6,00, which over 3 days is 2,00.
    // The team mean is total weighted over total days: (0,5+6+0)/(1+3+1) = 1,30 in the search
    // table. In the district table, BRUNO's day does not count, so it is 6,5/4 = 1,63. With
    // weights 1, 2 and 3: 4×2 + 2×1 + 3×3 = 19, which gives 6,33, and the team mean is 20/5 =
    // 4,00. A `QVariant()` agent picks the bulletins with no agent. An empty agent list, or an end
    // before the start, leaves no rows and the error text.
    const Case cases[] = {
        {"search table, deployed weights: incident 2, other district and April left out",
         BonusTable::Search, {}, none,
         {QStringLiteral("|-||1|1|0|1|0|0|0|1|0,50|0,50"),
          QStringLiteral("11111-1|21|ANA|3|11|4|2|3|1|1|9|6,00|2,00"),
          QStringLiteral("|22|BRUNO|1|2|0|0|0|1|1|0|0,00|0,00")},
         QStringLiteral("MÉDIA DOS RESULTADOS DA EQUIPE: 1,30")},
        {"district table: a day counts only with a house sprayed, no BM",
         BonusTable::District, {}, none,
         {QStringLiteral("|-||1|1|0|1|0|0|0|1|0,50|0,50"),
          QStringLiteral("|21|ANA|3|11|4|2|3|1|1|9|6,00|2,00"),
          QStringLiteral("|22|BRUNO|0|2|0|0|0|1|1|0|0,00|0,00")},
         QStringLiteral("MÉDIA DOS RESULTADOS DA EQUIPE: 1,63")},
        {"other weights, mean rounded to hundredths",
         BonusTable::Search, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}, none,
         {QStringLiteral("|-||1|1|0|1|0|0|0|1|1,00|1,00"),
          QStringLiteral("11111-1|21|ANA|3|11|4|2|3|1|1|9|19,00|6,33"),
          QStringLiteral("|22|BRUNO|1|2|0|0|0|1|1|0|0,00|0,00")},
         QStringLiteral("MÉDIA DOS RESULTADOS DA EQUIPE: 4,00")},
        {"weights with two decimals, dot or comma",
         BonusTable::Search, {QStringLiteral("0.25"), QStringLiteral("0,75"), QStringLiteral("1,5")}, none,
         {QStringLiteral("|-||1|1|0|1|0|0|0|1|0,25|0,25"),
          QStringLiteral("11111-1|21|ANA|3|11|4|2|3|1|1|9|8,00|2,67"),
          QStringLiteral("|22|BRUNO|1|2|0|0|0|1|1|0|0,00|0,00")},
         QStringLiteral("MÉDIA DOS RESULTADOS DA EQUIPE: 1,65")},
        {"a search filter over the houses",
         BonusTable::Search, {},
         [](BonusSelection &s) { s.filter.add(QStringLiteral("imov.uniborr = :pUni"), {{QStringLiteral("pUni"), 0}}); },
         {QStringLiteral("|-||1|1|0|1|0|0|0|1|0,50|0,50"), QStringLiteral("11111-1|21|ANA|1|2|0|2|0|0|0|2|1,00|1,00")},
         QStringLiteral("MÉDIA DOS RESULTADOS DA EQUIPE: 0,75")},
        {"a search filter over the headers",
         BonusTable::Search, {},
         [](BonusSelection &s) { s.filter.add(QStringLiteral("bol.numbole = :pBol"), {{QStringLiteral("pBol"), 6}}); },
         {QStringLiteral("|22|BRUNO|1|2|0|0|0|1|1|0|0,00|0,00")},
         QStringLiteral("MÉDIA DOS RESULTADOS DA EQUIPE: 0,00")},
        {"one agent ticked", BonusTable::Search, {},
         [](BonusSelection &s) { s.agents = QList<QVariant>{22}; },
         {QStringLiteral("|22|BRUNO|1|2|0|0|0|1|1|0|0,00|0,00")},
         QStringLiteral("MÉDIA DOS RESULTADOS DA EQUIPE: 0,00")},
        {"the bulletins without agent ticked with an agent", BonusTable::Search, {},
         [](BonusSelection &s) { s.agents = QList<QVariant>{QVariant(), 21}; },
         {QStringLiteral("|-||1|1|0|1|0|0|0|1|0,50|0,50"), QStringLiteral("11111-1|21|ANA|3|11|4|2|3|1|1|9|6,00|2,00")},
         QStringLiteral("MÉDIA DOS RESULTADOS DA EQUIPE: 1,63")},
        {"no agent ticked", BonusTable::Search, {}, [](BonusSelection &s) { s.agents = QList<QVariant>{}; }, {},
         QStringLiteral("MÉDIA DOS RESULTADOS DA EQUIPE: Erro ao calcular")},
        {"the period's last second", BonusTable::Search, {},
         [](BonusSelection &s) {
             s.from = QDate(2026, 3, 4);
             s.to = QDate(2026, 3, 4);
         },
         {QStringLiteral("11111-1|21|ANA|1|5|0|0|3|1|1|3|3,00|3,00")},
         QStringLiteral("MÉDIA DOS RESULTADOS DA EQUIPE: 3,00")},
        {"end before start", BonusTable::District, {},
         [](BonusSelection &s) {
             s.from = QDate(2026, 3, 31);
             s.to = QDate(2026, 3, 1);
         },
         {}, QStringLiteral("MÉDIA DOS RESULTADOS DA EQUIPE: Erro ao calcular")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Weights are written on every case, because the cases share one database and an earlier
        // case may have changed them.
        if (!c.weights.isEmpty()) {
            bonus::setWeight(db(), weightIntraName, c.weights.at(0));
            bonus::setWeight(db(), weightPeriName, c.weights.at(1));
            bonus::setWeight(db(), weightPeriIntraName, c.weights.at(2));
        } else {
            // Restores the deployed weights for cases that leave `weights` empty.
            bonus::setWeight(db(), weightIntraName, QStringLiteral("0,5"));
            bonus::setWeight(db(), weightPeriName, QStringLiteral("0,5"));
            bonus::setWeight(db(), weightPeriIntraName, QStringLiteral("1"));
        }
        BonusSelection selection;
        selection.table = c.table;
        // District 3000 keeps the other district's bulletins out.
        selection.district = 3000;
        selection.from = bonus::periodFrom;
        selection.to = bonus::periodTo;
        c.narrow(selection);
        const std::vector<BonusRow> rows = bonusRows(db(), selection, weightsOf(db()));
        QStringList got;
        for (const BonusRow &r : rows)
            got << rowText(r);
        EXPECT_EQ(got, c.rows);
        EXPECT_EQ(teamMeanText(rows), c.mean);
    }
}

TEST_P(SprayingBonus, DeployedWeightsAreRead)
{
    const BonusWeights w = weightsOf(db());
    // Weights read back in hundredths: 0,5 becomes 50 and 1 becomes 100.
    EXPECT_EQ(w.intra, 50);
    EXPECT_EQ(w.peri, 50);
    EXPECT_EQ(w.periIntra, 100);
}

TEST_P(SprayingBonus, WeightRowsNotOnExactlyOneRowStopTheTable)
{
    struct Case
    {
        const char *what;
        QString sql;
        QString message;
    };
    const Case cases[] = {
        {"no row", QStringLiteral("delete from Parametro where nome_parametro = 'periIntra'"),
         QStringLiteral("O peso \"periIntra\" do BCMRI não está cadastrado na tabela Parametro.")},
        {"two rows told apart only by case",
         QStringLiteral("insert into Parametro (nome_parametro, valor_parametro) values ('INTRA', '2')"),
         QStringLiteral("O peso \"intra\" do BCMRI está cadastrado mais de uma vez na tabela Parametro.")},
        {"not a number", QStringLiteral("update Parametro set valor_parametro = 'meio' where nome_parametro = 'peri'"),
         QStringLiteral("O peso \"peri\" do BCMRI não é um número válido: \"meio\".")},
        {"empty", QStringLiteral("update Parametro set valor_parametro = null where nome_parametro = 'peri'"),
         QStringLiteral("O peso \"peri\" do BCMRI não é um número válido: \"\".")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh database, because each case breaks a different weight row.
        auto fresh = vetra::test::TestDatabase::create(GetParam(), QStringLiteral("bonus_weights"));
        // An upper-case duplicate counts as the same name, so lookup of the weight name ignores
        // case.
        execSql(fresh->db(), c.sql);
        const auto read = readBonusWeights(fresh->db());
        ASSERT_TRUE(std::holds_alternative<QString>(read));
        EXPECT_EQ(std::get<QString>(read), c.message);
    }
}

TEST(SprayingBonusTexts, DistrictUsersKeepTheirDistrict)
{
    // A user's district other than `"0"` wins over the chosen one; `"0"` falls back to the chosen
    // district.
    EXPECT_EQ(bonusDistrict(QStringLiteral("3000"), 4000), 3000);
    EXPECT_EQ(bonusDistrict(QStringLiteral("0"), 4000), 4000);
    EXPECT_EQ(bonusDistrict(QString(), 0), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, SprayingBonus, vetra::test::allEngines(), vetra::test::engineName);

TEST(SprayingBonusTexts, FilterText)
{
    BonusFilterDescription f;
    f.from = QDate(2026, 3, 1);
    f.to = QDate(2026, 3, 31);
    // With no district chosen, the text says that all districts were searched, followed by the
    // period.
    EXPECT_EQ(filterText(f), QStringLiteral(" * Todos os distritos foram pesquisados, período de 01/03/2026 a 31/03/2026"));

    f.districtItem = QStringLiteral("3000 - D.S. LESTE");
    f.area = QStringLiteral("31");
    f.block = QStringLiteral("12");
    f.houseNumber = QStringLiteral("10");
    f.owner = QStringLiteral("MARIA");
    f.bulletin = QStringLiteral("7");
    f.itemCode = QStringLiteral("0001");
    f.category = QStringLiteral("DE - Denúncia");
    f.situation = QStringLiteral("0 - Casa trabalhada");
    f.reason = QStringLiteral("1 - Casa Recusada");
    f.product = QStringLiteral("DELTAMETRINA - SC");
    f.unit = QStringLiteral("2 - Intra e peri");
    f.collaborator = QStringLiteral("ACE");
    f.agentName = QStringLiteral("ANA");
    // The district's name from the item's seventh character on; the number alone is not listed
    // without its street.
    EXPECT_EQ(filterText(f),
              QStringLiteral(" D.S. LESTE, período de 01/03/2026 a 31/03/2026, área:31, quadra:12, Prop.:MARIA, boletim:7, "
                             "amostra:0001, categoria:DE - Denúncia, situacao boletim:0 - Casa trabalhada, motivo:1 - Casa "
                             "Recusada, produto util.:DELTAMETRINA - SC, unidade trab.:2 - Intra e peri, colaborador:ACE, "
                             "ACE:ANA"));
    f = {};
    f.districtItem = QStringLiteral("3000 - D.S. LESTE");
    f.from = QDate(2026, 3, 1);
    f.to = QDate(2026, 3, 2);
    f.street = QStringLiteral("DAS FLORES");
    // A street is listed with `"nº"` even when no house number is given.
    EXPECT_EQ(filterText(f), QStringLiteral(" D.S. LESTE, período de 01/03/2026 a 02/03/2026, Lograd.:DAS FLORES nº"));
}

TEST(SprayingBonusTexts, DescriptionsShowTheWeightsInUse)
{
    // The weights are in hundredths: 50 is printed as 0,5, and a weight of 100 prints no factor at
    // all.
    const QStringList deployed = sheetDescriptions({50, 50, 100});
    ASSERT_EQ(deployed.size(), 9);
    EXPECT_EQ(deployed.at(6), QStringLiteral("Imóveis borrifados p/ BCMRI: (Peridomicílio x 0,5) + (Intradomicílio x 0,5) + "
                                             "(Peri e intradomicílio)"));
    EXPECT_EQ(deployed.at(7), QStringLiteral("Média Borrifação BCMRI: ((Peridomicílio x 0,5) + (Intradomicílio x 0,5) + "
                                             "(Peri e intradomicílio))/Dias Trabalhados"));
    const QStringList other = reportDescriptions({100, 75, 150});
    // The report's descriptions hold 13 lines against the sheet's 9, with the formulas at indexes
    // 10 and 11.
    ASSERT_EQ(other.size(), 13);
    EXPECT_EQ(other.at(10), QStringLiteral("Imóveis borrifados p/ BCMRI: (Peridomicílio x 0,75) + (Intradomicílio) + "
                                           "(Peri e intradomicílio x 1,5)"));
    EXPECT_EQ(other.at(11), QStringLiteral("Média Borrifação BCMRI: ((Peridomicílio x 0,75) + (Intradomicílio) + "
                                           "(Peri e intradomicílio x 1,5))/Dias trabalhados"));
}

TEST(SprayingBonusTexts, NumbersWithDecimalComma)
{
    // Hundredths print with two decimal places after a comma and keep their sign: −125 becomes
    // `"-1,25"`.
    const std::pair<qint64, const char *> cases[] = {{0, "0,00"}, {5, "0,05"}, {600, "6,00"}, {-125, "-1,25"}, {123456, "1234,56"}};
    for (const auto &[value, text] : cases)
        EXPECT_EQ(hundredthsText(value), QString::fromUtf8(text));
    // Weight texts drop trailing zeros: 50 becomes `"0,5"` and 100 becomes `"1"`.
    EXPECT_EQ(weightText(50), QStringLiteral("0,5"));
    EXPECT_EQ(weightText(100), QStringLiteral("1"));
    EXPECT_EQ(weightText(125), QStringLiteral("1,25"));
}

TEST(SprayingBonusTexts, WrapText)
{
    struct Case
    {
        QString text;
        int width;
        QString wrapped;
    };
    // Breaks go after a space, which stays at the line's end before CRLF, and runs of spaces
    // shrink to one. A hyphen also allows a break, while a word longer than the width stays whole.
    // Quoted text is not split, and an existing CRLF starts a new line count.
    const Case cases[] = {
        {QStringLiteral("abc def"), 3, QStringLiteral("abc \r\ndef")},
        {QStringLiteral("abc   def"), 3, QStringLiteral("abc \r\ndef")},
        {QStringLiteral("um dois tres"), 8, QStringLiteral("um dois \r\ntres")},
        {QStringLiteral("pre-natal total"), 6, QStringLiteral("pre-\r\nnatal \r\ntotal")},
        {QStringLiteral("abcdefghij"), 4, QStringLiteral("abcdefghij")},
        {QStringLiteral("a \"b c d\" e"), 4, QStringLiteral("a \r\n\"b c d\" \r\ne")},
        {QStringLiteral("ab\r\ncd ef"), 4, QStringLiteral("ab\r\ncd \r\nef")},
        {QStringLiteral("curto"), 36, QStringLiteral("curto")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(wrapText(c.text, c.width), c.wrapped) << c.text.toStdString();
}
