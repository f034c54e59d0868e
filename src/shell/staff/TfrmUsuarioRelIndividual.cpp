/*
 * Lays out a one-page sheet for a single staff row held as a map of column name to value. The
 * sheet shows code with name, birth date, identity with issuing body, CPF, PIS, CTPS and two
 * telephones. Each line is a bold label followed by its value. The report is laid out against a
 * table of one row, so the detail band prints once.
 */
#include "shell/staff/TfrmUsuarioRelIndividual.h"

#include "platform/db/Database.h"
#include "platform/db/FieldValue.h"
#include "platform/db/MainConnection.h"
#include "platform/report/MemoryTable.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/StandardHeader.h"
#include "platform/ui/Formats.h"

namespace {

// Column names come back in the engine's own case.
QVariant valueOf(const QVariantMap &row, const char *column)
{
    // A linear scan in which the first key equal to the column, ignoring case, wins. No match
    // gives a null value, which prints as an empty text.
    for (auto it = row.cbegin(); it != row.cend(); ++it) {
        if (it.key().compare(QLatin1String(column), Qt::CaseInsensitive) == 0)
            return it.value();
    }
    return {};
}

QString text(const QVariantMap &row, const char *column)
{
    // Values are turned to text through FieldValue and trimmed, so padded columns print without
    // trailing spaces.
    return vetra::db::FieldValue::toText(valueOf(row, column)).trimmed();
}

} // namespace

TfrmUsuarioRelIndividual::TfrmUsuarioRelIndividual(const QVariantMap &row)
    : m_row(row)
{
}

vetra::report::PageModel TfrmUsuarioRelIndividual::build() const
{
    vetra::db::Database &db = vetra::db::mainConnection();
    vetra::report::Report report(QStringLiteral("Dados Cadastrais de Usuário"));
    vetra::report::addStandardPageHeader(report, QStringLiteral("RIC007"), QStringLiteral("Dados Cadastrais de Usuário"),
                                         db.serverNow().date());
    const double width = report.contentSize().width();

    QString code = text(m_row, "cdauxsan");
    const QString name = text(m_row, "Nome");
    // Code "15" with name "ANA" gives "15 - ANA"; with no name only "15" prints.
    if (!name.isEmpty())
        code += QStringLiteral(" - ") + name;
    // The birth date is read as a date and then formatted, rather than printed as the raw column
    // text.
    const QString birth = vetra::ui::formatDate(vetra::db::FieldValue::toDate(valueOf(m_row, "DataNascimento")));
    // The sheet's labels as they stand; the second "Telefone1:" is the second telephone.
    const QList<std::pair<QString, QString>> lines{
        {QStringLiteral("Código:"), code},
        {QStringLiteral("Data de nascimento:"), birth},
        {QStringLiteral("Identidade:"), (text(m_row, "CI") + QLatin1Char(' ') + text(m_row, "OrgaoEspeditor")).trimmed()},
        {QStringLiteral("CPF:"), text(m_row, "CPF")},
        {QStringLiteral("PIS:"), text(m_row, "PIS")},
        {QStringLiteral("CTPS:"), text(m_row, "Ctps")},
        {QStringLiteral("Telefone1:"), text(m_row, "Telefone1")},
        {QStringLiteral("Telefone1:"), text(m_row, "Telefone2")},
    };
    vetra::report::Band &body = report.detail();
    // Lines start 4 units down and are 7 apart. The eight lines therefore sit at 4 through 53, and
    // top ends at 60.
    double top = 4;
    for (const auto &[label, value] : lines) {
        body.addLabel({0, top, 45, 5}, label).setBold();
        body.addLabel({45, top, width - 45, 5}, value);
        top += 7;
    }
    // The band's height is the final top, so it holds all eight lines plus the last gap.
    body.setHeight(top);
    report.pageFooter().setHeight(6).addLabel({0, 1, width, 5}, QStringLiteral("Rel.:0320_2")).setFontSize(7);

    // One dummy row, whose "n" column is never printed, makes the detail band print exactly once.
    vetra::report::MemoryTable one({QStringLiteral("n")});
    one.addRow({1});
    return report.layout(one);
}

void TfrmUsuarioRelIndividual::preview(QWidget *parent) const
{
    vetra::report::ReportPreview preview(build(), parent);
    preview.exec();
}
