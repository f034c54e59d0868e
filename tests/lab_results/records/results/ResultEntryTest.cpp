// Result entry as services, on both engines: the waiting queue, reading and finding a sample, the
// checks before a save, and the save as a table of (block states, typed results) -> rows written,
// final result and label; a failing second exam row leaves nothing; workstations numbering exams
// at once.

#include "support/CanineFixture.h"
#include "lab_results/LabIds.h"

#include "lab_intake/records/LaboratoryAccess.h"
#include "lab_results/records/results/ResultEntry.h"

#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "support/Workstations.h"

#include <set>

using vetra::canine_survey::BulletinKey;
using vetra::lab_results::BlockState;
using vetra::lab_results::ExamBlock;
using vetra::lab_results::ResultEntryRefused;
using vetra::lab_results::ResultSave;
using vetra::lab_results::SearchField;
using vetra::test::execSql;
using vetra::test::lab::dpp;
using vetra::test::lab::elisa;
using vetra::test::lab::kInca;
using vetra::test::lab::rifi;
using vetra::test::rowsOf;
using vetra::test::scalar;
namespace entryMessage = vetra::lab_results::entryMessage;

namespace {

// The user placed in every ResultSave. It shows up as i77/m77 in the exam rows and as cddigkolva
// once a save stamps the sample.
constexpr int kUser = 77;
// Seeded catalogues: result codes and their identifiers (the methods are in LabIds.h).
constexpr int ne = 1;
constexpr int po = 2;
constexpr int inconclusive = 3;
constexpr int tr = 5;

// Gives the text that a block carries as resultName for a seeded result id. Any other id becomes
// "NR".
QString nameOf(int result)
{
    switch (result) {
    case ne: return QStringLiteral("NE");
    case po: return QStringLiteral("PO");
    case inconclusive: return QStringLiteral("IN");
    case tr: return QStringLiteral("TR");
    default: return QStringLiteral("NR");
    }
}

class ResultEntry : public vetra::test::CanineDbTest
{
protected:
    // A received bulletin: protocol and laboratory code, category and material.
    void received(int district, int number, const QStringList &samples, const QVariant &numproto = 1,
                  const QVariant &codlab = QStringLiteral("K1"), const QString &category = QStringLiteral("AM"),
                  int inca = kInca)
    {
        // The bulletin is created with the given protocol and lab code. A null or blank code, or a
        // null or zero protocol, is how the queue tests make a bulletin that has not been
        // received.
        const BulletinKey k{inca, district, number};
        addBulletin(k, numproto, {}, codlab);
        // Sets the category and material 2, the material every test block uses. Category "CP" is
        // what makes readSample report a counter-proof.
        execSql(db(), QStringLiteral("update zk740041 set catboletim = :c, tipomat = 2 where numinca = :i and "
                                     "numdistrito = :d and numboletim = :b"),
                {{QStringLiteral("c"), category}, {QStringLiteral("i"), inca}, {QStringLiteral("d"), district},
                 {QStringLiteral("b"), number}});
        for (const QString &code : samples) {
            addSample(k, code);
            // Each sample is named "Cão " followed by its code, so the queue strings can be
            // predicted.
            execSql(db(), QStringLiteral("update zk740042 set nomecao = :n where numinca = :i and codamostra = :c"),
                    {{QStringLiteral("n"), QStringLiteral("Cão ") + code}, {QStringLiteral("i"), inca},
                     {QStringLiteral("c"), code}});
        }
    }
    // Inserts an exam row with a fixed id, bypassing the service. The district is derived from the
    // code by the same districtOfSample the service uses, so these rows match what a save would
    // write.
    void exam(int id, const QString &code, int bulletin, int method, int result)
    {
        execSql(db(),
                QStringLiteral("insert into exame (Id_exame, Codamostra, Numboletim, Numdistrito, Numinca, "
                               "Id_Tipo_resultado, Id_tipo_metodo_exame, Id_tipo_amostra) values (:id, :c, :b, :d, :i, "
                               ":r, :m, 2)"),
                {{QStringLiteral("id"), id}, {QStringLiteral("c"), code}, {QStringLiteral("b"), bulletin},
                 {QStringLiteral("d"), vetra::lab_results::districtOfSample(code)}, {QStringLiteral("i"), kInca},
                 {QStringLiteral("r"), result}, {QStringLiteral("m"), method}});
    }
    // Links a quality mark to an exam id. The id need not exist, which lets the read test record a
    // mark on an exam that is not among the sample's rows.
    void mark(const QString &code, int bulletin, int markId, int examId)
    {
        execSql(db(),
                QStringLiteral("insert into Exame_Tipo_qualidade_amostra (Numinca, Numdistrito, Numboletim, Codamostra, "
                               "Id_tipo_qualidade_amostra, Id_exame) values (:i, :d, :b, :c, :m, :e)"),
                {{QStringLiteral("i"), kInca}, {QStringLiteral("d"), vetra::lab_results::districtOfSample(code)},
                 {QStringLiteral("b"), bulletin}, {QStringLiteral("c"), code}, {QStringLiteral("m"), markId},
                 {QStringLiteral("e"), examId}});
    }
    void setSample(const QString &column, const QVariant &value, const QString &code)
    {
        // The column name is formatted into the SQL text, not bound, so callers pass only the
        // fixed column names used in these tests.
        execSql(db(), QStringLiteral("update zk740042 set %1 = :v where numinca = :i and codamostra = :c").arg(column),
                {{QStringLiteral("v"), value}, {QStringLiteral("i"), kInca}, {QStringLiteral("c"), code}});
    }
    QVariant sampleValue(const QString &column, const QString &code)
    {
        return scalar(db(), QStringLiteral("select %1 from zk740042 where numinca = :i and codamostra = :c").arg(column),
                      {{QStringLiteral("i"), kInca}, {QStringLiteral("c"), code}});
    }
    // The sample's exam rows as "id:method/result/modified-by", by identifier.
    QStringList exams(const QString &code)
    {
        // Null inserted-by or modified-by prints as "-", so "i77 m-" reads as inserted in this
        // save and never modified, and "i- m77" reads as a seeded row edited by the save.
        QStringList out;
        for (const QVariantList &row :
             rowsOf(db(),
                    QStringLiteral("select Id_exame, Id_tipo_metodo_exame, Id_Tipo_resultado, Inserido_por, Modificado_por "
                                   "from exame where Numinca = :i and Codamostra = :c order by Id_exame"),
                    {{QStringLiteral("i"), kInca}, {QStringLiteral("c"), code}}))
            out << QStringLiteral("%1:%2/%3 i%4 m%5")
                       .arg(row.value(0).toInt())
                       .arg(row.value(1).toInt())
                       .arg(row.value(2).toInt())
                       .arg(row.value(3).isNull() ? QStringLiteral("-") : row.value(3).toString())
                       .arg(row.value(4).isNull() ? QStringLiteral("-") : row.value(4).toString());
        return out;
    }
    // The sample's recorded marks as "mark@exam".
    QStringList marks(const QString &code)
    {
        // Ordered by mark id, so the expected lists give marks in ascending order whatever order
        // they were ticked in.
        QStringList out;
        for (const QVariantList &row :
             rowsOf(db(),
                    QStringLiteral("select Id_tipo_qualidade_amostra, Id_exame from Exame_Tipo_qualidade_amostra "
                                   "where Numinca = :i and Codamostra = :c order by Id_tipo_qualidade_amostra"),
                    {{QStringLiteral("i"), kInca}, {QStringLiteral("c"), code}}))
            out << QStringLiteral("%1@%2").arg(row.value(0).toInt()).arg(row.value(1).toInt());
        return out;
    }
    // Only state, id, method and result vary between tests. Material, date and dilution are fixed
    // so the checks can focus on what the save does with the four that vary.
    static ExamBlock block(BlockState state, const QVariant &id, int method, int result)
    {
        ExamBlock b;
        b.state = state;
        b.idExame = id;
        b.material = 2;
        b.date = QDateTime(QDate(2026, 5, 4), QTime(0, 0));
        b.method = method;
        b.result = result;
        b.resultName = nameOf(result);
        b.dilution = QStringLiteral("1:40");
        return b;
    }
    // The lab code "K1" and protocol "1" match what received() gives by default. Bulletin and
    // protocol are passed as text, the form the check messages test as missing.
    static ResultSave save(const QString &code, int bulletin, ExamBlock first, ExamBlock second)
    {
        ResultSave s;
        s.numinca = kInca;
        s.codlab = QStringLiteral("K1");
        s.numproto = QStringLiteral("1");
        s.numboletim = QString::number(bulletin);
        s.codamostra = code;
        s.user = kUser;
        s.first = std::move(first);
        s.second = std::move(second);
        return s;
    }
    QStringList queue()
    {
        QStringList out;
        for (const auto &w : vetra::lab_results::waitingSamples(db(), kInca))
            out << QStringLiteral("%1|%2|%3|%4|%5").arg(w.numdistrito).arg(w.codlab).arg(w.numboletim).arg(w.codamostra, w.nomecao);
        return out;
    }
};

// The district is the first digit of the trimmed code times 1000. " 9B12 " gives 9000, "0A5" gives
// 0, and an empty code also gives 0.
TEST(ResultEntryRules, DistrictComesFromTheFirstCharacterOfTheSampleCode)
{
    EXPECT_EQ(vetra::lab_results::districtOfSample(QStringLiteral("3A1010")), 3000);
    EXPECT_EQ(vetra::lab_results::districtOfSample(QStringLiteral(" 9B12 ")), 9000);
    EXPECT_EQ(vetra::lab_results::districtOfSample(QStringLiteral("0A5")), 0);
    EXPECT_EQ(vetra::lab_results::districtOfSample(QString()), 0);
}

TEST(ResultEntryRules, LoadedResultLineAndMessages)
{
    // With a final result, the line reads code, colon, two spaces, then "r1 + r2 = final". Without
    // one, it switches to "code : Sem Resultado final.". The messages are compared to the
    // character, including the trailing space of the last one.
    EXPECT_EQ(vetra::lab_results::loadedResultLine(QStringLiteral("3A1"), QStringLiteral("NE"), QStringLiteral("PO"),
                                                   QStringLiteral("IN")),
              QStringLiteral("3A1:  NE + PO = IN"));
    EXPECT_EQ(vetra::lab_results::loadedResultLine(QStringLiteral("3A1"), QStringLiteral("NE"), QStringLiteral("PO"), {}),
              QStringLiteral("3A1 : Sem Resultado final."));
    EXPECT_EQ(entryMessage::sampleNotFound(QStringLiteral("3A1")), QStringLiteral("Amostra 3A1 não localizada!"));
    EXPECT_EQ(entryMessage::lastOfBulletin(QStringLiteral("3A1"), QStringLiteral("101")),
              QStringLiteral("A amostra \"3A1\" é a ultima do boletim \"101\" Insira a próxima amostra. "));
}

TEST_P(ResultEntry, QueueHoldsTheReceivedUnconfirmedSamplesOfTheInquiryInTreeOrder)
{
    // Samples and bulletins are inserted out of order. The expected list runs by district, then
    // lab code, bulletin and sample code, regardless of insertion order.
    received(3000, 102, {QStringLiteral("3A1021"), QStringLiteral("3A1020")});
    received(3000, 101, {QStringLiteral("3A1010")});
    received(1000, 150, {QStringLiteral("1A1500")}, 2, QStringLiteral("K0"));
    received(3000, 110, {QStringLiteral("3A1100")}, 3, QStringLiteral("K2"));
    // Not received: no code, an empty code, no protocol, protocol 0.
    received(3000, 120, {QStringLiteral("3A1200")}, 4, QVariant());
    received(3000, 121, {QStringLiteral("3A1210")}, 4, QStringLiteral(" "));
    received(3000, 122, {QStringLiteral("3A1220")}, QVariant(), QStringLiteral("K3"));
    received(3000, 123, {QStringLiteral("3A1230")}, 0, QStringLiteral("K3"));
    // Another inquiry.
    received(3000, 101, {QStringLiteral("3A1010")}, 1, QStringLiteral("K1"), QStringLiteral("AM"), kInca + 1);
    // Released samples leave; an empty confirmation still waits, and so does a typed result.
    received(3000, 130, {QStringLiteral("3A1300"), QStringLiteral("3A1301"), QStringLiteral("3A1302")}, 5,
             QStringLiteral("K4"));
    // Only a non-empty confirmation removes a sample from the queue. An empty confirmation and a
    // typed result both leave it waiting, which 3A1301 and 3A1302 show.
    setSample(QStringLiteral("confamostra"), QStringLiteral("S"), QStringLiteral("3A1300"));
    setSample(QStringLiteral("confamostra"), QString(), QStringLiteral("3A1301"));
    setSample(QStringLiteral("resultamostra"), QStringLiteral("PO"), QStringLiteral("3A1302"));

    const QStringList expected{
        QStringLiteral("1000|K0|150|1A1500|Cão 1A1500"), QStringLiteral("3000|K1|101|3A1010|Cão 3A1010"),
        QStringLiteral("3000|K1|102|3A1020|Cão 3A1020"), QStringLiteral("3000|K1|102|3A1021|Cão 3A1021"),
        QStringLiteral("3000|K2|110|3A1100|Cão 3A1100"), QStringLiteral("3000|K4|130|3A1301|Cão 3A1301"),
        QStringLiteral("3000|K4|130|3A1302|Cão 3A1302")};
    EXPECT_EQ(queue(), expected);
    const auto all = vetra::lab_results::waitingSamples(db(), kInca);
    ASSERT_FALSE(all.isEmpty());
    EXPECT_EQ(all.first().districtDescription, QStringLiteral("1000 - D. S. NORTE"));
    // An inquiry with no bulletins gives an empty queue rather than an error.
    EXPECT_TRUE(vetra::lab_results::waitingSamples(db(), 99).isEmpty());
}

TEST_P(ResultEntry, QueueAfterSavesKeepsSavedSamplesUntilReleased)
{
    received(3000, 101, {QStringLiteral("3A1010"), QStringLiteral("3A1011")});
    // The save writes exams and a result but no confirmation. Both samples still wait until
    // confamostra is set by hand.
    vetra::lab_results::saveResult(db(), save(QStringLiteral("3A1010"), 101, block(BlockState::New, {}, dpp, ne),
                                              block(BlockState::New, {}, elisa, ne)));
    EXPECT_EQ(queue().size(), 2);
    setSample(QStringLiteral("confamostra"), QStringLiteral("S"), QStringLiteral("3A1010"));
    EXPECT_EQ(queue(), QStringList{QStringLiteral("3000|K1|101|3A1011|Cão 3A1011")});
}

TEST_P(ResultEntry, FindsTheFirstWaitingSampleBySearchField)
{
    // Bulletin 102 of protocol 7 is inserted first, but 3A1020 is found before 3A1021. Bulletin
    // 101 of district 3000 is released, and bulletin 140 has no lab code, so neither can be found.
    received(3000, 102, {QStringLiteral("3A1021"), QStringLiteral("3A1020")}, 7, QStringLiteral("K1"));
    received(1000, 101, {QStringLiteral("1A1010")}, 8, QStringLiteral("K0"));
    received(3000, 101, {QStringLiteral("3A1010")}, 7, QStringLiteral("K1"));
    received(3000, 140, {QStringLiteral("3A1400")}, 9, QVariant());
    setSample(QStringLiteral("confamostra"), QStringLiteral("S"), QStringLiteral("3A1010"));

    struct Case
    {
        SearchField field;
        QString typed;
        QString code; // empty: none found
        int bulletin;
    };
    // Lab code and sample code match regardless of case ("k0", "3a1021"). A protocol that is not a
    // number, a blank code and a released sample all find nothing.
    const Case cases[] = {
        {SearchField::LabCode, QStringLiteral("K1"), QStringLiteral("3A1020"), 102},
        {SearchField::LabCode, QStringLiteral("k0"), QStringLiteral("1A1010"), 101},
        {SearchField::LabCode, QStringLiteral("K9"), {}, 0},
        {SearchField::Protocol, QStringLiteral("7"), QStringLiteral("3A1020"), 102},
        {SearchField::Protocol, QStringLiteral("8"), QStringLiteral("1A1010"), 101},
        {SearchField::Protocol, QStringLiteral("9"), {}, 0},
        {SearchField::Protocol, QStringLiteral("x"), {}, 0},
        // Bulletin 101 of district 3000 is released; the one of district 1000 still waits.
        {SearchField::Bulletin, QStringLiteral("101"), QStringLiteral("1A1010"), 101},
        {SearchField::Bulletin, QStringLiteral("140"), {}, 0},
        {SearchField::SampleCode, QStringLiteral("3a1021"), QStringLiteral("3A1021"), 102},
        {SearchField::SampleCode, QStringLiteral("3A1010"), {}, 0},
        {SearchField::SampleCode, QStringLiteral(" "), {}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(int(c.field)).arg(c.typed).toStdString());
        const auto found = vetra::lab_results::findWaitingSample(db(), kInca, c.field, c.typed);
        // An ASSERT inside the loop ends the whole test at the first mismatch, so the cases after
        // it do not run.
        ASSERT_EQ(found.has_value(), !c.code.isEmpty());
        if (found) {
            EXPECT_EQ(found->codamostra, c.code);
            EXPECT_EQ(found->numboletim, c.bulletin);
            EXPECT_FALSE(found->codlab.isEmpty());
            EXPECT_FALSE(found->numproto.isNull());
        }
    }
}

TEST_P(ResultEntry, ReadingASampleGivesItsBulletinFlagsExamsAndMarksOfTheSecondExam)
{
    received(3000, 101, {QStringLiteral("3A1010")}, 4, QStringLiteral("K1"), QStringLiteral("CP"));
    // Inserted with id 31 before id 12. readSample must return them by id, so exam 12 comes first.
    exam(31, QStringLiteral("3A1010"), 101, elisa, po);
    exam(12, QStringLiteral("3A1010"), 101, dpp, ne);
    // Marks recorded on exam 31, the second exam by id, are shown. The one on exam 20, which is
    // not one of the sample's rows, is not.
    mark(QStringLiteral("3A1010"), 101, 2, 31);
    mark(QStringLiteral("3A1010"), 101, 3, 31);
    // Recorded with an older second exam: not shown.
    mark(QStringLiteral("3A1010"), 101, 4, 20);
    // The flags are stored as the text "1" and "0" and come back as booleans. The final-result
    // column comes back as the reference "2".
    setSample(QStringLiteral("LabSemComAmostra"), QStringLiteral("1"), QStringLiteral("3A1010"));
    setSample(QStringLiteral("LabAmostraDevolvida"), QStringLiteral("0"), QStringLiteral("3A1010"));
    setSample(QStringLiteral("VELDO_resultado_final"), QStringLiteral("2"), QStringLiteral("3A1010"));
    setSample(QStringLiteral("resultamostra"), QStringLiteral("IN"), QStringLiteral("3A1010"));

    // The code is given in lower case with a trailing space and still resolves to 3A1010.
    const auto s = vetra::lab_results::readSample(db(), kInca, QStringLiteral("3a1010 "));
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->codamostra, QStringLiteral("3A1010"));
    EXPECT_EQ(s->numdistrito, 3000);
    EXPECT_EQ(s->numboletim, 101);
    EXPECT_EQ(s->numproto.toInt(), 4);
    EXPECT_EQ(s->codlab, QStringLiteral("K1"));
    EXPECT_TRUE(s->isCounterProof());
    EXPECT_EQ(s->tipomat.toInt(), 2);
    EXPECT_EQ(s->reference, QStringLiteral("2"));
    EXPECT_TRUE(s->withoutMaterial);
    EXPECT_FALSE(s->returned);
    EXPECT_EQ(s->resultamostra, QStringLiteral("IN"));
    ASSERT_EQ(s->exams.size(), 2);
    EXPECT_EQ(s->exams[0].idExame, 12);
    EXPECT_EQ(s->exams[0].resultName, QStringLiteral("NE"));
    EXPECT_EQ(s->exams[1].idExame, 31);
    EXPECT_EQ(s->exams[1].method.toInt(), elisa);
    EXPECT_EQ(s->marks, (QList<int>{2, 3}));

