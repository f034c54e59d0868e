// Result entry (041) through its widgets, on both engines: the queue tree, picking and finding a
// sample, the 0/1/2/3-row block cases and what Gravar writes for them, the block lists chosen with
// the mouse through their drop-downs, a method changed by keyboard and the batches that go with
// their method, the counter-proof reference lookup, the NDN questions, the technique-not-performed
// fill, moving on with carried dates, a second Gravar with and without changes, the end of a
// laboratory code, each refused Gravar or search in the field it names, a failing save, a save
// over what another workstation changed since the sample was read, and a district user.

#include "support/CanineFixture.h"
#include "support/IntakeWidgets.h"
#include "support/Keyboard.h"
#include "support/MessageRecorder.h"
#include "support/ScreenTest.h"

#include "lab_results/entry/EntryScreens.h"
#include "lab_results/entry/TfrmResultadoKolv.h"
#include "lab_results/records/results/ResultEntry.h"

#include "framework/ScreenRegistry.h"
#include "framework/Session.h"
#include "platform/db/DbError.h"
#include "platform/ui/DateEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

#include <functional>

using vetra::canine_survey::BulletinKey;
namespace entryMessage = vetra::lab_results::entryMessage;
using Button = vetra::ui::MessageService::Button;

namespace {

// The inquiry of every bulletin, sample and exam written here, and the session inquiry the screen
// works on.
constexpr int kInca = 12;
// Shown to a district user both when the screen is opened and when a screen already open is saved.
const QString kRefusedAccess = QStringLiteral("Acesso permitido somente ao laboratório e ao nível central.");

// Five received bulletins in two districts, two of them not waiting, plus batches 1 (E-01, method
// 2) and 2 (D-01, method 1). The tests read methods 1 and 2 as DPP and ELISA, results 1, 2 and 5
// as NE, PO and TR, and materials 1 and 2 as Soro and the bulletins' "Sangue Total (DPP)".
class ResultEntryScreen : public vetra::test::CanineDbTest
{
protected:
    void SetUp() override
    {
        CanineDbTest::SetUp();
        // Matches kInca, the inquiry every row below is written under.
        vetra::framework::session().vNumInca = QString::number(kInca);
        // Laboratory code K1 of district 3000: bulletins 101 (two samples) and 102 (counter-proof);
        // K2: bulletin 110; district 1000, K0: bulletin 150.
        received(3000, 101, {QStringLiteral("3A1010"), QStringLiteral("3A1011")}, 1, QStringLiteral("K1"));
        received(3000, 102, {QStringLiteral("3A1020")}, 1, QStringLiteral("K1"), QStringLiteral("CP"));
        received(3000, 110, {QStringLiteral("3A1100")}, 2, QStringLiteral("K2"));
        received(1000, 150, {QStringLiteral("1A1500")}, 3, QStringLiteral("K0"));
        // Not waiting: released, and not received.
        received(3000, 120, {QStringLiteral("3A1200")}, 4, QStringLiteral("K3"));
        // confamostra 'S' makes 3A1200 released, so it is absent from the tree and a search for it
        // fails.
        execSql(db(), QStringLiteral("update zk740042 set confamostra = 'S' where codamostra = '3A1200'"));
        // No laboratory code: the bulletin counts as not received, and 3A1300 never appears.
        received(3000, 130, {QStringLiteral("3A1300")}, 5, QVariant());
        // Batch ids 1 and 2 show up in the saved rows. ELISA offers E-01 and DPP offers D-01.
        execSql(db(), QStringLiteral("insert into lote_exame (Id_lote_exame, Numero_lote, id_tipo_metodo_exame, ind_inativo) "
                                     "values (1, 'E-01', 2, 'LIBERADO'), (2, 'D-01', 1, 'LIBERADO')"));
    }

    // Adds a bulletin with its protocol and laboratory code, then sets its category and material
    // 2. The category is AM unless given; CP marks the counter-proof. Block 1 shows material 2 as
    // "Sangue Total (DPP)". Each sample gets the dog name REX, which the tree shows as "code -
    // REX".
    void received(int district, int number, const QStringList &samples, const QVariant &numproto, const QVariant &codlab,
                  const QString &category = QStringLiteral("AM"))
    {
        const BulletinKey k{kInca, district, number};
        addBulletin(k, numproto, {}, codlab);
        execSql(db(), QStringLiteral("update zk740041 set catboletim = :c, tipomat = 2 where numinca = :i and "
                                     "numdistrito = :d and numboletim = :b"),
                {{QStringLiteral("c"), category}, {QStringLiteral("i"), kInca}, {QStringLiteral("d"), district},
                 {QStringLiteral("b"), number}});
        for (const QString &code : samples) {
            addSample(k, code);
            execSql(db(), QStringLiteral("update zk740042 set nomecao = 'REX' where codamostra = :c"),
                    {{QStringLiteral("c"), code}});
        }
    }
    // Stores an exam row with an explicit identifier, so tests can predict that new rows continue
    // after the highest one. The district comes from the code through districtOfSample. Material 2
    // and 1 May 2026 are the defaults the date checks rely on.
    void exam(int id, const QString &code, int bulletin, int method, int result, int material = 2,
              const QDate &date = QDate(2026, 5, 1))
    {
        execSql(db(),
                QStringLiteral("insert into exame (Id_exame, Codamostra, Numboletim, Numdistrito, Numinca, "
                               "Id_Tipo_resultado, Id_tipo_metodo_exame, Id_tipo_amostra, Dtresultamostra) values "
                               "(:id, :c, :b, :d, :i, :r, :m, :mat, :dt)"),
                {{QStringLiteral("id"), id}, {QStringLiteral("c"), code}, {QStringLiteral("b"), bulletin},
                 {QStringLiteral("d"), vetra::lab_results::districtOfSample(code)}, {QStringLiteral("i"), kInca},
                 {QStringLiteral("r"), result}, {QStringLiteral("m"), method}, {QStringLiteral("mat"), material},
                 {QStringLiteral("dt"), QDateTime(date, QTime(0, 0))}});
    }
    // The sample's exam rows as "id:method/result" (or another column than the result), by identifier.
    QStringList exams(const QString &code, const QString &column = QStringLiteral("Id_Tipo_resultado"))
    {
        QStringList out;
        // A null column reads as 0 through toInt, so a row without a batch shows as e.g. "1:1/0".
        for (const QVariantList &row : rowsOf(db(), QStringLiteral("select Id_exame, Id_tipo_metodo_exame, %1 from exame "
                                                                   "where Codamostra = :c order by Id_exame").arg(column),
                                              {{QStringLiteral("c"), code}}))
            out << QStringLiteral("%1:%2/%3").arg(row.value(0).toInt()).arg(row.value(1).toInt()).arg(row.value(2).toInt());
        return out;
    }
    // Batches 3 "DPPLAB01" (DPP) and 4 "ELILAB01" (ELISA), both released; both methods offered for
    // the bulletins' material and for "Soro".
    void kitBatches()
    {
        // Ids 3 and 4 follow the setup's batches 1 and 2, so each method then offers two batches,
        // e.g. ELISA offers E-01 and ELILAB01.
        execSql(db(), QStringLiteral("insert into lote_exame (Id_lote_exame, Numero_lote, id_tipo_metodo_exame, ind_inativo) "
                                     "values (3, 'DPPLAB01', 1, 'LIBERADO'), (4, 'ELILAB01', 2, 'LIBERADO')"));
        execSql(db(), QStringLiteral("insert into tipo_metodo_exame_tipo_amostra (id_tipo_metodo_exame, id_tipo_amostra, "
                                     "numDistrito) values (2, 2, 0), (1, 1, 0)"));
    }
    // The sample's exam rows as "id:method/batch", by identifier.
    QStringList examBatches(const QString &code) { return exams(code, QStringLiteral("Id_lote_exame")); }
    // Every entry of a list in its order, to compare what a list offers.
    QStringList items(const char *name)
    {
        QStringList out;
        for (int i = 0; i < combo(name)->count(); ++i)
            out << combo(name)->itemText(i);
        return out;
    }
    // Loads the sample again from the tree, as a typist coming back to it.
    void reload(const QString &code, const QString &other)
    {
        // Another sample first, so picking the code again is a change of sample and reads it from
        // the database.
        pick(other);
        pick(code);
    }
    // One column of the sample's zk740042 row.
    QVariant sampleValue(const QString &column, const QString &code)
    {
        return scalar(db(), QStringLiteral("select %1 from zk740042 where codamostra = :c").arg(column),
                      {{QStringLiteral("c"), code}});
    }

