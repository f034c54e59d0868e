/*
 * Implements the three catalogue pages of the result configuration on one shared base.
 * CataloguePage owns the query, binds the grid to it, lays the field form under the grid, and
 * copies the current row into the name and description fields on each scroll. Each page's open()
 * rereads its catalogue through listAgain, which mutes those scroll updates while the query
 * reloads and relocates, then shows the final row once. Insert, change and remove check the typed
 * fields, ask mayWrite and run the catalogue call inside attempt, rereading only on success;
 * change and remove also pass the row's version columns as the list read them. The codes page
 * emits the names it listed, which fill the methods page's checklist, whose ticks follow the
 * current method's stored links.
 */
#include "lab_results/config/CataloguePages.h"

#include "framework/FormBuilder.h"
#include "framework/Session.h"
#include "framework/UpperCaseValidator.h"
#include "platform/db/AsRead.h"
#include "platform/db/Query.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/PickAgain.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSet>
#include <QVBoxLayout>

namespace vetra::lab_results::config {

using vetra::db::Query;

// Asked by all three pages' removeClick before a delete; answering no leaves the row in place.
const QString CataloguePage::removeQuestion = QStringLiteral("Tem certeza que deseja excluir definitivamente este registro?");
// Shown when Alterar is pressed with no current row, which covers both an empty list and a closed
// query.
const QString CataloguePage::noRowToChange = QStringLiteral("Registro para alteração não localizado!");

// ---- The list page ------------------------------------------------------------------------------

CataloguePage::CataloguePage(const QString &objectName, const QString &queryName, const QString &gridName,
                             const QString &keyColumn, const QList<vetra::ui::DbGrid::Column> &columns, QWidget *parent,
                             const vetra::framework::FormRights &rights)
    : ConfigPage(objectName, rights, parent)
    , m_query(new Query(db(), this))
    , m_keyColumn(keyColumn)
{
    m_query->setObjectName(queryName);
    auto *v = new QVBoxLayout(this);
    grid = new vetra::ui::DbGrid(this);
    grid->setObjectName(gridName);
    grid->setColumns(columns);
    grid->bind(*m_query);
    v->addWidget(grid, 1);
    m_form = new QFormLayout;
    v->addLayout(m_form);
    // Every scroll refreshes the fields except while listAgain holds m_listing, so rows passed
    // during a reload and locate never reach the fields.
    connect(m_query, &Query::afterScroll, this, [this] {
        if (!m_listing)
            afterScroll();
    });
    // The row picked again is read again, as another user may have left it.
    vetra::ui::onPickAgain(grid, [this] {
        // On an empty or closed list nothing is reread. Otherwise the query is reopened directly,
        // not through the page's open(), so no listed signal goes out, and the same key is located
        // again.
        if (onRow())
            listAgain([this] { m_query->open(); }, currentId());
    });
}

void CataloguePage::listAgain(const std::function<void()> &list, const QVariant &current)
{
    {
        // The rollback puts m_listing back when the block ends, even if list() throws, so a failed
        // reload cannot leave the fields muted for good.
        const QScopedValueRollback listing(m_listing, true);
        list();
        // An invalid current, the default of every open(), skips the locate and keeps the row
        // list() ended on.
        if (current.isValid())
            m_query->locate(m_keyColumn, current);
    }
    // Called once, outside the rollback block, so the fields show only the row finally reached. On
    // an empty list it returns early and the fields keep their text.
    afterScroll();
}

void CataloguePage::addNameAndDescription(const QString &nameObject, int nameLength, const QString &descriptionObject,
                                          int descriptionLength)
{
    // The max lengths bound what can be typed: result codes pass 2 and 50, methods 50 and 250,
    // materials 40 and 200.
    name = makeField<QLineEdit>(nameObject);
    name->setMaxLength(nameLength);
    description = makeField<QLineEdit>(descriptionObject);
    description->setMaxLength(descriptionLength);
    vetra::framework::FormBuilder(m_form, this)
        .row(QStringLiteral("Nome:"), name)
        .row(QStringLiteral("Descrição:"), description);
}

void CataloguePage::addButtons(const QString &suffix)
{
    // Each action word gives both the object name and the caption. For example, Alterar with
    // suffix "material" gives "bmpAlterar_material" and "&Alterar".
    const QString actions[] = {QStringLiteral("Inserir"), QStringLiteral("Alterar"), QStringLiteral("Excluir"),
                               QStringLiteral("Limpar")};
    // Pointers to the member pointers, so the loop fills inserir, alterar, excluir and limpar in
    // the order of the words above.
    QPushButton **buttons[] = {&inserir, &alterar, &excluir, &limpar};
    auto *row = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        // "&Inserir " keeps its trailing blank.
        *buttons[i] = makeButton(QStringLiteral("bmp") + actions[i] + QLatin1Char('_') + suffix,
                                 QLatin1Char('&') + actions[i] + (i == 0 ? QStringLiteral(" ") : QString()));
        row->addWidget(*buttons[i]);
    }
    row->addStretch(1);
    // layout() is the QVBoxLayout the constructor set on the page, so the button row lands below
    // the grid and the form.
    static_cast<QVBoxLayout *>(layout())->addLayout(row);
    // Limpar has no right of its own and stays enabled; the other three buttons follow the form's
    // rights.
    inserir->setEnabled(rights().inserir);
    alterar->setEnabled(rights().alterar);
    excluir->setEnabled(rights().excluir);
    // The lambdas call the virtuals, so each page's own overrides run.
    connect(inserir, &QPushButton::clicked, this, [this] { insertClick(); });
    connect(alterar, &QPushButton::clicked, this, [this] { changeClick(); });
    connect(excluir, &QPushButton::clicked, this, [this] { removeClick(); });
    connect(limpar, &QPushButton::clicked, this, [this] { clearClick(); });
}