    EXPECT_FALSE(vetra::lab_results::readSample(db(), kInca, QStringLiteral("3A9999")).has_value());
    // The same code under another inquiry is not found, so the read is scoped by inquiry as well
    // as code.
    EXPECT_FALSE(vetra::lab_results::readSample(db(), kInca + 1, QStringLiteral("3A1010")).has_value());
}

TEST_P(ResultEntry, ChoiceListsFollowMaterialAndMethod)
{
    // Two batches for method id 2, one released and one blocked, and one released batch for method
    // id 1. These show the released-only filter and the ordering by batch number.
    execSql(db(), QStringLiteral("insert into lote_exame (Id_lote_exame, Numero_lote, id_tipo_metodo_exame, ind_inativo) "
                                 "values (1, 'L-B', 2, 'LIBERADO'), (2, 'L-A', 2, 'BLOQUEADO'), (3, 'L-C', 1, 'LIBERADO')"));
    auto texts = [](const QList<vetra::lab_results::Choice> &choices) {
        QStringList out;
        for (const auto &c : choices)
            out << c.text;
        return out;
    };
    // Methods depend on the material id. An unknown material or a null one gives an empty list
    // rather than every method.
    EXPECT_EQ(texts(vetra::lab_results::methodChoices(db(), 1)), (QStringList{QStringLiteral("ELISA"), QStringLiteral("RIFI")}));
    EXPECT_EQ(texts(vetra::lab_results::methodChoices(db(), 2)), QStringList{QStringLiteral("DPP")});
    EXPECT_TRUE(vetra::lab_results::methodChoices(db(), 4).isEmpty());
    EXPECT_TRUE(vetra::lab_results::methodChoices(db(), QVariant()).isEmpty());
    EXPECT_EQ(texts(vetra::lab_results::resultChoices(db(), dpp)),
              (QStringList{QStringLiteral("NE"), QStringLiteral("PO"), QStringLiteral("TR")}));
    EXPECT_TRUE(vetra::lab_results::resultChoices(db(), QVariant()).isEmpty());
    // The flag limits the list to released batches. Without it, the blocked L-A appears too, ahead
    // of L-B although it was inserted after.
    EXPECT_EQ(texts(vetra::lab_results::batchChoices(db(), elisa, true)), QStringList{QStringLiteral("L-B")});
    EXPECT_EQ(texts(vetra::lab_results::batchChoices(db(), elisa, false)),
              (QStringList{QStringLiteral("L-A"), QStringLiteral("L-B")}));
    EXPECT_TRUE(vetra::lab_results::batchChoices(db(), rifi, true).isEmpty());
    const auto marks = vetra::lab_results::qualityMarkChoices(db());
    ASSERT_FALSE(marks.isEmpty());
    EXPECT_EQ(marks.first().text, QStringLiteral("NDN"));
    EXPECT_EQ(vetra::lab_results::resultCodeId(db(), QStringLiteral("TR")).toInt(), tr);
    // An unknown result text gives a null id, not zero.
    EXPECT_TRUE(vetra::lab_results::resultCodeId(db(), QStringLiteral("ZZ")).isNull());
    const auto refs = vetra::lab_results::referenceChoices(db());
    ASSERT_GE(refs.size(), 4);
    EXPECT_EQ(refs[0].text, QStringLiteral("NE - Negativo"));
}

