// The result configuration through its widgets, page by page, on both engines.

#include "support/Keyboard.h"
#include "support/ScreenTest.h"

#include "lab_results/config/TfrmGerenciamentoResultado.h"
#include "lab_results/config/TfrmRelCombinacaoResultado.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

namespace {

// Prefixes "select count(*) from ", so callers pass a table name with an optional where clause:
// count(db, "tipo_resultado where nome = 'XX'") runs select count(*) from tipo_resultado where
// nome = 'XX'.
int count(vetra::db::Database &db, const QString &sql, const QVariantMap &values = {})
{
    return scalar(db, QStringLiteral("select count(*) from ") + sql, values).toInt();
}

// A catalogue row on its page: how it is found, the field showing its description, its Alterar
// button (the result codes' asks first) and where it is stored.
struct CatalogueRow
{
    // Tab index on pgcResponsavelTecnico: 0 result codes, 1 methods, 2 materials, as the cases
    // below use them.
    int page;
    // Object name of the screen's Query and the field that locate searches on for key.
    const char *query, *keyField;
    // A string for code and method names, an int for materials, matched against keyField.
    QVariant key;
    // Object names of the description QLineEdit and of the page's Alterar button.
    const char *description, *alter;
    // Table and key column used for the direct SQL that the other workstation runs and that the
    // checks read.
    const char *table, *idColumn;
    int id;
    // True only for result codes, whose Alterar asks a question that alter() answers Yes.
    bool changeAsks;

    // Built with a leading space so it appends straight to a table name, e.g. tipo_resultado +
    // where() gives "tipo_resultado where Id_Tipo_resultado = 9"; id is numeric, so no quoting is
    // needed.
    QString where() const { return QStringLiteral(" where %1 = %2").arg(QLatin1String(idColumn)).arg(id); }
};

// Every test runs once per engine. SetUp replaces the catalogue with three result codes, three
// methods and two materials, so ids, counts and list texts in the tests can be worked out from it.
class ResultConfig : public vetra::test::ScreenDbTest
{
protected:
    void SetUp() override
    {
        StaffDbTest::SetUp();
        // Staff 77 is the code the tests expect in the inserted-by and modified-by columns after
        // each write.
        vetra::test::insertStaff(db(), {77, 0, QStringLiteral("SUPERVISOR"), QStringLiteral("SUPERVISOR")});
        // A small catalogue of the test's own instead of the deployment's.
        for (const char *table : {"resultado_exame", "Tipo_resultado_Tipo_metodo_exame", "tipo_metodo_exame_tipo_amostra",
                                  "digita_result_distrito", "exame", "lote_exame_distrito", "lote_exame",
                                  "tipo_metodo_exame", "tipo_resultado", "tipo_amostra"})
            execSql(db(), QStringLiteral("delete from ") + QLatin1String(table));
        // The delete loop above empties rules, links, exams and batches before the catalogue
        // tables they point at. Codes take ids 1 to 3 here, so the first new code gets 4, and the
        // legend lists them sorted by name.
        execSql(db(), QStringLiteral("insert into tipo_resultado (Id_Tipo_resultado, nome, descricao) values "
                                     "(1, 'NE', 'Negativo'), (2, 'PO', 'Positivo'), (3, 'IN', 'Indeterminado')"));
        execSql(db(), QStringLiteral("insert into tipo_metodo_exame (id_tipo_metodo_exame, nome, descricao) values "
                                     "(1, 'DPP', 'Teste rápido'), (2, 'ELISA', 'Imunoenzimático'), (3, 'RIFI', 'Imunofluorescência')"));
        // DPP gives NE and PO, ELISA gives NE, PO and IN, RIFI gives none: the rule grid for DPP
        // against ELISA has 2 × 3 = 6 rows, and RIFI's has 0.
        execSql(db(), QStringLiteral("insert into Tipo_resultado_Tipo_metodo_exame (Id_Tipo_resultado, id_tipo_metodo_exame) "
                                     "values (1, 1), (2, 1), (1, 2), (2, 2), (3, 2)"));
        execSql(db(), QStringLiteral("insert into tipo_amostra (id_tipo_amostra, nome, descricao) values "
                                     "(0, 'Papel filtro', 'Papel'), (1, 'Soro', 'Soro sanguíneo')"));
        // ELISA is linked to Soro for district 0 only; the district test expects it ticked at the
        // central level and absent for 1000, and the material test expects Soro to be in use
        // because of it.
        execSql(db(), QStringLiteral("insert into tipo_metodo_exame_tipo_amostra (id_tipo_metodo_exame, id_tipo_amostra, "
                                     "numDistrito) values (2, 1, 0)"));
        // Rule 1, DPP NE with ELISA NE giving NE, is the one stored rule: the grid shows it
        // filled, NE cannot be deleted because of it, and neither DPP nor ELISA can be deleted
        // either.
        execSql(db(), QStringLiteral("insert into resultado_exame (id_resultado_exame, id_tipo_metodo_exame_1, resultado_1, "
                                     "id_tipo_metodo_exame_2, resultado_2, resultado_final) values (1, 1, 'NE', 2, 'NE', 'NE')"));
    }

    // Asserts the button exists and is enabled, so a disabled button fails the test instead of
    // clicking silently; focus is put on it before the mouse click.
    void click(QWidget *screen, const char *button)
    {
        auto *b = w<QPushButton>(screen, button);
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->isEnabled()) << button;
        b->setFocus();
        QTest::mouseClick(b, Qt::LeftButton);
    }
    void page(TfrmGerenciamentoResultado &screen, int index)
    {
        // Switching the tab widget's index selects the page whose widgets the test then drives.
        w<QTabWidget>(&screen, "pgcResponsavelTecnico")->setCurrentIndex(index);
    }
    void select(vetra::db::Query &q, const QString &field, const QVariant &value)
    {
        // locate moves the query's current row to the first match, which fills the page's fields
        // from that row; an absent value fails the assertion.
        ASSERT_TRUE(q.locate(field, value));
    }
    void setText(QLineEdit *edit, const QString &text)
    {
        // Clearing and then typing sends key events, so the field's own input rules (upper case,
        // length) apply as they would for a user.
        edit->clear();
        typeText(edit, text);
    }
    void tickOnly(QListWidget *list, const QStringList &texts)
    {
        // Every item is set, checked only when its text is listed, so an empty list unchecks them
        // all.
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setCheckState(texts.contains(list->item(i)->text()) ? Qt::Checked : Qt::Unchecked);
    }
    QStringList tickedOf(QListWidget *list)
    {
        QStringList result;
        // Returns the checked texts in list order, so expected lists must follow the order the
        // screen fills the list in.
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->checkState() == Qt::Checked)
                result << list->item(i)->text();
        }
        return result;
    }
    vetra::db::Query &query(TfrmGerenciamentoResultado &screen, const char *name)
    {
        // Finds the screen's Query child by its object name.
        return *screen.findChild<vetra::db::Query *>(QString::fromLatin1(name));
    }
    // Alterar on the row's page, its question answered Yes where the page asks one.
    void alter(TfrmGerenciamentoResultado &screen, const CatalogueRow &row)
    {
        // Cleared first so the checks that follow see only this Alterar's messages.
        recorder->clear();
        // The answer is queued before the click because the question box opens modally inside the
        // click.
        if (row.changeAsks)
            recorder->answer(QMessageBox::Yes);
        click(&screen, row.alter);
    }
    // The row's description typed over with "DIGITADO EM A" while another workstation changes it to
    // "MUDADO EM B", then Alterar; the description's field.
    QLineEdit *alterOverAnotherWorkstationsChange(TfrmGerenciamentoResultado &screen, vetra::db::Database &other,
                                                  const CatalogueRow &row)
    {
        // Order matters: the row is located, and its fields filled, before the other workstation
        // changes it, so the screen still holds the old row when Alterar runs.
        page(screen, row.page);
        select(query(screen, row.query), QString::fromLatin1(row.keyField), row.key);
        auto *description = w<QLineEdit>(&screen, row.description);
        setText(description, QStringLiteral("DIGITADO EM A"));
        // The update runs on the other connection and is committed before Alterar, so the screen's
        // copy of the row is stale by the time it writes.
        execSql(other, QStringLiteral("update ") + QLatin1String(row.table) + QStringLiteral(" set descricao = 'MUDADO EM B'")
                           + row.where());
        alter(screen, row);
        return description;
    }
    // Every rule row ordered by id, so before and after can be compared whole to show that nothing
    // was written.
    QList<QVariantList> rules()
    {
        return rowsOf(db(), QStringLiteral("select id_tipo_metodo_exame_1, resultado_1, id_tipo_metodo_exame_2, resultado_2, "
                                           "resultado_final from resultado_exame order by id_resultado_exame"));
    }
};

