/*
 * Parameter dialog that fixes a district, then lists that district's coverage areas or field
 * agents from the main connection and runs the catalogue report that its menu number names. The
 * menu number arrives through receive; the first show then sets the title, the module group and
 * the starting district from the session. Choosing an option reads the lists for the district
 * shown, changing the district empties them, and OK stays disabled until the rows the report needs
 * are selected. choice gathers the selection, reading each value back from the raw data kept in
 * the grid cells rather than from their shown text.
 */
#include "larval/reports/TfrmParam391.h"

#include "framework/Session.h"
#include "larval/records/bulletins/LarvalCommon.h"
#include "larval/records/reports/LarvalReportCatalogue.h"
#include "larval/reports/LarvalReportPreview.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/MainConnection.h"
#include "platform/ui/Application.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/MessageService.h"
#include "registers/records/territory/HealthDistricts.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

using vetra::larval::LarvalReportEntry;

namespace {

// Read-only grid with whole-row, single selection, so the current row is the one value the dialog
// reads from it.
QTableWidget *makeGrid(QWidget *parent, const QString &name, const QStringList &titles)
{
    auto *grid = new QTableWidget(0, int(titles.size()), parent);
    grid->setObjectName(name);
    grid->setHorizontalHeaderLabels(titles);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

// Returns the raw value kept under Qt::UserRole in the given column of the current row, or an
// empty QVariant when no row is current or that cell has no item; choice turns that into 0 or
// empty text.
QVariant selectedValue(const QTableWidget *grid, int column)
{
    const int row = grid->currentRow();
    if (row < 0 || !grid->item(row, column))
        return {};
    return grid->item(row, column)->data(Qt::UserRole);
}

} // namespace

TfrmParam391::TfrmParam391(QWidget *parent)
    : ReportSelection(QStringLiteral("ZK740391   -   Parâmetro "), parent)
{
    setObjectName(QStringLiteral("frmParam391"));
    // Enter stays in its field here.
    setFocusMove(vetra::ui::FocusMove::None);
    resize(640, 560);

    addFieldsGroup({QStringLiteral("grbDistrSant"), QStringLiteral("Distrito Sanitário")});
    cbxDsidedis = addChoiceList({QStringLiteral("cbxDsidedis"), QStringLiteral("Distrito Sanitário:")},
                                vetra::registers::HealthDistricts::items());
    // Starts on the first district and disabled; FormShow then sets the session's district and
    // enables the list only for a supervisor.
    cbxDsidedis->setCurrentIndex(0);
    cbxDsidedis->setEnabled(false);

    grbModulo = addFieldsGroup({QStringLiteral("grbModulo"), QStringLiteral("Tratamento Antivetorial")});
    edtNridetra = makeField<QLineEdit>(QStringLiteral("edtNridetra"));
    edtDsidetra = makeField<QLineEdit>(QStringLiteral("edtDsidetra"));
    for (QLineEdit *e : {edtNridetra, edtDsidetra}) {
        e->setReadOnly(true);
        e->setEnabled(false);
    }
    addField(QStringLiteral("Nº:"), edtNridetra);
    addField(QStringLiteral("Descrição:"), edtDsidetra);

    addFieldsGroup({QStringLiteral("grbAreaAgent"), {}});
    const QList<QRadioButton *> by = addOptions(
        {QStringLiteral("rdgSelecao"), {}},
        {{QStringLiteral("rdbArea"), QStringLiteral("Área de Abrangência")},
         {QStringLiteral("rdbAgente"), QStringLiteral("Específico por Agente Sanitário")}},
        Qt::Horizontal);
    rdbArea = by.at(0);
    rdbAgente = by.at(1);
    // The group box that addOptions put the two buttons in.
    rdgSelecao = static_cast<QGroupBox *>(rdbArea->parentWidget());
    putOptionsInFields();
    dbgQuarteirao = makeGrid(this, QStringLiteral("dbgQuarteirao"),
                             {QStringLiteral("Cód. da Área"), QStringLiteral("Descrição"), QStringLiteral("Cód. Ant."),
                              QStringLiteral("Km2")});
    dbgQuarteirao->setAccessibleName(QStringLiteral("Áreas de abrangência"));
    dbgAgente = makeGrid(this, QStringLiteral("dbgAgente"),
                         {QStringLiteral("Cód. Agente"), QStringLiteral("Nome"), QStringLiteral("Vínculo"),
                          QStringLiteral("Perfil")});
    dbgAgente->setAccessibleName(QStringLiteral("Agentes sanitários"));
    addField({}, dbgQuarteirao);
    addField({}, dbgAgente);

    bitAtualizar = addRunButton(QStringLiteral("bitAtualizar"), QStringLiteral("OK"));
    // OK waits for updateOk, which first needs a selected area row.
    bitAtualizar->setEnabled(false);
    bitCancelar = addCloseButton(QStringLiteral("bitCancelar"), QStringLiteral("&Sair"));

    connect(rdbArea, &QRadioButton::clicked, this, &TfrmParam391::rdgSelecaoClick);
    connect(rdbAgente, &QRadioButton::clicked, this, &TfrmParam391::rdgSelecaoClick);
    // Any change of current cell, including the one fill makes on row 0, re-evaluates OK.
    connect(dbgQuarteirao, &QTableWidget::currentCellChanged, this, &TfrmParam391::updateOk);
    connect(dbgAgente, &QTableWidget::currentCellChanged, this, &TfrmParam391::updateOk);
}

void TfrmParam391::receive(const vetra::framework::ReportNumber &number)
{
    // Only stored here; FormShow reads it for the title, and choice and run read it for the
    // catalogue entry.
    m_number = number.value;
}

void TfrmParam391::firstShown()
{
    FormShow();
}

void TfrmParam391::FormShow()
{
    const vetra::framework::Session &s = vetra::framework::session();
    cbxDsidedis->setCurrentIndex(0);
    // For example, number 392 gives a title ending "Relatório nº 392".
    setWindowTitle(QStringLiteral("ZK740391   -   Parâmetro    Relatório nº ") + QString::number(m_number));
    // Module 1 shows the session's larval survey and module 2 its treatment; any other module
    // leaves the group title and fields as they were built.
    if (s.vModulo == 1) {
        grbModulo->setTitle(QStringLiteral("Pesquisa Larvária"));
        vetra::ui::showText(edtNridetra, s.vNridepes);
        vetra::ui::showText(edtDsidetra, s.vDsidepes);
    } else if (s.vModulo == 2) {
        grbModulo->setTitle(QStringLiteral("Tratamento Antivetorial"));
        vetra::ui::showText(edtNridetra, s.vNridetra);
        vetra::ui::showText(edtDsidetra, s.vDsidetra);
    }
    // Session district 1 to 9 selects entries 0 to 8; any other value leaves no district, which
    // rdgSelecaoClick and run both refuse.
    cbxDsidedis->setCurrentIndex(s.vIndDistrito >= 1 && s.vIndDistrito <= 9 ? s.vIndDistrito - 1 : -1);
    rdbArea->setFocus();
    if (vetra::larval::isSupervisor(s)) {
        cbxDsidedis->setEnabled(true);
        cbxDsidedis->setFocus();
    }
    // Another district empties the lists: they belong to the district they were read for.
    connect(cbxDsidedis, &QComboBox::currentIndexChanged, this, [this] {
        dbgQuarteirao->setRowCount(0);
        dbgAgente->setRowCount(0);
        updateOk();
    });
}

bool TfrmParam391::perAgent() const
{
    return rdbAgente->isChecked();
}

void TfrmParam391::fill(QTableWidget *grid, const QList<QVariantList> &rows)
{
    // Emptying first drops the previous items before the new row count is set.
    grid->setRowCount(0);
    grid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows.at(r).size(); ++c) {
            auto *item = new QTableWidgetItem(vetra::larval::printed(rows.at(r).at(c)));
            // The shown text is printed's rendering; the raw value stays in the item for
            // selectedValue.
            item->setData(Qt::UserRole, rows.at(r).at(c));
            grid->setItem(r, c, item);
        }
    }
    // Making row 0 current lets OK come on at once for a non-empty list; an empty list leaves no
    // current row, so OK stays off.
    if (!rows.isEmpty())
        grid->setCurrentCell(0, 0);
}

