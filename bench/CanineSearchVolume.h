/*
 * Fills a database with a fixed volume of canine survey rows for the search benchmarks. The
 * inquiry and exam lot rows go in first, outside any transaction. Then one transaction writes the
 * bulletins, their samples, two exams per sample, history for the even-numbered samples and three
 * agents per district, and `analyze` runs after the commit. Every value comes from the bulletin
 * number n and the running sample count written, so two fills with the same sample count write
 * identical rows. The four prepared queries are rebound before each exec and reused across all
 * loops.
 */
#pragma once
// The canine survey's volume the search benchmarks read: bulletins spread over the nine districts
// and two inquiries, fifteen samples each with two exams, history for every other sample, and the
// districts' agents.

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace vetra::bench::canine_search_volume {

using vetra::db::Database;
using vetra::db::Query;

// Most bulletins use this inquiry. Every fourth bulletin uses inquiry 2 instead. Both numbers
// match the two rows inserted into zk740040.
constexpr int kInquiry = 3;
// Only this district's agents keep codes 11, 12 and 55, which every bulletin carries in cdauxsan1,
// cdauxsan2 and numsuperv. Agents in the other districts get fresh codes.
constexpr int kDistrict = 2000;
// The last bulletin takes whatever samples remain. For example, 100 samples make six bulletins of
// 15 and one of 10.
constexpr int kPerBulletin = 15;
// Bulletin n goes to kDistricts[n % 9], so bulletin 1 lands in 2000 and bulletin 9 in 1000.
constexpr int kDistricts[] = {1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000};
inline const QDate kFirstDay(2026, 1, 1);
// Sample results cycle through these ten codes by written % 10, so six samples in every ten get
// NE.
inline const char *const kResults[] = {"NE", "NE", "NE", "PO", "NE", "NR", "IN", "NE", "RE", "NE"};

// With samples at zero, no bulletin, sample, exam or history row is written, but the inquiries,
// lots and agents still are.
inline void fill(Database &db, int samples)
{
    // These rows hold the two inquiry numbers the bulletins below use, 3 and 2.
    db.execDirect(QStringLiteral("insert into zk740040 (numinca, descinca, tipoinca, dtinicioinca, dtfiminca) values "
                                 "(3, 'LV 2026', 'LV', '2026-01-01', '2026-12-31'), (2, 'LV 2025', 'LV', '2025-01-01', '2025-12-31')"));
    // Exam lots 1 and 2, which the exam loop binds as e + 1.
    db.execDirect(QStringLiteral("insert into lote_exame (Id_lote_exame, Numero_lote, Data_validade) values "
                                 "(1, 'L-DPP-01', '2027-01-31'), (2, 'L-ELISA-07', '2027-06-30')"));
    // Everything up to tx.commit() is written as one transaction.
    vetra::db::Transaction tx(db);
    Query bulletin(db);
    // Only inquiry, district, number, collection and delivery dates and the week label vary. The
    // other columns are the same on every bulletin.
    bulletin.setSql(QStringLiteral("insert into zk740041 (numinca, numdistrito, numboletim, nrideaab, dtcoleta, dtentrega, "
                                   "cdauxsan1, cdauxsan2, catboletim, numsuperv, tipomat, sitboletim, RaioCensitario, nridesep) "
                                   "values (:i, :d, :b, 21, :c, :e, 11, 12, 'AM', 55, 2, 0, 7, :w)"));
    Query sample(db);
    sample.setSql(QStringLiteral("insert into zk740042 (codamostra, numinca, numdistrito, numboletim, nompropri, desclograd, "
                                 "numendprop, nomecao, CaoSexo, tamanhoColeira, numquart, resultamostra, confamostra, "
                                 "dtconfamostra, VELDO_resultado_final) values (:a, :i, :d, :b, 'PROPRIETARIO', "
                                 "'RUA DAS FLORES', 100, 'REX', 'M', 'P', '00012', :r, :k, :t, :v)"));
    Query exam(db);
    exam.setSql(QStringLiteral("insert into exame (Id_exame, Codamostra, Numboletim, Numdistrito, Numinca, Id_Tipo_resultado, "
                               "Id_tipo_metodo_exame, Id_tipo_amostra, Id_lote_exame) values (:x, :a, :b, :d, :i, :r, :m, :t, :l)"));
    Query history(db);
    history.setSql(QStringLiteral("insert into zk740043 (CodHistorico, codamostra, numboletim, numdistrito, numinca, "
                                  "CodTipoHistorico, dtresultlaudo) values (:h, :a, :b, :d, :i, :t, :dt)"));
    // This is ceiling division. For example, 31 samples need (31 + 14) / 15 = 3 bulletins.
    const int bulletins = (samples + kPerBulletin - 1) / kPerBulletin;
    // written counts samples over the whole fill. Because results, release and history key off it,
    // those patterns run across bulletin borders instead of restarting in each bulletin.
    int written = 0;
    // Exam keys run 1, 2, 3… over the whole fill, two per sample.
    int exams = 0;
    for (int n = 1; n <= bulletins; ++n) {
        const int district = kDistricts[n % 9];
        const int inquiry = n % 4 == 0 ? 2 : kInquiry;
        // Offsets wrap at 300 days, so bulletin 300 falls back on the first day and later
        // bulletins share collection dates.
        const QDate collection = kFirstDay.addDays(n % 300);
        bulletin.bind(QStringLiteral("i"), inquiry);
        bulletin.bind(QStringLiteral("d"), district);
        bulletin.bind(QStringLiteral("b"), n);
        bulletin.bind(QStringLiteral("c"), collection);
        bulletin.bind(QStringLiteral("e"), collection.addDays(5));
        // The ISO week of the collection date gives the label. For example, Thursday 1 Jan 2026 is
        // in week 1, giving SE1.
        bulletin.bind(QStringLiteral("w"), QStringLiteral("SE%1").arg(collection.weekNumber()));
        bulletin.exec();
        // The loop stops early on the last bulletin once written reaches samples. Inside the body,
        // written is the overall index of the current sample.
        for (int s = 0; s < kPerBulletin && written < samples; ++s, ++written) {
            // For example, position 2 of bulletin 1 in district 2000 gives 2C1. Since n alone
            // fixes the district, no two samples share a code.
            const QString code = QString::number(district / 1000) + QChar('A' + s) + QString::number(n);
            // Samples 0, 5, 10… stay unreleased: they get a null confirmation and a null
            // confirmation date.
            const bool released = written % 5 != 0;
            sample.bind(QStringLiteral("a"), code);
            sample.bind(QStringLiteral("i"), inquiry);
            sample.bind(QStringLiteral("d"), district);
            sample.bind(QStringLiteral("b"), n);
            sample.bind(QStringLiteral("r"), QString::fromLatin1(kResults[written % 10]));
            sample.bind(QStringLiteral("k"), released ? QVariant(QStringLiteral("OK")) : QVariant());
            // The confirmation is stamped 20 days after collection at 09:30.
            sample.bind(QStringLiteral("t"), released ? QVariant(QDateTime(collection.addDays(20), QTime(9, 30))) : QVariant());
            // The final result is set only on samples 0, 3, 6… and is null elsewhere.
            sample.bind(QStringLiteral("v"), written % 3 == 0 ? QVariant(QStringLiteral("1")) : QVariant());
            sample.exec();
            // Two exams for every sample.
            for (int e = 0; e < 2; ++e) {
                exam.bind(QStringLiteral("x"), ++exams);
                exam.bind(QStringLiteral("a"), code);
                exam.bind(QStringLiteral("b"), n);
                exam.bind(QStringLiteral("d"), district);
                exam.bind(QStringLiteral("i"), inquiry);
                // The two exams swap result, method and sample type codes (2, 1, 2 against 1, 2,
                // 1) and take lots 1 and 2.
                exam.bind(QStringLiteral("r"), e == 0 ? 2 : 1);
                exam.bind(QStringLiteral("m"), e == 0 ? 1 : 2);
                exam.bind(QStringLiteral("t"), e == 0 ? 2 : 1);
                exam.bind(QStringLiteral("l"), e + 1);
                exam.exec();
            }
            // History for every other sample: one to four occurrences.
            if (written % 2 == 0) {
                for (int h = 0; h <= written % 4; ++h) {
                    // History keys restart at 1 for each sample.
                    history.bind(QStringLiteral("h"), h + 1);
                    history.bind(QStringLiteral("a"), code);
                    history.bind(QStringLiteral("b"), n);
                    history.bind(QStringLiteral("d"), district);
                    history.bind(QStringLiteral("i"), inquiry);
                    // The history type cycles 0..13 with written + h. For example, written 6 gives
                    // types 6, 7 and 8.
                    history.bind(QStringLiteral("t"), (written + h) % 14);
                    // Result dates fall a week apart, starting 30 days after collection.
                    history.bind(QStringLiteral("dt"), collection.addDays(30 + h * 7));
                    history.exec();
                }
            }
        }
    }
    Query staff(db);
    staff.setSql(QStringLiteral("insert into zk740006 (cdauxsan, nridedis, nmauxsan, Controle) values (:c, :d, :n, 'A')"));
    // Agents outside kDistrict are numbered 101, 102… across districts. With nine districts that
    // gives 101..124, while kDistrict keeps 11, 12 and 55.
    int code = 100;
    for (int district : kDistricts) {
        for (int c : {11, 12, 55}) {
            staff.bind(QStringLiteral("c"), district == kDistrict ? c : ++code);
            staff.bind(QStringLiteral("d"), district);
            // Names use c, not the stored code, so the same three names repeat in every district.
            staff.bind(QStringLiteral("n"), QStringLiteral("AGENTE %1").arg(c));
            staff.exec();
        }
    }
    // The commit comes before `analyze`, so the statistics cover the whole volume.
    tx.commit();
    db.execDirect(QStringLiteral("analyze"));
}

} // namespace vetra::bench::canine_search_volume
