/*
 * Extends the staff database test with helpers that insert inquiries, bulletins, samples,
 * registers, exams, history and kit batches into the survey tables. Each helper turns its struct
 * or arguments into one parameterised insert through execSql on db(). Day counts become dates
 * through day(), and second counts become times through now.addSecs. A test seeds first, then
 * builds a SearchUser and a CanineSearchFilter from the same now. It passes the rows it gets back
 * to found() and compares result sets as "inquiry:code" strings.
 */
#pragma once
// A small city for the canine-survey search: two inquiries, bulletins of two districts and
// several categories, samples with results released at different ages, history, exams and kit
// batches. Dates are relative to `now`, which the tests also give the user as the server's time.

#include "support/StaffFixture.h"

#include "canine_survey/records/search/CanineSearch.h"

#include <QDateTime>

namespace vetra::test {

class CanineSearchDbTest : public StaffDbTest
{
protected:
    // Noon of the current day, so a release a whole number of days back lands at noon of that
    // earlier day; every helper of one fixture object reads this same value.
    QDateTime now = QDateTime(QDate::currentDate(), QTime(12, 0));

    // A date offset days from now's date; negative offsets lie in the past, so day(-10) is ten
    // days before today.
    QDate day(int offset) const { return now.date().addDays(offset); }

    // The first eight members are filled positionally by the brace initialisers in seedCity. The
    // QVariant tail defaults to null, so a short initialiser leaves those columns empty.
    struct Bulletin
    {
        int numinca, district, number;
        const char *category;
        int raio;
        int tipomat;
        int collectedDaysAgo;
        const char *week;
        QVariant numproto = {};
        QVariant codlab = {};
        QVariant area = {};
        QVariant ace1 = {};
        QVariant supervisor = {};
        // Null leaves dtentrega null; an integer becomes a date that many days back, so 5 gives
        // day(-5).
        QVariant deliveredDaysAgo = {};
    };
    void addBulletin(const Bulletin &b)
    {
        // sitboletim is always written as 0; collectedDaysAgo goes through day(), so 10 stores the
        // date ten days before today.
        execSql(db(),
                QStringLiteral("insert into zk740041 (numinca, numdistrito, numboletim, catboletim, RaioCensitario, tipomat, "
                               "dtcoleta, nridesep, numproto, codlab, nrideaab, cdauxsan1, numsuperv, dtentrega, sitboletim) "
                               "values (:i, :d, :b, :c, :r, :t, :col, :w, :p, :l, :a, :ace, :s, :e, 0)"),
                {{QStringLiteral("i"), b.numinca},
                 {QStringLiteral("d"), b.district},
                 {QStringLiteral("b"), b.number},
                 {QStringLiteral("c"), QString::fromLatin1(b.category)},
                 {QStringLiteral("r"), b.raio},
                 {QStringLiteral("t"), b.tipomat},
                 {QStringLiteral("col"), day(-b.collectedDaysAgo)},
                 {QStringLiteral("w"), QString::fromLatin1(b.week)},
                 {QStringLiteral("p"), b.numproto},
                 {QStringLiteral("l"), b.codlab},
                 {QStringLiteral("a"), b.area},
                 {QStringLiteral("ace"), b.ace1},
                 {QStringLiteral("s"), b.supervisor},
                 {QStringLiteral("e"), b.deliveredDaysAgo.isNull() ? QVariant() : QVariant(day(-b.deliveredDaysAgo.toInt()))}});
    }

    struct Sample
    {
        int numinca, district, bulletin;
        const char *code;
        // Left as nullptr, resultamostra is stored as null rather than as an empty string.
        const char *result = nullptr;
        // Released this long before now; nullopt: not released.
        std::optional<qint64> releasedSecondsAgo = std::nullopt;
        const char *veldo = nullptr; // id of tipo_resultado as text
        const char *block = nullptr;
        const char *owner = nullptr;
        const char *dog = nullptr;
        const char *street = nullptr;
        const char *collar = "NENHUM";
    };
    void addSample(const Sample &s)
    {
        // Maps a null pointer to a null QVariant, so every optional text member left unset leaves
        // its column null.
        const auto text = [](const char *t) { return t ? QVariant(QString::fromUtf8(t)) : QVariant(); };
        // A set releasedSecondsAgo writes both confamostra 'OK' and dtconfamostra; nullopt leaves
        // both null. For example, 3 * dayInSeconds stores noon three days before today.
        execSql(db(),
                QStringLiteral("insert into zk740042 (numinca, numdistrito, numboletim, codamostra, resultamostra, confamostra, "
                               "dtconfamostra, VELDO_resultado_final, numquart, nompropri, nomecao, desclograd, tamanhoColeira) "
                               "values (:i, :d, :b, :c, :res, :conf, :dtconf, :v, :q, :o, :n, :s, :t)"),
                {{QStringLiteral("i"), s.numinca},
                 {QStringLiteral("d"), s.district},
                 {QStringLiteral("b"), s.bulletin},
                 {QStringLiteral("c"), QString::fromLatin1(s.code)},
                 {QStringLiteral("res"), text(s.result)},
                 {QStringLiteral("conf"), s.releasedSecondsAgo ? QVariant(QStringLiteral("OK")) : QVariant()},
                 {QStringLiteral("dtconf"), s.releasedSecondsAgo ? QVariant(now.addSecs(-*s.releasedSecondsAgo)) : QVariant()},
                 {QStringLiteral("v"), text(s.veldo)},
                 {QStringLiteral("q"), text(s.block)},
                 {QStringLiteral("o"), text(s.owner)},
                 {QStringLiteral("n"), text(s.dog)},
                 {QStringLiteral("s"), text(s.street)},
                 {QStringLiteral("t"), text(s.collar)}});
    }

