/*
 * Builds the pages of a bulletin report from its description: a page header, a detail band for
 * each bulletin, and a sub-detail for that bulletin's samples. The bulletin query is copied into a
 * memory table, and each row becomes its own group, so each bulletin starts a new page. For each
 * bulletin row, keyOf builds the key that the samples function uses to prepare a fresh query on
 * the same database.
 */
#include "canine_survey/printing/BulletinReportLayout.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/report/MemoryTable.h"
#include "platform/report/Report.h"

namespace vetra::canine_survey {

namespace {

constexpr double lineHeight = 5.5;
constexpr int captionRows = 3;
// The room kept above a sample's line: under a line that grew onto more lines too.
constexpr double sampleGap = 1;

// The three values fill BulletinKey in its member order.
BulletinKey keyOf(const vetra::report::DataSource &rows, int row)
{
    return {rows.value(row, QStringLiteral("numinca")).toInt(), rows.value(row, QStringLiteral("numdistrito")).toInt(),
            rows.value(row, QStringLiteral("numboletim")).toInt()};
}

} // namespace

vetra::report::PageModel BulletinReportLayout::layout(vetra::db::Database &db, const vetra::db::Query &bulletins,
                                                      const QDateTime &printedAt) const
{
    vetra::report::Report r(title);
    r.setPageSize(QPageSize::A4);
    r.setOrientation(QPageLayout::Landscape);
    r.setPrintDateTime(printedAt);
    const double width = r.contentSize().width();

    vetra::report::Band &header = r.pageHeader().setHeight(16);
    header.addLabel({0, 0, width, 6}, QStringLiteral("VETRA - Zelmora")).setAlignment(Qt::AlignHCenter).setBold();
    header.addLabel({0, 6, width, 6}, title).setAlignment(Qt::AlignHCenter).setBold().setFontSize(11);
    header.addSystem({width - 40, 0, 40, 5}, vetra::report::SystemData::Date).setAlignment(Qt::AlignRight);
    header.addSystem({width - 40, 5, 40, 5}, vetra::report::SystemData::Time).setAlignment(Qt::AlignRight);
    header.addLine({0, 14}, {width, 14});

    // Each bulletin is its own group, so each starts a page.
    r.addGroup([](const vetra::report::DataSource &, int row) { return QVariant(row); }).setForceNewPage();

    vetra::report::Band &detail = r.detail();
    // Captions fill columns of captionRows each, rounding up: 11 captions give (11 + 2) / 3 = 4
    // columns, 9 give 3, and qMax keeps the width finite when there are none.
    const int captionColumns = int((captions.size() + captionRows - 1) / captionRows);
    const double captionWidth = width / qMax(1, captionColumns);
    for (int i = 0; i < captions.size(); ++i) {
        const Caption &c = captions.at(i);
        // Caption i goes to column i / 3 and row i % 3, so the eleventh (i = 10) lands in column
        // 3, row 1.
        const QRectF rect{(i / captionRows) * captionWidth, (i % captionRows) * lineHeight, captionWidth, 5};
        const QString field = c.field ? QString::fromLatin1(c.field) : QStringLiteral("totalamostras");
        detail.addField(rect, field).setText(QString::fromUtf8(c.text));
    }
    // The column titles under the bulletin, once per bulletin.
    const double titlesTop = captionRows * lineHeight + 3;
    double x = 0;
    for (const Column &column : columns) {
        detail.addLabel({x, titlesTop, column.width, 5}, QString::fromUtf8(column.title)).setBold();
        x += column.width;
    }
    detail.addLine({0, titlesTop + 5.5}, {width, titlesTop + 5.5});
    // With three caption rows, titlesTop is 19.5 and the rule is at 25; the band ends at 25.5, and
    // each sample field starts sampleGap lower.
    detail.setHeight(titlesTop + 7 - sampleGap);

    // The lambda holds its own copy of the samples function, not this layout; db is captured by
    // reference and must stay open until r.layout returns.
    const auto sampleQuery = samples;
    vetra::report::SubDetail &lines = r.addSubDetail(
        [&db, sampleQuery](const vetra::report::DataSource &master, int row) -> std::shared_ptr<const vetra::report::DataSource> {
            vetra::db::Query q(db);
            sampleQuery(q, keyOf(master, row));
            // Each bulletin gets a new query, opened and copied into a memory table before the
            // query goes out of scope.
            q.open();
            return std::make_shared<vetra::report::MemoryTable>(vetra::report::MemoryTable::fromQuery(q));
        });
    vetra::report::Band &line = lines.detail().setHeight(5);
    x = 0;
    for (const Column &column : columns) {
        QStringList fields;
        for (const char *f : column.fields)
            fields << QString::fromLatin1(f);
        // Each field is one unit narrower than its column, leaving a gap before the next column.
        line.addField({x, sampleGap, column.width - 1, 5 - sampleGap},
                      [fields](const vetra::report::DataSource &rows, int row) {
                          QStringList parts;
                          for (const QString &f : fields) {
                              // Empty values are skipped, so an empty tipolograd with desclograd
                              // "DAS FLORES" prints just "DAS FLORES".
                              const QString value = rows.value(row, f).toString().trimmed();
                              if (!value.isEmpty())
                                  parts << value;
                          }
                          return QVariant(parts.join(QLatin1Char(' ')));
                      })
            .setFontSize(8)
            // A name or a complement longer than its column goes on under itself: the line grows.
            .setAutoStretch();
        x += column.width;
    }

    return r.layout(vetra::report::MemoryTable::fromQuery(bulletins));
}

} // namespace vetra::canine_survey