// ---- Result codes

TEST_P(ResultConfig, NewResultCodeIsStoredUpperCaseAndJoinsTheLegend)
{
    // A new code gets id 4 after the three in SetUp, is stamped with staff 77 and a valid time,
    // and joins both the legend and the method page's code list.
    TfrmGerenciamentoResultado screen;
    show(screen);
    click(&screen, "bmpLimpar_result");
    // Typing "trx" leaves "TR": the field keeps two characters and upper-cases them.
    typeText(w<QLineEdit>(&screen, "mkeNomeTipoResultado"), QStringLiteral("trx"));
    EXPECT_EQ(w<QLineEdit>(&screen, "mkeNomeTipoResultado")->text(), QStringLiteral("TR"));
    typeText(w<QLineEdit>(&screen, "edtDescricaoResultado"), QStringLiteral("Técnica não realizada"));
    click(&screen, "bmpInserir_result");

    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Operação realisada com sucesso!")});
    const auto rows = rowsOf(db(), QStringLiteral("select nome, descricao, inserido_por, Inserido_em from tipo_resultado "
                                                  "where Id_Tipo_resultado = 4"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].toString(), QStringLiteral("TR"));
    EXPECT_EQ(rows[0][1].toString(), QStringLiteral("Técnica não realizada"));
    EXPECT_EQ(rows[0][2].toInt(), 77);
    EXPECT_TRUE(rows[0][3].toDateTime().isValid());
    // The legend is sorted by name and ends with "NA - Não se aplica", which is not a row of
    // tipo_resultado.
    EXPECT_EQ(w<QPlainTextEdit>(&screen, "memOpcaoResult")->toPlainText(),
              QStringLiteral("IN - Indeterminado\nNE - Negativo\nPO - Positivo\nTR - Técnica não realizada\nNA - Não se aplica"));
    // The method page's list holds result codes, so the new code brings it from 3 to 4 items.
    EXPECT_EQ(w<QListWidget>(&screen, "cklTipoMetodoExame")->count(), 4);
}

// Inserir clicked with the mouse: each refusal leaves the focus in its field, the text selected.
TEST_P(ResultConfig, ResultCodeInsertRefusals)
{
    // name and description are typed into the two fields, message is the only text expected, and
    // focus is the field that must then have the focus with all its text selected.
    struct Case
    {
        QString name, description, message;
        const char *focus;
    };
    // Empty name, empty description, and an existing name with both filled: each is refused on its
    // own.
    const Case cases[] = {
        {{}, QStringLiteral("X"), QStringLiteral("Falta preencher o nome do resultado."), "mkeNomeTipoResultado"},
        {QStringLiteral("XY"), {}, QStringLiteral("Falta preencher a descrição do resultado."), "edtDescricaoResultado"},
        {QStringLiteral("PO"), QStringLiteral("Outro"), QStringLiteral("Já foi cadastrado um resultado com este nome."),
         "mkeNomeTipoResultado"},
    };
    TfrmGerenciamentoResultado screen;
    show(screen);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        recorder->clear();
        click(&screen, "bmpLimpar_result");
        typeText(w<QLineEdit>(&screen, "mkeNomeTipoResultado"), c.name);
        typeText(w<QLineEdit>(&screen, "edtDescricaoResultado"), c.description);
        // vetra::test::click is used instead of the fixture's click, so focus is not moved to the
        // button first and the refusal can be seen returning it to the field.
        vetra::test::click(w<QPushButton>(&screen, "bmpInserir_result"));
        EXPECT_EQ(recorder->texts(), QStringList{c.message});
        auto *field = w<QLineEdit>(&screen, c.focus);
        EXPECT_EQ(QApplication::focusWidget(), field);
        EXPECT_EQ(field->selectedText(), field->text());
        // Every refusal leaves the 3 codes of SetUp.
        EXPECT_EQ(count(db(), QStringLiteral("tipo_resultado")), 3);
    }
    // The taken name typed over at once is inserted with the description typed before.
    recorder->clear();
    // After the last case the name field has the focus with "PO" selected, so typing "NR" replaces
    // it while "Outro" stays in the description.
    vetra::test::type(QStringLiteral("NR"));
    vetra::test::click(w<QPushButton>(&screen, "bmpInserir_result"));
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Operação realisada com sucesso!")});
    // The insert that goes through takes id 4, the next after SetUp's three.
    EXPECT_EQ(rowsOf(db(), QStringLiteral("select nome, descricao from tipo_resultado where Id_Tipo_resultado = 4")),
              (QList<QVariantList>{{QStringLiteral("NR"), QStringLiteral("Outro")}}));
}

TEST_P(ResultConfig, ResultCodeChangeAsksFirst)
{
    TfrmGerenciamentoResultado screen;
    show(screen);
    select(query(screen, "qryTipoResultado"), QStringLiteral("nome"), QStringLiteral("IN"));
    EXPECT_EQ(w<QLineEdit>(&screen, "edtDescricaoResultado")->text(), QStringLiteral("Indeterminado"));
    setText(w<QLineEdit>(&screen, "edtDescricaoResultado"), QStringLiteral("Inconclusivo"));
    // Two answers queued in order: Cancel for the first Alterar, Yes for the second.
    recorder->answer({QMessageBox::Cancel, QMessageBox::Yes});
    click(&screen, "bmpAlterar_result");
    EXPECT_EQ(scalar(db(), QStringLiteral("select descricao from tipo_resultado where Id_Tipo_resultado = 3")).toString(),
              QStringLiteral("Indeterminado"));
    // The first Alterar was cancelled and left "Indeterminado" stored; this second one is answered
    // Yes and writes the typed text with staff 77 as modifier.
    click(&screen, "bmpAlterar_result");
    EXPECT_EQ(recorder->texts(Kind::Question).value(0),
              QStringLiteral("Tem certeza que deseja alterar o registro, toda combinação de resultado será afetada?"));
    const auto rows = rowsOf(db(), QStringLiteral("select descricao, Modificado_Por from tipo_resultado where Id_Tipo_resultado = 3"));
    EXPECT_EQ(rows[0][0].toString(), QStringLiteral("Inconclusivo"));
    EXPECT_EQ(rows[0][1].toInt(), 77);
}

