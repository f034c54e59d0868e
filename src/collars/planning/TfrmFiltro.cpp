/*
 * Collects the planning grid's filter from a team code limited to digits and two masked date
 * fields, each date with its own check before OK. handOver builds a PlanningFilter from the fields
 * and keeps it for filter(). When a PlanningTeam with a filtered callback was received, handOver
 * also passes the filter to that callback. typedDate is shared by the checks and handOver, so a
 * blank date means no bound in both.
 */
#include "collars/planning/TfrmFiltro.h"

#include "platform/ui/MessageService.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace {

// A masked date: nullopt when left blank; an invalid QDate when typed but not a date.
std::optional<QDate> typedDate(const QLineEdit *edit)
{
    const QString text = edit->text();
    // The slashes and surrounding spaces are stripped, so a field holding only the mask's
    // separators counts as blank and gives nullopt. A partly typed field keeps its digits and
    // fails to parse, which gives an invalid QDate instead.
    if (text.trimmed().remove(QLatin1Char('/')).trimmed().isEmpty())
        return std::nullopt;
    return QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
}

} // namespace

TfrmFiltro::TfrmFiltro(QWidget *parent)
    : PromptDialog(parent)
{
    setObjectName(QStringLiteral("frmFiltro"));
    setWindowTitle(QStringLiteral("Filtro"));

    mkeCodEquipe = makeField<QLineEdit>(QStringLiteral("mkeCodEquipe"));
    // At most nine digits always fit an int (999999999 is below 2^31-1). An empty code passes the
    // validator and means no team filter.
    mkeCodEquipe->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), mkeCodEquipe));
    mkeDataInicial = makeField<QLineEdit>(QStringLiteral("mkeDataInicial"));
    mkeDataFinal = makeField<QLineEdit>(QStringLiteral("mkeDataFinal"));
    for (QLineEdit *e : {mkeDataInicial, mkeDataFinal})
        e->setInputMask(QStringLiteral("99/99/9999;_"));
    form()
        .row(QStringLiteral("Cód. equipe:"), mkeCodEquipe)
        .row(QStringLiteral("Data inicial:"), mkeDataInicial)
        .row(QStringLiteral("Data final:"), mkeDataFinal);
    // A date typed but not a date refuses; one left blank does not filter.
    addCheck(mkeDataInicial, [this] {
        const std::optional<QDate> d = typedDate(mkeDataInicial);
        return d && !d->isValid() ? QStringLiteral("Data inicial invalida.") : QString();
    });
    addCheck(mkeDataFinal, [this] {
        const std::optional<QDate> d = typedDate(mkeDataFinal);
        return d && !d->isValid() ? QStringLiteral("Data final invalida.") : QString();
    });
    btnFiltrar = addOkButton(QStringLiteral("btnFiltrar"), QStringLiteral("&Filtrar"));
    btnSair = addCancelButton(QStringLiteral("btnSair"), QStringLiteral("&Sair"));
}

TfrmFiltro::~TfrmFiltro() = default;

void TfrmFiltro::receive(const vetra::collars::PlanningTeam &team)
{
    m_team = team;
}

void TfrmFiltro::handOver()
{
    vetra::collars::PlanningFilter f;
    f.start = typedDate(mkeDataInicial);
    f.end = typedDate(mkeDataFinal);
    bool isNumber = false;
    // An empty code fails the conversion, so f.team stays unset.
    const int team = mkeCodEquipe->text().trimmed().toInt(&isNumber);
    if (isNumber)
        f.team = team;
    m_filter = f;
    // The callback is optional; without it the filter is only kept for filter().
    if (m_team.filtered)
        m_team.filtered(f);
}
