/*
 * Fills the padrao street tables for the demo and for benchmarks. install writes the fixed
 * neighbourhoods and streets only when no street exists yet, and grow adds generated streets until
 * a count is reached. Both write each street through StreetWriter, whose statements are prepared
 * once per run and rebound for every street. Each run happens inside one transaction committed at
 * the end, and a failed statement throws the database's failure before the commit.
 */
#include "registers/records/streets/StreetDemoData.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <iterator>

namespace vetra::registers {

namespace {

// A neighbourhood row: code is what kStreets and areaOf refer to, and district feeds the area
// code.
struct Neighbourhood
{
    int code;
    const char *type;
    const char *name;
    int district;
};

// The field bulletin's street look-up finds only streets of official ('O') neighbourhoods; the
// first few are official, the rest stay proper ('P') neighbourhoods that only the street dialogs
// find.
constexpr int kOfficialNeighbourhoods = 6;

// Listed in code order from 1 with no gaps, which areaOf relies on when it indexes by code minus
// one.
const Neighbourhood kNeighbourhoods[] = {
    {1, "BAIRRO", "CENTRO", 5},        {2, "VILA", "VILA NORTE", 1},        {3, "JARDIM", "JARDIM DAS ACÁCIAS", 1},
    {4, "BAIRRO", "PORTO SUL", 2},     {5, "CONJUNTO", "SOL NASCENTE", 3},  {6, "PARQUE", "PARQUE OESTE", 4},
    {7, "BAIRRO", "CATEDRAL", 5},      {8, "BAIRRO", "SERRA VERDE", 6},     {9, "BAIRRO", "RIO CLARO", 7},
    {10, "BAIRRO", "MORRO ALTO", 8},   {11, "BAIRRO", "LAGOA SECA", 9},     {12, "VILA", "VILA SÃO JOSÉ", 3},
};
constexpr int kNeighbourhoodCount = int(std::size(kNeighbourhoods));

// A fixed street: neighbourhood holds a kNeighbourhoods code, and formerName, when set, is written
// as name sequence 2.
struct DemoStreet
{
    const char *type;
    const char *name;
    int neighbourhood;
    const char *formerName; // a second name sequence, or nullptr
};

const DemoStreet kStreets[] = {
    {"AVE", "BRASIL", 1, nullptr},
    {"RUA", "SÃO PAULO", 1, nullptr},
    {"RUA", "MARECHAL DEODORO", 1, nullptr},
    {"RUA", "SETE DE SETEMBRO", 1, nullptr},
    {"AVE", "GETÚLIO VARGAS", 1, "DOS EXPEDICIONÁRIOS"},
    {"TRV", "DAS FLORES", 2, nullptr},
    {"RUA", "JOÃO PESSOA", 2, nullptr},
    {"RUA", "DOS IPÊS", 3, nullptr},
    {"RUA", "DAS ACÁCIAS", 3, nullptr},
    {"ALA", "DOS JACARANDÁS", 3, nullptr},
    {"AVE", "BEIRA MAR", 4, nullptr},
    {"RUA", "DO PORTO", 4, "DA ALFÂNDEGA"},
    {"TRV", "DOS PESCADORES", 4, nullptr},
    {"RUA", "SOL NASCENTE", 5, nullptr},
    {"RUA", "DA AURORA", 5, nullptr},
    {"BEC", "DO SOSSEGO", 5, nullptr},
    {"AVE", "DO CONTORNO", 6, nullptr},
    {"RUA", "DAS PALMEIRAS", 6, nullptr},
    {"RUA", "SANTA LUZIA", 6, nullptr},
    {"RUA", "DA CONCEIÇÃO", 7, nullptr},
    {"RUA", "PADRE ANCHIETA", 7, nullptr},
    {"PCA", "DA MATRIZ", 7, nullptr},
    {"RUA", "DOM PEDRO II", 7, "DO IMPERADOR"},
    {"EST", "DA SERRA", 8, nullptr},
    {"RUA", "DAS ORQUÍDEAS", 8, nullptr},
    {"RUA", "RIO CLARO", 9, nullptr},
    {"AVE", "DAS NAÇÕES", 9, nullptr},
    {"RUA", "DO CRUZEIRO", 10, nullptr},
    {"EST", "VELHA DO MORRO", 10, nullptr},
    {"RUA", "DA LAGOA", 11, nullptr},
    {"ROD", "DOS ROMEIROS", 11, nullptr},
    {"RUA", "SÃO JOSÉ", 12, nullptr},
    {"RUA", "TIRADENTES", 12, nullptr},
    {"RUA", "PADRE D'ÁVILA", 12, nullptr},
};
constexpr int kStreetCount = int(std::size(kStreets));
// The fixed streets take codes 1001 to 1034 in table order.
constexpr int kFirstDemoCode = 1001;

// RUA fills three of the nine slots, so a third of the generated streets are RUA.
const char *const kTypes[] = {"RUA", "RUA", "RUA", "AVE", "TRV", "ALA", "BEC", "PCA", "EST"};
const char *const kGiven[] = {"ANTÔNIO", "BENEDITO", "CÂNDIDA", "DOMINGOS", "ESTER", "FELIPE", "GONÇALO",
                              "HELENA", "INÁCIO", "JOANA", "LOURENÇO", "MARGARIDA", "NAZARÉ", "OSVALDO",
                              "PAULINA", "QUITÉRIA", "ROSÁLIA", "SEBASTIÃO", "TEREZA", "VICENTE"};
// Twenty given names by twenty family names give 400 distinct generated names before a number is
// needed.
const char *const kFamily[] = {"ALMEIDA", "BARBOSA", "CARVALHO", "DIAS", "ESTEVES", "FONSECA", "GOMES",
                               "HOLANDA", "LIMA", "MACHADO", "NOGUEIRA", "OLIVEIRA", "PEREIRA", "QUEIROZ",
                               "RIBEIRO", "SAMPAIO", "TEIXEIRA", "VASCONCELOS", "XAVIER", "ZANETTI"};

// Prepared inserts of one street's rows; every street gets its name(s), neighbourhood, postal
// code, two frontages and two houses.
class StreetWriter
{
public:
    // Each insert is prepared once on the database's connection, and a statement that fails to
    // prepare throws during construction.
    explicit StreetWriter(db::Database &db)
        : m_db(db)
        , m_street(prepare("insert into padrao.Logradouro (num_logr, Tip_logr, nom_logr, sit_regt) values (?, ?, ?, 'A')"))
        , m_name(prepare("insert into padrao.LogradouroNome (NUM_LOGR, NUM_SEQU_LOGR, TIP_LOGR, NOM_LOGR, NOM_FNET_LOGR) "
                         "values (?, ?, ?, ?, ?)"))
        , m_neighbourhood(prepare("insert into padrao.BairroLogradouro (NUM_LOGR, NUM_BAIR, ind_bair_cord) values (?, ?, 'N')"))
        , m_postalCode(prepare("insert into padrao.CEPLogradouro (NUM_LOGR, NUM_CEP) values (?, ?)"))
        , m_frontage(prepare("insert into padrao.testada (NUM_SETR, NUM_QUDR, NUM_LOGR, IND_LADO_LOGR, NUM_BAIR_OFIC, sit_regt) "
                             "values (?, ?, ?, ?, ?, 'A')"))
        , m_house(prepare("insert into padrao.LogradouroImovel (NUM_LOGR, NUM_IMOV, Val_Cood_X, Val_Cood_Y, cod_area_abrn) "
                          "values (?, ?, ?, ?, ?)"))
    {
    }