// The list read again after a change that went through puts back the text the fields show: the
// caret stays where the user left it, so the next key and the next change take it there.
TEST_P(ResultConfig, ResultCodeChangedWithItsShortcutKeepsTheCaretForTheNextChange)
{
    TfrmGerenciamentoResultado screen;
    show(screen);
    select(query(screen, "qryTipoResultado"), QStringLiteral("nome"), QStringLiteral("PO"));
    auto *description = w<QLineEdit>(&screen, "edtDescricaoResultado");
    description->setFocus();
    // "Positivo" has 8 characters; typing " XY" at the end gives "Positivo XY" with 11, and the
    // caret is then put at 10, between X and Y.
    description->end(false);
    vetra::test::type(QStringLiteral(" XY"));
    description->setCursorPosition(10);
    const auto stored = [this] {
        return scalar(db(), QStringLiteral("select descricao from tipo_resultado where Id_Tipo_resultado = 2")).toString();
    };
    // Round one saves "Positivo XY" with the caret at 10; typing Q there gives "Positivo XQY" with
    // the caret at 11, which round two saves and must keep.
    const struct
    {
        QString typed;
        int caret;
    } rounds[] = {{QStringLiteral("Positivo XY"), 10}, {QStringLiteral("Positivo XQY"), 11}};
    for (const auto &[typed, caret] : rounds) {
        SCOPED_TRACE(typed.toStdString());
        recorder->clear();
        recorder->answer(QMessageBox::Yes);
        // A button's letter clicks it the way a button is clicked: a moment after the key.
        vetra::test::press(Qt::Key_A, Qt::AltModifier);
        // The question and the save come a moment after the key, so the test waits for the first
        // recorded text before checking.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !recorder->texts().isEmpty(); }));
        EXPECT_EQ(recorder->texts(Kind::Question),
                  QStringList{QStringLiteral("Tem certeza que deseja alterar o registro, toda combinação de resultado será afetada?")});
        EXPECT_EQ(stored(), typed);
        ASSERT_TRUE(description->hasFocus());
        EXPECT_EQ(description->text(), typed);
        // After the save the list is read again and the fields are filled back from it; the caret
        // and the empty selection show that this refill did not move them.
        EXPECT_EQ(description->cursorPosition(), caret);
        EXPECT_EQ(description->selectedText(), QString());
        // Q is typed only after the first round, so the second round saves the text with it.
        if (caret == 10)
            vetra::test::type(QStringLiteral("Q"));
    }
}

TEST_P(ResultConfig, ResultCodeInUseByRulesSamplesOrExamsCannotBeDeleted)
{
    // Sample 1A5's final result PO makes PO in use; the exam below uses id 3, IN.
    execSql(db(), QStringLiteral("insert into zk740042 (codamostra, numboletim, numdistrito, numinca, resultamostra) "
                                 "values ('1A5', 5, 1000, 2, 'PO')"));
    execSql(db(), QStringLiteral("insert into exame (Id_exame, Codamostra, Numboletim, Numdistrito, Numinca, "
                                 "Id_Tipo_resultado) values (1, '2B3', 3, 2000, 2, 3)"));
    const QString inUse = QStringLiteral("Já existe registro utilizando este tipo de resultado\rEle não pode ser excluído!");
    TfrmGerenciamentoResultado screen;
    show(screen);
    // NE by a rule, PO by a sample's final result, IN by an exam only.
    for (const char *code : {"NE", "PO", "IN"}) {
        SCOPED_TRACE(code);
        recorder->clear();
        // NE is held by rule 1 of SetUp, PO by the sample, IN by the exam only; all three get the
        // same in-use message and nothing asks first.
        select(query(screen, "qryTipoResultado"), QStringLiteral("nome"), QString::fromLatin1(code));
        click(&screen, "bmpExcluir_result");
        EXPECT_EQ(recorder->texts(), QStringList{inUse});
    }
    // All 3 codes remain after the three refusals.
    EXPECT_EQ(count(db(), QStringLiteral("tipo_resultado")), 3);
}

TEST_P(ResultConfig, UnusedResultCodeIsDeletedWithItsMethodLinks)
{
    // XX, id 9, is linked only to RIFI (3), and nothing else uses it.
    execSql(db(), QStringLiteral("insert into tipo_resultado (Id_Tipo_resultado, nome, descricao) values (9, 'XX', 'Sem uso')"));
    execSql(db(), QStringLiteral("insert into Tipo_resultado_Tipo_metodo_exame (Id_Tipo_resultado, id_tipo_metodo_exame) "
                                 "values (9, 3)"));
    TfrmGerenciamentoResultado screen;
    show(screen);
    select(query(screen, "qryTipoResultado"), QStringLiteral("nome"), QStringLiteral("XX"));
    // Cancel for the first Excluir and Yes for the second; both ask the same question.
    recorder->answer({QMessageBox::Cancel, QMessageBox::Yes});
    click(&screen, "bmpExcluir_result");
    // 4 = SetUp's 3 plus XX: the cancelled Excluir deleted nothing.
    EXPECT_EQ(count(db(), QStringLiteral("tipo_resultado")), 4);
    click(&screen, "bmpExcluir_result");
    EXPECT_EQ(recorder->texts(Kind::Question),
              (QStringList{QStringLiteral("Tem certeza que deseja excluir definitivamente este registro?"),
                           QStringLiteral("Tem certeza que deseja excluir definitivamente este registro?")}));
    EXPECT_EQ(count(db(), QStringLiteral("tipo_resultado where nome = 'XX'")), 0);
    // The method link goes with the code, so no link row is left pointing at id 9.
    EXPECT_EQ(count(db(), QStringLiteral("Tipo_resultado_Tipo_metodo_exame where Id_Tipo_resultado = 9")), 0);
}

