// The city-block register: block numbers, the save and its checks, the district limits, the
// search, the report selection with its grouped report, and the dBase export.

#include "support/RegisterScreenFixture.h"

#include "support/PdfTools.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/files/DbfReader.h"
#include "platform/files/FileError.h"
#include "platform/report/Render.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/DatasetActions.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/FieldLink.h"
#include "framework/Session.h"
#include "registers/records/territory/BlockExport.h"
#include "registers/records/territory/BlockNumber.h"
#include "registers/territory/TfrmCadastroQuadra.h"
#include "registers/territory/TfrmCadastroQuadra_Localizar.h"
#include "registers/territory/Tfrmzk740008_Sel_Quadra.h"
#include "support/FileModes.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QApplication>
#include <QHeaderView>
#include <QTemporaryDir>

using vetra::db::Query;
using vetra::registers::BlockNumber;
using vetra::framework::session;

namespace {

// Padding trims the text first and then adds zeros on the left up to five characters: " 7 "
// becomes "00007", "A1" becomes "000A1", "123456" is kept as it is, and blank text gives an empty
// string rather than "00000".
TEST(BlockNumber, PadsShortNumbersToFiveCharacters)
{
    const struct
    {
        const char *typed;
        const char *stored;
    } cases[] = {
        {"7", "00007"},   {"15", "00015"},   {"123", "00123"},   {"1234", "01234"}, {"12345", "12345"},
        {"123456", "123456"}, {" 7 ", "00007"}, {"A1", "000A1"}, {"", ""},         {"   ", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(BlockNumber::padded(QString::fromLatin1(c.typed)), QString::fromLatin1(c.stored)) << c.typed;
}

// Register fixture. The session's user code is written as InseridoPor and ModificadoPor, and the
// district "0" lets the user see every district; three areas are stored, two in district 1000 and
// one in district 2000.
class Blocks : public vetra::test::RegisterScreenTest
{
protected:
    void SetUp() override
    {
        RegisterScreenTest::SetUp();
        // The value "77" shows up as the creator and the changer in the rows that saves store.
        session().vCdauxsan = QStringLiteral("77");
        // District "0" shows every district; one test changes it to "2000" and then reopens the
        // screen.
        session().vNridedis = QStringLiteral("0");
        addArea(1000, 5, QStringLiteral("VILA NORTE"));
        addArea(1000, 12, QStringLiteral("JARDIM DO LAGO"));
        addArea(2000, 3, QStringLiteral("PARQUE SUL"));
    }

    void addArea(int district, int area, const QString &name)
    {
        // The list's values are bound in order to :p0, :p1 and so on.
        exec(QStringLiteral("insert into zk740030 (nridedis, nrideaab, dsideaab) values (:p0, :p1, :p2)"), {district, area, name});
    }
    // Every block gets the same census sector and zone, status 1 and cycle 2; tipo may be an empty
    // QVariant to store a null type.
    void addBlock(int district, int area, const QString &block, int sector = 1, const QVariant &tipo = 1, double x = 0)
    {
        exec(QStringLiteral("insert into zk740008 (nridedis, nrideaab, cdquactm, nrsetctm, nrsetcen, cdzonctm, "
                             "id_Zk740008_Tipo, id_zk740008_Status, id_zk740008_ciclo_vida_quadra, coo_x) "
                             "values (:p0, :p1, :p2, :p3, :p4, :p5, :p6, 1, 2, :p7)"),
             {district, area, block, sector, QStringLiteral("3106200050"), QStringLiteral("ZAP"), tipo, x});
    }

    TfrmCadastroQuadra *openRegister() { return open<TfrmCadastroQuadra>(); }
    // Three blocks stored out of order, listed in the register's grid.
    vetra::ui::DbGrid *gridOfThreeBlocks()
    {
        addBlock(2000, 3, QStringLiteral("00002"), 7, 3);
        addBlock(1000, 5, QStringLiteral("00003"), 9, 2);
        addBlock(1000, 12, QStringLiteral("00001"), 8, 1);
        openRegister();
        // The register is empty when it opens; Atualizar loads its rows.
        trigger(QStringLiteral("actAtualizar"));
        return vetra::test::child<vetra::ui::DbGrid>(screen(), QStringLiteral("dbgPrincipal"));
    }
    // Fires the QAction directly, without going through a menu or a button.
    void trigger(const QString &action) { vetra::test::child<QAction>(screen(), action)->trigger(); }
    // The cast holds only while the open screen is the block register.
    Query &principal() { return static_cast<TfrmCadastroQuadra *>(screen())->qryPrincipal(); }
    template <typename T = QComboBox>
    T *combo(const QString &name) { return vetra::test::child<T>(screen(), name); }

    // Chooses the item that starts with text, as a click in the list does.
    static void choose(QComboBox *box, const QString &text)
    {
        // The search stops at the first match, so "1000" picks "1000 - D. S. NORTE" even if later
        // items also start with it.
        int index = -1;
        for (int i = 0; i < box->count() && index < 0; ++i) {
            if (box->itemText(i).startsWith(text))
                index = i;
        }
        ASSERT_GE(index, 0) << text.toStdString();
        box->setCurrentIndex(index);
        // setCurrentIndex alone does not emit activated, which a click in the list does, so it is
        // emitted by hand to run the screen's own handlers.
        emit box->activated(index);
    }
    // Clears the field first, so the new text replaces what the field holds.
    void retype(const QString &name, const QString &text)
    {
        edit(name)->clear();
        typeInto(name, text);
    }
    // Everything the save asks for, block number last.
    void fillNewBlock(const QString &block)
    {
        choose(combo(QStringLiteral("dblDistrito")), QStringLiteral("1000"));
        // Area 5, together with district 1000, selects the area named "VILA NORTE".
        typeInto(QStringLiteral("dbeArea"), QStringLiteral("5"));
        typeInto(QStringLiteral("dbeSetorCTM"), QStringLiteral("12"));
        typeInto(QStringLiteral("dbeSetorCen"), QStringLiteral("310620005"));
        choose(combo(QStringLiteral("dblTipo")), QStringLiteral("RESIDENCIAL"));
        choose(combo(QStringLiteral("dblStatus")), QStringLiteral("ATIVO"));
        choose(combo(QStringLiteral("dblCiclo")), QStringLiteral("PLANEJADA"));
        typeInto(QStringLiteral("dbeQuadra"), block);
    }
    QStringList principalRows(const QString &columns)
    {
        QStringList out;
        Query &q = principal();
        for (int r = 0; r < q.recordCount(); ++r) {
            QStringList values;
            // Names are split on commas and trimmed, so "a, b" works; each row's values are joined
            // with "|".
            for (const QString &c : columns.split(u','))
                values << q.value(r, q.fieldIndex(c.trimmed())).toString();
            out << values.join(u'|');
        }
        return out;
    }
    QStringList items(QComboBox *box)
    {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }
};

// A new block saved from the screen: its number padded, the fixed zone text, the session user as
// creator, and no changer.
TEST_P(Blocks, NewBlockIsSavedPaddedWithTheRegisterZoneAndItsCreator)
{
    openRegister();
    EXPECT_EQ(screen()->windowTitle(), QStringLiteral("003 - Cadastro de quadra"));
    EXPECT_EQ(principal().recordCount(), 0); // empty until Atualizar or a search
    trigger(QStringLiteral("actNovo"));
    fillNewBlock(QStringLiteral("7"));
    // Leaving the number field pads "7" to "00007".
    key(Qt::Key_Tab);
    EXPECT_EQ(edit(QStringLiteral("dbeQuadra"))->text(), QStringLiteral("00007"));
    // The area name comes from the chosen district and the typed area number.
    EXPECT_EQ(combo(QStringLiteral("dblArea"))->currentText(), QStringLiteral("VILA NORTE"));
    // The area list holds the chosen district's areas only.
    EXPECT_EQ(items(combo(QStringLiteral("dblArea"))), QStringList({QStringLiteral("VILA NORTE"), QStringLiteral("JARDIM DO LAGO")}));

    trigger(QStringLiteral("actGravar"));

    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Operação realizada com sucesso!")});
    // The zone is stored as the fixed text "Campo não usado.", which no field of the screen
    // supplies; modificadoPor stays empty on an insert.
    EXPECT_EQ(rows(QStringLiteral("select nridedis, nrideaab, nrsetctm, cdquactm, cdzonctm, nrsetcen, InseridoPor, "
                                  "id_Zk740008_Tipo, modificadoPor from zk740008")),
              QStringList{QStringLiteral("1000|5|12|00007|Campo não usado.|310620005|77|1|")});
    EXPECT_EQ(rows(QStringLiteral("select count(*) from zk740008 where InseridoEm is not null")), QStringList{QStringLiteral("1")});
    // The register then holds just the new block, with the names from the joined statement.
    EXPECT_EQ(principalRows(QStringLiteral("cdquactm, CalNomeDistrito, CalNomeTipo, CalNomeStatus, CalNomeCiclo")),
              QStringList{QStringLiteral("00007|1000 - D. S. NORTE|RESIDENCIAL|ATIVO|PLANEJADA")});
}

// Each save names the first field still missing and puts focus on it; the row stays in Insert and
// nothing is stored until every field is filled.
TEST_P(Blocks, SaveChecksTheFieldsInOrder)
{
    openRegister();
    trigger(QStringLiteral("actNovo"));
    // Blank text "  " counts as a missing census sector, which is why that message comes twice and
    // the second fill clears the field first.
    const struct
    {
        const char *message;
        const char *control;
        std::function<void()> fill;
    } steps[] = {
        {"Falta selecionar o distrito!", "dblDistrito", [&] { choose(combo(QStringLiteral("dblDistrito")), QStringLiteral("1000")); }},
        {"Falta selecionar área de abrangência!", "dbeArea", [&] { typeInto(QStringLiteral("dbeArea"), QStringLiteral("12")); }},
        {"Falta digitar o número do setor CTM!", "dbeSetorCTM", [&] { typeInto(QStringLiteral("dbeSetorCTM"), QStringLiteral("3")); }},
        {"Falta digitar o número do setor censitário!", "dbeSetorCen",
         [&] { typeInto(QStringLiteral("dbeSetorCen"), QStringLiteral("  ")); }},
        {"Falta digitar o número do setor censitário!", "dbeSetorCen", [&] { retype(QStringLiteral("dbeSetorCen"), QStringLiteral("9")); }},
        {"Falta digitar o número da quadra!", "dbeQuadra", [&] { typeInto(QStringLiteral("dbeQuadra"), QStringLiteral("321")); }},
        {"Falta selecionar o tipo!", "dblTipo", [&] { choose(combo(QStringLiteral("dblTipo")), QStringLiteral("MISTA")); }},
        {"Falta selecionar o status!", "dblStatus", [&] { choose(combo(QStringLiteral("dblStatus")), QStringLiteral("INATIVO")); }},
        {"Falta selecionar o ciclo!", "dblCiclo", [&] { choose(combo(QStringLiteral("dblCiclo")), QStringLiteral("EXTINTA")); }},
    };
    // Each step saves, checks the refusal, and only then fills that field, so the next save gets
    // as far as the next check.
    for (const auto &s : steps) {
        SCOPED_TRACE(s.message);
        messages.clear();
        trigger(QStringLiteral("actGravar"));
        EXPECT_EQ(messages.texts(), QStringList{QString::fromUtf8(s.message)});
        EXPECT_EQ(focusName(), QString::fromLatin1(s.control));
        EXPECT_EQ(principal().state(), Query::State::Insert);
        EXPECT_EQ(rows(QStringLiteral("select count(*) from zk740008")), QStringList{QStringLiteral("0")});
        s.fill();
    }
    messages.clear();
    // The last save has every field filled.
    trigger(QStringLiteral("actGravar"));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Operação realizada com sucesso!")});
    // Saved without leaving the number field: the number is padded all the same.
    EXPECT_EQ(rows(QStringLiteral("select nridedis, nrideaab, nrsetctm, cdquactm, nrsetcen from zk740008")),
              QStringList{QStringLiteral("1000|12|3|00321|9")});
}

// Leaving the field pads numbers shorter than five characters and keeps longer ones: "1234"
// becomes "01234" and "123456" stays "123456".
TEST_P(Blocks, LeavingTheBlockFieldPadsShortNumbersOnly)
{
    openRegister();
    const struct
    {
        const char *typed;
        const char *shown;
    } cases[] = {{"7", "00007"}, {"15", "00015"}, {"1234", "01234"}, {"123456", "123456"}};
    // Each case starts a new row and cancels it at the end, so the next Novo starts empty.
    for (const auto &c : cases) {
        trigger(QStringLiteral("actNovo"));
        typeInto(QStringLiteral("dbeQuadra"), QString::fromLatin1(c.typed));
        key(Qt::Key_Tab);
        EXPECT_EQ(edit(QStringLiteral("dbeQuadra"))->text(), QString::fromLatin1(c.shown));
        // The row's field is padded as well, not only the text on screen.
        EXPECT_EQ(principal().field(QStringLiteral("cdquactm")).asString(), QString::fromLatin1(c.shown));
        trigger(QStringLiteral("actCancelar"));
    }
    // Outside an insert or change leaving the field writes nothing.
    edit(QStringLiteral("dbeQuadra"))->setFocus();
    // In Browse, tabbing out of the field must not put the query into an edit state.
    key(Qt::Key_Tab);
    EXPECT_EQ(principal().state(), Query::State::Browse);
}

// With district "0" every district is offered and every block is listed; with "2000" only that
// district is offered and only its blocks are listed.
TEST_P(Blocks, DistrictUsersSeeAndChooseTheirOwnDistrictOnly)
{
    addBlock(1000, 5, QStringLiteral("00001"));
    addBlock(2000, 3, QStringLiteral("00002"));
    addBlock(2000, 3, QStringLiteral("00003"));

    openRegister();
    // Nine districts are offered with district "0".
    EXPECT_EQ(combo(QStringLiteral("dblDistrito"))->count(), 9);
    trigger(QStringLiteral("actAtualizar"));
    EXPECT_EQ(principalRows(QStringLiteral("nridedis, cdquactm")).size(), 3);

    session().vNridedis = QStringLiteral("2000");
    // The district is read when the screen opens, so a new screen is opened after it changes.
    openRegister();
    EXPECT_EQ(items(combo(QStringLiteral("dblDistrito"))), QStringList{QStringLiteral("2000 - D. S. SUL")});
    trigger(QStringLiteral("actAtualizar"));
    QStringList listed = principalRows(QStringLiteral("nridedis, cdquactm"));
    // The load order is not fixed, so the rows are sorted before they are compared.
    listed.sort();
    EXPECT_EQ(listed, QStringList({QStringLiteral("2000|00002"), QStringLiteral("2000|00003")}));
}

// Alterar locks the block number and the area. The save writes the change and its changer, and
// keeps the key the row was read with.
TEST_P(Blocks, ChangeLocksTheKeyAndStampsTheChange)
{
    addBlock(1000, 5, QStringLiteral("00015"), 4);
    openRegister();
    trigger(QStringLiteral("actAtualizar"));
    trigger(QStringLiteral("actAlterar"));
    auto *quadra = vetra::test::child<vetra::ui::DbEdit>(screen(), QStringLiteral("dbeQuadra"));
    EXPECT_TRUE(quadra->link().isReadOnly());
    // While changing, the locked number field also takes no focus; after the save it takes focus
    // again.
    EXPECT_EQ(quadra->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(vetra::test::child<vetra::ui::DbEdit>(screen(), QStringLiteral("dbeArea"))->link().isReadOnly());

    retype(QStringLiteral("dbeSetorCen"), QStringLiteral("999"));
    // "COMERCIAL" is stored as type 2, as the row below shows.
    choose(combo(QStringLiteral("dblTipo")), QStringLiteral("COMERCIAL"));
    // Whatever the row holds, the update finds and keeps the block as it was read.
    principal().field(QStringLiteral("cdquactm")).setValue(QStringLiteral("99999"));
    trigger(QStringLiteral("actGravar"));

    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Operação realizada com sucesso!")});
    // The zone stays "ZAP"; an update does not write the fixed text an insert stores.
    EXPECT_EQ(rows(QStringLiteral("select nridedis, nrideaab, cdquactm, nrsetctm, nrsetcen, id_Zk740008_Tipo, cdzonctm, "
                                  "modificadoPor from zk740008")),
              QStringList{QStringLiteral("1000|5|00015|4|999|2|ZAP|77")});
    // The register's own row shows "00015" again after the save, not the value set by hand.
    EXPECT_EQ(principalRows(QStringLiteral("cdquactm, CalNomeTipo")), QStringList{QStringLiteral("00015|COMERCIAL")});
    EXPECT_EQ(quadra->focusPolicy(), Qt::StrongFocus);
}

// A new block that duplicates a stored one: the save is refused with the engine's message, and the
// row stays ready to be corrected.
TEST_P(Blocks, RefusedSaveRollsBackAndKeepsTheRowPending)
{
    addBlock(1000, 5, QStringLiteral("00007"));
    openRegister();
    trigger(QStringLiteral("actNovo"));
    fillNewBlock(QStringLiteral("7"));
    trigger(QStringLiteral("actGravar"));

    ASSERT_EQ(messages.entries().size(), 1);
    EXPECT_EQ(messages.entries().at(0).kind, vetra::ui::MessageService::Kind::Error);
    // The box shows the engine's message, not the statement behind it.
    const QString shown = messages.entries().at(0).text;
    // Each engine words its duplicate-key refusal differently, so the expected text follows the
    // engine of the current run.
    EXPECT_TRUE(shown.contains(GetParam() == vetra::db::Engine::Postgres ? QStringLiteral("duplicate key")
                                                                        : QStringLiteral("UNIQUE constraint failed")))
        << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("insert into"), Qt::CaseInsensitive)) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("SQL"))) << shown.toStdString();
    // After the refusal the row is still in Insert, with every typed value kept.
    EXPECT_EQ(principal().state(), Query::State::Insert);
    EXPECT_EQ(edit(QStringLiteral("dbeQuadra"))->text(), QStringLiteral("00007"));
    EXPECT_EQ(edit(QStringLiteral("dbeSetorCen"))->text(), QStringLiteral("310620005"));

