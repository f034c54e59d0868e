// The laboratory report of a dog over a real database, on both engines: what each page reads for
// the keys it is handed and the text rules of its lines, through the page model the preview paints.

#include "support/CanineFixture.h"
#include "lab_results/LabIds.h"

#include "framework/HandOver.h"
#include "framework/ScreenRegistry.h"
#include "framework/Session.h"
#include "lab_results/laudo/LaudoScreens.h"
#include "lab_results/laudo/TfrmLaudoLaboratorio.h"
#include "lab_results/records/laudo/Laudo.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/Render.h"
#include "platform/report/TextFit.h"
#include "support/PrintedValues.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using vetra::canine_survey::BulletinKey;
using vetra::lab_results::LaudoRequest;
using vetra::lab_results::LaudoSample;
using vetra::report::PageItem;
using vetra::report::PageModel;
using vetra::test::execSql;
using vetra::test::lab::kDistrict;
using vetra::test::lab::kInca;

namespace {

// Staff row with nridedis 0 and Distrito 10. Its signature is stored under (kReleaser, 0), and the
// page prints its name, title and signature.
constexpr int kReleaser = 9100;    // laboratory staff row (Distrito 10)
// Staff row in kDistrict with Distrito 3. Releasing through it must print no name, title or
// signature, even though it has a signature picture.
constexpr int kDistrictUser = 3001; // a district's staff row, not the laboratory's
// signaturesOn counts only images of exactly this size. That is how it tells signatures apart from
// the page's other images, which the no-signature cases expect not to be counted.
const QSize signatureSize(60, 20);

// White 60x20 image with a jagged black line for x = 5..54 at y = 10 + (x % 7) - 3, which stays
// within 7..13. For example, x = 5 gives y = 12.
QByteArray signaturePng()
{
    QImage image(signatureSize, QImage::Format_ARGB32);
    image.fill(Qt::white);
    for (int x = 5; x < 55; ++x)
        image.setPixelColor(x, 10 + (x % 7) - 3, Qt::black);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The texts of a page in the order they were laid out.
QStringList itemTexts(const PageModel &model, int page)
{
    QStringList texts;
    for (const PageItem &item : model.items(page)) {
        // Images and boxes are skipped, so an index into the result is not an item index of the
        // page.
        if (item.kind == PageItem::Kind::Text)
            texts << item.text;
    }
    return texts;
}

// Keeps layout order, so the two exam blocks' lines can be compared in block order.
QStringList startingWith(const QStringList &texts, const QString &prefix)
{
    QStringList found;
    for (const QString &t : texts) {
        if (t.startsWith(prefix))
            found << t;
    }
    return found;
}

int signaturesOn(const PageModel &model, int page)
{
    int n = 0;
    for (const PageItem &item : model.items(page)) {
        if (item.kind == PageItem::Kind::Image && item.image.size() == signatureSize)
            ++n;
    }
    return n;
}

// One exame row for sample(). batch is a QVariant so that {} writes a null Id_lote_exame.
struct LaudoExam
{
    int method;     // tipo_metodo_exame: 1 DPP, 2 ELISA
    int result;     // tipo_resultado: 1 NE, 2 PO
    QVariant batch; // lote_exame
};

// Seeds two exam batches, the releaser, a district user and two lead candidates for every test.
// sample() adds bulletins, samples and exams. m_exam keeps exam ids unique across all samples of
// one test.
class Laudo : public vetra::test::CanineDbTest
{
protected:
    void SetUp() override
    {
        CanineDbTest::SetUp();
        // The session's inquiry number is set to the kInca that every sample key uses.
        vetra::framework::session().vNumInca = QString::number(kInca);
        // Batch 1 belongs to method 1 and batch 2 to method 2. Only the dates are printed
        // (31/03/2027 and 31/12/2026); the 23:59:59 time is not shown on the page.
        execSql(db(), QStringLiteral("insert into lote_exame (Id_lote_exame, Numero_lote, Data_validade, "
                                     "id_tipo_metodo_exame) values (1, 'DPP-77', :v1, 1), (2, 'EL-12', :v2, 2)"),
                {{QStringLiteral("v1"), QDateTime(QDate(2027, 3, 31), QTime(0, 0))},
                 {QStringLiteral("v2"), QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59))}});
        staff(kReleaser, 0, 10, QStringLiteral("ANA PEREIRA"), 1, QStringLiteral("CRMV-DF 1234"),
              QStringLiteral("MÉDICA VETERINÁRIA"));
        staff(kDistrictUser, kDistrict, 3, QStringLiteral("JOSÉ DO DISTRITO"), 2, QStringLiteral("CRBIO 9"),
              QStringLiteral("BIÓLOGO"));
        // The technical lead: central level, council code, "SIM".
        staff(9200, 0, 0, QStringLiteral("CARLOS LIMA"), 3, QStringLiteral("CRBM 555"), QString());
        // Marks 9200 as lead, so the header prints its name, its council's name and its code.
        execSql(db(), QStringLiteral("update zk740006 set ResponsavelTecnico = 'SIM' where cdauxsan = 9200"));
        // Not a lead: no council code.
        staff(9199, 0, 0, QStringLiteral("SEM CONSELHO"), {}, {}, QString());
        // 9199 is also marked 'SIM' but has no council code. The page still names 9200, and when
        // 9200 is set to 'NAO' the line stays empty, so a lead without a code is never picked.
        execSql(db(), QStringLiteral("update zk740006 set ResponsavelTecnico = 'SIM', CodigoConselho = null "
                                     "where cdauxsan = 9199"));
    }