// Two workstations: a catalogue row is changed or deleted only as the page listed it. B changes
// the row A shows and commits: A's Alterar is refused with the other user's message and keeps
// what A typed, and A's Excluir is refused too (the links it takes with it stay); the row is B's.
// Once B has deleted it, A's Excluir says the same.
TEST_P(ResultConfig, CatalogueRowsChangedOrDeletedByAnotherWorkstationAreLeftAlone)
{
    // XX, id 9, keeps a link to RIFI, so its delete has links to take along.
    execSql(db(), QStringLiteral("insert into tipo_resultado (Id_Tipo_resultado, nome, descricao) values (9, 'XX', 'Sem uso')"));
    execSql(db(), QStringLiteral("insert into Tipo_resultado_Tipo_metodo_exame (Id_Tipo_resultado, id_tipo_metodo_exame) "
                                 "values (9, 3)"));
    // LIVRE, id 5, is linked to NE, and Plasma, id 2, has no links; the cases give one row per
    // page.
    execSql(db(), QStringLiteral("insert into tipo_metodo_exame (id_tipo_metodo_exame, nome, descricao) values (5, 'LIVRE', 'L')"));
    execSql(db(), QStringLiteral("insert into Tipo_resultado_Tipo_metodo_exame (Id_Tipo_resultado, id_tipo_metodo_exame) "
                                 "values (1, 5)"));
    execSql(db(), QStringLiteral("insert into tipo_amostra (id_tipo_amostra, nome, descricao) values (2, 'Plasma', 'P')"));
    struct Case
    {
        CatalogueRow row;
        const char *remove;
        // The links are counted after the refused delete to show it removed nothing, then deleted
        // by B before the row itself, links first.
        QString links; // the links the row's delete takes with it ("from ... where ..."); empty: none
    };
    const Case cases[] = {
        {{0, "qryTipoResultado", "nome", QStringLiteral("XX"), "edtDescricaoResultado", "bmpAlterar_result",
          "tipo_resultado", "Id_Tipo_resultado", 9, true},
         "bmpExcluir_result",
         QStringLiteral("Tipo_resultado_Tipo_metodo_exame where Id_Tipo_resultado = 9")},
        {{1, "qryTipoMetodoExame", "nome", QStringLiteral("LIVRE"), "edtDescricaoTipoMetodoExame", "bmpAlterar_metodo",
          "tipo_metodo_exame", "id_tipo_metodo_exame", 5, false},
         "bmpExcluir_metodo",
         QStringLiteral("Tipo_resultado_Tipo_metodo_exame where id_tipo_metodo_exame = 5")},
        {{2, "qryMaterial", "id_tipo_amostra", 2, "edtDescricaoMaterial", "bmpAlterar_material", "tipo_amostra",
          "id_tipo_amostra", 2, false},
         "bmpExcluir_material",
         QString()},
    };
    // A second connection named WorkstationB with the same parameters plays the other workstation,
    // committing its statements on its own.
    vetra::db::Database other(QStringLiteral("WorkstationB"), testDb().params());
    TfrmGerenciamentoResultado screen;
    show(screen);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row.table);
        const QString where = c.row.where();
        const QString descricao = QStringLiteral("select descricao from ") + QLatin1String(c.row.table) + where;
        // After B's change is committed, A's Alterar is refused with the row-changed warning, the
        // typed text stays in the field, and B's description stays stored.
        QLineEdit *description = alterOverAnotherWorkstationsChange(screen, other, c.row);
        EXPECT_EQ(recorder->texts(Kind::Warning), QStringList{vetra::db::DbError::rowChangedText()});
        EXPECT_EQ(description->text(), QStringLiteral("DIGITADO EM A"));
        EXPECT_EQ(scalar(db(), descricao).toString(), QStringLiteral("MUDADO EM B"));

        recorder->clear();
        recorder->answer(QMessageBox::Yes);
        // The delete is refused the same way, even though A answered Yes: no success message, B's
        // description kept, and the link count still 1.
        click(&screen, c.remove);
        EXPECT_EQ(recorder->texts(Kind::Warning), QStringList{vetra::db::DbError::rowChangedText()});
        EXPECT_TRUE(recorder->texts(Kind::Info).isEmpty());
        EXPECT_EQ(scalar(db(), descricao).toString(), QStringLiteral("MUDADO EM B"));
        if (!c.links.isEmpty()) {
            EXPECT_EQ(count(db(), c.links), 1);
            execSql(other, QStringLiteral("delete from ") + c.links);
        }
        // B deletes the row itself (and before it, its links), so A's next Excluir targets a row
        // that no longer exists.
        execSql(other, QStringLiteral("delete from ") + QLatin1String(c.row.table) + where);
        recorder->clear();
        recorder->answer(QMessageBox::Yes);
        // Deleting a row already gone is refused with the same warning, and no success message is
        // shown.
        click(&screen, c.remove);
        EXPECT_EQ(recorder->texts(Kind::Warning), QStringList{vetra::db::DbError::rowChangedText()});
        EXPECT_TRUE(recorder->texts(Kind::Info).isEmpty());
    }
}

// After the other user's change is told, a click on the same row reads it again: the fields show
// the row as it now stands, and the next change stores.
TEST_P(ResultConfig, ClickingTheRowAgainAfterAnotherWorkstationsChangeReadsItAndTheChangeStores)
{
    // Plasma, id 2, is the material row changed from the other workstation, so SetUp's Papel
    // filtro and Soro are left as they were.
    execSql(db(), QStringLiteral("insert into tipo_amostra (id_tipo_amostra, nome, descricao) values (2, 'Plasma', 'P')"));
    const struct
    {
        CatalogueRow row;
        const char *grid;
    } cases[] = {
        {{0, "qryTipoResultado", "nome", QStringLiteral("IN"), "edtDescricaoResultado", "bmpAlterar_result",
          "tipo_resultado", "Id_Tipo_resultado", 3, true},
         "dbgTipoResultado"},
        {{1, "qryTipoMetodoExame", "nome", QStringLiteral("ELISA"), "edtDescricaoTipoMetodoExame", "bmpAlterar_metodo",
          "tipo_metodo_exame", "id_tipo_metodo_exame", 2, false},
         "dbgTipoMetodoExame"},
        {{2, "qryMaterial", "id_tipo_amostra", 2, "edtDescricaoMaterial", "bmpAlterar_material", "tipo_amostra",
          "id_tipo_amostra", 2, false},
         "dbgMaterial"},
    };
    // Same second workstation as the test above, committing its changes on its own connection.
    vetra::db::Database other(QStringLiteral("WorkstationB"), testDb().params());
    TfrmGerenciamentoResultado screen;
    show(screen);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.row.table);
        const QString descricao = QStringLiteral("select descricao from ") + QLatin1String(c.row.table) + c.row.where();
        // Leaves A refused with the warning, its field showing "DIGITADO EM A" and the stored row
        // holding "MUDADO EM B".
        QLineEdit *description = alterOverAnotherWorkstationsChange(screen, other, c.row);
        vetra::db::Query &q = query(screen, c.row.query);
        ASSERT_EQ(recorder->texts(Kind::Warning), QStringList{vetra::db::DbError::rowChangedText()}) << recorder->texts().join(u'|').toStdString();

        // The same row, clicked again in its grid.
        auto *grid = w<vetra::ui::DbGrid>(&screen, c.grid);
        ASSERT_NE(grid, nullptr);
        // The grid's current index is still the row just refused, so clicking its cell's centre
        // clicks that same row.
        const QRect cell = grid->visualRect(grid->currentIndex());
        ASSERT_TRUE(cell.isValid());
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        EXPECT_EQ(description->text(), QStringLiteral("MUDADO EM B"));
        // The click reads the row again without moving the query: the field shows B's text and the
        // key is unchanged.
        EXPECT_EQ(q.field(QString::fromLatin1(c.row.keyField)).asVariant().toString(), c.row.key.toString());

        setText(description, QStringLiteral("DIGITADO DE NOVO"));
        alter(screen, c.row);
        // With the row read again, the next Alterar stores "DIGITADO DE NOVO" with no warning.
        EXPECT_TRUE(recorder->texts(Kind::Warning).isEmpty()) << recorder->texts().join('|').toStdString();
        EXPECT_EQ(scalar(db(), descricao).toString(), QStringLiteral("DIGITADO DE NOVO"));
    }
}

// ---- Methods

TEST_P(ResultConfig, SelectingAMethodTicksItsCodesAndANewMethodKeepsItsTicks)
{
    TfrmGerenciamentoResultado screen;
    show(screen);
    page(screen, 1);
    auto *codes = w<QListWidget>(&screen, "cklTipoMetodoExame");
    // Locating ELISA ticks the codes it is linked to, in list order: NE, PO, IN.
    select(query(screen, "qryTipoMetodoExame"), QStringLiteral("nome"), QStringLiteral("ELISA"));
    EXPECT_EQ(tickedOf(codes), (QStringList{QStringLiteral("NE"), QStringLiteral("PO"), QStringLiteral("IN")}));
    // The method grid and the first lookup are one list.
    EXPECT_EQ(w<QComboBox>(&screen, "dblPrimeiroResultado")->currentText(), QStringLiteral("ELISA"));

    // Limpar unticks every code, so the new method starts with no links.
    click(&screen, "bmpLimpar_metodo");
    EXPECT_TRUE(tickedOf(codes).isEmpty());
    typeText(w<QLineEdit>(&screen, "edtNomeTipoMetodoExame"), QStringLiteral("PCR"));
    typeText(w<QLineEdit>(&screen, "edtDescricaoTipoMetodoExame"), QStringLiteral("Reação em cadeia"));
    tickOnly(codes, {QStringLiteral("NE"), QStringLiteral("IN")});
    // PCR becomes method id 4 with links to NE (1) and IN (3); no message is shown for a method
    // insert.
    click(&screen, "bmpInserir_metodo");

    EXPECT_TRUE(recorder->texts().isEmpty());
    const auto rows = rowsOf(db(), QStringLiteral("select nome, descricao, ind_inativo, inserido_por from tipo_metodo_exame "
                                                  "where id_tipo_metodo_exame = 4"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].toString(), QStringLiteral("PCR"));
    // ind_inativo is stored empty for a new method.
    EXPECT_EQ(rows[0][2].toString(), QString());
    EXPECT_EQ(rows[0][3].toInt(), 77);
    const auto links = rowsOf(db(), QStringLiteral("select Id_Tipo_resultado from Tipo_resultado_Tipo_metodo_exame "
                                                   "where id_tipo_metodo_exame = 4 order by Id_Tipo_resultado"));
    ASSERT_EQ(links.size(), 2);
    EXPECT_EQ(links[0][0].toInt(), 1);
    EXPECT_EQ(links[1][0].toInt(), 3);
    // After the insert, the method query's current row is the new PCR.
    EXPECT_EQ(query(screen, "qryTipoMetodoExame").field(QStringLiteral("nome")).asString(), QStringLiteral("PCR"));

    // A change rewrites the links.
    tickOnly(codes, {QStringLiteral("PO")});
    // Alterar deletes the method's links and writes the ticked ones, so only PO (2) is left, not
    // three links.
    click(&screen, "bmpAlterar_metodo");
    EXPECT_EQ(scalar(db(), QStringLiteral("select Id_Tipo_resultado from Tipo_resultado_Tipo_metodo_exame "
                                          "where id_tipo_metodo_exame = 4")).toInt(), 2);
    EXPECT_EQ(count(db(), QStringLiteral("Tipo_resultado_Tipo_metodo_exame where id_tipo_metodo_exame = 4")), 1);
}

