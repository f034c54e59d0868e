// Screen 030 as a district team uses it, with the header, the sample page, the field exam group
// and the address look-ups working together: a bulletin recorded from the main menu down to its
// first sample with a collar and a field exam, the chaining to the next sample, the sample
// altered, a save failing in the exam, Enter in the street fields, and the last sample deleted.

#include "support/CanineFixture.h"
#include "canine_survey/FieldBulletinFixture.h"

#include "canine_survey/bulletin/BulletinScreens.h"
#include "canine_survey/bulletin/FieldExamGroup.h"
#include "canine_survey/bulletin/TfrmAtividadeCampoLeish.h"
#include "canine_survey/records/bulletin/DeletionLog.h"
#include "framework/ScreenRegistry.h"
#include "framework/Session.h"
#include "platform/db/DbError.h"
#include "platform/db/FieldValue.h"
#include "platform/db/Query.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbLookupCombo.h"
#include "registers/RegistersScreens.h"
#include "registers/streets/TfrmMenssagem.h"
#include "shell/menu/MainMenuHost.h"
#include "shell/menu/TfrmMENU.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

using vetra::canine_survey::BulletinKey;
using vetra::test::child;
using vetra::test::execSql;
using vetra::test::rowsOf;
using vetra::test::scalar;
using vetra::test::typeText;
using vetra::test::field_bulletin::Balance;
using vetra::test::field_bulletin::DialogWatch;
using Kind = vetra::ui::MessageService::Kind;

namespace {

constexpr int kLeader = 55;
constexpr int kTypist = 66;
constexpr int kDistrict = 2000;
const BulletinKey bulletin10{3, kDistrict, 10};
const QString kSampleA = QStringLiteral("2A10");
const QString kSampleB = QStringLiteral("2B10");

class FieldBulletinJourney : public vetra::test::CanineDbTest
{
protected:
    void SetUp() override
    {
        CanineDbTest::SetUp();
        vetra::test::field_bulletin::addHeaderRegisters(db());
        // District 2000 types its exams in the field; 3000 has a batch of its own.
        vetra::test::field_bulletin::addExamCatalogue(db(), kDistrict, 3000);
        // Block 00012 of area 21 lies in sector 41; street 500 has one name in an official
        // neighbourhood, street 600 two.
        vetra::test::field_bulletin::addBlock(db(), kDistrict, 21, 41, QStringLiteral("00012"));
        execSql(db(), QStringLiteral("insert into padrao.Bairro (NUM_BAIR, NOM_BAIR, tip_clss_bair, sit_regt) "
                                     "values (1, 'CENTRO', 'O', 'A')"));
        vetra::test::field_bulletin::addStreet(db(), 500, 1, QStringLiteral("RUA"), QStringLiteral("DAS FLORES"), 1);
        vetra::test::field_bulletin::addStreet(db(), 600, 1, QStringLiteral("AVE"), QStringLiteral("BRASIL"), 1);
        vetra::test::field_bulletin::addStreet(db(), 600, 2, QStringLiteral("AVE"), QStringLiteral("DO BRASIL"), 0);
        vetra::test::field_bulletin::addTeam(db(), kLeader, kDistrict, {2, 2, 2});
        TfrmMenssagem::vRespostaMenssagem = 0;

        vetra::test::logIn(kTypist, QStringLiteral("DIGITADOR"), QStringLiteral("2000"), QStringLiteral("2000 - D. S. SUL"),
                           QStringLiteral("OPE"));
        vetra::framework::session().vNumInca = QStringLiteral("3");
        vetra::framework::session().vTipoModulo = QStringLiteral("0"); // the canine survey's module
        vetra::canine_survey::registerBulletinScreens(vetra::framework::screens());
        vetra::registers::registerScreens(vetra::framework::screens());
    }

    std::unique_ptr<TfrmAtividadeCampoLeish> open()
    {
        auto screen = std::make_unique<TfrmAtividadeCampoLeish>();
        screen->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(screen.get()));
        return screen;
    }

    // ---- Widgets by name ----
    template <typename T>
    static T *w(QWidget *screen, const char *name)
    {
        return child<T>(screen, QString::fromLatin1(name));
    }
    static vetra::ui::DbEdit *edit(QWidget *s, const char *name) { return w<vetra::ui::DbEdit>(s, name); }
    static QWidget *page(QWidget *s) { return w<QWidget>(s, "TabSheet2"); }
    static vetra::db::Query &samples(QWidget *s) { return *w<vetra::db::Query>(page(s), "qrySequencia"); }
    // The group's exam row; the group keeps its queries to itself.
    static vetra::db::Query &exam(QWidget *s)
    {
        return w<vetra::canine_survey::FieldExamGroup>(s, "grbResultado")->qryResultado();
    }