    // Inserts the staff row and then fills the columns the report reads. A {} council or code
    // writes null.
    void staff(int code, int nridedis, int unit, const QString &nome, const QVariant &council,
               const QVariant &councilCode, const QString &escolaridade)
    {
        vetra::test::insertStaff(db(), {code, nridedis, QStringLiteral("U%1").arg(code), nome});
        execSql(db(), QStringLiteral("update zk740006 set Distrito = :u, Id_conselho = :c, CodigoConselho = :cc, "
                                     "Escolaridade = :e where cdauxsan = :k"),
                {{QStringLiteral("u"), unit},
                 {QStringLiteral("c"), council},
                 {QStringLiteral("cc"), councilCode},
                 {QStringLiteral("e"), escolaridade},
                 {QStringLiteral("k"), code}});
    }

    // Stores the picture keyed by both staff code and nridedis.
    void signature(int code, int nridedis)
    {
        execSql(db(), QStringLiteral("insert into assinatura (cdauxsan, nridedis, imagen) values (:c, :d, :i)"),
                {{QStringLiteral("c"), code}, {QStringLiteral("d"), nridedis}, {QStringLiteral("i"), signaturePng()}});
    }

    // A released sample of bulletin `number` (area 301, category cat) with its exams.
    void sample(int number, const QString &code, const QString &cat, const QString &sex, const QVariant &releaser,
                const QList<LaudoExam> &exams, const QString &complement = QStringLiteral("APTO 2"))
    {
        const BulletinKey k{kInca, kDistrict, number};
        // The bulletin's lab code "3JA<number>" is printed as Cód.Lab.
        addBulletin(k, 1, {}, QStringLiteral("3JA%1").arg(number));
        // Every bulletin gets area 301 and tipomat 1, which prints "Soro". Collection and entry
        // dates print as 05/01/2026 and 07/01/2026 10:30:00.
        execSql(db(), QStringLiteral("update zk740041 set nrideaab = 301, catboletim = :cat, tipomat = 1, dtcoleta = :col, "
                                     "dtentrega = :ent where numinca = :i and numdistrito = :d and numboletim = :b"),
                {{QStringLiteral("cat"), cat},
                 {QStringLiteral("col"), QDateTime(QDate(2026, 1, 5), QTime(0, 0))},
                 {QStringLiteral("ent"), QDateTime(QDate(2026, 1, 7), QTime(10, 30))},
                 {QStringLiteral("i"), kInca},
                 {QStringLiteral("d"), kDistrict},
                 {QStringLiteral("b"), number}});
        addSample(k, code);
        // respconfamostra names the releaser and dtconfamostra prints as the release date
        // 10/01/2026. The complement follows the street number after a comma.
        execSql(db(), QStringLiteral("update zk740042 set numquart = '0012', nompropri = 'MARIA DA SILVA', tipolograd = 'RUA', "
                                     "desclograd = 'DAS FLORES', numendprop = 45, aptocomprop = :apto, nomecao = 'REX', "
                                     "CaoSexo = :sexo, confamostra = 'OK', dtconfamostra = :conf, respconfamostra = :resp "
                                     "where numinca = :i and codamostra = :c"),
                {{QStringLiteral("apto"), complement},
                 {QStringLiteral("sexo"), sex},
                 {QStringLiteral("conf"), QDateTime(QDate(2026, 1, 10), QTime(14, 0))},
                 {QStringLiteral("resp"), releaser},
                 {QStringLiteral("i"), kInca},
                 {QStringLiteral("c"), code}});
        // The exams are inserted in list order, each with the next m_exam id.
        for (const LaudoExam &e : exams) {
            execSql(db(), QStringLiteral("insert into exame (Id_exame, Codamostra, Numboletim, Numdistrito, Numinca, "
                                         "Id_Tipo_resultado, Id_lote_exame, Id_tipo_metodo_exame) "
                                         "values (:id, :c, :b, :d, :i, :r, :l, :m)"),
                    {{QStringLiteral("id"), ++m_exam},
                     {QStringLiteral("c"), code},
                     {QStringLiteral("b"), number},
                     {QStringLiteral("d"), kDistrict},
                     {QStringLiteral("i"), kInca},
                     {QStringLiteral("r"), e.result},
                     {QStringLiteral("l"), e.batch},
                     {QStringLiteral("m"), e.method}});
        }
    }