    // Builds a new screen, replacing and so destroying any earlier one. It waits until the screen
    // is active so keys and focus reach it, and expands the tree so every node can be found and
    // clicked.
    void open()
    {
        screen = std::make_unique<TfrmResultadoKolv>();
        screen->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
        tree()->expandAll();
    }
    template <typename T>
    T *w(const char *name)
    {
        return vetra::test::child<T>(screen.get(), QString::fromLatin1(name));
    }
    QTreeWidget *tree() { return w<QTreeWidget>("trvAmostraDisponivel"); }
    QComboBox *combo(const char *name) { return w<QComboBox>(name); }
    QString shown(const char *name) { return combo(name)->currentText(); }
    QString text(const char *name) { return w<QLineEdit>(name)->text(); }
    // Finds the one node whose text starts with "code - ", e.g. "3A1010 - REX", at any depth. The
    // dash keeps a shorter code from matching a longer one. Zero or several matches fail the
    // assertion and leave this helper.
    void pick(const QString &code)
    {
        const auto found = tree()->findItems(code + QStringLiteral(" - "), Qt::MatchStartsWith | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1) << code.toStdString();
        vetra::test::clickTreeItem(tree(), found.first());
    }
    // Gives the list focus before setting the index, as entering it would, so a refill on entry
    // happens before the choice. An item that is not offered fails with the list's name.
    void choose(const char *name, const QString &item)
    {
        QComboBox *c = combo(name);
        c->setFocus();
        const int index = c->findText(item);
        ASSERT_GE(index, 0) << name << " has no " << item.toStdString();
        c->setCurrentIndex(index);
    }
    // The first block's result and a whole second block, both positive.
    void positiveOnBothBlocks()
    {
        // Block 1's method is not chosen here; callers rely on a stored row or an earlier choice
        // for it.
        choose("dblReslt_1", QStringLiteral("PO"));
        choose("dblMaterialBiologico2", QStringLiteral("Soro"));
        choose("dblMetodo_2", QStringLiteral("ELISA"));
        choose("dblReslt_2", QStringLiteral("PO"));
    }
    // A plain mouse click on Gravar; the messages it causes are read from the recorder.
    void save() { QTest::mouseClick(w<QPushButton>("bmpGravar"), Qt::LeftButton); }
    // Gravar, the question for the next sample answered No: the save says it stored.
    void saveWithNoNext()
    {
        // Cleared and answered before the click, since the next-sample question comes after the
        // save message.
        recorder->clear();
        recorder->answer(Button::No);
        save();
        EXPECT_EQ(recorder->texts(), (QStringList{entryMessage::saved, entryMessage::askNext}));
    }
    // Ticked marks in list order, e.g. {"HETEROGÊNEA", "MOFADA"}.
    QStringList checkedMarks()
    {
        QStringList out;
        auto *list = w<QListWidget>("ltvQualidadeAmostra");
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->checkState() == Qt::Checked)
                out << list->item(i)->text();
        return out;
    }
    // Toggles the item's check state directly. The NDN rule reacts to that change, so a
    // conflicting tick asks its question here.
    void clickMark(const QString &name)
    {
        auto *list = w<QListWidget>("ltvQualidadeAmostra");
        const auto found = list->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        QListWidgetItem *item = found.first();
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }

    // Owned by the fixture. reset() or a new open() destroys the screen, so each case of a table
    // test starts from a fresh one.
    std::unique_ptr<TfrmResultadoKolv> screen;
};

// Renders the tree in pre-order, two spaces per level counted by walking up the parents. A sample
// under district, code and bulletin gets six spaces.
QStringList treeLines(QTreeWidget *tree)
{
    QStringList out;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        int depth = 0;
        for (QTreeWidgetItem *p = (*it)->parent(); p; p = p->parent())
            ++depth;
        out << QString(depth * 2, QLatin1Char(' ')) + (*it)->text(0);
    }
    return out;
}

// Only waiting samples appear, grouped as district, laboratory code, bulletin and sample. 3A1200
// (released) and 3A1300 (no code) are left out.
TEST_P(ResultEntryScreen, TreeHoldsTheWaitingSamplesInFourLevels)
{
    open();
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Lançamento de resultado - Laboratório."));
    const QStringList expected{
        QStringLiteral("Distrito: NORTE"),      QStringLiteral("  Cód. laboratório: K0"), QStringLiteral("    Boletim:150"),
        QStringLiteral("      1A1500 - REX"),   QStringLiteral("Distrito: LESTE"),        QStringLiteral("  Cód. laboratório: K1"),
        QStringLiteral("    Boletim:101"),      QStringLiteral("      3A1010 - REX"),     QStringLiteral("      3A1011 - REX"),
        QStringLiteral("    Boletim:102"),      QStringLiteral("      3A1020 - REX"),     QStringLiteral("  Cód. laboratório: K2"),
        QStringLiteral("    Boletim:110"),      QStringLiteral("      3A1100 - REX")};
    EXPECT_EQ(treeLines(tree()), expected);
    // The screen opens with the keyboard in the sample code.
    EXPECT_EQ(QApplication::focusWidget(), w<QLineEdit>("mkeCodAmostra"));
    EXPECT_EQ(w<QPushButton>("bmpGravar")->text(), QStringLiteral("&Gravar"));
    EXPECT_EQ(w<QPushButton>("BitBtn4")->text(), QStringLiteral("&Limpar lotes"));
    EXPECT_EQ(w<QCheckBox>("ccbSemAmostra")->text(), QStringLiteral("Sem Amostra."));
    EXPECT_EQ(w<QCheckBox>("ccbAmostraDevolvida")->text(), QStringLiteral("Amostra &Devolv."));
    // The quality list in server order, NDN first, nothing ticked.
    auto *marks = w<QListWidget>("ltvQualidadeAmostra");
    // At least two marks, so item(0) exists and NDN is not the only one.
    ASSERT_GE(marks->count(), 2);
    EXPECT_EQ(marks->item(0)->text(), QStringLiteral("NDN"));
    EXPECT_TRUE(checkedMarks().isEmpty());
}

