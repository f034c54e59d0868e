// The territorial frame: the district list, the coverage areas of a district, and the load of
// the coverage areas from the dBase table abrangcs.

#include "support/RegisterScreenFixture.h"

#include "platform/db/DbError.h"
#include "platform/files/DbfWriter.h"
#include "platform/files/FileError.h"
#include "platform/ui/ConversionError.h"
#include "registers/records/territory/CoverageAreaImport.h"
#include "registers/records/territory/HealthDistricts.h"
#include "registers/territory/TfrmAreaAbrang.h"
#include "registers/territory/TfrmDistrito.h"
#include "support/DbfBytes.h"

#include <QComboBox>
#include <QListWidget>
#include <QTableView>
#include <QTemporaryDir>

using vetra::files::DbfField;

namespace {

class Districts : public vetra::test::RegisterScreenTest
{
protected:
    // Inserts one coverage area straight into zk740030, without the screen, so a test can set the
    // table's state before it opens a screen or runs the load; the values bind in order to p0 to
    // p4.
    void addArea(int district, int number, const QString &name, const QString &former, double size)
    {
        exec(QStringLiteral("insert into zk740030 (nridedis, nrideaab, dsideaab, nrantaab, tmideaab) "
                             "values (:p0, :p1, :p2, :p3, :p4)"),
             {district, number, name, former, size});
    }
    // Reads the table back sorted by district and then by area, so comparisons do not depend on
    // insertion order; each entry is one row with its fields joined by '|', and a null size shows
    // as an empty last field, as in "1000|1|JARDIM DAS ACÁCIAS|011|".
    QStringList areas()
    {
        return rows(QStringLiteral("select nridedis, nrideaab, dsideaab, nrantaab, tmideaab from zk740030 "
                                   "order by nridedis, nrideaab"));
    }
    // Reads what the screen's grid shows, not what the table holds: each row's cells as text
    // joined by '|', for example "2|POSTO VILA LESTE|302|15".
    QStringList gridRows()
    {
        QAbstractItemModel *m = vetra::test::child<QTableView>(screen(), QStringLiteral("dbgQuarteirao"))->model();
        QStringList out;
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < m->columnCount(); ++c)
                cells << m->index(r, c).data().toString();
            out << cells.join(u'|');
        }
        return out;
    }
    QComboBox *districtList() { return vetra::test::child<QComboBox>(screen(), QStringLiteral("cbxDsidedis")); }
    // Picks an item as the user does, with the keyboard from the top of the list.
    void chooseDistrict(int index)
    {
        // Home first puts the current index at 0, so the loop presses Down exactly index times;
        // for example, index 2 takes two presses and reaches "3000 - D. S. LESTE", because this
        // list starts at 1000.
        QComboBox *list = districtList();
        list->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(list, Qt::Key_Home);
        for (int i = list->currentIndex(); i < index; ++i)
            QTest::keyClick(list, Qt::Key_Down);
    }

    // An abrangcs table with its rows in the order given (not sorted).
    QString writeAbrangcs(const QList<QVariantList> &rowsOfFile,
                          const QList<DbfField> &fields = {DbfField::integer(QStringLiteral("cddist"), 1),
                                                           DbfField::integer(QStringLiteral("cdnebu"), 4),
                                                           DbfField::character(QStringLiteral("dsarea"), 40),
                                                           DbfField::character(QStringLiteral("cdold"), 3),
                                                           DbfField::numeric(QStringLiteral("area"), 10, 2)})
    {
        // Every call writes to the same abrangcs.dbf path in m_dir, which is also the path
        // AMissingTableIsAFileError expects to be absent.
        const QString path = m_dir.filePath(QStringLiteral("abrangcs.dbf"));
        vetra::files::DbfWriter writer(path, fields);
        for (const QVariantList &row : rowsOfFile)
            writer.appendRow(row);
        // The writer is closed before its path is handed to the load.
        writer.close();
        return path;
    }
    QString sampleFile()
    {
        // The rows are deliberately out of key order: (7,12) comes first and (1,1) last, and the
        // last row has a null area; the load is expected to sort them and to leave that size null.
        return writeAbrangcs({{7, 12, QStringLiteral("CENTRO DE SAÚDE RIO CLARO"), QStringLiteral("071"), 12.4},
                              {1, 3, QStringLiteral("VILA NORTE"), QStringLiteral("013"), 7.6},
                              {1, 1, QStringLiteral("JARDIM DAS ACÁCIAS"), QStringLiteral("011"), QVariant()}});
    }

    // A temporary directory for each fixture object, so the files of one test are not seen by
    // another.
    QTemporaryDir m_dir;
};

