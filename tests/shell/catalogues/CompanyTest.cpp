// The company register, its search, its report choice and its two reports.

#include "BondsFixture.h"
#include "support/FocusedForRetype.h"

#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "framework/BrazilianStates.h"
#include "shell/catalogues/TfrmEmpresa.h"
#include "shell/catalogues/TfrmEmpresaConsulta.h"
#include "shell/catalogues/TfrmEmpresaRelGeral.h"
#include "shell/catalogues/TfrmEmpresaRelIndividual.h"
#include "shell/catalogues/TfrmEmpresaSelRelatorio.h"
#include "framework/TfrmInformacoesRegistro.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>

using vetra::test::child;
using vetra::test::clickAction;
using vetra::test::execSql;
using vetra::test::rowsOf;
using vetra::test::scalar;
using vetra::test::showScreen;
using vetra::test::typeText;
using Kind = vetra::ui::MessageService::Kind;
using State = vetra::db::Query::State;

namespace {

// Every company gets the city 'ZELMORA' and the UF 'ZM'. The individual report is checked for the
// city. The CNPJ defaults to an empty string.
void insertEmpresa(vetra::db::Database &db, int code, const QString &razao, const QString &fantasia,
                   const QString &cnpj = {})
{
    execSql(db,
            QStringLiteral("insert into Empresa (codEmpresa, razaoSocial, nomeFantasia, CNPJ, cidade, UF) "
                           "values (:c, :r, :f, :n, 'ZELMORA', 'ZM')"),
            {{QStringLiteral("c"), code}, {QStringLiteral("r"), razao}, {QStringLiteral("f"), fantasia},
             {QStringLiteral("n"), cnpj}});
}

QList<int> companyCodes(vetra::db::Database &db)
{
    QList<int> result;
    for (const QVariantList &row : rowsOf(db, QStringLiteral("select codEmpresa from Empresa order by codEmpresa")))
        result << row.value(0).toInt();
    return result;
}

// Finds the code by the field name codEmpresa rather than by position, then sorts, so neither
// column order nor row order matters.
QList<int> listedCompanies(vetra::db::Query &q)
{
    QList<int> result;
    for (int r = 0; r < q.recordCount(); ++r)
        result << q.value(r, q.fieldIndex(QStringLiteral("codEmpresa"))).toInt();
    std::sort(result.begin(), result.end());
    return result;
}

vetra::ui::DbEdit *companyEdit(QWidget *screen, const char *name)
{
    return child<vetra::ui::DbEdit>(screen, QString::fromLatin1(name));
}

// "\r" is the line break inside the question that Novo asks when a change is pending.
const QString novoQuestion =
    QStringLiteral("Já existe um processo em andamento.\rDeseja cancelar o registro atual e cadastrar um novo?");

class CompanyScreen : public vetra::test::StaffDbTest
{
};

TEST_P(CompanyScreen, NewCompanyTakesHighestCodePlusOneAtMidnightOfTheWorkstationDate)
{
    struct Case
    {
        QList<int> existing;
        int expected;
    };
    // An empty table gives code 1, and {1, 4} gives 4 + 1 = 5.
    for (const Case &c : {Case{{}, 1}, Case{{1, 4}, 5}}) {
        SCOPED_TRACE(c.expected);
        execSql(db(), QStringLiteral("delete from Empresa"));
        for (int code : c.existing)
            insertEmpresa(db(), code, QStringLiteral("E%1").arg(code), QStringLiteral("F%1").arg(code));
        recorder->clear();

        TfrmEmpresa screen;
        showScreen(screen);
        clickAction(&screen, QStringLiteral("actNovo"));
        // Novo puts the focus in the company name.
        EXPECT_EQ(QApplication::focusWidget(), companyEdit(&screen, "dbeRazaoSocial"));
        typeText(companyEdit(&screen, "dbeRazaoSocial"), QStringLiteral("Clínica São Roque Ltda"));
        typeText(companyEdit(&screen, "dbeNomeFantasia"), QStringLiteral("São Roque"));
        typeText(companyEdit(&screen, "dbeNumero"), QStringLiteral("120"));
        clickAction(&screen, QStringLiteral("actGravar"));

        EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Operação realizada com sucesso!")});
        const auto rows = rowsOf(db(),
                                 QStringLiteral("select razaoSocial, nomeFantasia, numero, InseridoPor, InseridoEm "
                                                "from Empresa where codEmpresa = :c"),
                                 {{QStringLiteral("c"), c.expected}});
        ASSERT_EQ(rows.size(), 1);
        // The mixed-case typed name is stored in upper case with its accents.
        EXPECT_EQ(rows[0][0].toString(), QStringLiteral("CLÍNICA SÃO ROQUE LTDA"));
        EXPECT_EQ(rows[0][1].toString(), QStringLiteral("SÃO ROQUE")); // accents stay in this register
        // The number typed as text is stored as the integer 120.
        EXPECT_EQ(rows[0][2].toInt(), 120);
        EXPECT_EQ(rows[0][3].toInt(), 77);
        EXPECT_EQ(rows[0][4].toDateTime(), vetra::test::workstationMidnight());
        EXPECT_EQ(companyEdit(&screen, "dbeCodEmpresa")->text(), QString::number(c.expected));
        // The save must not leave a transaction open on either engine.
        EXPECT_FALSE(db().inTransaction());
    }
}

TEST_P(CompanyScreen, AChangeIsConfirmedAndThenReported)
{
    for (QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
        const bool yes = answer == QMessageBox::Yes;
        SCOPED_TRACE(yes ? "yes" : "no");
        execSql(db(), QStringLiteral("delete from Empresa"));
        insertEmpresa(db(), 1, QStringLiteral("CLINICA A"), QStringLiteral("A"));
        recorder->clear();

        TfrmEmpresa screen;
        showScreen(screen);
        clickAction(&screen, QStringLiteral("actAlterar"));
        // The CNPJ was inserted empty, so "123" is the whole new value.
        typeText(companyEdit(&screen, "dbeCNPJ"), QStringLiteral("123"));
        recorder->answer(answer);
        clickAction(&screen, QStringLiteral("actGravar"));

        // Unlike the bond register, a confirmed change here also reports success.
        QStringList expected{QStringLiteral("Confirma a alteração deste registro?")};
        if (yes)
            expected << QStringLiteral("Operação realizada com sucesso!");
        EXPECT_EQ(recorder->texts(), expected);
        const auto rows = rowsOf(db(), QStringLiteral("select CNPJ, ModificadoPor, ModificadoEm from Empresa"));
        // After No, the CNPJ keeps its empty value and the modifier columns stay null.
        EXPECT_EQ(rows[0][0].toString(), yes ? QStringLiteral("123") : QString());
        EXPECT_EQ(rows[0][1].isNull(), !yes);
        if (yes) {
            EXPECT_EQ(rows[0][2].toDateTime(), vetra::test::workstationMidnight());
        }
        EXPECT_EQ(screen.qryPrincipal().state(), State::Browse);
    }
}

TEST_P(CompanyScreen, SearchesMatchByFieldAndWay)
{
    struct Case
    {
        // Worked results on codes 1, 2 and 10: code any part "1" gives 1, 10; CNPJ any part "0001"
        // gives 1, 2, because company 10 has 0002.
        int field; // Código, Razão Social, Nome Fantasia, CNPJ
        int match; // Qualquer parte, Campo Inteiro, Inicio
        const char *text;
        QList<int> expected;
    };
    const Case cases[] = {
        {0, 0, "1", {1, 10}},
        {0, 1, "10", {10}},
        {0, 2, "2", {2}},
        {1, 0, "são", {1, 2}},
        {1, 1, "clínica são roque", {1}},
        {1, 2, "LAB", {10}},
        {2, 0, "roque", {1}},
        {2, 1, "s_o bento", {}}, // a typed _ is only text
        {2, 1, "são bento", {2}},
        {2, 2, "lab", {10}},
        {3, 0, "0001", {1, 2}},
        {3, 1, "11.222", {}},
        {3, 2, "11.222", {1}},
    };
    insertEmpresa(db(), 1, QStringLiteral("CLÍNICA SÃO ROQUE"), QStringLiteral("SÃO ROQUE"), QStringLiteral("11.222/0001"));
    insertEmpresa(db(), 2, QStringLiteral("HOSPITAL SÃO BENTO"), QStringLiteral("SÃO BENTO"), QStringLiteral("33.444/0001"));
    insertEmpresa(db(), 10, QStringLiteral("LABORATÓRIO CENTRAL"), QStringLiteral("LAB CENTRAL"), QStringLiteral("55.666/0002"));
    TfrmEmpresa screen;
    showScreen(screen);
    TfrmEmpresaConsulta search(screen, &screen);
    showScreen(search);
    // The search caption is fixed as "Pesquisa".
    EXPECT_EQ(search.windowTitle(), QStringLiteral("Pesquisa"));
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.field) + "/" + std::to_string(c.match) + " " + c.text);
        search.cbxCampo->setCurrentIndex(c.field);
        search.cbxCoincidir->setCurrentIndex(c.match);
        search.edtTexto->setText(QString::fromUtf8(c.text));
        QTest::mouseClick(search.bmpLocalizar, Qt::LeftButton);
        EXPECT_EQ(listedCompanies(screen.qryPrincipal()), c.expected);
    }
    EXPECT_TRUE(recorder->entries().isEmpty());

    // The way of matching stays at the last case's index. Only the field and the text change.
    search.cbxCampo->setCurrentIndex(0);
    search.edtTexto->setText(QStringLiteral("1a"));
    QTest::mouseClick(search.bmpLocalizar, Qt::LeftButton);
    // A non-numeric text on the code field is refused with this message.
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Texto invalido para este tipo de pesquisa!")});
    // After the refusal the screen holds all three companies, not the single row of the last
    // search.
    EXPECT_EQ(listedCompanies(screen.qryPrincipal()), (QList<int>{1, 2, 10}));
}

