// The spraying bulletin header editor (506) through its widgets, on both engines: numbering per
// district and operation (also with another workstation numbering), the save checks in order, the
// date's period and week, "OUTROS", alteration, delete with the houses, the search dialog, the
// house grid with its calculated columns and sorting, printing, the items button and closing.

#include "support/Keyboard.h"
#include "support/FocusedForRetype.h"
#include "support/TabChain.h"
#include "spraying/SprayingScreenIds.h"
#include "spraying/SprayedHouseFixture.h"

#include "support/ArmedLostServer.h"
#include "support/Relay.h"
#include "support/RowChangedRefusal.h"
#include "support/ScreenTest.h"
#include "support/Workstations.h"

#include "framework/HandOver.h"
#include "framework/ScreenRegistry.h"
#include "framework/Session.h"
#include "platform/db/FieldValue.h"
#include "platform/db/NextKey.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/FieldLink.h"
#include "spraying/bulletin/TfrmBorrifaCabecalho.h"
#include "spraying/items/ItemsScreens.h"
#include "spraying/items/TfrmBorrifaItens.h"
#include "spraying/records/bulletins/BulletinKey.h"
#include "spraying/records/bulletins/SprayingBulletins.h"
#include "spraying/records/bulletins/SprayingReport.h"
#include "spraying/records/bulletins/SprayedHouses.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QToolBar>
#include <QTest>
#include <QToolBar>
#include <algorithm>
#include <functional>
#include <optional>

using vetra::spraying::BulletinKey;

namespace {

using vetra::test::spraying_screens::kDistrict;
using vetra::test::spraying_screens::kOper;
using vetra::test::spraying_screens::kUser;
constexpr int kAgent = 3002;
constexpr int kLeader = 3004;
const QString kSucesso = QStringLiteral("Operação realizada com sucesso!");

// Stands in for a screen another helper builds: takes the value handed over and shows nothing.
template <typename T>
class StandIn : public QWidget, public vetra::framework::Receives<T>
{
public:
    void receive(const T &value) override { received = value; }
    std::optional<T> received;
};

// Atualizar, with one bulletin to list.
void listTheBulletin(TfrmBorrifaCabecalho &screen)
{
    clickAction(&screen, QStringLiteral("actRefresh"));
    ASSERT_EQ(screen.qryPrincipal().recordCount(), 1);
}

// The one bulletin listed, then Alterar on it.
void alterTheBulletin(TfrmBorrifaCabecalho &screen)
{
    ASSERT_NO_FATAL_FAILURE(listTheBulletin(screen));
    clickAction(&screen, QStringLiteral("actEdit"));
}

class BulletinHeader : public vetra::test::ScreenDbTest
{
protected:
    void SetUp() override
    {
        ScreenDbTest::SetUp();
        vetra::test::logIn(kUser, QStringLiteral("DIGITADOR"), QStringLiteral("3000"), QStringLiteral("3000 - DISTRITO TRES"));
        vetra::framework::Session &s = vetra::framework::session();
        s.vNumIdtoOper = QString::number(kOper);
        s.vDesOper3 = QStringLiteral("OPERACAO 2026");
        s.vDatInicOper2 = QStringLiteral("02/03/2026");
        s.vDatFimOper2 = QStringLiteral("30/11/2026");
        execSql(db(), QStringLiteral("insert into zk740050 (NUM_IDTO_OPER, DES_OPER, DAT_INIC_OPER, DAT_FIM_OPER, numinca) "
                                     "values (1, 'OPERACAO 2026', :i, :f, 1)"),
                {{QStringLiteral("i"), QDateTime(QDate(2026, 3, 2), QTime(0, 0))},
                 {QStringLiteral("f"), QDateTime(QDate(2026, 11, 30), QTime(0, 0))}});
        week(10, QDate(2026, 3, 1));
        week(11, QDate(2026, 3, 8));
        week(48, QDate(2026, 11, 29));
        for (const auto &[district, area, name] : {std::tuple{3000, 1, "AREA UM"}, std::tuple{3000, 2, "AREA DOIS"},
                                                   std::tuple{4000, 7, "AREA DE OUTRO"}}) {
            execSql(db(), QStringLiteral("insert into zk740030 (nridedis, nrideaab, dsideaab) values (:d, :a, :n)"),
                    {{QStringLiteral("d"), district}, {QStringLiteral("a"), area}, {QStringLiteral("n"), QString::fromLatin1(name)}});
        }
        vetra::test::insertStaff(db(), {kUser, kDistrict, QStringLiteral("DIGITADOR"), QStringLiteral("Digitador Três")});
        vetra::test::insertStaff(db(), {kAgent, kDistrict, QStringLiteral("agente a"), QStringLiteral("Agente A")});
        vetra::test::insertStaff(db(), {kLeader, kDistrict, QStringLiteral("encarregado"), QStringLiteral("Encarregado")});
        vetra::test::insertStaff(db(), {4002, 4000, QStringLiteral("agente de outro"), QStringLiteral("Outro")});
        category(1, QStringLiteral("AM - Amostral"));
        category(2, QStringLiteral("CPA - Cão positivo Amostral"));
        category(3, QStringLiteral("IN - Indeterminado"));
        category(4, QStringLiteral("DE - Denúncia"), QStringLiteral("INATIVO"));
        execSql(db(), QStringLiteral("insert into intercorrencia (id_intercorrencia, nome_intercorrencia, status) "
                                     "values (2, 'OUTROS', 'ATIVO'), (3, 'CHUVA', 'ATIVO')"));
    }

    void week(int number, const QDate &first)
    {
        execSql(db(), QStringLiteral("insert into zk740007 (nrideano, nridesep, dtinisep, dtfimsep, dsidesep) "
                                     "values (2026, :n, :i, :f, :l)"),
                {{QStringLiteral("n"), number},
                 {QStringLiteral("i"), first},
                 {QStringLiteral("f"), first.addDays(6)},
                 {QStringLiteral("l"), QStringLiteral("SEMANA %1/2026").arg(number)}});
    }
    void category(int id, const QString &name, const QString &status = QStringLiteral("ATIVO"))
    {
        execSql(db(), QStringLiteral("insert into Borrifacao_Categoria (id_Borrifacao_Categoria, nome, ind_ativacao) "
                                     "values (:i, :n, :s)"),
                {{QStringLiteral("i"), id}, {QStringLiteral("n"), name}, {QStringLiteral("s"), status}});
    }
    void header(int numbole, int district = kDistrict, int oper = kOper, const QString &catbole = QStringLiteral("AM"))
    {
        execSql(db(),
                QStringLiteral("insert into zk740051 (numbole, num_idto_oper, nridedis, areabrg, datborr, agesani, semepid, "
                               "catbole, numsupe, numsitu, numdigi, datdigi, id_Borrifacao_Categoria, id_intercorrencia) "
                               "values (:n, :o, :d, 1, :dt, :ag, 'SEMANA 10/2026', :c, :su, 0, :u, :dd, 1, 1)"),
                {{QStringLiteral("n"), numbole},
                 {QStringLiteral("o"), oper},
                 {QStringLiteral("d"), district},
                 {QStringLiteral("dt"), QDateTime(QDate(2026, 3, 3), QTime(0, 0))},
                 {QStringLiteral("ag"), kAgent},
                 {QStringLiteral("c"), catbole},
                 {QStringLiteral("su"), kLeader},
                 {QStringLiteral("u"), kUser},
                 {QStringLiteral("dd"), QDateTime(QDate(2026, 3, 3), QTime(10, 0))}});
    }
    // Bulletin numbole, the only one in the table.
    void onlyBulletin(int numbole)
    {
        execSql(db(), QStringLiteral("delete from zk740051"));
        header(numbole);
    }
    void house(const QString &seqbole, int numbole, const QString &owner, const QVariant &situation,
               const QVariant &uniborr = {}, const QVariant &motirec = {}, const QString &block = QStringLiteral("00001"))
    {
        execSql(db(),
                QStringLiteral("insert into zk740052 (seqbole, numbole, num_idto_oper, nridedis, nomprop, SituacaoBoletim, "
                               "uniborr, motirec, numquat, numdigi) values (:s, :n, 1, 3000, :p, :si, :u, :m, :q, :d)"),
                {{QStringLiteral("s"), seqbole},
                 {QStringLiteral("n"), numbole},
                 {QStringLiteral("p"), owner},
                 {QStringLiteral("si"), situation},
                 {QStringLiteral("u"), uniborr},
                 {QStringLiteral("m"), motirec},
                 {QStringLiteral("q"), block},
                 {QStringLiteral("d"), kUser}});
    }
    int count(const QString &sql) { return scalar(db(), sql).toInt(); }

    static vetra::ui::DbEdit *edit(QWidget *s, const char *name) { return w<vetra::ui::DbEdit>(s, name); }
    static QComboBox *combo(QWidget *s, const char *name) { return w<QComboBox>(s, name); }
    // The spraying date as the edit shows it; empty for the blank mask.
    static QString dateShown(QWidget *s)
    {
        const QString text = edit(s, "dbeDataColeta")->text();
        return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); }) ? text : QString();
    }
    static void typeInto(QWidget *s, const char *name, const QString &text)
    {
        vetra::ui::DbEdit *e = edit(s, name);
        e->setFocus();
        e->selectAll();
        if (text.isEmpty())
            QTest::keyClick(e, Qt::Key_Delete);
        else
            typeText(e, text);
    }
    // The date entered by Tab, its text selected and digits typed over it; not yet left.
    static vetra::ui::DbEdit *retypeTheDate(QWidget *s, const QString &digits)
    {
        vetra::ui::DbEdit *date = edit(s, "dbeDataColeta");
        date->setFocus(Qt::TabFocusReason);
        date->selectAll();
        vetra::test::type(date, digits);
        return date;
    }
    // Types the date and leaves the field, as the user does with Tab.
    static void typeDate(QWidget *s, const QString &date)
    {
        typeInto(s, "dbeDataColeta", date);
        edit(s, "dbeCodSupervisor")->setFocus();
    }
    static void choose(QWidget *s, const char *name, const QString &text)
    {
        QComboBox *c = combo(s, name);
        const int index = c->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        c->setCurrentIndex(index);
    }
    // Excluir, Yes: the bulletin in front, the only one, goes with its houses, and the user is told.
    void deleteTheOnlyBulletin(TfrmBorrifaCabecalho &screen)
    {
        recorder->answer(QMessageBox::Yes);
        clickAction(&screen, QStringLiteral("actDelete"));
        EXPECT_EQ(recorder->texts(),
                  (QStringList{QStringLiteral("O registro será excluído definitivamente.\rDeseja continuar?"), kSucesso}));
        EXPECT_EQ(count(QStringLiteral("select count(*) from zk740051")), 0);
        EXPECT_EQ(count(QStringLiteral("select count(*) from zk740052")), 0);
    }
    // A new header with every field valid, not yet saved.
    void typeValidHeader(TfrmBorrifaCabecalho &s, const QString &categoryName = QStringLiteral("CPA - Cão positivo Amostral"))
    {
        clickAction(&s, QStringLiteral("actAppend"));
        typeInto(&s, "dbeCodArea", QStringLiteral("1"));
        typeInto(&s, "dbeAgSanitario", QString::number(kAgent));
        typeDate(&s, QStringLiteral("03/03/2026"));
        typeInto(&s, "dbeCodSupervisor", QString::number(kLeader));
        choose(&s, "dblCategoria", categoryName);
    }
};

