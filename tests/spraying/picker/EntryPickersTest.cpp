// The register-code picker and the sprayed-house search of the one-screen spraying bulletin, on
// both engines, through their widgets and from the bulletin screen: the picker lists the register
// of the category in the operation's own canine inquiry and the user's district, and hands the
// chosen code to the bulletin; the search finds the district's houses of the operation and loads
// the chosen bulletin.

#include "support/ScreenTest.h"

#include "framework/Session.h"
#include "platform/db/Query.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "spraying/entry/TfrmCadastroBorrifacao2.h"
#include "spraying/picker/TfrmCadastroBorrifacao2Pesq.h"
#include "spraying/picker/TfrmCadastroBorrifacao2PesqCodigo.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// The message the screens report when a query finds nothing; each search case that expects no
// codes checks that the recorder caught exactly this text, and every other case checks that it
// caught none.
const QString kNenhum = QStringLiteral("Nenhum registro encontrado.");

// Fixture for every test below, run once per engine through the instantiation at the end; each
// test starts from the rows SetUp seeds.
class EntryPickers : public vetra::test::ScreenDbTest
{
protected:
    void SetUp() override
    {
        // The base SetUp runs first so that db() is ready before the login and the inserts.
        ScreenDbTest::SetUp();
        vetra::test::logIn(3001, QStringLiteral("DIGITADOR"), QStringLiteral("3000"), QStringLiteral("3000 - DISTRITO TRES"));
        vetra::framework::Session &s = vetra::framework::session();
        // Operation 1 belongs to canine inquiry 12; inquiry 1 is another one.
        s.vNumIdtoOper = QStringLiteral("1");
        // Ties operation 1 to inquiry 12, so register rows with inquiry 12 count as the
        // operation's own and rows of inquiry 1 must stay out.
        execSql(db(), QStringLiteral("insert into zk740050 (NUM_IDTO_OPER, DES_OPER, numinca) values (1, 'OPER', 12)"));
        execSql(db(), QStringLiteral("insert into zk740040 (numinca, descinca, anoReferencia) values (12, 'INQ 12', '2026'), "
                                     "(1, 'INQ 1', '2019')"));
        // Each census row varies one filter: codes 3 and 4 match inquiry 12 and district 3000,
        // code 5 sits in inquiry 1 and code 6 in district 4000, so the CE case expects just 3 and
        // 4.
        execSql(db(), QStringLiteral("insert into Censitario (NumInca, NumDistrito, CodCen, Nome, Descricao, RG) values "
                                     "(12, 3000, 3, 'CENSO TRES', 'DO INQ 12', 1), (12, 3000, 4, 'CENSO QUATRO', null, 1), "
                                     "(1, 3000, 5, 'CENSO DO INQ 1', null, 1), (12, 4000, 6, 'CENSO DE OUTRO', null, 1)"));
        // Sample 8 matches inquiry and district; sample 9 belongs to inquiry 1, so the AM case
        // expects only 8.
        execSql(db(), QStringLiteral("insert into Amostral (numinca, numDistrito, codAmostral, nome, obs, ano) values "
                                     "(12, 3000, 8, 'AMOSTRA OITO', 'OBS', '2026'), (1, 3000, 9, 'DO INQ 1', null, '2019')"));
        // Bulletin headers: numbers 1 and 2 of operation 1 in district 3000 are the reachable
        // ones; the other two differ only by district or by operation. All carry category 'DE',
        // which the last test reads back.
        for (const auto &[numbole, district, oper] :
             {std::tuple{1, 3000, 1}, std::tuple{2, 3000, 1}, std::tuple{1, 4000, 1}, std::tuple{1, 3000, 2}}) {
            execSql(db(), QStringLiteral("insert into zk740051 (numbole, num_idto_oper, nridedis, areabrg, catbole) "
                                         "values (:n, :o, :d, 1, 'DE')"),
                    {{QStringLiteral("n"), numbole}, {QStringLiteral("o"), oper}, {QStringLiteral("d"), district}});
        }
        // Only 3A1, 3B1 and 3A2 are in district 3000 and operation 1; 4A1 and the operation-2 3A1
        // reuse block 00012 and an owner containing MARIA, so a search that ignores district or
        // operation would list them.
        house(QStringLiteral("3A1"), 1, 3000, 1, QStringLiteral("00012"), QStringLiteral("MARIA DA SILVA"), 10);
        house(QStringLiteral("3B1"), 1, 3000, 1, QStringLiteral("00013"), QStringLiteral("JOSE"), 11);
        house(QStringLiteral("3A2"), 2, 3000, 1, QStringLiteral("00012"), QStringLiteral("ANA MARIA"), 12);
        house(QStringLiteral("4A1"), 1, 4000, 1, QStringLiteral("00012"), QStringLiteral("MARIA DE OUTRO"), 10);
        house(QStringLiteral("3A1"), 1, 3000, 2, QStringLiteral("00012"), QStringLiteral("MARIA DA OUTRA OPER"), 10);
    }