    // The transaction is gone: the corrected row saves.
    messages.clear();
    // Saving the corrected number succeeds, which shows the refused save left no open transaction.
    retype(QStringLiteral("dbeQuadra"), QStringLiteral("8"));
    trigger(QStringLiteral("actGravar"));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Operação realizada com sucesso!")});
    EXPECT_EQ(rows(QStringLiteral("select cdquactm from zk740008 order by cdquactm")),
              QStringList({QStringLiteral("00007"), QStringLiteral("00008")}));
}

// Closing with a pending insert asks first: No keeps the screen and the row, Yes closes the screen
// and drops the row.
TEST_P(Blocks, ClosingWithAPendingRowAsksFirst)
{
    openRegister();
    trigger(QStringLiteral("actNovo"));
    typeInto(QStringLiteral("dbeSetorCen"), QStringLiteral("1"));
    const QString question = QStringLiteral("Uma operação de Inserção/Alteração esta pendente, deseja fechar esta janela assim "
                                            "mesmo e cancelar a operação pendente?");
    // Sets the answer the next question will get.
    messages.answer(QMessageBox::No);
    trigger(QStringLiteral("actSair"));
    EXPECT_TRUE(screen()->isVisible());
    EXPECT_EQ(principal().state(), Query::State::Insert);
    messages.answer(QMessageBox::Yes);
    trigger(QStringLiteral("actSair"));
    EXPECT_FALSE(screen()->isVisible());
    // The question is asked on both attempts, and nothing was stored.
    EXPECT_EQ(messages.texts(), QStringList({question, question}));
    EXPECT_EQ(rows(QStringLiteral("select count(*) from zk740008")), QStringList{QStringLiteral("0")});
}

