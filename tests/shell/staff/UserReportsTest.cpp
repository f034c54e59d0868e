// The report dialog's Tag 320 path and the two user reports, down to the PDF text.

#include "support/StaffFixture.h"

#include "platform/report/PageModel.h"
#include "platform/report/Render.h"
#include "platform/report/ReportPreview.h"
#include "framework/Session.h"
#include "shell/staff/TfrmSelRelPrincipal.h"
#include "shell/staff/TfrmUsuarioRelGeral.h"
#include "shell/staff/TfrmUsuarioRelIndividual.h"
#include "platform/ui/DatePicker.h"

#include <QComboBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using vetra::framework::session;
using vetra::test::execSql;
using vetra::test::insertStaff;
using vetra::test::Staff;

namespace {

// The text of a PDF as pdftotext reads it, pages split by form feeds.
QString pdfText(const vetra::report::PageModel &model)
{
    // The PDF lives in a temporary directory that is deleted when dir goes out of scope, so
    // pdftotext's output is read before the function returns.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("relatorio.pdf"));
    EXPECT_TRUE(vetra::report::renderToPdf(model, pdf));
    QProcess p;
    // pdftotext must be found on the PATH; "-layout" keeps the cells of a row on one line, and "-"
    // writes the text to standard output instead of a file.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(-1));
    EXPECT_EQ(p.exitCode(), 0);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Joins the model's own per-page text with newlines, before any rendering, so most checks don't
// depend on PDF layout; pdfText then confirms that a few strings survive into the PDF.
QString allText(const vetra::report::PageModel &model)
{
    QStringList pages;
    for (int i = 0; i < model.pageCount(); ++i)
        pages << model.pageText(i);
    return pages.join(QLatin1Char('\n'));
}

// Five staff rows in districts 0, 1000, 3000 and 10 give the reports a blocked user, an inactive
// user, a CCZ user and a row the general report must leave out.
class UserReports : public vetra::test::StaffSqliteTest
{
protected:
    void SetUp() override
    {
        StaffSqliteTest::SetUp();
        // The last two fields, "A" and "1", make this row print as Bloqueado Sim, Inativo Não; it
        // is inserted before code 1 yet must still land in the NORTE block.
        Staff blocked{2, 1000, QStringLiteral("B"), QStringLiteral("BLOQUEADO ATIVO"), QStringLiteral("A"), QStringLiteral("1")};
        insertStaff(db(), blocked);
        insertStaff(db(), {1, 1000, QStringLiteral("A"), QStringLiteral("LIVRE ATIVO")});
        // The "E" in the fifth field prints as Inativo Sim, yet the row still counts towards
        // LESTE's total.
        insertStaff(db(), {3, 3000, QStringLiteral("C"), QStringLiteral("INATIVO LESTE"), QStringLiteral("E")});
        insertStaff(db(), {4, 10, QStringLiteral("D"), QStringLiteral("DO LABORATORIO")});
        // District 0 prints under the "0000 - CCZ" heading and gives CCZ its total of 1.
        insertStaff(db(), {5, 0, QStringLiteral("E"), QStringLiteral("DO CCZ")});
    }
};

TEST_F(UserReports, GeneralReportListsEachDistrictButTheLaboratoryWithItsTotal)
{
    const vetra::report::PageModel model = TfrmUsuarioRelGeral(QStringLiteral("Todos")).build();
    const QString text = allText(model);
    for (const char *expected : {"Vetra - Zelmora", "KIRVANTE", "RIC007", "Usuário e Agente Cadastrado", "Rel.:0320_2",
                                 "0000 - CCZ", "1000 - D. S. NORTE", "9000 - D. S. SUDESTE",
                                 "Código Nome Bloqueado Inativo Tipo Usúario", "1 LIVRE ATIVO Não Não OPE",
                                 "2 BLOQUEADO ATIVO Sim Não OPE", "3 INATIVO LESTE Não Sim OPE"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_FALSE(text.contains(QStringLiteral("KOLVA")));
    EXPECT_FALSE(text.contains(QStringLiteral("DO LABORATORIO")));
    // One total per district, counting again for each: CCZ 1, NORTE 2, LESTE 1, the rest 0.
    const QString total = QStringLiteral("Total cadastrado na regional: ");
    // Only CCZ and LESTE total 1 and only NORTE totals 2, so the blocked row 2 and the inactive
    // row 3 are counted while the district-10 row counts nowhere.
    EXPECT_EQ(text.count(total + QLatin1Char('1')), 2);
    EXPECT_EQ(text.count(total + QLatin1Char('2')), 1);
    EXPECT_EQ(text.count(total), 11); // CCZ, the nine districts, the central quota level
    // Positions tie rows to headings: NORTE's heading comes before user 1, and user 2 comes before
    // the SUL heading, so both sit in the NORTE block.
    const qsizetype norte = text.indexOf(QStringLiteral("1000 - D. S. NORTE"));
    EXPECT_LT(norte, text.indexOf(QStringLiteral("1 LIVRE ATIVO")));
    EXPECT_LT(text.indexOf(QStringLiteral("2 BLOQUEADO ATIVO")), text.indexOf(QStringLiteral("2000 - D. S. SUL")));

    // "Não" prints in bold, "Sim" not.
    int boldNao = 0;
    for (int p = 0; p < model.pageCount(); ++p) {
        for (const vetra::report::PageItem &item : model.items(p)) {
            // A non-bold "Não" subtracts 100, so even one of them drives the sum far from 6 and
            // the single count check below fails.
            if (item.text == QStringLiteral("Não"))
                boldNao += item.font.bold() ? 1 : -100;
            if (item.text == QStringLiteral("Sim")) {
                EXPECT_FALSE(item.font.bold());
            }
        }
    }
    EXPECT_EQ(boldNao, 6); // 1: Não Não, 2: Não, 3: Não, 5: Não Não

    const QString pdf = pdfText(model);
    for (const char *expected : {"Usuário e Agente Cadastrado", "Total cadastrado na regional: 2", "BLOQUEADO ATIVO", "Pag.:"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(expected))) << expected;
}

TEST_F(UserReports, GeneralReportOfOneDistrict)
{
    const QString text = allText(TfrmUsuarioRelGeral(QStringLiteral("3000 - D. S. LESTE")).build());
    EXPECT_TRUE(text.contains(QStringLiteral("3000 - D. S. LESTE")));
    EXPECT_TRUE(text.contains(QStringLiteral("Total cadastrado na regional: 1")));
    EXPECT_FALSE(text.contains(QStringLiteral("1000 - D. S. NORTE")));
    EXPECT_FALSE(text.contains(QStringLiteral("LIVRE ATIVO")));
}

// Code 12 is not among the fixture's rows, so everything printed comes from the map handed to the
// report, keyed by the column names shown here.
TEST_F(UserReports, IndividualReportPrintsTheRowItIsGiven)
{
    // The birth date goes in as a QDateTime at midnight and must come out as dd/MM/yyyy,
    // 31/01/1975.
    const QVariantMap row{{QStringLiteral("cdauxsan"), 12},
                          {QStringLiteral("nome"), QStringLiteral("JOANA D'ARC")},
                          {QStringLiteral("DataNascimento"), QDateTime(QDate(1975, 1, 31), QTime())},
                          {QStringLiteral("CI"), QStringLiteral("MG-123")},
                          {QStringLiteral("OrgaoEspeditor"), QStringLiteral("SSP")},
                          {QStringLiteral("CPF"), QStringLiteral("111.222.333-44")},
                          {QStringLiteral("PIS"), QStringLiteral("P1")},
                          {QStringLiteral("Ctps"), QStringLiteral("C1")},
                          {QStringLiteral("Telefone1"), QStringLiteral("3333-0001")},
                          {QStringLiteral("Telefone2"), QStringLiteral("3333-0002")},
                          {QStringLiteral("cdsensan"), QStringLiteral("SEGREDO")}};
    const vetra::report::PageModel model = TfrmUsuarioRelIndividual(row).build();
    const QString text = model.pageText(0);
    for (const char *expected : {"Dados Cadastrais de Usuário", "RIC007", "Rel.:0320_2", "Código: 12 - JOANA D'ARC",
                                 "Data de nascimento: 31/01/1975", "Identidade: MG-123 SSP", "CPF: 111.222.333-44",
                                 "PIS: P1", "CTPS: C1", "Telefone1: 3333-0001", "Telefone1: 3333-0002"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    // cdsensan is the password column that the login's name list must never read, so the report
    // must leave it out even when the row carries it.
    EXPECT_FALSE(text.contains(QStringLiteral("SEGREDO")));
    EXPECT_TRUE(pdfText(model).contains(QStringLiteral("Data de nascimento:")));
}

class ReportDialog : public UserReports
{
protected:
    void show(TfrmSelRelPrincipal &dialog)
    {
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }
};

TEST_F(ReportDialog, OffersTodosAndTheNineDistrictsWithinTheInquiryPeriod)
{
    session().vDtInicioInca2 = QStringLiteral("01/02/2024");
    session().vDtFimInca2 = QStringLiteral("30/06/2024");
    TfrmSelRelPrincipal dialog;
    show(dialog);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Seleção de Relatório"));
    ASSERT_EQ(dialog.cbbDistrito->count(), 10);
    EXPECT_EQ(dialog.cbbDistrito->currentText(), QStringLiteral("Todos"));
    EXPECT_EQ(dialog.cbbDistrito->itemText(1), QStringLiteral("1000 - D. S. NORTE"));
    EXPECT_EQ(dialog.cbbDistrito->itemText(9), QStringLiteral("9000 - D. S. SUDESTE"));
    EXPECT_EQ(dialog.dtpInicio->date(), QDate(2024, 2, 1));
    EXPECT_EQ(dialog.dtpFim->date(), QDate(2024, 6, 30));
    EXPECT_EQ(dialog.dtpInicio->minimumDate(), QDate(2024, 2, 1));
    EXPECT_EQ(dialog.dtpFim->maximumDate(), QDate(2024, 6, 30));
}

TEST_F(ReportDialog, Tag320PreviewsTheGeneralReportOfTheChosenDistrictThenCloses)
{
    TfrmSelRelPrincipal dialog;
    dialog.setTag(320);
    show(dialog);
    dialog.cbbDistrito->setCurrentText(QStringLiteral("1000 - D. S. NORTE"));
    QString previewed;
    bool dialogHidden = false;
    // The first callback runs once the preview opens modally: it records whether the dialog was
    // already hidden and what the preview shows, then closes the preview so the click returns; the
    // second runs if no modal window appears.
    vetra::test::whenModalShown([&](QWidget *modal) {
        auto *preview = qobject_cast<vetra::report::ReportPreview *>(modal);
        ASSERT_NE(preview, nullptr);
        dialogHidden = !dialog.isVisible();
        previewed = allText(preview->model());
        preview->close();
    }, [] { ADD_FAILURE() << "no preview appeared"; });
    QTest::mouseClick(dialog.BmpVisualizar, Qt::LeftButton);
    EXPECT_TRUE(dialogHidden);
    EXPECT_TRUE(previewed.contains(QStringLiteral("1000 - D. S. NORTE")));
    EXPECT_TRUE(previewed.contains(QStringLiteral("Total cadastrado na regional: 2")));
    EXPECT_FALSE(previewed.contains(QStringLiteral("0000 - CCZ")));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(ReportDialog, OtherTagsRunTheReportTheirSubsystemPlugsInWithTheChosenFilter)
{
    session().vDtInicioInca2 = QStringLiteral("01/02/2024");
    session().vDtFimInca2 = QStringLiteral("30/06/2024");
    QStringList seen;
    // setReport is static and keyed by tag; the callback receives the dialog's filter and the
    // dialog itself as parent, and value_or(-1) turns a filter without a district code into "-1".
    TfrmSelRelPrincipal::setReport(100, [&](const vetra::framework::ReportFilter &filter, QWidget *parent) {
        seen << filter.district.text << QString::number(filter.district.code.value_or(-1))
             << filter.start.toString(Qt::ISODate) << filter.end.toString(Qt::ISODate);
        EXPECT_FALSE(parent->isVisible()); // hidden while the report shows
    });
    // Tag 7 runs after tag 100 with the same choices; since seen ends with a single set of four
    // values, tag 7 never reached the tag-100 report.
    for (int tag : {100, 7}) {
        TfrmSelRelPrincipal dialog;
        dialog.setTag(tag);
        show(dialog);
        dialog.cbbDistrito->setCurrentIndex(2);
        dialog.dtpFim->setDate(QDate(2024, 3, 31));
        QTest::mouseClick(dialog.BmpVisualizar, Qt::LeftButton);
        EXPECT_EQ(dialog.isVisible(), tag != 100) << tag; // a Tag without a report does nothing
        EXPECT_EQ(dialog.result(), tag == 100 ? QDialog::Accepted : QDialog::Rejected) << tag;
    }
    // Clears the registration so no later test calls a lambda whose captured list has gone out of
    // scope.
    TfrmSelRelPrincipal::setReport(100, {});
    EXPECT_EQ(seen, (QStringList{QStringLiteral("2000 - D. S. SUL"), QStringLiteral("2000"), QStringLiteral("2024-02-01"),
                                 QStringLiteral("2024-03-31")}));
}

} // namespace