// For 0 to 3 stored exam rows of 3A1010, checks what the two blocks show, what Gravar writes and
// the final-result label. With no stored row, DPP NE and ELISA PO become rows 53 and 54, and the
// label reads "NE + PO : IN".
TEST_P(ResultEntryScreen, BlockCasesByStoredRowsAndWhatGravarWrites)
{
    struct Case
    {
        int stored; // exam rows of 3A1010 before picking it: 50, 51, 52
        QString firstMaterial, firstMethod, firstResult;
        QString secondMaterial, secondMethod, secondResult;
        QStringList rowsAfter;
        QString label;
    };
    const Case cases[] = {
        {0, QStringLiteral("Sangue Total (DPP)"), QString(), QString(), QString(), QString(), QString(),
         {QStringLiteral("53:1/1"), QStringLiteral("54:2/2")}, QStringLiteral("NE + PO : IN")},
        {1, QStringLiteral("Sangue Total (DPP)"), QStringLiteral("DPP"), QStringLiteral("PO"), QString(), QString(), QString(),
         {QStringLiteral("50:1/1"), QStringLiteral("53:2/2")}, QStringLiteral("NE + PO : IN")},
        {2, QStringLiteral("Sangue Total (DPP)"), QStringLiteral("DPP"), QStringLiteral("PO"), QStringLiteral("Soro"),
         QStringLiteral("ELISA"), QStringLiteral("NE"), {QStringLiteral("50:1/1"), QStringLiteral("51:2/2")},
         QStringLiteral("NE + PO : IN")},
        // Three rows: the first two are shown and nothing is written; the rule still runs.
        {3, QStringLiteral("Sangue Total (DPP)"), QStringLiteral("DPP"), QStringLiteral("PO"), QStringLiteral("Soro"),
         QStringLiteral("ELISA"), QStringLiteral("NE"),
         {QStringLiteral("50:1/2"), QStringLiteral("51:2/1"), QStringLiteral("52:2/1")}, QStringLiteral("PO + NE : NE")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        execSql(db(), QStringLiteral("delete from exame"));
        // Another sample's exam: new rows continue after 52.
        exam(52, QStringLiteral("1A1500"), 150, 1, 1);
        // With three rows, 52 is needed for 3A1010 itself, so the other sample's exam is removed
        // first.
        if (c.stored == 3)
            execSql(db(), QStringLiteral("delete from exame"));
        // Stored with material 1 (Soro): block 1 shows the bulletin's material all the same.
        if (c.stored >= 1)
            exam(50, QStringLiteral("3A1010"), 101, 1, 2, 1);
        if (c.stored >= 2)
            exam(51, QStringLiteral("3A1010"), 101, 2, 1, 1);
        if (c.stored >= 3)
            exam(52, QStringLiteral("3A1010"), 101, 2, 1, 1);
        recorder->clear();
        open();
        pick(QStringLiteral("3A1010"));
        EXPECT_EQ(text("mkeCodLab"), QStringLiteral("K1"));
        EXPECT_EQ(text("mkeProtocolo"), QStringLiteral("1"));
        EXPECT_EQ(text("mkeBoletim"), QStringLiteral("101"));
        EXPECT_EQ(text("mkeCodAmostra"), QStringLiteral("3A1010"));
        // With three rows, block 1 shows the stored Soro; with fewer, the case's material.
        EXPECT_EQ(shown("dblMaterialBiologico1"), c.stored == 3 ? QStringLiteral("Soro") : c.firstMaterial);
        EXPECT_EQ(shown("dblMetodo_1"), c.firstMethod);
        EXPECT_EQ(shown("dblReslt_1"), c.firstResult);
        EXPECT_EQ(shown("dblMaterialBiologico2"), c.secondMaterial);
        EXPECT_EQ(shown("dblMetodo_2"), c.secondMethod);
        EXPECT_EQ(shown("dblReslt_2"), c.secondResult);
        // Two stored rows already make a pair, but neither has a final result yet.
        if (c.stored >= 2)
            EXPECT_EQ(w<QLabel>("lblResultadoFinal")->text(), QStringLiteral("3A1010 : Sem Resultado final."));
        else
            EXPECT_TRUE(w<QLabel>("lblResultadoFinal")->text().isEmpty());

        // With three rows nothing is typed; the first two stored rows are what the blocks hold.
        if (c.stored < 3) {
            choose("dblMetodo_1", QStringLiteral("DPP"));
            choose("dblReslt_1", QStringLiteral("NE"));
            choose("dblMaterialBiologico2", QStringLiteral("Soro"));
            choose("dblMetodo_2", QStringLiteral("ELISA"));
            choose("dblReslt_2", QStringLiteral("PO"));
        }
        recorder->answer(Button::No);
        save();
        EXPECT_EQ(exams(QStringLiteral("3A1010")), c.rowsAfter);
        // With three rows the label still follows the first two: "PO + NE : NE" from row 50 (PO)
        // and row 51 (NE).
        EXPECT_EQ(w<QLabel>("lblResultadoFinal")->text(), c.label);
        // The sample's result is the label's last two letters, e.g. "IN" from "NE + PO : IN".
        EXPECT_EQ(sampleValue(QStringLiteral("resultamostra"), QStringLiteral("3A1010")).toString(),
                  c.label.right(2));
        EXPECT_EQ(sampleValue(QStringLiteral("VELDO_resultado_final"), QStringLiteral("3A1010")).toString(), QStringLiteral("4"));
        // With three rows nothing is saved, so only the next-sample question is said.
        const QStringList expectedMessages = c.stored < 3 ? QStringList{entryMessage::saved, entryMessage::askNext}
                                                          : QStringList{entryMessage::askNext};
        EXPECT_EQ(recorder->texts(), expectedMessages);
        // The screen is destroyed and the sample's result columns emptied, so the next case starts
        // unread.
        screen.reset();
        execSql(db(), QStringLiteral("update zk740042 set resultamostra = null, VELDO_resultado_final = null"));
    }
}

// Each choice is made through the list's pop-up. After each one, every choice so far in both
// blocks must still be shown, so a refill of one list cannot wipe another.
TEST_P(ResultEntryScreen, ListsChosenWithTheMouseKeepEveryChoiceAndSaveThem)
{
    struct Step
    {
        const char *list;
        QString item;
    };
    // In typing order, with one change of mind per block; each click goes through the list's
    // own pop-up, as a typist using the mouse does.
    const Step steps[] = {
        {"dblMetodo_1", QStringLiteral("DPP")},        {"dblReslt_1", QStringLiteral("PO")},
        {"dblLote_1", QStringLiteral("D-01")},         {"dblReslt_1", QStringLiteral("NE")},
        {"dblMaterialBiologico2", QStringLiteral("Soro")}, {"dblMetodo_2", QStringLiteral("ELISA")},
        {"dblReslt_2", QStringLiteral("NE")},          {"dblLote_2", QStringLiteral("E-01")},
        {"dblReslt_2", QStringLiteral("PO")},
    };
    open();
    pick(QStringLiteral("3A1011"));
    // Seeded with what block 1 shows on load, so its material is checked from the first step.
    QMap<QString, QString> chosen{{QStringLiteral("dblMaterialBiologico1"), QStringLiteral("Sangue Total (DPP)")}};
    for (const Step &step : steps) {
        SCOPED_TRACE(std::string(step.list) + " " + step.item.toStdString());
        vetra::test::chooseWithMouse(combo(step.list), step.item);
        chosen[QString::fromLatin1(step.list)] = step.item;
        // The choice is taken and every earlier one of both blocks is still shown.
        for (auto it = chosen.cbegin(); it != chosen.cend(); ++it)
            EXPECT_EQ(combo(it.key().toLatin1().constData())->currentText(), it.value()) << it.key().toStdString();
    }

    recorder->answer(Button::No);
    save();
    EXPECT_EQ(recorder->texts(), (QStringList{entryMessage::saved, entryMessage::askNext}));
    // No other exam exists, so the two rows are numbered 1 and 2.
    EXPECT_EQ(exams(QStringLiteral("3A1011")), (QStringList{QStringLiteral("1:1/1"), QStringLiteral("2:2/2")}));
    QStringList rows;
    for (const QVariantList &row : rowsOf(db(), QStringLiteral("select Id_tipo_amostra, Id_lote_exame from exame "
                                                               "where Codamostra = '3A1011' order by Id_exame")))
        rows << QStringLiteral("%1/%2").arg(row.value(0).toInt()).arg(row.value(1).toInt());
    // Material/batch per row: block 1 keeps material 2 with D-01 (batch 2), and block 2 has Soro
    // (1) with E-01 (batch 1).
    EXPECT_EQ(rows, (QStringList{QStringLiteral("2/2"), QStringLiteral("1/1")}));
    // The changes of mind are what was saved: NE first, PO second.
    EXPECT_EQ(w<QLabel>("lblResultadoFinal")->text(), QStringLiteral("NE + PO : IN"));
}

// After a save with DPPLAB01 and ELILAB01, each block's method is changed by keyboard. The list
// must offer only the new method's batches, with none chosen, keep the result, and save the new
// batch. A later save that changes only a mark rewrites both rows with their batches.
TEST_P(ResultEntryScreen, AMethodChangedByKeyboardRenewsTheBatchesAndAMarkOnlySaveKeepsThem)
{
    kitBatches();
    open();
    pick(QStringLiteral("3A1011"));
    choose("dblMetodo_1", QStringLiteral("DPP"));
    choose("dblReslt_1", QStringLiteral("NE"));
    choose("dblLote_1", QStringLiteral("DPPLAB01"));
    choose("dblMaterialBiologico2", QStringLiteral("Soro"));
    choose("dblMetodo_2", QStringLiteral("ELISA"));
    choose("dblReslt_2", QStringLiteral("PO"));
    choose("dblLote_2", QStringLiteral("ELILAB01"));
    recorder->answer(Button::No);
    save();
    // Row 1 is DPP with batch 3 (DPPLAB01); row 2 is ELISA with batch 4 (ELILAB01).
    ASSERT_EQ(examBatches(QStringLiteral("3A1011")), (QStringList{QStringLiteral("1:1/3"), QStringLiteral("2:2/4")}));

    reload(QStringLiteral("3A1011"), QStringLiteral("3A1010"));
    ASSERT_EQ(shown("dblLote_1"), QStringLiteral("DPPLAB01"));
    ASSERT_EQ(shown("dblLote_2"), QStringLiteral("ELILAB01"));
    struct Change
    {
        const char *method, *result, *batch;
        std::function<void(QComboBox *)> keys;
        QString newMethod, keptResult;
        QStringList offered;
    };
    // Down moves block 1 from DPP to ELISA, and typing D on block 2 jumps from ELISA to DPP. Each
    // new method offers its own two batches.
    const Change changes[] = {
        {"dblMetodo_1", "dblReslt_1", "dblLote_1", [](QComboBox *c) { QTest::keyClick(c, Qt::Key_Down); },
         QStringLiteral("ELISA"), QStringLiteral("NE"), {QStringLiteral("E-01"), QStringLiteral("ELILAB01")}},
        {"dblMetodo_2", "dblReslt_2", "dblLote_2", [](QComboBox *c) { QTest::keyClicks(c, QStringLiteral("D")); },
         QStringLiteral("DPP"), QStringLiteral("PO"), {QStringLiteral("D-01"), QStringLiteral("DPPLAB01")}},
    };
    for (const Change &c : changes) {
        SCOPED_TRACE(c.method);
        // Entered with a Tab reason, as the keyboard reaches it.
        combo(c.method)->setFocus(Qt::TabFocusReason);
        c.keys(combo(c.method));
        EXPECT_EQ(shown(c.method), c.newMethod);
        EXPECT_EQ(shown(c.result), c.keptResult);
        // The new method's batches, none chosen: the old one is not the new method's.
        EXPECT_EQ(items(c.batch), c.offered);
        EXPECT_EQ(combo(c.batch)->currentIndex(), -1);
        combo(c.batch)->setFocus(Qt::TabFocusReason);
        // End takes the last batch offered: ELILAB01 for block 1, DPPLAB01 for block 2.
        QTest::keyClick(combo(c.batch), Qt::Key_End);
        EXPECT_EQ(shown(c.batch), c.offered.last());
    }
    saveWithNoNext();
    // Methods and batches swapped: row 1 is ELISA with batch 4, row 2 is DPP with batch 3.
    EXPECT_EQ(examBatches(QStringLiteral("3A1011")), (QStringList{QStringLiteral("1:2/4"), QStringLiteral("2:1/3")}));

    // Loaded again, only a quality mark changed: both rows are written again with their batches.
    reload(QStringLiteral("3A1011"), QStringLiteral("3A1010"));
    clickMark(QStringLiteral("MOFADA"));
    saveWithNoNext();
    EXPECT_EQ(examBatches(QStringLiteral("3A1011")), (QStringList{QStringLiteral("1:2/4"), QStringLiteral("2:1/3")}));
    // The mark is stored once, and two non-null Modificado_em values show that both rows were
    // written again.
    EXPECT_EQ(scalar(db(), QStringLiteral("select count(*) from Exame_Tipo_qualidade_amostra where Codamostra = '3A1011'")).toInt(), 1);
    EXPECT_EQ(scalar(db(), QStringLiteral("select count(*) from exame where Modificado_em is not null")).toInt(), 2);
}

// Batches 3 and 4 are stored on 3A1010 and then blocked, so the lists stop offering them. Whether
// loaded from the tree or by code, and after tabbing through all six lists, they are still shown,
// and a mark-only save writes them unchanged.
TEST_P(ResultEntryScreen, StoredBatchesNoLongerOfferedStayShownAndAreSavedAgain)
{
    kitBatches();
    exam(50, QStringLiteral("3A1010"), 101, 1, 1);
    exam(51, QStringLiteral("3A1010"), 101, 2, 2, 1);
    // Id 50 gets batch 3 and id 51 gets batch 4: DPPLAB01 on the DPP row, ELILAB01 on the ELISA
    // row.
    execSql(db(), QStringLiteral("update exame set Id_lote_exame = Id_exame - 47"));
    execSql(db(), QStringLiteral("update lote_exame set ind_inativo = 'BLOQUEADO' where Id_lote_exame in (3, 4)"));
    const QStringList stored{QStringLiteral("50:1/3"), QStringLiteral("51:2/4")};
    ASSERT_EQ(examBatches(QStringLiteral("3A1010")), stored);
    struct Case
    {
        const char *how;
        std::function<void()> load;
    };
    // The two ways a typist loads a sample: clicking its node, or typing the code and leaving with
    // Enter.
    const Case cases[] = {
        {"from the tree", [this] { pick(QStringLiteral("3A1010")); }},
        {"by its code", [this] { vetra::test::leaveWithEnter(w<QLineEdit>("mkeCodAmostra"), QStringLiteral("3A1010")); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.how);
        open();
        c.load();
        // Passing through every list of both blocks refills it and keeps what it shows.
        for (const char *name : {"dblMetodo_1", "dblReslt_1", "dblLote_1", "dblMetodo_2", "dblReslt_2", "dblLote_2"})
            combo(name)->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(shown("dblLote_1"), QStringLiteral("DPPLAB01"));
        EXPECT_EQ(shown("dblLote_2"), QStringLiteral("ELILAB01"));
        clickMark(QStringLiteral("MOFADA"));
        saveWithNoNext();
        // The blocked batches are written back as they were.
        EXPECT_EQ(examBatches(QStringLiteral("3A1010")), stored);
        screen.reset();
    }
}

// Rows stored with the other method's batch are shown but refused on Gravar, block 1 before block
// 2, and nothing is written until each batch matches its method.
TEST_P(ResultEntryScreen, AStoredBatchOfAnotherMethodIsShownAndRefusedUntilChanged)
{
    kitBatches();
    // Written before the batches followed their method: ELISA read with the DPP batch and back.
    exam(50, QStringLiteral("3A1010"), 101, 2, 1);
    exam(51, QStringLiteral("3A1010"), 101, 1, 2, 1);
    // The same numbering: row 50 (ELISA) gets DPPLAB01 and row 51 (DPP) gets ELILAB01, each the
    // other method's batch.
    execSql(db(), QStringLiteral("update exame set Id_lote_exame = Id_exame - 47"));
    open();
    pick(QStringLiteral("3A1010"));
    EXPECT_EQ(shown("dblLote_1"), QStringLiteral("DPPLAB01"));
    EXPECT_EQ(shown("dblLote_2"), QStringLiteral("ELILAB01"));
    clickMark(QStringLiteral("MOFADA"));
    save();
    // The first message names block 1 and its batch; block 2 is reported only once block 1 is
    // fixed.
    EXPECT_EQ(recorder->texts(), QStringList{entryMessage::batchNotOfMethod(1, QStringLiteral("DPPLAB01"))});
    vetra::test::chooseWithMouse(combo("dblLote_1"), QStringLiteral("ELILAB01"));
    recorder->clear();
    save();
    EXPECT_EQ(recorder->texts(), QStringList{entryMessage::batchNotOfMethod(2, QStringLiteral("ELILAB01"))});
    // Refused, nothing was written.
    EXPECT_EQ(examBatches(QStringLiteral("3A1010")), (QStringList{QStringLiteral("50:2/3"), QStringLiteral("51:1/4")}));
    // No row stamped, no mark stored, and the sample's result date untouched: the refusal comes
    // before any write.
    EXPECT_EQ(scalar(db(), QStringLiteral("select count(*) from exame where Modificado_em is not null")).toInt(), 0);
    EXPECT_EQ(scalar(db(), QStringLiteral("select count(*) from Exame_Tipo_qualidade_amostra")).toInt(), 0);
    EXPECT_TRUE(sampleValue(QStringLiteral("dtresultamostra"), QStringLiteral("3A1010")).isNull());

    vetra::test::chooseWithMouse(combo("dblLote_2"), QStringLiteral("DPPLAB01"));
    saveWithNoNext();
    // With both batches matching, row 50 keeps ELISA with batch 4 and row 51 keeps DPP with batch
    // 3.
    EXPECT_EQ(examBatches(QStringLiteral("3A1010")), (QStringList{QStringLiteral("50:2/4"), QStringLiteral("51:1/3")}));
}

// Gravar clicked with the mouse: each check stops the save in the field it names, its text
// selected for a retype, and nothing is written.
TEST_P(ResultEntryScreen, EachRefusedGravarLeavesTheFocusInItsField)
{
    kitBatches();
    // 3A1011 holds an ELISA row read with the DPP batch and a DPP row read with the ELISA batch.
    exam(50, QStringLiteral("3A1011"), 101, 2, 1);
    exam(51, QStringLiteral("3A1011"), 101, 1, 2, 1);
    execSql(db(), QStringLiteral("update exame set Id_lote_exame = Id_exame - 47"));
    struct Case
    {
        const char *name;
        QString sample;
        std::function<void()> prepare;
        QString message;
        const char *focus;
    };
    // Each case breaks one thing on a loaded sample. The counter-proof 3A1020 loses its reference
    // choice, 3A1010 loses one search field, or 3A1011 keeps its wrong-method batches. The second
    // batch case first fixes block 1, so block 2 is what is refused.
    const Case cases[] = {
        {"no reference result", QStringLiteral("3A1020"), [&] { combo("dblResultado_VELDO")->setCurrentIndex(-1); },
         entryMessage::missingReference, "dblResultado_VELDO"},
        {"no laboratory code", QStringLiteral("3A1010"), [&] { w<QLineEdit>("mkeCodLab")->clear(); },
         entryMessage::missingLabCode, "mkeCodLab"},
        {"no protocol", QStringLiteral("3A1010"), [&] { w<QLineEdit>("mkeProtocolo")->clear(); },
         entryMessage::missingProtocol, "mkeProtocolo"},
        {"no bulletin", QStringLiteral("3A1010"), [&] { w<QLineEdit>("mkeBoletim")->clear(); },
         entryMessage::missingBulletin, "mkeBoletim"},
        {"no sample code", QStringLiteral("3A1010"), [&] { w<QLineEdit>("mkeCodAmostra")->clear(); },
         entryMessage::missingSample, "mkeCodAmostra"},
        {"first batch of another method", QStringLiteral("3A1011"), [] {},
         entryMessage::batchNotOfMethod(1, QStringLiteral("DPPLAB01")), "dblLote_1"},
        {"second batch of another method", QStringLiteral("3A1011"),
         [&] { choose("dblLote_1", QStringLiteral("ELILAB01")); },
         entryMessage::batchNotOfMethod(2, QStringLiteral("ELILAB01")), "dblLote_2"},
    };
    // A snapshot of every exam column, compared after each refusal.
    const QString everyExam = QStringLiteral("select * from exame order by Id_exame");
    const QList<QVariantList> before = rowsOf(db(), everyExam);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        open();
        pick(c.sample);
        c.prepare();
        recorder->clear();
        vetra::test::click(w<QPushButton>("bmpGravar"));
        EXPECT_EQ(recorder->texts(), QStringList{c.message});
        ASSERT_TRUE(QApplication::focusWidget());
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.focus));
        // A line edit must come back with all its text selected, so typing replaces it.
        if (auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget())) {
            EXPECT_EQ(edit->selectedText(), edit->displayText());
        }
        EXPECT_EQ(rowsOf(db(), everyExam), before);
        // The sample's result date stays empty.
        EXPECT_TRUE(sampleValue(QStringLiteral("dtresultamostra"), c.sample).isNull());
        screen.reset();
    }
}