TEST_P(ResultConfig, MethodInsertRefusals)
{
    struct Case
    {
        QString name, description;
        QStringList ticks;
        QString message;
        const char *focus;
    };
    // Duplicate name first, then empty name, empty description, and no ticked code; each case
    // fills all the other fields.
    const Case cases[] = {
        {QStringLiteral("DPP"), QStringLiteral("X"), {QStringLiteral("NE")}, QStringLiteral("O método DPP já existe."),
         "edtNomeTipoMetodoExame"},
        {{}, QStringLiteral("X"), {QStringLiteral("NE")}, QStringLiteral("Falta digitar o nome!"), "edtNomeTipoMetodoExame"},
        {QStringLiteral("PCR"), {}, {QStringLiteral("NE")}, QStringLiteral("Falta digitar a descrição!"),
         "edtDescricaoTipoMetodoExame"},
        {QStringLiteral("PCR"), QStringLiteral("X"), {}, QStringLiteral("Falta selecionar algum tipo de resultado para este método!"),
         "cklTipoMetodoExame"},
    };
    TfrmGerenciamentoResultado screen;
    show(screen);
    page(screen, 1);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        recorder->clear();
        click(&screen, "bmpLimpar_metodo");
        typeText(w<QLineEdit>(&screen, "edtNomeTipoMetodoExame"), c.name);
        typeText(w<QLineEdit>(&screen, "edtDescricaoTipoMetodoExame"), c.description);
        tickOnly(w<QListWidget>(&screen, "cklTipoMetodoExame"), c.ticks);
        // Mouse click without moving the focus, so the refusal's own focus change can be checked.
        vetra::test::click(w<QPushButton>(&screen, "bmpInserir_metodo"));
        EXPECT_EQ(recorder->texts(), QStringList{c.message});
        ASSERT_TRUE(QApplication::focusWidget());
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.focus));
        // Only line edits are checked for selected text; for the no-code case the focus is on the
        // list instead.
        if (auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget())) {
            EXPECT_EQ(edit->selectedText(), edit->text());
        }
        // Neither methods (3) nor links (5) change on any refusal.
        EXPECT_EQ(count(db(), QStringLiteral("tipo_metodo_exame")), 3);
        EXPECT_EQ(count(db(), QStringLiteral("Tipo_resultado_Tipo_metodo_exame")), 5);
    }
}

TEST_P(ResultConfig, MethodInUseCannotBeDeletedAndAFreeOneGoesWithItsLinks)
{
    // The same message goes to DPP and ELISA, used by rule 1 of SetUp, and to PCR, used by the
    // exam below.
    const QString typed = QStringLiteral("Já houve digitação para este método. O registro não poderá ser excluído.");
    // PCR, id 4, is used by an exam; LIVRE, id 5, only has links, and links do not block a delete.
    execSql(db(), QStringLiteral("insert into tipo_metodo_exame (id_tipo_metodo_exame, nome, descricao) values "
                                 "(4, 'PCR', 'P'), (5, 'LIVRE', 'L')"));
    // The batch uses RIFI, id 3, which gets the batch message instead.
    execSql(db(), QStringLiteral("insert into lote_exame (Id_lote_exame, Numero_lote, id_tipo_metodo_exame) values (1, 'L', 3)"));
    execSql(db(), QStringLiteral("insert into exame (Id_exame, Codamostra, Numboletim, Numdistrito, Numinca, "
                                 "Id_tipo_metodo_exame) values (1, '2B3', 3, 2000, 2, 4)"));
    execSql(db(), QStringLiteral("insert into Tipo_resultado_Tipo_metodo_exame (Id_Tipo_resultado, id_tipo_metodo_exame) values (1, 5)"));
    // LIVRE's material link for district 1000 has to go along with the method when it is deleted.
    execSql(db(), QStringLiteral("insert into tipo_metodo_exame_tipo_amostra (id_tipo_metodo_exame, id_tipo_amostra, numDistrito) "
                                 "values (5, 1, 1000)"));
    struct Case
    {
        QString method, message;
    };
    const Case cases[] = {
        {QStringLiteral("DPP"), typed},
        {QStringLiteral("ELISA"), typed},
        {QStringLiteral("RIFI"), QStringLiteral("Existe lote de exames utilizando este método. O registro não poderá ser excluído.")},
        {QStringLiteral("PCR"), typed},
    };
    TfrmGerenciamentoResultado screen;
    show(screen);
    page(screen, 1);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.method.toStdString());
        recorder->clear();
        select(query(screen, "qryTipoMetodoExame"), QStringLiteral("nome"), c.method);
        click(&screen, "bmpExcluir_metodo");
        EXPECT_EQ(recorder->texts(), QStringList{c.message});
    }
    // 5 = SetUp's 3 plus PCR and LIVRE: no refused delete removed anything.
    EXPECT_EQ(count(db(), QStringLiteral("tipo_metodo_exame")), 5);

    recorder->clear();
    select(query(screen, "qryTipoMetodoExame"), QStringLiteral("nome"), QStringLiteral("LIVRE"));
    recorder->answer(QMessageBox::Yes);
    click(&screen, "bmpExcluir_metodo");
    // The free method is deleted once the question is answered Yes, with its result-code link and
    // its material link.
    EXPECT_EQ(recorder->texts(Kind::Info), QStringList{QStringLiteral("Registro excluído com sucesso!")});
    EXPECT_EQ(count(db(), QStringLiteral("tipo_metodo_exame where id_tipo_metodo_exame = 5")), 0);
    EXPECT_EQ(count(db(), QStringLiteral("Tipo_resultado_Tipo_metodo_exame where id_tipo_metodo_exame = 5")), 0);
    EXPECT_EQ(count(db(), QStringLiteral("tipo_metodo_exame_tipo_amostra where id_tipo_metodo_exame = 5")), 0);
}

// ---- Materials

