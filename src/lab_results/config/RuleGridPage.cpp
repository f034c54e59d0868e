/*
 * The page that sets the final result for each pair of result codes of two chosen methods. The
 * first lookup mirrors the method page's list and is moved from outside; the second lookup is read
 * from its own query. Carregar builds a grid with one row for each pair of codes, and records the
 * pair of methods it loaded. Gravar checks every final code against the catalogue plus "NA" before
 * writing, then writes under that recorded pair. The legend beside the grid lists the codes.
 */
#include "lab_results/config/RuleGridPage.h"

#include "framework/FormBuilder.h"
#include "framework/Session.h"
#include "framework/UpperCaseValidator.h"
#include "lab_results/config/TfrmRelCombinacaoResultado.h"
#include "lab_results/records/config/ResultCatalogues.h"
#include "lab_results/records/config/ResultRules.h"
#include "platform/db/Query.h"
#include "platform/ui/FieldText.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vetra::lab_results::config {

namespace {

// Accepted as a final result beside the catalogue's codes, and shown last in the legend.
const QString notApplicable = QStringLiteral("NA");

// Typed result codes come in upper case, two characters at most.
class ResultCodeDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Set only on the final-result column: at most two characters, upper-cased as typed.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *edit = new QLineEdit(parent);
        edit->setMaxLength(2);
        edit->setValidator(new vetra::framework::UpperCaseValidator(edit));
        return edit;
    }
};

// A cell never filled has no item and reads as empty. Trimming and upper-casing make " p" compare
// equal to "P".
QString ruleCell(const QTableWidget *grid, int row, int column)
{
    const QTableWidgetItem *item = grid->item(row, column);
    return item ? item->text().trimmed().toUpper() : QString();
}

} // namespace

RuleGridPage::RuleGridPage(const vetra::framework::FormRights &rights, QWidget *parent)
    : ConfigPage(QStringLiteral("TabSheet4"), rights, parent)
    , qryTipoMetodoExame2(new vetra::db::Query(db(), this))
{
    qryTipoMetodoExame2->setObjectName(QStringLiteral("qryTipoMetodoExame2"));
    auto *v = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    dblPrimeiroResultado = makeField<QComboBox>(QStringLiteral("dblPrimeiroResultado"));
    dblSegundoResultado = makeField<QComboBox>(QStringLiteral("dblSegundoResultado"));
    vetra::framework::FormBuilder(form, this)
        .row(QStringLiteral("Primeiro resultado:"), dblPrimeiroResultado)
        .row(QStringLiteral("Segundo resultado:"), dblSegundoResultado);
    v->addLayout(form);
    auto *h = new QHBoxLayout;
    stgPrincipal = makeField<QTableWidget>(QStringLiteral("stgPrincipal"), QStringLiteral("Combinação de resultados"));
    stgPrincipal->setColumnCount(3);
    stgPrincipal->setItemDelegateForColumn(2, new ResultCodeDelegate(stgPrincipal));
    // Any key starts editing, so a code can be typed straight over a cell.
    stgPrincipal->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                  | QAbstractItemView::AnyKeyPressed);
    stgPrincipal->horizontalHeader()->setStretchLastSection(true);
    h->addWidget(stgPrincipal, 2);
    auto *legend = new QVBoxLayout;
    memOpcaoResult = makeField<QPlainTextEdit>(QStringLiteral("memOpcaoResult"));
    memOpcaoResult->setReadOnly(true);
    legend->addWidget(makeLabel(QStringLiteral("Opção resultado final:"), memOpcaoResult));
    legend->addWidget(memOpcaoResult);
    h->addLayout(legend, 1);
    v->addLayout(h, 1);
    bmpCarrega_conf_result = makeButton(QStringLiteral("bmpCarrega_conf_result"), QStringLiteral("&Carregar"));
    bmpGravar_conf_result = makeButton(QStringLiteral("bmpGravar_conf_result"), QStringLiteral("&Gravar"));
    BitBtn14 = makeButton(QStringLiteral("BitBtn14"), QStringLiteral("&Imprimir"));
    auto *row = new QHBoxLayout;
    for (QPushButton *b : {bmpCarrega_conf_result, bmpGravar_conf_result, BitBtn14})
        row->addWidget(b);
    row->addStretch(1);
    v->addLayout(row);
    // The buttons that load and save the grid follow it; the legend beside it comes last.
    vetra::framework::FormBuilder::tabOrder({dblPrimeiroResultado, dblSegundoResultado, stgPrincipal, bmpCarrega_conf_result,
                                             bmpGravar_conf_result, BitBtn14, memOpcaoResult});

    bmpGravar_conf_result->setEnabled(rights.alterar);
    connect(bmpCarrega_conf_result, &QPushButton::clicked, this, &RuleGridPage::loadClick);
    connect(bmpGravar_conf_result, &QPushButton::clicked, this, &RuleGridPage::saveClick);
    connect(BitBtn14, &QPushButton::clicked, this, &RuleGridPage::printClick);
    // activated fires only on the user's choice, so setCurrentIndex from followFirstMethod or
    // enter does not echo back to the method page.
    connect(dblPrimeiroResultado, &QComboBox::activated, this, &RuleGridPage::firstMethodChosen);
}

void RuleGridPage::setFirstMethods(const QList<vetra::lab_results::Choice> &methods)
{
    dblPrimeiroResultado->clear();
    for (const Choice &m : methods)
        dblPrimeiroResultado->addItem(m.text, m.id);
    dblPrimeiroResultado->setCurrentIndex(-1);
}

void RuleGridPage::followFirstMethod(int row, int count)
{
    // The row is followed only while both lists have the same count; otherwise the row could name
    // another method.
    if (dblPrimeiroResultado->count() == count)
        dblPrimeiroResultado->setCurrentIndex(row);
}