    // Builds keys in the order of codes, so the page order can be checked against the caller's
    // order.
    PageModel pages(const QStringList &codes)
    {
        QList<LaudoSample> keys;
        for (const QString &code : codes)
            keys.append({kInca, kDistrict, code});
        return TfrmLaudoLaboratorio::layout(vetra::lab_results::readLaudo(db(), keys));
    }

    int m_exam = 0;
};

// positive: both methods with result 2 (PO), on batches 1 and 2. negative: the same with result 1
// (NE).
const QList<LaudoExam> positive{{1, 2, 1}, {2, 2, 2}};
const QList<LaudoExam> negative{{1, 1, 1}, {2, 1, 2}};

TEST_P(Laudo, PositiveSamplePrintsEveryLineOfItsPage)
{
    signature(kReleaser, 0);
    sample(1, QStringLiteral("3000001"), QStringLiteral("CE"), QStringLiteral("m"), kReleaser, positive);
    const PageModel model = pages({QStringLiteral("3000001")});
    // The page is A4 (210x297 mm) with 10 mm margins on every side.
    ASSERT_EQ(model.pageCount(), 1);
    const QSizeF size = model.pageSizeMm();
    EXPECT_NEAR(size.width(), 210, 0.5);
    EXPECT_NEAR(size.height(), 297, 0.5);
    EXPECT_EQ(model.pageLayout().margins(QPageLayout::Millimeter), QMarginsF(10, 10, 10, 10));

    const QStringList texts = itemTexts(model, 0);
    // These lines are only checked for presence; their order is not.
    const QStringList expected{
        QStringLiteral("SECRETARIA MUNICIPAL DE SAÚDE"),
        QStringLiteral("LABORATÓRIO DE ZOONOSES - KOLVA"),
        QStringLiteral("Responsável Técnico: CARLOS LIMA - CONSELHO REGIONAL DE BIOMEDICINA: CRBM 555"),
        QStringLiteral("DIAGNÓSTICO SOROLÓGICO DE LEISHMANIOSE VISCERAL CANINA"),
        QStringLiteral("D. S. LESTE, Área:301-CENTRO DE SAÚDE SOL NASCENTE, Quad.N°0012, Cat.:CE - Censitário, "
                       "Cód.Lab.:3JA1"),
        QStringLiteral("ENDEREÇO DO IMÓVEL: RUA: DAS FLORES 45, APTO 2."),
        QStringLiteral("PROPRIETÁRIO: MARIA DA SILVA"),
        QStringLiteral("NOME/CÓDIGO DO CÃO/SEXO: REX / 3000001 / MACHO"),
        QStringLiteral("MATERIAL COLETADO: Soro"),
        QStringLiteral("DATA DA COLETA: 05/01/2026"),
        QStringLiteral("DATA DA ENTRADA/LABORATÓRIO: 07/01/2026 10:30:00"),
        QStringLiteral("MÉTODO: IMUNOCROMATOGRAFIA"),
        QStringLiteral("KIT: DPP LEISHMANIOSE VISCERAL CANINA"),
        QStringLiteral("LOTE: DPP-77"),
        QStringLiteral("VALIDADE: 31/03/2027"),
        QStringLiteral("RESULTADO: PO - Positivo"),
        QStringLiteral("MÉTODO: ENSAIO IMUNOENZIMÁTICO"),
        QStringLiteral("KIT: ELISA LEISHMANIOSE VISCERAL CANINA"),
        QStringLiteral("LOTE: EL-12"),
        QStringLiteral("VALIDADE: 31/12/2026"),
        QStringLiteral("1 - REAGENTE: As que apresentarem densidade ótica igual ou superior ao Cut-Off."),
        QStringLiteral("3 - INVÁLIDO: As que não apresentarem uma linha roxa/rosa na área de controle (C)."),
        QStringLiteral("AVISOS IMPORTANTES"),
        QStringLiteral("EQUIPES DE COLETA."),
        QStringLiteral("FONTE: NOTA TÉCNICA CONJUNTA N°01/2011 CGDT-CGLAB/DEVIT/SUS/MS. LACEN"),
    };
    const QString joined = texts.join(QLatin1Char('\n'));
    for (const QString &line : expected)
        EXPECT_TRUE(texts.contains(line)) << line.toStdString() << "\nnot in:\n" << joined.toStdString();

    // Both blocks: the release date, the releaser's name and title, the laboratory, the signature.
    EXPECT_EQ(startingWith(texts, QStringLiteral("Exame conferido e liberado em ")),
              QStringList(2, QStringLiteral("Exame conferido e liberado em 10/01/2026")));
    EXPECT_EQ(texts.count(QStringLiteral("ANA PEREIRA - CONSELHO REGIONAL DE MEDICINA VETERINÁRIA: CRMV-DF 1234")), 2);
    EXPECT_EQ(texts.count(QStringLiteral("MÉDICA VETERINÁRIA")), 2);
    EXPECT_EQ(texts.count(QStringLiteral("Laboratório de Zoonoses")), 2);
    EXPECT_EQ(startingWith(texts, QStringLiteral("RESULTADO: ")).size(), 2);
    EXPECT_EQ(signaturesOn(model, 0), 2);

    // The date line is the server's date.
    const QString today = QStringLiteral("Trassunde ") + db().serverNow().date().toString(QStringLiteral("dd/MM/yyyy"))
                          + QLatin1Char('.');
    EXPECT_TRUE(texts.contains(today)) << joined.toStdString();
}

