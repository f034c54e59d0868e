// The field exam group of the sample page: who may type exams, the lists narrowed as the user
// enters them, "NR", the exclusive second material and post-result note, the checks, and the
// exam row written inside the sample's transaction with its key and audit columns.

#include "support/CanineFixture.h"
#include "support/FocusedForRetype.h"
#include "canine_survey/FieldBulletinFixture.h"

#include "canine_survey/bulletin/FieldExamGroup.h"
#include "framework/Session.h"
#include "platform/db/Transaction.h"
#include "platform/ui/ConversionError.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbLookupCombo.h"
#include "support/Workstations.h"

#include <QLineEdit>
#include <QVBoxLayout>

using vetra::canine_survey::FieldExamGroup;
using vetra::canine_survey::SampleKey;
using vetra::test::execSql;
using vetra::test::rowsOf;
using vetra::test::scalar;
using Kind = vetra::ui::MessageService::Kind;

namespace {

const SampleKey sampleA{{3, 1000, 7}, QStringLiteral("1A7")};
const QDate collection(2026, 3, 10);

// Material 2 (whole blood) takes the rapid test DPP in district 1000; serum takes ELISA.
using vetra::test::field_bulletin::blood;
using vetra::test::field_bulletin::dpp;

class ExamGroup : public vetra::test::CanineDbTest
{
public:
    void SetUp() override
    {
        CanineDbTest::SetUp();
        logInDistrict();
        vetra::test::field_bulletin::addExamCatalogue(db(), 1000, 2000);
        addBulletin(sampleA.bulletin);
        addSample(sampleA.bulletin, sampleA.codamostra);
    }
    void TearDown() override
    {
        group = nullptr;
        host.reset();
        CanineDbTest::TearDown();
    }

    static void logInDistrict(const QString &district = QStringLiteral("1000"))
    {
        vetra::test::logIn(77, QStringLiteral("AGENTE"), district, district + QStringLiteral(" - DISTRITO"),
                           QStringLiteral("OPE"));
        vetra::framework::session().vNumInca = QStringLiteral("3");
    }

    void addExam(int id, const SampleKey &k, const QVariant &result, const QVariant &confamostra = {})
    {
        execSql(db(),
                QStringLiteral("insert into exame (Id_exame, Numinca, Numdistrito, Numboletim, Codamostra, "
                               "Id_tipo_metodo_exame, Id_lote_exame, Id_Tipo_resultado, Dtresultamostra, Id_tipo_amostra, "
                               "Inserido_por, Inseriodo_em, Confamostra) values (:id, :i, :d, :b, :c, 1, 11, :r, :dt, 2, 5, "
                               ":em, :conf)"),
                {{QStringLiteral("id"), id},
                 {QStringLiteral("i"), k.bulletin.numinca},
                 {QStringLiteral("d"), k.bulletin.numdistrito},
                 {QStringLiteral("b"), k.bulletin.numboletim},
                 {QStringLiteral("c"), k.codamostra},
                 {QStringLiteral("r"), result},
                 {QStringLiteral("dt"), collection},
                 {QStringLiteral("em"), QDateTime(QDate(2026, 3, 10), QTime(9, 0))},
                 {QStringLiteral("conf"), confamostra}});
    }

    // The group on a small page with one more field to leave it for.
    FieldExamGroup &open(vetra::db::Database *on = nullptr)
    {
        host = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(host.get());
        group = new FieldExamGroup(on ? *on : db(), vetra::framework::session(), host.get());
        outside = new QLineEdit(host.get());
        outside->setObjectName(QStringLiteral("outside"));
        layout->addWidget(group);
        layout->addWidget(outside);
        host->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(host.get()));
        // The page's first field had the focus, not a list of the group.
        outside->setFocus(Qt::OtherFocusReason);
        group->setBulletinMaterial(blood);
        return *group;
    }

    static QStringList items(QComboBox *list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->itemText(i);
        return out;
    }