bool CataloguePage::onRow() const
{
    // A closed query counts as no row, so an unopened page is treated like an empty list by
    // currentId() and the click handlers.
    return m_query->isOpen() && !m_query->isEmpty();
}

QVariant CataloguePage::currentId() const
{
    // Null when off a row; listAgain reads a null key as no row to return to.
    return onRow() ? m_query->field(m_keyColumn).asVariant() : QVariant();
}

CatalogueEntry CataloguePage::typed() const
{
    return {name->text().trimmed(), description->text().trimmed()};
}

QVariant CataloguePage::user() const
{
    // The session's user code, passed to every add and change as the writer of the row.
    return vetra::framework::session().userCode();
}

void CataloguePage::clearClick()
{
    name->clear();
    description->clear();
    name->setFocus();
}

void CataloguePage::afterScroll()
{
    // On an empty list the fields keep their last text rather than being cleared.
    if (!onRow())
        return;
    // Columns nome and descricao are read by name, so each page's listing must return both.
    vetra::ui::showText(name, m_query->field(QStringLiteral("nome")).asString().trimmed());
    vetra::ui::showText(description, m_query->field(QStringLiteral("descricao")).asString().trimmed());
}

// ---- Result codes -------------------------------------------------------------------------------

ResultCodesPage::ResultCodesPage(const vetra::framework::FormRights &rights, QWidget *parent)
    : CataloguePage(QStringLiteral("TabSheet1"), QStringLiteral("qryTipoResultado"), QStringLiteral("dbgTipoResultado"),
                    QStringLiteral("Id_Tipo_resultado"),
                    {{QStringLiteral("nome"), QStringLiteral("Nome")}, {QStringLiteral("descricao"), QStringLiteral("Descrição")}},
                    parent, rights)
{
    // Named for assistive tools, since the grid has no visible label.
    grid->setAccessibleName(QStringLiteral("Tipos de resultado"));
    // Codes take at most two characters and descriptions at most 50.
    addNameAndDescription(QStringLiteral("mkeNomeTipoResultado"), 2, QStringLiteral("edtDescricaoResultado"), 50);
    // Two letters or digits, then nothing more.
    name->setValidator(new vetra::framework::UpperCaseValidator(name));
    // Gives object names such as "bmpInserir_result".
    addButtons(QStringLiteral("result"));
}

void ResultCodesPage::open(const QVariant &current)
{
    listAgain(
        [this] {
            Query &q = query();
            // The name is read from column 1 of each listed row; three codes give three trimmed
            // names, in list order.
            ResultCodeCatalogue::list(q);
            // The method page ticks among every result code.
            QStringList names;
            for (int r = 0; r < q.recordCount(); ++r)
                names << q.value(r, 1).toString().trimmed();
            emit listed(names);
            // Leaves the query on its first row before listAgain locates current, when one is
            // given.
            q.first();
        },
        current);
}