// Name and title are printed only for a releaser whose row is the laboratory's. The signature is
// printed only when that row also has a picture and a non-blank name.
TEST_P(Laudo, SignatureOnlyWithTheReleasersLaboratoryRowAndItsName)
{
    struct Case
    {
        const char *what;
        QVariant releaser;
        bool picture;         // the releaser's row has a signature picture
        bool blankName;       // the laboratory row's Nome is empty
        QString nameLine;     // printed in each block
        QString titleLine;
        int signatures;
    };
    const QString ana = QStringLiteral("ANA PEREIRA - CONSELHO REGIONAL DE MEDICINA VETERINÁRIA: CRMV-DF 1234");
    const QString vet = QStringLiteral("MÉDICA VETERINÁRIA");
    const Case cases[] = {
        {"laboratory row with signature", kReleaser, true, false, ana, vet, 2},
        {"laboratory row without signature", kReleaser, false, false, ana, vet, 0},
        {"laboratory row without a name", kReleaser, true, true, QString(), vet, 0},
        {"only a district row", kDistrictUser, true, false, QString(), QString(), 0},
        {"no releaser", QVariant(), false, false, QString(), QString(), 0},
    };
    int number = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The database persists across the loop, so each case resets the pictures and the
        // releaser's name first.
        execSql(db(), QStringLiteral("delete from assinatura"));
        execSql(db(), QStringLiteral("update zk740006 set Nome = :n where cdauxsan = :k"),
                {{QStringLiteral("n"), c.blankName ? QVariant(QStringLiteral("")) : QVariant(QStringLiteral("ANA PEREIRA"))},
                 {QStringLiteral("k"), kReleaser}});
        // Both rows get pictures, so the district case shows that a district picture is never
        // printed.
        if (c.picture) {
            signature(kReleaser, 0);
            signature(kDistrictUser, kDistrict);
        }
        // For example, number 1 gives code "3000101". The code and the bulletin number stay unique
        // for each case.
        const QString code = QStringLiteral("30001%1").arg(++number, 2, 10, QLatin1Char('0'));
        sample(number, code, QStringLiteral("AM"), QStringLiteral("F"), c.releaser, negative);
        const PageModel model = pages({code});
        ASSERT_EQ(model.pageCount(), 1);
        const QStringList texts = itemTexts(model, 0);
        EXPECT_EQ(signaturesOn(model, 0), c.signatures);
        EXPECT_FALSE(texts.contains(QStringLiteral("JOSÉ DO DISTRITO - CONSELHO REGIONAL DE BIOLOGIA: CRBIO 9")));
        EXPECT_FALSE(texts.contains(QStringLiteral("BIÓLOGO")));
        if (!c.nameLine.isEmpty())
            EXPECT_EQ(texts.count(c.nameLine), 2);
        else
            EXPECT_TRUE(startingWith(texts, QStringLiteral("ANA PEREIRA")).isEmpty());
        if (!c.titleLine.isEmpty())
            EXPECT_EQ(texts.count(c.titleLine), 2);
        else
            EXPECT_FALSE(texts.contains(vet));
        // The rest of the blocks prints whoever released.
        EXPECT_EQ(texts.count(QStringLiteral("RESULTADO: NE - Negativo")), 2);
        EXPECT_EQ(texts.count(QStringLiteral("Laboratório de Zoonoses")), 2);
    }
}

