/*
 * Builds the RIC007 report of staff grouped by district. Districts come from openReportDistricts
 * and form the master rows, each printed as its Descricao. A sub-detail then opens that district's
 * staff through its codJVX and lists code, name, blocked, inactive and profile, followed by a
 * count. Every query is copied into a MemoryTable before it is handed to the report. build does
 * the reading and the layout, and preview shows the result modally.
 */
#include "shell/staff/TfrmUsuarioRelGeral.h"

#include "platform/db/Database.h"
#include "platform/db/MainConnection.h"
#include "platform/db/Query.h"
#include "platform/report/MemoryTable.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/StandardHeader.h"
#include "shell/records/StaffAccounts.h"
#include "shell/records/StaffCatalogues.h"

#include <memory>

using vetra::report::DataSource;
using vetra::report::MemoryTable;
using vetra::report::ValueFn;

namespace {

const QString mainAlias = QStringLiteral("Vetra_ZPDR");

// The rows of an open query as a report table the sub-detail can keep.
std::shared_ptr<MemoryTable> tableOf(const vetra::db::Query &q)
{
    return std::make_shared<MemoryTable>(MemoryTable::fromQuery(q));
}

// "Sim" only when Bloqueado, trimmed, is exactly "1". Any other value, including null, "0" or "S",
// prints "Não".
QString bloqueadoText(const DataSource &rows, int row)
{
    return rows.value(row, QStringLiteral("Bloqueado")).toString().trimmed() == QLatin1String("1") ? QStringLiteral("Sim")
                                                                                                    : QStringLiteral("Não");
}

// Controle "A" (or "A " after trimming) means active, so the answer is "Não". Any other value, an
// empty one included, prints "Sim".
QString inativoText(const DataSource &rows, int row)
{
    return rows.value(row, QStringLiteral("Controle")).toString().trimmed() == QLatin1String("A") ? QStringLiteral("Não")
                                                                                                   : QStringLiteral("Sim");
}

// "Não" prints in bold: two fields on the same spot, each printing only its own answer.
void addYesNo(vetra::report::Band &band, const QRectF &rect, QString (*answer)(const DataSource &, int))
{
    // Each pass adds one field over the same rectangle. The plain one returns only "Sim", the bold
    // one only "Não", and each gives an empty string otherwise. With Bloqueado "1", for example,
    // the plain field prints "Sim" and the bold one prints nothing.
    for (bool bold : {false, true}) {
        const ValueFn fn = [answer, bold](const DataSource &rows, int row) -> QVariant {
            if (row < 0 || row >= rows.rowCount()) // the empty line of a district without staff
                return {};
            const QString text = answer(rows, row);
            return (text == QStringLiteral("Não")) == bold ? text : QString();
        };
        band.addField(rect, fn).setBold(bold);
    }
}

} // namespace

// Only the text is kept; nothing is read from the database until build runs.
TfrmUsuarioRelGeral::TfrmUsuarioRelGeral(const QString &districtText)
    : m_districtText(districtText)
{
}

vetra::report::PageModel TfrmUsuarioRelGeral::build() const
{
    vetra::db::Database &db = vetra::db::mainConnection();
    // The page header's date is the server's date, not the local clock's.
    const QDate today = db.serverNow().date();

    vetra::db::Query districts(db);
    vetra::shell::StaffCatalogues::openReportDistricts(
        districts, m_districtText.trimmed() != QLatin1String("Todos") ? QVariant(m_districtText.left(4).trimmed().toInt())
                                                                       : QVariant());
    const std::shared_ptr<MemoryTable> master = tableOf(districts);

    vetra::report::Report report(QStringLiteral("Usuário e Agente Cadastrado"));
    vetra::report::addStandardPageHeader(report, QStringLiteral("RIC007"), QStringLiteral("Usuário e Agente Cadastrado"), today);
    const double width = report.contentSize().width();

    report.detail().setHeight(8).addField({0, 2, width, 5}, QStringLiteral("Descricao")).setBold().setFontSize(10);

    // Called once per district row. It opens that district's staff by its codJVX value and returns
    // a copied table, so the local query can close when the lambda returns.
    vetra::report::SubDetail &staff = report.addSubDetail([&db](const DataSource &rows, int row) {
        vetra::db::Query q(db);
        vetra::shell::StaffAccounts::openDistrictStaff(q, rows.value(row, QStringLiteral("codJVX")));
        return std::shared_ptr<const DataSource>(tableOf(q));
    });
    // A district without staff still prints its heading, an empty line and a count. That empty
    // line is why addYesNo checks the row bounds.
    staff.setPrintIfEmpty();
    // The first four columns take 20, 100, 22 and 22 units, and "Tipo Usúario" fills the rest of
    // the width.
    const double code = 20, name = 100, yesNo = 22;
    vetra::report::Band &head = staff.header().setHeight(5);
    head.addLabel({0, 0, code, 5}, QStringLiteral("Código")).setBold();
    head.addLabel({code, 0, name, 5}, QStringLiteral("Nome")).setBold();
    head.addLabel({code + name, 0, yesNo, 5}, QStringLiteral("Bloqueado")).setBold();
    head.addLabel({code + name + yesNo, 0, yesNo, 5}, QStringLiteral("Inativo")).setBold();
    head.addLabel({code + name + 2 * yesNo, 0, width - code - name - 2 * yesNo, 5}, QStringLiteral("Tipo Usúario")).setBold();
    vetra::report::Band &line = staff.detail().setHeight(5);
    line.addField({0, 0, code, 5}, QStringLiteral("cdauxsan"));
    line.addField({code, 0, name, 5}, QStringLiteral("Nome"));
    addYesNo(line, {code + name, 0, yesNo, 5}, &bloqueadoText);
    addYesNo(line, {code + name + yesNo, 0, yesNo, 5}, &inativoText);
    line.addField({code + name + 2 * yesNo, 0, width - code - name - 2 * yesNo, 5}, QStringLiteral("cdatisan"));
    // Counts the staff lines of the current district, after "Total cadastrado na regional: ".
    staff.footer()
        .setHeight(7)
        .addAggregate({0, 1, width, 5}, vetra::report::Aggregate::Count)
        .setText(QStringLiteral("Total cadastrado na regional: "))
        .setBold();

    report.pageFooter().setHeight(6).addLabel({0, 1, width, 5}, QStringLiteral("Rel.:0320_2")).setFontSize(7);
    // One detail band, with its staff sub-detail, is laid out for each district row of the master
    // table.
    return report.layout(*master);
}

// Each preview calls build again, so it reads the database afresh.
void TfrmUsuarioRelGeral::preview(QWidget *parent) const
{
    vetra::report::ReportPreview preview(build(), parent);
    preview.exec();
}
