/*
 * Runs the report chosen by the dialog's Tag with the district and period the user picked. Two
 * tables map Tags to reports: a changeable table of functions, seeded with the general users
 * report and edited by setReport, and a fixed table of class names opened through the screen
 * registry. run looks in the function table first, so a function set for a Tag takes over a
 * registered class with the same Tag. In either case the dialog hides before the report opens and
 * accepts once the call returns.
 */
#include "shell/staff/TfrmSelRelPrincipal.h"

#include "framework/HandOver.h"
#include "framework/ScreenRegistry.h"
#include "framework/Session.h"
#include "shell/staff/TfrmUsuarioRelGeral.h"

#include <QMap>

using vetra::framework::ReportFilter;
using vetra::framework::session;

namespace {

QMap<int, TfrmSelRelPrincipal::Report> &reports()
{
    // Function-local static built on first use, so setReport called before any dialog exists still
    // finds the seeded entry and can replace or remove it.
    static QMap<int, TfrmSelRelPrincipal::Report> byTag{
        {TfrmSelRelPrincipal::tagUsuarioRelGeral,
         [](const ReportFilter &filter, QWidget *parent) { TfrmUsuarioRelGeral(filter.district.text).preview(parent); }},
    };
    return byTag;
}

// The laboratory's reports, opened by class name through the screen registry with the filter.
const QMap<int, QString> &registeredReports()
{
    static const QMap<int, QString> byTag{
        {TfrmSelRelPrincipal::tagAmostrasDevolvidas, QStringLiteral("TfrmRelAmostrasDevolvidas")},
        {TfrmSelRelPrincipal::tagPendenciaCanina, QStringLiteral("TfrmRelPendenciaCanina")},
        {TfrmSelRelPrincipal::tagAnimalEutanasiado, QStringLiteral("TfrmRelacaoAnimalEutanasiado")},
    };
    return byTag;
}

} // namespace

void TfrmSelRelPrincipal::setReport(int tag, Report report)
{
    // An empty function removes the Tag instead of being stored, so run never calls an empty
    // std::function, which would throw std::bad_function_call.
    if (report)
        reports().insert(tag, std::move(report));
    else
        reports().remove(tag);
}

TfrmSelRelPrincipal::TfrmSelRelPrincipal(QWidget *parent)
    : ReportSelection(QStringLiteral("Seleção de Relatório"), parent)
{
    setObjectName(QStringLiteral("frmSelRelPrincipal"));
    cbbDistrito = addDistrictList({QStringLiteral("cbbDistrito"), QStringLiteral("Distrito:  ")});
    // Within the current canine inquiry.
    addPeriod({QStringLiteral("dtpInicio"), QStringLiteral("Data inicial:")},
              {QStringLiteral("dtpFim"), QStringLiteral("Data final:")}, sessionDate(session().vDtInicioInca2),
              sessionDate(session().vDtFimInca2));
    dtpInicio = periodStart();
    dtpFim = periodEnd();
    BmpVisualizar = addRunButton(QStringLiteral("BmpVisualizar"), QStringLiteral("&Visualizar Impressão..."));
    BitBtn1 = addCloseButton(QStringLiteral("BitBtn1"), QStringLiteral("&Sair"));
}

void TfrmSelRelPrincipal::run(const ReportFilter &filter)
{
    const auto it = reports().constFind(m_tag);
    if (it != reports().constEnd()) {
        // Copied out of the map before the call, so the report may call setReport, even for its
        // own Tag, while it is running.
        const Report report = it.value();
        hide();
        report(filter, this);
        accept();
        return;
    }
    const QString screenClass = registeredReports().value(m_tag);
    // A Tag in neither table, or a class name the registry does not know, leaves the dialog open
    // and does nothing.
    if (screenClass.isEmpty() || !vetra::framework::screens().contains(screenClass))
        return;
    hide();
    // The filter is captured by value, so the callback holds its own copy whenever the registry
    // calls it with the new report screen.
    vetra::framework::screens().open(screenClass, this,
                                     [filter](QWidget *report) { vetra::framework::handOver(report, filter); });
    accept();
}