    static void act(QWidget *s, const char *name)
    {
        auto *a = w<QAction>(s, name);
        ASSERT_NE(a, nullptr);
        ASSERT_TRUE(a->isEnabled()) << name << " is disabled";
        a->trigger();
    }
    // A button of the sample page's tool bar, clicked.
    static void click(QWidget *s, const char *name) { vetra::test::clickAction(page(s), QString::fromLatin1(name)); }

    static void typeInto(QWidget *s, const char *name, const QString &text)
    {
        vetra::ui::DbEdit *e = edit(s, name);
        ASSERT_NE(e, nullptr);
        e->setFocus(Qt::TabFocusReason);
        e->clear();
        typeText(e, text);
    }
    static void chooseValue(QWidget *s, const char *name, const QVariant &value)
    {
        auto *c = w<vetra::ui::DbComboBox>(s, name);
        ASSERT_NE(c, nullptr);
        c->setFocus(Qt::TabFocusReason);
        c->setCurrentIndex(c->findValue(value));
        ASSERT_EQ(c->itemValue(c->currentIndex()).toString(), value.toString()) << name;
    }
    // Enters the list as the user does (its narrowing runs), then picks the item shown as text.
    static void chooseText(QWidget *s, const char *name, const QString &text)
    {
        auto *c = w<QComboBox>(s, name);
        ASSERT_NE(c, nullptr);
        c->setFocus(Qt::TabFocusReason);
        const int i = c->findText(text);
        ASSERT_GE(i, 0) << name << ": " << text.toStdString() << " is not offered";
        c->setCurrentIndex(i);
    }
    static std::string focused()
    {
        QWidget *f = QApplication::focusWidget();
        return f ? f->objectName().toStdString() : std::string();
    }

    // ---- The journey's steps ----

    // Novo on the header, bulletin 10 typed and saved: the screen moves to its first sample.
    void recordBulletin(QWidget *s)
    {
        act(s, "actAppend");
        edit(s, "dbeBoletim")->setText(QStringLiteral("10"));
        edit(s, "dbeCodArea")->setText(QStringLiteral("21"));
        auto *categories = w<QComboBox>(s, "cbbCategoria");
        categories->setCurrentIndex(categories->findText(QStringLiteral("AM - Amostral")));
        edit(s, "dbeCodCategoria")->setText(QStringLiteral("7"));
        auto *material = w<QComboBox>(s, "dblMeterialColetado");
        material->setCurrentIndex(material->findText(QStringLiteral("Sangue Total (DPP)")));
        edit(s, "dbeDataColeta")->setText(QStringLiteral("01/03/2026"));
        edit(s, "dbeDataEntrega")->setText(QStringLiteral("05/03/2026"));
        edit(s, "dbeCodACE1")->setText(QStringLiteral("11"));
        edit(s, "dbeCodACE2")->setText(QStringLiteral("12"));
        edit(s, "dbeCod_Encarregado")->setText(QString::number(kLeader));
        recorder->clear();
        act(s, "actPost");
        ASSERT_EQ(recorder->texts(), QStringList{"Operação realizada com sucesso!\rA seguencia do boletim será iniciada."});
        auto *pages = w<QTabWidget>(s, "PageControl1");
        ASSERT_NE(pages, nullptr);
        ASSERT_EQ(pages->currentWidget(), page(s));
        ASSERT_EQ(samples(s).state(), vetra::db::Query::State::Insert);
        EXPECT_EQ(edit(s, "dbeCodAmostra")->text(), kSampleA);
        EXPECT_EQ(focused(), "dbeQuadra");
    }