TEST_P(BulletinHeader, ANewHeaderIsNumberedWithinItsDistrictAndOperation)
{
    header(5, 4000);
    header(9, kDistrict, 2);
    TfrmBorrifaCabecalho screen;
    show(screen);
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Operação de Inseticida - Usuário logado: DIGITADOR "));
    EXPECT_EQ(screen.statusPanel(0), QStringLiteral("Qt. registro: 0"));
    EXPECT_EQ(screen.statusPanel(1), QStringLiteral("3000 - DISTRITO TRES"));
    // The screen opens with no header loaded.
    EXPECT_TRUE(screen.qryPrincipal().isEmpty());

    const QDateTime before = db().serverNow();
    typeValidHeader(screen);
    EXPECT_EQ(screen.qryPrincipal().field(QStringLiteral("id_intercorrencia")).asInt(), 1);
    EXPECT_EQ(combo(&screen, "dblIntercorrencia")->currentText(), QStringLiteral("SEM INTERCORRÊNCIA"));
    EXPECT_EQ(combo(&screen, "dbeDescricaoArea")->currentText(), QStringLiteral("AREA UM"));
    EXPECT_EQ(combo(&screen, "dblDescAgSanitario")->currentText(), QStringLiteral("AGENTE A"));
    EXPECT_EQ(edit(&screen, "dbeSemEpi")->text(), QStringLiteral("SEMANA 10/2026"));
    clickAction(&screen, QStringLiteral("actPost"));
    EXPECT_EQ(recorder->texts(), QStringList{kSucesso});

    const auto rows = rowsOf(db(), QStringLiteral("select numbole, areabrg, agesani, datborr, semepid, catbole, numsupe, "
                                                  "numsitu, numdigi, datdigi, id_Borrifacao_Categoria, id_intercorrencia, "
                                                  "ModificadoPor from zk740051 where nridedis = 3000 and num_idto_oper = 1"));
    ASSERT_EQ(rows.size(), 1);
    const QVariantList &r = rows.first();
    EXPECT_EQ(r[0].toInt(), 1);
    EXPECT_EQ(r[1].toInt(), 1);
    EXPECT_EQ(r[2].toInt(), kAgent);
    EXPECT_EQ(r[3].toDate(), QDate(2026, 3, 3));
    EXPECT_EQ(r[4].toString(), QStringLiteral("SEMANA 10/2026"));
    // The category code is stored whole.
    EXPECT_EQ(r[5].toString(), QStringLiteral("CPA"));
    EXPECT_EQ(r[6].toInt(), kLeader);
    EXPECT_EQ(r[7].toInt(), 0);
    EXPECT_EQ(r[8].toInt(), kUser);
    EXPECT_GE(r[9].toDateTime(), before);
    EXPECT_EQ(r[10].toInt(), 2);
    EXPECT_EQ(r[11].toInt(), 1);
    EXPECT_TRUE(r[12].isNull());
    EXPECT_EQ(edit(&screen, "dbeCodBoletim")->text(), QStringLiteral("1"));

    recorder->clear();
    typeValidHeader(screen);
    clickAction(&screen, QStringLiteral("actPost"));
    EXPECT_EQ(recorder->texts(), QStringList{kSucesso});
    EXPECT_EQ(count(QStringLiteral("select max(numbole) from zk740051 where nridedis = 3000 and num_idto_oper = 1")), 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740051")), 4);
}

TEST_P(BulletinHeader, AnotherWorkstationNumberingTheDistrictMakesTheSaveTakeTheNextNumber)
{
    TfrmBorrifaCabecalho screen;
    show(screen);
    typeValidHeader(screen);
    const QString highest = QStringLiteral("select max(numbole) from zk740051 where nridedis = 3000 and num_idto_oper = 1");
    vetra::test::HeldNumbering other(
        testDb().params(), QStringLiteral("zk740051"), highest, 1,
        [](vetra::db::Database &db, qint64 key) {
            execSql(db, QStringLiteral("insert into zk740051 (numbole, num_idto_oper, nridedis) values (:n, 1, 3000)"),
                    {{QStringLiteral("n"), key}});
        },
        vetra::spraying::bulletinNumberingScope(kOper, kDistrict));
    other.waitUntilHeld();
    other.release();
    clickAction(&screen, QStringLiteral("actPost"));
    const bool waited = other.finish();

    EXPECT_EQ(recorder->texts(), QStringList{kSucesso});
    EXPECT_EQ(count(QStringLiteral("select numbole from zk740051 where agesani = 3002")), 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740051")), 2);
    if (isPostgres()) {
        EXPECT_TRUE(waited) << "the save did not wait for the other workstation";
    }
}

TEST_P(BulletinHeader, GravarChecksEachFieldInOrder)
{
    TfrmBorrifaCabecalho screen;
    show(screen);
    clickAction(&screen, QStringLiteral("actAppend"));
    EXPECT_EQ(QApplication::focusWidget(), edit(&screen, "dbeCodArea"));
    // Each check fails while every later field is still wrong; the step then puts it right.
    struct Step
    {
        QString message;
        const char *focus; // nullptr: the check names no control
        std::function<void()> putRight;
    };
    QWidget *s = &screen;
    const Step steps[] = {
        {QStringLiteral("Falta preencher o código da área de abrangência."), "dbeCodArea",
         [&] { typeInto(s, "dbeCodArea", QStringLiteral("7")); }},
        {QStringLiteral("Selecione a área de abrangência."), "dbeDescricaoArea",
         [&] { typeInto(s, "dbeCodArea", QStringLiteral("2")); }},
        {QStringLiteral("Digite o código do agente."), "dbeAgSanitario",
         [&] { typeInto(s, "dbeAgSanitario", QStringLiteral("4002")); }},
        {QStringLiteral("Selecione o agente."), "dblDescAgSanitario",
         [&] { typeInto(s, "dbeAgSanitario", QString::number(kAgent)); }},
        {QStringLiteral("Digite a data da coleta!"), "dbeDataColeta",
         // Typed and saved at once, without leaving the field.
         [&] { typeInto(s, "dbeDataColeta", QStringLiteral("01/12/2026")); }},
        {QStringLiteral("A data da borrifação deve ficar na faixa de 02/03/2026 a 30/11/2026."), "dbeDataColeta",
         [&] { typeDate(s, QStringLiteral("10/06/2026")); }},
        {QStringLiteral("Semana epidemiológica inválida!"), "dbeDataColeta",
         [&] { typeDate(s, QStringLiteral("09/03/2026")); }},
        {QStringLiteral("Digite o código do encarregado!"), "dbeCodSupervisor",
         [&] { typeInto(s, "dbeCodSupervisor", QStringLiteral("9999")); }},
        {QStringLiteral("Selecione o supervisor!"), "dblDescSupervisor",
         [&] {
             typeInto(s, "dbeCodSupervisor", QString::number(kLeader));
             combo(s, "dblIntercorrencia")->setCurrentIndex(-1);
         }},
        {QStringLiteral("Falta selecionar a intercorrência."), "dblIntercorrencia",
         [&] { choose(s, "dblIntercorrencia", QStringLiteral("OUTROS")); }},
        {QStringLiteral("Falta descrever a intervorrência."), "dbeOutrasIntercorrencias",
         [&] { typeInto(s, "dbeOutrasIntercorrencias", QStringLiteral("Cão bravo no quintal")); }},
        {QStringLiteral("Falta selecionar a categoria."), "dblCategoria",
         [&] { choose(s, "dblCategoria", QStringLiteral("IN - Indeterminado")); }},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.message.toStdString());
        recorder->clear();
        clickAction(&screen, QStringLiteral("actPost"));
        EXPECT_EQ(recorder->texts(), QStringList{step.message});
        if (step.focus) {
            EXPECT_EQ(QApplication::focusWidget(), w<QWidget>(&screen, step.focus));
        }
        EXPECT_EQ(count(QStringLiteral("select count(*) from zk740051")), 0);
        EXPECT_TRUE(screen.qryPrincipal().isEditing());
        step.putRight();
    }
    recorder->clear();
    clickAction(&screen, QStringLiteral("actPost"));
    EXPECT_EQ(recorder->texts(), QStringList{kSucesso});
    EXPECT_EQ(rowsOf(db(), QStringLiteral("select areabrg, semepid, catbole, id_intercorrencia, outra_intercorrencia "
                                          "from zk740051")),
              (QList<QVariantList>{{2, QStringLiteral("SEMANA 11/2026"), QStringLiteral("IN"), 2,
                                    QStringLiteral("Cão bravo no quintal")}}));
}

TEST_P(BulletinHeader, LeavingTheDateHoldsItToTheOperationAndFindsItsWeek)
{
    struct Case
    {
        QString typed;
        QStringList messages;
        QString date;
        QString week;
    };
    const QString range = QStringLiteral("A data da borrifação deve ficar na faixa de 02/03/2026 a 30/11/2026.");
    const Case cases[] = {
        {QStringLiteral("02/03/2026"), {}, QStringLiteral("02/03/2026"), QStringLiteral("SEMANA 10/2026")},
        {QStringLiteral("30/11/2026"), {}, QStringLiteral("30/11/2026"), QStringLiteral("SEMANA 48/2026")},
        {QStringLiteral("01/03/2026"), {range}, {}, {}},
        {QStringLiteral("01/12/2026"), {range}, {}, {}},
        {QStringLiteral("10/06/2026"), {QStringLiteral("Verifique a data da operação de inseticida.\rSemana não encontrada!")},
         QStringLiteral("10/06/2026"), {}},
    };
    TfrmBorrifaCabecalho screen;
    show(screen);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        clickAction(&screen, QStringLiteral("actAppend"));
        recorder->clear();
        typeDate(&screen, c.typed);
        EXPECT_EQ(recorder->texts(), c.messages);
        EXPECT_EQ(dateShown(&screen), c.date);
        EXPECT_EQ(edit(&screen, "dbeSemEpi")->text(), c.week);
    }
    // The missing week is told with the question icon.
    EXPECT_EQ(recorder->entries().value(0).kind, Kind::Question);
    // Without its operation registered no date is kept.
    execSql(db(), QStringLiteral("delete from zk740050"));
    clickAction(&screen, QStringLiteral("actAppend"));
    recorder->clear();
    typeDate(&screen, QStringLiteral("03/03/2026"));
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Inquérito não encontrado!")});
    EXPECT_TRUE(dateShown(&screen).isEmpty());
}