// Tab and Shift+Tab both move focus out of the read-only grid to another widget of the same
// window, without moving the current cell.
TEST_P(Blocks, TheReadOnlyGridIsLeftAtTheFirstTab)
{
    auto *grid = gridOfThreeBlocks();
    for (const Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers{}, Qt::KeyboardModifiers{Qt::ShiftModifier}}) {
        SCOPED_TRACE(modifiers == Qt::NoModifier ? "Tab" : "Shift+Tab");
        grid->setFocus(Qt::OtherFocusReason);
        // The current cell is set on row 1, so the check at the end of the loop shows the key
        // changed no cell.
        grid->setCurrentIndex(grid->model()->index(1, 0));
        QTest::keyClick(grid, Qt::Key_Tab, modifiers);
        EXPECT_FALSE(grid->hasFocus());
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->window(), screen());
        EXPECT_EQ(grid->currentIndex(), grid->model()->index(1, 0));
    }
}

// A click on a column title reorders the query. Sector order 7, 8, 9 gives 00002, 00001, 00003;
// type code order 1, 2, 3 gives 00001, 00003, 00002.
TEST_P(Blocks, TitleClickSortsTheGrid)
{
    auto *grid = gridOfThreeBlocks();
    QHeaderView *header = grid->horizontalHeader();
    const struct
    {
        int column;
        QStringList order;
    } cases[] = {
        {3, {"00001", "00002", "00003"}}, // Quadra CTM
        {2, {"00002", "00001", "00003"}}, // Nº setor CTM
        {5, {"00001", "00003", "00002"}}, // Tipo, by its code
        {0, {"00003", "00001", "00002"}}, // Distrito, then as read
    };
    for (const auto &c : cases) {
        // The click lands four pixels inside the section, halfway down the header.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(c.column) + 4, header->height() / 2));
        QStringList blocks = principalRows(QStringLiteral("cdquactm"));
        // Sorting the two blocks of district 1000 in descending order puts them in a fixed order,
        // "00003" then "00001", before the comparison.
        if (c.column == 0) // only the district is ordered: the two of 1000 in any order
            std::sort(blocks.begin(), blocks.begin() + 2, std::greater<>());
        EXPECT_EQ(blocks, c.order) << c.column;
    }
    EXPECT_TRUE(messages.texts().isEmpty());
}