TEST_P(ResultConfig, MaterialsAreAddedAndChangedAndOnlyAnUnusedOneIsDeleted)
{
    // The exam reads Papel filtro (0), so that material is in use; Soro (1) is in use through its
    // ELISA link from SetUp.
    execSql(db(), QStringLiteral("insert into exame (Id_exame, Codamostra, Numboletim, Numdistrito, Numinca, Id_tipo_amostra) "
                                 "values (1, '2B3', 3, 2000, 2, 0)"));
    TfrmGerenciamentoResultado screen;
    show(screen);
    page(screen, 2);
    struct Refusal
    {
        QString name, description, message;
    };
    // Empty name, then empty description; each leaves the 2 materials of SetUp.
    for (const Refusal &c : {Refusal{{}, QStringLiteral("D"), QStringLiteral("Falta digitar o nome do material biológico!")},
                             Refusal{QStringLiteral("Plasma"), {}, QStringLiteral("Falta digitar a descrição!")}}) {
        SCOPED_TRACE(c.message.toStdString());
        recorder->clear();
        click(&screen, "bmpLimpar_material");
        typeText(w<QLineEdit>(&screen, "edtNomeMaterial"), c.name);
        typeText(w<QLineEdit>(&screen, "edtDescricaoMaterial"), c.description);
        click(&screen, "bmpInserir_material");
        EXPECT_EQ(recorder->texts(), QStringList{c.message});
        EXPECT_EQ(count(db(), QStringLiteral("tipo_amostra")), 2);
    }
    recorder->clear();
    // The second refusal left "Plasma" in the name, so filling only the description lets the
    // insert go through as id 2.
    setText(w<QLineEdit>(&screen, "edtDescricaoMaterial"), QStringLiteral("Plasma sanguíneo"));
    click(&screen, "bmpInserir_material");
    EXPECT_TRUE(recorder->texts().isEmpty());
    EXPECT_EQ(scalar(db(), QStringLiteral("select nome from tipo_amostra where id_tipo_amostra = 2")).toString(),
              QStringLiteral("Plasma"));
    EXPECT_EQ(query(screen, "qryMaterial").field(QStringLiteral("id_tipo_amostra")).asInt(), 2);

    // A change to the name is stored with ind_inativo still empty and staff 77 as modifier.
    setText(w<QLineEdit>(&screen, "edtNomeMaterial"), QStringLiteral("Plasma (DPP)"));
    click(&screen, "bmpAlterar_material");
    const auto changed = rowsOf(db(), QStringLiteral("select nome, ind_inativo, Ind_digitacao_distrito, modificado_por "
                                                     "from tipo_amostra where id_tipo_amostra = 2"));
    EXPECT_EQ(changed[0][0].toString(), QStringLiteral("Plasma (DPP)"));
    EXPECT_EQ(changed[0][1].toString(), QString());
    EXPECT_EQ(changed[0][3].toInt(), 77);

    // Soro is linked to a method, Papel filtro read by an exam.
    for (int material : {1, 0}) {
        SCOPED_TRACE(material);
        recorder->clear();
        select(query(screen, "qryMaterial"), QStringLiteral("id_tipo_amostra"), material);
        // Both in-use materials get the same refusal, whether the use is a method link or an exam.
        click(&screen, "bmpExcluir_material");
        EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("O registro não pode ser excluído, pois está sendo usado!")});
    }
    EXPECT_EQ(count(db(), QStringLiteral("tipo_amostra")), 3);
    // Plasma is used by nothing, so it is deleted and 2 materials remain.
    select(query(screen, "qryMaterial"), QStringLiteral("id_tipo_amostra"), 2);
    recorder->answer(QMessageBox::Yes);
    click(&screen, "bmpExcluir_material");
    EXPECT_EQ(count(db(), QStringLiteral("tipo_amostra")), 2);
}

// ---- Rule grid

TEST_P(ResultConfig, RuleGridIsTheProductOfTheTwoCodeListsWithTheStoredRules)
{
    TfrmGerenciamentoResultado screen;
    show(screen);
    page(screen, 3);
    auto *first = w<QComboBox>(&screen, "dblPrimeiroResultado");
    auto *second = w<QComboBox>(&screen, "dblSegundoResultado");
    // The first lookup is the method page's current row.
    EXPECT_EQ(first->currentText(), QStringLiteral("DPP"));
    // Without a second method the load is refused and nothing is written into the grid.
    click(&screen, "bmpCarrega_conf_result");
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Falta selecionar o segundo método de exame.")});
    recorder->clear();
    second->setCurrentIndex(second->findText(QStringLiteral("ELISA")));
    click(&screen, "bmpCarrega_conf_result");
    EXPECT_TRUE(recorder->texts().isEmpty());

    auto *grid = w<QTableWidget>(&screen, "stgPrincipal");
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), QStringLiteral("Result. DPP"));
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), QStringLiteral("Result. ELISA"));
    EXPECT_EQ(grid->horizontalHeaderItem(2)->text(), QStringLiteral("Resultado final"));
    QStringList cells;
    for (int r = 0; r < grid->rowCount(); ++r)
        cells << grid->item(r, 0)->text() + QLatin1Char('/') + grid->item(r, 1)->text() + QLatin1Char('=') + grid->item(r, 2)->text();
    // One row per pair of DPP's codes (NE, PO) and ELISA's codes (NE, PO, IN), first code
    // outermost: 2 × 3 = 6 rows, with only NE/NE filled from the stored rule.
    EXPECT_EQ(cells, (QStringList{QStringLiteral("NE/NE=NE"), QStringLiteral("NE/PO="), QStringLiteral("NE/IN="),
                                  QStringLiteral("PO/NE="), QStringLiteral("PO/PO="), QStringLiteral("PO/IN=")}));
    // The code columns cannot be edited; only the final-result column can be typed into.
    EXPECT_EQ(grid->item(0, 0)->flags() & Qt::ItemIsEditable, Qt::NoItemFlags);

    // A method that gives no code: a grid with its header only.
    second->setCurrentIndex(second->findText(QStringLiteral("RIFI")));
    click(&screen, "bmpCarrega_conf_result");
    // RIFI gives no code, so 2 × 0 = 0 rows, while the second header still takes RIFI's name.
    EXPECT_EQ(grid->rowCount(), 0);
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), QStringLiteral("Result. RIFI"));
}

TEST_P(ResultConfig, RuleGridNeedsAFirstMethod)
{
    // Removing every method, with the rules and links that depend on them first, leaves the first
    // lookup empty.
    for (const char *table : {"resultado_exame", "Tipo_resultado_Tipo_metodo_exame", "tipo_metodo_exame_tipo_amostra",
                              "tipo_metodo_exame"})
        execSql(db(), QStringLiteral("delete from ") + QLatin1String(table));
    TfrmGerenciamentoResultado screen;
    show(screen);
    page(screen, 3);
    // The missing first method is refused before the second is checked, and the grid stays empty.
    click(&screen, "bmpCarrega_conf_result");
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Falta selecionar o primeiro método de exame.")});
    EXPECT_EQ(w<QTableWidget>(&screen, "stgPrincipal")->rowCount(), 0);
}

