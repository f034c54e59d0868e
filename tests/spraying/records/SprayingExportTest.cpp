// The copies of the spraying tables into dBase files, on both engines: every column with its
// field type, the values read back through our dBase reader, the file name rule, the progress,
// and a failed copy leaving the file that was there untouched.

#include "support/FileModes.h"
#include "support/StaffFixture.h"
#include "support/TestDatabase.h"

#include "platform/db/DbError.h"
#include "platform/files/DbfReader.h"
#include "platform/files/FileError.h"
#include "spraying/records/SprayingExport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using vetra::files::DbfField;
using vetra::files::DbfReader;
using vetra::spraying::SprayingExport;
using vetra::spraying::SprayingTable;
using vetra::test::execSql;

namespace {

// Copies spraying tables into dBase files on every engine and reads them back through the dBase
// reader. `SetUp` seeds two categories, two bulletins and two houses: one fully filled row and one
// sparse row per table, so each test sees both values and blanks. `copy` turns a bare name in the
// temporary directory into the export path, writes the chosen table there, and returns the path.
// `layout` renders the field list as comparable text. The tests cover the mapping from declared
// SQL types to dBase fields, the extension rule, values with nulls, truncation, progress reports,
// and a failed write that leaves the earlier file in place.
class SprayingExportTest : public vetra::test::DbTest
{
protected:
    QTemporaryDir dir;

    void SetUp() override
    {
        DbTest::SetUp();
        // Category 1 fills the inserter columns, so their values can be read back from the file.
        execSql(db(), QStringLiteral("insert into Borrifacao_Categoria (id_Borrifacao_Categoria, nome, descricao, ind_ativacao,"
                                     " inseridoPor, inseridoEm) values (1, 'AM - AMOSTRAL', :d, 'ATIVO', 7, :em)"),
                {{QStringLiteral("d"), QStringLiteral("Borrifação em área amostral")},
                 {QStringLiteral("em"), QDateTime(QDate(2026, 3, 2), QTime(14, 5, 9))}});
        // Category 2 has a 300-character description, longer than the 254-wide field, and no
        // inserter, so those columns export empty.
        execSql(db(), QStringLiteral("insert into Borrifacao_Categoria (id_Borrifacao_Categoria, nome, descricao, ind_ativacao)"
                                     " values (2, 'DE - DENÚNCIA', :d, 'INATIVO')"),
                {{QStringLiteral("d"), QString(300, QLatin1Char('x'))}});
        // Bulletin 57 fills every column the bulletin test reads.
        execSql(db(), QStringLiteral("insert into zk740051 (numbole, num_idto_oper, nridedis, areabrg, datborr, agesani, semepid,"
                                     " catbole, numsupe, numsitu, numdigi, datdigi, id_Borrifacao_Categoria, id_intercorrencia,"
                                     " outra_intercorrencia) values (57, 4, 3000, 12, :dt, 101, 'SE 10/2026', 'AM', 102, 0, 7,"
                                     " :dg, 1, 1, 'Chuva forte à tarde')"),
                {{QStringLiteral("dt"), QDateTime(QDate(2026, 3, 4), QTime(0, 0))},
                 {QStringLiteral("dg"), QDateTime(QDate(2026, 3, 5), QTime(9, 30, 15))}});
        // Bulletin 1 has only its keys, so its other columns export as blanks.
        execSql(db(), QStringLiteral("insert into zk740051 (numbole, num_idto_oper, nridedis) values (1, 5, 1000)"));
        // House `3A57` is a worked house with a load, a product and a typing time.
        execSql(db(), QStringLiteral("insert into zk740052 (seqbole, numbole, num_idto_oper, nridedis, numquat, nomprop, codlogr,"
                                     " tiplogr, deslogr, numende, quacarg, proutil, uniborr, SituacaoBoletim, nrsetctm, datdigi)"
                                     " values ('3A57', 57, 4, 3000, '00012', 'JOSÉ DA CONCEIÇÃO', 4711, 'R', 'DAS ACÁCIAS', 25,"
                                     " 2.5, 'DELTAMETRINA - SC', 2, 0, 3, :dg)"),
                {{QStringLiteral("dg"), QDateTime(QDate(2026, 3, 5), QTime(9, 31))}});
        // House `3B57` has a reason and situation 1 but no load, so `quacarg` reads back as null.
        execSql(db(), QStringLiteral("insert into zk740052 (seqbole, numbole, num_idto_oper, nridedis, motirec, SituacaoBoletim)"
                                     " values ('3B57', 57, 4, 3000, 1, 1)"));
    }