    // Table and code-column names cannot be bound, so they are spliced into the SQL with arg; only
    // the three numbers are bound, and Nome and RG are fixed as 'AREA' and 1.
    void addRegister(const char *table, const char *codeColumn, int numinca, int district, int code)
    {
        execSql(db(),
                QStringLiteral("insert into %1 (NumInca, NumDistrito, %2, Nome, RG) values (:i, :d, :c, 'AREA', 1)")
                    .arg(QLatin1String(table), QLatin1String(codeColumn)),
                {{QStringLiteral("i"), numinca}, {QStringLiteral("d"), district}, {QStringLiteral("c"), code}});
    }

    // 86400 seconds, for writing release ages in seedCity as whole days.
    static constexpr qint64 dayInSeconds = 24 * 3600;

    // The city most tests search.
    void seedCity()
    {
        // Inquiry 10 runs from day(-60) to day(30); the (inca - 10) * 10 term shifts inquiry 11
        // ten days later, to day(-50) through day(40).
        for (int inca : {10, 11}) {
            execSql(db(),
                    QStringLiteral("insert into zk740040 (numinca, descinca, tipoinca, dtinicioinca, dtfiminca) "
                                   "values (:i, :n, 'INQ', :a, :b)"),
                    {{QStringLiteral("i"), inca},
                     {QStringLiteral("n"), QStringLiteral("INQUERITO %1").arg(inca)},
                     {QStringLiteral("a"), day(-60 + (inca - 10) * 10)},
                     {QStringLiteral("b"), day(30 + (inca - 10) * 10)}});
        }
        // Both staff are in district 1000; 501 is the ace1 of bulletin 1 and the code districtUser
        // gives, 502 is that bulletin's supervisor.
        insertStaff(db(), {.cdauxsan = 501, .nridedis = 1000, .nmauxsan = QStringLiteral("ANA AGENTE")});
        insertStaff(db(), {.cdauxsan = 502, .nridedis = 1000, .nmauxsan = QStringLiteral("BETO SUPERVISOR")});

        // Only this bulletin carries protocol 100, lab code, area 3, ACE, supervisor and a
        // delivery five days ago. Bulletin 2 has raio 6 and tipomat 0, and bulletin 4 has raio 7,
        // which no Censitario row below uses.
        addBulletin({10, 1000, 1, "CE", 5, 1, 10, "W1", 100, QStringLiteral("L100"), 3, 501, 502, 5});
        addBulletin({10, 1000, 2, "CE", 6, 0, 9, "W1"});
        addBulletin({10, 1000, 3, "AM", 5, 1, 8, "W2"});
        // Bulletin number 1 recurs in district 2000 and in inquiry 11, so only the full key tells
        // these rows apart.
        addBulletin({10, 2000, 1, "CE", 5, 1, 10, "W1"});
        addBulletin({11, 1000, 1, "CE", 5, 1, 10, "W1"});
        addBulletin({10, 1000, 4, "CE", 7, 1, 7, "W3"});

        addRegister("Censitario", "CodCen", 10, 1000, 5);
        addRegister("Censitario", "CodCen", 10, 1000, 6);
        addRegister("Censitario", "CodCen", 10, 2000, 5);
        addRegister("Censitario", "CodCen", 11, 1000, 5);
        // Bulletin 3 of category AM has raio 5, and this is the one Amostral row, with codAmostral
        // 5.
        execSql(db(), QStringLiteral("insert into Amostral (numinca, numDistrito, codAmostral, nome) values (10, 1000, 5, 'AM5')"));

        // Code 1A1 exists in both inquiry 10 and inquiry 11, which is why found() prefixes the
        // inquiry. Release ages are 3, 2 and 1 days here and 5 days for 2A1. 1A3, inquiry 11's 1A1
        // and 1A4 stay unreleased. Only this sample overrides the default collar.
        addSample({10, 1000, 1, "1A1", "PO", 3 * dayInSeconds, "1", "0012A", "MARIA SILVA", "REX", "RUA DAS FLORES", "P"});
        addSample({10, 1000, 1, "1B1", "RE", 2 * dayInSeconds, "4", "00007", "JOAO", "BOB", "AVENIDA"});
        addSample({10, 1000, 2, "1A2", "NE", 1 * dayInSeconds, "1", nullptr, nullptr, "LUNA"});
        addSample({10, 1000, 3, "1A3", "PO", std::nullopt, nullptr, nullptr, nullptr, "REX II"});
        addSample({10, 2000, 1, "2A1", "PO", 5 * dayInSeconds});
        addSample({11, 1000, 1, "1A1"});
        addSample({10, 1000, 4, "1A4"});

        // Two batches with fixed expiry dates; seedCity links no exam to them, so tests that need
        // one call addExam with batch 1 or 2.
        execSql(db(), QStringLiteral("insert into lote_exame (Id_lote_exame, Numero_lote, Data_validade) values "
                                     "(1, 'LOTE-9', '2030-01-31'), (2, 'LOTE-10', '2031-02-28')"));
    }