// A code Pesquisar does not find: the code is selected, the right one is typed over it at once
// and Enter loads that sample.
TEST_P(ResultEntryScreen, ACodeNotFoundIsRetypedAtOnce)
{
    open();
    auto *code = w<QLineEdit>("mkeCodAmostra");
    // Set directly with no keys, so no search runs before Pesquisar.
    code->setText(QStringLiteral("9Z999"));
    vetra::test::click(w<QPushButton>("bmpPesquisa"));
    EXPECT_EQ(recorder->texts(), QStringList{entryMessage::sampleNotFound(QStringLiteral("9Z999"))});
    EXPECT_EQ(QApplication::focusWidget(), code);
    // The whole unknown code is selected.
    EXPECT_EQ(code->selectedText(), QStringLiteral("9Z999"));
    recorder->clear();
    // Typed over the selection in the focused field, so the text becomes 3A1011 rather than an
    // appended code.
    vetra::test::type(QStringLiteral("3A1011"));
    vetra::test::press(Qt::Key_Return);
    // Enter finds 3A1011 without a message and selects its node.
    EXPECT_TRUE(recorder->texts().isEmpty());
    EXPECT_EQ(code->text(), QStringLiteral("3A1011"));
    ASSERT_TRUE(tree()->currentItem());
    EXPECT_EQ(tree()->currentItem()->text(0), QStringLiteral("3A1011 - REX"));
}

// 3A1020 is of category CP, so its reference lookup and label are shown. Gravar refuses it without
// a choice, the lookup hides for an ordinary sample, and a chosen value is stored in
// VELDO_resultado_final.
TEST_P(ResultEntryScreen, CounterProofShowsTheReferenceLookupAndRequiresIt)
{
    open();
    auto *lookup = combo("dblResultado_VELDO");
    pick(QStringLiteral("3A1020"));
    EXPECT_TRUE(lookup->isVisible());
    EXPECT_TRUE(w<QLabel>("lblResultado_VELDO")->isVisible());
    // None stored yet: 4 is proposed.
    EXPECT_EQ(lookup->currentData().toInt(), vetra::lab_results::defaultReferenceResult);
    // Cleared so the required reference is missing.
    lookup->setCurrentIndex(-1);
    choose("dblMetodo_1", QStringLiteral("DPP"));
    choose("dblReslt_1", QStringLiteral("NE"));
    save();
    EXPECT_EQ(recorder->texts(), QStringList{entryMessage::missingReference});
    // Refused, so no exam row exists for 3A1020.
    EXPECT_TRUE(exams(QStringLiteral("3A1020")).isEmpty());

    pick(QStringLiteral("3A1011"));
    // 3A1011 is of category AM: the lookup and its label are hidden.
    EXPECT_FALSE(lookup->isVisible());
    EXPECT_FALSE(w<QLabel>("lblResultado_VELDO")->isVisible());

    // Chosen and saved, it is what the sample keeps.
    pick(QStringLiteral("3A1020"));
    choose("dblResultado_VELDO", QStringLiteral("PO - Positivo"));
    choose("dblMetodo_1", QStringLiteral("DPP"));
    choose("dblReslt_1", QStringLiteral("NE"));
    choose("dblMaterialBiologico2", QStringLiteral("Soro"));
    choose("dblMetodo_2", QStringLiteral("ELISA"));
    choose("dblReslt_2", QStringLiteral("NE"));
    recorder->clear();
    save();
    // "PO - Positivo" is stored as 2.
    EXPECT_EQ(sampleValue(QStringLiteral("VELDO_resultado_final"), QStringLiteral("3A1020")).toString(), QStringLiteral("2"));
    // Both blocks were written as rows.
    EXPECT_EQ(exams(QStringLiteral("3A1020")).size(), 2);
}