    QString copy(SprayingTable table, const QString &name)
    {
        // `sprayingExportPath` appends `.dbf` when the name lacks it, so `"casas"` becomes
        // `casas.dbf` in the temporary directory.
        const QString path = vetra::spraying::sprayingExportPath(dir.filePath(name));
        SprayingExport(db(), table).write(path);
        return path;
    }

    static QStringList layout(const DbfReader &reader)
    {
        QStringList list;
        for (const DbfField &f : reader.fields())
            list << QStringLiteral("%1 %2 %3.%4").arg(f.name).arg(QChar(char(f.type))).arg(f.width).arg(f.decimals);
        return list;
    }
};

TEST(SprayingExportColumns, DeclaredTypesOfBothEngines)
{
    struct Case
    {
        const char *declared;
        const char *expected;
    };
    // Text wider than 254, and `TEXT` or `bytea`, is capped at `C 254`. Numeric widths are the
    // precision plus one, plus one more with decimals: `NUMERIC(8,2)` becomes `N 10.2` and
    // `numeric(5)` becomes `N 6.0`.
    const Case cases[] = {
        {"INTEGER", "N 11.0"},          {"integer", "N 11.0"},
        {"SMALLINT", "N 6.0"},          {"bigint", "N 20.0"},
        {"VARCHAR(80)", "C 80.0"},      {"character varying(10)", "C 10.0"},
        {"VARCHAR(255)", "C 254.0"},    {"TEXT", "C 254.0"},
        {"DOUBLE PRECISION", "N 20.6"}, {"real", "N 20.6"},
        {"NUMERIC(8,2)", "N 10.2"},     {"numeric(5)", "N 6.0"},
        {"DATE", "D 8.0"},              {"DATETIME", "C 19.0"},
        {"timestamp without time zone", "C 19.0"}, {"boolean", "L 1.0"},
        {"bytea", "C 254.0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.declared);
        const auto column = SprayingExport::columnFor(QStringLiteral("numbole"), QString::fromLatin1(c.declared));
        // The field name is upper-cased from the column name given.
        EXPECT_EQ(column.field.name, QStringLiteral("NUMBOLE"));
        EXPECT_EQ(QStringLiteral("%1 %2.%3").arg(QChar(char(column.field.type))).arg(column.field.width).arg(column.field.decimals),
                  QString::fromLatin1(c.expected));
        // The `dateTime` flag is set exactly for the `C 19.0` columns, which are `DATETIME` and
        // the timestamp type.
        EXPECT_EQ(column.dateTime, QString::fromLatin1(c.expected) == QStringLiteral("C 19.0"));
    }
}

TEST(SprayingExportColumns, TheExtensionIsAppendedOnlyWhenMissing)
{
    EXPECT_EQ(vetra::spraying::sprayingExportPath(QStringLiteral("/tmp/boletins")), QStringLiteral("/tmp/boletins.dbf"));
    // An existing extension is recognised regardless of case, and nothing is appended.
    EXPECT_EQ(vetra::spraying::sprayingExportPath(QStringLiteral("/tmp/boletins.dbf")), QStringLiteral("/tmp/boletins.dbf"));
    EXPECT_EQ(vetra::spraying::sprayingExportPath(QStringLiteral("/tmp/BOLETINS.DBF")), QStringLiteral("/tmp/BOLETINS.DBF"));
}

TEST_P(SprayingExportTest, BulletinsWithEveryColumnAndValue)
{
    DbfReader reader(copy(SprayingTable::Bulletins, QStringLiteral("boletins")));
    // The written file is readable by its owner only.
    EXPECT_EQ(vetra::test::modeOf(reader.path()), vetra::test::ownerOnlyFile);
    // Datetime columns such as `DATBORR` and `DATDIGI` become 19-character text fields rather than
    // `D` fields.
    EXPECT_EQ(layout(reader),
              (QStringList{"NUMBOLE N 11.0", "NUM_IDTO_O N 11.0", "NRIDEDIS N 11.0", "AREABRG N 11.0",
                           "DATBORR C 19.0", "AGESANI N 11.0", "SEMEPID C 40.0", "CATBOLE C 10.0", "NUMSUPE N 11.0",
                           "NUMSITU N 11.0", "NUMDIGI N 11.0", "DATDIGI C 19.0", "EMIRELA C 19.0",
                           // Cut to their first ten characters; the second CODCADASTR gives way to a number.
                           "CODCADASTR N 11.0", "MODIFICADO N 11.0", "MODIFICADI C 19.0", "ID_BORRIFA N 11.0",
                           "CODCADAST1 N 11.0", "ID_INTERCO N 11.0", "OUTRA_INTE C 254.0", "NUMDIST N 11.0"}));
    EXPECT_EQ(reader.rowCount(), 2);
    // Rows are keyed by bulletin number, so the check does not depend on the order rows are read.
    QMap<qint64, QVariantMap> rows;
    while (reader.next()) {
        QVariantMap row;
        for (const char *name : {"num_idto_oper", "nridedis", "areabrg", "datborr", "semepid", "catbole", "datdigi",
                                 "emirela", "id_Borrifacao_Categoria", "id_intercorrencia", "outra_intercorrencia", "numdist"})
            row.insert(QString::fromLatin1(name), reader.value(QString::fromLatin1(name)));
        rows.insert(reader.value(QStringLiteral("numbole")).toLongLong(), row);
    }
    ASSERT_EQ(rows.keys(), (QList<qint64>{1, 57}));
    const QVariantMap &b = rows[57];
    EXPECT_EQ(b["num_idto_oper"].toLongLong(), 4);
    EXPECT_EQ(b["nridedis"].toLongLong(), 3000);
    EXPECT_EQ(b["areabrg"].toLongLong(), 12);
    // Datetimes are written as day/month/year with seconds, including midnight.
    EXPECT_EQ(b["datborr"].toString(), QStringLiteral("04/03/2026 00:00:00"));
    EXPECT_EQ(b["semepid"].toString(), QStringLiteral("SE 10/2026"));
    EXPECT_EQ(b["catbole"].toString(), QStringLiteral("AM"));
    EXPECT_EQ(b["datdigi"].toString(), QStringLiteral("05/03/2026 09:30:15"));
    // An unset datetime reads back as an empty text, while an unset number such as `numdist` reads
    // back as null.
    EXPECT_EQ(b["emirela"].toString(), QString());
    EXPECT_EQ(b["id_Borrifacao_Categoria"].toLongLong(), 1);
    EXPECT_EQ(b["id_intercorrencia"].toLongLong(), 1);
    EXPECT_EQ(b["outra_intercorrencia"].toString(), QStringLiteral("Chuva forte à tarde"));
    EXPECT_TRUE(b["numdist"].isNull());
    const QVariantMap &empty = rows[1];
    EXPECT_EQ(empty["nridedis"].toLongLong(), 1000);
    EXPECT_TRUE(empty["areabrg"].isNull());
    // On the sparse bulletin, a blank number is null and a blank datetime is an empty text.
    EXPECT_EQ(empty["datborr"].toString(), QString());
}

TEST_P(SprayingExportTest, HousesWithNumbersTextsAndBlanks)
{
    SprayingExport houses(db(), SprayingTable::Houses);
    // The row count is known before anything is written.
    EXPECT_EQ(houses.rowCount(), 2);
    QList<qint64> progress;
    const QString path = vetra::spraying::sprayingExportPath(dir.filePath(QStringLiteral("casas")));
    // `write` returns the number of rows written, and with two rows the progress callback is
    // called once, with 2.
    EXPECT_EQ(houses.write(path, [&](qint64 rows) { progress << rows; }), 2);
    EXPECT_EQ(progress, QList<qint64>{2});

    DbfReader reader(path);
    EXPECT_EQ(reader.fields().size(), 24);
    // The floating-point load column has 6 decimals, so 2.5 survives the round trip.
    EXPECT_EQ(reader.fields().at(reader.fieldIndex(QStringLiteral("quacarg"))).decimals, 6);
    EXPECT_EQ(reader.fields().at(reader.fieldIndex(QStringLiteral("nrsetctm"))).width, 6);
    QMap<QString, QVariantMap> rows;
    while (reader.next()) {
        QVariantMap row;
        for (const QString &name : {QStringLiteral("numquat"), QStringLiteral("nomprop"), QStringLiteral("codlogr"),
                                    QStringLiteral("deslogr"), QStringLiteral("quacarg"), QStringLiteral("proutil"),
                                    QStringLiteral("uniborr"), QStringLiteral("motirec"), QStringLiteral("SituacaoBoletim"),
                                    QStringLiteral("nrsetctm"), QStringLiteral("datdigi"), QStringLiteral("codamp")})
            row.insert(name, reader.value(name));
        // Houses are keyed by their `seqbole` text.
        rows.insert(reader.text(QStringLiteral("seqbole")), row);
    }
    ASSERT_EQ(rows.keys(), (QStringList{"3A57", "3B57"}));
    const QVariantMap &worked = rows["3A57"];
    // `numquat` keeps its leading zeros, so it is exported as text.
    EXPECT_EQ(worked["numquat"].toString(), QStringLiteral("00012"));
    EXPECT_EQ(worked["nomprop"].toString(), QStringLiteral("JOSÉ DA CONCEIÇÃO"));
    EXPECT_EQ(worked["codlogr"].toLongLong(), 4711);
    EXPECT_EQ(worked["deslogr"].toString(), QStringLiteral("DAS ACÁCIAS"));
    EXPECT_DOUBLE_EQ(worked["quacarg"].toDouble(), 2.5);
    EXPECT_EQ(worked["proutil"].toString(), QStringLiteral("DELTAMETRINA - SC"));
    EXPECT_EQ(worked["uniborr"].toLongLong(), 2);
    // A null `motirec` stays null, while a `SituacaoBoletim` of 0 reads 0, so zero and blank stay
    // distinct.
    EXPECT_TRUE(worked["motirec"].isNull());
    EXPECT_EQ(worked["SituacaoBoletim"].toLongLong(), 0);
    EXPECT_EQ(worked["nrsetctm"].toLongLong(), 3);
    EXPECT_EQ(worked["datdigi"].toString(), QStringLiteral("05/03/2026 09:31:00"));
    EXPECT_EQ(worked["codamp"].toString(), QString());
    const QVariantMap &closed = rows["3B57"];
    EXPECT_TRUE(closed["quacarg"].isNull());
    EXPECT_EQ(closed["motirec"].toLongLong(), 1);
    EXPECT_EQ(closed["SituacaoBoletim"].toLongLong(), 1);
}

TEST_P(SprayingExportTest, CategoriesWithTheDescriptionCutToTheField)
{
    DbfReader reader(copy(SprayingTable::Categories, QStringLiteral("categorias")));
    // `mid(1, 3)` skips the id column and checks the three text fields.
    EXPECT_EQ(layout(reader).mid(1, 3), (QStringList{"NOME C 100.0", "DESCRICAO C 254.0", "IND_ATIVAC C 15.0"}));
    QStringList rows;
    while (reader.next())
        rows << QStringLiteral("%1|%2|%3|%4|%5|%6")
                    .arg(reader.value(QStringLiteral("id_Borrifacao_Categoria")).toLongLong())
                    .arg(reader.text(QStringLiteral("nome")), reader.text(QStringLiteral("descricao")).left(30),
                         reader.text(QStringLiteral("ind_ativacao")))
                    .arg(reader.value(QStringLiteral("inseridoPor")).toLongLong())
                    .arg(reader.text(QStringLiteral("inseridoEm")));
    rows.sort();
    EXPECT_EQ(rows, (QStringList{"1|AM - AMOSTRAL|Borrifação em área amostral|ATIVO|7|02/03/2026 14:05:09",
                                 "2|DE - DENÚNCIA|" + QString(30, QLatin1Char('x')) + "|INATIVO|0|"}));
    DbfReader again(dir.filePath(QStringLiteral("categorias.dbf")));
    while (again.next()) {
        if (again.value(QStringLiteral("id_Borrifacao_Categoria")).toLongLong() == 2) {
            // The 300-character description was stored cut to the field's 254 characters.
            EXPECT_EQ(again.text(QStringLiteral("descricao")), QString(254, QLatin1Char('x')));
        }
    }
}

TEST_P(SprayingExportTest, AnEmptyTableGivesItsColumnsWithoutRows)
{
    // With every house deleted, the file still carries all 24 fields and no rows.
    execSql(db(), QStringLiteral("delete from zk740052"));
    DbfReader reader(copy(SprayingTable::Houses, QStringLiteral("vazio")));
    EXPECT_EQ(reader.rowCount(), 0);
    EXPECT_EQ(reader.fields().size(), 24);
}

TEST_P(SprayingExportTest, AReplacedFileAndAFailedCopyThatLeavesTheOldOne)
{
    const QString path = copy(SprayingTable::Houses, QStringLiteral("casas"));
    EXPECT_EQ(DbfReader(path).rowCount(), 2);
    execSql(db(), QStringLiteral("insert into zk740052 (seqbole, numbole, num_idto_oper, nridedis, SituacaoBoletim)"
                                 " values ('3C57', 57, 4, 3000, 1)"));
    // Writing again to the same name replaces the file, which now holds the third house.
    EXPECT_EQ(DbfReader(copy(SprayingTable::Houses, QStringLiteral("casas"))).rowCount(), 3);

    // A load too wide for its field stops the copy at that row.
    execSql(db(), QStringLiteral("update zk740052 set quacarg = -1e30 where seqbole = '3C57'"));
    // The write throws `FileError` instead of writing a partial file.
    EXPECT_THROW(SprayingExport(db(), SprayingTable::Houses).write(path), vetra::files::FileError);
    // The earlier file with its 3 rows is still readable.
    EXPECT_EQ(DbfReader(path).rowCount(), 3);
    // Apart from `casas.dbf`, no other file, hidden ones included, is left in the directory.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"casas.dbf"});
}

INSTANTIATE_TEST_SUITE_P(Engines, SprayingExportTest, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
