// The older search's geocoded dBase file, on both engines: its 50 fields, the values of a row
// with its names, labels and points read back through our dBase reader, the template of the Bin
// folder (made when missing, followed when present), the working table, and failures that leave
// no file under the user's name. The export screen too: hand-over, progress, messages, the
// ".dbf" added only when missing.

#include "spraying/SprayingSearchFixture.h"
#include "support/FileModes.h"
#include "support/ScreenTest.h"

#include "framework/HandOver.h"
#include "framework/ScreenRegistry.h"
#include "platform/db/DbError.h"
#include "platform/files/DbfReader.h"
#include "platform/files/DbfWriter.h"
#include "platform/files/FileError.h"
#include "spraying/olderexport/OlderExportScreens.h"
#include "spraying/olderexport/TfrmExportacaoBorrifacao.h"
#include "spraying/records/search/OlderSprayingExport.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

using vetra::files::DbfField;
using vetra::files::DbfReader;
using vetra::spraying::OlderSearchResult;
using vetra::spraying::OlderSprayingExport;

namespace {

// The older search's statement over every sprayed house of March 2019, by item code.
OlderSearchResult marchResult(qint64 rows)
{
    // The statement joins each item row to its operation and bulletin header, keeps those sprayed
    // from 1 March up to 1 April 2019, and orders by item code. rows is set to what the caller
    // passes and is not counted here.
    OlderSearchResult r;
    // The lower-case aliases are the columns the export reads. The failure test deletes the codamp
    // column and expects a DbError.
    r.sql = QStringLiteral(
        "select b.NUM_IDTO_OPER as num_idto_oper, b.DES_OPER as des_oper, b.DAT_INIC_OPER as dat_inic_oper,"
        " b.DAT_FIM_OPER as dat_fim_oper, b.numinca as numinca, c.numbole as numbole, c.nridedis as nridedis,"
        " c.areabrg as areabrg, c.datborr as datborr, c.agesani as agesani, c.semepid as semepid,"
        " c.catbole as catbole, c.numsupe as numsupe, c.numdigi as numdigi, c.datdigi as datdigi,"
        " c.numsitu as numsitu, c.emirela as emirela, c.CodCadastravel as codcadastravel,"
        " c.ModificadoPor as modificadopor, c.ModificadiEm as modificadiem, a.seqbole as seqbole,"
        " a.codamp as codamp, a.CodampInq as codampinq, a.numquat as numquat, a.nomprop as nomprop,"
        " a.codlogr as codlogr, a.seqlogr as seqlogr, a.tiplogr as tiplogr, a.deslogr as deslogr,"
        " a.numende as numende, a.numapto as numapto, a.quacarg as quacarg, a.proutil as proutil,"
        " a.uniborr as uniborr, a.motirec as motirec, a.obsborr as obsborr, a.numdigi as item_numdigi,"
        " a.datdigi as item_datdigi, a.CodCadastravel as item_codcadastravel,"
        " a.SituacaoBoletim as situacaoboletim"
        " from zk740052 a"
        " left outer join zk740050 b on (b.num_idto_oper = a.num_idto_oper)"
        " left outer join zk740051 c on (c.num_idto_oper = a.num_idto_oper and c.numbole = a.numbole"
        " and c.nridedis = a.nridedis)"
        " where 1=1 and (c.datBorr between :dataInicia and :dataFim ) order by a.seqbole");
    // The names match :dataInicia and :dataFim. "between" includes the upper bound, midnight of 1
    // April.
    r.binds = {{QStringLiteral("dataInicia"), QDateTime(QDate(2019, 3, 1), QTime(0, 0))},
               {QStringLiteral("dataFim"), QDateTime(QDate(2019, 4, 1), QTime(0, 0))}};
    r.rows = rows;
    return r;
}

// The search fixture, a house without an address, and the street base's rows the houses meet.
void addExportFixture(vetra::db::Database &db)
{
    using namespace vetra::test::spraying_search;
    // The house added here has the block typed as "12" and no address, so it never gets an address
    // lookup.
    addSearchFixture(db);
    addHouse(db, {QStringLiteral("3D57"), 57, 4, 3000, QStringLiteral("12"), 41, QStringLiteral("SEM ENDEREÇO"), {},
                  QString(), {}, 0, 1, QStringLiteral("DELTAMETRINA - SC"), 0, {}});
    // Operation 4 gets numinca 9, which NUMINCA reads back for 3A57.
    execSql(db, QStringLiteral("update zk740050 set numinca = 9 where NUM_IDTO_OPER = 4"));
    // Read back for 3A57 as EMIRELA 7 March 2019 and CODCADASTR 55.
    execSql(db, QStringLiteral("update zk740051 set emirela = :e, CodCadastravel = 55 where numbole = 57"),
            {{QStringLiteral("e"), QDateTime(QDate(2019, 3, 7), QTime(11, 0))}});
    // The 8 written here comes back in CODAMINQ, while CODAMPINQ stays empty.
    execSql(db, QStringLiteral("update zk740052 set codamp = 'A0001', CodampInq = 8 where seqbole = '3A57'"));
    // Area 31 gives DSAREA its text. Area 5 of 1A7 has no row here, so its DSAREA is empty.
    execSql(db, QStringLiteral("insert into padrao.AreaAbrang (COD_AREA_ABRN, DES_AREA_ABRN, COD_DITR_SANI) values"
                               " (31, 'ÁREA TRINTA E UM', 3)"));
    // Writes an address point: street number, house number and the X and Y of that house.
    const auto house = [&db](int street, const QString &number, double x, double y) {
        execSql(db,
                QStringLiteral("insert into padrao.LogradouroImovel (NUM_LOGR, NUM_IMOV, Val_Cood_X, Val_Cood_Y) values"
                               " (:s, :n, :x, :y)"),
                {{QStringLiteral("s"), street}, {QStringLiteral("n"), number}, {QStringLiteral("x"), x}, {QStringLiteral("y"), y}});
    };
    house(500, QStringLiteral("00010"), 601000.5, 8150000.25); // 3A57: the house itself
    house(501, QStringLiteral("00009"), 601009.0, 8150009.0);  // 3B57 (11): same side, nearer
    house(501, QStringLiteral("00015"), 601015.0, 8150015.0);  // 3C57 (12): the other side, tie: upper
}

// One exported row as read back. x stays a QVariant so that a null point can be told apart from 0.
struct Row
{
    QString seqbole;
    QString outcome;
    QVariant x;
};

// Writes into a temporary folder that holds both the Bin folder and the user's target, and that is
// removed with the fixture.
class OlderSprayingExportTest : public vetra::test::DbTest
{
protected:
    QTemporaryDir dir;