// Left with Enter, a day outside the operation is told in a box and cleared; once the box is
// closed the focus is in the date the message is about (not on the next field, nor on the page
// tab), and Enter then moves on from there, with a day in the period as with none.
TEST_P(BulletinHeader, TheOutOfRangeMessageLeavesTheFocusInTheDateAndEnterMovesOn)
{
    const QString range = QStringLiteral("A data da borrifação deve ficar na faixa de 02/03/2026 a 30/11/2026.");
    TfrmBorrifaCabecalho screen;
    show(screen);
    vetra::ui::DbEdit *date = edit(&screen, "dbeDataColeta");
    for (const QString &then : {QStringLiteral("03032026"), QString()}) {
        SCOPED_TRACE(then.toStdString());
        clickAction(&screen, QStringLiteral("actAppend"));
        typeInto(&screen, "dbeDataColeta", QStringLiteral("01122026"));
        vetra::test::AnsweredBoxes boxes;
        QTest::keyClick(date, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
        EXPECT_EQ(boxes.texts(), QStringList{range});
        EXPECT_EQ(QApplication::focusWidget(), date);
        EXPECT_TRUE(dateShown(&screen).isEmpty());

        typeText(date, then);
        QTest::keyClick(date, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), edit(&screen, "dbeCodSupervisor"));
        EXPECT_EQ(boxes.texts(), QStringList{range});
        EXPECT_EQ(edit(&screen, "dbeSemEpi")->text(), then.isEmpty() ? QString() : QStringLiteral("SEMANA 10/2026"));
    }
}

TEST_P(BulletinHeader, TheSprayingDateIsTypedAsDigitsThroughItsMask)
{
    week(12, QDate(2026, 3, 15));
    struct Case
    {
        QString typed;
        QString shown;
        QStringList messages;
        QDate stored;
        QString week;
    };
    const QString range = QStringLiteral("A data da borrifação deve ficar na faixa de 02/03/2026 a 30/11/2026.");
    const Case cases[] = {
        {QStringLiteral("15032026"), QStringLiteral("15/03/2026"), {}, QDate(2026, 3, 15), QStringLiteral("SEMANA 12/2026")},
        {QStringLiteral("02032026"), QStringLiteral("02/03/2026"), {}, QDate(2026, 3, 2), QStringLiteral("SEMANA 10/2026")},
        // Typed with its separators it is the same date.
        {QStringLiteral("30/11/2026"), QStringLiteral("30/11/2026"), {}, QDate(2026, 11, 30), QStringLiteral("SEMANA 48/2026")},
        {QStringLiteral("01122026"), QStringLiteral("__/__/____"), {range}, {}, {}},
        // No such day: told as no date on leaving, kept as typed, never held to the period.
        {QStringLiteral("31022026"), QStringLiteral("31/02/2026"), {QStringLiteral("'31/02/2026' não é uma data válida")}, {}, {}},
        // A year of two digits where the mask has room for four is no date either (not 2020).
        {QStringLiteral("150320"), QStringLiteral("15/03/20__"), {QStringLiteral("'15/03/20' não é uma data válida")}, {}, {}},
    };
    TfrmBorrifaCabecalho screen;
    show(screen);
    vetra::ui::DbEdit *date = edit(&screen, "dbeDataColeta");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        clickAction(&screen, QStringLiteral("actAppend"));
        recorder->clear();
        typeDate(&screen, c.typed);
        EXPECT_EQ(date->inputMask(), QStringLiteral("!99/99/9999;_"));
        EXPECT_EQ(date->displayText(), c.shown);
        EXPECT_EQ(recorder->texts(), c.messages);
        EXPECT_EQ(screen.qryPrincipal().field(QStringLiteral("datborr")).asDateTime().date(), c.stored);
        EXPECT_EQ(edit(&screen, "dbeSemEpi")->text(), c.week);
    }

    // A header typed so is saved with its date.
    typeValidHeader(screen);
    typeDate(&screen, QStringLiteral("15032026"));
    recorder->clear();
    clickAction(&screen, QStringLiteral("actPost"));
    EXPECT_EQ(recorder->texts(), QStringList{kSucesso});
    const auto rows = rowsOf(db(), QStringLiteral("select datborr, semepid from zk740051"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].toDate(), QDate(2026, 3, 15));
    EXPECT_EQ(rows[0][1].toString(), QStringLiteral("SEMANA 12/2026"));
}

TEST_P(BulletinHeader, ADateThatIsNoDayIsRefusedAsSuchAndNothingIsWritten)
{
    int openings = 0;
    vetra::framework::screens().add(QStringLiteral("TfrmBorrifaItens"),
                                    [&](QWidget *, const vetra::framework::ScreenRegistry::Prepare &) { ++openings; });
    TfrmBorrifaCabecalho screen;
    show(screen);
    typeValidHeader(screen);
    typeDate(&screen, QStringLiteral("31022026"));
    const QString notADate = QStringLiteral("'31/02/2026' não é uma data válida");
    // Both ways of saving tell the day is wrong; neither holds it to the period.
    recorder->clear();
    clickAction(&screen, QStringLiteral("actPost"));
    EXPECT_EQ(recorder->texts(), QStringList{notADate});
    recorder->clear();
    QTest::mouseClick(w<QPushButton>(&screen, "BitBtn1"), Qt::LeftButton);
    EXPECT_EQ(recorder->texts(), QStringList{notADate});
    EXPECT_EQ(QApplication::focusWidget(), edit(&screen, "dbeDataColeta"));
    EXPECT_EQ(openings, 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740051")), 0);
    EXPECT_TRUE(screen.qryPrincipal().isEditing());

    // Emptied and left, the field asks for the date and the week goes; the blank mask counts as empty.
    typeDate(&screen, QString());
    EXPECT_EQ(edit(&screen, "dbeDataColeta")->displayText(), QStringLiteral("__/__/____"));
    recorder->clear();
    clickAction(&screen, QStringLiteral("actPost"));
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Digite a data da coleta!")});
    EXPECT_TRUE(edit(&screen, "dbeSemEpi")->text().isEmpty());
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740051")), 0);
}

// As a user meets it: a day that is not there, typed and left with Tab, then Gravar. Tab tells the
// date is wrong with the keyboard back in it and the text as typed; left again as it is, the date
// lets the user go untold. Gravar's box tells it again, and once it is answered from the keyboard
// the keyboard is in the date to put it right: the day typed there at once (no Home, no click)
// replaces the wrong one.
TEST_P(BulletinHeader, GravarOnADayThatIsNotThereLeavesTheFocusInTheDate)
{
    TfrmBorrifaCabecalho screen;
    show(screen);
    typeValidHeader(screen);
    vetra::ui::DbEdit *date = retypeTheDate(&screen, QStringLiteral("31022026"));
    recorder->clear();
    vetra::test::press(Qt::Key_Tab);
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("'31/02/2026' não é uma data válida")});
    ASSERT_EQ(QApplication::focusWidget(), date);
    EXPECT_EQ(date->displayText(), QStringLiteral("31/02/2026"));
    recorder->clear();
    vetra::test::press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), edit(&screen, "dbeCodSupervisor"));
    EXPECT_TRUE(recorder->texts().isEmpty()) << recorder->texts().join('|').toStdString();
    // The text stays as typed, for the save to refuse.
    EXPECT_EQ(date->displayText(), QStringLiteral("31/02/2026"));

    recorder->clear();
    {
        vetra::test::AnsweredBoxes boxes;
        clickAction(&screen, QStringLiteral("actPost"));
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
        EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("'31/02/2026' não é uma data válida")});
    }
    ASSERT_EQ(QApplication::focusWidget(), date);
    EXPECT_TRUE(screen.qryPrincipal().isEditing());
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740051")), 0);

    // Put right there and left, the header saves with the day typed last and its week.
    vetra::test::type(QStringLiteral("03032026"));
    vetra::test::press(Qt::Key_Tab);
    clickAction(&screen, QStringLiteral("actPost"));
    EXPECT_EQ(recorder->texts(), QStringList{kSucesso}) << recorder->texts().join('|').toStdString();
    const auto rows = rowsOf(db(), QStringLiteral("select datborr, semepid from zk740051"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].toDate(), QDate(2026, 3, 3));
    EXPECT_EQ(rows[0][1].toString(), QStringLiteral("SEMANA 10/2026"));
}