// A whitespace complement drops ", APTO" entirely, so the line ends "45.". Area 999 has no
// description, which gives "Área:999-". An empty sex leaves the line ending at "/". Null batches
// print empty LOTE and VALIDADE values.
TEST_P(Laudo, SampleWithoutMaterialPrintsItsExamsAndNoMaterial)
{
    // "Sem amostra": the sample came without material; both exams were typed as not performed.
    sample(1, QStringLiteral("3000001"), QStringLiteral("DE"), QString(), kReleaser, {{1, 5, {}}, {2, 5, {}}},
           QStringLiteral("  "));
    // These updates have no where clause; they are correct only because this test has a single
    // sample.
    execSql(db(), QStringLiteral("update zk740042 set LabSemComAmostra = '1', resultamostra = 'NA'"));
    execSql(db(), QStringLiteral("update zk740041 set tipomat = null, nrideaab = 999"));
    const PageModel model = pages({QStringLiteral("3000001")});
    ASSERT_EQ(model.pageCount(), 1);
    const QStringList texts = itemTexts(model, 0);
    const QString joined = texts.join(QLatin1Char('\n'));
    for (const QString &line :
         {QStringLiteral("MATERIAL COLETADO:"), QStringLiteral("NOME/CÓDIGO DO CÃO/SEXO: REX / 3000001 /"),
          QStringLiteral("ENDEREÇO DO IMÓVEL: RUA: DAS FLORES 45."),
          QStringLiteral("D. S. LESTE, Área:999-, Quad.N°0012, Cat.:DE - Denúncia, Cód.Lab.:3JA1"),
          QStringLiteral("KIT: DPP LEISHMANIOSE VISCERAL CANINA"), QStringLiteral("KIT: ELISA LEISHMANIOSE VISCERAL CANINA"),
          QStringLiteral("LOTE: "), QStringLiteral("VALIDADE: ")})
        EXPECT_TRUE(texts.contains(line)) << line.toStdString() << "\nnot in:\n" << joined.toStdString();
    EXPECT_EQ(texts.count(QStringLiteral("RESULTADO: TR - Técnica não realizada")), 2);
}

// Page 2's sample has one exam. Block 2 must print its labels with empty values instead of keeping
// page 1's second exam, while its heading and reference text stay.
TEST_P(Laudo, OneExamLeavesBlockTwoBareEvenAfterAPageWithTwo)
{
    sample(1, QStringLiteral("3000001"), QStringLiteral("AM"), QStringLiteral("M"), kReleaser, positive);
    sample(2, QStringLiteral("3000002"), QStringLiteral("AM"), QStringLiteral("M"), kReleaser, {{1, 1, 1}});
    const PageModel model = pages({QStringLiteral("3000001"), QStringLiteral("3000002")});
    ASSERT_EQ(model.pageCount(), 2);

    const QStringList first = itemTexts(model, 0);
    EXPECT_EQ(startingWith(first, QStringLiteral("KIT: ")),
              QStringList({QStringLiteral("KIT: DPP LEISHMANIOSE VISCERAL CANINA"),
                           QStringLiteral("KIT: ELISA LEISHMANIOSE VISCERAL CANINA")}));

    const QStringList second = itemTexts(model, 1);
    EXPECT_EQ(startingWith(second, QStringLiteral("KIT:")),
              QStringList({QStringLiteral("KIT: DPP LEISHMANIOSE VISCERAL CANINA"), QStringLiteral("KIT: ")}));
    EXPECT_EQ(startingWith(second, QStringLiteral("LOTE:")),
              QStringList({QStringLiteral("LOTE: DPP-77"), QStringLiteral("LOTE: ")}));
    EXPECT_EQ(startingWith(second, QStringLiteral("VALIDADE:")),
              QStringList({QStringLiteral("VALIDADE: 31/03/2027"), QStringLiteral("VALIDADE: ")}));
    EXPECT_EQ(startingWith(second, QStringLiteral("RESULTADO:")),
              QStringList({QStringLiteral("RESULTADO: NE - Negativo"), QStringLiteral("RESULTADO: ")}));
    // Heading and reference values of block 2 unchanged.
    EXPECT_TRUE(second.contains(QStringLiteral("MÉTODO: ENSAIO IMUNOENZIMÁTICO")));
    EXPECT_TRUE(second.contains(QStringLiteral("2 - INDETERMINADO: As que apresentarem densidade ótica entre o Cut-Off e a "
                                               "faixa cinza.")));
    EXPECT_TRUE(second.contains(QStringLiteral("NOME/CÓDIGO DO CÃO/SEXO: REX / 3000002 / MACHO")));
}

// The eight known codes map to text. "TC", "CC" and lowercase "am" print an empty category, so the
// match is case-sensitive. Page i shows Cód.Lab. 3JA(i+1) because its bulletin number is i + 1.
TEST_P(Laudo, CategoryTextOfEachBulletinCategoryOnThePage)
{
    const std::pair<const char *, const char *> cases[] = {
        {"AM", "AM - Amostral"},   {"CE", "CE - Censitário"}, {"CP", "CP - Contra prova"}, {"DE", "DE - Denúncia"},
        {"IN", "IN - Indeterminado"}, {"MO", "MO - Monitorar"}, {"RH", "RH - Raio humano"}, {"CA", "CA - Castração"},
        {"TC", ""},                {"CC", ""},                {"am", ""},
    };
    QStringList codes;
    int number = 0;
    for (const auto &[cat, text] : cases) {
        const QString code = QStringLiteral("30002%1").arg(++number, 2, 10, QLatin1Char('0'));
        sample(number, code, QString::fromUtf8(cat), QStringLiteral("M"), kReleaser, positive);
        codes << code;
    }
    const PageModel model = pages(codes);
    ASSERT_EQ(model.pageCount(), int(std::size(cases)));
    for (int i = 0; i < model.pageCount(); ++i) {
        SCOPED_TRACE(cases[i].first);
        const QString line = QStringLiteral("D. S. LESTE, Área:301-CENTRO DE SAÚDE SOL NASCENTE, Quad.N°0012, Cat.:")
                             + QString::fromUtf8(cases[i].second) + QStringLiteral(", Cód.Lab.:3JA%1").arg(i + 1);
        EXPECT_TRUE(itemTexts(model, i).contains(line)) << model.pageText(i).toStdString();
    }
    // Trailing spaces in the category code are ignored: "CE " still gives the CE text.
    EXPECT_EQ(vetra::lab_results::laudoCategoryText(QStringLiteral("CE ")), QStringLiteral("CE - Censitário"));
}