void RuleGridPage::enter(int firstRow, const QVariant &second)
{
    dblPrimeiroResultado->setCurrentIndex(firstRow);
    // The second lookup is read again after the first is set, keeping the earlier second method
    // when it still exists.
    openSecondMethods(second);
}

QVariant RuleGridPage::secondMethod() const
{
    return dblSegundoResultado->currentData();
}

void RuleGridPage::openSecondMethods(const QVariant &current)
{
    vetra::db::Query &q = *qryTipoMetodoExame2;
    ExamMethodCatalogue::listNames(q);
    dblSegundoResultado->clear();
    for (int r = 0; r < q.recordCount(); ++r)
        dblSegundoResultado->addItem(q.value(r, 1).toString().trimmed(), q.value(r, 0));
    // findData gives -1 when the method is gone, so the lookup is left unchosen.
    dblSegundoResultado->setCurrentIndex(current.isValid() ? dblSegundoResultado->findData(current) : -1);
}

void RuleGridPage::fillLegend()
{
    QStringList lines = ResultCodeCatalogue::legend(db());
    lines << QStringLiteral("NA - Não se aplica");
    vetra::ui::showText(memOpcaoResult, lines.join(QLatin1Char('\n')));
}

// Both methods must be chosen; the grid is then rebuilt from nothing.
void RuleGridPage::loadClick()
{
    if (dblPrimeiroResultado->currentIndex() < 0)
        return void(refuse(dblPrimeiroResultado, QStringLiteral("Falta selecionar o primeiro método de exame.")));
    if (dblSegundoResultado->currentIndex() < 0)
        return void(refuse(dblSegundoResultado, QStringLiteral("Falta selecionar o segundo método de exame.")));
    const QVariant m1 = dblPrimeiroResultado->currentData();
    const QVariant m2 = dblSegundoResultado->currentData();
    const QStringList first = ResultRules::codesOf(db(), m1);
    const QStringList second = ResultRules::codesOf(db(), m2);
    const ResultRules::Finals finals = ResultRules::of(db(), m1, m2);

    stgPrincipal->clearContents();
    // One row per pair of codes: 3 codes on the first method and 2 on the second give 6 rows, in
    // nested order.
    stgPrincipal->setRowCount(int(first.size() * second.size()));
    stgPrincipal->setHorizontalHeaderLabels({QStringLiteral("Result. ") + dblPrimeiroResultado->currentText(),
                                             QStringLiteral("Result. ") + dblSegundoResultado->currentText(),
                                             QStringLiteral("Resultado final")});
    int row = 0;
    for (const QString &r1 : first) {
        for (const QString &r2 : second) {
            for (int c = 0; c < 2; ++c) {
                auto *fixed = new QTableWidgetItem(c == 0 ? r1 : r2);
                // Enabled only, so the two code columns can be neither edited nor selected; only
                // column 2 takes input.
                fixed->setFlags(Qt::ItemIsEnabled);
                stgPrincipal->setItem(row, c, fixed);
            }
            // A pair with no stored rule yet gets an empty cell, which saving will refuse.
            stgPrincipal->setItem(row, 2, new QTableWidgetItem(finals.value({r1, r2})));
            ++row;
        }
    }
    // Recorded after filling, so a later change of the lookups does not redirect the save; Gravar
    // writes under the loaded pair.
    m_loaded1 = m1;
    m_loaded2 = m2;
    stgPrincipal->setFocus();
    // With no codes on either method, the product is 0 and there is no cell to place the cursor
    // on.
    if (stgPrincipal->rowCount() > 0)
        stgPrincipal->setCurrentCell(0, 2);
}

void RuleGridPage::saveClick()
{
    // Both ids are invalid until a first Carregar.
    if (!m_loaded1.isValid() || !m_loaded2.isValid())
        return void(refuse(bmpCarrega_conf_result, QStringLiteral("Falta carregar a combinação de resultados.")));
    // The whole grid is checked before anything is written.
    QSet<QString> codes{notApplicable};
    // Catalogue codes are normalized the same way as ruleCell, so the comparison ignores case and
    // blanks.
    for (const QString &code : ResultCodeCatalogue::names(db()))
        codes << code.trimmed().toUpper();
    QList<ResultRules::Rule> rules;
    for (int row = 0; row < stgPrincipal->rowCount(); ++row) {
        const QString result = ruleCell(stgPrincipal, row, 2);
        // The first empty or unknown cell stops the check; the cursor is put on it, and nothing is
        // written.
        if (result.isEmpty()) {
            stgPrincipal->setCurrentCell(row, 2);
            return void(refuse(stgPrincipal, QStringLiteral("Falta preecher o resultado da combinação: ")
                                                 + ruleCell(stgPrincipal, row, 0) + QStringLiteral(" e ")
                                                 + ruleCell(stgPrincipal, row, 1)));
        }
        if (!codes.contains(result)) {
            stgPrincipal->setCurrentCell(row, 2);
            return void(refuse(stgPrincipal, QStringLiteral("O valor de resultado \"") + result
                                                 + QStringLiteral("\" não é valido.")));
        }
        rules.append({ruleCell(stgPrincipal, row, 0), ruleCell(stgPrincipal, row, 1), result});
    }
    // The write gate comes after the grid checks, so every row is validated even for a user who
    // will be refused.
    if (!mayWrite())
        return;
    // No failure text is given, so a failure shows the engine's error; success shows no message.
    attempt([&] { ResultRules::save(db(), m_loaded1, m_loaded2, rules, vetra::framework::session().userCode()); });
}

void RuleGridPage::printClick()
{
    // A report built only for this preview, over the page's window.
    TfrmRelCombinacaoResultado().preview(window());
}

} // namespace vetra::lab_results::config
