/*
 * Picks street frontages on the Vetra_ZPDR connection by four filters. bmpLocalizarClick() trims
 * the edits, pads the block and hands them to openSearch(), which makes the numeric ones numbers
 * and opens the frontages ordered by street name. Only a successful run is kept in m_lastSearch. A
 * grid title click reruns that kept search with a column from sortColumns(), so sorting ignores
 * anything typed since. Typing in the street name clears the code and the reverse, and Tag 1
 * searches on the first show.
 */
#include "registers/streets/TfrmPesquisaLograd2.h"

#include "framework/FormBuilder.h"
#include "registers/records/streets/StreetFrontageSearch.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/MessageService.h"
#include "registers/records/territory/BlockNumber.h"
#include "registers/records/streets/StreetChoice.h"
#include "registers/records/streets/StreetViewSearch.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

using vetra::registers::StreetHandBack;

namespace {

// The grid's fields and the column each sorts by; nothing else reaches "order by".
const QList<QPair<QString, QString>> &sortColumns()
{
    // Keys are grid field names, matched without regard to case. Values are the qualified columns,
    // so a click on "NOM_LOGR" orders by b.nom_logr.
    static const QList<QPair<QString, QString>> columns{
        {QStringLiteral("NUM_SETR"), QStringLiteral("a.NUM_SETR")},
        {QStringLiteral("NUM_QUDR"), QStringLiteral("a.NUM_QUDR")},
        {QStringLiteral("NUM_LOGR"), QStringLiteral("b.NUM_LOGR")},
        {QStringLiteral("num_sequ_logr"), QStringLiteral("b.num_sequ_logr")},
        {QStringLiteral("TIP_LOGR"), QStringLiteral("b.TIP_LOGR")},
        {QStringLiteral("nom_logr"), QStringLiteral("b.nom_logr")},
        {QStringLiteral("NOM_BAIR"), QStringLiteral("c.NOM_BAIR")},
    };
    return columns;
}

} // namespace

TfrmPesquisaLograd2::TfrmPesquisaLograd2(QWidget *parent)
    : StreetPickDialog(QStringLiteral("Vetra_ZPDR"), parent)
{
    setObjectName(QStringLiteral("frmPesquisaLograd2"));
    setWindowTitle(QStringLiteral("Pesquisa logradouro"));

    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tbsGeral"));
    mkeSetor = new QLineEdit(page);
    mkeSetor->setObjectName(QStringLiteral("mkeSetor"));
    mkeQuadra = new QLineEdit(page);
    mkeQuadra->setObjectName(QStringLiteral("mkeQuadra"));
    mkeCodLograd = new QLineEdit(page);
    mkeCodLograd->setObjectName(QStringLiteral("mkeCodLograd"));
    mkeLograd = new QLineEdit(page);
    mkeLograd->setObjectName(QStringLiteral("mkeLograd"));
    mkeLograd->setMaxLength(50);
    QVBoxLayout *buttons = makeSearchButtons();
    dbgPrincipal = new vetra::ui::DbGrid(page);
    dbgPrincipal->setObjectName(QStringLiteral("dbgPrincipal"));
    dbgPrincipal->setAccessibleName(QStringLiteral("Logradouros"));
    dbgPrincipal->setColumns(frontageColumns({QStringLiteral("NOM_BAIR"), QStringLiteral("Bairro")}));
    // The grid shows qryPrincipal(), so every openSearch() refreshes it.
    dbgPrincipal->bind(qryPrincipal());

    auto *fields = new QFormLayout;
    vetra::framework::FormBuilder(fields, this)
        .row(QStringLiteral("Setor:"), mkeSetor)
        .row(QStringLiteral("Quadra:"), mkeQuadra)
        .row(QStringLiteral("Cód. lograd.:"), mkeCodLograd)
        .row(QStringLiteral("Logradoura:"), mkeLograd);
    auto *top = new QHBoxLayout;
    top->addLayout(fields, 1);
    top->addLayout(buttons);
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->addLayout(top);
    pageLayout->addWidget(dbgPrincipal, 1);
    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("pgcPrincipal"));
    tabs->addTab(page, QStringLiteral("Geral"));
    QBoxLayout *layout = mainLayout();
    layout->addWidget(tabs, 1);
    layout->addWidget(createStatusBar(QStringLiteral("StatusBar1"), 1));
    resize(640, 460);

    // The status count follows every open, including the sorted reruns.
    connect(&qryPrincipal(), &vetra::db::Query::afterOpen, this, &TfrmPesquisaLograd2::qryPrincipalAfterOpen);
    connect(dbgPrincipal, &vetra::ui::DbGrid::titleClicked, this,
            [this](int, const QString &field) { dbgPrincipalTitleClick(field); });
    // Returning false still lets the key reach the edit. Only keys that changesStreetText()
    // accepts clear the code.
    onKeyPress(mkeLograd, [this](const QKeyEvent *e) {
        if (vetra::registers::changesStreetText(e->key(), e->modifiers()))
            mkeCodLograd->clear();
        return false;
    });
    onKeyPress(mkeCodLograd, [this](const QKeyEvent *e) {
        if (vetra::registers::changesStreetText(e->key(), e->modifiers()))
            mkeLograd->clear();
        return false;
    });
    // Enter on the grid takes the current row.
    onEnter(dbgPrincipal, [this] { bmpOKClick(); });
    setFocusMove(vetra::ui::FocusMove::EnterMovesFocus);
    // Enter from the street name reaches the search, then the choice, before the list.
    vetra::framework::FormBuilder::tabOrder({mkeSetor, mkeQuadra, mkeCodLograd, mkeLograd, bmpLocalizar, bmpOK, dbgPrincipal});
}