    // The first sample's address (sector by the block's look-up, street by its code), the dog,
    // collar M and a DPP exam with a second material.
    void typeFirstSample(QWidget *s)
    {
        typeInto(s, "dbeQuadra", QStringLiteral("12"));
        QTest::keyClick(edit(s, "dbeQuadra"), Qt::Key_Return);
        EXPECT_EQ(edit(s, "dbeQuadra")->text(), "00012");
        EXPECT_EQ(edit(s, "dbeSetor")->text(), "41");
        ASSERT_EQ(focused(), "dbeProprietario");
        typeText(edit(s, "dbeProprietario"), QStringLiteral("jose da silva"));
        QTest::keyClick(edit(s, "dbeProprietario"), Qt::Key_Return);
        ASSERT_EQ(focused(), "dbeCodLograd");
        typeText(edit(s, "dbeCodLograd"), QStringLiteral("500"));
        QTest::keyClick(edit(s, "dbeCodLograd"), Qt::Key_Return);
        EXPECT_EQ(edit(s, "dbeDescLograd")->text(), "DAS FLORES");
        EXPECT_EQ(focused(), "dblTipoLograd");
        typeInto(s, "dbeNumImovel", QStringLiteral("100"));
        typeInto(s, "dbeComplemento", QStringLiteral("FUNDOS"));
        typeInto(s, "dbeNomeCao", QStringLiteral("rex"));
        chooseValue(s, "dbcSexoCao", QStringLiteral("M"));
        chooseValue(s, "dbcTamanhoColeira", QStringLiteral("M"));

        auto *group = w<QGroupBox>(s, "grbResultado");
        ASSERT_TRUE(group->isEnabled());
        EXPECT_EQ(group->title(), "Resultado - Digitação autorizada.");
        EXPECT_EQ(edit(s, "dbeDataResultado")->text(), "01/03/2026") << "dated with the bulletin's collection";
        chooseText(s, "dblMotodo", QStringLiteral("DPP"));
        chooseText(s, "dblLote", QStringLiteral("DPP-VALIDO"));
        chooseText(s, "dblResultado", QStringLiteral("PO"));
        chooseText(s, "dblSegundaColeta", QStringLiteral("Soro"));
        edit(s, "dbeNomeCao")->setFocus(Qt::TabFocusReason);
    }

    // Sample A saved; the chaining question answered Yes.
    void saveFirstSample(QWidget *s)
    {
        recorder->clear();
        recorder->answer(QMessageBox::Yes);
        click(s, "actGravarSeguencia");
        ASSERT_EQ(recorder->texts(), QStringList{"Operação realizada com sucesso.\rDeseja continuar cadastrando mais amostra?"});
    }

    void recordFirstSample(QWidget *s)
    {
        ASSERT_NO_FATAL_FAILURE(recordBulletin(s));
        ASSERT_NO_FATAL_FAILURE(typeFirstSample(s));
        ASSERT_NO_FATAL_FAILURE(saveFirstSample(s));
    }

    // ---- What the database holds ----
    QVariant sampleValue(const QString &code, const QString &column)
    {
        return scalar(db(), QStringLiteral("select ") + column
                                + QStringLiteral(" from zk740042 where numinca = 3 and numdistrito = 2000 and "
                                                 "numboletim = 10 and codamostra = :c"),
                      {{QStringLiteral("c"), code}});
    }
    Balance team() { return vetra::test::field_bulletin::teamBalance(db(), kLeader, kDistrict).value_or(Balance{-1, -1, -1}); }
    QStringList journalOperations()
    {
        QStringList operations;
        for (const QVariantList &row : vetra::test::field_bulletin::collarJournal(db()))
            operations << row.value(0).toString();
        return operations;
    }
    // Every exam row: key, the sample's key, method, batch, result, second material, audit users.
    QList<QVariantList> exams()
    {
        return rowsOf(db(), QStringLiteral("select Id_exame, Numinca, Numdistrito, Numboletim, Codamostra, "
                                           "Id_tipo_metodo_exame, Id_lote_exame, Id_Tipo_resultado, Id_tipo_amostra, "
                                           "Inserido_por, Modificado_por from exame order by Id_exame"));
    }
    QVariant examValue(const QString &column)
    {
        return scalar(db(), QStringLiteral("select ") + column + QStringLiteral(" from exame"));
    }