    // Enters the list as the user does (its narrowing runs) and picks the item shown as text.
    static void choose(QComboBox *list, const QString &text)
    {
        list->setFocus(Qt::TabFocusReason);
        const int i = list->findText(text);
        ASSERT_GE(i, 0) << text.toStdString() << " is not offered";
        list->setCurrentIndex(i);
    }

    void leaveTo(QWidget *w) { w->setFocus(Qt::TabFocusReason); }

    // A new sample's exam typed in full: DPP, the valid batch, result and the date shown.
    void typeExam(const QString &result)
    {
        choose(group->dblMotodo, QStringLiteral("DPP"));
        choose(group->dblLote, QStringLiteral("DPP-VALIDO"));
        choose(group->dblResultado, result);
        leaveTo(outside);
    }

    void save(vetra::db::Database &on, const SampleKey &k, const QDateTime &at)
    {
        vetra::db::Transaction tx(on);
        group->write(on, k, at, 77);
        tx.commit();
        group->committed();
    }

    QVariant examValue(const QString &column, int id)
    {
        return scalar(db(), QStringLiteral("select ") + column + QStringLiteral(" from exame where Id_exame = :id"),
                      {{QStringLiteral("id"), id}});
    }

    std::unique_ptr<QWidget> host;
    FieldExamGroup *group = nullptr;
    QLineEdit *outside = nullptr;
};

TEST_P(ExamGroup, OnlyListedDistrictsTypeExamsAndOthersWriteNone)
{
    open();
    EXPECT_TRUE(group->typesExams());
    EXPECT_TRUE(group->isEnabled());
    EXPECT_EQ(group->title(), QStringLiteral("Resultado - Digitação autorizada."));

    logInDistrict(QStringLiteral("2000"));
    FieldExamGroup &other = open();
    EXPECT_FALSE(other.typesExams());
    EXPECT_FALSE(other.isEnabled());
    EXPECT_EQ(other.title(), QStringLiteral("Resultado - Digitação não autorizada."));
    other.startNew(collection);
    other.qryResultado().field(QStringLiteral("Id_tipo_metodo_exame")).setValue(dpp);
    EXPECT_TRUE(other.check());
    save(db(), {{3, 2000, 7}, QStringLiteral("2A7")}, db().serverNow());
    EXPECT_EQ(count(QStringLiteral("select count(*) from exame")), 0);
    EXPECT_TRUE(recorder->texts().isEmpty());
}

TEST_P(ExamGroup, EachCaptionNamesItsField)
{
    open();
    vetra::test::field_bulletin::expectCaptionsName(
        group, {{"Método exam.:", "dblMotodo"}, {"Lote:", "dblLote"}, {"Result.:", "dblResultado"},
                {"Data:", "dbeDataResultado"}, {"2º Mat. biológ.:", "dblSegundaColeta"},
                {"Pós-result:", "dblInformacaoPosResultado"}, {"Result. final:", "mkeResultFinal"}});
}

TEST_P(ExamGroup, ListsAreNarrowedByMaterialDistrictMethodAndExpiry)
{
    open();
    group->startNew(collection);
    EXPECT_EQ(group->dbeDataResultado->text(), QStringLiteral("10/03/2026"));

    group->dblMotodo->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(items(group->dblMotodo), QStringList{QStringLiteral("DPP")});
    group->setBulletinMaterial(1);
    leaveTo(outside);
    group->dblMotodo->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(items(group->dblMotodo), QStringList{QStringLiteral("ELISA")});
    group->setBulletinMaterial(blood);
    leaveTo(outside);
    choose(group->dblMotodo, QStringLiteral("DPP"));

    // An expired batch and a batch not released to the district are not offered.
    group->dblLote->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(items(group->dblLote), QStringList{QStringLiteral("DPP-VALIDO")});
    group->dblResultado->setFocus(Qt::TabFocusReason);
    QStringList results = items(group->dblResultado);
    results.sort();
    EXPECT_EQ(results, (QStringList{QStringLiteral("NE"), QStringLiteral("NR"), QStringLiteral("PO"), QStringLiteral("RE"),
                                    QStringLiteral("TR")}));
    EXPECT_EQ(items(group->dblSegundaColeta).size(), 2) << "the district's two materials";
}

