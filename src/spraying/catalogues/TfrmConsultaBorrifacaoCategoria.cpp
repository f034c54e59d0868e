/*
 * Searches the categories by code or by the start of a name and lists them in a grid that can be
 * sorted, handing the chosen key back to the caller. search checks the typed text against the
 * chosen field and keeps the accepted condition in m_condition. run rebuilds the query from
 * kSelect, that condition and m_orderBy, then opens it. sortBy changes m_orderBy and reruns only a
 * search that is already open. A refused search closes the results, so rows from an earlier search
 * are not left on show.
 */
#include "spraying/catalogues/TfrmConsultaBorrifacaoCategoria.h"

#include "platform/db/Query.h"
#include "platform/ui/MessageService.h"
#include "spraying/records/SprayingLookups.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using vetra::framework::SearchCondition;
using vetra::framework::SearchField;
using vetra::framework::SearchKind;
using vetra::framework::SearchMatch;

namespace {

const QString kKey = QStringLiteral("id_Borrifacao_Categoria");
// run appends "and <condition>" to this text, so the text must end inside a where clause for a
// condition to be added to it.
const QString kSelect = vetra::spraying::categorySearchSql();
// The grid's columns, the only ones the rows are sorted by.
const QStringList kSortable{kKey, QStringLiteral("nome"), QStringLiteral("ind_ativacao")};
// Both kinds of refusal use this message: a text with no field chosen, and a text that does not
// fit its field.
const QString kNotSearchable = QStringLiteral("Verifique se o campo selecionado e o texto estão preenchidos corretamente.");

} // namespace

TfrmConsultaBorrifacaoCategoria::TfrmConsultaBorrifacaoCategoria(QWidget *parent)
    : SearchScreen({QStringLiteral("Vetra_ZPDR"), {kSelect}, QString()}, parent)
{
    setObjectName(QStringLiteral("frmConsultaBorrifacaoCategoria"));
    setWindowTitle(QStringLiteral("Pesquisa"));
    // Code matches the whole number and Name matches from the start. An empty text adds no
    // condition, so run lists every category.
    edtTexto = addFilter({.text = {QStringLiteral("edtTexto"), QStringLiteral("Texto:")},
                          .fields = {{QStringLiteral("Código"), kKey, SearchKind::Number, SearchMatch::Whole},
                                     {QStringLiteral("Nome"), QStringLiteral("nome"), SearchKind::Text, SearchMatch::Start}},
                          .fieldList = {QStringLiteral("cbbSelecione"), QStringLiteral("Selecione:")},
                          .match = SearchMatch::Start,
                          .emptyMeansAll = true});
    // The field list created by the filter is kept so that a refusal for a missing field can point
    // at it.
    cbbSelecione = filters().first().fieldList;
    bmpLocalizar = addSearchButton(QStringLiteral("bmpLocalizar"), QStringLiteral("&Localizar"));
    dbgConsulta = addGrid(QStringLiteral("dbgConsulta"), {{kKey, QStringLiteral("Código")},
                                                          {QStringLiteral("nome"), QStringLiteral("Nome")},
                                                          {QStringLiteral("ind_ativacao"), QStringLiteral("Ativação")}});
    // The apostrophe key in the grid chooses the current row, just as the choose button does.
    onKey(dbgConsulta, Qt::Key_Apostrophe, [this] { choose(); });
    connect(dbgConsulta, &vetra::ui::DbGrid::titleClicked, this, [this](int, const QString &field) { sortBy(field); });
    bmpSair = addChooseButton(QStringLiteral("bmpSair"), QStringLiteral("&Sair"));
    setHandBack({kKey});
    resize(520, 360);
}

void TfrmConsultaBorrifacaoCategoria::search()
{
    const Filter &f = filters().first();
    const SearchField *field = chosenField(f);
    const QString text = typedText(f);
    SearchCondition condition;
    // A text with no field chosen cannot become a condition, so the results are closed and the
    // field list is pointed out.
    if (!text.isEmpty() && !field) {
        results().close();
        refuse(cbbSelecione, kNotSearchable);
        return;
    }
    // When condition.add does not accept the text for the chosen field, refused() points at the
    // text edit instead.
    if (!text.isEmpty() && !condition.add(*field, *field->match, text)) {
        results().close();
        refused();
        return;
    }
    // Only an accepted condition replaces the stored one, and sortBy reuses it when it reruns the
    // query.
    m_condition = condition;
    run();
}

void TfrmConsultaBorrifacaoCategoria::run()
{
    vetra::db::Query &q = results();
    // The query is closed and cleared before add, so each run starts from kSelect rather than
    // piling onto the previous SQL.
    q.close();
    q.clear();
    q.add(kSelect);
    if (!m_condition.isEmpty())
        q.add(QStringLiteral("and ") + m_condition.text());
    if (!m_orderBy.isEmpty())
        q.add(QStringLiteral("order by ") + m_orderBy);
    // The parameters are bound only after the full text, with its condition and order, has been
    // built.
    m_condition.bindTo(q);
    q.open();
}

void TfrmConsultaBorrifacaoCategoria::sortBy(const QString &field)
{
    // Titles not in kSortable are ignored. The stored name keeps kSortable's spelling, so a click
    // matched as "NOME" orders by "nome".
    const qsizetype i = kSortable.indexOf(field, Qt::CaseInsensitive);
    if (i < 0)
        return;
    m_orderBy = kSortable.at(i);
    // The rows found come back in the new order; with none found yet there is nothing to sort.
    if (results().isOpen())
        run();
}

void TfrmConsultaBorrifacaoCategoria::refused()
{
    // The text is what did not fit the field chosen.
    refuse(edtTexto, kNotSearchable);
}