// Ten items: the central level 0000 and the nine districts, whose codes are the thousands 1000 to
// 9000.
TEST_P(Districts, TheDistrictScreenListsTheCentralLevelAndTheNineDistricts)
{
    open<TfrmDistrito>();
    EXPECT_EQ(screen()->windowTitle(), QStringLiteral("001 - Distrito Sanitário"));
    QListWidget *list = vetra::test::child<QListWidget>(screen(), QStringLiteral("lbxDistrito"));
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    EXPECT_EQ(items, QStringList({"0000 - NEBU CENTRAL", "1000 - D. S. NORTE", "2000 - D. S. SUL", "3000 - D. S. LESTE",
                                  "4000 - D. S. OESTE", "5000 - D. S. CENTRO", "6000 - D. S. NOROESTE",
                                  "7000 - D. S. NORDESTE", "8000 - D. S. SUDOESTE", "9000 - D. S. SUDESTE"}));
    // Help leaves the screen open; only Sair hides it.
    click(QStringLiteral("bitAjuda"));
    EXPECT_TRUE(screen()->isVisible());
    click(QStringLiteral("bitSair"));
    EXPECT_FALSE(screen()->isVisible());
}

// The code is the number in front of " - ". The text after it does not matter ("0000 - NÍVEL
// CENTRAL NEBU" gives 0). An empty item is not read as 0 but throws ConversionError.
TEST_P(Districts, TheCodeOfAnItemIsTheNumberBeforeTheDash)
{
    const struct
    {
        const char *item;
        int code;
    } cases[] = {{"0000 - NÍVEL CENTRAL NEBU", 0}, {"1000 - D. S. NORTE", 1000}, {"9000 - D. S. SUDESTE", 9000}};
    for (const auto &c : cases)
        EXPECT_EQ(vetra::registers::HealthDistricts::code(QString::fromUtf8(c.item)), c.code) << c.item;
    EXPECT_THROW(vetra::registers::HealthDistricts::code(QString()), vetra::ui::ConversionError);
}

TEST_P(Districts, ConsultarUnlocksTheListAndADistrictShowsItsAreasInOrder)
{
    // Area 12 is seeded before area 2 in district 3000, so the grid's order can only come from the
    // screen sorting by number.
    addArea(3000, 12, QStringLiteral("CENTRO DE SAÚDE SOL NASCENTE"), QStringLiteral("312"), 40);
    addArea(3000, 2, QStringLiteral("POSTO VILA LESTE"), QStringLiteral("302"), 15);
    addArea(1000, 1, QStringLiteral("POSTO NORTE"), QStringLiteral("101"), 9);
    open<TfrmAreaAbrang>();
    EXPECT_EQ(screen()->windowTitle(), QStringLiteral("ZK74102   -   Área de Abrangência"));
    // Unlike the district screen, this list has nine items and no central level; it begins at
    // 1000.
    EXPECT_EQ(districtList()->count(), 9);
    EXPECT_EQ(districtList()->itemText(0), QStringLiteral("1000 - D. S. NORTE"));
    EXPECT_FALSE(districtList()->isEnabled());
    EXPECT_FALSE(vetra::test::child<QTableView>(screen(), QStringLiteral("dbgQuarteirao"))->isEnabled());
    EXPECT_FALSE(button(QStringLiteral("bitImportar"))->isEnabled());

    // Consultar unlocks the list and the grid and disables itself; Importar stays disabled before
    // and after.
    click(QStringLiteral("bitConsultar"));
    EXPECT_TRUE(districtList()->isEnabled());
    EXPECT_TRUE(vetra::test::child<QTableView>(screen(), QStringLiteral("dbgQuarteirao"))->isEnabled());
    EXPECT_FALSE(button(QStringLiteral("bitConsultar"))->isEnabled());
    EXPECT_FALSE(button(QStringLiteral("bitImportar"))->isEnabled());

    chooseDistrict(2);
    EXPECT_EQ(districtList()->currentText(), QStringLiteral("3000 - D. S. LESTE"));
    // Area 2 comes before area 12, so the order is numeric; a text sort would put "12" first.
    EXPECT_EQ(gridRows(), QStringList({"2|POSTO VILA LESTE|302|15", "12|CENTRO DE SAÚDE SOL NASCENTE|312|40"}));
    QAbstractItemModel *m = vetra::test::child<QTableView>(screen(), QStringLiteral("dbgQuarteirao"))->model();
    QStringList titles;
    for (int c = 0; c < m->columnCount(); ++c)
        titles << m->headerData(c, Qt::Horizontal).toString();
    // Four columns; the district is not one of them, since it is the list's choice.
    EXPECT_EQ(titles, QStringList({"Código", "Descrição", "Cód. Ant.", "Dimensão"}));

    chooseDistrict(0);
    EXPECT_EQ(gridRows(), QStringList({"1|POSTO NORTE|101|9"}));
    // Index 8 is 9000, which has no areas: the grid is empty and no message is shown.
    chooseDistrict(8);
    EXPECT_TRUE(gridRows().isEmpty());
    EXPECT_TRUE(messages.entries().isEmpty());
}