    // Sample A as saved with its collar and exam: the row, the stock, the journal, the exam.
    void expectFirstSampleSaved()
    {
        const QList<QVariantList> rows =
            rowsOf(db(), QStringLiteral("select codamostra, num_setr, numquart, nompropri, codlograd, seqlograd, tipolograd, "
                                        "desclograd, numendprop, aptocomprop, nomecao, CaoSexo, tamanhoColeira, cdauxdig "
                                        "from zk740042"));
        ASSERT_EQ(rows.size(), 1);
        const QVariantList &r = rows[0];
        EXPECT_EQ(r[0].toString().trimmed(), kSampleA);
        EXPECT_EQ(r[1].toInt(), 41);
        EXPECT_EQ(r[2].toString().trimmed(), "00012");
        EXPECT_EQ(r[3].toString().trimmed(), "JOSE DA SILVA");
        EXPECT_EQ(r[4].toInt(), 500);
        EXPECT_EQ(r[5].toInt(), 1);
        EXPECT_EQ(r[6].toString().trimmed(), "RUA");
        EXPECT_EQ(r[7].toString().trimmed(), "DAS FLORES");
        EXPECT_EQ(r[8].toInt(), 100);
        EXPECT_EQ(r[9].toString().trimmed(), "FUNDOS");
        EXPECT_EQ(r[10].toString().trimmed(), "REX");
        EXPECT_EQ(r[11].toString().trimmed(), "M");
        EXPECT_EQ(r[12].toString().trimmed(), "M");
        EXPECT_EQ(r[13].toInt(), kTypist);

        EXPECT_EQ(team(), (Balance{2, 1, 2}));
        const QList<QVariantList> journal = vetra::test::field_bulletin::collarJournal(db());
        ASSERT_EQ(journal.size(), 1);
        EXPECT_EQ(journal[0][0].toString(), "UsoBoletim-10");
        EXPECT_EQ(journal[0][2].toInt(), 1);
        EXPECT_EQ(journal[0][4].toInt(), kLeader);

        EXPECT_EQ(exams(), (QList<QVariantList>{{1, 3, kDistrict, 10, kSampleA, vetra::test::field_bulletin::dpp, 11, 2,
                                                 1, kTypist, QVariant()}}));
        EXPECT_EQ(vetra::db::FieldValue::toDate(examValue(QStringLiteral("Dtresultamostra"))), QDate(2026, 3, 1));
        EXPECT_FALSE(examValue(QStringLiteral("Inseriodo_em")).isNull());
    }
};

// ---- 1. From the main menu to the second sample -----------------------------------------------------

TEST_P(FieldBulletinJourney, ADistrictUserRecordsABulletinWithACollaredSampleAndItsExamFromTheMainMenu)
{
    TfrmMENU menu;
    vetra::shell::mainMenuHost()->actMontarMenu();
    auto *entry = child<QAction>(&menu, QStringLiteral("mnu030"));
    ASSERT_NE(entry, nullptr);
    bool reached = false;
    vetra::test::whenModalShown([&](QWidget *s) {
        reached = true;
        ASSERT_EQ(s->windowTitle(), "030 - Atividade de campo leishmaniose.");
        ASSERT_TRUE(QTest::qWaitForWindowActive(s));
        ASSERT_NO_FATAL_FAILURE(recordFirstSample(s));
        expectFirstSampleSaved();

        // Sample B starts with the address of the house, not its complement nor the dog, and a
        // new exam of its own.
        ASSERT_EQ(samples(s).state(), vetra::db::Query::State::Insert);
        EXPECT_EQ(edit(s, "dbeCodAmostra")->text(), kSampleB);
        EXPECT_EQ(edit(s, "dbeSetor")->text(), "41");
        EXPECT_EQ(edit(s, "dbeQuadra")->text(), "00012");
        EXPECT_EQ(edit(s, "dbeProprietario")->text(), "JOSE DA SILVA");
        EXPECT_EQ(edit(s, "dbeCodLograd")->text(), "500");
        EXPECT_EQ(samples(s).field(QStringLiteral("seqlograd")).asInt(), 1);
        EXPECT_EQ(w<QComboBox>(s, "dblTipoLograd")->currentText(), "RUA");
        EXPECT_EQ(edit(s, "dbeDescLograd")->text(), "DAS FLORES");
        EXPECT_EQ(edit(s, "dbeNumImovel")->text(), "100");
        EXPECT_EQ(edit(s, "dbeComplemento")->text(), "");
        EXPECT_EQ(edit(s, "dbeNomeCao")->text(), "");
        EXPECT_EQ(focused(), "dbeNomeCao");
        EXPECT_EQ(exam(s).state(), vetra::db::Query::State::Insert);
        EXPECT_EQ(w<QComboBox>(s, "dblMotodo")->currentIndex(), -1);
        EXPECT_EQ(w<QComboBox>(s, "dblResultado")->currentIndex(), -1);
        EXPECT_EQ(edit(s, "dbeDataResultado")->text(), "01/03/2026");
        // Nothing more was written for B yet.
        EXPECT_EQ(count(QStringLiteral("select count(*) from zk740042")), 1);
        EXPECT_EQ(count(QStringLiteral("select count(*) from exame")), 1);
        act(s, "actCancelarSeguencia");
    });
    entry->setVisible(true);
    entry->trigger();
    EXPECT_TRUE(reached) << "030 did not open from the main menu";
}

// ---- 2. The sample altered: collar M to G, its exam changed -----------------------------------------