void ResultCodesPage::insertClick()
{
    // Upper-cased before any check, so "po" and "PO" count as the same code.
    const QString code = name->text().trimmed().toUpper();
    const QString text = description->text().trimmed();
    // return void(...) drops refuse's result so each refusal ends the handler in one line.
    if (code.isEmpty())
        return void(refuse(name, QStringLiteral("Falta preencher o nome do resultado.")));
    if (text.isEmpty())
        return void(refuse(description, QStringLiteral("Falta preencher a descrição do resultado.")));
    // Only the first two characters are checked and stored, the same limit the edit holds.
    if (ResultCodeCatalogue::nameTaken(db(), code.left(2)))
        return void(refuse(name, QStringLiteral("Já foi cadastrado um resultado com este nome.")));
    if (!mayWrite())
        return;
    // On failure the given message is passed to attempt and nothing is reread or signalled.
    if (!attempt([&] { ResultCodeCatalogue::add(db(), {code.left(2), text}, user()); },
                 QStringLiteral("Erro ao tentar gravar registro! Entre em contato com o administrador do sistema.")))
        return;
    // Reopened without a key, so the list lands on its first row rather than on the new code.
    open();
    emit changed();
    info(QStringLiteral("Operação realisada com sucesso!"));
}

void ResultCodesPage::changeClick()
{
    if (!onRow())
        return info(noRowToChange);
    // The question warns that every result combination using this code is affected; cancelling
    // changes nothing.
    if (!confirmCancel(QStringLiteral("Tem certeza que deseja alterar o registro, toda combinação de resultado será afetada?")))
        return;
    if (!mayWrite())
        return;
    const QVariant id = currentId();
    // The row as the list read it, not as the fields show it.
    const vetra::db::AsRead asRead = vetra::db::AsRead::fromCurrentRow(query(), ResultCodeCatalogue::versionColumns());
    // The name is upper-cased as on insert; the edit's two-character limit bounds it.
    const CatalogueEntry entry{name->text().trimmed().toUpper(), description->text().trimmed()};
    if (!attempt([&] { ResultCodeCatalogue::change(db(), id, entry, user(), asRead); }))
        return;
    // Reopened on the same identifier, so the user stays on the row just changed.
    open(id);
    emit changed();
}

void ResultCodesPage::removeClick()
{
    // With no row, Excluir silently does nothing here.
    if (!onRow())
        return;
    const QVariant id = currentId();
    // The row as the list read it, not as the fields show it.
    const vetra::db::AsRead asRead = vetra::db::AsRead::fromCurrentRow(query(), ResultCodeCatalogue::versionColumns());
    // The use check takes both the identifier and the stored name, read from the query rather than
    // from the edit.
    if (ResultCodeCatalogue::inUse(db(), id, query().field(QStringLiteral("nome")).asString().trimmed()))
        return info(QStringLiteral("Já existe registro utilizando este tipo de resultado\rEle não pode ser excluído!"));
    // The use check runs first, so a code in use is refused without asking.
    if (!confirmCancel(removeQuestion) || !mayWrite())
        return;
    if (!attempt([&] { ResultCodeCatalogue::remove(db(), id, asRead); }))
        return;
    open();
    emit changed();
}

// ---- Methods ------------------------------------------------------------------------------------

ExamMethodsPage::ExamMethodsPage(const vetra::framework::FormRights &rights, QWidget *parent)
    : CataloguePage(QStringLiteral("TabSheet2"), QStringLiteral("qryTipoMetodoExame"), QStringLiteral("dbgTipoMetodoExame"),
                    QStringLiteral("id_tipo_metodo_exame"),
                    {{QStringLiteral("id_tipo_metodo_exame"), QStringLiteral("Código")},
                     {QStringLiteral("nome"), QStringLiteral("Nome")},
                     {QStringLiteral("descricao"), QStringLiteral("Descrição")}},
                    parent, rights)
{
    grid->setAccessibleName(QStringLiteral("Métodos de exame"));
    // Method names take up to 50 characters and descriptions up to 250.
    addNameAndDescription(QStringLiteral("edtNomeTipoMetodoExame"), 50, QStringLiteral("edtDescricaoTipoMetodoExame"), 250);
    // Its entries come from setResultNames, not from this page's own query.
    results = checkList(this, QStringLiteral("cklTipoMetodoExame"), 4);
    results->setMinimumHeight(70);
    selectAll = makeField<QCheckBox>(QStringLiteral("ckbSelTudo"));
    selectAll->setText(QStringLiteral("Selecionar tudo."));
    vetra::framework::FormBuilder(form(), this).row(QStringLiteral("Resultados:"), results);
    form()->addRow(QString(), selectAll);
    addButtons(QStringLiteral("metodo"));
    // Ticking or unticking select-all sets every result the same way.
    connect(selectAll, &QCheckBox::clicked, this, [this](bool on) { setAllChecked(results, on); });
}