void TfrmParam391::rdgSelecaoClick()
{
    if (cbxDsidedis->currentIndex() < 0) {
        // No district to read the lists of.
        rdbArea->setAutoExclusive(false);
        rdbArea->setChecked(false);
        rdbAgente->setChecked(false);
        rdbArea->setAutoExclusive(true);
        refuse(cbxDsidedis, QStringLiteral("Preenchimento Obrigatório"));
        return;
    }
    // The district code comes from the entry's first four characters, e.g. an entry starting
    // "0012" gives 12; a non-numeric start gives 0.
    const int district = cbxDsidedis->currentText().left(4).toInt();
    if (perAgent()) {
        // Per agent, only the agent list is read; the area list keeps whatever was last read, and
        // OK still needs an area selected there.
        fill(dbgAgente, vetra::larval::districtAgentRows(vetra::db::mainConnection(), district));
    } else {
        fill(dbgQuarteirao, vetra::larval::districtAreaRows(vetra::db::mainConnection(), district));
        // Area mode empties the agent list, so no agent remains from an earlier agent read.
        dbgAgente->setRowCount(0);
    }
    updateOk();
}

void TfrmParam391::updateOk()
{
    const bool area = dbgQuarteirao->currentRow() >= 0;
    const bool agent = dbgAgente->currentRow() >= 0;
    // Example: an area row selected, per agent and no agent row leaves OK disabled; the same
    // selection in area mode enables it.
    bitAtualizar->setEnabled(area && (!perAgent() || agent));
}