// The search covers every district whatever the session's district is; the block chosen with OK
// becomes the register's only row.
TEST_P(Blocks, SearchFindsANumberInEveryDistrictAndShowsTheChosenBlock)
{
    addBlock(1000, 5, QStringLiteral("00015"), 4);
    addBlock(2000, 3, QStringLiteral("00015"), 6);
    addBlock(1000, 5, QStringLiteral("00016"), 6);
    openRegister();

    // Choice 0 pads the typed "15" to "00015" and finds that number in both districts. Choice 1
    // keeps "6" as typed and finds the two blocks with CTM sector 6, but not "00015" in district
    // 1000, whose sector is 4. "x" finds nothing.
    const struct
    {
        const char *district;
        int choice;
        const char *text;
        const char *shownText;
        QStringList found;
    } cases[] = {
        {"0", 0, "15", "00015", {"1000|5|00015", "2000|3|00015"}},
        // A district user's search still covers every district.
        {"2000", 0, "15", "00015", {"1000|5|00015", "2000|3|00015"}},
        {"1000", 1, "6", "6", {"1000|5|00016", "2000|3|00015"}},
        {"0", 1, "6", "6", {"1000|5|00016", "2000|3|00015"}},
        {"0", 1, "x", "x", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        session().vNridedis = QString::fromLatin1(c.district);
        QStringList found;
        QString shownText;
        vetra::test::whenModalShown([&](QWidget *modal) {
            auto *search = qobject_cast<TfrmCadastroQuadra_Localizar *>(modal);
            ASSERT_NE(search, nullptr);
            EXPECT_EQ(search->windowTitle(), QStringLiteral("Localizar quadra."));
            vetra::test::child<QComboBox>(search, QStringLiteral("cbbSelecao"))->setCurrentIndex(c.choice);
            auto *texto = vetra::test::child<QLineEdit>(search, QStringLiteral("ediTexto"));
            texto->setFocus();
            vetra::test::typeText(texto, QString::fromLatin1(c.text));
            QTest::mouseClick(vetra::test::child<QPushButton>(search, QStringLiteral("BitBtn1")), Qt::LeftButton);
            // The text is read after the search, which shows whether it was padded.
            shownText = texto->text();
            Query &q = search->qryLocaliza();
            for (int r = 0; r < q.recordCount(); ++r)
                found << QStringLiteral("%1|%2|%3").arg(q.value(r, 0).toString(), q.value(r, 1).toString(), q.value(r, 3).toString());
            // The last row found is the block chosen when OK is clicked.
            q.last();
            QTest::mouseClick(vetra::test::child<QPushButton>(search, QStringLiteral("bmpOK")), Qt::LeftButton);
        });
        trigger(QStringLiteral("actPesquisar"));
        EXPECT_EQ(shownText, QString::fromLatin1(c.shownText));
        EXPECT_EQ(found, c.found);
        // The register shows the chosen (last) block alone.
        if (!c.found.isEmpty()) {
            EXPECT_EQ(principalRows(QStringLiteral("nridedis, nrideaab, cdquactm")), QStringList{c.found.last()});
        }
    }
}

// Catalogue rows that are switched off are missing from the editing lists but offered, as "code -
// name", in the report selection.
TEST_P(Blocks, SwitchedOffCatalogueRowsAreOfferedOnlyForPrinting)
{
    openRegister();
    EXPECT_FALSE(items(combo(QStringLiteral("dblTipo"))).contains(QStringLiteral("RURAL")));
    EXPECT_FALSE(items(combo(QStringLiteral("dblStatus"))).contains(QStringLiteral("PROVISÓRIA")));
    EXPECT_FALSE(items(combo(QStringLiteral("dblCiclo"))).contains(QStringLiteral("INDEFINIDA")));
    EXPECT_TRUE(items(combo(QStringLiteral("dblTipo"))).contains(QStringLiteral("RESIDENCIAL")));

    open<Tfrmzk740008_Sel_Quadra>();
    EXPECT_EQ(screen()->windowTitle(), QStringLiteral("Configuração..."));
    EXPECT_TRUE(items(combo(QStringLiteral("cbbTipo"))).contains(QStringLiteral("9 - RURAL")));
    EXPECT_TRUE(items(combo(QStringLiteral("cbbStatus"))).contains(QStringLiteral("9 - PROVISÓRIA")));
    EXPECT_TRUE(items(combo(QStringLiteral("cbbCiclo"))).contains(QStringLiteral("9 - INDEFINIDA")));
    const QStringList districts = items(combo(QStringLiteral("cbbDistrito")));
    ASSERT_EQ(districts.size(), 11);
    EXPECT_EQ(districts.first(), QStringLiteral("Todos"));
    EXPECT_EQ(districts.at(1), QStringLiteral("1000 - D. S. NORTE"));
    EXPECT_EQ(districts.last(), QStringLiteral("0000 - KOLVA / CCZ / BAXEL"));
}

TEST_P(Blocks, ReportFiltersByEachItemsCodeAndCountsEveryGroup)
{
    // An active type whose code has three digits, used for the filter below.
    exec(QStringLiteral("insert into zk740008_tipo (id_zk740008_tipo, nome, Ind_Status) values (101, 'ESPECIAL', 'ATIVO')"));
    // Stored out of order: the report orders its rows for its groups.
    addBlock(1000, 12, QStringLiteral("00003"));
    // Three of the blocks share district 1000 and area 5, so that area's page holds three rows.
    addBlock(2000, 3, QStringLiteral("00004"));
    addBlock(1000, 5, QStringLiteral("00005"));
    addBlock(1000, 5, QStringLiteral("00002"), 1, 101);
    addBlock(1000, 5, QStringLiteral("00001"));

    open<Tfrmzk740008_Sel_Quadra>();
    QTemporaryDir dir;
    auto printed = [&](const QStringList &choices) {
        const char *boxes[] = {"cbbDistrito", "cbbArea", "cbbTipo", "cbbStatus", "cbbCiclo"};
        for (int i = 0; i < choices.size(); ++i)
            choose(combo(QString::fromLatin1(boxes[i])), choices.at(i));
        QStringList pages;
        // The preview is modal; its content is rendered to a PDF inside the callback, and the PDF
        // is read back one text per page.
        vetra::test::whenModalShown([&](QWidget *modal) {
            auto *preview = qobject_cast<vetra::report::ReportPreview *>(modal);
            ASSERT_NE(preview, nullptr);
            const QString path = dir.filePath(QStringLiteral("quadras.pdf"));
            ASSERT_TRUE(vetra::report::renderToPdf(preview->model(), path));
            pages = vetra::test::pdfPageTexts(path);
        });
        QTest::mouseClick(button(QStringLiteral("BitBtn2")), Qt::LeftButton);
        return pages;
    };
    // Keeps the lines whose trimmed text starts with the prefix, with blanks collapsed by
    // simplified.
    auto lines = [](const QString &page, const QString &start) {
        QStringList out;
        for (const QString &l : page.split(u'\n')) {
            if (l.trimmed().startsWith(start))
                out << l.simplified();
        }
        return out;
    };

    const QStringList all = printed({QStringLiteral("Todos"), QStringLiteral("Todos"), QStringLiteral("Todos"),
                                     QStringLiteral("Todos"), QStringLiteral("Todos")});
    // Areas (1000, 5), (1000, 12) and (2000, 3) give three pages.
    ASSERT_EQ(all.size(), 3); // one page per area
    EXPECT_TRUE(all.at(0).contains(QStringLiteral("Reação de quadras cadastradas")));
    EXPECT_TRUE(all.at(0).contains(QStringLiteral("Zelmora - Vetra")));
    EXPECT_EQ(lines(all.at(0), QStringLiteral("Distrito:")), QStringList{QStringLiteral("Distrito: 1000")});
    EXPECT_EQ(lines(all.at(0), QStringLiteral("Área:")), QStringList{QStringLiteral("Área: 5")});
    // The prefix "0000" picks the block lines. They come out as 00001, 00002, 00005, although the
    // blocks were stored as 00005, 00002, 00001.
    EXPECT_EQ(lines(all.at(0), QStringLiteral("0000")), QStringList({QStringLiteral("00001 1 ZAP RESIDENCIAL ATIVO EM OCUPAÇÃO 3106200050"),
                                                                    QStringLiteral("00002 1 ZAP ESPECIAL ATIVO EM OCUPAÇÃO 3106200050"),
                                                                    QStringLiteral("00005 1 ZAP RESIDENCIAL ATIVO EM OCUPAÇÃO 3106200050")}));
    EXPECT_EQ(lines(all.at(0), QStringLiteral("Total")), QStringList{QStringLiteral("Total área: 3")});
    // The second page closes area 12 with 1 block and district 1000 with 4 blocks (3 + 1).
    EXPECT_EQ(lines(all.at(1), QStringLiteral("Total")), QStringList({QStringLiteral("Total área: 1"), QStringLiteral("Total distrito: 4")}));
    EXPECT_EQ(lines(all.at(2), QStringLiteral("Distrito:")), QStringList{QStringLiteral("Distrito: 2000")});
    EXPECT_EQ(lines(all.at(2), QStringLiteral("Total")), QStringList({QStringLiteral("Total área: 1"), QStringLiteral("Total distrito: 1")}));
    EXPECT_EQ(lines(all.at(2), QStringLiteral("Pag:")), QStringList{QStringLiteral("Pag: 3 Parametros:")});

    // An area under 1000 and a three-digit type: each code is the number before " - ".
    const QStringList chosen = printed({QStringLiteral("1000"), QStringLiteral("5 - "), QStringLiteral("101 - ")});
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(lines(chosen.at(0), QStringLiteral("0000")),
              QStringList{QStringLiteral("00002 1 ZAP ESPECIAL ATIVO EM OCUPAÇÃO 3106200050")});
    EXPECT_EQ(lines(chosen.at(0), QStringLiteral("Total")), QStringList({QStringLiteral("Total área: 1"), QStringLiteral("Total distrito: 1")}));
    // The chosen items are listed after "Parametros:", each preceded by "/".
    EXPECT_EQ(lines(chosen.at(0), QStringLiteral("Pag:")),
              QStringList{QStringLiteral("Pag: 1 Parametros:/1000 - D. S. NORTE/5 - VILA NORTE/101 - ESPECIAL")});
}

// Exports every block to a dBase file that only its owner can read or write. A value that does not
// fit stops the export and leaves no file.
TEST_P(Blocks, ExportWritesEveryBlockToADbaseTable)
{
    addBlock(2000, 3, QStringLiteral("00004"), 6, 3, 612345.25);
    // A null type must come out as an empty TIPO, and a coordinate of 0 as "0".
    addBlock(1000, 5, QStringLiteral("00001"), 2, QVariant(), 0);
    // The export ignores the session's district, so the block of district 1000 is written too.
    session().vNridedis = QStringLiteral("2000"); // the export still takes every district
    openRegister();
    QTemporaryDir dir;
    auto exportTo = [&](const QString &path) {
        vetra::test::whenModalShown([&](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            ASSERT_NE(dialog, nullptr);
            vetra::test::chooseFile(dialog, path);
        });
        trigger(QStringLiteral("actExportarQuadras"));
    };

    const QString path = dir.filePath(QStringLiteral("quadras.dbf"));
    exportTo(path);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Exportação concluída.")});
    vetra::files::DbfReader table(path);
    QStringList read;
    while (table.next()) {
        read << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
                    .arg(table.value(QStringLiteral("NRIDEDIS")).toString(), table.value(QStringLiteral("NRIDEAAB")).toString(),
                         table.value(QStringLiteral("NRSETCTM")).toString(), table.value(QStringLiteral("CDQUACTM")).toString(),
                         table.value(QStringLiteral("COO_X")).toString(), table.value(QStringLiteral("TIPO")).toString(),
                         table.value(QStringLiteral("STATUS")).toString(), table.value(QStringLiteral("CICLO")).toString());
    }
    // District 1000 comes first, although its block was stored second.
    EXPECT_EQ(read, QStringList({QStringLiteral("1000|5|2|00001|0||ATIVO|EM OCUPAÇÃO"),
                                 QStringLiteral("2000|3|6|00004|612345.25|MISTA|ATIVO|EM OCUPAÇÃO")}));
    EXPECT_EQ(vetra::test::modeOf(path), vetra::test::ownerOnlyFile);

    // A coordinate too wide for its field stops the export, and no half file stays.
    messages.clear();
    // 1.0e25 does not fit the coordinate column, so the next export has to fail.
    exec(QStringLiteral("update zk740008 set coo_x = :p0 where cdquactm = '00004'"), {1.0e25});
    const QString bad = dir.filePath(QStringLiteral("falha.dbf"));
    exportTo(bad);
    // The failure is reported with the screen's own text, and the file chosen in the dialog does
    // not exist afterwards.
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Erro ao exportar dados, entre em contato com o a KIRVANTE.")});
    EXPECT_FALSE(QFileInfo::exists(bad));

    // Over the earlier table: that one stays whole.
    EXPECT_THROW(vetra::registers::BlockExport::write(db(), path), vetra::files::FileError);
    // The table written earlier still holds both rows.
    EXPECT_EQ(vetra::files::DbfReader(path).rowCount(), 2);
    // Listing hidden files as well shows that the failed writes left no other file in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("quadras.dbf")});
}

// A sort or an export that loses its server is no refusal of the register's to word: the sort's
// failure reaches the error box once; the export's goes on as it came (to the error box) and leaves
// no file.
TEST_P(Blocks, ASortOrAnExportThatLosesTheServerSaysSo)
{
    auto *grid = gridOfThreeBlocks();
    QHeaderView *header = grid->horizontalHeader();
    // Arms a one-time lost connection; the sort caused by the header click uses it up, as the next
    // check shows.
    vetra::db::Database::armLostServer();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(3) + 4, header->height() / 2));
    EXPECT_FALSE(vetra::db::Database::lostServerArmed());
    // The sort's failure shows the connection-lost text for this server exactly once.
    EXPECT_EQ(messages.texts(), QStringList{vetra::db::DbError::connectionLostText(db().serverName())});

    messages.clear();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("quadras.dbf"));
    // The loss is armed only after the file dialog opens, so it hits the export's read after a
    // file has been chosen.
    vetra::test::whenModalShown([&](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        ASSERT_NE(dialog, nullptr);
        vetra::db::Database::armLostServer();
        vetra::test::chooseFile(dialog, path);
    });
    // The export does not catch the error: the DbError leaves the action's trigger.
    EXPECT_THROW(trigger(QStringLiteral("actExportarQuadras")), vetra::db::DbError);
    EXPECT_FALSE(vetra::db::Database::lostServerArmed());
    // No message box is raised for the export's failure, and the chosen file does not exist.
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path));
}

// Each register test runs once per engine, named after that engine.
INSTANTIATE_TEST_SUITE_P(Engines, Blocks, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