TEST_P(FieldBulletinJourney, AlteringTheSampleMovesTheCollarOnceAndUpdatesItsExam)
{
    auto s = open();
    ASSERT_NO_FATAL_FAILURE(recordFirstSample(s.get()));
    const QVariant insertedAt = examValue(QStringLiteral("Inseriodo_em"));
    click(s.get(), "actCancelarSeguencia");
    ASSERT_EQ(edit(s.get(), "dbeCodAmostra")->text(), kSampleA);
    EXPECT_EQ(w<QComboBox>(s.get(), "dblResultado")->currentText(), "PO") << "A's exam shown with A";

    click(s.get(), "actAlterarSeguencia");
    ASSERT_EQ(samples(s.get()).state(), vetra::db::Query::State::Edit);
    EXPECT_TRUE(exam(s.get()).isEditing());
    chooseValue(s.get(), "dbcTamanhoColeira", QStringLiteral("G"));
    chooseText(s.get(), "dblResultado", QStringLiteral("NE"));
    chooseText(s.get(), "dblInformacaoPosResultado", QStringLiteral("FUGA"));
    edit(s.get(), "dbeNomeCao")->setFocus(Qt::TabFocusReason);
    recorder->clear();
    click(s.get(), "actGravarSeguencia");
    EXPECT_EQ(recorder->texts(), QStringList{"Operação realizada com sucesso!"});

    // The medium collar back, a large one out, in one journal row.
    EXPECT_EQ(team(), (Balance{2, 2, 1}));
    EXPECT_EQ(journalOperations(), (QStringList{"UsoBoletim-10", "AlteraBoletim-10"}));
    EXPECT_EQ(sampleValue(kSampleA, QStringLiteral("tamanhoColeira")).toString().trimmed(), "G");
    // The same exam row, changed and stamped; its insertion stamp stays.
    EXPECT_EQ(exams(), (QList<QVariantList>{{1, 3, kDistrict, 10, kSampleA, vetra::test::field_bulletin::dpp, 11, 1,
                                             QVariant(), kTypist, kTypist}}));
    EXPECT_EQ(examValue(QStringLiteral("Id_informacaoPosResultado")).toInt(), 2);
    EXPECT_FALSE(examValue(QStringLiteral("Modificado_em")).isNull());
    EXPECT_EQ(vetra::db::FieldValue::toDateTime(examValue(QStringLiteral("Inseriodo_em"))),
              vetra::db::FieldValue::toDateTime(insertedAt));
    EXPECT_FALSE(samples(s.get()).isEditing());
    EXPECT_FALSE(exam(s.get()).isEditing());
    EXPECT_FALSE(exam(s.get()).hasPendingUpdates());
}

// ---- 3. A save failing in the exam ------------------------------------------------------------------

TEST_P(FieldBulletinJourney, ASaveFailingInTheExamLeavesEverythingAsItWasAndSavesOnceLater)
{
    auto s = open();
    ASSERT_NO_FATAL_FAILURE(recordBulletin(s.get()));
    ASSERT_NO_FATAL_FAILURE(typeFirstSample(s.get()));
    const QList<QVariantList> bulletinBefore = rowsOf(db(), QStringLiteral("select * from zk740041"));
    vetra::test::refuseWrites(db(), QStringLiteral("exame"));
    recorder->clear();
    click(s.get(), "actGravarSeguencia");

    EXPECT_EQ(recorder->texts(), QStringList{"Erro ao gravar!"});
    EXPECT_EQ(rowsOf(db(), QStringLiteral("select * from zk740041")), bulletinBefore);
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740042")), 0);
    EXPECT_EQ(team(), (Balance{2, 2, 2}));
    EXPECT_TRUE(journalOperations().isEmpty());
    EXPECT_EQ(count(QStringLiteral("select count(*) from exame")), 0);
    // The sample and its exam still on screen as typed, still being inserted.
    EXPECT_EQ(samples(s.get()).state(), vetra::db::Query::State::Insert);
    EXPECT_EQ(edit(s.get(), "dbeCodAmostra")->text(), kSampleA);
    EXPECT_EQ(edit(s.get(), "dbeNomeCao")->text(), "REX");
    EXPECT_EQ(edit(s.get(), "dbeSetor")->text(), "41");
    EXPECT_EQ(edit(s.get(), "dbeDescLograd")->text(), "DAS FLORES");
    EXPECT_EQ(w<QComboBox>(s.get(), "dbcTamanhoColeira")->currentText(), "M");
    EXPECT_TRUE(exam(s.get()).isEditing());
    EXPECT_EQ(w<QComboBox>(s.get(), "dblMotodo")->currentText(), "DPP");
    EXPECT_EQ(w<QComboBox>(s.get(), "dblLote")->currentText(), "DPP-VALIDO");
    EXPECT_EQ(w<QComboBox>(s.get(), "dblResultado")->currentText(), "PO");
    EXPECT_EQ(w<QComboBox>(s.get(), "dblSegundaColeta")->currentText(), "Soro");

    // Once the server takes exams again, the same save writes everything once.
    vetra::test::allowWrites(db(), QStringLiteral("exame"));
    ASSERT_NO_FATAL_FAILURE(saveFirstSample(s.get()));
    expectFirstSampleSaved();
    EXPECT_EQ(rowsOf(db(), QStringLiteral("select * from zk740041")), bulletinBefore);
}

