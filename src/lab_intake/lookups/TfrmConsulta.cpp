/*
 * Sample search screen. The row-source lambda builds a SampleSearch from the typed criteria and
 * the session's inquiry, then opens it on the results query. mayRun() refuses a search when no
 * criterion is given. searched() builds the grid columns from whatever fields came back and
 * reveals the grid. A key pressed in the grid copies the current row into a map and opens
 * TfrmConsultaDetalhe with it. The lambda reads filter pointers assigned later in the constructor,
 * so it must only run when a search is made after construction.
 */
#include "lab_intake/lookups/TfrmConsulta.h"

#include "lab_intake/IntakeSession.h"
#include "lab_intake/records/tracking/SampleLookups.h"
#include "lab_intake/lookups/TfrmConsultaDetalhe.h"

#include "framework/Session.h"
#include "framework/UpperCaseValidator.h"
#include "platform/db/MainConnection.h"
#include "platform/db/Query.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/FieldValues.h"
#include "platform/ui/Formats.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/TabOrder.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Height with the grid hidden, before any search.
constexpr int compactHeight = 190;
// Height once the first search has revealed the grid.
constexpr int grownHeight = 349;

} // namespace

TfrmConsulta::TfrmConsulta(QWidget *parent)
    : SearchScreen(RecordsRows{vetra::db::mainAlias(),
                               [this](vetra::db::Query &rows, const vetra::framework::SearchCondition &) {
                                   vetra::lab_intake::SampleLookups::SampleSearch search;
                                   // The inquiry comes from the session text. Text that is not a
                                   // number gives 0 through QString::toInt.
                                   search.numinca = vetra::framework::session().vNumInca2.trimmed().toInt();
                                   search.owner = txtnomprop->text();
                                   search.street = txtdeslogr->text();
                                   // An empty house number leaves houseNumber unset, so it is not
                                   // used as a criterion. Any typed value goes through
                                   // vetra::ui::toInt.
                                   if (!txtnumende->text().isEmpty())
                                       search.houseNumber = vetra::ui::toInt(txtnumende);
                                   search.dog = txtnomecao->text();
                                   search.from = txtdatinic->date();
                                   search.to = txtdatfina->date();
                                   // The query is closed first so the same query object can be
                                   // reopened for each new search.
                                   rows.close();
                                   vetra::lab_intake::SampleLookups::openSampleSearch(rows, search);
                               }},
                   parent)
{
    setObjectName(QStringLiteral("frmConsulta"));
    setWindowTitle(QStringLiteral("Consulta - ULQX0020"));

    // Each criterion is an exact match the sample look-up makes.
    const auto criterion = [this](const char *name, const char *label) {
        // Every text criterion is upper-cased and taken as typed, to suit the exact match the
        // look-up makes.
        return addFilter({.text = {QString::fromLatin1(name), QString::fromUtf8(label)}, .asTyped = true, .upperCase = true});
    };
    txtnomprop = criterion("txtnomprop", "Nome proprietário");
    txtdeslogr = criterion("txtdeslogr", "Logradouro");
    txtnumende = makeField<QLineEdit>(QStringLiteral("txtnumende"));
    // txtnumende is built by hand rather than through criterion(). It still gets upper-case input
    // through its own validator.
    txtnumende->setValidator(new vetra::framework::UpperCaseValidator(txtnumende));
    addParameter(QStringLiteral("Número"), txtnumende, true);
    txtnomecao = criterion("txtnomecao", "Nome cão");
    txtdatinic = makeField<vetra::ui::DateEdit>(QStringLiteral("txtdatinic"));
    addParameter(QStringLiteral("Data da coleta"), txtdatinic);
    // Its caption "até" only joins the two ends of the collection period.
    txtdatfina = makeField<vetra::ui::DateEdit>(QStringLiteral("txtdatfina"), QStringLiteral("Data da coleta final"));
    addParameter(QStringLiteral("até"), txtdatfina, true);
    btnok = addSearchButton(QStringLiteral("btnok"), QStringLiteral("&Ok"));
    btncancelar = addButton(QStringLiteral("btncancelar"), QStringLiteral("&Cancelar"));
    btnsair = addButton(QStringLiteral("btnsair"), QStringLiteral("&Sair"));
    // Whatever key is struck in the grid opens the chosen sample.
    DBGrid1 = addGrid(QStringLiteral("DBGrid1"), {}, false);
    DBGrid1->setAccessibleName(QStringLiteral("Amostras encontradas"));
    DBGrid1->horizontalHeader()->hide();
    onAnyKey(DBGrid1, [this] { DBGrid1KeyPress(); });
    DBGrid1->hide();
    // Enter walks the six criteria one after another; "&Ok" comes after the last of them.
    vetra::ui::declareTabOrder(
        {txtnomprop, txtdeslogr, txtnumende, txtnomecao, txtdatinic, txtdatfina, btnok, btncancelar, btnsair, DBGrid1});
    // The grid is hidden at this point, so the screen starts at the compact height.
    resize(620, compactHeight);

    connect(btncancelar, &QPushButton::clicked, this, [this] { btncancelarClick(); });
    connect(btnsair, &QPushButton::clicked, this, &QDialog::close);
}