// The load, on both engines: rows in the order of district and area, the district digit times
// 1000, sizes as whole numbers.
class AreaImport : public Districts
{
};

TEST_P(AreaImport, LoadsTheAreasInDistrictAndAreaOrder)
{
    // run returns the number of rows it inserted. Worked through the sample file: the rows are
    // sorted to (1,1), (1,3), (7,12); district digits 1 and 7 become 1000 and 7000; sizes 7.6 and
    // 12.4 become 8 and 12; the null size stays null.
    EXPECT_EQ(vetra::registers::CoverageAreaImport::run(db(), sampleFile()), 3);
    EXPECT_EQ(areas(), QStringList({"1000|1|JARDIM DAS ACÁCIAS|011|", "1000|3|VILA NORTE|013|8",
                                    "7000|12|CENTRO DE SAÚDE RIO CLARO|071|12"}));
}

// No transaction: rows before the first failing insert stay. Were the file's own order used,
// the clash on its first row would leave nothing.
TEST_P(AreaImport, StopsAtTheFirstClashKeepingTheRowsBefore)
{
    // The key (7000,12) is the file's first row but the last after sorting, so (1000,1) and
    // (1000,3) go in before the clash.
    addArea(7000, 12, QStringLiteral("JÁ CARREGADA"), QStringLiteral("000"), 1);
    const QString file = sampleFile();
    try {
        vetra::registers::CoverageAreaImport::run(db(), file);
        ADD_FAILURE() << "the clash was not reported";
    } catch (const vetra::db::DbError &e) {
        // The failure is the database's key violation, not a file error.
        EXPECT_TRUE(e.isKeyViolation()) << e.what();
    }
    // The seeded row keeps its own values; the file's row did not replace it.
    EXPECT_EQ(areas(), QStringList({"1000|1|JARDIM DAS ACÁCIAS|011|", "1000|3|VILA NORTE|013|8",
                                    "7000|12|JÁ CARREGADA|000|1"}));

    // A second run meets the key at its first row.
    EXPECT_THROW(vetra::registers::CoverageAreaImport::run(db(), file), vetra::db::DbError);
    // The second run fails on (1000,1), which is already stored, so nothing is added and the count
    // stays 3.
    EXPECT_EQ(areas().size(), 3);
}