void ExamMethodsPage::open(const QVariant &current)
{
    listAgain(
        [this] {
            Query &q = query();
            ExamMethodCatalogue::list(q);
            QList<Choice> methods;
            for (int r = 0; r < q.recordCount(); ++r)
                methods.append({q.value(r, 0), q.value(r, 1).toString().trimmed()});
            emit listed(methods);
        },
        current);
}

void ExamMethodsPage::setResultNames(const QStringList &names)
{
    // Rebuilding the list drops every tick, so afterScroll reapplies the current method's links to
    // the new entries.
    results->clear();
    for (const QString &n : names)
        addChecked(results, n);
    afterScroll();
}

void ExamMethodsPage::moveTo(int row)
{
    // Out-of-range rows are ignored: with 5 methods, moveTo(5) or moveTo(-1) does nothing.
    if (row >= 0 && row < query().recordCount())
        query().moveTo(row);
}

void ExamMethodsPage::afterScroll()
{
    if (!onRow())
        return;
    // Emitted before the fields are filled; on an empty list the early return means no signal at
    // all.
    emit scrolled(query().row(), query().recordCount());
    CataloguePage::afterScroll();
    // Ticks are matched by text: a code whose name is among the method's linked names is ticked,
    // and every other code is unticked.
    const QSet<QString> linked = ExamMethodCatalogue::resultNames(db(), currentId());
    for (int i = 0; i < results->count(); ++i)
        results->item(i)->setCheckState(linked.contains(results->item(i)->text()) ? Qt::Checked : Qt::Unchecked);
}

// Returns true when insert or change must stop. Checks run in this order: name taken (insert
// only), empty name, empty description, no ticked result; the first failure is refused.
bool ExamMethodsPage::fieldsRefused(bool inserting)
{
    const QString typedName = name->text().trimmed();
    // Skipped on change, so a method keeping its own name is not refused as taken.
    if (inserting && !typedName.isEmpty() && ExamMethodCatalogue::nameTaken(db(), typedName)) {
        refuse(name, QStringLiteral("O método ") + typedName + QStringLiteral(" já existe."));
        return true;
    }
    if (typedName.isEmpty())
        return !refuse(name, QStringLiteral("Falta digitar o nome!"));
    if (description->text().trimmed().isEmpty())
        return !refuse(description, QStringLiteral("Falta digitar a descrição!"));
    // checkedTexts gives the ticked codes' names, which add and change store as the method's
    // results.
    if (checkedTexts(results).isEmpty())
        return !refuse(results, QStringLiteral("Falta selecionar algum tipo de resultado para este método!"));
    return false;
}

void ExamMethodsPage::insertClick()
{
    if (fieldsRefused(true) || !mayWrite())
        return;
    // id stays 0 if attempt fails; open runs only on success, landing on the new method.
    qint64 id = 0;
    if (attempt([&] { id = ExamMethodCatalogue::add(db(), typed(), checkedTexts(results), user()); }))
        open(id);
}

void ExamMethodsPage::changeClick()
{
    if (!onRow())
        return info(noRowToChange);
    if (fieldsRefused(false) || !mayWrite())
        return;
    const QVariant id = currentId();
    // The row as the list read it, not as the fields show it.
    const vetra::db::AsRead asRead = vetra::db::AsRead::fromCurrentRow(query(), ExamMethodCatalogue::versionColumns());
    // On success it rereads on the same identifier; no signal goes out from this page.
    if (attempt([&] { ExamMethodCatalogue::change(db(), id, typed(), checkedTexts(results), user(), asRead); }))
        open(id);
}

void ExamMethodsPage::removeClick()
{
    if (!onRow())
        return;
    const QVariant id = currentId();
    // The row as the list read it, not as the fields show it.
    const vetra::db::AsRead asRead = vetra::db::AsRead::fromCurrentRow(query(), ExamMethodCatalogue::versionColumns());
    // Any recorded use blocks deletion before the question is asked. Typed refers to results
    // already entered under the method, Batch to an exam batch using it.
    switch (ExamMethodCatalogue::use(db(), id)) {
    case ExamMethodCatalogue::Use::Typed:
        return info(QStringLiteral("Já houve digitação para este método. O registro não poderá ser excluído."));
    case ExamMethodCatalogue::Use::Batch:
        return info(QStringLiteral("Existe lote de exames utilizando este método. O registro não poderá ser excluído."));
    case ExamMethodCatalogue::Use::None:
        break;
    }
    if (!confirmCancel(removeQuestion) || !mayWrite())
        return;
    // A failed delete shows its own message and leaves the list as it was.
    if (!attempt([&] { ExamMethodCatalogue::remove(db(), id, asRead); }, QStringLiteral("Erro na tentativa de excluir o registro.")))
        return;
    open();
    // Success is announced only after the list has been reread.
    info(QStringLiteral("Registro excluído com sucesso!"));
}