TEST_P(ExamGroup, ABrowsedSampleShowsItsExamWithItsOwnBatch)
{
    addExam(5, sampleA, 2);
    open();
    group->load(sampleA);
    EXPECT_EQ(group->dblMotodo->currentText(), QStringLiteral("DPP"));
    EXPECT_EQ(items(group->dblLote), QStringList{QStringLiteral("DPP-VALIDO")});
    EXPECT_EQ(group->dblResultado->currentText(), QStringLiteral("PO"));
    EXPECT_EQ(group->dbeDataResultado->text(), QStringLiteral("10/03/2026"));
    // Outside editing the batch list is the district's.
    group->dblLote->setFocus(Qt::TabFocusReason);
    QStringList batches = items(group->dblLote);
    batches.sort();
    EXPECT_EQ(batches, (QStringList{QStringLiteral("DPP-VALIDO"), QStringLiteral("DPP-VENCIDO"), QStringLiteral("ELISA-VALIDO")}));

    group->load(std::nullopt);
    EXPECT_FALSE(group->qryResultado().isOpen());
    EXPECT_EQ(group->dblResultado->currentIndex(), -1);
}

TEST_P(ExamGroup, NotPerformedClearsAndDisablesTheSecondMaterialAndTheNote)
{
    open();
    group->startNew(collection);
    typeExam(QStringLiteral("PO"));
    choose(group->dblSegundaColeta, group->dblSegundaColeta->itemText(0));
    leaveTo(outside);
    ASSERT_FALSE(group->qryResultado().field(QStringLiteral("Id_tipo_amostra")).isNull());

    choose(group->dblResultado, QStringLiteral("NR"));
    leaveTo(outside);
    EXPECT_TRUE(group->qryResultado().field(QStringLiteral("Id_tipo_amostra")).isNull());
    EXPECT_TRUE(group->qryResultado().field(QStringLiteral("Id_informacaoPosResultado")).isNull());
    EXPECT_FALSE(group->dblSegundaColeta->isEnabled());
    EXPECT_FALSE(group->dblInformacaoPosResultado->isEnabled());
    EXPECT_EQ(group->mkeResultFinal->text(), QStringLiteral("NR"));
    EXPECT_TRUE(group->check());

    choose(group->dblResultado, QStringLiteral("RE"));
    leaveTo(outside);
    EXPECT_TRUE(group->dblSegundaColeta->isEnabled());
    EXPECT_TRUE(group->dblInformacaoPosResultado->isEnabled());
    EXPECT_TRUE(group->mkeResultFinal->text().isEmpty());
}

TEST_P(ExamGroup, SecondMaterialAndPostResultExcludeEachOther)
{
    open();
    group->startNew(collection);
    typeExam(QStringLiteral("PO"));
    vetra::db::Query &q = group->qryResultado();

    choose(group->dblSegundaColeta, group->dblSegundaColeta->itemText(0));
    choose(group->dblInformacaoPosResultado, QStringLiteral("FUGA"));
    leaveTo(outside);
    EXPECT_TRUE(q.field(QStringLiteral("Id_tipo_amostra")).isNull());
    EXPECT_EQ(q.field(QStringLiteral("Id_informacaoPosResultado")).asInt(), 2);

    choose(group->dblSegundaColeta, group->dblSegundaColeta->itemText(1));
    leaveTo(outside);
    EXPECT_FALSE(q.field(QStringLiteral("Id_tipo_amostra")).isNull());
    EXPECT_TRUE(q.field(QStringLiteral("Id_informacaoPosResultado")).isNull());
}