// For each case the marks are reset to a starting set, one mark is clicked and the answer queued.
// The test expects which question is asked and which marks remain.
TEST_P(ResultEntryScreen, NdnExcludesTheOtherMarksAfterAQuestion)
{
    struct Case
    {
        QStringList before;
        QString clicked;
        Button answer;
        QString question;
        QStringList after;
    };
    const QString het = QStringLiteral("HETEROGÊNEA");
    const QString mof = QStringLiteral("MOFADA");
    const QString ndn = QStringLiteral("NDN");
    // Yes keeps the side just ticked and drops the other; No keeps what was ticked before. Two
    // ordinary marks never conflict.
    const Case cases[] = {
        {{het, mof}, ndn, Button::Yes, entryMessage::ndnExcludesOthers, {ndn}},
        {{het, mof}, ndn, Button::No, entryMessage::ndnExcludesOthers, {het, mof}},
        {{ndn}, het, Button::Yes, entryMessage::otherExcludesNdn, {het}},
        {{ndn}, het, Button::No, entryMessage::otherExcludesNdn, {ndn}},
        // No conflict: no question.
        {{}, ndn, Button::NoButton, {}, {ndn}},
        {{het}, mof, Button::NoButton, {}, {het, mof}},
    };
    open();
    pick(QStringLiteral("3A1010"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.clicked.toStdString() + " after " + c.before.join(QLatin1Char(',')).toStdString());
        // Unticks every mark left by the previous case. checkedMarks() is evaluated once, so the
        // loop does not change the list it walks.
        for (const QString &m : checkedMarks())
            clickMark(m);
        // Ticking the starting marks asks nothing: they do not conflict.
        for (const QString &m : c.before)
            clickMark(m);
        recorder->clear();
        // An answer is queued only when a question is expected.
        if (c.answer != Button::NoButton)
            recorder->answer(c.answer);
        clickMark(c.clicked);
        EXPECT_EQ(recorder->texts(), c.question.isEmpty() ? QStringList{} : QStringList{c.question});
        EXPECT_EQ(checkedMarks(), c.after);
    }
}