TEST_P(CompanyScreen, DeleteNamesTheCompanyAndIsRefusedWhileStaffWorkThere)
{
    insertEmpresa(db(), 1, QStringLiteral("CLINICA A"), QStringLiteral("CLINICA DO BAIRRO"));
    insertEmpresa(db(), 2, QStringLiteral("HOSPITAL B"), QStringLiteral("HOSPITAL CENTRAL"));
    // The inserted staff row is then pointed at company 2 by the update below.
    vetra::test::insertStaff(db(), {5, 1000, QStringLiteral("ANA"), QStringLiteral("ANA")});
    execSql(db(), QStringLiteral("update zk740006 set Empresa = 2"));
    TfrmEmpresa screen;
    showScreen(screen);

    // Two answers queued for the two deletes: No first, then Yes.
    recorder->answer({QMessageBox::No, QMessageBox::Yes});
    clickAction(&screen, QStringLiteral("actExcluir"));
    clickAction(&screen, QStringLiteral("actExcluir"));
    // The question names the trading name of the current company, code 1, which the screen opens
    // on.
    const QString question = QStringLiteral(
        "Você esta preste a deletar definitivamente o registro da empresa: CLINICA DO BAIRRO, Deseja continuar? ");
    EXPECT_EQ(recorder->texts(), (QStringList{question, question}));
    // Only the confirmed delete removed code 1.
    EXPECT_EQ(companyCodes(db()), QList<int>{2});

    recorder->clear();
    // The current company is now code 2, which has staff, so the delete is refused without a
    // question.
    clickAction(&screen, QStringLiteral("actExcluir"));
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral(
                                     "A operação não pode ser realizada pois esta empresa já foi atribuída a funcionários!")});
    EXPECT_EQ(companyCodes(db()), QList<int>{2});
}