// The server lost as the date is left: its box once, the keyboard back in the date for a retype
// with the next field as it was; the date the user typed is neither cleared nor held to the
// period by the failure, and left again once the server answers, it gets its week.
TEST_P(BulletinHeader, ALostServerOnLeavingTheDateIsToldOnceAndTheFocusComesBack)
{
    TfrmBorrifaCabecalho screen;
    show(screen);
    typeValidHeader(screen);
    vetra::ui::DbEdit *date = retypeTheDate(&screen, QStringLiteral("10032026"));
    recorder->clear();
    {
        const vetra::test::ArmedLostServer fault;
        vetra::test::press(date, Qt::Key_Tab);
        EXPECT_TRUE(fault.fired());
    }
    EXPECT_EQ(recorder->texts(), QStringList{vetra::test::lostServerText(db())});
    EXPECT_TRUE(vetra::test::readyForRetype(date));
    EXPECT_EQ(date->displayText(), QStringLiteral("10/03/2026"));
    EXPECT_EQ(edit(&screen, "dbeCodSupervisor")->text(), QString::number(kLeader));
    EXPECT_TRUE(screen.qryPrincipal().isEditing());
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740051")), 0);

    recorder->clear();
    vetra::test::press(date, Qt::Key_Tab);
    EXPECT_TRUE(recorder->texts().isEmpty()) << recorder->texts().join('|').toStdString();
    EXPECT_EQ(QApplication::focusWidget(), edit(&screen, "dbeCodSupervisor"));
    EXPECT_EQ(edit(&screen, "dbeSemEpi")->text(), QStringLiteral("SEMANA 11/2026"));
}

// Presses the tool bar button of the action as a screen reader does, through its accessibility
// interface, from an event the application delivers (as the reader's call reaches the program).
void pressThroughAccessibility(QWidget *screen, const char *actionName)
{
    auto *action = screen->findChild<QAction *>(QString::fromLatin1(actionName));
    ASSERT_NE(action, nullptr) << actionName;
    QWidget *button = screen->findChild<QToolBar *>()->widgetForAction(action);
    ASSERT_NE(button, nullptr) << actionName;
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(button);
    ASSERT_TRUE(iface && iface->actionInterface()) << actionName;
    ASSERT_TRUE(iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    vetra::test::fromAnEvent([iface] { iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction()); });
}

// Atualizar fails on a lost server; once the server is back, Atualizar pressed through the
// accessibility interface is the user's next act: it runs, and the bulletin is listed again.
TEST_P(BulletinHeader, AtualizarPressedThroughTheAccessibilityInterfaceAfterALostServerListsTheRowsAgain)
{
    header(1);
    TfrmBorrifaCabecalho screen;
    show(screen);
    ASSERT_NO_FATAL_FAILURE(listTheBulletin(screen));
    recorder->clear();
    {
        const vetra::test::ArmedLostServer fault;
        clickAction(&screen, QStringLiteral("actRefresh"));
        EXPECT_TRUE(fault.fired());
    }
    EXPECT_EQ(recorder->texts(), QStringList{vetra::test::lostServerText(db())});
    EXPECT_EQ(screen.qryPrincipal().recordCount(), 0);

    recorder->clear();
    pressThroughAccessibility(&screen, "actRefresh");
    EXPECT_TRUE(recorder->texts().isEmpty()) << recorder->texts().join(u'|').toStdString();
    EXPECT_EQ(screen.qryPrincipal().recordCount(), 1);
    EXPECT_EQ(edit(&screen, "dbeCodBoletim")->text(), QStringLiteral("1"));
}

TEST_P(BulletinHeader, EnterOnADayThatIsNotThereClearsTheDateAndLooksUpNoWeek)
{
    week(12, QDate(2026, 3, 15));
    header(4);
    TfrmBorrifaCabecalho screen;
    show(screen);
    ASSERT_NO_FATAL_FAILURE(alterTheBulletin(screen));
    vetra::ui::DbEdit *date = edit(&screen, "dbeDataColeta");
    recorder->clear();

    typeInto(&screen, "dbeDataColeta", QStringLiteral("31022026"));
    QTest::keyClick(date, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), date);
    EXPECT_EQ(date->displayText(), QStringLiteral("__/__/____"));
    EXPECT_EQ(date->inputMask(), QStringLiteral("!99/99/9999;_"));
    EXPECT_TRUE(screen.qryPrincipal().field(QStringLiteral("datborr")).isNull());
    EXPECT_TRUE(recorder->texts().isEmpty()) << recorder->texts().join('|').toStdString();

    // Left instead, the day that is not there is told as such and finds no week either.
    typeDate(&screen, QStringLiteral("31022026"));
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("'31/02/2026' não é uma data válida")});
    EXPECT_TRUE(edit(&screen, "dbeSemEpi")->text().isEmpty());

    // A real day goes on, and its week is found on leaving.
    typeInto(&screen, "dbeDataColeta", QStringLiteral("15032026"));
    QTest::keyClick(date, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), date);
    EXPECT_EQ(screen.qryPrincipal().field(QStringLiteral("datborr")).asDateTime().date(), QDate(2026, 3, 15));
    EXPECT_EQ(edit(&screen, "dbeSemEpi")->text(), QStringLiteral("SEMANA 12/2026"));
}

namespace {

// Ways of saving that leave the focus where it is: the date typed over is never left.
enum class SaveRoute { ToolBarButton, Shortcut };

struct SaveCase
{
    SaveRoute route;
    const char *name;
};

const SaveCase kSaveRoutes[] = {{SaveRoute::ToolBarButton, "tool bar button"}, {SaveRoute::Shortcut, "Ctrl+Alt+Enter"}};

void saveBy(QWidget *screen, SaveRoute route)
{
    if (route == SaveRoute::Shortcut) {
        vetra::test::press(Qt::Key_Return, Qt::ControlModifier | Qt::AltModifier);
        return;
    }
    auto *bar = screen->findChild<QToolBar *>();
    ASSERT_NE(bar, nullptr);
    QWidget *button = bar->widgetForAction(screen->findChild<QAction *>(QStringLiteral("actPost")));
    ASSERT_NE(button, nullptr);
    vetra::test::click(button);
}

// Alterar on bulletin 4 (stored on 03/03/2026, week 10), then the date typed over as a user does:
// a click into it, Home and the digits.
void typeOverTheDate(TfrmBorrifaCabecalho &screen, const QString &digits)
{
    ASSERT_NO_FATAL_FAILURE(alterTheBulletin(screen));
    vetra::test::click(screen.dbeDataColeta);
    vetra::test::press(Qt::Key_Home);
    vetra::test::type(digits);
}

// The date and week stored on bulletin 4, and the week the weeks table gives that date.
struct StoredWeek
{
    QDate date;
    QString week;
    QString weekOfDate;
};

StoredWeek storedWeek(vetra::db::Database &db)
{
    const auto rows = rowsOf(db, QStringLiteral("select datborr, semepid from zk740051 where numbole = 4"));
    if (rows.size() != 1)
        return {};
    const QDate date = rows[0][0].toDate();
    const auto weeks = rowsOf(db, QStringLiteral("select dsidesep from zk740007 where dtinisep <= :d and dtfimsep >= :d"),
                              {{QStringLiteral("d"), QDateTime(date, QTime(0, 0))}});
    return {date, rows[0][1].toString().trimmed(), weeks.size() == 1 ? weeks[0][0].toString().trimmed() : QString()};
}

} // namespace

// The date typed over and saved at once, by the tool bar or the shortcut, is stored with its own
// week, not the one found for the date it replaced.
TEST_P(BulletinHeader, ADateTypedOverAndSavedAtOnceIsStoredWithItsOwnWeek)
{
    week(12, QDate(2026, 3, 15));
    struct Case
    {
        SaveCase save;
        QString digits;
        QDate date;
        QString week;
    };
    const Case cases[] = {
        {kSaveRoutes[0], QStringLiteral("15032026"), QDate(2026, 3, 15), QStringLiteral("SEMANA 12/2026")},
        {kSaveRoutes[1], QStringLiteral("09032026"), QDate(2026, 3, 9), QStringLiteral("SEMANA 11/2026")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.save.name);
        onlyBulletin(4);
        TfrmBorrifaCabecalho screen;
        show(screen);
        typeOverTheDate(screen, c.digits);
        ASSERT_EQ(QApplication::focusWidget(), edit(&screen, "dbeDataColeta"));
        recorder->clear();
        saveBy(&screen, c.save.route);
        EXPECT_EQ(recorder->texts(), QStringList{kSucesso});
        const StoredWeek stored = storedWeek(db());
        EXPECT_EQ(stored.date, c.date);
        EXPECT_EQ(stored.week, c.week);
        EXPECT_EQ(stored.week, stored.weekOfDate);
        EXPECT_EQ(edit(&screen, "dbeSemEpi")->text(), c.week);
    }
}

// After the box that refuses a day that is not there, the day typed at once in its place is saved
// by the first Gravar, with its week.
TEST_P(BulletinHeader, TheDayRetypedAfterAnImpossibleOneSavesAtTheFirstGravarWithItsWeek)
{
    week(12, QDate(2026, 3, 15));
    for (const SaveCase &save : kSaveRoutes) {
        SCOPED_TRACE(save.name);
        onlyBulletin(4);
        TfrmBorrifaCabecalho screen;
        show(screen);
        typeOverTheDate(screen, QStringLiteral("31022026"));
        vetra::test::AnsweredBoxes boxes;
        saveBy(&screen, save.route);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
        EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("'31/02/2026' não é uma data válida")});
        ASSERT_EQ(QApplication::focusWidget(), edit(&screen, "dbeDataColeta"));

        boxes.clear();
        vetra::test::type(QStringLiteral("15032026"));
        saveBy(&screen, save.route);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
        EXPECT_EQ(boxes.texts(), QStringList{kSucesso});
        EXPECT_FALSE(screen.qryPrincipal().isEditing());
        const StoredWeek stored = storedWeek(db());
        EXPECT_EQ(stored.date, QDate(2026, 3, 15));
        EXPECT_EQ(stored.week, QStringLiteral("SEMANA 12/2026"));
        EXPECT_EQ(stored.week, stored.weekOfDate);
    }
}

TEST_P(BulletinHeader, OnlyTheIncidentOutrosTakesAFreeText)
{
    TfrmBorrifaCabecalho screen;
    show(screen);
    clickAction(&screen, QStringLiteral("actAppend"));
    vetra::ui::DbEdit *other = edit(&screen, "dbeOutrasIntercorrencias");
    EXPECT_TRUE(other->link().isReadOnly());
    choose(&screen, "dblIntercorrencia", QStringLiteral("OUTROS"));
    EXPECT_FALSE(other->link().isReadOnly());
    typeInto(&screen, "dbeOutrasIntercorrencias", QStringLiteral("Chuva forte"));
    EXPECT_EQ(screen.qryPrincipal().field(QStringLiteral("outra_intercorrencia")).asString(), QStringLiteral("Chuva forte"));
    choose(&screen, "dblIntercorrencia", QStringLiteral("CHUVA"));
    EXPECT_TRUE(other->link().isReadOnly());
    // Only active categories are offered.
    EXPECT_EQ(combo(&screen, "dblCategoria")->findText(QStringLiteral("DE - Denúncia")), -1);
}