    struct Street
    {
        int code;
        QString type;
        QString name;
        QString formerName;
        int neighbourhood;
        int sector;
        int block; // the first of two neighbouring blocks
        int postalCode;
        // The value written to each house's cod_area_abrn.
        int area;
    };

    void write(const Street &s)
    {
        run(m_street, {s.code, s.type, s.name});
        run(m_name, {s.code, 1, s.type, s.name, spoken(s.name)});
        if (!s.formerName.isEmpty())
            run(m_name, {s.code, 2, s.type, s.formerName, spoken(s.formerName)});
        run(m_neighbourhood, {s.code, s.neighbourhood});
        run(m_postalCode, {s.code, s.postalCode});
        // The street fronts block on side "P" and block + 1 on side "I", both in its sector and
        // tagged with its neighbourhood.
        run(m_frontage, {s.sector, s.block, s.code, QStringLiteral("P"), s.neighbourhood});
        run(m_frontage, {s.sector, s.block + 1, s.code, QStringLiteral("I"), s.neighbourhood});
        // Houses 10 and 35 are keyed "00010" and "00035". For street 1001 in neighbourhood 1,
        // house 10 sits at x = 500000 + 3503.5 + 10 = 503513.5 and y = 9000000 + 750 + 10 =
        // 9000760.
        for (int number : {10, 35}) {
            run(m_house, {s.code, QStringLiteral("%1").arg(number, 5, 10, QLatin1Char('0')),
                          500000.0 + s.code * 3.5 + number, 9000000.0 + s.neighbourhood * 750.0 + number, s.area});
        }
    }

private:
    QSqlQuery prepare(const char *sql)
    {
        QSqlQuery q(m_db.connection());
        if (!q.prepare(QString::fromLatin1(sql)))
            throw m_db.failure(q.lastError(), q.lastQuery());
        return q;
    }