TfrmPesquisaLograd2::~TfrmPesquisaLograd2() = default;

void TfrmPesquisaLograd2::receive(const vetra::registers::StreetSearch &search)
{
    setTag(search.tag);
    // Blank values leave the edit as it was, and the other values are shown trimmed.
    const auto fill = [](QLineEdit *edit, const QString &value) {
        if (!value.trimmed().isEmpty())
            vetra::ui::showText(edit, value.trimmed());
    };
    fill(mkeSetor, search.setor);
    fill(mkeQuadra, search.quadra);
    fill(mkeCodLograd, search.codLograd);
    fill(mkeLograd, search.lograd);
    if (search.chosen) {
        connect(this, &QDialog::accepted, this, [this, chosen = search.chosen] {
            if (handBack())
                chosen(*handBack());
        });
    }
}

void TfrmPesquisaLograd2::firstShown()
{
    FormShow();
}

void TfrmPesquisaLograd2::FormShow()
{
    // With Tag 1 the search runs at once on what receive() filled. Focus then goes to the street
    // name in either case.
    if (tag() == 1)
        bmpLocalizarClick();
    mkeLograd->setFocus(Qt::OtherFocusReason);
}

void TfrmPesquisaLograd2::bmpLocalizarClick()
{
    Filters f{mkeSetor->text().trimmed(), mkeQuadra->text().trimmed(), mkeCodLograd->text().trimmed(),
              mkeLograd->text().trimmed()};
    if (f.setor.isEmpty() && f.quadra.isEmpty() && f.codLograd.isEmpty() && f.lograd.isEmpty()) {
        // Any of the four will do: the first takes the retype.
        refuse(mkeSetor, QStringLiteral("Um parâmetro de pesquisa é esperado."));
        return;
    }
    // Only a non-empty block is padded, and the padded text is shown back so the edit matches what
    // was searched.
    if (!f.quadra.isEmpty()) {
        f.quadra = vetra::registers::BlockNumber::padded(f.quadra);
        vetra::ui::showText(mkeQuadra, f.quadra);
    }
    try {
        openSearch(f, QStringLiteral("b.nom_logr"));
        // Stored only after a successful open, so a failed search keeps the previous one for
        // sorting.
        m_lastSearch = f;
    } catch (const vetra::db::DbError &e) {
        // A search the values cannot make (a letter in a number) leaves the grid as it was; what
        // the engine or the server said goes on to the error box.
        if (e.isConnectionLost() || e.isWaitCancelled() || !e.nativeCode().isEmpty())
            throw;
    }
}

void TfrmPesquisaLograd2::openSearch(const Filters &f, const QString &orderBy)
{
    // Empty texts stay null QVariants instead of going through filterNumber().
    const auto number = [this](const QString &text) { return text.isEmpty() ? QVariant() : QVariant(filterNumber(text)); };
    vetra::registers::StreetFrontageSearch::Filters filters;
    filters.setor = number(f.setor);
    filters.quadra = number(f.quadra);
    filters.codLograd = number(f.codLograd);
    // The street name is the only filter passed as text.
    filters.lograd = f.lograd;
    vetra::registers::StreetFrontageSearch::openFrontages(qryPrincipal(), filters, orderBy);
}

void TfrmPesquisaLograd2::qryPrincipalAfterOpen()
{
    // For example, "3 registro encontrados." after three rows.
    setStatusPanel(0, QString::number(qryPrincipal().recordCount()) + QStringLiteral(" registro encontrados."));
}

void TfrmPesquisaLograd2::dbgPrincipalTitleClick(const QString &field)
{
    QString orderBy;
    // There is no break, but the keys differ even without case, so at most one of them matches.
    for (const auto &[name, column] : sortColumns()) {
        if (name.compare(field, Qt::CaseInsensitive) == 0)
            orderBy = column;
    }
    try {
        // No search yet, or a field outside the list, is reported through the same error box as a
        // database failure.
        if (!m_lastSearch || orderBy.isEmpty())
            throw vetra::db::DbError::usage(QStringLiteral("Vetra_ZPDR"), QStringLiteral("Nada a ordenar"));
        openSearch(*m_lastSearch, orderBy);
    } catch (const vetra::db::DbError &e) {
        vetra::ui::messages().error(vetra::db::saveFailureText(e, QStringLiteral("Erro ao ordernar.")), this);
    }
}
