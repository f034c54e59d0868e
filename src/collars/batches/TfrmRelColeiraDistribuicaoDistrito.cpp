#include "collars/batches/TfrmRelColeiraDistribuicaoDistrito.h"

#include "collars/records/CollarBatchLists.h"
#include "platform/db/FieldValue.h"
#include "platform/db/Query.h"
#include "platform/report/MemoryTable.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/TextFit.h"
#include "platform/ui/Formats.h"

vetra::report::PageModel TfrmRelColeiraDistribuicaoDistrito::build() const
{
    vetra::db::Query q(QStringLiteral("Vetra_ZPDR"));
    vetra::collars::CollarBatchLists::openAllotmentReport(q);
    const vetra::report::MemoryTable rows = vetra::report::MemoryTable::fromQuery(q);

    vetra::report::Report report(QStringLiteral("Distribuição de coleiras por distrito"));
    const double width = report.contentSize().width();
    const double cLote = 0, cMaker = 45, cDate = 120, cQty = 160;

    vetra::report::Band &title = report.titleBand();
    title.addLabel({0, 0, width - 45, 6}, QStringLiteral("Zelmora  - Vetra")).setBold().setFontSize(12);
    title.addSystem({width - 45, 0, 45, 5}, vetra::report::SystemData::DateTime).setAlignment(Qt::AlignRight);
    title.addLabel({width - 45, 6, 45, 5}, QStringLiteral("Rel.:???")).setAlignment(Qt::AlignRight);
    title.setHeight(13);

    vetra::report::Band &heads = report.columnHeader();
    heads.addLabel({cLote, 0, cMaker - cLote, 5}, QStringLiteral("Nº Lote:")).setBold();
    heads.addLabel({cMaker, 0, cDate - cMaker, 5}, QStringLiteral("Fabricante")).setBold();
    heads.addLabel({cDate, 0, cQty - cDate, 5}, QStringLiteral("Data dispensação")).setBold();
    heads.addLabel({cQty, 0, width - cQty, 5}, QStringLiteral("Quantidade")).setBold().setAlignment(Qt::AlignRight);
    heads.addLine({0, 5.5}, {width, 5.5});
    // Each line keeps a millimetre above it, so one that grew stays apart from the next; the
    // header gives it up and the district's name moves down by as much, so every line and name
    // prints where it always did.
    constexpr double gap = 1;
    heads.setHeight(7 - gap);

    vetra::report::Group &district = report.addGroup(QStringLiteral("CodDistrito"));
    district.header().setHeight(7).addField({0, 1 + gap, width, 5}, QStringLiteral("Descricao")).setBold();

    // Batches are told apart by the end of their number: a number or a maker longer than its
    // column goes on under itself short of the next column, and the line grows.
    vetra::report::Band &line = report.detail().setHeight(5);
    line.addField({cLote, gap, cMaker - cLote - vetra::report::kTextGap, 5 - gap}, QStringLiteral("Numero_Lote"))
        .setAutoStretch();
    line.addField({cMaker, gap, cDate - cMaker - vetra::report::kTextGap, 5 - gap}, QStringLiteral("Fabricante"))
        .setAutoStretch();
    line.addField({cDate, gap, cQty - cDate, 5 - gap}, [](const vetra::report::DataSource &s, int row) -> QVariant {
        return vetra::ui::formatDateTime(vetra::db::FieldValue::toDateTime(s.value(row, QStringLiteral("Data_Disponivel"))));
    });
    line.addField({cQty, gap, width - cQty, 5 - gap}, QStringLiteral("Quantidade_Coleira")).setAlignment(Qt::AlignRight);

    report.pageFooter().setHeight(6).addSystem({width - 30, 1, 30, 5}, vetra::report::SystemData::PageNumber,
                                               QStringLiteral("Pag.:"))
        .setAlignment(Qt::AlignRight);
    return report.layout(rows);
}

void TfrmRelColeiraDistribuicaoDistrito::preview(QWidget *parent) const
{
    vetra::report::ReportPreview preview(build(), parent);
    preview.exec();
}