TfrmConsulta::~TfrmConsulta() = default;

void TfrmConsulta::firstShown()
{
    // The results query starts closed, so nothing is listed until the first search.
    results().close();
}

void TfrmConsulta::btncancelarClick()
{
    // The casts give the braced list a single element type so it can be looped. Both date edits
    // are cleared along with the text fields.
    for (QLineEdit *edit : {static_cast<QLineEdit *>(txtnomprop), txtdeslogr, txtnumende, txtnomecao,
                            static_cast<QLineEdit *>(txtdatinic), static_cast<QLineEdit *>(txtdatfina)})
        edit->clear();
}

bool TfrmConsulta::mayRun()
{
    // Any one text criterion or either date end is enough. For example, with only "Data da coleta"
    // filled, anyText is false but txtdatinic is not blank, so the search runs.
    const bool anyText = !txtnomprop->text().isEmpty() || !txtdeslogr->text().isEmpty() || !txtnumende->text().isEmpty()
                         || !txtnomecao->text().isEmpty();
    if (!anyText && txtdatinic->isBlank() && txtdatfina->isBlank()) {
        // The refusal puts focus on the owner field, the first criterion.
        refuse(txtnomprop, QStringLiteral("Selecione pelo menos um critério de consulta"));
        return false;
    }
    return true;
}

void TfrmConsulta::searched()
{
    QList<vetra::ui::DbGrid::Column> columns;
    // Each column uses its field name as its caption, so the grid mirrors whatever the look-up
    // returns.
    for (const QString &name : results().fieldNames())
        columns << vetra::ui::DbGrid::Column{name, name};
    DBGrid1->setColumns(columns);
    // The screen grows only on the first search. Later searches keep whatever size the user has
    // set.
    if (DBGrid1->isHidden()) {
        DBGrid1->show();
        resize(width(), grownHeight);
    }
}

QVariantMap TfrmConsulta::currentRow() const
{
    QVariantMap row;
    const vetra::db::Query &q = results();
    // With no open query, no rows or no current row, an empty map goes out and the detail screen
    // shows every line blank.
    if (!q.isOpen() || q.isEmpty() || q.row() < 0)
        return row;
    const QStringList names = q.fieldNames();
    for (int c = 0; c < names.size(); ++c)
        row.insert(names.at(c).toLower(), q.value(q.row(), c));
    return row;
}

void TfrmConsulta::DBGrid1KeyPress()
{
    // A fresh modal detail screen is built for each key press and destroyed when it closes.
    TfrmConsultaDetalhe detail(this);
    detail.setRow(currentRow());
    detail.exec();
}
