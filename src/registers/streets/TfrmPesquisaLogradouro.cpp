/*
 * Looks up streets in the street view on the DadosPadrao connection and only displays them. The
 * base search calls the rows function given to the constructor, which opens the view with the
 * current filters and no order. searched() then stores those filters, clears the sort mark and
 * shows the count. A title click reruns the stored filters ordered by that field and marks the
 * column, which the background hook paints in the button colour. The type combo is filled from the
 * view's street types, through its own query, on the first show.
 */
#include "registers/streets/TfrmPesquisaLogradouro.h"

#include "registers/records/streets/StreetFrontageSearch.h"
#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"
#include "registers/records/streets/StreetViewSearch.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QIntValidator>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QStatusBar>

namespace {

// The fields a title click may sort by.
const QStringList &sortFields()
{
    // The names are upper case, and a clicked field is upper-cased before the lookup, so
    // "nom_logr" matches.
    static const QStringList fields{QStringLiteral("NUM_LOGR"), QStringLiteral("NUM_SEQU_LOGR"),
                                    QStringLiteral("TIP_LOGR"), QStringLiteral("NOM_LOGR"),
                                    QStringLiteral("NOM_BAIR")};
    return fields;
}

} // namespace

TfrmPesquisaLogradouro::TfrmPesquisaLogradouro(QWidget *parent)
    : SearchScreen(RecordsRows{QStringLiteral("DadosPadrao"),
                               [this](vetra::db::Query &, const vetra::framework::SearchCondition &) {
                                   // The query and condition passed in are ignored. The filters
                                   // come straight from the edits, and openSearch() writes into
                                   // results().
                                   openSearch(typed(), {});
                               }},
                   parent)
    , m_qryTipoLograd(std::make_unique<vetra::db::Query>(QStringLiteral("DadosPadrao")))
{
    setObjectName(QStringLiteral("frmPesquisaLogradouro"));
    setWindowTitle(QStringLiteral("004 - Consulta Logradouro."));

    // The street view compares the texts itself: the filters name no column.
    setParametersPage({QStringLiteral("pgcPrincipal"), QStringLiteral("Pesquisa logradouro")}, QStringLiteral("tbsPesquisa"),
                      true);
    edtCodigo = addFilter({.text = {QStringLiteral("edtCodigo"), QStringLiteral("Código:")}});
    // Only whole numbers from 0 to 999999999 are accepted, yet the code still reaches the view as
    // text.
    edtCodigo->setValidator(new QIntValidator(0, 999999999, edtCodigo));
    edtLograd = addFilter({.text = {QStringLiteral("edtLograd"), QStringLiteral("Logradouro:")}, .upperCase = true, .maxLength = 50});
    edtBairro = addFilter({.text = {QStringLiteral("edtBairro"), QStringLiteral("Bairro:")}, .upperCase = true, .maxLength = 50});
    dbcTipoLograd = makeField<QComboBox>(QStringLiteral("dbcTipoLograd"));
    addParameter(QStringLiteral("Tipo:"), dbcTipoLograd);
    BitBtn1 = addSearchButton(QStringLiteral("BitBtn1"), QStringLiteral("&OK"));
    // Enter walks the filters down to "&OK", which stands beside the first of them.
    vetra::framework::FormBuilder::tabOrder({edtCodigo, edtLograd, edtBairro, dbcTipoLograd, BitBtn1});
    // Only displays.
    dbgPrincipal = addGrid(QStringLiteral("dbgPrincipal"), {{QStringLiteral("NUM_LOGR"), QStringLiteral("Código")},
                                                            {QStringLiteral("NUM_SEQU_LOGR"), QStringLiteral("Seq.:")},
                                                            {QStringLiteral("TIP_LOGR"), QStringLiteral("Tipo Lograd.")},
                                                            {QStringLiteral("NOM_LOGR"), QStringLiteral("Logradouro")},
                                                            {QStringLiteral("NOM_BAIR"), QStringLiteral("Bairro")}},
                           false);
    dbgPrincipal->setAccessibleName(QStringLiteral("Logradouros"));
    // Called for each cell, where only the column matters. The cells of the sorted column take the
    // button colour and all others the base colour.
    dbgPrincipal->setBackgroundHook([this](int, int column, const vetra::db::Query &) {
        return column == m_sortedColumn ? palette().color(QPalette::Button) : palette().color(QPalette::Base);
    });
    mainLayout()->addWidget(createStatusBar(QStringLiteral("StatusBar1"), 1));
    resize(720, 480);

    connect(dbgPrincipal, &vetra::ui::DbGrid::titleClicked, this, &TfrmPesquisaLogradouro::dbgPrincipalTitleClick);
}

TfrmPesquisaLogradouro::~TfrmPesquisaLogradouro() = default;

void TfrmPesquisaLogradouro::firstShown()
{
    FormShow();
}

void TfrmPesquisaLogradouro::FormShow()
{
    vetra::db::Query &q = *m_qryTipoLograd;
    vetra::registers::StreetFrontageSearch::openViewStreetTypes(q);
    dbcTipoLograd->clear();
    // The blank first item lets a search run with no type.
    dbcTipoLograd->addItem(QString());
    for (q.first(); !q.eof(); q.next())
        dbcTipoLograd->addItem(q.field(QStringLiteral("TIP_LOGR")).asString().trimmed());
}

void TfrmPesquisaLogradouro::BitBtn1Click()
{
    search();
}

TfrmPesquisaLogradouro::Filters TfrmPesquisaLogradouro::typed() const
{
    // The brace order follows the member order of Filters: codigo, tipo, lograd, bairro.
    return {edtCodigo->text().trimmed(), dbcTipoLograd->currentText().trimmed(), edtLograd->text().trimmed(),
            edtBairro->text().trimmed()};
}

void TfrmPesquisaLogradouro::searched()
{
    m_lastSearch = typed();
    // A new search is unsorted, and the repaint removes the old column colour.
    m_sortedColumn = -1;
    dbgPrincipal->viewport()->update();
    setStatusPanel(0, QString::number(results().recordCount()) + QStringLiteral(" registros."));
}

void TfrmPesquisaLogradouro::openSearch(const Filters &f, const QString &orderBy)
{
    vetra::registers::StreetFrontageSearch::openView(results(), {f.codigo, f.tipo, f.lograd, f.bairro}, orderBy);
}

void TfrmPesquisaLogradouro::dbgPrincipalTitleClick(int column, const QString &field)
{
    // indexOf() gives -1 for any field outside the list, and then the click does nothing.
    const qsizetype i = sortFields().indexOf(field.toUpper());
    if (!m_lastSearch || i < 0)
        return;
    // Cleared first, so an error thrown by openSearch() leaves no column marked.
    m_sortedColumn = -1;
    openSearch(*m_lastSearch, sortFields().at(i));
    // The grid column comes from the click and the sort field from the list, and the repaint
    // paints the mark.
    m_sortedColumn = column;
    dbgPrincipal->viewport()->update();
}