// 3A1010 has a stored DPP NE row. Ticking Sem Amostra unticks Devolvida and fills only the block
// without a result; the save stores that block as result 5 and the flags as "1" and "0".
TEST_P(ResultEntryScreen, SemAmostraFillsTheBlocksWithoutResultAsTechniqueNotPerformed)
{
    exam(50, QStringLiteral("3A1010"), 101, 1, 1);
    open();
    pick(QStringLiteral("3A1010"));
    auto *returned = w<QCheckBox>("ccbAmostraDevolvida");
    returned->setChecked(true);
    choose("dblMaterialBiologico2", QStringLiteral("Soro"));
    {
        auto *box = w<QCheckBox>("ccbSemAmostra");
        // Clicked with the mouse at the tick box, near the left edge and at mid-height, so the box
        // reacts as to a user's click.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    }
    EXPECT_TRUE(w<QCheckBox>("ccbSemAmostra")->isChecked());
    // The two flags exclude each other.
    EXPECT_FALSE(returned->isChecked());
    // The first block already had a result.
    EXPECT_EQ(shown("dblReslt_1"), QStringLiteral("NE"));
    // The block with a result keeps an empty dilution and its stored date.
    EXPECT_TRUE(w<QLineEdit>("dbeDiluicao_1")->text().isEmpty());
    EXPECT_EQ(w<vetra::ui::DateEdit>("dbeDataDigitacao_1")->date(), QDate(2026, 5, 1));
    // The second takes the first method of its list, TR, its first batch and "000:00".
    EXPECT_EQ(shown("dblMaterialBiologico2"), QStringLiteral("Soro"));
    EXPECT_EQ(shown("dblMetodo_2"), QStringLiteral("ELISA"));
    EXPECT_EQ(shown("dblReslt_2"), QStringLiteral("TR"));
    EXPECT_EQ(shown("dblLote_2"), QStringLiteral("E-01"));
    EXPECT_EQ(w<QLineEdit>("dbeDiluicao_2")->text(), QStringLiteral("000:00"));
    // The filled block's typing date is the server's today.
    EXPECT_EQ(w<vetra::ui::DateEdit>("dbeDataDigitacao_2")->date(), db().serverNow().date());

    recorder->answer(Button::No);
    save();
    // Row 51 is the new TR row: method 2, result 5.
    EXPECT_EQ(exams(QStringLiteral("3A1010")), (QStringList{QStringLiteral("50:1/1"), QStringLiteral("51:2/5")}));
    EXPECT_EQ(sampleValue(QStringLiteral("LabSemComAmostra"), QStringLiteral("3A1010")).toString(), QStringLiteral("1"));
    EXPECT_EQ(sampleValue(QStringLiteral("LabAmostraDevolvida"), QStringLiteral("3A1010")).toString(), QStringLiteral("0"));
    // resultamostra is NE, the only real result.
    EXPECT_EQ(sampleValue(QStringLiteral("resultamostra"), QStringLiteral("3A1010")).toString(), QStringLiteral("NE"));
    EXPECT_EQ(scalar(db(), QStringLiteral("select Diluicao from exame where Id_exame = 51")).toString(), QStringLiteral("000:00"));
    // Batch 1 is E-01, the first ELISA batch.
    EXPECT_EQ(scalar(db(), QStringLiteral("select Id_lote_exame from exame where Id_exame = 51")).toInt(), 1);

    // Loaded again, the flags come back ticked from what was stored.
    pick(QStringLiteral("3A1011"));
    // 3A1011 has no stored flags, so the box is cleared on load.
    EXPECT_FALSE(w<QCheckBox>("ccbSemAmostra")->isChecked());
    pick(QStringLiteral("3A1010"));
    EXPECT_TRUE(w<QCheckBox>("ccbSemAmostra")->isChecked());
    EXPECT_FALSE(returned->isChecked());
}

// On a sample with no result, a click on Devolvida fills both blocks with TR, block 1 taking DPP
// and D-01. The save gives "TR + TR : NA", NA in resultamostra and the returned flag 1.
TEST_P(ResultEntryScreen, SemAmostraBeforeAnyResultSavesTechniqueNotPerformedInBothBlocks)
{
    open();
    pick(QStringLiteral("3A1011"));
    choose("dblMaterialBiologico2", QStringLiteral("Soro"));
    auto *box = w<QCheckBox>("ccbAmostraDevolvida");
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    EXPECT_EQ(shown("dblMetodo_1"), QStringLiteral("DPP"));
    EXPECT_EQ(shown("dblReslt_1"), QStringLiteral("TR"));
    EXPECT_EQ(shown("dblLote_1"), QStringLiteral("D-01"));
    EXPECT_EQ(shown("dblReslt_2"), QStringLiteral("TR"));
    recorder->answer(Button::No);
    save();
    EXPECT_EQ(exams(QStringLiteral("3A1011")), (QStringList{QStringLiteral("1:1/5"), QStringLiteral("2:2/5")}));
    EXPECT_EQ(w<QLabel>("lblResultadoFinal")->text(), QStringLiteral("TR + TR : NA"));
    EXPECT_EQ(sampleValue(QStringLiteral("resultamostra"), QStringLiteral("3A1011")).toString(), QStringLiteral("NA"));
    EXPECT_EQ(sampleValue(QStringLiteral("LabAmostraDevolvida"), QStringLiteral("3A1011")).toString(), QStringLiteral("1"));
    EXPECT_EQ(sampleValue(QStringLiteral("LabSemComAmostra"), QStringLiteral("3A1011")).toString(), QStringLiteral("0"));
}

// Yes after the first save loads 3A1011 with both typing dates carried over. After 3A1011 is
// saved, the next node is a bulletin, which Yes only selects. No keeps the saved sample on screen.
TEST_P(ResultEntryScreen, GravarAsksForTheNextSampleAndCarriesTheDates)
{
    exam(50, QStringLiteral("3A1010"), 101, 1, 1);
    open();
    pick(QStringLiteral("3A1010"));
    // Typing dates that differ from the stored 1 May, so the carry is visible.
    w<vetra::ui::DateEdit>("dbeDataDigitacao_1")->setDate(QDate(2026, 5, 2));
    choose("dblMaterialBiologico2", QStringLiteral("Soro"));
    w<vetra::ui::DateEdit>("dbeDataDigitacao_2")->setDate(QDate(2026, 5, 3));
    choose("dblMetodo_2", QStringLiteral("ELISA"));
    choose("dblReslt_2", QStringLiteral("NE"));
    choose("dblLote_2", QStringLiteral("E-01"));
    clickMark(QStringLiteral("MOFADA"));
    recorder->answer(Button::Yes);
    save();
    EXPECT_EQ(recorder->texts(), (QStringList{entryMessage::saved, entryMessage::askNext}));
    EXPECT_EQ(sampleValue(QStringLiteral("resultamostra"), QStringLiteral("3A1010")).toString(), QStringLiteral("NE"));
    // The MOFADA mark is linked to exam 51, the row block 2 created.
    EXPECT_EQ(scalar(db(), QStringLiteral("select count(*) from Exame_Tipo_qualidade_amostra where Codamostra = '3A1010' "
                                          "and Id_exame = 51")).toInt(),
              1);
    // Batch 1 is E-01.
    EXPECT_EQ(scalar(db(), QStringLiteral("select Id_lote_exame from exame where Id_exame = 51")).toInt(), 1);

    // The next sample of the bulletin is loaded, with the carried dates.
    EXPECT_EQ(text("mkeCodAmostra"), QStringLiteral("3A1011"));
    EXPECT_EQ(tree()->currentItem()->text(0), QStringLiteral("3A1011 - REX"));
    EXPECT_EQ(w<vetra::ui::DateEdit>("dbeDataDigitacao_1")->date(), QDate(2026, 5, 2));
    EXPECT_EQ(w<vetra::ui::DateEdit>("dbeDataDigitacao_2")->date(), QDate(2026, 5, 3));
    // Focus waits in block 1's method, and the previous sample's marks are gone.
    EXPECT_EQ(QApplication::focusWidget(), combo("dblMetodo_1"));
    EXPECT_TRUE(checkedMarks().isEmpty());

    // Saved; the next node is bulletin 102's: Yes selects it and loads nothing.
    choose("dblMetodo_1", QStringLiteral("DPP"));
    positiveOnBothBlocks();
    recorder->clear();
    recorder->answer(Button::Yes);
    save();
    EXPECT_EQ(recorder->texts(), (QStringList{entryMessage::saved, entryMessage::askNext}));
    // The node after 3A1011 is bulletin 102's. It is selected without loading a sample, so the
    // code field still shows 3A1011.
    EXPECT_EQ(tree()->currentItem()->text(0), QStringLiteral("Boletim:102"));
    EXPECT_EQ(text("mkeCodAmostra"), QStringLiteral("3A1011"));
    // 3A1011 is saved as PO, with both blocks positive.
    EXPECT_EQ(sampleValue(QStringLiteral("resultamostra"), QStringLiteral("3A1011")).toString(), QStringLiteral("PO"));
    // Dates typed on the exams, audit dates from the server.
    EXPECT_EQ(scalar(db(), QStringLiteral("select Dtresultamostra from exame where Id_exame = 51")).toDate(), QDate(2026, 5, 3));
    EXPECT_FALSE(scalar(db(), QStringLiteral("select Modificado_em from exame where Id_exame = 50")).isNull());

    // No: the screen stays on the saved sample, whose two rows were written again.
    pick(QStringLiteral("3A1010"));
    saveWithNoNext();
    // Still two rows: writing them again adds none.
    EXPECT_EQ(exams(QStringLiteral("3A1010")).size(), 2);
    EXPECT_EQ(text("mkeCodAmostra"), QStringLiteral("3A1010"));
}

// 3A1011 is saved once with DPP NE and ELISA PO, one thing is changed, and Gravar runs again. Each
// case gives which rows were written again (their Modificado_em), what they hold, the sample's
// result and flag, and the marks. A third Gravar with no change writes nothing.
TEST_P(ResultEntryScreen, ASecondGravarSavesWhatWasChangedSinceTheFirst)
{
    struct Case
    {
        const char *change;
        std::function<void()> make; // what the user changes between the two Gravar
        QStringList rows;           // id:method/result after the second Gravar
        QStringList details;        // material/batch/dilution/date of each row
        bool firstModified, secondModified;
        QString resultamostra;
        QStringList marks;          // marks stored, as "mark@Id_exame"
        QString returned;           // LabAmostraDevolvida
    };
    // Both rows after the first save, ids 1 and 2 since the exam table starts empty.
    const QStringList stored{QStringLiteral("1:1/1"), QStringLiteral("2:2/2")};
    // Material/batch/dilution/date per row: block 1 has material 2 and block 2 Soro (1). No batch
    // reads as 0, and there is no dilution.
    const QStringList storedDetails{QStringLiteral("2/0//2026-05-01"), QStringLiteral("1/0//2026-05-01")};
    // A mark, the returned flag or block 2's batch counts as a change of row 2. The first result,
    // date or dilution counts as a change of row 1.
    const Case cases[] = {
        {"nothing", [] {}, stored, storedDetails, false, false, QStringLiteral("IN"), {}, QStringLiteral("0")},
        {"the first result, with the mouse",
         [this] { vetra::test::chooseWithMouse(combo("dblReslt_1"), QStringLiteral("PO")); },
         {QStringLiteral("1:1/2"), QStringLiteral("2:2/2")}, storedDetails, true, false, QStringLiteral("PO"), {},
         QStringLiteral("0")},
        {"a quality mark", [this] { clickMark(QStringLiteral("MOFADA")); }, stored, storedDetails, false, true,
         QStringLiteral("IN"), {QStringLiteral("MOFADA@2")}, QStringLiteral("0")},
        {"the returned flag",
         [this] {
             auto *box = w<QCheckBox>("ccbAmostraDevolvida");
             QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
         },
         stored, storedDetails, false, true, QStringLiteral("IN"), {}, QStringLiteral("1")},
        {"the second batch, with the mouse",
         [this] { vetra::test::chooseWithMouse(combo("dblLote_2"), QStringLiteral("E-01")); }, stored,
         {QStringLiteral("2/0//2026-05-01"), QStringLiteral("1/1//2026-05-01")}, false, true, QStringLiteral("IN"), {},
         QStringLiteral("0")},
        {"the first date and dilution, typed",
         [this] {
             auto *date = w<vetra::ui::DateEdit>("dbeDataDigitacao_1");
             date->setFocus();
             date->selectAll();
             QTest::keyClicks(date, QStringLiteral("02052026"));
             auto *dilution = w<QLineEdit>("dbeDiluicao_1");
             dilution->setFocus();
             QTest::keyClicks(dilution, QStringLiteral("1:40"));
         },
         stored, {QStringLiteral("2/0/1:40/2026-05-02"), QStringLiteral("1/0//2026-05-01")}, true, false,
         QStringLiteral("IN"), {}, QStringLiteral("0")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.change);
        // Marks, exams, and the sample's result and returned flag are emptied so each case saves
        // 3A1011 as new.
        execSql(db(), QStringLiteral("delete from Exame_Tipo_qualidade_amostra"));
        execSql(db(), QStringLiteral("delete from exame"));
        execSql(db(), QStringLiteral("update zk740042 set resultamostra = null, LabAmostraDevolvida = null"));
        open();
        pick(QStringLiteral("3A1011"));
        // Fixed typing dates, so stored dates compare as 2026-05-01 whatever today is.
        w<vetra::ui::DateEdit>("dbeDataDigitacao_1")->setDate(QDate(2026, 5, 1));
        w<vetra::ui::DateEdit>("dbeDataDigitacao_2")->setDate(QDate(2026, 5, 1));
        choose("dblMetodo_1", QStringLiteral("DPP"));
        choose("dblReslt_1", QStringLiteral("NE"));
        choose("dblMaterialBiologico2", QStringLiteral("Soro"));
        choose("dblMetodo_2", QStringLiteral("ELISA"));
        choose("dblReslt_2", QStringLiteral("PO"));
        recorder->clear();
        recorder->answer(Button::No);
        save();
        // These ASSERTs end the test, since every check below depends on a correct first save.
        ASSERT_EQ(recorder->texts(), (QStringList{entryMessage::saved, entryMessage::askNext}));
        ASSERT_EQ(exams(QStringLiteral("3A1011")), stored);

        c.make();
        recorder->clear();
        recorder->answer(Button::No);
        save();
        // The success message belongs to a written second exam, as on the first Gravar.
        const QStringList said = c.secondModified ? QStringList{entryMessage::saved, entryMessage::askNext}
                                                  : QStringList{entryMessage::askNext};
        EXPECT_EQ(recorder->texts(), said);
        EXPECT_EQ(exams(QStringLiteral("3A1011")), c.rows);
        QStringList details;
        QList<bool> modified;
        for (const QVariantList &row :
             rowsOf(db(), QStringLiteral("select Id_tipo_amostra, Id_lote_exame, Diluicao, Dtresultamostra, Modificado_em "
                                         "from exame where Codamostra = '3A1011' order by Id_exame"))) {
            // The dilution is trimmed before comparing and the date is given in ISO form, e.g.
            // "2/0/1:40/2026-05-02".
            details << QStringLiteral("%1/%2/%3/%4")
                           .arg(row.value(0).toInt())
                           .arg(row.value(1).toInt())
                           .arg(row.value(2).toString().trimmed(), row.value(3).toDate().toString(Qt::ISODate));
            modified << !row.value(4).isNull();
        }
        EXPECT_EQ(details, c.details);
        EXPECT_EQ(modified, (QList<bool>{c.firstModified, c.secondModified}));
        EXPECT_EQ(sampleValue(QStringLiteral("resultamostra"), QStringLiteral("3A1011")).toString(), c.resultamostra);
        EXPECT_EQ(sampleValue(QStringLiteral("LabAmostraDevolvida"), QStringLiteral("3A1011")).toString(), c.returned);
        QStringList marks;
        for (const QVariantList &row : rowsOf(db(), QStringLiteral("select t.Nome, m.Id_exame from Exame_Tipo_qualidade_amostra m "
                                                                   "join Tipo_qualidade_Amostra t on (t.Id_tipo_qualidade_amostra "
                                                                   "= m.Id_tipo_qualidade_amostra) where m.Codamostra = '3A1011'")))
            marks << row.value(0).toString().trimmed() + u'@' + row.value(1).toString();
        EXPECT_EQ(marks, c.marks);

        // A third Gravar with nothing changed since writes no exam row again.
        const QVariant stamp = scalar(db(), QStringLiteral("select max(Modificado_em) from exame"));
        recorder->clear();
        recorder->answer(Button::No);
        save();
        EXPECT_EQ(recorder->texts(), QStringList{entryMessage::askNext});
        EXPECT_EQ(scalar(db(), QStringLiteral("select max(Modificado_em) from exame")), stamp);
        screen.reset();
    }
}

// Two workstations: A has the sample on screen and types both blocks; B changes or deletes a row
// A's save would write and commits. A's Gravar is refused whole with the other user's message,
// A's blocks keep what was typed, and the rows are B's. Once A reads the sample again, its save
// goes through.
TEST_P(ResultEntryScreen, ASaveOverAnotherWorkstationsChangeIsRefusedWholeAndKeepsWhatWasTyped)
{
    struct Case
    {
        const char *what;
        const char *otherSql;  // B's statement
        QStringList exams;     // the sample's exams after A's refused Gravar, as "id:method/result"
        QString dilution;      // exam 50's Diluicao then
        QString returned;      // the sample's LabAmostraDevolvida then
    };
    // B deleting exam 50 leaves no exam at all. B changing the flags refuses A's whole save, exam
    // rows included.
    const Case cases[] = {
        {"B changes the stored exam", "update exame set Diluicao = '1:80' where Id_exame = 50",
         {QStringLiteral("50:1/1")}, QStringLiteral("1:80"), QString()},
        {"B deletes the stored exam", "delete from exame where Id_exame = 50", {}, QString(), QString()},
        // A's exam rows would be written before the sample's: they go back with it.
        {"B changes the sample's flags", "update zk740042 set LabAmostraDevolvida = '1' where codamostra = '3A1010'",
         {QStringLiteral("50:1/1")}, QString(), QStringLiteral("1")},
    };
    // A second connection with the same parameters, committing on its own, as another workstation
    // would.
    vetra::db::Database other(QStringLiteral("WorkstationB"), testDb().params());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        execSql(db(), QStringLiteral("delete from exame"));
        execSql(db(), QStringLiteral("update zk740042 set LabAmostraDevolvida = null, dtresultamostra = null, "
                                     "resultamostra = null, VELDO_resultado_final = null"));
        // Exam 50 is stored, so A's save updates it and adds a second row.
        exam(50, QStringLiteral("3A1010"), 101, 1, 1);
        open();
        pick(QStringLiteral("3A1010"));
        positiveOnBothBlocks();

        // B commits between A's read and A's Gravar.
        execSql(other, QString::fromLatin1(c.otherSql));
        recorder->clear();
        save();

        // Exactly one message, a warning with the changed-row text, and no success text.
        ASSERT_EQ(recorder->entries().size(), 1);
        EXPECT_EQ(recorder->entries().first().text, vetra::db::DbError::rowChangedText());
        EXPECT_EQ(recorder->entries().first().kind, Kind::Warning);
        EXPECT_EQ(shown("dblReslt_1"), QStringLiteral("PO"));
        EXPECT_EQ(shown("dblMetodo_2"), QStringLiteral("ELISA"));
        EXPECT_EQ(shown("dblReslt_2"), QStringLiteral("PO"));
        EXPECT_EQ(text("mkeCodAmostra"), QStringLiteral("3A1010"));
        EXPECT_EQ(exams(QStringLiteral("3A1010")), c.exams);
        EXPECT_EQ(scalar(db(), QStringLiteral("select Diluicao from exame where Id_exame = 50")).toString().trimmed(),
                  c.dilution);
        EXPECT_EQ(sampleValue(QStringLiteral("LabAmostraDevolvida"), QStringLiteral("3A1010")).toString(), c.returned);
        // Nothing of A reached the sample row.
        EXPECT_TRUE(sampleValue(QStringLiteral("dtresultamostra"), QStringLiteral("3A1010")).isNull());
        EXPECT_TRUE(sampleValue(QStringLiteral("VELDO_resultado_final"), QStringLiteral("3A1010")).isNull());

        // Read again, typed again: saved.
        reload(QStringLiteral("3A1010"), QStringLiteral("3A1011"));
        // Where B deleted the only row, block 1 has no method after the reread, so DPP is chosen.
        if (c.exams.isEmpty())
            choose("dblMetodo_1", QStringLiteral("DPP"));
        positiveOnBothBlocks();
        saveWithNoNext();
        // The save after the reread writes both rows.
        EXPECT_EQ(exams(QStringLiteral("3A1010")).size(), 2);
        EXPECT_FALSE(sampleValue(QStringLiteral("dtresultamostra"), QStringLiteral("3A1010")).isNull());
        screen.reset();
    }
}