// M or m prints MACHO, f or F prints FÊMEA, and an empty or unknown sex prints nothing. trimmed()
// removes the expected line's trailing space, matching the line that ends at "/".
TEST_P(Laudo, SexOfTheDog)
{
    const std::pair<const char *, const char *> cases[] = {
        {"M", "MACHO"}, {"m", "MACHO"}, {"f", "FÊMEA"}, {"F", "FÊMEA"}, {"", ""}, {"X", ""},
    };
    int number = 0;
    for (const auto &[sex, text] : cases) {
        SCOPED_TRACE(sex);
        const QString code = QStringLiteral("30003%1").arg(++number, 2, 10, QLatin1Char('0'));
        sample(number, code, QStringLiteral("AM"), QString::fromUtf8(sex), kReleaser, positive);
        const PageModel model = pages({code});
        ASSERT_EQ(model.pageCount(), 1);
        EXPECT_TRUE(itemTexts(model, 0).contains(
            (QStringLiteral("NOME/CÓDIGO DO CÃO/SEXO: REX / ") + code + QStringLiteral(" / ") + QString::fromUtf8(text))
                .trimmed()))
            << model.pageText(0).toStdString();
    }
}

// Pages follow the order of the keys. A key matching no sample, or matching the code in another
// inquiry or district, yields no page, so five keys give two pages.
TEST_P(Laudo, PagesFollowTheKeysAndUnknownKeysPrintNothing)
{
    sample(1, QStringLiteral("3000001"), QStringLiteral("AM"), QStringLiteral("M"), kReleaser, positive);
    sample(2, QStringLiteral("3000002"), QStringLiteral("AM"), QStringLiteral("F"), kReleaser, negative);
    QList<LaudoSample> keys{{kInca, kDistrict, QStringLiteral("3000002")},
                            {kInca, kDistrict, QStringLiteral("9999999")},
                            {kInca + 1, kDistrict, QStringLiteral("3000001")}, // another inquiry
                            {kInca, 4000, QStringLiteral("3000001")},          // another district
                            {kInca, kDistrict, QStringLiteral("3000001")}};
    const PageModel model = TfrmLaudoLaboratorio::layout(vetra::lab_results::readLaudo(db(), keys));
    ASSERT_EQ(model.pageCount(), 2);
    EXPECT_TRUE(model.pageText(0).contains(QStringLiteral("REX / 3000002 / FÊMEA")));
    EXPECT_TRUE(model.pageText(1).contains(QStringLiteral("REX / 3000001 / MACHO")));
}

// 130 samples. The codes are prepended, so page p shows sample i = 130 - p. For example, p = 0 is
// i = 130, which is negative, so "NE - Negativo". p = 1 is i = 129, which is divisible by 3, so
// its second RESULTADO is empty.
TEST_P(Laudo, ARunLongerThanABatchKeepsEveryPageWithItsOwnExams)
{
    constexpr int samples = 130;
    QStringList codes;
    for (int i = 1; i <= samples; ++i) {
        // A five-digit zero-padded number: i = 7 gives "3000007".
        const QString code = QStringLiteral("30%1").arg(i, 5, 10, QLatin1Char('0'));
        // Every third sample has only its first exam; the others a negative or a positive pair.
        sample(i, code, QStringLiteral("AM"), QStringLiteral("M"), kReleaser,
               i % 3 == 0 ? QList<LaudoExam>{{1, 1, 1}} : (i % 2 ? positive : negative));
        codes.prepend(code); // pages in the caller's order, not the keys'
    }
    const PageModel model = pages(codes);
    ASSERT_EQ(model.pageCount(), samples);
    for (int p = 0; p < samples; ++p) {
        const int i = samples - p;
        SCOPED_TRACE(i);
        const QStringList texts = itemTexts(model, p);
        EXPECT_TRUE(texts.contains(QStringLiteral("NOME/CÓDIGO DO CÃO/SEXO: REX / ") + codes.at(p) + QStringLiteral(" / MACHO")));
        const QString second = i % 3 == 0 ? QStringLiteral("RESULTADO: ")
                                          : (i % 2 ? QStringLiteral("RESULTADO: PO - Positivo")
                                                   : QStringLiteral("RESULTADO: NE - Negativo"));
        // value(1) returns an empty string when there is no second RESULTADO line, so the check
        // fails on the text rather than crashing.
        EXPECT_EQ(startingWith(texts, QStringLiteral("RESULTADO:")).value(1), second);
    }
}