TEST_P(ExamGroup, ChecksRefuseInOrderAndFocusTheField)
{
    const QString secondOrNote = QStringLiteral("A segunda coleta ou o pós-resultado deve ser informado.");
    const struct
    {
        const char *name;
        std::function<void(ExamGroup &)> type;
        QString message; // empty: accepted
        const char *focus;
    } cases[] = {
        {"nothing", [](ExamGroup &) {}, QStringLiteral("Falta informar o método."), "dblMotodo"},
        {"method", [](ExamGroup &t) { choose(t.group->dblMotodo, QStringLiteral("DPP")); },
         QStringLiteral("Falta informar o lote."), "dblLote"},
        {"batch",
         [](ExamGroup &t) {
             choose(t.group->dblMotodo, QStringLiteral("DPP"));
             choose(t.group->dblLote, QStringLiteral("DPP-VALIDO"));
         },
         QStringLiteral("Falta informar o resultado."), "dblResultado"},
        {"no date",
         [](ExamGroup &t) {
             t.typeExam(QStringLiteral("PO"));
             t.group->dbeDataResultado->clear();
         },
         QStringLiteral("Falta informar a data do exame."), "dbeDataResultado"},
        {"PO alone", [](ExamGroup &t) { t.typeExam(QStringLiteral("PO")); }, secondOrNote, "dblSegundaColeta"},
        {"RE alone", [](ExamGroup &t) { t.typeExam(QStringLiteral("RE")); }, secondOrNote, "dblSegundaColeta"},
        {"NR alone", [](ExamGroup &t) { t.typeExam(QStringLiteral("NR")); }, {}, nullptr},
        {"RE with a note",
         [](ExamGroup &t) {
             t.typeExam(QStringLiteral("RE"));
             choose(t.group->dblInformacaoPosResultado, QStringLiteral("ÓBITO"));
         },
         {}, nullptr},
        {"PO with a second material",
         [](ExamGroup &t) {
             t.typeExam(QStringLiteral("PO"));
             choose(t.group->dblSegundaColeta, t.group->dblSegundaColeta->itemText(0));
         },
         {}, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        open();
        group->startNew(collection);
        c.type(*this);
        leaveTo(outside);
        recorder->clear();
        const bool accepted = group->check();
        EXPECT_EQ(accepted, c.message.isEmpty());
        if (c.message.isEmpty()) {
            EXPECT_TRUE(recorder->texts().isEmpty());
            continue;
        }
        ASSERT_EQ(recorder->entries().size(), 1);
        EXPECT_EQ(recorder->entries().first().kind, Kind::Info);
        EXPECT_EQ(recorder->entries().first().text, c.message);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.focus));
        EXPECT_TRUE(vetra::test::readyForRetype(QApplication::focusWidget()));
    }
}

TEST_P(ExamGroup, ADateThatIsNoDateStopsTheSaveOnTheDate)
{
    open();
    group->startNew(collection);
    typeExam(QStringLiteral("NR"));
    group->dbeDataResultado->setFocus(Qt::TabFocusReason);
    group->dbeDataResultado->setText(QStringLiteral("31/02/2026"));
    leaveTo(outside);
    EXPECT_THROW(group->check(), vetra::ui::ConversionError);
    EXPECT_EQ(QApplication::focusWidget(), group->dbeDataResultado);
    EXPECT_TRUE(vetra::test::readyForRetype(group->dbeDataResultado));
}

TEST_P(ExamGroup, ANewSampleWritesANewRowWithTheNextKeyAndTheInsertAudit)
{
    addBulletin({3, 1000, 8});
    addExam(4, {{3, 1000, 8}, QStringLiteral("1A8")}, 1);
    open();
    group->startNew(collection);
    typeExam(QStringLiteral("PO"));
    choose(group->dblSegundaColeta, group->dblSegundaColeta->itemText(0));
    leaveTo(outside);
    ASSERT_TRUE(group->check());
    const QDateTime at(QDate(2026, 3, 11), QTime(14, 30, 5));
    save(db(), sampleA, at);

    EXPECT_EQ(rowsOf(db(), QStringLiteral("select Id_exame, Numinca, Numdistrito, Numboletim, Codamostra, "
                                          "Id_tipo_metodo_exame, Id_lote_exame, Id_Tipo_resultado, Inserido_por, "
                                          "Modificado_por from exame where Codamostra = '1A7'")),
              (QList<QVariantList>{{5, 3, 1000, 7, QStringLiteral("1A7"), dpp, 11, 2, 77, QVariant()}}));
    EXPECT_TRUE(examValue(QStringLiteral("Modificado_em"), 5).isNull());
    EXPECT_EQ(vetra::db::FieldValue::toDateTime(examValue(QStringLiteral("Inseriodo_em"), 5)), at);
    EXPECT_EQ(vetra::db::FieldValue::toDate(examValue(QStringLiteral("Dtresultamostra"), 5)), collection);
    EXPECT_FALSE(group->qryResultado().isEditing());
    EXPECT_FALSE(group->qryResultado().hasPendingUpdates());
}