    void SetUp() override
    {
        DbTest::SetUp();
        addExportFixture(db());
    }

    // Only a path: the Bin folder does not exist until write makes it or a test creates it.
    QString bin() const { return dir.filePath(QStringLiteral("Bin")); }
    QString target() const { return dir.filePath(QStringLiteral("saida.dbf")); }
};

// With no template in Bin, write uses the built-in 50 fields. Names are cut to the ten characters
// a dBase field name allows, numbers default to width 11, and the load and the points have width
// 20 with 6 decimals.
TEST_P(OlderSprayingExportTest, WritesEveryFieldInOrderWithItsTypeAndWidth)
{
    // write returns the number of rows written, here the 7 rows of the statement.
    ASSERT_EQ(OlderSprayingExport::write(db(), marchResult(7), QStringLiteral("100"), bin(), target()), 7);
    DbfReader file(target());
    using T = DbfField::Type;
    const QList<std::tuple<const char *, T, int, int>> expected{
        {"COD", T::Numeric, 11, 0},        {"DES_OPER", T::Character, 40, 0}, {"NUMINCA", T::Numeric, 11, 0},
        {"NUMBOLE", T::Numeric, 11, 0},    {"NUM_IDTO_O", T::Numeric, 11, 0}, {"NRIDEDIS", T::Numeric, 11, 0},
        {"AREAABRG", T::Numeric, 11, 0},   {"DATBORR", T::Date, 8, 0},        {"AGESANI", T::Numeric, 11, 0},
        {"SEMEPID", T::Character, 11, 0},  {"CATBOLE", T::Character, 2, 0},   {"NUMSUPE", T::Numeric, 11, 0},
        {"NUMSITU", T::Numeric, 11, 0},    {"NUMDIGI", T::Numeric, 11, 0},    {"DATDIGI", T::Date, 8, 0},
        {"EMIRELA", T::Date, 8, 0},        {"CODCADASTR", T::Numeric, 11, 0}, {"MODIF_POR", T::Numeric, 11, 0},
        {"CODCADINQ", T::Numeric, 11, 0},  {"SEQBOLE", T::Character, 10, 0},  {"CODAMP", T::Character, 10, 0},
        {"CODAMPINQ", T::Character, 10, 0}, {"NUMQUAT", T::Character, 7, 0},  {"NOMEPROP", T::Character, 60, 0},
        {"CODLOGR", T::Numeric, 11, 0},    {"SEQLOGR", T::Numeric, 11, 0},    {"TIPOLOGR", T::Character, 3, 0},
        {"DESLOGR", T::Character, 50, 0},  {"NUMENDE", T::Numeric, 11, 0},    {"NUMAPTO", T::Character, 50, 0},
        {"QUACARG", T::Numeric, 20, 6},    {"PROUTIL", T::Character, 25, 0},  {"UNIBORR", T::Numeric, 11, 0},
        {"MOTIREC", T::Numeric, 11, 0},    {"OBSBORR", T::Character, 50, 0},  {"SITUAC_BOL", T::Numeric, 11, 0},
        {"DSAREA", T::Character, 50, 0},   {"NOMEAGENTE", T::Character, 60, 0}, {"DSCATBOLE", T::Character, 20, 0},
        {"NOMESUPER", T::Character, 50, 0}, {"NOMEDIGITO", T::Character, 50, 0}, {"NOMEMODIF", T::Character, 50, 0},
        {"MODIFEM", T::Character, 50, 0},  {"DSNRIDEDIS", T::Character, 20, 0}, {"CODAMINQ", T::Numeric, 11, 0},
        {"QUAT_X", T::Numeric, 20, 6},     {"QUAT_Y", T::Numeric, 20, 6},     {"LOGRAD_X", T::Numeric, 20, 6},
        {"LOGRAD_Y", T::Numeric, 20, 6},   {"OBS_ARQUIV", T::Character, 60, 0},
    };
    ASSERT_EQ(file.fields().size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const auto &[name, type, width, decimals] = expected.at(i);
        SCOPED_TRACE(name);
        EXPECT_EQ(file.fields().at(i), DbfField({QString::fromLatin1(name), type, width, decimals}));
    }
    // fields() is exactly what the file got when no template existed.
    EXPECT_EQ(OlderSprayingExport::fields(), file.fields());
}

TEST_P(OlderSprayingExportTest, ARowCarriesItsValuesNamesLabelsAndPoints)
{
    ASSERT_EQ(OlderSprayingExport::write(db(), marchResult(7), QStringLiteral("100"), bin(), target()), 7);
    DbfReader file(target());
    // Every row of the statement lands in the file.
    EXPECT_EQ(file.rowCount(), 7);

    // The rows in the statement's order, each with its running number and address outcome.
    QList<Row> rows;
    // COD is a running number from 1 in file order.
    qint64 cod = 0;
    while (file.next()) {
        EXPECT_EQ(file.value(QStringLiteral("COD")).toLongLong(), ++cod);
        rows.append({file.value(QStringLiteral("SEQBOLE")).toString(), file.value(QStringLiteral("OBS_ARQUIV")).toString(),
                     file.value(QStringLiteral("LOGRAD_X"))});
    }
    // The string order of seqbole puts "1A7" before the "3..." codes. 3D57 gets no outcome because
    // it was never looked up.
    const QList<std::tuple<QString, QString, QVariant>> expected{
        {"1A7", "NÃO ENCONTRADO", QVariant()},          {"3A57", "EXATO", 601000.5},
        {"3A58", "NÃO ENCONTRADO", QVariant()},         {"3A59", "NÃO ENCONTRADO", QVariant()},
        {"3B57", "APROXIMADO", 601009.0},               {"3C57", "APROXIMADO", 601015.0},
        {"3D57", "", QVariant()},
    };
    ASSERT_EQ(rows.size(), expected.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const auto &[seqbole, outcome, x] = expected.at(i);
        SCOPED_TRACE(seqbole.toStdString());
        EXPECT_EQ(rows.at(i).seqbole, seqbole);
        EXPECT_EQ(rows.at(i).outcome, outcome);
        // Null-ness is compared first, since a null QVariant converts to 0.0 and would hide a
        // missing point.
        EXPECT_EQ(rows.at(i).x.isNull(), x.isNull());
        if (!x.isNull()) {
            EXPECT_DOUBLE_EQ(rows.at(i).x.toDouble(), x.toDouble());
        }
    }

    // 3A57 whole.
    DbfReader again(target());
    ASSERT_TRUE(again.next());
    ASSERT_TRUE(again.next());
    // Captures the reader by reference, so after later next() calls it reads whichever row is
    // current.
    const auto v = [&again](const char *name) { return again.value(QString::fromLatin1(name)); };
    EXPECT_EQ(v("SEQBOLE").toString(), QStringLiteral("3A57"));
    EXPECT_EQ(v("DES_OPER").toString(), QStringLiteral("OPERAÇÃO MARÇO"));
    EXPECT_EQ(v("NUMINCA").toLongLong(), 9);
    EXPECT_EQ(v("NUMBOLE").toLongLong(), 57);
    EXPECT_EQ(v("NUM_IDTO_O").toLongLong(), 4);
    EXPECT_EQ(v("NRIDEDIS").toLongLong(), 3000);
    EXPECT_EQ(v("AREAABRG").toLongLong(), 31);
    EXPECT_EQ(v("DATBORR").toDate(), QDate(2019, 3, 4));
    EXPECT_EQ(v("AGESANI").toLongLong(), 11);
    EXPECT_EQ(v("SEMEPID").toString(), QStringLiteral("SE 10/2019"));
    EXPECT_EQ(v("CATBOLE").toString(), QStringLiteral("AM"));
    EXPECT_EQ(v("NUMSUPE").toLongLong(), 12);
    EXPECT_TRUE(v("NUMSITU").isNull());
    EXPECT_EQ(v("NUMDIGI").toLongLong(), 13);
    EXPECT_EQ(v("DATDIGI").toDate(), QDate(2019, 3, 5));
    EXPECT_EQ(v("EMIRELA").toDate(), QDate(2019, 3, 7));
    EXPECT_EQ(v("CODCADASTR").toLongLong(), 55);
    EXPECT_EQ(v("MODIF_POR").toLongLong(), 14);
    EXPECT_TRUE(v("CODCADINQ").isNull());
    EXPECT_EQ(v("CODAMP").toString(), QStringLiteral("A0001"));
    EXPECT_EQ(v("CODAMPINQ").toString(), QString());
    EXPECT_EQ(v("NUMQUAT").toString(), QStringLiteral("00012"));
    EXPECT_EQ(v("NOMEPROP").toString(), QStringLiteral("MARIA SILVA"));
    EXPECT_EQ(v("CODLOGR").toLongLong(), 500);
    EXPECT_EQ(v("SEQLOGR").toLongLong(), 1);
    EXPECT_EQ(v("TIPOLOGR").toString(), QStringLiteral("RUA"));
    EXPECT_EQ(v("DESLOGR").toString(), QStringLiteral("DAS FLORES"));
    EXPECT_EQ(v("NUMENDE").toLongLong(), 10);
    EXPECT_EQ(v("NUMAPTO").toString(), QStringLiteral("CASA 2"));
    EXPECT_DOUBLE_EQ(v("QUACARG").toDouble(), 2.5);
    EXPECT_EQ(v("PROUTIL").toString(), QStringLiteral("DELTAMETRINA - SC"));
    EXPECT_EQ(v("UNIBORR").toLongLong(), 0);
    EXPECT_TRUE(v("MOTIREC").isNull());
    EXPECT_EQ(v("OBSBORR").toString(), QStringLiteral("CÃO BRAVO"));
    EXPECT_EQ(v("SITUAC_BOL").toLongLong(), 0);
    EXPECT_EQ(v("DSAREA").toString(), QStringLiteral("ÁREA TRINTA E UM"));
    EXPECT_EQ(v("NOMEAGENTE").toString(), QStringLiteral("ana agente"));
    EXPECT_EQ(v("DSCATBOLE").toString(), QStringLiteral("AM - Amostral"));
    EXPECT_EQ(v("NOMESUPER").toString(), QStringLiteral("bruno supervisor"));
    EXPECT_EQ(v("NOMEDIGITO").toString(), QStringLiteral("carla digitadora"));
    EXPECT_EQ(v("NOMEMODIF").toString(), QStringLiteral("davi"));
    // The modification time is written as text, day first, into a character field.
    EXPECT_EQ(v("MODIFEM").toString(), QStringLiteral("06/03/2019 10:20:30"));
    EXPECT_EQ(v("DSNRIDEDIS").toString(), QStringLiteral("3000 - D.S. LESTE"));
    EXPECT_EQ(v("CODAMINQ").toLongLong(), 8);
    // The block point. 3D57 gets the same one further down, because its "12" meets block "00012".
    EXPECT_DOUBLE_EQ(v("QUAT_X").toDouble(), -49.25);
    EXPECT_DOUBLE_EQ(v("QUAT_Y").toDouble(), -16.5);
    EXPECT_DOUBLE_EQ(v("LOGRAD_X").toDouble(), 601000.5);
    EXPECT_DOUBLE_EQ(v("LOGRAD_Y").toDouble(), 8150000.25);
    EXPECT_EQ(v("OBS_ARQUIV").toString(), QStringLiteral("EXATO"));

    // 3D57 ("12" as typed) meets the block "00012"; without an address it has no address point.
    while (again.next() && again.value(QStringLiteral("SEQBOLE")).toString() != QLatin1String("3D57")) {
    }
    ASSERT_EQ(v("SEQBOLE").toString(), QStringLiteral("3D57"));
    EXPECT_DOUBLE_EQ(v("QUAT_X").toDouble(), -49.25);
    EXPECT_TRUE(v("LOGRAD_X").isNull());
    EXPECT_TRUE(v("LOGRAD_Y").isNull());
    EXPECT_TRUE(v("CODLOGR").isNull());
    EXPECT_EQ(v("OBS_ARQUIV").toString(), QString());
}

TEST_P(OlderSprayingExportTest, NamesAndLabelsFollowTheRowsDistrictAndCategory)
{
    ASSERT_EQ(OlderSprayingExport::write(db(), marchResult(7), QStringLiteral("100"), bin(), target()), 7);
    DbfReader file(target());
    ASSERT_TRUE(file.next());
    // 1A7: district 1000, category "AM", agent 21 of district 1000; area 5 is not in the street base.
    EXPECT_EQ(file.value(QStringLiteral("SEQBOLE")).toString(), QStringLiteral("1A7"));
    EXPECT_EQ(file.value(QStringLiteral("DSNRIDEDIS")).toString(), QStringLiteral("1000 - D.S. NORTE"));
    EXPECT_EQ(file.value(QStringLiteral("NOMEAGENTE")).toString(), QStringLiteral("zeca agente"));
    EXPECT_EQ(file.value(QStringLiteral("DSAREA")).toString(), QString());
    EXPECT_TRUE(file.value(QStringLiteral("QUAT_X")).isNull());
}

// districtLabel accepts a number or numeric text and pads the code to four digits, so 0 becomes
// "0000 - CCZ". Unknown codes, null and non-numeric text all give an empty label.
TEST_P(OlderSprayingExportTest, DistrictAndCategoryLabels)
{
    const QList<std::pair<QVariant, QString>> districts{
        {0, "0000 - CCZ"},          {3000, "3000 - D.S. LESTE"}, {QStringLiteral("9000"), "9000 - D.S. SUDESTE"},
        {1000, "1000 - D.S. NORTE"}, {9999, ""},                 {1500, ""},
        {QVariant(), ""},           {QStringLiteral("x"), ""},
    };
    for (const auto &[code, label] : districts) {
        SCOPED_TRACE(code.toString().toStdString());
        EXPECT_EQ(OlderSprayingExport::districtLabel(code), label);
    }
    // A category outside the list gets no label.
    execSql(db(), QStringLiteral("update zk740051 set catbole = 'XX' where numbole = 57"));
    execSql(db(), QStringLiteral("update zk740051 set catbole = 'CPC' where numbole = 58"));
    ASSERT_EQ(OlderSprayingExport::write(db(), marchResult(7), QStringLiteral("100"), bin(), target()), 7);
    DbfReader file(target());
    QMap<QString, QString> labels;
    while (file.next())
        labels.insert(file.value(QStringLiteral("SEQBOLE")).toString(), file.value(QStringLiteral("DSCATBOLE")).toString());
    EXPECT_EQ(labels.value(QStringLiteral("3A57")), QString());
    EXPECT_EQ(labels.value(QStringLiteral("3A58")), QStringLiteral("CPC - Cão positivo C"));
    EXPECT_EQ(labels.value(QStringLiteral("1A7")), QStringLiteral("AM - Amostral"));
}

// The first write makes an empty template in Bin and fills the working table, and the user's file
// is a byte-for-byte copy of that working table.
TEST_P(OlderSprayingExportTest, MakesTheTemplateOnceAndKeepsTheWorkingTable)
{
    ASSERT_FALSE(QFileInfo::exists(OlderSprayingExport::templatePath(bin())));
    ASSERT_EQ(OlderSprayingExport::write(db(), marchResult(7), QStringLiteral("100"), bin(), target()), 7);
    {
        DbfReader original(OlderSprayingExport::templatePath(bin()));
        EXPECT_EQ(original.fields(), OlderSprayingExport::fields());
        EXPECT_EQ(original.rowCount(), 0);
        DbfReader working(OlderSprayingExport::workingPath(bin()));
        EXPECT_EQ(working.rowCount(), 7);
    }
    // Both hold owners' names and addresses.
    EXPECT_EQ(vetra::test::modeOf(target()), vetra::test::ownerOnlyFile);
    EXPECT_EQ(vetra::test::modeOf(OlderSprayingExport::workingPath(bin())), vetra::test::ownerOnlyFile);
    QFile user(target());
    ASSERT_TRUE(user.open(QIODevice::ReadOnly));
    QFile working(OlderSprayingExport::workingPath(bin()));
    ASSERT_TRUE(working.open(QIODevice::ReadOnly));
    EXPECT_EQ(user.readAll(), working.readAll());
}

// When a template is present, its fields decide the file. A field no column feeds (EXTRA) stays
// empty, and fields the template lacks are not written.
TEST_P(OlderSprayingExportTest, FollowsTheTemplateOfTheBinFolder)
{
    ASSERT_TRUE(QDir().mkpath(bin()));
    {
        vetra::files::DbfWriter original(OlderSprayingExport::templatePath(bin()),
                                         {DbfField::integer(QStringLiteral("COD"), 5), DbfField::character(QStringLiteral("SEQBOLE"), 10),
                                          DbfField::character(QStringLiteral("EXTRA"), 4),
                                          DbfField::character(QStringLiteral("OBS_ARQUIV"), 60)});
        // Closing writes the template out before write reads it.
        original.close();
    }
    ASSERT_EQ(OlderSprayingExport::write(db(), marchResult(7), QStringLiteral("100"), bin(), target()), 7);
    DbfReader file(target());
    QStringList names;
    for (const DbfField &f : file.fields())
        names << f.name;
    EXPECT_EQ(names, (QStringList{"COD", "SEQBOLE", "EXTRA", "OBS_ARQUIV"}));
    ASSERT_TRUE(file.next());
    ASSERT_TRUE(file.next());
    // Even with COD only 5 wide, the running number still fits: 2 for the second row.
    EXPECT_EQ(file.value(QStringLiteral("COD")).toLongLong(), 2);
    EXPECT_EQ(file.value(QStringLiteral("SEQBOLE")).toString(), QStringLiteral("3A57"));
    EXPECT_EQ(file.value(QStringLiteral("EXTRA")).toString(), QString());
    EXPECT_EQ(file.value(QStringLiteral("OBS_ARQUIV")).toString(), QStringLiteral("EXATO"));
}

// The callback runs once per row with the running count and the address looked up. The pointer is
// null for a house with no lookup, shown here as "-".
TEST_P(OlderSprayingExportTest, ReportsEachRowAndEachAddressLookedUp)
{
    QList<qint64> done;
    QStringList outcomes;
    OlderSprayingExport::write(db(), marchResult(7), QStringLiteral("100"), bin(), target(),
                               [&](qint64 n, const vetra::spraying::GeocodedHouse *address) {
                                   done << n;
                                   outcomes << (address ? address->outcome : QStringLiteral("-"));
                               });
    EXPECT_EQ(done, (QList<qint64>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(outcomes, (QStringList{"NÃO ENCONTRADO", "EXATO", "NÃO ENCONTRADO", "NÃO ENCONTRADO", "APROXIMADO",
                                     "APROXIMADO", "-"}));
}

// A result with no statement still writes a file with the default fields and no rows, and returns
// 0.
TEST_P(OlderSprayingExportTest, NoStatementWritesATableWithoutRows)
{
    EXPECT_EQ(OlderSprayingExport::write(db(), OlderSearchResult{}, QStringLiteral("100"), bin(), target()), 0);
    DbfReader file(target());
    EXPECT_EQ(file.fields(), OlderSprayingExport::fields());
    EXPECT_EQ(file.rowCount(), 0);
}

// Each of four failures (unknown table, missing column, a value too wide for its template field,
// no Bin folder) throws, and the earlier file keeps its bytes.
TEST_P(OlderSprayingExportTest, AFailureLeavesTheUsersFileAsItWas)
{
    // An earlier file of that name stays whole when the next export fails.
    QFile earlier(target());
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("anterior");
    earlier.close();
    const auto untouched = [this] {
        QFile f(target());
        return f.open(QIODevice::ReadOnly) && f.readAll() == "anterior";
    };

    // A statement the database refuses.
    OlderSearchResult broken = marchResult(7);
    broken.sql.replace(QStringLiteral("from zk740052 a"), QStringLiteral("from zk740052_nenhuma a"));
    EXPECT_THROW(OlderSprayingExport::write(db(), broken, QStringLiteral("100"), bin(), target()), vetra::db::DbError);
    EXPECT_TRUE(untouched());

    // A statement without a column the file needs.
    OlderSearchResult narrow = marchResult(7);
    narrow.sql.replace(QStringLiteral("a.codamp as codamp,"), QString());
    EXPECT_THROW(OlderSprayingExport::write(db(), narrow, QStringLiteral("100"), bin(), target()), vetra::db::DbError);
    EXPECT_TRUE(untouched());

    // A value that does not fit its field in the template.
    ASSERT_TRUE(QDir().mkpath(bin()));
    {
        // A 2-wide integer field cannot hold district 3000, so writing throws FileError.
        vetra::files::DbfWriter original(OlderSprayingExport::templatePath(bin()),
                                         {DbfField::integer(QStringLiteral("NRIDEDIS"), 2)});
        original.close();
    }
    EXPECT_THROW(OlderSprayingExport::write(db(), marchResult(7), QStringLiteral("100"), bin(), target()),
                 vetra::files::FileError);
    EXPECT_TRUE(untouched());

    // No Bin folder can be made where a file stands: no template.
    const QString blocked = dir.filePath(QStringLiteral("arquivo"));
    QFile stand(blocked);
    ASSERT_TRUE(stand.open(QIODevice::WriteOnly));
    stand.close();
    EXPECT_THROW(OlderSprayingExport::write(db(), marchResult(7), QStringLiteral("100"), blocked + QStringLiteral("/Bin"),
                                            target()),
                 vetra::files::FileError);
    EXPECT_TRUE(untouched());
}

// When the target is a folder, or sits in a folder that does not exist, the export throws
// FileError, the folder stays a folder, and no file is left behind.
TEST_P(OlderSprayingExportTest, ATargetThatCannotBeWrittenLeavesNoFile)
{
    // A folder holds the file's name: the table cannot be put in place.
    const QString taken = dir.filePath(QStringLiteral("ocupado.dbf"));
    ASSERT_TRUE(QDir().mkpath(taken));
    EXPECT_THROW(OlderSprayingExport::write(db(), marchResult(7), QStringLiteral("100"), bin(), taken),
                 vetra::files::FileError);
    EXPECT_TRUE(QFileInfo(taken).isDir());
    // A folder that does not exist.
    const QString nowhere = dir.filePath(QStringLiteral("nenhuma/saida.dbf"));
    EXPECT_THROW(OlderSprayingExport::write(db(), marchResult(7), QStringLiteral("100"), bin(), nowhere),
                 vetra::files::FileError);
    EXPECT_FALSE(QFileInfo::exists(nowhere));
    // Entries of type Files only, so the Bin folder made along the way does not count here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

// Each export test runs once per engine.
INSTANTIATE_TEST_SUITE_P(Engines, OlderSprayingExportTest, vetra::test::allEngines(), vetra::test::engineName);

// ---- The screen ---------------------------------------------------------------------------------

class OlderExportScreen : public vetra::test::ScreenDbTest
{
protected:
    QTemporaryDir home;
    QByteArray formerHome;

    void SetUp() override
    {
        ScreenDbTest::SetUp();
        addExportFixture(db());
        // The previous value is kept so that TearDown can restore it. A null value means the
        // variable was unset, which TearDown then unsets again.
        formerHome = qgetenv("VETRA_HOME");
        qputenv("VETRA_HOME", home.path().toUtf8());
    }
    void TearDown() override
    {
        if (formerHome.isNull())
            qunsetenv("VETRA_HOME");
        else
            qputenv("VETRA_HOME", formerHome);
        ScreenDbTest::TearDown();
    }

    // Clicks "&Exportar..." and names the file in the save dialog.
    void exportAs(TfrmExportacaoBorrifacao &screen, const QString &typed)
    {
        vetra::test::whenModalShown([&](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->objectName(), QStringLiteral("sdlPrincipal"));
            EXPECT_EQ(dialog->nameFilters(), QStringList{QStringLiteral("*.dbf")});
            vetra::test::chooseFile(dialog, home.filePath(typed));
        });
        // BitBtn3 is the "&Exportar..." button.
        QTest::mouseClick(screen.BitBtn3, Qt::LeftButton);
    }
};

TEST_P(OlderExportScreen, ShowsItsFields)
{
    TfrmExportacaoBorrifacao screen;
    show(screen);
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Exportação da dados."));
    // The default tolerance is "100", the same value the direct write tests pass.
    EXPECT_EQ(w<QLineEdit>(&screen, "Aproximacao")->text(), QStringLiteral("100"));
    for (const char *name : {"CoordX", "CoordY", "Observacao"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(w<QLineEdit>(&screen, name)->isReadOnly());
        EXPECT_EQ(w<QLineEdit>(&screen, name)->parentWidget(), w<QGroupBox>(&screen, "PEndereco"));
    }
    EXPECT_EQ(w<QPushButton>(&screen, "BitBtn3")->text(), QStringLiteral("&Exportar..."));
    EXPECT_EQ(w<QPushButton>(&screen, "BitBtn1")->text(), QStringLiteral("&Sair"));
    EXPECT_NE(w<QProgressBar>(&screen, "GaugePrincipal"), nullptr);
    EXPECT_NE(w<QLabel>(&screen, "lblContagem"), nullptr);
    // BitBtn1 is "&Sair", and it closes the screen.
    QTest::mouseClick(screen.BitBtn1, Qt::LeftButton);
    EXPECT_FALSE(screen.isVisible());
}

// The registry opens the screen by class name. The callback hands the search result over before
// the screen runs modally, and the modal handler records what arrived, then closes it.
TEST_P(OlderExportScreen, TheRegistryHandsTheSearchResultOver)
{
    vetra::framework::ScreenRegistry registry;
    vetra::spraying::registerOlderExportScreens(registry);
    const OlderSearchResult handed = marchResult(7);
    QString seen;
    qint64 rows = -1;
    vetra::test::whenModalShown([&](QWidget *modal) {
        auto *screen = qobject_cast<TfrmExportacaoBorrifacao *>(modal);
        ASSERT_NE(screen, nullptr);
        seen = screen->result().sql;
        rows = screen->result().rows;
        QTest::mouseClick(screen->BitBtn1, Qt::LeftButton);
    });
    ASSERT_TRUE(registry.open(QStringLiteral("TfrmExportacaoBorrifacao"), nullptr,
                              [&handed](QWidget *screen) { vetra::framework::handOver(screen, handed); }));
    EXPECT_EQ(seen, handed.sql);
    EXPECT_EQ(rows, 7);
}

// A named file is exported with one info box, a count label of "7 de 7.", and a progress bar whose
// maximum and value are both 7.
TEST_P(OlderExportScreen, ExportsWithProgressAndSaysSo)
{
    TfrmExportacaoBorrifacao screen;
    vetra::framework::handOver(&screen, marchResult(7));
    show(screen);
    exportAs(screen, QStringLiteral("geocodificado"));
    EXPECT_EQ(recorder->texts(Kind::Info), QStringList{QStringLiteral("Operação concluída!")});
    EXPECT_TRUE(recorder->texts(Kind::Error).isEmpty());
    EXPECT_EQ(screen.lblContagem->text(), QStringLiteral("7 de 7."));
    EXPECT_EQ(screen.GaugePrincipal->maximum(), 7);
    EXPECT_EQ(screen.GaugePrincipal->value(), 7);
    // The last address looked up (3C57) is what the working fields show.
    EXPECT_EQ(screen.Observacao->text(), QStringLiteral("APROXIMADO"));
    // Coordinates are shown with six decimals.
    EXPECT_EQ(screen.CoordX->text(), QStringLiteral("601015.000000"));
    EXPECT_EQ(screen.CoordY->text(), QStringLiteral("8150015.000000"));
    // "geocodificado" was typed without an extension, so ".dbf" was added.
    DbfReader file(home.filePath(QStringLiteral("geocodificado.dbf")));
    EXPECT_EQ(file.fields().size(), 50);
    EXPECT_EQ(file.rowCount(), 7);
    // The template and the working table in the program's Bin.
    EXPECT_TRUE(QFileInfo::exists(home.filePath(QStringLiteral("Bin/BorrifacaoOriginal.dbf"))));
    EXPECT_TRUE(QFileInfo::exists(home.filePath(QStringLiteral("Bin/Borrifacao.dbf"))));
}

// A tolerance of 1 turns the two approximate houses into not found, because their nearest
// neighbours are 2 and 3 away, while the exact house stays exact.
TEST_P(OlderExportScreen, TheToleranceTypedIsTheOneUsed)
{
    TfrmExportacaoBorrifacao screen;
    vetra::framework::handOver(&screen, marchResult(7));
    show(screen);
    screen.Aproximacao->setText(QStringLiteral("1"));
    exportAs(screen, QStringLiteral("estreito.dbf"));
    DbfReader file(home.filePath(QStringLiteral("estreito.dbf")));
    QMap<QString, QString> outcomes;
    while (file.next())
        outcomes.insert(file.value(QStringLiteral("SEQBOLE")).toString(), file.value(QStringLiteral("OBS_ARQUIV")).toString());
    // 3B57 (11) and 3C57 (12) are 2 and 3 from their neighbours.
    EXPECT_EQ(outcomes.value(QStringLiteral("3A57")), QStringLiteral("EXATO"));
    EXPECT_EQ(outcomes.value(QStringLiteral("3B57")), QStringLiteral("NÃO ENCONTRADO"));
    EXPECT_EQ(outcomes.value(QStringLiteral("3C57")), QStringLiteral("NÃO ENCONTRADO"));
}

// One screen exports three times. "um" gets ".dbf", while "dois.dbf" and "tres.DBF" are left
// alone, so the extension check ignores case.
TEST_P(OlderExportScreen, AddsTheExtensionOnlyWhenMissing)
{
    TfrmExportacaoBorrifacao screen;
    vetra::framework::handOver(&screen, marchResult(7));
    show(screen);
    for (const QString &typed : {QStringLiteral("um"), QStringLiteral("dois.dbf"), QStringLiteral("tres.DBF")}) {
        SCOPED_TRACE(typed.toStdString());
        exportAs(screen, typed);
    }
    // Sorted by name, which is why "dois.dbf" comes first.
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files, QDir::Name),
              (QStringList{"dois.dbf", "tres.DBF", "um.dbf"}));
    EXPECT_EQ(recorder->texts(Kind::Info).size(), 3);
}

// With nothing handed over, the screen still exports a file with no rows and reports success.
TEST_P(OlderExportScreen, NothingHandedExportsNoRows)
{
    TfrmExportacaoBorrifacao screen;
    show(screen);
    exportAs(screen, QStringLiteral("vazio"));
    EXPECT_EQ(recorder->texts(Kind::Info), QStringList{QStringLiteral("Operação concluída!")});
    DbfReader file(home.filePath(QStringLiteral("vazio.dbf")));
    EXPECT_EQ(file.rowCount(), 0);
}

// A statement without codamp shows the single error box, no info box, and leaves no target file.
TEST_P(OlderExportScreen, AFailureSaysSoAndLeavesNoFile)
{
    TfrmExportacaoBorrifacao screen;
    OlderSearchResult broken = marchResult(7);
    broken.sql.replace(QStringLiteral("a.codamp as codamp,"), QString());
    vetra::framework::handOver(&screen, broken);
    show(screen);
    exportAs(screen, QStringLiteral("falha"));
    EXPECT_EQ(recorder->texts(Kind::Error), QStringList{QStringLiteral("Um erro ocorreu.\rA operação não pode ser concluída.")});
    EXPECT_TRUE(recorder->texts(Kind::Info).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(home.filePath(QStringLiteral("falha.dbf"))));

    // A Bin that cannot hold the template: the same box, no file.
    recorder->clear();
    QFile blocker(home.filePath(QStringLiteral("Bin")));
    // Bin from the first attempt is removed, and a plain file takes its name, so no template can
    // be made there.
    QDir(home.filePath(QStringLiteral("Bin"))).removeRecursively();
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A good result is handed over again, so the only thing that can fail is Bin.
    vetra::framework::handOver(&screen, marchResult(7));
    exportAs(screen, QStringLiteral("sem_modelo"));
    EXPECT_EQ(recorder->texts(Kind::Error), QStringList{QStringLiteral("Um erro ocorreu.\rA operação não pode ser concluída.")});
    EXPECT_FALSE(QFileInfo::exists(home.filePath(QStringLiteral("sem_modelo.dbf"))));
}

// Cancelling the save dialog shows no message and creates neither the target nor the working
// table.
TEST_P(OlderExportScreen, ACancelledDialogWritesNothing)
{
    TfrmExportacaoBorrifacao screen;
    vetra::framework::handOver(&screen, marchResult(7));
    show(screen);
    vetra::test::whenModalShown([](QWidget *modal) { static_cast<QDialog *>(modal)->reject(); });
    QTest::mouseClick(screen.BitBtn3, Qt::LeftButton);
    EXPECT_TRUE(recorder->entries().isEmpty());
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files), QStringList());
    EXPECT_FALSE(QFileInfo::exists(home.filePath(QStringLiteral("Bin/Borrifacao.dbf"))));
}

INSTANTIATE_TEST_SUITE_P(Engines, OlderExportScreen, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