    void run(QSqlQuery &q, const QVariantList &values)
    {
        // Values bind by position, so their order must match the placeholders of the prepared
        // statement.
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values.at(i));
        if (!q.exec())
            throw m_db.failure(q.lastError(), q.lastQuery());
    }

    // The name as spoken: no accents, no apostrophe.
    static QString spoken(const QString &name)
    {
        // Decomposition splits each accented letter into its base letter and a combining mark, and
        // the next line removes those marks along with apostrophes: "PADRE D'ÁVILA" becomes "PADRE
        // DAVILA".
        QString s = name.normalized(QString::NormalizationForm_D);
        s.remove(QRegularExpression(QStringLiteral("[\\x{0300}-\\x{036f}']")));
        return s;
    }

    db::Database &m_db;
    QSqlQuery m_street, m_name, m_neighbourhood, m_postalCode, m_frontage, m_house;
};

int areaOf(int neighbourhood)
{
    // The modulo wraps any code onto the table; neighbourhood 3 has district 1, so its area is
    // 101.
    return kNeighbourhoods[(neighbourhood - 1) % kNeighbourhoodCount].district * 100 + 1;
}

qint64 scalar(db::Database &db, const QString &sql)
{
    db::Query q(db);
    q.setSql(sql);
    q.open();
    // The first column of the first row, such as a count.
    return q.field(0).asInt64();
}

} // namespace

int StreetDemoData::demoStreetCount()
{
    return kStreetCount;
}