TEST_P(BulletinHeader, AnAlterationStampsTheChangerAndDerivesTheCategoryAgain)
{
    header(4);
    TfrmBorrifaCabecalho screen;
    show(screen);
    ASSERT_NO_FATAL_FAILURE(listTheBulletin(screen));
    const QDateTime before = db().serverNow();
    clickAction(&screen, QStringLiteral("actEdit"));
    choose(&screen, "dblCategoria", QStringLiteral("IN - Indeterminado"));
    clickAction(&screen, QStringLiteral("actPost"));
    EXPECT_EQ(recorder->texts(), QStringList{kSucesso});
    const auto rows = rowsOf(db(), QStringLiteral("select catbole, id_Borrifacao_Categoria, ModificadoPor, ModificadiEm, "
                                                  "numdigi, datdigi from zk740051 where numbole = 4"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].toString(), QStringLiteral("IN"));
    EXPECT_EQ(rows[0][1].toInt(), 3);
    EXPECT_EQ(rows[0][2].toInt(), kUser);
    EXPECT_GE(rows[0][3].toDateTime(), before);
    EXPECT_EQ(rows[0][4].toInt(), kUser);
    EXPECT_EQ(rows[0][5].toDateTime(), QDateTime(QDate(2026, 3, 3), QTime(10, 0)));
}

// "Não" to Excluir's question during an alteration leaves it going, with what was chosen; Gravar
// then stores it.
TEST_P(BulletinHeader, NoToExcluirKeepsTheAlterationAsTyped)
{
    header(4);
    TfrmBorrifaCabecalho screen;
    show(screen);
    ASSERT_NO_FATAL_FAILURE(alterTheBulletin(screen));
    choose(&screen, "dblCategoria", QStringLiteral("IN - Indeterminado"));
    recorder->answer(QMessageBox::No);
    clickAction(&screen, QStringLiteral("actDelete"));
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("O registro será excluído definitivamente.\rDeseja continuar?")});
    EXPECT_EQ(screen.qryPrincipal().state(), vetra::db::Query::State::Edit);
    EXPECT_EQ(combo(&screen, "dblCategoria")->currentText(), QStringLiteral("IN - Indeterminado"));
    EXPECT_TRUE(child<QAction>(&screen, QStringLiteral("actPost"))->isEnabled());

    recorder->clear();
    clickAction(&screen, QStringLiteral("actPost"));
    EXPECT_EQ(recorder->texts(), QStringList{kSucesso});
    EXPECT_EQ(rowsOf(db(), QStringLiteral("select catbole from zk740051 where numbole = 4")),
              (QList<QVariantList>{{QStringLiteral("IN")}}));
}

// "Não" to Excluir's question during an alteration, asked with the caret inside the supervisor's
// number or the spraying date: the field keeps its caret, and what is typed next goes there and is
// stored so.
TEST_P(BulletinHeader, NoToExcluirKeepsTheCaretInTheNumberAndTheDate)
{
    const struct
    {
        const char *field;
        QString typed; // over the whole, before the question
        int caret;
        QString key;
        QString shown;
        const char *column;
        QVariant stored;
    } cases[] = {
        {"dbeCodSupervisor", QStringLiteral("304"), 2, QStringLiteral("0"), QStringLiteral("3004"), "numsupe", kLeader},
        {"dbeDataColeta", QStringLiteral("03032026"), 1, QStringLiteral("4"), QStringLiteral("04/03/2026"), "datborr",
         QDate(2026, 3, 4)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field);
        onlyBulletin(4);
        TfrmBorrifaCabecalho screen;
        show(screen);
        ASSERT_NO_FATAL_FAILURE(alterTheBulletin(screen));
        vetra::ui::DbEdit *field = edit(&screen, c.field);
        typeInto(&screen, c.field, c.typed);
        field->setCursorPosition(c.caret);
        {
            vetra::test::AnsweredBoxes boxes(QMessageBox::No);
            clickAction(&screen, QStringLiteral("actDelete"));
            EXPECT_EQ(boxes.texts().size(), 1);
        }
        ASSERT_TRUE(QTest::qWaitFor([&screen] { return screen.isActiveWindow(); }));
        ASSERT_TRUE(field->hasFocus());
        EXPECT_EQ(field->cursorPosition(), c.caret);
        vetra::test::type(c.key);
        EXPECT_EQ(field->text(), c.shown);
        recorder->clear();
        clickAction(&screen, QStringLiteral("actPost"));
        EXPECT_EQ(recorder->texts(), QStringList{kSucesso});
        const QVariant stored = scalar(db(), QStringLiteral("select %1 from zk740051 where numbole = 4").arg(QLatin1String(c.column)));
        if (c.stored.typeId() == QMetaType::QDate)
            EXPECT_EQ(vetra::db::FieldValue::toDate(stored), c.stored.toDate());
        else
            EXPECT_EQ(stored.toInt(), c.stored.toInt());
    }
}

TEST_P(BulletinHeader, AFailedSaveSaysSoAndKeepsWhatWasTyped)
{
    TfrmBorrifaCabecalho screen;
    show(screen);
    typeValidHeader(screen);
    vetra::test::refuseWrites(db(), QStringLiteral("zk740051"));
    clickAction(&screen, QStringLiteral("actPost"));
    const QStringList errors = recorder->texts(Kind::Error);
    ASSERT_EQ(errors.size(), 2);
    EXPECT_EQ(errors.first(), QStringLiteral("Erro ao gravar!\rOperação cancelada!"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740051")), 0);
    EXPECT_TRUE(screen.qryPrincipal().isEditing());
    EXPECT_EQ(edit(&screen, "dbeAgSanitario")->text(), QString::number(kAgent));

    vetra::test::allowWrites(db(), QStringLiteral("zk740051"));
    recorder->clear();
    clickAction(&screen, QStringLiteral("actPost"));
    EXPECT_EQ(recorder->texts(), QStringList{kSucesso});
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740051")), 1);
}

TEST_P(BulletinHeader, ExcluirDeletesTheBulletinWithItsHousesOrNothing)
{
    header(1);
    house(QStringLiteral("3A1"), 1, QStringLiteral("ANA"), 0, 0);
    house(QStringLiteral("3B1"), 1, QStringLiteral("BIA"), 1, {}, 1);
    header(2);
    house(QStringLiteral("3A2"), 2, QStringLiteral("CAIO"), 0, 2);
    TfrmBorrifaCabecalho screen;
    show(screen);
    clickAction(&screen, QStringLiteral("actRefresh"));
    ASSERT_EQ(screen.qryPrincipal().field(QStringLiteral("numbole")).asInt(), 1);

    // No keeps it.
    recorder->answer(QMessageBox::No);
    clickAction(&screen, QStringLiteral("actDelete"));
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("O registro será excluído definitivamente.\rDeseja continuar?")});
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740052")), 3);

    // A header the engine refuses to delete keeps its houses.
    vetra::test::refuseWrites(db(), QStringLiteral("zk740051"), QStringLiteral("DELETE"));
    recorder->clear();
    recorder->answer(QMessageBox::Yes);
    clickAction(&screen, QStringLiteral("actDelete"));
    EXPECT_EQ(recorder->texts(Kind::Error).size(), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740052 where numbole = 1")), 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740051")), 2);

    vetra::test::allowWrites(db(), QStringLiteral("zk740051"), QStringLiteral("DELETE"));
    recorder->clear();
    recorder->answer(QMessageBox::Yes);
    clickAction(&screen, QStringLiteral("actDelete"));
    EXPECT_EQ(recorder->texts(),
              (QStringList{QStringLiteral("O registro será excluído definitivamente.\rDeseja continuar?"), kSucesso}));
    EXPECT_EQ(rowsOf(db(), QStringLiteral("select seqbole from zk740052")), (QList<QVariantList>{{QStringLiteral("3A2")}}));
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740051")), 1);
    EXPECT_TRUE(screen.qryPrincipal().isEmpty());
    EXPECT_TRUE(screen.qryItens().isEmpty());
}

// The bulletin is deleted with its houses only as it was read: a header another workstation
// changed, or whose house it altered (which stamps the header), stays with every house; one it
// deleted already is said so, never "deleted".
TEST_P(BulletinHeader, ExcluirOfABulletinAnotherWorkstationChangedDeletesNothing)
{
    header(1);
    house(QStringLiteral("3A1"), 1, QStringLiteral("ANA"), 0, 0);
    house(QStringLiteral("3B1"), 1, QStringLiteral("BIA"), 1, {}, 1);
    TfrmBorrifaCabecalho screen;
    show(screen);
    clickAction(&screen, QStringLiteral("actRefresh"));
    ASSERT_EQ(screen.qryPrincipal().field(QStringLiteral("numbole")).asInt(), 1);
    const QString question = QStringLiteral("O registro será excluído definitivamente.\rDeseja continuar?");

    const struct
    {
        const char *what;
        const char *otherSql;
    } changes[] = {
        {"header changed", "update zk740051 set numsupe = 4002 where numbole = 1"},
        {"house altered", "update zk740051 set ModificadoPor = 4002, ModificadiEm = getdate() where numbole = 1"},
    };
    for (const auto &c : changes) {
        SCOPED_TRACE(c.what);
        clickAction(&screen, QStringLiteral("actRefresh"));
        vetra::test::onOtherWorkstation(testDb().params(), QString::fromLatin1(c.otherSql));
        recorder->clear();
        recorder->answer(QMessageBox::Yes);
        clickAction(&screen, QStringLiteral("actDelete"));
        EXPECT_EQ(recorder->texts(), (QStringList{question, vetra::test::kRowChangedText}));
        EXPECT_EQ(count(QStringLiteral("select count(*) from zk740052 where numbole = 1")), 2);
        EXPECT_EQ(count(QStringLiteral("select count(*) from zk740051 where numbole = 1")), 1);
        EXPECT_FALSE(db().inTransaction());
    }
    EXPECT_EQ(count(QStringLiteral("select numsupe from zk740051 where numbole = 1")), 4002);

    clickAction(&screen, QStringLiteral("actRefresh"));
    vetra::test::onOtherWorkstation(testDb().params(), QStringLiteral("delete from zk740052 where numbole = 1"));
    vetra::test::onOtherWorkstation(testDb().params(), QStringLiteral("delete from zk740051 where numbole = 1"));
    recorder->clear();
    recorder->answer(QMessageBox::Yes);
    clickAction(&screen, QStringLiteral("actDelete"));
    EXPECT_EQ(recorder->texts(), (QStringList{question, vetra::test::kRowChangedText}));
}

