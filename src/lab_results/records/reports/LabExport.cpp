/*
 * Builds the laboratory's monthly dBase export. labExportRefusal vets a request, writeLabExport
 * queries one month's samples and writes them through DbfWriter with labExportFields, and
 * exportInquiries supplies the list of inquiries to choose from. The query's nine selected columns
 * are written by position, so their order must match labExportFields one for one.
 */
#include "lab_results/records/reports/LabExport.h"

#include "canine_survey/records/search/CanineExportFile.h"
#include "lab_intake/records/quota/Quota.h"
#include "lab_intake/records/quota/QuotaTable.h"
#include "platform/db/Query.h"
#include "platform/files/DbfField.h"
#include "platform/files/DbfWriter.h"

namespace vetra::lab_results {

QList<vetra::files::DbfField> labExportFields()
{
    using vetra::files::DbfField;
    return {
        DbfField::character(QStringLiteral("codLab"), 7),
        DbfField::character(QStringLiteral("codAmostra"), 9),
        DbfField::character(QStringLiteral("NomeCao"), 15),
        DbfField::date(QStringLiteral("dtColeta")),
        DbfField::character(QStringLiteral("NumLotRIFI"), 15),
        DbfField::character(QStringLiteral("Resultelisa").left(10), 2),
        DbfField::character(QStringLiteral("resultrifi"), 2),
        DbfField::character(QStringLiteral("confamostra").left(10), 2),
        DbfField::date(QStringLiteral("dtcodlab")),
    };
}

QString labExportRefusal(const LabExportRequest &request)
{
    // The inquiry is checked before the month, so a request missing both reports only the inquiry.
    // A numinca whose text is blank counts as missing.
    if (request.numinca.isNull() || request.numinca.toString().trimmed().isEmpty())
        return labExportNoInquiry;
    if (request.month < 1 || request.month > 12)
        return labExportNoMonth;
    return {};
}

qint64 writeLabExport(vetra::db::Database &db, const LabExportRequest &request, const QString &chosen)
{
    const int year = vetra::lab_intake::inquiryReferenceYear(db, request.numinca);
    const vetra::lab_intake::MonthPeriod period = vetra::lab_intake::monthPeriod({year, request.month});

    vetra::db::Query q(db);
    q.add(QStringLiteral("select l.codlab, s.codamostra, s.nomecao, b.dtcoleta, s.NumLotRIFI, s.resultelisa,"));
    q.add(QStringLiteral(" s.resultrifi, s.confamostra, l.dtcodlab"));
    q.add(QStringLiteral("from zk740041 b"));
    q.add(QStringLiteral(" join zk740042 s on s.numinca = b.numinca and s.numboletim = b.numboletim"));
    q.add(QStringLiteral("  and s.numdistrito = b.numdistrito"));
    q.add(QStringLiteral(" join zk740045 l on l.numinca = b.numinca and l.codlab = b.codlab"));
    // The range is half-open: from period.from up to, but not including, period.to, applied to the
    // date the laboratory code was given.
    q.add(QStringLiteral("where b.numinca = :pnuminca and l.dtcodlab >= :pde and l.dtcodlab < :pate"));
    // released selects samples whose confamostra is non-empty; otherwise it selects those where
    // confamostra is null or empty.
    q.add(request.released ? QStringLiteral("and s.confamostra is not null and s.confamostra <> ''")
                           : QStringLiteral("and (s.confamostra is null or s.confamostra = '')"));
    q.add(QStringLiteral("order by l.codlab, s.codamostra"));
    q.bind(QStringLiteral("pnuminca"), request.numinca);
    q.bind(QStringLiteral("pde"), period.from);
    q.bind(QStringLiteral("pate"), period.to);
    q.open();

    vetra::files::DbfWriter writer(vetra::canine_survey::CanineExportFile::tablePath(chosen), labExportFields(),
                                   vetra::files::DbfWriter::Option::Export);
    for (int r = 0; r < q.recordCount(); ++r) {
        QVariantList values;
        for (int c = 0; c < q.fieldCount(); ++c) {
            const QVariant v = q.value(r, c);
            // Text values are trimmed before writing; other types, such as dates, pass through
            // unchanged.
            values << (v.typeId() == QMetaType::QString ? QVariant(v.toString().trimmed()) : v);
        }
        writer.appendRow(values);
    }
    writer.close();
    // rowCount is read after close, once every row has been written.
    return writer.rowCount();
}

QList<ExportInquiry> exportInquiries(vetra::db::Database &db)
{
    vetra::db::Query q(db);
    q.setSql(QStringLiteral("select numinca, descinca, anoReferencia from zk740040 order by numinca"));
    q.open();
    QList<ExportInquiry> inquiries;
    for (int r = 0; r < q.recordCount(); ++r)
        inquiries.append({q.value(r, 0), q.value(r, 1).toString().trimmed()});
    return inquiries;
}

} // namespace vetra::lab_results