    // material and batch are QVariants so a test can bind null for them. The numinca, district,
    // bulletin and code arguments match the key columns written by addSample.
    void addExam(int id, int numinca, int district, int bulletin, const char *code, QVariant material, int method,
                 int result, QVariant batch)
    {
        execSql(db(),
                QStringLiteral("insert into exame (Id_exame, Codamostra, Numboletim, Numdistrito, Numinca, Id_Tipo_resultado, "
                               "Id_tipo_metodo_exame, Id_tipo_amostra, Id_lote_exame) values (:id, :c, :b, :d, :i, :r, :m, :a, :l)"),
                {{QStringLiteral("id"), id},
                 {QStringLiteral("c"), QString::fromLatin1(code)},
                 {QStringLiteral("b"), bulletin},
                 {QStringLiteral("d"), district},
                 {QStringLiteral("i"), numinca},
                 {QStringLiteral("r"), result},
                 {QStringLiteral("m"), method},
                 {QStringLiteral("a"), material},
                 {QStringLiteral("l"), batch}});
    }

    // date is bound as given, so the caller chooses a date, a date-time or null for dtresultlaudo.
    void addHistory(int id, int numinca, int district, int bulletin, const char *code, int type, const QVariant &date)
    {
        execSql(db(),
                QStringLiteral("insert into zk740043 (CodHistorico, codamostra, numboletim, numdistrito, numinca, CodTipoHistorico, "
                               "dtresultlaudo) values (:id, :c, :b, :d, :i, :t, :dt)"),
                {{QStringLiteral("id"), id},
                 {QStringLiteral("c"), QString::fromLatin1(code)},
                 {QStringLiteral("b"), bulletin},
                 {QStringLiteral("d"), district},
                 {QStringLiteral("i"), numinca},
                 {QStringLiteral("t"), type},
                 {QStringLiteral("dt"), date}});
    }

    // Central user: district text "0" and code 77, with now as the server time; laboratory
    // defaults to false.
    canine_survey::SearchUser central(bool laboratory = false) const
    {
        return {QStringLiteral("0"), 77, 10, now, laboratory};
    }
    canine_survey::SearchUser districtUser(int district = 1000) const
    {
        // District user: the district number as text and code 501, the agent seeded by seedCity.
        return {QString::number(district), 501, 10, now};
    }
    // Every filter blank, the collection dates covering the city's bulletins.
    canine_survey::CanineSearchFilter blankFilter() const
    {
        // day(-30) through today covers every collection date seedCity uses, which lie 7 to 10
        // days back.
        canine_survey::CanineSearchFilter f;
        f.from = day(-30);
        f.to = day(0);
        return f;
    }
    // "inquiry:code" of each row, in the rows' order.
    static QStringList found(const std::vector<canine_survey::CanineSearchRow> &rows)
    {
        // Rows are kept in the order returned, so a comparison also checks the search's sort.
        QStringList codes;
        for (const auto &row : rows)
            codes << row.text(canine_survey::SearchField::numinca) + QLatin1Char(':')
                         + row.text(canine_survey::SearchField::codamostra);
        return codes;
    }
};

} // namespace vetra::test