TEST_P(ExamGroup, AnAlteredSampleUpdatesItsRowAndLeavesTheLaboratoryColumns)
{
    addExam(5, sampleA, 2);
    open();
    group->load(sampleA);
    group->beginEdit();
    // The laboratory releases the result while the field alters the sample.
    execSql(db(), QStringLiteral("update exame set Confamostra = 'OK', Diluicao = '1:40' where Id_exame = 5"));
    choose(group->dblResultado, QStringLiteral("NE"));
    choose(group->dblInformacaoPosResultado, QStringLiteral("FUGA"));
    leaveTo(outside);
    ASSERT_TRUE(group->check());
    const QDateTime at(QDate(2026, 3, 12), QTime(8, 0));
    save(db(), sampleA, at);

    EXPECT_EQ(rowsOf(db(), QStringLiteral("select Id_exame, Id_Tipo_resultado, Id_informacaoPosResultado, Inserido_por, "
                                          "Modificado_por, Confamostra, Diluicao from exame")),
              (QList<QVariantList>{{5, 1, 2, 5, 77, QStringLiteral("OK"), QStringLiteral("1:40")}}));
    EXPECT_EQ(vetra::db::FieldValue::toDateTime(examValue(QStringLiteral("Modificado_em"), 5)), at);
    EXPECT_EQ(vetra::db::FieldValue::toDateTime(examValue(QStringLiteral("Inseriodo_em"), 5)),
              QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
}

TEST_P(ExamGroup, AnAlteredSampleWithoutAnExamGetsARowWithBothAudits)
{
    open();
    group->load(sampleA);
    group->beginEdit();
    EXPECT_EQ(group->qryResultado().state(), vetra::db::Query::State::Insert);
    group->dbeDataResultado->setFocus(Qt::TabFocusReason);
    group->dbeDataResultado->setText(QStringLiteral("12/03/2026"));
    typeExam(QStringLiteral("NR"));
    ASSERT_TRUE(group->check());
    const QDateTime at(QDate(2026, 3, 12), QTime(8, 0));
    save(db(), sampleA, at);

    EXPECT_EQ(rowsOf(db(), QStringLiteral("select Id_exame, Codamostra, Inserido_por, Modificado_por from exame")),
              (QList<QVariantList>{{1, QStringLiteral("1A7"), 77, 77}}));
    EXPECT_EQ(vetra::db::FieldValue::toDateTime(examValue(QStringLiteral("Inseriodo_em"), 1)), at);
    EXPECT_EQ(vetra::db::FieldValue::toDateTime(examValue(QStringLiteral("Modificado_em"), 1)), at);
    EXPECT_EQ(vetra::db::FieldValue::toDate(examValue(QStringLiteral("Dtresultamostra"), 1)), QDate(2026, 3, 12));
}

TEST_P(ExamGroup, ARolledBackSaveKeepsTheExamAsTypedAndSavesItLater)
{
    open();
    group->startNew(collection);
    typeExam(QStringLiteral("NR"));
    ASSERT_TRUE(group->check());
    {
        vetra::db::Transaction tx(db());
        group->write(db(), sampleA, db().serverNow(), 77);
        // The sample's own write fails after the exam's: the caller rolls back.
    }
    EXPECT_EQ(count(QStringLiteral("select count(*) from exame")), 0);
    EXPECT_TRUE(group->qryResultado().isEditing());
    EXPECT_EQ(group->dblResultado->currentText(), QStringLiteral("NR"));
    EXPECT_EQ(group->dblLote->currentText(), QStringLiteral("DPP-VALIDO"));

    save(db(), sampleA, db().serverNow());
    EXPECT_EQ(rowsOf(db(), QStringLiteral("select Id_exame, Id_Tipo_resultado, Id_lote_exame from exame")),
              (QList<QVariantList>{{1, 4, 11}}));
}

TEST_P(ExamGroup, AFailedWriteLeavesNothingAndTheRowAsTyped)
{
    open();
    group->startNew(collection);
    typeExam(QStringLiteral("NR"));
    vetra::test::refuseWrites(db(), QStringLiteral("exame"));
    {
        vetra::db::Transaction tx(db());
        EXPECT_THROW(group->write(db(), sampleA, db().serverNow(), 77), vetra::db::DbError);
    }
    EXPECT_EQ(count(QStringLiteral("select count(*) from exame")), 0);
    EXPECT_TRUE(group->qryResultado().isEditing());
    EXPECT_EQ(group->dblResultado->currentText(), QStringLiteral("NR"));
}

TEST_P(ExamGroup, TwoWorkstationsSavingExamsGetDistinctKeys)
{
    addBulletin({3, 1000, 9});
    open();
    group->startNew(collection);
    typeExam(QStringLiteral("NR"));
    ASSERT_TRUE(group->check());
    // Another workstation saves two exams and holds its transaction while this one saves.
    vetra::test::HeldNumbering other(
        testDb().params(), QStringLiteral("exame"), QStringLiteral("select max(Id_exame) from exame"), 2,
        [](vetra::db::Database &d, qint64 key) {
            execSql(d, QStringLiteral("insert into exame (Id_exame, Numinca, Numdistrito, Numboletim, Codamostra) "
                                      "values (:k, 3, 1000, 9, :c)"),
                    {{QStringLiteral("k"), key},
                     {QStringLiteral("c"), QStringLiteral("1") + QChar(u'A' + int(key) - 1) + QStringLiteral("9")}});
        });
    other.waitUntilHeld();
    other.release();
    save(db(), sampleA, db().serverNow());
    const bool waited = other.finish();
    EXPECT_EQ(rowsOf(db(), QStringLiteral("select Id_exame, Codamostra from exame order by Id_exame")),
              (QList<QVariantList>{{1, QStringLiteral("1A9")}, {2, QStringLiteral("1B9")}, {3, QStringLiteral("1A7")}}));
    if (isPostgres()) {
        EXPECT_TRUE(waited) << "the save did not wait for the other workstation";
    }
}

TEST_P(ExamGroup, TwoConnectionsNumberTheirExamsOneAfterTheOther)
{
    addBulletin({3, 1000, 9});
    addSample({3, 1000, 9}, QStringLiteral("1A9"));
    vetra::db::ConnectionParams params = testDb().params();
    vetra::db::Database second(QStringLiteral("Vetra_ZPDR_second"), params);
    open();
    group->startNew(collection);
    typeExam(QStringLiteral("NR"));
    FieldExamGroup *first = group;
    auto firstHost = std::move(host);

    open(&second);
    group->startNew(collection);
    typeExam(QStringLiteral("NR"));
    FieldExamGroup *other = group;

    group = first;
    save(db(), sampleA, db().serverNow());
    group = other;
    save(second, {{3, 1000, 9}, QStringLiteral("1A9")}, second.serverNow());
    EXPECT_EQ(rowsOf(db(), QStringLiteral("select Id_exame, Codamostra from exame order by Id_exame")),
              (QList<QVariantList>{{1, QStringLiteral("1A7")}, {2, QStringLiteral("1A9")}}));
    host.reset();
    group = nullptr;
    firstHost.reset();
}

INSTANTIATE_TEST_SUITE_P(Engines, ExamGroup, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