TEST_P(ResultConfig, RuleGridRefusesAnEmptyOrUnknownResultWithoutWritingAnything)
{
    TfrmGerenciamentoResultado screen;
    show(screen);
    page(screen, 3);
    auto *first = w<QComboBox>(&screen, "dblPrimeiroResultado");
    auto *second = w<QComboBox>(&screen, "dblSegundoResultado");
    first->setCurrentIndex(first->findText(QStringLiteral("DPP")));
    second->setCurrentIndex(second->findText(QStringLiteral("ELISA")));
    click(&screen, "bmpCarrega_conf_result");
    auto *grid = w<QTableWidget>(&screen, "stgPrincipal");
    // 6 rows, as worked out for DPP against ELISA in the test above.
    ASSERT_EQ(grid->rowCount(), 6);
    // Snapshot of every rule row; each refusal below must leave it equal.
    const auto before = rules();

    // Typed through the cell's editor: upper case, two characters.
    grid->setCurrentCell(1, 2);
    // Editing opens a QLineEdit child of the grid, found by type and typed into like a user would.
    grid->editItem(grid->item(1, 2));
    auto *editor = grid->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    typeText(editor, QStringLiteral("xyz"));
    // Tab commits the editor, and its two-character upper-case rule turns "xyz" into "XY".
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_EQ(grid->item(1, 2)->text(), QStringLiteral("XY"));
    // Rows 2 to 5 get a valid PO and row 0 keeps NE, so row 1's XY is the only fault.
    for (int r = 2; r < 6; ++r)
        grid->item(r, 2)->setText(QStringLiteral("PO"));
    click(&screen, "bmpGravar_conf_result");
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("O valor de resultado \"XY\" não é valido.")});
    EXPECT_EQ(rules(), before);

    recorder->clear();
    grid->item(1, 2)->setText(QStringLiteral("IN"));
    // Row 4 is the pair PO/PO (rows run NE/NE, NE/PO, NE/IN, PO/NE, PO/PO, PO/IN), which the
    // message names.
    grid->item(4, 2)->setText(QString());
    click(&screen, "bmpGravar_conf_result");
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Falta preecher o resultado da combinação: PO e PO")});
    EXPECT_EQ(rules(), before);
    // No transaction is left open after either refusal.
    EXPECT_FALSE(db().inTransaction());
}

TEST_P(ResultConfig, RuleGridIsSavedWholeUnderThePairThatWasLoaded)
{
    // Rule 7 is the reversed pair, ELISA first, and is the highest id, so new rules are numbered
    // from 8.
    execSql(db(), QStringLiteral("insert into resultado_exame (id_resultado_exame, id_tipo_metodo_exame_1, resultado_1, "
                                 "id_tipo_metodo_exame_2, resultado_2, resultado_final) values (7, 2, 'NE', 1, 'NE', 'PO')"));
    TfrmGerenciamentoResultado screen;
    show(screen);
    page(screen, 3);
    auto *first = w<QComboBox>(&screen, "dblPrimeiroResultado");
    auto *second = w<QComboBox>(&screen, "dblSegundoResultado");
    first->setCurrentIndex(first->findText(QStringLiteral("DPP")));
    second->setCurrentIndex(second->findText(QStringLiteral("ELISA")));
    click(&screen, "bmpCarrega_conf_result");
    auto *grid = w<QTableWidget>(&screen, "stgPrincipal");
    // "NA", the legend's extra entry, is accepted, and "po" is stored as "PO".
    const QStringList finals{QStringLiteral("NE"), QStringLiteral("IN"), QStringLiteral("NA"),
                             QStringLiteral("IN"), QStringLiteral("PO"), QStringLiteral("po")};
    for (int r = 0; r < 6; ++r)
        grid->item(r, 2)->setText(finals.at(r));
    // Other methods chosen afterwards do not move the rules elsewhere.
    first->setCurrentIndex(first->findText(QStringLiteral("RIFI")));
    second->setCurrentIndex(second->findText(QStringLiteral("RIFI")));
    // The combos were changed to RIFI before saving, yet the rows go under DPP (1) and ELISA (2),
    // the pair that was loaded.
    click(&screen, "bmpGravar_conf_result");

    EXPECT_TRUE(recorder->texts().isEmpty());
    // The old rule 1 of this pair is gone and six new rows follow the highest id 7: min id 8,
    // stamped with staff 77.
    const auto saved = rowsOf(db(), QStringLiteral("select resultado_1, resultado_2, resultado_final, Inserido_por "
                                                   "from resultado_exame where id_tipo_metodo_exame_1 = 1 and "
                                                   "id_tipo_metodo_exame_2 = 2 order by id_resultado_exame"));
    QStringList got;
    for (const QVariantList &r : saved)
        got << r[0].toString() + QLatin1Char('/') + r[1].toString() + QLatin1Char('=') + r[2].toString();
    EXPECT_EQ(got, (QStringList{QStringLiteral("NE/NE=NE"), QStringLiteral("NE/PO=IN"), QStringLiteral("NE/IN=NA"),
                                QStringLiteral("PO/NE=IN"), QStringLiteral("PO/PO=PO"), QStringLiteral("PO/IN=PO")}));
    EXPECT_EQ(saved.value(0).value(3).toInt(), 77);
    // Nothing was written under RIFI, though it was the pair showing when Gravar was clicked.
    EXPECT_EQ(count(db(), QStringLiteral("resultado_exame where id_tipo_metodo_exame_1 = 3")), 0);
    // The reversed pair is a rule set of its own.
    EXPECT_EQ(count(db(), QStringLiteral("resultado_exame where id_tipo_metodo_exame_1 = 2 and id_tipo_metodo_exame_2 = 1")), 1);
    // Numbered on after the highest.
    EXPECT_EQ(scalar(db(), QStringLiteral("select min(id_resultado_exame) from resultado_exame where id_tipo_metodo_exame_1 = 1")).toInt(), 8);
}