TEST_P(BulletinHeader, TheGridShowsTheHousesOfTheCurrentHeaderWithTheirLabels)
{
    header(1);
    header(2);
    header(3, 4000);
    header(4, kDistrict, 2);
    house(QStringLiteral("3A1"), 1, QStringLiteral("ANA"), 0, 2, {}, QStringLiteral("00009"));
    house(QStringLiteral("3B1"), 1, QStringLiteral("BIA"), 1, {}, 1, QStringLiteral("00001"));
    house(QStringLiteral("3C1"), 1, QStringLiteral("CAIO"), QVariant(), 7, 0, QStringLiteral("00005"));
    house(QStringLiteral("3A2"), 2, QStringLiteral("DORA"), 0, 1);
    TfrmBorrifaCabecalho screen;
    show(screen);
    clickAction(&screen, QStringLiteral("actRefresh"));
    EXPECT_EQ(screen.qryPrincipal().recordCount(), 2);

    const auto column = [&](const char *name) {
        QStringList values;
        vetra::db::Query &q = screen.qryItens();
        for (int r = 0; r < q.recordCount(); ++r)
            values << q.value(r, q.fieldIndex(QString::fromLatin1(name))).toString();
        return values;
    };
    EXPECT_EQ(column("seqbole"), (QStringList{"3A1", "3B1", "3C1"}));
    EXPECT_EQ(column("CalUniborr"), (QStringList{"2 - Interna e externa", "---", "---"}));
    EXPECT_EQ(column("CalMotirec"), (QStringList{"---", "1 - Casa Recusada", "0 - Casa Fechada"}));
    EXPECT_EQ(column("CalsituacaoBoletim"), (QStringList{"0 - Casa trabalhada", "1 - Não trabalhada", "---"}));
    EXPECT_EQ(column("CalDigitador"), (QStringList{"Digitador Três", "Digitador Três", "Digitador Três"}));
    auto *grid = w<vetra::ui::DbGrid>(&screen, "dbgPrincipal");
    EXPECT_EQ(grid->model()->headerData(11, Qt::Horizontal).toString(), QStringLiteral("Unidade Borrifada"));
    EXPECT_EQ(grid->model()->data(grid->model()->index(1, 16)).toString(), QStringLiteral("1 - Não trabalhada"));

    // A title click sorts by the column; the next header reloads in code order.
    QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(grid->horizontalHeader()->sectionViewportPosition(2) + 5, 5));
    EXPECT_EQ(column("numquat"), (QStringList{"00001", "00005", "00009"}));
    clickAction(&screen, QStringLiteral("actNext"));
    EXPECT_EQ(column("seqbole"), QStringList{"3A2"});
    clickAction(&screen, QStringLiteral("actPrior"));
    EXPECT_EQ(column("seqbole"), (QStringList{"3A1", "3B1", "3C1"}));
}

TEST_P(BulletinHeader, CancelarLeavesTheBulletinOnScreenAlone)
{
    header(1);
    header(2);
    TfrmBorrifaCabecalho screen;
    show(screen);
    clickAction(&screen, QStringLiteral("actRefresh"));
    clickAction(&screen, QStringLiteral("actNext"));
    clickAction(&screen, QStringLiteral("actEdit"));
    typeInto(&screen, "dbeCodArea", QStringLiteral("2"));
    clickAction(&screen, QStringLiteral("actCancel"));
    EXPECT_EQ(screen.qryPrincipal().recordCount(), 1);
    EXPECT_EQ(screen.qryPrincipal().field(QStringLiteral("numbole")).asInt(), 2);
    EXPECT_EQ(count(QStringLiteral("select areabrg from zk740051 where numbole = 2")), 1);
}

