/*
 * Fills a benchmark database for the field bulletin's sample page and gives the header and typed
 * fields a save needs. fill() writes, in one transaction, a large collar stock for leader 55 in
 * district 2000, then bulletins of fifteen samples cycling over four districts, then pairs of
 * empty district 2000 bulletins. headerOf() describes one of those empty bulletins as the bulletin
 * screen would pass it. typeSample() puts a new sample's values into an open query's fields.
 * fill() must run first so the numbers given to headerOf() exist.
 */
#pragma once
// The field bulletin's volume the sample page's benchmarks work on: district 2000's team stock of
// collars, bulletins of fifteen samples spread over four districts, and empty bulletins of
// district 2000 for the saves to fill (from kFirstFree for the page, from kRawFirstFree for plain
// statements).

#include "canine_survey/bulletin/SampleEntryPage.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

namespace vetra::bench::field_sample_volume {

using vetra::canine_survey::BulletinHeader;
using vetra::db::Database;
using vetra::db::Query;

constexpr int kDistrict = 2000;
constexpr int kInca = 3;
constexpr int kLeader = 55;
constexpr int kPerBulletin = 15;
// The first free number of each of the two ranges. Filled bulletins only reach ceil(samples / 15),
// so they stay clear of 500,000 while samples stay below about 7.5 million. The ranges are 100,000
// apart, so freeBulletins above 100,000 would make them collide.
constexpr int kFirstFree = 500'000;
constexpr int kRawFirstFree = 600'000;

inline void fill(Database &db, int samples, int freeBulletins)
{
    vetra::db::Transaction tx(db);
    Query stock(db);
    // One stock row of a million collars per size, so saves that take collars do not run short.
    stock.setSql(QStringLiteral("insert into coleira_saldo (id_coleira_saldo, nridedis, cdauxsan, qt_coleira_pequena_pronta, "
                                "qt_coleira_media_pronta, qt_coleira_grande_pronta) values (1, :d, :c, 1000000, 1000000, 1000000)"));
    stock.bind(QStringLiteral("d"), kDistrict);
    stock.bind(QStringLiteral("c"), kLeader);
    stock.exec();

    Query bulletin(db);
    bulletin.setSql(QStringLiteral("insert into zk740041 (numinca, numdistrito, numboletim, numsuperv, dtcoleta, catboletim, "
                                   "sitboletim) values (:i, :d, :b, :s, :w, 'AM', 0)"));
    Query sample(db);
    sample.setSql(QStringLiteral(
        "insert into zk740042 (codamostra, numinca, numdistrito, numboletim, num_setr, numquart, nompropri, codlograd, "
        "seqlograd, tipolograd, desclograd, numendprop, nomecao, CaoSexo, tamanhoColeira, cdauxdig, dtdigsequencia) "
        "values (:a, :i, :d, :b, 12, '0012A', 'PROPRIETARIO', :l, 1, 'RUA', 'DAS FLORES', :n, 'CAO', 'M', :t, 31, :w)"));
    // Collar sizes cycle by sample count, "NENHUM" marking a dog without one.
    const char *sizes[] = {"P", "M", "G", "NENHUM"};
    const int districts[] = {1000, 2000, 3000, 4000};
    int made = 0;
    // Runs until samples rows exist, so samples of zero or less writes no filled bulletins at all.
    for (int number = 1; made < samples; ++number) {
        // number % 4 picks the district: bulletin 1 goes to 2000, 2 to 3000, 3 to 4000 and 4 to
        // 1000.
        const int district = districts[number % 4];
        const QDateTime when(QDate(2026, 1, 1).addDays(number % 300), QTime(0, 0));
        bulletin.bind(QStringLiteral("i"), kInca);
        bulletin.bind(QStringLiteral("d"), district);
        bulletin.bind(QStringLiteral("b"), number);
        bulletin.bind(QStringLiteral("s"), kLeader);
        bulletin.bind(QStringLiteral("w"), when);
        bulletin.exec();
        for (int s = 0; s < kPerBulletin && made < samples; ++s, ++made) {
            // Code of district digit, position letter and bulletin number: bulletin 1's first
            // sample in district 2000 is "2A1".
            sample.bind(QStringLiteral("a"), QStringLiteral("%1%2%3").arg(district / 1000).arg(QChar(u'A' + s)).arg(number));
            sample.bind(QStringLiteral("i"), kInca);
            sample.bind(QStringLiteral("d"), district);
            sample.bind(QStringLiteral("b"), number);
            // Street codes cycle over 1000 to 5999 and house numbers over 0 to 899, so the
            // addresses vary.
            sample.bind(QStringLiteral("l"), 1000 + made % 5000);
            sample.bind(QStringLiteral("n"), made % 900);
            sample.bind(QStringLiteral("t"), QString::fromLatin1(sizes[made % 4]));
            sample.bind(QStringLiteral("w"), when);
            sample.exec();
        }
    }
    for (int b = 0; b < freeBulletins; ++b) {
        // Each index b makes one empty bulletin in each range, dated the first of December to
        // match headerOf's collection date.
        for (int first : {kFirstFree, kRawFirstFree}) {
            bulletin.bind(QStringLiteral("i"), kInca);
            bulletin.bind(QStringLiteral("d"), kDistrict);
            bulletin.bind(QStringLiteral("b"), first + b);
            bulletin.bind(QStringLiteral("s"), kLeader);
            bulletin.bind(QStringLiteral("w"), QDateTime(QDate(2026, 12, 1), QTime(0, 0)));
            bulletin.exec();
        }
    }
    tx.commit();
}

// The header of district 2000's bulletin number as the bulletin screen hands it to the sample page.
inline BulletinHeader headerOf(int number)
{
    BulletinHeader h;
    // Always district 2000 of inquiry 3, the district where the free bulletins were written.
    h.key = {kInca, kDistrict, number};
    h.leader = kLeader;
    h.leaderName = QStringLiteral("ENCARREGADO");
    h.collection = QDate(2026, 12, 1);
    h.category = QStringLiteral("AM - Amostral");
    h.material = 1;
    h.area = 20;
    return h;
}

// A new sample's fields as a user types them on the sample page (a dog with a collar).
inline void typeSample(Query &q)
{
    // Sets only address, dog and collar fields, not the sample code or the bulletin key.
    q.field(QStringLiteral("num_setr")).setValue(12);
    q.field(QStringLiteral("numquart")).setValue(QStringLiteral("0012A"));
    q.field(QStringLiteral("nompropri")).setValue(QStringLiteral("PROPRIETARIO"));
    q.field(QStringLiteral("codlograd")).setValue(345);
    q.field(QStringLiteral("seqlograd")).setValue(1);
    q.field(QStringLiteral("tipolograd")).setValue(QStringLiteral("RUA"));
    q.field(QStringLiteral("desclograd")).setValue(QStringLiteral("DAS FLORES"));
    q.field(QStringLiteral("numendprop")).setValue(100);
    q.field(QStringLiteral("nomecao")).setValue(QStringLiteral("REX"));
    q.field(QStringLiteral("CaoSexo")).setValue(QStringLiteral("M"));
    q.field(QStringLiteral("tamanhoColeira")).setValue(QStringLiteral("P"));
}

} // namespace vetra::bench::field_sample_volume