INSTANTIATE_TEST_SUITE_P(Engines, CompanyScreen, vetra::test::allEngines(), vetra::test::engineName);

class Company : public vetra::test::StaffSqliteTest
{
};

TEST_F(Company, OpensWithEveryRowCaptionToolBarPopupAndLists)
{
    insertEmpresa(db(), 2, QStringLiteral("HOSPITAL B"), QStringLiteral("B"));
    insertEmpresa(db(), 1, QStringLiteral("CLINICA A"), QStringLiteral("A"));
    TfrmEmpresa screen;
    showScreen(screen);
    // The screenshot is taken with both rows loaded.
    vetra::test::saveScreenshot(&screen);

    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Empresa  - Usuário : SUPERVISOR "));
    QStringList bar;
    for (QAction *a : screen.findChild<QToolBar *>()->actions())
        bar << (a->isSeparator() ? QStringLiteral("|") : a->text());
    EXPECT_EQ(bar.join(QLatin1Char(' ')),
              QStringLiteral("Novo Alterar Deletar Atualizar | Gravar Cancelar | Consultar Imprimir Ajuda Fechar"));
    QStringList popup;
    // The pop-up menu's actions are listed in their exact order, joined by commas.
    for (QAction *a : child<QMenu>(&screen, QStringLiteral("PopupMenu1"))->actions())
        popup << a->text();
    EXPECT_EQ(popup.join(QLatin1Char(',')),
              QStringLiteral("Informações do Registro,Consultar,Ajuda,Novo,Gravar,Deletar,Cancelar"));
    EXPECT_EQ(screen.qryPrincipal().recordCount(), 2);
    // Code 2 was inserted first, yet the screen opens on code 1.
    EXPECT_EQ(companyEdit(&screen, "dbeRazaoSocial")->text(), QStringLiteral("CLINICA A"));
    auto *uf = child<QComboBox>(&screen, QStringLiteral("dbcUF"));
    // The state combo holds 27 entries and starts with homeState().
    EXPECT_EQ(uf->count(), 27);
    EXPECT_EQ(uf->itemText(0), vetra::framework::homeState());
}