void ExamMethodsPage::clearClick()
{
    name->clear();
    description->clear();
    // Also unticks every result before giving the name focus.
    setAllChecked(results, false);
    name->setFocus();
}

// ---- Materials ----------------------------------------------------------------------------------

MaterialsPage::MaterialsPage(const vetra::framework::FormRights &rights, QWidget *parent)
    : CataloguePage(QStringLiteral("TabSheet3"), QStringLiteral("qryMaterial"), QStringLiteral("dbgMaterial"),
                    QStringLiteral("id_tipo_amostra"),
                    {{QStringLiteral("nome"), QStringLiteral("Nome")}, {QStringLiteral("descricao"), QStringLiteral("Descrição")}},
                    parent, rights)
{
    grid->setAccessibleName(QStringLiteral("Materiais"));
    // Materials take names up to 40 characters and descriptions up to 200.
    addNameAndDescription(QStringLiteral("edtNomeMaterial"), 40, QStringLiteral("edtDescricaoMaterial"), 200);
    addButtons(QStringLiteral("material"));
    // The field of the clicked column picks the order; the column index is ignored.
    connect(grid, &vetra::ui::DbGrid::titleClicked, this, [this](int, const QString &field) { titleClick(field); });
}

void MaterialsPage::open(const QVariant &current)
{
    // m_order goes to the listing, so a reread after a write keeps the sort last chosen by a title
    // click; it starts by name.
    listAgain([this] { MaterialCatalogue::list(query(), m_order); }, current);
}

void MaterialsPage::titleClick(const QString &field)
{
    // Only the grid's own columns sort the list.
    if (field == QLatin1String("nome"))
        m_order = MaterialCatalogue::Order::Name;
    else if (field == QLatin1String("descricao"))
        m_order = MaterialCatalogue::Order::Description;
    else
        return;
    // Reopened with no key, so the list lands where the new ordering leaves it.
    open();
}

// Returns true when name or description is empty after trimming; no duplicate-name check is made
// here.
bool MaterialsPage::fieldsRefused()
{
    if (name->text().trimmed().isEmpty())
        return !refuse(name, QStringLiteral("Falta digitar o nome do material biológico!"));
    if (description->text().trimmed().isEmpty())
        return !refuse(description, QStringLiteral("Falta digitar a descrição!"));
    return false;
}

void MaterialsPage::insertClick()
{
    if (fieldsRefused() || !mayWrite())
        return;
    qint64 id = 0;
    // On success the list is reread on the new material's identifier.
    if (attempt([&] { id = MaterialCatalogue::add(db(), typed(), user()); }))
        open(id);
}

void MaterialsPage::changeClick()
{
    if (!onRow())
        return info(noRowToChange);
    if (fieldsRefused() || !mayWrite())
        return;
    const QVariant id = currentId();
    // The row as the list read it, not as the fields show it.
    const vetra::db::AsRead asRead = vetra::db::AsRead::fromCurrentRow(query(), MaterialCatalogue::versionColumns());
    if (attempt([&] { MaterialCatalogue::change(db(), id, typed(), user(), asRead); }))
        open(id);
}

void MaterialsPage::removeClick()
{
    // Unlike the other two pages, Excluir with no row tells the user so.
    if (!onRow())
        return info(QStringLiteral("Nenhum registro selecionado para exclusão!"));
    const QVariant id = currentId();
    // The row as the list read it, not as the fields show it.
    const vetra::db::AsRead asRead = vetra::db::AsRead::fromCurrentRow(query(), MaterialCatalogue::versionColumns());
    // A material in use is refused before the question is asked.
    if (MaterialCatalogue::inUse(db(), id))
        return info(QStringLiteral("O registro não pode ser excluído, pois está sendo usado!"));
    if (!confirmCancel(removeQuestion) || !mayWrite())
        return;
    // After removal the list is reread with no key.
    if (attempt([&] { MaterialCatalogue::remove(db(), id, asRead); }))
        open();
}

} // namespace vetra::lab_results::config