TEST_P(BulletinHeader, TheSearchDialogLoadsOneBulletinByNumber)
{
    header(1);
    header(2);
    house(QStringLiteral("3A2"), 2, QStringLiteral("DORA"), 0, 1);
    header(2, 4000);
    TfrmBorrifaCabecalho screen;
    show(screen);
    QStringList grid;
    vetra::test::whenModalShown([&](QWidget *dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Pesquisa"));
        auto *find = w<QPushButton>(dialog, "BitBtn2");
        // Each refusal leaves the keyboard in the field it is about.
        vetra::test::click(find);
        EXPECT_TRUE(vetra::test::readyForRetype(w<QWidget>(dialog, "cbbSelecao")));
        w<QComboBox>(dialog, "cbbSelecao")->setCurrentIndex(0);
        vetra::test::click(find);
        EXPECT_TRUE(vetra::test::readyForRetype(w<QWidget>(dialog, "mkeTexto")));
        vetra::test::type(QStringLiteral("dois"));
        QTest::mouseClick(find, Qt::LeftButton);
        EXPECT_TRUE(screen.qryPrincipal().isEmpty());
        w<QLineEdit>(dialog, "mkeTexto")->setText(QStringLiteral("7"));
        QTest::mouseClick(find, Qt::LeftButton);
        w<QLineEdit>(dialog, "mkeTexto")->setText(QStringLiteral(" 2 "));
        QTest::mouseClick(find, Qt::LeftButton);
        auto *dbGrid = w<vetra::ui::DbGrid>(dialog, "DBGrid1");
        for (int c = 0; c < dbGrid->model()->columnCount(); ++c)
            grid << dbGrid->model()->data(dbGrid->model()->index(0, c)).toString();
        QTest::mouseClick(w<QPushButton>(dialog, "BitBtn1"), Qt::LeftButton);
    });
    // Ctrl+P is the search's key, not the print's.
    QTest::keyClick(&screen, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(recorder->texts(), (QStringList{QStringLiteral("Selecione o campo a ser pesquisado!"),
                                              QStringLiteral("Digite o texto a ser localizado."),
                                              QStringLiteral("Registro não encontrado!"),
                                              QStringLiteral("Registro não encontrado!")}));
    EXPECT_EQ(grid, (QStringList{"2", "3A2", "", "", "", ""}));
    ASSERT_EQ(screen.qryPrincipal().recordCount(), 1);
    EXPECT_EQ(screen.qryPrincipal().field(QStringLiteral("nridedis")).asInt(), kDistrict);
    EXPECT_EQ(screen.qryPrincipal().field(QStringLiteral("numbole")).asInt(), 2);
}

TEST_P(BulletinHeader, ImprimirHandsTheListedBulletinsToTheReport)
{
    std::optional<vetra::spraying::BulletinPrintRequest> printed;
    vetra::framework::screens().add(QStringLiteral("TfrmBoletimBorrifacao"),
                                    [&](QWidget *, const vetra::framework::ScreenRegistry::Prepare &prepare) {
                                        StandIn<vetra::spraying::BulletinPrintRequest> report;
                                        prepare(&report);
                                        printed = report.received;
                                    });
    header(1);
    header(3);
    header(2, 4000);
    TfrmBorrifaCabecalho screen;
    show(screen);
    clickAction(&screen, QStringLiteral("actPrint"));
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Não há registro!")});
    EXPECT_FALSE(printed);
    clickAction(&screen, QStringLiteral("actRefresh"));
    clickAction(&screen, QStringLiteral("actPrint"));
    ASSERT_TRUE(printed);
    EXPECT_EQ(printed->bulletins, (QList<BulletinKey>{{1, kOper, kDistrict}, {3, kOper, kDistrict}}));
}

TEST_P(BulletinHeader, TheItemsEditorOpensOnlyOnASavedHeader)
{
    std::optional<BulletinKey> opened;
    int openings = 0;
    vetra::framework::screens().add(QStringLiteral("TfrmBorrifaItens"),
                                    [&](QWidget *, const vetra::framework::ScreenRegistry::Prepare &prepare) {
                                        StandIn<BulletinKey> editor;
                                        prepare(&editor);
                                        opened = editor.received;
                                        ++openings;
                                    });
    TfrmBorrifaCabecalho screen;
    show(screen);
    auto *button = w<QPushButton>(&screen, "BitBtn1");
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Não há registro!")});

    // A new header that fails a check: its message, and no editor.
    recorder->clear();
    clickAction(&screen, QStringLiteral("actAppend"));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Falta preencher o código da área de abrangência.")});
    EXPECT_EQ(openings, 0);

    // A new header that passes: saved without its message, then the editor on its key.
    recorder->clear();
    typeValidHeader(screen);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(recorder->texts().isEmpty()) << recorder->texts().join('|').toStdString();
    EXPECT_EQ(openings, 1);
    EXPECT_EQ(opened, (BulletinKey{1, kOper, kDistrict}));
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740051")), 1);

    // A header being browsed opens at once; the save message is back for the next save.
    house(QStringLiteral("3A1"), 1, QStringLiteral("ANA"), 0, 0);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(openings, 2);
    // Its houses are read again when the editor closes.
    EXPECT_EQ(screen.qryItens().recordCount(), 1);
    clickAction(&screen, QStringLiteral("actEdit"));
    clickAction(&screen, QStringLiteral("actPost"));
    EXPECT_EQ(recorder->texts(), QStringList{kSucesso});
}

// The houses' editor adds a house and alters another, which stamps the header (ModificadoPor,
// ModificadiEm); back on the header, Alterar and Gravar, or Excluir, go through as the only user's,
// with their own message. A change another workstation made to the header meanwhile is shown
// when the header is read again, and kept by the save.
TEST_P(BulletinHeader, AHouseAlteredInTheItemsEditorIsNoOtherUsersChangeOfTheHeader)
{
    const struct
    {
        const char *what;
        bool deletes;
        const char *otherSql; // another workstation's change while the houses are open
    } cases[] = {
        {"save", false, nullptr},
        {"delete", true, nullptr},
        {"save after another workstation's change", false, "update zk740051 set agesani = 3004 where numbole = 1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        execSql(db(), QStringLiteral("delete from zk740052"));
        onlyBulletin(1);
        house(QStringLiteral("3A1"), 1, QStringLiteral("ANA"), 0, 0);
        const BulletinKey key{1, kOper, kDistrict};
        vetra::framework::screens().add(
            QStringLiteral("TfrmBorrifaItens"), [&](QWidget *, const vetra::framework::ScreenRegistry::Prepare &prepare) {
                StandIn<BulletinKey> editor;
                prepare(&editor);
                ASSERT_EQ(editor.received, key);
                // What the houses' editor writes: a new house, then an alteration of the first.
                vetra::spraying::addHouse(db(), key, vetra::test::sprayed_houses::closedHouse(), kUser);
                vetra::spraying::SprayedHouse changed = vetra::test::sprayed_houses::closedHouse();
                changed.nomprop = QStringLiteral("ANA X");
                vetra::spraying::alterHouse(db(), key, QStringLiteral("3A1"), changed, kUser,
                                            vetra::test::sprayed_houses::houseAsRead(db(), key, QStringLiteral("3A1")));
                if (c.otherSql)
                    vetra::test::onOtherWorkstation(testDb().params(), QString::fromLatin1(c.otherSql));
            });
        TfrmBorrifaCabecalho screen;
        show(screen);
        clickAction(&screen, QStringLiteral("actRefresh"));
        ASSERT_EQ(screen.qryPrincipal().field(QStringLiteral("numbole")).asInt(), 1);
        QTest::mouseClick(w<QPushButton>(&screen, "BitBtn1"), Qt::LeftButton);
        ASSERT_EQ(count(QStringLiteral("select count(*) from zk740052 where numbole = 1")), 2);
        ASSERT_EQ(count(QStringLiteral("select ModificadoPor from zk740051 where numbole = 1")), kUser);
        recorder->clear();
        if (c.deletes) {
            deleteTheOnlyBulletin(screen);
            continue;
        }
        clickAction(&screen, QStringLiteral("actEdit"));
        typeInto(&screen, "dbeCodSupervisor", QString::number(kAgent));
        clickAction(&screen, QStringLiteral("actPost"));
        if (c.otherSql) {
            EXPECT_EQ(count(QStringLiteral("select agesani from zk740051 where numbole = 1")), kLeader);
        }
        EXPECT_EQ(recorder->texts(), QStringList{kSucesso});
        EXPECT_EQ(count(QStringLiteral("select numsupe from zk740051 where numbole = 1")), kAgent);
        // The house's alteration is kept as the houses' editor wrote it.
        EXPECT_EQ(scalar(db(), QStringLiteral("select nomprop from zk740052 where seqbole = '3A1'")).toString(),
                  QStringLiteral("ANA X"));
    }
    // The stand-in holds this test's values: no later opening may reach it.
    vetra::framework::screens().add(QStringLiteral("TfrmBorrifaItens"),
                                    [](QWidget *, const vetra::framework::ScreenRegistry::Prepare &) {});
}

// The houses' editor itself, over a bulletin made since the screen opened (which opens on no
// header): a house added, then altered, which stamps the header. Back on the header, the bulletin
// is still in front with its values as now stored, and Alterar, Gravar, the moves and Excluir act
// on it at once.
TEST_P(BulletinHeader, ANewBulletinStaysInFrontOnceItsHousesEditorAlteredAHouse)
{
    vetra::spraying::registerItemsScreens(vetra::framework::screens());
    const auto restore = qScopeGuard([] {
        vetra::framework::screens().add(QStringLiteral("TfrmBorrifaItens"),
                                        [](QWidget *, const vetra::framework::ScreenRegistry::Prepare &) {});
    });
    vetra::test::sprayed_houses::addBlock(db(), kDistrict, 1, 41, QStringLiteral("00012"));
    TfrmBorrifaCabecalho screen;
    show(screen);
    typeValidHeader(screen);
    clickAction(&screen, QStringLiteral("actPost"));
    ASSERT_EQ(recorder->texts(), QStringList{kSucesso});

    recorder->clear();
    bool altered = false;
    vetra::test::whenModalShown([&](QWidget *window) {
        auto *items = qobject_cast<TfrmBorrifaItens *>(window);
        ASSERT_NE(items, nullptr);
        clickAction(items, QStringLiteral("actAppend"));
        typeInto(items, "dbeQuarteirao", QStringLiteral("12"));
        items->cbbSituacao->setCurrentIndex(1);
        items->cbbMotivo->setCurrentIndex(0);
        recorder->answer(QMessageBox::No);
        clickAction(items, QStringLiteral("actPost"));
        clickAction(items, QStringLiteral("actEdit"));
        typeInto(items, "dbeNumLograd", QStringLiteral("6"));
        clickAction(items, QStringLiteral("actPost"));
        altered = count(QStringLiteral("select numende from zk740052 where numbole = 1")) == 6;
        clickAction(items, QStringLiteral("actSair"));
    });
    QTest::mouseClick(w<QPushButton>(&screen, "BitBtn1"), Qt::LeftButton);
    ASSERT_TRUE(altered) << recorder->texts().join('|').toStdString();
    ASSERT_EQ(count(QStringLiteral("select ModificadoPor from zk740051 where numbole = 1")), kUser);

    // The bulletin in front, as stored now.
    EXPECT_EQ(edit(&screen, "dbeCodBoletim")->text(), QStringLiteral("1"));
    EXPECT_EQ(edit(&screen, "dbeCodArea")->text(), QStringLiteral("1"));
    EXPECT_EQ(dateShown(&screen), QStringLiteral("03/03/2026"));
    EXPECT_EQ(edit(&screen, "dbeCodSupervisor")->text(), QString::number(kLeader));
    EXPECT_EQ(screen.qryPrincipal().field(QStringLiteral("ModificadoPor")).asInt(), kUser);
    EXPECT_EQ(screen.qryItens().recordCount(), 1);
    EXPECT_TRUE(vetra::test::actionEnabled(&screen, QStringLiteral("actEdit")));
    EXPECT_TRUE(vetra::test::actionEnabled(&screen, QStringLiteral("actDelete")));

    recorder->clear();
    clickAction(&screen, QStringLiteral("actEdit"));
    EXPECT_TRUE(vetra::test::actionEnabled(&screen, QStringLiteral("actPost")));
    typeInto(&screen, "dbeCodSupervisor", QString::number(kAgent));
    clickAction(&screen, QStringLiteral("actPost"));
    EXPECT_EQ(recorder->texts(), QStringList{kSucesso});
    EXPECT_EQ(count(QStringLiteral("select numsupe from zk740051 where numbole = 1")), kAgent);
    EXPECT_EQ(edit(&screen, "dbeCodBoletim")->text(), QStringLiteral("1"));

    recorder->clear();
    deleteTheOnlyBulletin(screen);
}

TEST_P(BulletinHeader, TheInformationWindowNamesWhoInsertedAndAltered)
{
    header(1);
    TfrmBorrifaCabecalho screen;
    show(screen);
    screen.findChild<QAction *>(QStringLiteral("actInformation"))->trigger();
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Não há registro.")});
    clickAction(&screen, QStringLiteral("actRefresh"));
    recorder->clear();
    screen.findChild<QAction *>(QStringLiteral("actInformation"))->trigger();
    EXPECT_EQ(recorder->texts(),
              QStringList{QStringLiteral("Registro inserido pelo usuário,DIGITADOR na data 03/03/2026 10:00:00")});

    execSql(db(), QStringLiteral("update zk740051 set ModificadoPor = :u, ModificadiEm = :e"),
            {{QStringLiteral("u"), kLeader}, {QStringLiteral("e"), QDateTime(QDate(2026, 3, 4), QTime(8, 30))}});
    clickAction(&screen, QStringLiteral("actRefresh"));
    recorder->clear();
    screen.findChild<QAction *>(QStringLiteral("actInformation"))->trigger();
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Registro inserido pelo usuário,DIGITADOR na data 03/03/2026 "
                                                            "10:00:00. \rAlterado pelo usuário, encarregado na data "
                                                            "04/03/2026 08:30:00")});
}

TEST_P(BulletinHeader, ClosingDuringAnInsertAsksWhetherToFinishIt)
{
    TfrmBorrifaCabecalho screen;
    show(screen);
    typeValidHeader(screen);
    // Yes saves and keeps the screen open.
    recorder->answer(QMessageBox::Yes);
    clickAction(&screen, QStringLiteral("actSair"));
    EXPECT_EQ(recorder->texts(),
              (QStringList{QStringLiteral("A inclusão do registro não foi concluída.\rDeseja concluir a inclusão do registro?"),
                           kSucesso}));
    EXPECT_TRUE(screen.isVisible());
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740051")), 1);

    // No drops the alteration and closes.
    recorder->clear();
    clickAction(&screen, QStringLiteral("actEdit"));
    typeInto(&screen, "dbeCodArea", QStringLiteral("2"));
    recorder->answer(QMessageBox::No);
    clickAction(&screen, QStringLiteral("actSair"));
    EXPECT_EQ(recorder->texts(),
              (QStringList{QStringLiteral("A alteração do registro não foi concluída.\rDeseja concluir a alteração?"),
                           QStringLiteral("A alteração que estava em andamento foi cancelada!")}));
    EXPECT_FALSE(screen.isVisible());
    EXPECT_EQ(count(QStringLiteral("select areabrg from zk740051")), 1);
}