// With 9200 set to 'NAO' and 9199 lacking a code, no lead remains, so only the separators of the
// line print.
TEST_P(Laudo, WithoutATechnicalLeadTheLeadLineIsEmpty)
{
    execSql(db(), QStringLiteral("update zk740006 set ResponsavelTecnico = 'NAO' where cdauxsan = 9200"));
    sample(1, QStringLiteral("3000001"), QStringLiteral("AM"), QStringLiteral("M"), kReleaser, positive);
    const PageModel model = pages({QStringLiteral("3000001")});
    ASSERT_EQ(model.pageCount(), 1);
    EXPECT_TRUE(itemTexts(model, 0).contains(QStringLiteral("Responsável Técnico:  - : ")));
    EXPECT_FALSE(model.pageText(0).contains(QStringLiteral("CARLOS LIMA")));
}

// Values as long as their fields take. The lead line wider than the room between the logos breaks
// at " - " onto the free line under it and keeps its council's number; the area, the address with
// its complement, the owner and the dog go on under themselves and the page moves down under them.
// The PDF shows every word of them, nothing cut, overlapping or outside the printable area.
TEST_P(Laudo, LongValuesArePrintedWhole)
{
    struct Case
    {
        int lead;        // zk740006.Nome: 60
        int council;     // conselho: 1 has the longest name
        int code;        // CodigoConselho: 50
        int area;        // DES_AREA_ABRN: 60
        int owner;       // nompropri: 60
        int street;      // desclograd: 50
        int complement;  // aptocomprop: 250
        int dog;         // nomecao: 100
        bool leadBroken;
    };
    // The first case has short values and an unbroken lead line. The others grow towards the field
    // lengths given beside each member, and their lead line breaks.
    const Case cases[] = {
        {11, 3, 8, 28, 14, 10, 6, 3, false},
        {24, 1, 14, 40, 40, 30, 60, 40, true},
        {60, 1, 50, 60, 60, 50, 120, 100, true},
        {60, 4, 20, 60, 60, 50, 250, 100, true},
    };
    using vetra::test::valueOfLength;
    int number = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.complement);
        // The council name is read from the conselho table for the case's council id, so the
        // expected line uses the stored name.
        const vetra::lab_results::LaudoLead lead{
            true, valueOfLength(QStringLiteral("CARLOS LIMA GONÇALVES DE ALBUQUERQUE"), c.lead),
            vetra::test::rowsOf(db(), QStringLiteral("select Nome from conselho where Id_conselho = %1").arg(c.council))
                .value(0).value(0).toString(),
            valueOfLength(QStringLiteral("CRBM 555"), c.code)};
        const QString area = valueOfLength(QStringLiteral("CENTRO DE SAÚDE SOL NASCENTE"), c.area);
        const QString owner = valueOfLength(QStringLiteral("MARIA APARECIDA DA CONCEIÇÃO ALBUQUERQUE"), c.owner);
        const QString street = valueOfLength(QStringLiteral("PRESIDENTE JUSCELINO KUBITSCHEK"), c.street);
        const QString complement = valueOfLength(QStringLiteral("BLOCO C APARTAMENTO 1204 FUNDOS"), c.complement);
        const QString dog = valueOfLength(QStringLiteral("PRÍNCIPE ALEXANDRE DE BRAGANÇA"), c.dog);
        execSql(db(), QStringLiteral("update zk740006 set Nome = :n, Id_conselho = :c, CodigoConselho = :cc "
                                     "where cdauxsan = 9200"),
                {{QStringLiteral("n"), lead.nome},
                 {QStringLiteral("c"), c.council},
                 {QStringLiteral("cc"), lead.codigoConselho}});
        execSql(db(), QStringLiteral("update padrao.AreaAbrang set DES_AREA_ABRN = :n where COD_AREA_ABRN = 301"),
                {{QStringLiteral("n"), area}});
        const QString code = QStringLiteral("30000%1").arg(++number);
        sample(number, code, QStringLiteral("AM"), QStringLiteral("F"), kReleaser, positive, complement);
        execSql(db(), QStringLiteral("update zk740042 set tipolograd = 'AV', desclograd = :rua, nompropri = :dono, "
                                     "nomecao = :cao where codamostra = :c"),
                {{QStringLiteral("rua"), street}, {QStringLiteral("dono"), owner}, {QStringLiteral("cao"), dog},
                 {QStringLiteral("c"), code}});
        const PageModel model = pages({code});
        ASSERT_EQ(model.pageCount(), 1);

        QStringList collisions;
        // Any overlap of laid-out texts is listed through describe, so the failure message names
        // every colliding pair.
        for (const vetra::report::TextCollision &collision : vetra::report::textCollisions(model))
            collisions << vetra::report::describe(model, collision);
        EXPECT_TRUE(collisions.isEmpty()) << collisions.join(QLatin1Char('\n')).toStdString();
        // The line the page must hold, built by the same function with the case's broken flag.
        const QString leadText = vetra::lab_results::laudoLeadLine(lead, c.leadBroken);
        const PageItem *line = nullptr;
        QList<QRectF> logos;
        QList<QRectF> boxes;
        for (const PageItem &item : model.items(0)) {
            if (item.kind == PageItem::Kind::Text && item.text == leadText)
                line = &item;
            // The two images with a top above 20 are taken as the logos. The lead line must fit
            // between them with kTextGap on each side, with 1e-6 allowed for floating-point error.
            if (item.kind == PageItem::Kind::Image && item.rect.top() < 20)
                logos << item.rect;
            if (item.kind == PageItem::Kind::Box)
                boxes << item.rect;
        }
        ASSERT_NE(line, nullptr) << itemTexts(model, 0).join(QLatin1Char('\n')).toStdString();
        ASSERT_EQ(logos.size(), 2);
        EXPECT_EQ(line->drawnText, leadText);
        EXPECT_GE(line->drawnRect.left(), logos.at(0).right() + vetra::report::kTextGap - 1e-6);
        EXPECT_LE(line->drawnRect.right(), logos.at(1).left() - vetra::report::kTextGap + 1e-6);
        // Above the heading under it.
        EXPECT_LE(line->drawnRect.bottom(), 10 + 24);
        if (!c.leadBroken) {
            // Short values keep every position: the first exam's frame where it always stood.
            ASSERT_FALSE(boxes.isEmpty());
            EXPECT_NEAR(boxes.at(0).top(), 10 + 37 + 31, 1e-6);
        }

        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("laudo.pdf"));
        // Renders a PDF and checks that every value appears whole within the page's printable
        // area.
        ASSERT_TRUE(vetra::report::renderToPdf(model, pdf));
        const QStringList values{lead.nome, lead.nomeConselho, lead.codigoConselho, area, owner, street, complement, dog};
        const QStringList faults = vetra::test::wholeValueFaults(pdf, values, vetra::report::printableArea(model));
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    }
}