TEST_P(ResultConfig, RuleReportGroupsTheRulesByPairOfMethods)
{
    // The report is built without a database argument; it takes the rules and methods from the
    // catalogue SetUp leaves.
    const vetra::report::PageModel model = TfrmRelCombinacaoResultado().build();
    ASSERT_GE(model.pageCount(), 1);
    const QString text = model.pageText(0);
    // "NE NE NE" is rule 1 under the DPP + ELISA heading; the list of methods also prints RIFI,
    // which has no rule.
    for (const QString &expected :
         {QStringLiteral("Zelmora - Vetra"), QStringLiteral("REL:0000"), QStringLiteral("Combinação de Resultado"),
          QStringLiteral("Primeiro resultado: Segundo resultado: Resultado da combinação:"),
          QStringLiteral("Combinação: DPP + ELISA"), QStringLiteral("NE NE NE"), QStringLiteral("DPP - Teste rápido"),
          QStringLiteral("RIFI - Imunofluorescência"), QStringLiteral("Pag.: 1")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
}

// ---- District configuration

TEST_P(ResultConfig, DistrictConfigurationWritesTheTypingPermissionOnceAndTheMethodsOfTheMaterial)
{
    TfrmGerenciamentoResultado screen;
    show(screen);
    page(screen, 4);
    auto *district = w<QComboBox>(&screen, "cbbDistrito");
    auto *material = w<QComboBox>(&screen, "cbbConfMaterialBialogico");
    auto *typing = w<QCheckBox>(&screen, "ckbDigitacao_distrito");
    auto *methods = w<QListWidget>(&screen, "cklConfMatodo");
    // 10 districts in the combo, with none selected at first.
    EXPECT_EQ(district->count(), 10);
    // Gravar is refused while no district is selected, and nothing is written.
    click(&screen, "bpmGravarConfiguracao");
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Falta selecionar o distrito.")});
    recorder->clear();
    district->setCurrentIndex(district->findText(QStringLiteral("0000 - NEBU CENTRAL / CCZ")));
    // Choosing a district fills the material combo with SetUp's 2 materials.
    EXPECT_EQ(material->count(), 2);
    click(&screen, "bpmGravarConfiguracao");
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Falta selecionar o material biológico.")});
    recorder->clear();
    material->setCurrentIndex(material->findText(QStringLiteral("1 - Soro")));
    // The label names the chosen material in quotes.
    EXPECT_EQ(w<QLabel>(&screen, "lblMetodo")->text(), QStringLiteral("Método para \"1 - Soro\""));
    // At the central level Soro has only ELISA ticked, from the link SetUp stores for district 0,
    // and typing is off.
    EXPECT_EQ(tickedOf(methods), QStringList{QStringLiteral("2 - ELISA")});
    EXPECT_FALSE(typing->isChecked());

    district->setCurrentIndex(district->findText(QStringLiteral("1000 - D. S. NORTE")));
    // A new district empties the method list until a material is chosen for it.
    EXPECT_EQ(methods->count(), 0);
    material->setCurrentIndex(material->findText(QStringLiteral("1 - Soro")));
    EXPECT_TRUE(tickedOf(methods).isEmpty());
    // Typing on, with DPP and RIFI ticked, is the configuration saved twice below.
    typing->setChecked(true);
    tickOnly(methods, {QStringLiteral("1 - DPP"), QStringLiteral("3 - RIFI")});
    // Saving the same settings twice must leave 1 typing row and 2 links for 1000, not twice as
    // many.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        recorder->clear();
        click(&screen, "bpmGravarConfiguracao");
        EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Operação realizada com sucesso!\rUsuário:SUPERVISOR")});
        // The success message names the user, SUPERVISOR.
        EXPECT_EQ(count(db(), QStringLiteral("digita_result_distrito where numdistrito = 1000")), 1);
        EXPECT_EQ(count(db(), QStringLiteral("tipo_metodo_exame_tipo_amostra where numDistrito = 1000 and id_tipo_amostra = 1")), 2);
    }
    // The central level's links stay as they were.
    EXPECT_EQ(count(db(), QStringLiteral("tipo_metodo_exame_tipo_amostra where numDistrito = 0")), 1);

    // With typing off the typing row is removed, leaving the table empty, and the material's links
    // become only RIFI (3).
    typing->setChecked(false);
    tickOnly(methods, {QStringLiteral("3 - RIFI")});
    click(&screen, "bpmGravarConfiguracao");
    EXPECT_EQ(count(db(), QStringLiteral("digita_result_distrito")), 0);
    EXPECT_EQ(scalar(db(), QStringLiteral("select id_tipo_metodo_exame from tipo_metodo_exame_tipo_amostra "
                                          "where numDistrito = 1000")).toInt(), 3);
}

// ---- Responsible technician

TEST_P(ResultConfig, ResponsibleTechnicianIsSetOnlyOnceOneIsPicked)
{
    // 80 and 81 are central level (district 0) and 82 belongs to district 1000; all three get
    // council 1 and the code "CRMV " followed by their number.
    vetra::test::insertStaff(db(), {80, 0, QStringLiteral("BRUNO"), QStringLiteral("BRUNO LIMA")});
    vetra::test::insertStaff(db(), {81, 0, QStringLiteral("ANA"), QStringLiteral("ANA SOUZA")});
    vetra::test::insertStaff(db(), {82, 1000, QStringLiteral("CARLA"), QStringLiteral("CARLA DISTRITO")});
    execSql(db(), QStringLiteral("update zk740006 set Id_conselho = 1, CodigoConselho = 'CRMV ' || cdauxsan, "
                                 "ResponsavelTecnico = 'NAO' where cdauxsan in (80, 81, 82)"));
    // Both 80 and 82 start flagged SIM, so the page shows the central-level one, 80.
    execSql(db(), QStringLiteral("update zk740006 set ResponsavelTecnico = 'SIM' where cdauxsan in (80, 82)"));
    TfrmGerenciamentoResultado screen;
    show(screen);
    page(screen, 5);
    EXPECT_EQ(w<QLabel>(&screen, "lblCod_vetra")->text(), QStringLiteral("80"));
    EXPECT_EQ(w<QLabel>(&screen, "lblNome")->text(), QStringLiteral("BRUNO LIMA"));
    EXPECT_EQ(w<QLabel>(&screen, "lblConselho")->text(), QStringLiteral("CONSELHO REGIONAL DE MEDICINA VETERINÁRIA"));
    EXPECT_EQ(w<QLabel>(&screen, "lblRegistroConselho")->text(), QStringLiteral("CRMV 80"));
    auto *pick = w<QComboBox>(&screen, "DBLookupComboBox1");
    // Central-level staff with a council registration only.
    EXPECT_EQ(pick->count(), 2);

    // 77 has no council registration and 82 is a district's, so only 80 and 81 are offered. Saving
    // before picking one is refused and leaves 80 still flagged.
    click(&screen, "BitBtn1");
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Falta selecionar o técnico responsável.")});
    EXPECT_EQ(scalar(db(), QStringLiteral("select ResponsavelTecnico from zk740006 where cdauxsan = 80")).toString(),
              QStringLiteral("SIM"));

    recorder->clear();
    // Picking 81 clears 80's flag and sets 81's.
    pick->setCurrentIndex(pick->findText(QStringLiteral("ANA SOUZA")));
    click(&screen, "BitBtn1");
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Operação realizada com sucesso.")});
    const auto flags = rowsOf(db(), QStringLiteral("select cdauxsan, ResponsavelTecnico from zk740006 "
                                                   "where cdauxsan in (80, 81, 82) order by cdauxsan"));
    EXPECT_EQ(flags[0][1].toString(), QStringLiteral("NAO"));
    EXPECT_EQ(flags[1][1].toString(), QStringLiteral("SIM"));
    // A district's staff row is not the laboratory's.
    EXPECT_EQ(flags[2][1].toString(), QStringLiteral("SIM"));
    // The page's labels follow the new technician at once.
    EXPECT_EQ(w<QLabel>(&screen, "lblNome")->text(), QStringLiteral("ANA SOUZA"));
}

// ---- Access

TEST_P(ResultConfig, DistrictUsersAreKeptOutAndTheGroupsRightsGateTheButtons)
{
    vetra::test::insertStaff(db(), {78, 1000, QStringLiteral("DISTRITAL"), QStringLiteral("DISTRITAL")});
    // A district user logged in for 1000 is refused at the screen's opening.
    vetra::test::logIn(78, QStringLiteral("DISTRITAL"), QStringLiteral("1000"), QStringLiteral("1000 - D. S. NORTE"));
    {
        TfrmGerenciamentoResultado screen;
        screen.show();
        // The refusal closes the screen from the event loop, once it is up.
        QCoreApplication::processEvents();
        // The refusal closes the screen from the event loop, and the two rounds of processEvents
        // let the close arrive before visibility is checked.
        QCoreApplication::processEvents();
        EXPECT_FALSE(screen.isVisible());
        EXPECT_EQ(recorder->texts(),
                  QStringList{QStringLiteral("Acesso permitido somente ao laboratório e ao nível central.")});
    }
    vetra::test::insertGroup(db(), 5, QStringLiteral("LEITURA"));
    // Group 5 gets three flags for form 634; with them, this test expects the insert and delete
    // buttons disabled while Alterar and the rule grid's Gravar stay enabled.
    vetra::test::insertRights(db(), 5, 634, QStringLiteral("NAO"), QStringLiteral("SIM"), QStringLiteral("NAO"));
    // The supervisor logs in again at the central level, now in group 5, before the screen is
    // built, so the rights apply as its buttons are set up.
    vetra::test::logIn(77, QStringLiteral("SUPERVISOR"), QStringLiteral("0"), QStringLiteral("0000"), QStringLiteral("SUP"),
                       QStringLiteral("5"));
    TfrmGerenciamentoResultado screen;
    for (const char *name : {"bmpInserir_result", "bmpInserir_metodo", "bmpInserir_material", "bmpExcluir_result",
                             "bmpExcluir_metodo", "bmpExcluir_material"})
        EXPECT_FALSE(w<QPushButton>(&screen, name)->isEnabled()) << name;
    EXPECT_TRUE(w<QPushButton>(&screen, "bmpAlterar_result")->isEnabled());
    EXPECT_TRUE(w<QPushButton>(&screen, "bmpGravar_conf_result")->isEnabled());
}

// Each TEST_P of ResultConfig runs once for every engine allEngines gives, and engineName names
// the instance.
INSTANTIATE_TEST_SUITE_P(Engines, ResultConfig, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