vetra::larval::LarvalReportChoice TfrmParam391::choice() const
{
    // A number without a catalogue entry still yields a choice, built from a blank entry that
    // carries that number.
    const LarvalReportEntry *entry = vetra::larval::larvalReportEntry(m_number);
    LarvalReportEntry none;
    none.number = m_number;
    vetra::larval::LarvalReportChoice c = vetra::larval::sessionReportChoice(entry ? *entry : none);
    c.districtIndex = cbxDsidedis->currentIndex();
    c.districtEntry = cbxDsidedis->currentText();
    // districtRange turns the entry into the first and last district codes that the report filters
    // on.
    const auto [first, last] = vetra::larval::districtRange(c.districtEntry);
    c.districtFirst = first;
    c.districtLast = last;
    c.area = selectedValue(dbgQuarteirao, 0).toInt();
    c.areaDescription = vetra::larval::printed(selectedValue(dbgQuarteirao, 1));
    // -1 marks area mode, meaning no agent filter.
    c.agent = perAgent() ? selectedValue(dbgAgente, 0).toInt() : -1;
    return c;
}

void TfrmParam391::run(const vetra::framework::ReportFilter &)
{
    const vetra::framework::Session &s = vetra::framework::session();
    if (cbxDsidedis->currentIndex() < 0) {
        refuse(cbxDsidedis, QStringLiteral("Preenchimento Obrigatório"));
        return;
    }
    // Outside supervisor, the entry's first four characters must equal the session's own district
    // code.
    if (cbxDsidedis->currentText().left(4) != s.vNridedis2 && !vetra::larval::isSupervisor(s)) {
        refuse(cbxDsidedis, QStringLiteral("Acesso não Permitido para este Perfil de Usuário"));
        return;
    }
    const LarvalReportEntry *entry = vetra::larval::larvalReportEntry(m_number);
    // A number missing from the catalogue, or one that belongs to another dialog, ends OK
    // silently.
    if (!entry || entry->dialog != LarvalReportEntry::Dialog::Param391)
        return;
    try {
        const vetra::larval::LarvalReportChoice c = choice();
        // Report 393 is built here only to test for rows; an empty result ends with a message and
        // no preview.
        if (m_number == 393
            && entry->build(vetra::db::mainConnection(), c).rows.isEmpty()) {
            vetra::ui::messages().info(QStringLiteral("Não existe consulta a ser exibida."), this);
            return;
        }
        vetra::larval::runLarvalReport(*entry, c, this);
    } catch (...) {
        // Any exception is passed to rethrowDatabaseError and then, as the current exception, to
        // the application's handler.
        vetra::db::rethrowDatabaseError();
        vetra::ui::Application::handleEscaped(std::current_exception());
    }
}