TEST_P(Laudo, OpensThroughTheRegistryWithTheKeysItIsHanded)
{
    sample(1, QStringLiteral("3000001"), QStringLiteral("AM"), QStringLiteral("M"), kReleaser, positive);
    sample(2, QStringLiteral("3000002"), QStringLiteral("AM"), QStringLiteral("F"), kReleaser, {{1, 1, 1}});
    // A district user prints through it: no laboratory gate.
    vetra::test::logIn(3001, QStringLiteral("JOSÉ"), QStringLiteral("3000"), QStringLiteral("3000 - D. S. LESTE"));
    vetra::framework::ScreenRegistry registry;
    vetra::lab_results::registerLaudoScreens(registry);

    QString shownClass;
    QStringList pageTexts;
    LaudoRequest request;
    request.samples = {{kInca, kDistrict, QStringLiteral("3000001")}, {kInca, kDistrict, QStringLiteral("3000002")}};
    bool opened = false;
    // The registry is opened inside the first lambda. The second lambda inspects the modal,
    // reading the text of each page when it is a ReportPreview.
    const bool shown = vetra::test::modalDuring(
        [&] {
            opened = registry.open(QStringLiteral("TfrmLaudoLaboratorio"), nullptr,
                                   [&](QWidget *screen) { vetra::framework::handOver(screen, request); });
        },
        [&](QWidget *modal) {
            shownClass = QString::fromLatin1(modal->metaObject()->className());
            if (auto *preview = qobject_cast<vetra::report::ReportPreview *>(modal)) {
                for (int p = 0; p < preview->model().pageCount(); ++p)
                    pageTexts << preview->model().pageText(p);
            }
        });
    ASSERT_TRUE(opened);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shownClass, QStringLiteral("TfrmLaudoLaboratorio"));
    // One page per key handed over, in request order.
    ASSERT_EQ(pageTexts.size(), 2);
    EXPECT_TRUE(pageTexts.at(0).contains(QStringLiteral("REX / 3000001 / MACHO")));
    EXPECT_TRUE(pageTexts.at(1).contains(QStringLiteral("REX / 3000002 / FÊMEA")));
    EXPECT_TRUE(recorder->texts().isEmpty());
}

// Instantiates every test of the suite once per engine, named by engineName.
INSTANTIATE_TEST_SUITE_P(Engines, Laudo, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