// After the other user's change is told, a click on the same sample reads it again: the screen
// shows the sample as it now stands, and the save stores.
TEST_P(ResultEntryScreen, ClickingTheSameSampleAgainAfterAnotherWorkstationsChangeReadsItAndTheSaveStores)
{
    vetra::db::Database other(QStringLiteral("WorkstationB"), testDb().params());
    exam(50, QStringLiteral("3A1010"), 101, 1, 1);
    open();
    pick(QStringLiteral("3A1010"));
    positiveOnBothBlocks();
    execSql(other, QStringLiteral("update zk740042 set LabAmostraDevolvida = '1' where codamostra = '3A1010'"));
    recorder->clear();
    save();
    ASSERT_EQ(recorder->texts(), QStringList{vetra::db::DbError::rowChangedText()});
    // The screen still shows the flag as A read it.
    ASSERT_FALSE(w<QCheckBox>("ccbAmostraDevolvida")->isChecked());

    pick(QStringLiteral("3A1010"));
    // Picking the same node reads the sample again and shows B's flag.
    EXPECT_TRUE(w<QCheckBox>("ccbAmostraDevolvida")->isChecked());
    EXPECT_EQ(text("mkeCodAmostra"), QStringLiteral("3A1010"));
    positiveOnBothBlocks();
    saveWithNoNext();
    EXPECT_EQ(exams(QStringLiteral("3A1010")).size(), 2);
    EXPECT_FALSE(sampleValue(QStringLiteral("dtresultamostra"), QStringLiteral("3A1010")).isNull());
    // A's save keeps B's flag.
    EXPECT_EQ(sampleValue(QStringLiteral("LabAmostraDevolvida"), QStringLiteral("3A1010")).toString(), QStringLiteral("1"));
}

// Saving the last waiting sample of a laboratory code empties the screen and puts the focus in the
// code field. Saving the last sample of the whole tree keeps everything shown.
TEST_P(ResultEntryScreen, TheLastSampleOfACodeEmptiesTheScreenAndTheLastOfTheTreeKeepsIt)
{
    open();
    struct Case
    {
        QString code;
        QString bulletin;
        bool emptied;
    };
    // 3A1020 is the last sample under K1; 3A1100, under K2, is the last of the tree.
    for (const Case &c : {Case{QStringLiteral("3A1020"), QStringLiteral("102"), true},
                          Case{QStringLiteral("3A1100"), QStringLiteral("110"), false}}) {
        SCOPED_TRACE(c.code.toStdString());
        pick(c.code);
        // The counter-proof sample needs its reference chosen.
        if (c.code == QStringLiteral("3A1020"))
            choose("dblResultado_VELDO", QStringLiteral("NE - Negativo"));
        choose("dblMetodo_1", QStringLiteral("DPP"));
        choose("dblReslt_1", QStringLiteral("NE"));
        choose("dblMaterialBiologico2", QStringLiteral("Soro"));
        choose("dblMetodo_2", QStringLiteral("ELISA"));
        choose("dblReslt_2", QStringLiteral("NE"));
        clickMark(QStringLiteral("MOFADA"));
        w<QCheckBox>("ccbAmostraDevolvida")->setChecked(true);
        recorder->clear();
        save();
        // The save message, then the last-of-bulletin notice naming the code and bulletin, instead
        // of the next-sample question.
        EXPECT_EQ(recorder->texts(), (QStringList{entryMessage::saved, entryMessage::lastOfBulletin(c.code, c.bulletin)}));
        EXPECT_EQ(exams(c.code).size(), 2);
        EXPECT_EQ(QApplication::focusWidget(), w<QLineEdit>("mkeCodAmostra"));
        EXPECT_EQ(text("mkeCodAmostra").isEmpty(), c.emptied);
        EXPECT_EQ(text("mkeCodLab").isEmpty(), c.emptied);
        EXPECT_EQ(w<QLabel>("lblResultadoFinal")->text().isEmpty(), c.emptied);
        EXPECT_EQ(shown("dblReslt_1").isEmpty(), c.emptied);
        EXPECT_EQ(checkedMarks().isEmpty(), c.emptied);
        EXPECT_EQ(w<QCheckBox>("ccbAmostraDevolvida")->isChecked(), !c.emptied);
        if (c.emptied) {
            EXPECT_EQ(combo("dblResultado_VELDO")->currentIndex(), -1);
            // Gravar on the emptied screen stops at the first check: the lookup of the counter-proof
            // sample is still shown, with its choice cleared.
            recorder->clear();
            // The emptied screen still fails at the reference check, the first one.
            save();
            EXPECT_EQ(recorder->texts(), QStringList{entryMessage::missingReference});
        }
    }
}