TEST_P(ResultEntry, ChecksStopTheSaveWithTheFirstFailingMessageAndWriteNothing)
{
    received(3000, 101, {QStringLiteral("3A1010")});
    // The blocked batch L-DPP belongs to method id 1 and L-ELISA to method id 2. The check accepts
    // a batch of the block's method whether or not it is released.
    execSql(db(), QStringLiteral("insert into lote_exame (Id_lote_exame, Numero_lote, id_tipo_metodo_exame, ind_inativo) "
                                 "values (1, 'L-DPP', 1, 'BLOQUEADO'), (2, 'L-ELISA', 2, 'LIBERADO')"));
    const ResultSave valid = save(QStringLiteral("3A1010"), 101, block(BlockState::New, {}, dpp, ne),
                                  block(BlockState::New, {}, elisa, ne));
    struct Case
    {
        const char *what;
        std::function<void(ResultSave &)> change;
        QString message;
    };
    // The checks run in a fixed order: reference, lab code, protocol, bulletin, sample, then
    // batches. Several cases also break the next field, to show that only the first failure is
    // reported. A batch message gives the block number and the batch's number, or its raw id when
    // the batch is unknown.
    const Case cases[] = {
        {"valid", [](ResultSave &) {}, {}},
        {"reference shown, none chosen", [](ResultSave &s) { s.referenceShown = true; }, entryMessage::missingReference},
        {"reference shown, unknown", [](ResultSave &s) { s.referenceShown = true; s.reference = 99; }, entryMessage::invalidReference},
        {"reference shown, valid", [](ResultSave &s) { s.referenceShown = true; s.reference = 2; }, {}},
        // The reference comes before everything else.
        {"reference and code missing", [](ResultSave &s) { s.referenceShown = true; s.codlab.clear(); }, entryMessage::missingReference},
        {"reference hidden, ignored", [](ResultSave &s) { s.reference = 99; }, {}},
        {"no lab code", [](ResultSave &s) { s.codlab = QStringLiteral("  "); s.numproto.clear(); }, entryMessage::missingLabCode},
        {"no protocol", [](ResultSave &s) { s.numproto.clear(); s.numboletim.clear(); }, entryMessage::missingProtocol},
        {"no bulletin", [](ResultSave &s) { s.numboletim.clear(); s.codamostra.clear(); }, entryMessage::missingBulletin},
        {"no sample", [](ResultSave &s) { s.codamostra.clear(); }, entryMessage::missingSample},
        // A batch goes with its method, released or not; only blocks to be written are checked.
        {"batches of the methods", [](ResultSave &s) { s.first.batch = 1; s.second.batch = 2; }, {}},
        {"first batch of another method", [](ResultSave &s) { s.first.batch = 2; s.second.batch = 1; },
         entryMessage::batchNotOfMethod(1, QStringLiteral("L-ELISA"))},
        {"second batch without method",
         [](ResultSave &s) { s.second.state = BlockState::Edit; s.second.idExame = 9; s.second.method = QVariant(); s.second.batch = 2; },
         entryMessage::batchNotOfMethod(2, QStringLiteral("L-ELISA"))},
        {"second batch unknown", [](ResultSave &s) { s.second.batch = 99; }, entryMessage::batchNotOfMethod(2, QStringLiteral("99"))},
        {"browsed block not written", [](ResultSave &s) { s.first.state = BlockState::Browse; s.first.batch = 2; }, {}},
        {"sample before batch", [](ResultSave &s) { s.codamostra.clear(); s.first.batch = 2; }, entryMessage::missingSample},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a copy of the valid save, so one case's change cannot carry into
        // the next.
        ResultSave s = valid;
        c.change(s);
        EXPECT_EQ(vetra::lab_results::saveCheckMessage(db(), s), c.message);
        // Passing cases are not saved. This keeps the exame table empty, so the zero-row check of
        // every later refused case still holds.
        if (c.message.isEmpty())
            continue;
        // saveResult must refuse with the same message that saveCheckMessage returned, thrown as
        // ResultEntryRefused. Returning normally counts as a failure.
        try {
            vetra::lab_results::saveResult(db(), s);
            ADD_FAILURE() << "saved";
        } catch (const ResultEntryRefused &e) {
            EXPECT_EQ(e.message(), c.message);
        }
        EXPECT_EQ(count(QStringLiteral("select count(*) from exame")), 0);
        EXPECT_TRUE(sampleValue(QStringLiteral("VELDO_resultado_final"), QStringLiteral("3A1010")).isNull());
    }
}