// ---- 4. Enter in the street fields ------------------------------------------------------------------

TEST_P(FieldBulletinJourney, EnterInTheStreetFieldsIsHandledOnce)
{
    const QString codeHint =
        QStringLiteral("Digite o código do lograd. e ENTER para localizar endereço ou TAB para sair do campo.");
    const struct
    {
        const char *field;
        const char *typed;
        QStringList dialogs;
        QStringList messages;
        const char *description; // as shown after the look-up
        const char *focus;       // one move from the field; a second would have gone one further
    } cases[] = {
        {"dbeCodLograd", "500", {}, {}, "DAS FLORES", "dblTipoLograd"},
        {"dbeCodLograd", "600", {QStringLiteral("TfrmPesquisaLograd2")}, {}, "", "dblTipoLograd"},
        {"dbeCodLograd", "9999", {QStringLiteral("TfrmPesquisaLograd2")}, {QStringLiteral("Logradouro não localizado.")}, "",
         "dblTipoLograd"},
        // A name the streets have: the search opens and, closed without a choice, the name is left.
        {"dbeDescLograd", "brasil", {QStringLiteral("TfrmPesquisaLograd2")}, {}, "BRASIL", "dbeNumImovel"},
    };
    auto s = open();
    ASSERT_NO_FATAL_FAILURE(recordBulletin(s.get()));
    auto *status = w<QLabel>(s.get(), "StatusBar1Panel0");
    ASSERT_NE(status, nullptr);
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        const bool code = QLatin1String(c.field) == QLatin1String("dbeCodLograd");
        typeInto(s.get(), c.field, QString::fromLatin1(c.typed));
        // The look-ups' hint reaches the screen's status bar.
        EXPECT_EQ(status->text(), code ? codeHint : QString());
        recorder->clear();
        DialogWatch watch;
        QTest::keyClick(edit(s.get(), c.field), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(watch.shown, c.dialogs);
        EXPECT_EQ(recorder->texts(), c.messages);
        EXPECT_EQ(edit(s.get(), "dbeDescLograd")->text(), QString::fromLatin1(c.description));
        s->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(s.get()));
        EXPECT_EQ(focused(), c.focus);
        EXPECT_EQ(status->text(), QString());
    }
}

// ---- 5. The last sample deleted ---------------------------------------------------------------------

TEST_P(FieldBulletinJourney, DeletingTheLastSampleReturnsItsCollarAndItsExamGoes)
{
    auto s = open();
    ASSERT_NO_FATAL_FAILURE(recordFirstSample(s.get()));
    click(s.get(), "actCancelarSeguencia");
    ASSERT_EQ(edit(s.get(), "dbeCodAmostra")->text(), kSampleA);
    recorder->clear();
    recorder->answer(QMessageBox::Yes);
    click(s.get(), "actDeletarSeguencia");
    EXPECT_EQ(recorder->texts(), (QStringList{"A amostra 2A10 será excluído definitivamente!\rDeseja continuar?",
                                              "Operação realizada com sucesso!"}));
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740042")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from exame")), 0);
    EXPECT_EQ(team(), (Balance{2, 2, 2}));
    EXPECT_EQ(journalOperations(), (QStringList{"UsoBoletim-10", "DeletaAmostra-10"}));
    EXPECT_EQ(count(QStringLiteral("select count(*) from tablog where codamostra = '2A10'")), 1);
    // The bulletin stays, without samples; the exam group shows none.
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740041")), 1);
    EXPECT_TRUE(samples(s.get()).isEmpty());
    EXPECT_EQ(w<QComboBox>(s.get(), "dblResultado")->currentIndex(), -1);
}

// ---- 6. Two workstations on one sample ---------------------------------------------------------------

