/*
 * Builds the address-activity report that this form previews. receive reads the chosen address's
 * activity over the main connection and hands the page model from layout to the preview. rowsOf
 * flattens the activity into one in-memory table, where every row carries a section number, that
 * section's heading, six column titles and six cells. The report groups on "secao", so each
 * section's header prints the heading and the titles, and every detail line prints only the cells.
 * Rows are appended section by section in the order 1 to 4, which keeps each section's rows
 * together.
 */
#include "spraying/oldersearch/TfrmRelAtividadeEnd.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/MainConnection.h"
#include "platform/report/MemoryTable.h"
#include "platform/report/Report.h"
#include "platform/report/StandardHeader.h"
#include "platform/ui/Formats.h"

using vetra::spraying::AddressActivity;
using vetra::spraying::AddressActivityChoice;

namespace {

// Six columns serve every section; a section leaves the ones it does not use empty.
constexpr int kColumns = 6;
// The widths are laid side by side from the left edge and sum to 190, so the last column ends at
// 190 whatever the page's content width is.
constexpr double kWidths[kColumns] = {70, 20, 25, 25, 25, 25};

// Gives 14 names: "secao" and "titulo", then h0, c0 through h5, c5. These follow the same order in
// which addRow appends its values, so a change here must match addRow.
QStringList fields()
{
    QStringList names{QStringLiteral("secao"), QStringLiteral("titulo")};
    for (int c = 0; c < kColumns; ++c)
        names << QStringLiteral("h%1").arg(c) << QStringLiteral("c%1").arg(c);
    return names;
}

// One printed row: its section, the section's heading and column titles, and its cells.
void addRow(vetra::report::MemoryTable &table, int section, const QString &heading, const QStringList &titles,
            const QStringList &cells)
{
    QVariantList row{section, heading};
    // QStringList::value gives an empty string past the end of the list. A section with four
    // titles and four cells therefore leaves h4, h5, c4 and c5 empty.
    for (int c = 0; c < kColumns; ++c)
        row << titles.value(c) << cells.value(c);
    table.addRow(row);
}

QString n(qint64 value)
{
    return QString::number(value);
}

// Joins the two as "7 - Name", or gives only "7" when the name is empty.
QString named(int number, const QString &name)
{
    return name.isEmpty() ? n(number) : n(number) + QStringLiteral(" - ") + name;
}

vetra::report::MemoryTable rowsOf(const AddressActivity &a, const QString &block)
{
    using vetra::ui::formatDate;
    vetra::report::MemoryTable table(fields());
    const QStringList positives{QStringLiteral("Pesquisa"), QStringLiteral("Boletim"), QStringLiteral("Data"),
                                QStringLiteral("Aedes aegypti"), QStringLiteral("Aedes albopictus"),
                                QStringLiteral("Outros")};
    for (const AddressActivity::Positive &p : a.positives) {
        addRow(table, 1, QStringLiteral("Pesquisas com larvas no endereço:"), positives,
               {named(p.survey, p.surveyName), n(p.bulletin), formatDate(p.date), n(p.aegypti), n(p.albopictus),
                n(p.others)});
    }
    const QStringList surveys{QStringLiteral("Pesquisa"), QStringLiteral("Boletim"), QStringLiteral("Data"),
                              QStringLiteral("Imóveis")};
    for (const AddressActivity::BlockSurvey &s : a.surveys) {
        addRow(table, 2, QStringLiteral("Pesquisa Quadras Nº ") + block, surveys,
               {named(s.survey, s.surveyName), n(s.bulletin), formatDate(s.date), n(s.properties)});
    }
    const QStringList treatments{QStringLiteral("Tratamento"), QStringLiteral("Boletim"), QStringLiteral("Data"),
                                 QStringLiteral("Locais")};
    for (const AddressActivity::BlockTreatment &t : a.treatments) {
        addRow(table, 3, QStringLiteral("Tratamento na quadra Nº ") + block, treatments,
               {named(t.treatment, t.treatmentName), n(t.bulletin), formatDate(t.date), n(t.places)});
    }
    const QStringList places{QStringLiteral("Tratamento"), QStringLiteral("Boletim"), QStringLiteral("Data"),
                             QStringLiteral("Local"), QStringLiteral("Tipo"), QStringLiteral("Situação")};
    for (const AddressActivity::TreatedPlace &p : a.places) {
        // Unlike the other sections, the treatment is printed as its bare number, without a name.
        addRow(table, 4, QStringLiteral("Atividade de Tratamento:"), places,
               {n(p.treatment), n(p.bulletin), formatDate(p.date), n(p.place), p.unitType, p.situation});
    }
    return table;
}

} // namespace

TfrmRelAtividadeEnd::TfrmRelAtividadeEnd(QWidget *parent)
    : vetra::report::ReportPreview(vetra::report::PageModel(), parent)
{
    setObjectName(QStringLiteral("frmRelAtividadeEnd"));
    setWindowTitle(title);
}

void TfrmRelAtividadeEnd::receive(const AddressActivityChoice &choice)
{
    vetra::db::Database *db = &vetra::db::mainConnection();
    // The print time comes from the database server's clock, not from the local machine.
    setModel(layout(*db, choice, db->serverNow()));
}

vetra::report::PageModel TfrmRelAtividadeEnd::layout(vetra::db::Database &db, const AddressActivityChoice &choice,
                                                     const QDateTime &printed)
{
    const AddressActivity activity = AddressActivity::read(db, choice);
    const vetra::report::MemoryTable rows = rowsOf(activity, choice.paddedBlock());

    vetra::report::Report report(title);
    report.setPrintDateTime(printed);
    const double width = report.contentSize().width();
    vetra::report::addStandardPageHeader(report, QString(), title, printed.date());

    vetra::report::Band &head = report.titleBand();
    // The title band holds the address at y 1 and the period at y 7, inside a band 14 high.
    head.addLabel({0, 1, width, 5}, choice.addressLine()).setBold().setFontSize(10);
    head.addLabel({0, 7, width, 5}, choice.periodLine()).setFontSize(9);
    head.setHeight(14);

    vetra::report::Group &section = report.addGroup(QStringLiteral("secao"));
    vetra::report::Band &sectionHead = section.header();
    sectionHead.addField({0, 2, width, 5}, QStringLiteral("titulo")).setBold().setFontSize(9);
    double x = 0;
    // Each heading takes its x from the running sum of kWidths. The detail loop below uses the
    // same sum, so every cell sits under its title.
    for (int c = 0; c < kColumns; ++c) {
        sectionHead.addField({x, 8, kWidths[c], 5}, QStringLiteral("h%1").arg(c)).setBold().setFontSize(8);
        x += kWidths[c];
    }
    // The rule at 13.5 sits just inside the header's height of 14, under the column titles.
    sectionHead.addLine({0, 13.5}, {width, 13.5}).setPenWidth(0.2);
    sectionHead.setHeight(14);

    vetra::report::Band &line = report.detail().setHeight(5);
    x = 0;
    for (int c = 0; c < kColumns; ++c) {
        line.addField({x, 0, kWidths[c], 5}, QStringLiteral("c%1").arg(c)).setFontSize(8);
        x += kWidths[c];
    }
    return report.layout(rows);
}