// Closing checks no field: with a date outside the operation typed and not yet left, Sair on the
// tool bar, Ctrl+S and the window's close box ask the closing question first, as real boxes do (a
// box shows the message's line breaks as new lines), and nothing else; No there drops the new
// bulletin, says so and closes.
TEST_P(BulletinHeader, ClosingWithADateOutOfRangeAsksTheClosingQuestionFirst)
{
    const std::pair<const char *, std::function<void(TfrmBorrifaCabecalho &)>> closings[] = {
        {"Sair", [](TfrmBorrifaCabecalho &s) { clickAction(&s, QStringLiteral("actSair")); }},
        {"Ctrl+S", [](TfrmBorrifaCabecalho &) { vetra::test::press(Qt::Key_S, Qt::ControlModifier); }},
        {"the close box", [](TfrmBorrifaCabecalho &s) {
             QCloseEvent close;
             QApplication::sendEvent(s.windowHandle(), &close);
         }},
    };
    for (const auto &[name, closeIt] : closings) {
        SCOPED_TRACE(name);
        TfrmBorrifaCabecalho screen;
        show(screen);
        clickAction(&screen, QStringLiteral("actAppend"));
        typeInto(&screen, "dbeDataColeta", QStringLiteral("01011990"));
        ASSERT_EQ(QApplication::focusWidget(), edit(&screen, "dbeDataColeta"));
        vetra::test::AnsweredBoxes boxes(QMessageBox::No);
        closeIt(screen);
        EXPECT_EQ(boxes.texts(),
                  (QStringList{QStringLiteral("A inclusão do registro não foi concluída.\nDeseja concluir a inclusão do registro?"),
                               QStringLiteral("A inclusão do novo registro que estava em andamento, foi cancelada!")}))
            << boxes.texts().join(u'|').toStdString();
        EXPECT_FALSE(screen.isVisible());
        EXPECT_EQ(count(QStringLiteral("select count(*) from zk740051")), 0);
    }
}

} // namespace

// The category register takes names of 100 characters. The longest the catalogue may hold, listed
// and chosen, widens the window not at all: it keeps the size it has without it, within a 1024 x
// 768 screen.
TEST_P(BulletinHeader, ACategoryOfAHundredCharactersDoesNotWidenTheWindow)
{
    QSize without;
    {
        TfrmBorrifaCabecalho screen;
        show(screen);
        without = screen.frameGeometry().size();
    }
    ASSERT_LE(without.width(), 1024);
    ASSERT_LE(without.height(), 768);
    const QString longest = QStringLiteral("CF - CASAS DO FOCO COM CÃO POSITIVO: BORRIFAÇÃO DE BLOQUEIO NO RAIO DE 100 "
                                           "METROS, REVISITAS EM 60 D");
    ASSERT_EQ(longest.size(), 100);
    category(9, longest);

    TfrmBorrifaCabecalho screen;
    show(screen);
    EXPECT_EQ(screen.frameGeometry().size(), without);
    typeValidHeader(screen, longest);
    EXPECT_EQ(combo(&screen, "dblCategoria")->currentText(), longest);
    EXPECT_EQ(screen.frameGeometry().size(), without);
    const QSize least = screen.minimumSizeHint().expandedTo(screen.minimumSize());
    EXPECT_LE(least.width(), without.width());
    EXPECT_LE(least.height(), without.height());
}

TEST_P(BulletinHeader, TabGoesThroughTheHeaderInOrder)
{
    TfrmBorrifaCabecalho screen;
    show(screen);
    clickAction(&screen, QStringLiteral("actAppend"));
    EXPECT_EQ(vetra::test::tabChain(&screen).toStdString(),
              "dbeCodArea dbeDescricaoArea dbeAgSanitario dblDescAgSanitario dbeDataColeta "
              "dbeCodSupervisor dblDescSupervisor dblCategoria dblIntercorrencia BitBtn1 dbgPrincipal");
}

INSTANTIATE_TEST_SUITE_P(Engines, BulletinHeader, vetra::test::allEngines(), vetra::test::engineName);

// The link to the server falls silent with the screen open (PostgreSQL).
class BulletinHeaderLostServer : public BulletinHeader
{
protected:
    // The tool bar button of the action, clicked through the window.
    static void press(QWidget *screen, const char *actionName)
    {
        auto *action = screen->findChild<QAction *>(QString::fromLatin1(actionName));
        ASSERT_NE(action, nullptr) << actionName;
        QWidget *button = screen->findChild<QToolBar *>()->widgetForAction(action);
        ASSERT_NE(button, nullptr) << actionName;
        ASSERT_TRUE(button->isEnabled()) << actionName << " is disabled";
        vetra::test::click(button);
    }
    void expectLostServer()
    {
        ASSERT_EQ(recorder->entries().size(), 1) << recorder->texts().join(u'|').toStdString();
        EXPECT_EQ(recorder->entries().first().kind, Kind::Warning);
        EXPECT_EQ(recorder->entries().first().text, vetra::db::DbError::connectionLostText(db().serverName()));
        recorder->clear();
    }
    // Bulletin 1 listed by Atualizar on the screen shown, then Atualizar again once the relay has
    // fallen silent: the lost server is told.
    void listThenLoseTheServer(TfrmBorrifaCabecalho &screen, vetra::test::Relay &relay)
    {
        header(1);
        show(screen);
        press(&screen, "actRefresh");
        ASSERT_EQ(screen.qryPrincipal().recordCount(), 1);
        relay.stop();
        press(&screen, "actRefresh");
        expectLostServer();
    }

    // The connection goes through a relay the test can silence, for as long as it lives.
    struct RelayedLink
    {
        explicit RelayedLink(BulletinHeaderLostServer &test)
            : relay(test.testDb().params().port)
            , relayed(relay, test.db())
        {
        }
        vetra::test::Relay relay;
        vetra::test::RelayedConnection relayed;
        vetra::test::ProbedWaits probed;
    };
};

// Atualizar fails while the server is gone; once it is back, Atualizar in the same window shows the
// bulletins again and a new one saves. A new one being typed when the server goes is kept by the
// failed Gravar and saved by the next.
TEST_P(BulletinHeaderLostServer, OnceTheServerIsBackTheOpenScreenWorksAgain)
{
    RelayedLink link(*this);
    vetra::test::Relay &relay = link.relay;
    TfrmBorrifaCabecalho screen;
    ASSERT_NO_FATAL_FAILURE(listThenLoseTheServer(screen, relay));
    EXPECT_TRUE(screen.isVisible());

    relay.resume();
    press(&screen, "actRefresh");
    EXPECT_TRUE(recorder->texts().isEmpty()) << recorder->texts().join(u'|').toStdString();
    ASSERT_EQ(screen.qryPrincipal().recordCount(), 1);
    EXPECT_EQ(edit(&screen, "dbeCodBoletim")->text(), QStringLiteral("1"));
    for (const char *action : {"actAppend", "actEdit", "actDelete", "actRefresh"})
        EXPECT_TRUE(vetra::test::actionEnabled(&screen, QString::fromLatin1(action))) << action;

    typeValidHeader(screen);
    relay.stop();
    press(&screen, "actPost");
    expectLostServer();
    EXPECT_EQ(screen.qryPrincipal().state(), vetra::db::Query::State::Insert);
    EXPECT_EQ(edit(&screen, "dbeAgSanitario")->text(), QString::number(kAgent));

    relay.resume();
    press(&screen, "actPost");
    EXPECT_EQ(recorder->texts(), QStringList{kSucesso});
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740051 where nridedis = 3000 and num_idto_oper = 1")), 2);
    EXPECT_EQ(count(QStringLiteral("select max(numbole) from zk740051 where agesani = 3002 and catbole = 'CPA'")), 2);
}

// The link falls silent under Atualizar; once it is back, Atualizar pressed through the
// accessibility interface (as a screen reader presses it) lists the bulletins again.
TEST_P(BulletinHeaderLostServer, AtualizarPressedThroughTheAccessibilityInterfaceOnceTheServerIsBack)
{
    RelayedLink link(*this);
    vetra::test::Relay &relay = link.relay;
    TfrmBorrifaCabecalho screen;
    ASSERT_NO_FATAL_FAILURE(listThenLoseTheServer(screen, relay));

    relay.resume();
    pressThroughAccessibility(&screen, "actRefresh");
    EXPECT_TRUE(recorder->texts().isEmpty()) << recorder->texts().join(u'|').toStdString();
    ASSERT_EQ(screen.qryPrincipal().recordCount(), 1);
    EXPECT_EQ(edit(&screen, "dbeCodBoletim")->text(), QStringLiteral("1"));
}

INSTANTIATE_TEST_SUITE_P(Postgres, BulletinHeaderLostServer,
                         ::testing::Values(vetra::test::DbSetting(vetra::db::Engine::Postgres)), vetra::test::engineName);

namespace {

// Another program holds the embedded database's write lock.
class BulletinHeaderLockedDatabase : public BulletinHeader
{
};

// Gravar while another program holds the database: once the wait runs out, one box in the
// program's language, the alteration kept as typed and nothing written; the same Gravar stores
// once the other program lets go.
TEST_P(BulletinHeaderLockedDatabase, ASaveMeetingALockedDatabaseSaysSoAndWorksOnceItIsFree)
{
    header(1);
    TfrmBorrifaCabecalho screen;
    show(screen);
    ASSERT_NO_FATAL_FAILURE(alterTheBulletin(screen));
    typeInto(&screen, "dbeCodSupervisor", QString::number(kAgent));

    vetra::db::Database holder(QStringLiteral("OutroPrograma"), testDb().params());
    holder.execDirect(QStringLiteral("BEGIN IMMEDIATE"));
    // The wait for the lock, short for the test; the program waits its ten seconds.
    db().execDirect(QStringLiteral("PRAGMA busy_timeout = 200"));
    recorder->clear();
    clickAction(&screen, QStringLiteral("actPost"));
    ASSERT_EQ(recorder->entries().size(), 1) << recorder->texts().join(u'|').toStdString();
    EXPECT_EQ(recorder->entries().first().text, QStringLiteral("O banco de dados está em uso por outra estação. Tente novamente."));
    EXPECT_EQ(recorder->entries().first().kind, Kind::Warning);
    EXPECT_TRUE(screen.qryPrincipal().isEditing());
    EXPECT_EQ(edit(&screen, "dbeCodSupervisor")->text(), QString::number(kAgent));
    EXPECT_EQ(count(QStringLiteral("select numsupe from zk740051 where numbole = 1")), kLeader);
    EXPECT_FALSE(db().inTransaction());

    holder.execDirect(QStringLiteral("ROLLBACK"));
    recorder->clear();
    clickAction(&screen, QStringLiteral("actPost"));
    EXPECT_EQ(recorder->texts(), QStringList{kSucesso});
    EXPECT_EQ(count(QStringLiteral("select numsupe from zk740051 where numbole = 1")), kAgent);
}

INSTANTIATE_TEST_SUITE_P(Sqlite, BulletinHeaderLockedDatabase, ::testing::Values(vetra::test::DbSetting(vetra::db::Engine::Sqlite)),
                         vetra::test::engineName);

} // namespace