TEST_F(Company, NovoDuringAPendingRowAsksFirst)
{
    insertEmpresa(db(), 1, QStringLiteral("CLINICA A"), QStringLiteral("A"));
    TfrmEmpresa screen;
    showScreen(screen);
    clickAction(&screen, QStringLiteral("actAlterar"));
    // End moves the cursor after "A", so typing "BC" gives "ABC".
    companyEdit(&screen, "dbeNomeFantasia")->setFocus();
    vetra::test::press(Qt::Key_End);
    typeText(companyEdit(&screen, "dbeNomeFantasia"), QStringLiteral("BC"));

    // With No the question is asked once, and the screen stays in Edit with the typed text.
    recorder->answer(QMessageBox::No);
    clickAction(&screen, QStringLiteral("actNovo"));
    EXPECT_EQ(recorder->texts(), QStringList{novoQuestion});
    EXPECT_EQ(screen.qryPrincipal().state(), State::Edit);
    EXPECT_EQ(companyEdit(&screen, "dbeNomeFantasia")->text(), QStringLiteral("ABC"));

    // With Yes the change is dropped unsaved and an empty Insert starts.
    recorder->answer(QMessageBox::Yes);
    clickAction(&screen, QStringLiteral("actNovo"));
    EXPECT_EQ(screen.qryPrincipal().state(), State::Insert);
    EXPECT_TRUE(companyEdit(&screen, "dbeNomeFantasia")->text().isEmpty());
    EXPECT_EQ(scalar(db(), QStringLiteral("select nomeFantasia from Empresa")).toString(), QStringLiteral("A"));

    // Closing drops the pending row without asking.
    recorder->clear();
    // Fechar drops the pending new row without asking, and no row is added.
    clickAction(&screen, QStringLiteral("actFechar"));
    EXPECT_FALSE(screen.isVisible());
    EXPECT_TRUE(recorder->entries().isEmpty());
    EXPECT_EQ(companyCodes(db()), QList<int>{1});
}

TEST_F(Company, FocusEnteringPagePrincipalSavesAndStartsANewCompany)
{
    TfrmEmpresa screen;
    showScreen(screen);
    clickAction(&screen, QStringLiteral("actNovo"));
    typeText(companyEdit(&screen, "dbeRazaoSocial"), QStringLiteral("CLINICA A"));
    // The focus moves from the tab bar into the city edit by Tab. That counts as entering the page
    // and stores the company as code 1.
    screen.pageControl()->tabBar()->setFocus(Qt::MouseFocusReason);
    companyEdit(&screen, "dbeCidade")->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(companyCodes(db()), QList<int>{1});
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Operação realizada com sucesso!")});
    EXPECT_EQ(screen.qryPrincipal().state(), State::Insert);
    // After the save, a new Insert starts with the focus back in the company name.
    EXPECT_EQ(QApplication::focusWidget(), companyEdit(&screen, "dbeRazaoSocial"));
}

TEST_F(Company, RecordInformationShowsTheAuditColumns)
{
    TfrmEmpresa screen;
    showScreen(screen);
    screen.actInformacoes()->trigger();
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Não há registro!")});

    // Both audit dates are filled this time, so all four labels have text.
    execSql(db(), QStringLiteral("insert into Empresa (codEmpresa, razaoSocial, InseridoPor, InseridoEm, ModificadoPor, "
                                 "ModificadoEm) values (1, 'A', 77, :i, 80, :m)"),
            {{QStringLiteral("i"), QDateTime(QDate(2023, 1, 2), QTime(0, 0))},
             {QStringLiteral("m"), QDateTime(QDate(2024, 12, 31), QTime(0, 0))}});
    // Atualizar reloads, so the row inserted behind the screen becomes current.
    clickAction(&screen, QStringLiteral("actAtualizar"));
    QStringList labels;
    vetra::test::whenModalShown([&](QWidget *modal) {
        auto *info = qobject_cast<TfrmInformacoesRegistro *>(modal);
        ASSERT_NE(info, nullptr);
        labels << info->lblInseridoPor->text() << info->lblInseridoEm->text() << info->lblModificadoPor->text()
               << info->lblModificadoEm->text();
    }, [] { ADD_FAILURE() << "no dialog appeared"; });
    screen.actInformacoes()->trigger();
    EXPECT_EQ(labels, (QStringList{QStringLiteral("77"), QStringLiteral("02/01/2023 00:00:00"), QStringLiteral("80"),
                                   QStringLiteral("31/12/2024 00:00:00")}));
}

