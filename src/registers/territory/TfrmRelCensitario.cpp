/*
 * Builds the REL641 page model. The census areas of inquiry m_numInca are read through the main
 * connection into a memory table and grouped by NumDistrito, with a bold district heading and
 * column titles. Each area gets one line, and each page ends with a small footer. preview shows
 * the built pages in a modal preview.
 */
#include "registers/territory/TfrmRelCensitario.h"

#include "registers/records/territory/TerritoryLists.h"
#include "platform/db/Database.h"
#include "platform/db/MainConnection.h"
#include "platform/db/Query.h"
#include "platform/report/MemoryTable.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/StandardHeader.h"
#include "framework/Session.h"

#include <memory>

using vetra::framework::session;

namespace {

const QString mainAlias = QStringLiteral("Vetra_ZPDR");

} // namespace

TfrmRelCensitario::TfrmRelCensitario(int numInca)
    : m_numInca(numInca)
{
}

vetra::report::PageModel TfrmRelCensitario::build() const
{
    vetra::db::Database &db = vetra::db::mainConnection();
    // The header date comes from the database server, not the local clock.
    const QDate today = db.serverNow().date();

    vetra::db::Query q(db);
    vetra::registers::TerritoryLists::openCensusAreas(q, m_numInca);
    const vetra::report::MemoryTable rows = vetra::report::MemoryTable::fromQuery(q);

    const QString title = QStringLiteral("Censitário");
    vetra::report::Report report(title);
    vetra::report::Band &header = vetra::report::addStandardPageHeader(report, QStringLiteral("REL641"), title, today);
    const double width = report.contentSize().width();
    const double top = header.height();
    // The standard header is extended by 6, so the inquiry's description and period sit on a new
    // line at its former bottom.
    header.setHeight(top + 6);
    const QString qrlDescricaoRel = session().vDescInca + QLatin1Char(' ') + session().vDtInicioInca2 + QStringLiteral(" a ")
                                    + session().vDtFimInca2;
    header.addLabel({0, top, width, 5}, qrlDescricaoRel).setBold();

    // Column widths: code 35, RG 25, and the name takes the rest. With a content width of 190, the
    // name column gets 130.
    const double code = 35, rg = 25;
    vetra::report::Group &district = report.addGroup(QStringLiteral("NumDistrito"));
    vetra::report::Band &groupHead = district.header().setHeight(13);
    groupHead.addField({0, 1, width, 5}, QStringLiteral("DescDistrito")).setBold().setFontSize(10);
    groupHead.addLabel({0, 7, code, 5}, QStringLiteral("Cód. Censitário:")).setBold();
    groupHead.addLabel({code, 7, rg, 5}, QStringLiteral("RG:")).setBold();
    groupHead.addLabel({code + rg, 7, width - code - rg, 5}, QStringLiteral("Nome:")).setBold();

    vetra::report::Band &line = report.detail().setHeight(5);
    line.addField({0, 0, code, 5}, QStringLiteral("CodCen"));
    line.addField({code, 0, rg, 5}, QStringLiteral("RG"));
    line.addField({code + rg, 0, width - code - rg, 5}, QStringLiteral("Nome"));

    report.pageFooter().setHeight(6).addLabel({0, 1, width, 5}, QStringLiteral("Rel.:641")).setFontSize(7);
    return report.layout(rows);
}

void TfrmRelCensitario::preview(QWidget *parent) const
{
    // build does all the database work here, each time the preview is opened. The call blocks
    // until the preview is closed.
    vetra::report::ReportPreview preview(build(), parent);
    preview.exec();
}