// A has sample A on screen; B changes the sample or its exam, or deletes it, and commits. A's
// save of the sample (its collar move, the row and its exam in one transaction) is refused whole
// with the other user's message and A's typed values stay on screen; A's delete of a sample
// already gone says the same and gives no collar back. Read again, A's change goes through.
TEST_P(FieldBulletinJourney, TwoWorkstationsNeverOverwriteEachOthersSample)
{
    auto s = open();
    ASSERT_NO_FATAL_FAILURE(recordFirstSample(s.get()));
    click(s.get(), "actCancelarSeguencia");
    ASSERT_EQ(edit(s.get(), "dbeCodAmostra")->text(), kSampleA);
    vetra::db::Database other(QStringLiteral("WorkstationB"), testDb().params());

    struct Case
    {
        const char *what;
        const char *otherSql;
        const char *nomecao; // the sample's dog afterwards
        int result;          // the exam's result afterwards
    };
    const Case cases[] = {
        {"B renames the dog", "update zk740042 set nomecao = 'BOB' where codamostra = '2A10'", "BOB", 2},
        {"B changes the exam", "update exame set Id_Tipo_resultado = 3 where Codamostra = '2A10'", "BOB", 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        execSql(other, QString::fromLatin1(c.otherSql));
        click(s.get(), "actAlterarSeguencia");
        ASSERT_EQ(samples(s.get()).state(), vetra::db::Query::State::Edit);
        chooseValue(s.get(), "dbcTamanhoColeira", QStringLiteral("G"));
        chooseText(s.get(), "dblResultado", QStringLiteral("NE"));
        edit(s.get(), "dbeNomeCao")->setFocus(Qt::TabFocusReason);
        recorder->clear();
        click(s.get(), "actGravarSeguencia");

        ASSERT_EQ(recorder->entries().size(), 1);
        EXPECT_EQ(recorder->entries().first().text, vetra::db::DbError::rowChangedText());
        EXPECT_EQ(recorder->entries().first().kind, Kind::Warning);
        // What A typed, still being altered.
        EXPECT_EQ(samples(s.get()).state(), vetra::db::Query::State::Edit);
        EXPECT_EQ(w<QComboBox>(s.get(), "dbcTamanhoColeira")->currentText(), "G");
        EXPECT_EQ(w<QComboBox>(s.get(), "dblResultado")->currentText(), "NE");
        EXPECT_TRUE(exam(s.get()).isEditing());
        // Nothing of A's save: the row, the exam, the stock and the journal are as B left them.
        EXPECT_EQ(sampleValue(kSampleA, QStringLiteral("nomecao")).toString().trimmed(), QLatin1String(c.nomecao));
        EXPECT_EQ(sampleValue(kSampleA, QStringLiteral("tamanhoColeira")).toString().trimmed(), "M");
        EXPECT_EQ(examValue(QStringLiteral("Id_Tipo_resultado")).toInt(), c.result);
        EXPECT_TRUE(examValue(QStringLiteral("Modificado_em")).isNull());
        EXPECT_EQ(team(), (Balance{2, 1, 2}));
        EXPECT_EQ(journalOperations(), QStringList{"UsoBoletim-10"});
        // Cancelar reads the sample again.
        click(s.get(), "actCancelarSeguencia");
        EXPECT_EQ(edit(s.get(), "dbeNomeCao")->text(), QLatin1String(c.nomecao));
    }

    // Read again and typed again: saved.
    click(s.get(), "actAlterarSeguencia");
    chooseValue(s.get(), "dbcTamanhoColeira", QStringLiteral("G"));
    chooseText(s.get(), "dblResultado", QStringLiteral("NE"));
    edit(s.get(), "dbeNomeCao")->setFocus(Qt::TabFocusReason);
    recorder->clear();
    click(s.get(), "actGravarSeguencia");
    EXPECT_EQ(recorder->texts(), QStringList{"Operação realizada com sucesso!"});
    EXPECT_EQ(sampleValue(kSampleA, QStringLiteral("tamanhoColeira")).toString().trimmed(), "G");
    EXPECT_EQ(sampleValue(kSampleA, QStringLiteral("nomecao")).toString().trimmed(), "BOB");
    EXPECT_EQ(examValue(QStringLiteral("Id_Tipo_resultado")).toInt(), 1);
    EXPECT_EQ(team(), (Balance{2, 2, 1}));

    // B renames the dog A shows: A's Excluir deletes nothing, says so and gives no collar back;
    // the log tells of a failed deletion.
    execSql(other, QStringLiteral("update zk740042 set nomecao = 'MAX' where codamostra = '2A10'"));
    recorder->clear();
    recorder->answer(QMessageBox::Yes);
    click(s.get(), "actDeletarSeguencia");
    EXPECT_EQ(recorder->texts(), (QStringList{"A amostra 2A10 será excluído definitivamente!\rDeseja continuar?",
                                              vetra::db::DbError::rowChangedText()}));
    EXPECT_EQ(sampleValue(kSampleA, QStringLiteral("nomecao")).toString().trimmed(), "MAX");
    EXPECT_EQ(count(QStringLiteral("select count(*) from exame")), 1);
    EXPECT_EQ(team(), (Balance{2, 2, 1}));
    EXPECT_EQ(journalOperations(), (QStringList{"UsoBoletim-10", "AlteraBoletim-10"}));
    EXPECT_EQ(rowsOf(db(), QStringLiteral("select descricao from tablog where codamostra = '2A10'")),
              (QList<QVariantList>{{vetra::canine_survey::DeletionLog::sampleFailed()}}));

    // B deletes it: A's Excluir says the same, before asking anything.
    execSql(other, QStringLiteral("delete from exame where Codamostra = '2A10'"));
    execSql(other, QStringLiteral("delete from zk740042 where codamostra = '2A10'"));
    recorder->clear();
    click(s.get(), "actDeletarSeguencia");
    EXPECT_EQ(recorder->texts(), QStringList{vetra::db::DbError::rowChangedText()});
    EXPECT_EQ(team(), (Balance{2, 2, 1}));
}

// A has bulletin 10 on screen; B changes its header and commits. A's Alterar + Gravar is refused
// with the other user's message and keeps what A typed; A's Excluir neither deletes the bulletin
// nor its sample. Once B has deleted it, A's Excluir says the same.
TEST_P(FieldBulletinJourney, TwoWorkstationsNeverOverwriteEachOthersBulletinHeader)
{
    auto s = open();
    ASSERT_NO_FATAL_FAILURE(recordFirstSample(s.get()));
    click(s.get(), "actCancelarSeguencia");
    w<QTabWidget>(s.get(), "PageControl1")->setCurrentIndex(0);
    vetra::db::Database other(QStringLiteral("WorkstationB"), testDb().params());
    const auto header = [this](const char *column) {
        return scalar(db(), QStringLiteral("select ") + QLatin1String(column)
                                + QStringLiteral(" from zk740041 where numinca = 3 and numdistrito = 2000 and numboletim = 10"));
    };

    execSql(other, QStringLiteral("update zk740041 set dtentrega = :d where numboletim = 10"),
            {{QStringLiteral("d"), QDateTime(QDate(2026, 3, 6), QTime(0, 0))}});
    act(s.get(), "actEdit");
    ASSERT_TRUE(s->qryBoletim().isEditing());
    edit(s.get(), "dbeCodACE2")->setText(QStringLiteral("13"));
    recorder->clear();
    act(s.get(), "actPost");
    ASSERT_EQ(recorder->entries().size(), 1);
    EXPECT_EQ(recorder->entries().first().text, vetra::db::DbError::rowChangedText());
    EXPECT_EQ(recorder->entries().first().kind, Kind::Warning);
    EXPECT_TRUE(s->qryBoletim().isEditing());
    EXPECT_EQ(edit(s.get(), "dbeCodACE2")->text(), "13");
    EXPECT_EQ(header("cdauxsan2").toInt(), 12);
    EXPECT_EQ(vetra::db::FieldValue::toDate(header("dtentrega")), QDate(2026, 3, 6));

    // The delete goes by the bulletin as it was read, too.
    act(s.get(), "actCancel");
    recorder->clear();
    recorder->answer(QMessageBox::Yes);
    act(s.get(), "actDelete");
    EXPECT_EQ(recorder->texts(Kind::Warning), QStringList{vetra::db::DbError::rowChangedText()});
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740041")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from zk740042")), 1);
    EXPECT_EQ(team(), (Balance{2, 1, 2}));

    // Gone since A read it: A's Excluir says so, never that it deleted it.
    execSql(other, QStringLiteral("delete from exame"));
    execSql(other, QStringLiteral("delete from zk740042"));
    execSql(other, QStringLiteral("delete from zk740041"));
    ASSERT_EQ(edit(s.get(), "dbeBoletim")->text(), "10");
    recorder->clear();
    recorder->answer(QMessageBox::Yes);
    act(s.get(), "actDelete");
    EXPECT_EQ(recorder->texts(Kind::Warning), QStringList{vetra::db::DbError::rowChangedText()});
    EXPECT_TRUE(recorder->texts(Kind::Info).isEmpty());
    EXPECT_EQ(team(), (Balance{2, 1, 2}));
}

INSTANTIATE_TEST_SUITE_P(Engines, FieldBulletinJourney, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