// The table is read whole before the first insert (to order it), and a value that does not fit
// its column refuses it there: nothing is inserted, and the error names the row and the field.
// Fields wider than the usual ones let the file hold what a damaged one could.
TEST_P(AreaImport, AValueThatDoesNotFitItsColumnRefusesTheTable)
{
    // cddist with 12 digits and 2 decimals, and cdnebu with 12 digits, can hold fractions and
    // values past the column limits; dsarea and cdold are wider than the 40 and 3 characters the
    // load accepts.
    const QList<DbfField> wide{DbfField::numeric(QStringLiteral("cddist"), 12, 2), DbfField::integer(QStringLiteral("cdnebu"), 12),
                               DbfField::character(QStringLiteral("dsarea"), 50), DbfField::character(QStringLiteral("cdold"), 10),
                               DbfField::numeric(QStringLiteral("area"), 12, 2)};
    // Each case holds the raw bytes written into one field and the start of the message expected;
    // the limits in the messages are the ones the load reports for each column.
    const struct
    {
        const char *field;
        QByteArray bytes;
        const char *refused;
    } cases[] = {
        {"cddist", "nan", "Valor inválido \"nan\""},
        {"cddist", "1e300", "Valor \"1e300\" fora do limite de -32 a 32"},
        {"cddist", "99999999999", "Valor \"99999999999\" fora do limite de -32 a 32"},
        {"cdnebu", "32768", "Valor \"32768\" fora do limite de -32768 a 32767"},
        {"area", "inf", "Valor inválido \"inf\""},
        {"area", "1e300", "Valor \"1e300\" fora do limite de -9007199254740992 a 9007199254740992"},
        {"dsarea", QByteArray("VILA\0NORTE", 10), "Caractere de controle no texto"},
        {"dsarea", "VILA\r\nNORTE", "Caractere de controle no texto"},
        {"dsarea", QByteArray(41, 'A'), "Texto com mais de 40 caracteres"},
        {"cdold", "0123", "Texto com mais de 3 caracteres"},
    };
    for (const auto &c : cases) {
        // The bytes are traced in hex because some cases contain NUL, CR and LF.
        SCOPED_TRACE(std::string(c.field) + " " + c.bytes.toHex().toStdString());
        const QString file = writeAbrangcs({{1, 1, QStringLiteral("JARDIM DAS ACÁCIAS"), QStringLiteral("011"), 3.2},
                                            {1, 3, QStringLiteral("VILA NORTE"), QStringLiteral("013"), 7.6},
                                            {7, 12, QStringLiteral("RIO CLARO"), QStringLiteral("071"), 12.4}},
                                           wide);
        // The file is rewritten for each case, then one field of row index 1 is overwritten; the
        // message counts that row as registro 2.
        vetra::test::setDbfBytes(file, 1, QString::fromLatin1(c.field), c.bytes);
        try {
            vetra::registers::CoverageAreaImport::run(db(), file);
            ADD_FAILURE() << "the row was not refused";
        } catch (const vetra::files::FileError &e) {
            // The message names the reason, the field, the row and the file path, in that order.
            EXPECT_EQ(e.message().toStdString(), QStringLiteral("%1 no campo %2, registro 2, do arquivo %3.")
                                                     .arg(QString::fromUtf8(c.refused), QLatin1String(c.field), file)
                                                     .toStdString());
        }
        // Row 1 is valid and comes before the bad row in sorted order, yet nothing is stored,
        // because the whole table is checked before the first insert.
        EXPECT_TRUE(areas().isEmpty());
    }

    // The same table with every value in its limits loads whole.
    const QString file = writeAbrangcs({{32, 32767, QString(40, u'Á'), QStringLiteral("999"), 12.5}}, wide);
    EXPECT_EQ(vetra::registers::CoverageAreaImport::run(db(), file), 1);
    EXPECT_EQ(areas(), QStringList{QStringLiteral("32000|32767|") + QString(40, u'Á') + QStringLiteral("|999|13")});
}

TEST_P(AreaImport, AMissingTableIsAFileError)
{
    // Nothing was written into this test's m_dir, so the path does not exist; the result is a
    // FileError and the table stays empty.
    EXPECT_THROW(vetra::registers::CoverageAreaImport::run(db(), m_dir.filePath(QStringLiteral("abrangcs.dbf"))),
                 vetra::files::FileError);
    EXPECT_TRUE(areas().isEmpty());
}

// The screen tests run only on Sqlite; the load runs on every engine that allEngines yields.
INSTANTIATE_TEST_SUITE_P(Sqlite, Districts, ::testing::Values(vetra::db::Engine::Sqlite), vetra::test::engineName);
INSTANTIATE_TEST_SUITE_P(Engines, AreaImport, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