TEST_P(ResultEntry, SaveWritesTheBlocksMarksFlagsAndFinalResult)
{
    const QString code = QStringLiteral("3A1010");
    received(3000, 101, {code});
    // Numbers taken by another sample: new exams continue after them.
    received(3000, 102, {QStringLiteral("3A1020")});
    exam(40, QStringLiteral("3A1020"), 102, dpp, ne);

    struct Case
    {
        const char *what;
        QList<std::pair<int, int>> stored; // (method, result) of the sample's existing rows, ids 50, 51, ...
        BlockState firstState;
        std::pair<int, int> first;
        BlockState secondState;
        std::pair<int, int> second;
        QString previous; // resultamostra before the save
        QList<int> ticked;
        QStringList rows;   // the sample's exam rows afterwards
        QString final;      // resultamostra afterwards
        QString label;
        bool stamped;       // dtresultamostra and cddigkolva written
        QStringList marks;  // afterwards; the sample starts with mark 5 on exam 51
    };
    const QString unforeseen = QStringLiteral(" : Resultado não previsto.");
    // Only the ordered pair of methods with its results selects a rule. Reversing the methods
    // finds none, and then the previous result stays, empty if there was none. Three stored rows
    // with Browse blocks write no exam row. Marks are replaced by the ticked ones only when rows
    // are written. The sample is stamped unless nothing is written and no rule matches.
    const Case cases[] = {
        {"first save of both", {}, BlockState::New, {dpp, ne}, BlockState::New, {elisa, po}, {}, {2, 3},
         {QStringLiteral("41:1/1 i77 m-"), QStringLiteral("42:2/2 i77 m-")}, QStringLiteral("IN"),
         QStringLiteral("NE + PO : IN"), true, {QStringLiteral("2@42"), QStringLiteral("3@42")}},
        {"no rule for the reversed pair keeps the previous result", {}, BlockState::New, {elisa, ne}, BlockState::New,
         {dpp, ne}, QStringLiteral("PO"), {},
         {QStringLiteral("41:2/1 i77 m-"), QStringLiteral("42:1/1 i77 m-")}, QStringLiteral("PO"),
         QStringLiteral("NE + NE") + unforeseen, true, {}},
        {"no rule on a first save leaves it empty", {}, BlockState::New, {dpp, po}, BlockState::New, {rifi, po}, {}, {1},
         {QStringLiteral("41:1/2 i77 m-"), QStringLiteral("42:3/2 i77 m-")}, QString(),
         QStringLiteral("PO + PO") + unforeseen, true, {QStringLiteral("1@42")}},
        {"one stored exam edited, the second new", {{dpp, po}}, BlockState::Edit, {dpp, po}, BlockState::New,
         {elisa, po}, {}, {},
         {QStringLiteral("50:1/2 i- m77"), QStringLiteral("51:2/2 i77 m-")}, QStringLiteral("PO"),
         QStringLiteral("PO + PO : PO"), true, {}},
        {"two stored exams edited to technique not performed", {{dpp, ne}, {elisa, ne}}, BlockState::Edit, {dpp, tr},
         BlockState::Edit, {elisa, tr}, QStringLiteral("NE"), {4},
         {QStringLiteral("50:1/5 i- m77"), QStringLiteral("51:2/5 i- m77")}, QStringLiteral("NA"),
         QStringLiteral("TR + TR : NA"), true, {QStringLiteral("4@51")}},
        {"three stored exams: no exam row is written", {{dpp, ne}, {elisa, po}, {elisa, ne}}, BlockState::Browse,
         {dpp, ne}, BlockState::Browse, {elisa, po}, {}, {2},
         {QStringLiteral("50:1/1 i- m-"), QStringLiteral("51:2/2 i- m-"), QStringLiteral("52:2/1 i- m-")},
         QStringLiteral("IN"), QStringLiteral("NE + PO : IN"), true, {QStringLiteral("5@51")}},
        {"three stored exams without a rule: nothing but the reference", {{dpp, ne}, {rifi, po}, {elisa, ne}},
         BlockState::Browse, {dpp, ne}, BlockState::Browse, {rifi, po}, QStringLiteral("PO"), {},
         {QStringLiteral("50:1/1 i- m-"), QStringLiteral("51:3/2 i- m-"), QStringLiteral("52:2/1 i- m-")},
         QStringLiteral("PO"), QStringLiteral("NE + PO") + unforeseen, false, {QStringLiteral("5@51")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case's setup and save run inside a transaction that is rolled back at the end.
        // Every case therefore starts from the two received bulletins and exam 40 only.
        vetra::db::Transaction around(db());
        for (int i = 0; i < c.stored.size(); ++i)
            exam(50 + i, code, 101, c.stored[i].first, c.stored[i].second);
        // Mark 5 on exam 51 is present before every save. Where it survives, the save left the
        // marks alone; where it is gone, the ticked marks replaced it.
        mark(code, 101, 5, 51);
        setSample(QStringLiteral("resultamostra"), c.previous.isEmpty() ? QVariant() : QVariant(c.previous), code);
        // A New first block carries id 7 when nothing is stored, and the written row still gets
        // 41. The id of a New block does not decide the id written.
        ResultSave s = save(code, 101,
                            block(c.firstState, c.stored.size() > 0 ? QVariant(50) : QVariant(7), c.first.first, c.first.second),
                            block(c.secondState, c.stored.size() > 1 ? QVariant(51) : QVariant(), c.second.first,
                                  c.second.second));
        s.marks = c.ticked;
        // Without material set with returned left false, so the flags read "1" and "0", but only
        // when blocks are written. Browse blocks leave them null.
        s.withoutMaterial = true;
        const auto saved = vetra::lab_results::saveResult(db(), s);

        EXPECT_EQ(exams(code), c.rows);
        EXPECT_EQ(sampleValue(QStringLiteral("resultamostra"), code).toString().trimmed(), c.final);
        EXPECT_EQ(saved.label, c.label);
        EXPECT_TRUE(saved.looked);
        // A matched rule and a label without the unforeseen suffix go together in every case.
        EXPECT_EQ(saved.final.matched, !c.label.endsWith(unforeseen));
        EXPECT_EQ(!sampleValue(QStringLiteral("dtresultamostra"), code).isNull(), c.stamped);
        // cddigkolva is read with toInt, so a null column counts as 0, the value expected when not
        // stamped.
        EXPECT_EQ(sampleValue(QStringLiteral("cddigkolva"), code).toInt(), c.stamped ? kUser : 0);
        EXPECT_EQ(marks(code), c.marks);
        const bool wrote = c.firstState != BlockState::Browse;
        EXPECT_EQ(saved.firstWritten, wrote);
        EXPECT_EQ(saved.secondWritten, wrote);
        EXPECT_EQ(sampleValue(QStringLiteral("LabSemComAmostra"), code).toString(), wrote ? QStringLiteral("1") : QString());
        EXPECT_EQ(sampleValue(QStringLiteral("LabAmostraDevolvida"), code).toString(), wrote ? QStringLiteral("0") : QString());
        // The reference is written in every case, even when nothing else is. A save that is not a
        // counter-proof always writes 4.
        EXPECT_EQ(sampleValue(QStringLiteral("VELDO_resultado_final"), code).toString(), QStringLiteral("4"));
        const QStringList rows = exams(code);
        // firstId and secondId are the ids of the first two rows by id. With three stored rows,
        // these are 50 and 51, not the third.
        EXPECT_EQ(saved.firstId.toInt(), rows.value(0).section(QLatin1Char(':'), 0, 0).toInt());
        EXPECT_EQ(saved.secondId.toInt(), rows.value(1).section(QLatin1Char(':'), 0, 0).toInt());
        // Audit and result dates are the server's time of this save.
        if (wrote) {
            const QVariant inserted = scalar(db(), QStringLiteral("select max(coalesce(Inseriodo_em, Modificado_em)) from exame "
                                                                  "where Codamostra = :c"),
                                             {{QStringLiteral("c"), code}});
            EXPECT_FALSE(inserted.isNull());
        }
        around.rollback();
    }
}

// The counter-proof writes the chosen reference 2. The other sample also sets reference 2, but
// since it was not shown, 4 is written.
TEST_P(ResultEntry, CounterProofWritesTheChosenReferenceAndOthersWriteFour)
{
    received(3000, 101, {QStringLiteral("3A1010")}, 1, QStringLiteral("K1"), QStringLiteral("CP"));
    received(3000, 102, {QStringLiteral("3A1020")});
    ResultSave cp = save(QStringLiteral("3A1010"), 101, block(BlockState::New, {}, dpp, ne), block(BlockState::New, {}, elisa, ne));
    cp.referenceShown = true;
    cp.reference = 2;
    vetra::lab_results::saveResult(db(), cp);
    EXPECT_EQ(sampleValue(QStringLiteral("VELDO_resultado_final"), QStringLiteral("3A1010")).toString(), QStringLiteral("2"));
    ResultSave other = save(QStringLiteral("3A1020"), 102, block(BlockState::New, {}, dpp, ne), block(BlockState::New, {}, elisa, ne));
    other.reference = 2; // hidden: ignored
    other.returned = true;
    vetra::lab_results::saveResult(db(), other);
    EXPECT_EQ(sampleValue(QStringLiteral("VELDO_resultado_final"), QStringLiteral("3A1020")).toString(), QStringLiteral("4"));
    EXPECT_EQ(sampleValue(QStringLiteral("LabAmostraDevolvida"), QStringLiteral("3A1020")).toString(), QStringLiteral("1"));
    EXPECT_EQ(sampleValue(QStringLiteral("LabSemComAmostra"), QStringLiteral("3A1020")).toString(), QStringLiteral("0"));
}

TEST_P(ResultEntry, SavingTwiceKeepsTheExamIdsAndTheResult)
{
    const QString code = QStringLiteral("3A1010");
    received(3000, 101, {code});
    // The New first block carries id 1, which the save does not use. The ids the rows actually got
    // are read back below.
    ResultSave s = save(code, 101, block(BlockState::New, 1, dpp, po), block(BlockState::New, {}, elisa, po));
    s.marks = {3};
    const auto once = vetra::lab_results::saveResult(db(), s);
    const QStringList rows = exams(code);
    ASSERT_EQ(rows.size(), 2);

    // Loaded again, both rows are edited.
    const auto loaded = vetra::lab_results::readSample(db(), kInca, code);
    ASSERT_TRUE(loaded.has_value());
    ASSERT_EQ(loaded->exams.size(), 2);
    EXPECT_EQ(loaded->marks, QList<int>{3});
    // Both rows are edited with the ids that readSample returned. The ids stay the same, no third
    // row appears, and mark 3 moves to the second exam's id.
    s.first = block(BlockState::Edit, loaded->exams[0].idExame, dpp, po);
    s.second = block(BlockState::Edit, loaded->exams[1].idExame, elisa, po);
    const auto twice = vetra::lab_results::saveResult(db(), s);
    EXPECT_EQ(twice.firstId, once.firstId);
    EXPECT_EQ(twice.secondId, once.secondId);
    EXPECT_EQ(twice.label, once.label);
    EXPECT_EQ(sampleValue(QStringLiteral("resultamostra"), code).toString(), QStringLiteral("PO"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from exame")), 2);
    EXPECT_EQ(marks(code), QStringList{QStringLiteral("3@%1").arg(once.secondId.toInt())});

    // Saved again without loading: the blocks browse their rows, the rule runs again.
    s.first.state = BlockState::Browse;
    s.second.state = BlockState::Browse;
    const auto again = vetra::lab_results::saveResult(db(), s);
    EXPECT_FALSE(again.firstWritten);
    EXPECT_FALSE(again.secondWritten);
    EXPECT_EQ(again.label, QStringLiteral("PO + PO : PO"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from exame")), 2);
}

TEST_P(ResultEntry, AFailingSecondExamRowLeavesNothingWritten)
{
    const QString code = QStringLiteral("3A1010");
    received(3000, 101, {code});
    exam(50, code, 101, dpp, ne);
    mark(code, 101, 5, 50);
    setSample(QStringLiteral("resultamostra"), QStringLiteral("NE"), code);

    // Refuses the insert of a sample's exam when the sample already has one: the second of a
    // sample whose two rows are both new.
    const QString sqliteSecond = QStringLiteral(
        "CREATE TRIGGER exame_segundo BEFORE INSERT ON exame WHEN (SELECT count(*) FROM exame WHERE "
        "Codamostra = NEW.Codamostra AND Numinca = NEW.Numinca) >= 1 BEGIN SELECT RAISE(ABORT, 'recusado'); END");
    // Postgres needs a function plus a trigger that calls it, while SQLite takes the condition
    // inline with RAISE(ABORT).
    const QString pgSecond = QStringLiteral(
        "CREATE FUNCTION exame_segundo() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN IF EXISTS (SELECT 1 FROM exame "
        "WHERE Codamostra = NEW.Codamostra AND Numinca = NEW.Numinca) THEN RAISE EXCEPTION 'recusado'; END IF; "
        "RETURN NEW; END $$");
    // The first pass refuses writes to exame and edits stored exam 50. The second pass deletes the
    // rows so both blocks are new, and the trigger lets the first insert through and refuses the
    // second. The failure therefore comes after one row was already written.
    for (const bool firstStored : {true, false}) {
        SCOPED_TRACE(firstStored ? "first stored, second new" : "both new");
        // Only the exam rows are deleted. Mark 5 on exam 50 stays, which is why both passes expect
        // "5@50" afterwards.
        if (!firstStored)
            execSql(db(), QStringLiteral("delete from exame"));
        if (firstStored)
            vetra::test::refuseWrites(db(), QStringLiteral("exame"));
        else if (isPostgres()) {
            db().execDirect(pgSecond);
            db().execDirect(QStringLiteral("CREATE TRIGGER exame_segundo BEFORE INSERT ON exame FOR EACH ROW "
                                           "EXECUTE FUNCTION exame_segundo()"));
        }
        else
            db().execDirect(sqliteSecond);

        ResultSave s = save(code, 101, block(firstStored ? BlockState::Edit : BlockState::New, firstStored ? QVariant(50) : QVariant(),
                                             dpp, po),
                            block(BlockState::New, {}, elisa, po));
        s.marks = {2};
        s.returned = true;
        // A database refusal surfaces as DbError, not as ResultEntryRefused, which is kept for
        // check failures.
        EXPECT_THROW(vetra::lab_results::saveResult(db(), s), vetra::db::DbError);

        // None of the save remains: no new or changed exam row, the old mark, result NE, and no
        // stamp, flag or reference. This includes the row the trigger let through in the second
        // pass.
        EXPECT_EQ(exams(code), firstStored ? QStringList{QStringLiteral("50:1/1 i- m-")} : QStringList{});
        EXPECT_EQ(marks(code), QStringList{QStringLiteral("5@50")});
        EXPECT_EQ(sampleValue(QStringLiteral("resultamostra"), code).toString(), QStringLiteral("NE"));
        EXPECT_TRUE(sampleValue(QStringLiteral("dtresultamostra"), code).isNull());
        EXPECT_TRUE(sampleValue(QStringLiteral("cddigkolva"), code).isNull());
        EXPECT_TRUE(sampleValue(QStringLiteral("LabAmostraDevolvida"), code).isNull());
        EXPECT_TRUE(sampleValue(QStringLiteral("VELDO_resultado_final"), code).isNull());
        EXPECT_FALSE(db().inTransaction());

        // Each pass undoes its own refusal, so the next pass and the next test get a writable
        // exame table.
        if (firstStored) {
            vetra::test::allowWrites(db(), QStringLiteral("exame"));
        } else if (isPostgres()) {
            db().execDirect(QStringLiteral("DROP TRIGGER exame_segundo ON exame"));
            db().execDirect(QStringLiteral("DROP FUNCTION exame_segundo()"));
        } else {
            db().execDirect(QStringLiteral("DROP TRIGGER exame_segundo"));
        }
    }
}

TEST_P(ResultEntry, ADistrictUserMayNotSave)
{
    received(3000, 101, {QStringLiteral("3A1010")});
    // Logs in as a district user. The save refuses with the laboratory-only message from
    // lab_intake and writes neither exams nor the reference.
    vetra::test::logIn(88, QStringLiteral("DISTRITO"), QStringLiteral("3000"), QStringLiteral("3000 - D. S. LESTE"));
    try {
        vetra::lab_results::saveResult(db(), save(QStringLiteral("3A1010"), 101, block(BlockState::New, {}, dpp, ne),
                                                  block(BlockState::New, {}, elisa, ne)));
        ADD_FAILURE() << "saved";
    } catch (const ResultEntryRefused &e) {
        EXPECT_EQ(e.message(), vetra::lab_intake::laboratoryOnlyMessage);
    }
    EXPECT_EQ(count(QStringLiteral("select count(*) from exame")), 0);
    EXPECT_TRUE(sampleValue(QStringLiteral("VELDO_resultado_final"), QStringLiteral("3A1010")).isNull());
}

TEST_P(ResultEntry, WorkstationsSavingNewExamsAtOnceGetDistinctIds)
{
    constexpr int stations = 3;
    constexpr int perStation = 4;
    for (int s = 0; s < stations; ++s) {
        QStringList codes;
        for (int i = 0; i < perStation; ++i)
            codes << QStringLiteral("3%1%2").arg(QChar(u'A' + s)).arg(100 + i);
        received(3000, 200 + s, codes);
    }
    vetra::test::Workstations ws(testDb().params(), stations);
    ws.start([&](vetra::db::Database &conn, int index) {
        for (int i = 0; i < perStation; ++i) {
            const QString code = QStringLiteral("3%1%2").arg(QChar(u'A' + index)).arg(100 + i);
            // Both blocks carry id 1. Twenty-four distinct ids afterwards show that the service
            // assigns ids itself, even when stations save at the same time.
            vetra::lab_results::saveResult(conn, save(code, 200 + index, block(BlockState::New, 1, dpp, ne),
                                                      block(BlockState::New, 1, elisa, po)));
        }
    });
    ws.finish();
    const QList<QVariantList> rows = rowsOf(db(), QStringLiteral("select Id_exame, Codamostra from exame order by Id_exame"));
    ASSERT_EQ(rows.size(), stations * perStation * 2);
    std::set<int> ids;
    for (const QVariantList &row : rows)
        ids.insert(row.value(0).toInt());
    // A set of ids as large as the row count means no two concurrent saves got the same id.
    EXPECT_EQ(int(ids.size()), stations * perStation * 2);
    // Each sample's two exams: the first (lower id) made with the first method.
    for (int s = 0; s < stations; ++s)
        for (int i = 0; i < perStation; ++i) {
            const QString code = QStringLiteral("3%1%2").arg(QChar(u'A' + s)).arg(100 + i);
            const QStringList e = exams(code);
            ASSERT_EQ(e.size(), 2) << code.toStdString();
            // Within each sample, the lower id holds the first block's method and result. Each
            // save therefore numbers its own two rows in block order, even when other stations
            // insert between them.
            EXPECT_TRUE(e[0].contains(QStringLiteral(":1/1"))) << e[0].toStdString();
            EXPECT_TRUE(e[1].contains(QStringLiteral(":2/2"))) << e[1].toStdString();
            // Every sample gets IN, the result the rule gave for NE then PO in the first case of
            // the save table.
            EXPECT_EQ(sampleValue(QStringLiteral("resultamostra"), code).toString(), QStringLiteral("IN"));
        }
}

INSTANTIATE_TEST_SUITE_P(Engines, ResultEntry, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