QStringList StreetDemoData::install(db::Database &db)
{
    // Any existing street means the street database already holds data, so nothing is written.
    if (scalar(db, QStringLiteral("select count(*) from padrao.Logradouro")) > 0)
        return {};
    db::Transaction tx(db);
    db::Query neighbourhood(db);
    neighbourhood.setSql(QStringLiteral("insert into padrao.Bairro (NUM_BAIR, TIP_BAIR, NOM_BAIR, cod_ditr_sani, tip_clss_bair, sit_regt) "
                                        "values (:pcod, :ptipo, :pnome, :pdistrito, :pclasse, 'A')"));
    for (const Neighbourhood &n : kNeighbourhoods) {
        neighbourhood.bind(QStringLiteral("pcod"), n.code);
        neighbourhood.bind(QStringLiteral("ptipo"), QString::fromUtf8(n.type));
        neighbourhood.bind(QStringLiteral("pnome"), QString::fromUtf8(n.name));
        neighbourhood.bind(QStringLiteral("pdistrito"), n.district);
        // Codes 1 to 6 become class "O", and the rest become "P".
        neighbourhood.bind(QStringLiteral("pclasse"), n.code <= kOfficialNeighbourhoods ? QStringLiteral("O") : QStringLiteral("P"));
        neighbourhood.exec();
    }
    // The house rows carry the areas under their former codes, which the demo keeps unchanged.
    db::Query areas(db);
    areas.setSql(QStringLiteral("update padrao.AreaAbrang set COD_AREA_ABRN_ANTG = COD_AREA_ABRN where COD_AREA_ABRN_ANTG is null"));
    areas.exec();

    StreetWriter writer(db);
    // Streets of one neighbourhood line up along its blocks: each shares a block with the next.
    QHash<int, int> placed;
    for (int i = 0; i < kStreetCount; ++i) {
        const DemoStreet &d = kStreets[i];
        // nth counts the streets already placed in this neighbourhood, starting at 0 for its
        // first.
        const int nth = placed[d.neighbourhood]++;
        // The sector is the neighbourhood code and the first block is neighbourhood x 10 + nth. So
        // in neighbourhood 1 the first street fronts blocks 10 and 11, and the second fronts 11
        // and 12. The postal code steps by 10 per street: the second street of neighbourhood 4
        // gets 65004010.
        writer.write({kFirstDemoCode + i, QString::fromLatin1(d.type), QString::fromUtf8(d.name),
                      d.formerName ? QString::fromUtf8(d.formerName) : QString(), d.neighbourhood,
                      d.neighbourhood, d.neighbourhood * 10 + nth, 65000000 + d.neighbourhood * 1000 + nth * 10,
                      areaOf(d.neighbourhood)});
    }
    tx.commit();
    return {QStringLiteral("Base padrão de logradouros: %1 bairros, %2 logradouros").arg(kNeighbourhoodCount).arg(kStreetCount)};
}

qint64 StreetDemoData::grow(db::Database &db, qint64 streets)
{
    const qint64 have = scalar(db, QStringLiteral("select count(*) from padrao.Logradouro"));
    if (have >= streets)
        return 0;
    // Generated codes start after both the highest existing code and the fixed set's last code,
    // 1034. With nothing above that, the first generated street is 1036.
    qint64 code = scalar(db, QStringLiteral("select coalesce(max(num_logr), 0) from padrao.Logradouro"));
    code = std::max<qint64>(code, kFirstDemoCode + kStreetCount);
    constexpr int given = int(std::size(kGiven));
    constexpr int family = int(std::size(kFamily));
    db::Transaction tx(db);
    StreetWriter writer(db);
    for (qint64 i = have; i < streets; ++i) {
        ++code;
        // Names repeat after every given x family pair; a number keeps them apart.
        QString name = QString::fromUtf8(kGiven[i % given]) + QLatin1Char(' ') + QString::fromUtf8(kFamily[(i / given) % family]);
        // From the 401st street on, a suffix tells repeated names apart: i = 405 gives FELIPE
        // ALMEIDA 1.
        if (i >= given * family)
            name += QLatin1Char(' ') + QString::number(i / (given * family));
        // Neighbourhoods cycle through the twelve demo codes, which is why those neighbourhoods
        // must exist.
        const int neighbourhood = 1 + int(i % kNeighbourhoodCount);
        // Every 500 streets share a sector, starting at 20. Within a sector each street takes its
        // own odd block, from 1 to 999, and fronts the even block after it.
        const int sector = 20 + int((i / 500) % 900);
        const int block = 2 * int(i % 500) + 1;
        // Every tenth street also gets a former name, "ANTIGA " plus its name, and postal codes
        // cycle upward from 66000000.
        writer.write({int(code), QString::fromLatin1(kTypes[i % std::size(kTypes)]), name,
                      i % 10 == 0 ? QStringLiteral("ANTIGA ") + name : QString(), neighbourhood, sector, block,
                      66000000 + int(i % 99999), areaOf(neighbourhood)});
    }
    tx.commit();
    // Answers only the streets added by this call.
    return streets - have;
}

} // namespace vetra::registers