TEST_F(Company, ReportChoiceWantsAnOptionAndPreviewsEitherReport)
{
    insertEmpresa(db(), 1, QStringLiteral("CLÍNICA SÃO ROQUE"), QStringLiteral("SÃO ROQUE"), QStringLiteral("11.222/0001"));
    insertEmpresa(db(), 2, QStringLiteral("HOSPITAL SÃO BENTO"), QStringLiteral("SÃO BENTO"), QStringLiteral("33.444/0001"));
    // Built with the value 2. The individual report below shows company 2 and not company 1.
    TfrmEmpresaSelRelatorio choice(2);
    showScreen(choice);
    EXPECT_EQ(choice.windowTitle(), QStringLiteral("Seleção de Relatório"));
    // OK with neither option checked shows an Error message and leaves the first option ready for
    // retyping.
    QTest::mouseClick(choice.bitOk, Qt::LeftButton);
    ASSERT_EQ(recorder->entries().size(), 1);
    EXPECT_EQ(recorder->entries()[0].kind, Kind::Error);
    EXPECT_EQ(recorder->entries()[0].text, QStringLiteral("Selecione alguma opção!"));
    EXPECT_TRUE(vetra::test::readyForRetype(choice.rbtGeral));

    choice.rbtGeral->setChecked(true);
    const auto geral = vetra::test::previewedBy([&] { QTest::mouseClick(choice.bitOk, Qt::LeftButton); });
    ASSERT_TRUE(geral.has_value());
    const QString geralText = vetra::test::pdfText(*geral);
    // The general report lists every company with the standard header.
    for (const char *text : {"Relatório Geral de Empresa", "Vetra - Zelmora", "KIRVANTE", "Razão Social",
                             "CLÍNICA SÃO ROQUE", "HOSPITAL SÃO BENTO", "33.444/0001", "Pag.: 1"})
        EXPECT_TRUE(geralText.contains(QString::fromUtf8(text))) << text;

    choice.rbtAtual->setChecked(true);
    const auto atual = vetra::test::previewedBy([&] { QTest::mouseClick(choice.bitOk, Qt::LeftButton); });
    ASSERT_TRUE(atual.has_value());
    const QString atualText = vetra::test::pdfText(*atual);
    for (const char *text : {"Relatório de Empresa", "Razão Social:", "HOSPITAL SÃO BENTO", "Cidade:", "ZELMORA"})
        EXPECT_TRUE(atualText.contains(QString::fromUtf8(text))) << text;
    // The individual report shows no other company.
    EXPECT_FALSE(atualText.contains(QStringLiteral("CLÍNICA SÃO ROQUE")));
    // The choice stays open after a preview, so another report can be picked.
    EXPECT_TRUE(choice.isVisible());

    // Cancelar closes the choice.
    QTest::mouseClick(choice.bitCancelar, Qt::LeftButton);
    EXPECT_FALSE(choice.isVisible());
}

TEST_F(Company, ImprimirOffersTheChoiceForTheCurrentCompany)
{
    insertEmpresa(db(), 1, QStringLiteral("CLINICA A"), QStringLiteral("A"));
    insertEmpresa(db(), 2, QStringLiteral("HOSPITAL B"), QStringLiteral("B"));
    TfrmEmpresa screen;
    showScreen(screen);
    // Makes company 2, the last in code order, current, so the individual report must show it
    // alone.
    screen.qryPrincipal().last();
    std::optional<vetra::report::PageModel> shown;
    vetra::test::whenModalShown([&](QWidget *modal) {
        auto *choice = qobject_cast<TfrmEmpresaSelRelatorio *>(modal);
        ASSERT_NE(choice, nullptr);
        choice->rbtAtual->setChecked(true);
        shown = vetra::test::previewedBy([&] { QTest::mouseClick(choice->bitOk, Qt::LeftButton); });
    }, [] { ADD_FAILURE() << "no choice appeared"; });
    // Imprimir opens the report choice as a modal, and the callback above picks the individual
    // report and previews it.
    clickAction(&screen, QStringLiteral("actImprimir"));
    ASSERT_TRUE(shown.has_value());
    EXPECT_TRUE(shown->pageText(0).contains(QStringLiteral("HOSPITAL B")));
    EXPECT_FALSE(shown->pageText(0).contains(QStringLiteral("CLINICA A")));
}

} // namespace