    // Inserts one house on RUA DAS FLORES with situation 1 and motirec 0; only the arguments vary,
    // bound by name.
    void house(const QString &seqbole, int numbole, int district, int oper, const QString &block, const QString &owner,
               int number)
    {
        execSql(db(),
                QStringLiteral("insert into zk740052 (seqbole, numbole, num_idto_oper, nridedis, numquat, nomprop, tiplogr, "
                               "deslogr, numende, SituacaoBoletim, motirec) values (:s, :b, :o, :d, :q, :p, 'RUA', "
                               "'DAS FLORES', :n, 1, 0)"),
                {{QStringLiteral("s"), seqbole},
                 {QStringLiteral("b"), numbole},
                 {QStringLiteral("o"), oper},
                 {QStringLiteral("d"), district},
                 {QStringLiteral("q"), block},
                 {QStringLiteral("p"), owner},
                 {QStringLiteral("n"), number}});
    }

    // Reads one field from every record of an open query, in the query's order and trimmed; an
    // empty query gives an empty list.
    static QStringList column(vetra::db::Query &q, const QString &field)
    {
        QStringList values;
        for (int r = 0; r < q.recordCount(); ++r)
            values << q.value(r, q.fieldIndex(field)).toString().trimmed();
        return values;
    }
};

TEST_P(EntryPickers, ThePickerListsTheRegisterOfTheOperationsOwnInquiry)
{
    // RH expects no codes because no rows of that register are seeded; DE expects neither codes
    // nor grid columns.
    const struct
    {
        const char *category;
        QStringList codes;
        QStringList titles;
    } cases[] = {
        {"CE - Censitário", {"3", "4"}, {"Código:", "Nome:", "OBS:", "Ano:"}},
        {"AM - Amostral", {"8"}, {"Código:", "Nome:", "OBS:", "Ano:"}},
        {"RH - Raio Humano",
         {},
         {"Código:", "Descrição:", "Tipo Lograd.:", "Logradouro:", "numero:", "Complemento:", "Aréa:", "Bairro:",
          "Quadra:"}},
        {"DE - Denúncia", {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.category);
        // A fresh picker for each case, so no query or columns carry over from the previous
        // category.
        TfrmCadastroBorrifacao2PesqCodigo picker;
        picker.setCategory(QString::fromUtf8(c.category));
        show(picker);
        // The first grid column's field is taken as the code column, whatever name that category's
        // query gives it.
        EXPECT_EQ(column(picker.qryCodCadastravel(), picker.dbgPrincipal->columns().value(0).field), c.codes);
        QStringList titles;
        for (const auto &col : picker.dbgPrincipal->columns())
            titles << col.title;
        EXPECT_EQ(titles, c.titles);
    }
}

TEST_P(EntryPickers, TheBulletinsRegisterCodeIsTakenFromThePickerWithoutBlockingTheScreen)
{
    // Seeds an area of district 3000 before the bulletin screen opens.
    execSql(db(), QStringLiteral("insert into zk740030 (nridedis, nrideaab, dsideaab) values (3000, 1, 'AREA UM')"));
    TfrmCadastroBorrifacao2 screen;
    show(screen);
    // Append puts the bulletin into insert mode, so the chosen code can be written into
    // qryBoletim.
    clickAction(&screen, QStringLiteral("actAppend"));
    screen.cbbCategoria->setCurrentIndex(screen.cbbCategoria->findText(QStringLiteral("CE - Censitário")));
    QTest::mouseClick(screen.SpeedButton1, Qt::LeftButton);
    // The QPointer turns null once the picker is deleted, which is how the test sees that the
    // picker closed itself.
    QPointer<TfrmCadastroBorrifacao2PesqCodigo> picker = screen.findChild<TfrmCadastroBorrifacao2PesqCodigo *>();
    ASSERT_TRUE(picker);
    EXPECT_TRUE(picker->isVisible());
    EXPECT_FALSE(picker->isModal());
    EXPECT_EQ(column(picker->qryCodCadastravel(), QStringLiteral("CodCen")), (QStringList{"3", "4"}));
    // Row 1 of the list {3, 4} is code 4, the value expected on the screen afterwards.
    picker->qryCodCadastravel().moveTo(1);
    QTest::mouseClick(picker->BitBtn1, Qt::LeftButton);
    // Spinning the loop and then flushing DeferredDelete events carries out a pending deleteLater
    // now, so the null check is reliable.
    QTest::qWait(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(picker.isNull());
    EXPECT_EQ(screen.dbeCodCategoria->text(), QStringLiteral("4"));
    EXPECT_EQ(screen.qryBoletim().field(QStringLiteral("CodCadastravel")).asInt(), 4);
}

TEST_P(EntryPickers, TheSearchFindsTheDistrictsHousesOfTheOperation)
{
    TfrmCadastroBorrifacao2Pesq search;
    show(search);
    // field is the cbbCampo index: 1 matches the block exactly ("12" finds nothing), 2 matches
    // part of the owner in any case, 3 matches the street plus house number, 0 matches the
    // bulletin number, and -1 lists every house of the district and operation.
    const struct
    {
        int field;
        const char *text;
        const char *number;
        QStringList codes;
    } cases[] = {
        {1, "00012", "", {"3A1", "3A2"}},
        {1, "12", "", {}},
        {2, "maria", "", {"3A1", "3A2"}},
        {3, "flores", "11", {"3B1"}},
        {0, "2", "", {"3A2"}},
        {0, "\"2", "", {}},
        {-1, "", "", {"3A1", "3B1", "3A2"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        search.cbbCampo->setCurrentIndex(c.field);
        search.edtTexto->setText(QString::fromUtf8(c.text));
        search.edtNumEndereco->setText(QString::fromLatin1(c.number));
        // Cleared per case so that only this search's messages are compared.
        recorder->clear();
        QTest::mouseClick(search.bmpLocalizar, Qt::LeftButton);
        EXPECT_EQ(column(search.qryAuxiliar(), QStringLiteral("seqbole")), c.codes);
        EXPECT_EQ(recorder->texts(), c.codes.isEmpty() ? QStringList{kNenhum} : QStringList());
    }
    // The field's label and the house number, used by the street search only.
    search.cbbCampo->setCurrentIndex(3);
    EXPECT_EQ(search.lblTexto->text(), QStringLiteral("Logradouro:"));
    EXPECT_FALSE(search.edtNumEndereco->isReadOnly());
    search.edtNumEndereco->setText(QStringLiteral("5"));
    // Leaving the street field clears the number typed for it and makes it read-only again.
    search.cbbCampo->setCurrentIndex(2);
    EXPECT_EQ(search.lblTexto->text(), QStringLiteral("Nome do proprietário:"));
    EXPECT_TRUE(search.edtNumEndereco->isReadOnly());
    EXPECT_TRUE(search.edtNumEndereco->text().isEmpty());

    // Cancel resets the field choice to none, empties the text and closes the query.
    QTest::mouseClick(search.bmpCancelar, Qt::LeftButton);
    EXPECT_EQ(search.cbbCampo->currentIndex(), -1);
    EXPECT_TRUE(search.edtTexto->text().isEmpty());
    EXPECT_FALSE(search.qryAuxiliar().isOpen());
}

TEST_P(EntryPickers, TheSearchsOkLoadsTheChosenBulletinIntoTheScreen)
{
    TfrmCadastroBorrifacao2 screen;
    show(screen);
    EXPECT_TRUE(screen.qryBoletim().isEmpty());

    // OK with nothing found leaves the screen as it was.
    vetra::test::whenModalShown([&](QWidget *w) {
        auto *search = qobject_cast<TfrmCadastroBorrifacao2Pesq *>(w);
        ASSERT_TRUE(search);
        search->cbbCampo->setCurrentIndex(2);
        search->edtTexto->setText(QStringLiteral("NINGUEM"));
        QTest::mouseClick(search->bmpLocalizar, Qt::LeftButton);
        // Leaving with an empty result must not touch the screen's bulletin.
        QTest::mouseClick(search->bmpSair, Qt::LeftButton);
    });
    clickAction(&screen, QStringLiteral("actPesquisar"));
    EXPECT_EQ(recorder->texts(), QStringList{kNenhum});
    EXPECT_TRUE(screen.qryBoletim().isEmpty());

    vetra::test::whenModalShown([&](QWidget *w) {
        auto *search = qobject_cast<TfrmCadastroBorrifacao2Pesq *>(w);
        ASSERT_TRUE(search);
        search->cbbCampo->setCurrentIndex(2);
        search->edtTexto->setText(QStringLiteral("ANA"));
        QTest::mouseClick(search->bmpLocalizar, Qt::LeftButton);
        QTest::mouseClick(search->bmpSair, Qt::LeftButton);
    });
    // This time the search finds ANA MARIA's house 3A2, so the screen loads bulletin 2, its house
    // list holds only 3A2 and the seeded 'DE' category shows as DE - Denúncia.
    clickAction(&screen, QStringLiteral("actPesquisar"));
    ASSERT_EQ(screen.qryBoletim().recordCount(), 1);
    EXPECT_EQ(screen.dbeCodBoletim->text(), QStringLiteral("2"));
    EXPECT_EQ(column(screen.qrySeguencia(), QStringLiteral("seqbole")), QStringList{QStringLiteral("3A2")});
    EXPECT_EQ(screen.categoryText(), QStringLiteral("DE - Denúncia"));
}

// Runs every test once for each engine given by allEngines, named by engineName.
INSTANTIATE_TEST_SUITE_P(Engines, EntryPickers, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