// Each search field (code, laboratory code, bulletin) finds the first waiting sample and loads it,
// and typing in one empties the others. Released samples, and codes without waiting samples, are
// not found.
TEST_P(ResultEntryScreen, SearchFieldsFindTheFirstWaitingSample)
{
    open();
    auto *code = w<QLineEdit>("mkeCodAmostra");
    auto *lab = w<QLineEdit>("mkeCodLab");
    auto *bulletin = w<QLineEdit>("mkeBoletim");
    // Lower case becomes upper case; Enter finds and loads the sample.
    vetra::test::leaveWithEnter(code, QStringLiteral("3a1011"));
    EXPECT_EQ(code->text(), QStringLiteral("3A1011"));
    EXPECT_EQ(lab->text(), QStringLiteral("K1"));
    EXPECT_EQ(bulletin->text(), QStringLiteral("101"));
    EXPECT_EQ(text("mkeProtocolo"), QStringLiteral("1"));
    EXPECT_EQ(tree()->currentItem()->text(0), QStringLiteral("3A1011 - REX"));
    EXPECT_EQ(shown("dblMaterialBiologico1"), QStringLiteral("Sangue Total (DPP)"));

    // Typing in one field empties the other three.
    lab->setFocus();
    // One backspace in the laboratory code is enough to empty the code and bulletin fields.
    QTest::keyClick(lab, Qt::Key_End);
    QTest::keyClick(lab, Qt::Key_Backspace);
    EXPECT_TRUE(code->text().isEmpty());
    EXPECT_TRUE(bulletin->text().isEmpty());

    // K2's first waiting sample is 3A1100.
    vetra::test::leaveWithEnter(lab, QStringLiteral("K2"));
    EXPECT_EQ(code->text(), QStringLiteral("3A1100"));
    EXPECT_EQ(tree()->currentItem()->text(0), QStringLiteral("3A1100 - REX"));
    // Bulletin 150 leads to 1A1500 of district 1000.
    vetra::test::leaveWithEnter(bulletin, QStringLiteral("150"));
    EXPECT_EQ(code->text(), QStringLiteral("1A1500"));
    EXPECT_TRUE(recorder->texts().isEmpty());

    // A released sample is not found: the other fields are emptied, the blocks keep what they show.
    vetra::test::leaveWithEnter(code, QStringLiteral("3A1200"));
    EXPECT_EQ(recorder->texts(), QStringList{entryMessage::sampleNotFound(QStringLiteral("3A1200"))});
    EXPECT_TRUE(lab->text().isEmpty());
    // The blocks still show 1A1500's material.
    EXPECT_EQ(shown("dblMaterialBiologico1"), QStringLiteral("Sangue Total (DPP)"));

    // A laboratory code without waiting samples empties the fields and loads nothing.
    recorder->clear();
    // K3's only sample is released: no message, the fields are emptied and the blocks cleared.
    vetra::test::leaveWithEnter(lab, QStringLiteral("K3"));
    EXPECT_TRUE(recorder->texts().isEmpty());
    EXPECT_TRUE(lab->text().isEmpty());
    EXPECT_TRUE(code->text().isEmpty());
    EXPECT_TRUE(shown("dblMaterialBiologico1").isEmpty());

    // Pesquisar with a code that has no node.
    code->setText(QStringLiteral("9Z999"));
    // Pesquisar on a code with no node reports it as not found.
    QTest::mouseClick(w<QPushButton>("bmpPesquisa"), Qt::LeftButton);
    EXPECT_EQ(recorder->texts(), QStringList{entryMessage::sampleNotFound(QStringLiteral("9Z999"))});

    // A laboratory-code node loads no sample.
    pick(QStringLiteral("3A1010"));
    const auto codeNode = tree()->findItems(QStringLiteral("Cód. laboratório: K1"), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(codeNode.size(), 1);
    vetra::test::clickTreeItem(tree(), codeNode.first());
    EXPECT_TRUE(code->text().isEmpty());
    EXPECT_TRUE(shown("dblMaterialBiologico1").isEmpty());
}

// Limpar lotes empties the batch of both blocks at once.
TEST_P(ResultEntryScreen, LimparLotesEmptiesTheBatchOfBothBlocks)
{
    open();
    pick(QStringLiteral("3A1010"));
    choose("dblMetodo_1", QStringLiteral("DPP"));
    choose("dblLote_1", QStringLiteral("D-01"));
    choose("dblMaterialBiologico2", QStringLiteral("Soro"));
    choose("dblMetodo_2", QStringLiteral("ELISA"));
    choose("dblLote_2", QStringLiteral("E-01"));
    QTest::mouseClick(w<QPushButton>("BitBtn4"), Qt::LeftButton);
    EXPECT_TRUE(shown("dblLote_1").isEmpty());
    EXPECT_TRUE(shown("dblLote_2").isEmpty());
}

// The server refuses exam writes after the sample is read: one error message, row 50 unchanged and
// no new row. Once writes are allowed again, the same blocks save as 50 (now PO) and a new 51.
TEST_P(ResultEntryScreen, AFailingSaveSaysSoAndWritesNothing)
{
    exam(50, QStringLiteral("3A1010"), 101, 1, 1);
    open();
    pick(QStringLiteral("3A1010"));
    positiveOnBothBlocks();
    // Refused only after the sample is read, so the read is not what fails.
    vetra::test::refuseWrites(db(), QStringLiteral("exame"));
    save();
    ASSERT_EQ(recorder->entries().size(), 1);
    EXPECT_EQ(recorder->entries().first().text, entryMessage::saveFailed);
    EXPECT_EQ(recorder->entries().first().kind, Kind::Error);
    EXPECT_EQ(exams(QStringLiteral("3A1010")), QStringList{QStringLiteral("50:1/1")});
    EXPECT_TRUE(sampleValue(QStringLiteral("dtresultamostra"), QStringLiteral("3A1010")).isNull());

    // Once the server accepts it, the same blocks save.
    vetra::test::allowWrites(db(), QStringLiteral("exame"));
    recorder->clear();
    recorder->answer(Button::No);
    save();
    EXPECT_EQ(exams(QStringLiteral("3A1010")), (QStringList{QStringLiteral("50:1/2"), QStringLiteral("51:2/2")}));
}

// An impossible typing date, or a bulletin typed over as no number, the rest filled, Alt+G, with
// real boxes: the error box names the value, the keyboard is back in its field once the box is
// answered, and no exam row is written or changed, neither the block's nor the other block's.
TEST_P(ResultEntryScreen, AnUnreadableTypedValueStopsGravarInItsFieldAndWritesNothing)
{
    struct Case
    {
        const char *field;
        QString typed;
        bool after; // typed after what the field holds, not into it blank
        QString shown;
        QString message;
    };
    // %1 takes the value as shown, e.g. "31/02/2026".
    const QString noDay = QStringLiteral("'%1' não é uma data válida");
    // 31 February does not exist, 2027 is not a leap year, and day and month 00 are invalid. "x"
    // typed after "101" gives "101X", which is not an integer.
    const Case cases[] = {
        // The second block's new row.
        {"dbeDataDigitacao_2", QStringLiteral("31022026"), false, QStringLiteral("31/02/2026"), noDay},
        // The first block's stored row, typed over.
        {"dbeDataDigitacao_1", QStringLiteral("29022027"), false, QStringLiteral("29/02/2027"), noDay},
        {"dbeDataDigitacao_2", QStringLiteral("00002026"), false, QStringLiteral("00/00/2026"), noDay},
        // The sample's bulletin is stored as its number: never as bulletin 0.
        {"mkeBoletim", QStringLiteral("x"), true, QStringLiteral("101X"), QStringLiteral("'%1' não é um valor inteiro válido")},
    };
    const QString everyExam = QStringLiteral("select * from exame order by Id_exame");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        execSql(db(), QStringLiteral("delete from exame"));
        exam(50, QStringLiteral("3A1010"), 101, 1, 1);
        const QList<QVariantList> before = rowsOf(db(), everyExam);
        open();
        pick(QStringLiteral("3A1010"));
        positiveOnBothBlocks();
        auto *field = w<QLineEdit>(c.field);
        field->setFocus(Qt::TabFocusReason);
        // End, so the letter is typed after the bulletin number.
        if (c.after)
            vetra::test::press(Qt::Key_End);
        vetra::test::type(field, c.typed);
        {
            // Answers each real message box and records its text; its scope ends before the focus
            // checks.
            vetra::test::AnsweredBoxes boxes;
            // A button's letter clicks it the way a button is clicked: a moment after the key.
            vetra::test::press(Qt::Key_G, Qt::AltModifier);
            // Waits for the box to be shown and answered, then for the screen to be active again.
            ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.texts().isEmpty(); }));
            ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
            EXPECT_EQ(boxes.texts(), QStringList{c.message.arg(c.shown)});
        }
        // The keyboard is back in the field that held the bad value, and the value is unchanged.
        EXPECT_EQ(QApplication::focusWidget(), field);
        EXPECT_EQ(field->text(), c.shown);
        EXPECT_EQ(rowsOf(db(), everyExam), before);
        EXPECT_TRUE(sampleValue(QStringLiteral("dtresultamostra"), QStringLiteral("3A1010")).isNull());
        screen.reset();
    }
}

// A DISTRITAL user of district 3000 can neither open the screen through the registry nor save on a
// screen a supervisor opened.
TEST_P(ResultEntryScreen, ADistrictUserNeitherOpensNorSaves)
{
    vetra::test::insertStaff(db(), {78, 3000, QStringLiteral("DISTRITAL"), QStringLiteral("DISTRITAL")});
    vetra::framework::ScreenRegistry registry;
    vetra::lab_results::registerEntryScreens(registry);
    ASSERT_TRUE(registry.contains(QStringLiteral("TfrmResultadoKolv")));

    vetra::test::logIn(78, QStringLiteral("DISTRITAL"), QStringLiteral("3000"), QStringLiteral("3000"));
    vetra::framework::session().vNumInca = QString::number(kInca);
    bool built = false;
    // open() reports true, but the builder never runs and the refusal message is shown.
    EXPECT_TRUE(registry.open(QStringLiteral("TfrmResultadoKolv"), nullptr, [&](QWidget *) { built = true; }));
    EXPECT_FALSE(built);
    EXPECT_EQ(recorder->texts(), QStringList{kRefusedAccess});

    // A screen left open when the session changed refuses the save all the same.
    vetra::test::logIn(77, QStringLiteral("SUPERVISOR"), QStringLiteral("0"), QStringLiteral("0"));
    vetra::framework::session().vNumInca = QString::number(kInca);
    open();
    pick(QStringLiteral("3A1010"));
    choose("dblMetodo_1", QStringLiteral("DPP"));
    choose("dblReslt_1", QStringLiteral("NE"));
    vetra::test::logIn(78, QStringLiteral("DISTRITAL"), QStringLiteral("3000"), QStringLiteral("3000"));
    vetra::framework::session().vNumInca = QString::number(kInca);
    recorder->clear();
    save();
    EXPECT_EQ(recorder->texts(), QStringList{kRefusedAccess});
    // Refused, so no exam row was written.
    EXPECT_TRUE(exams(QStringLiteral("3A1010")).isEmpty());
}

// Each test runs once per database engine.
INSTANTIATE_TEST_SUITE_P(Engines, ResultEntryScreen, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
