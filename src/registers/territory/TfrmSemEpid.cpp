/*
 * Screen 601 for epidemiological weeks. The user enters a year, and leaving that field lists the
 * year's weeks in a grid. Only inclusion is offered: the change and delete buttons are hidden and
 * their handlers do nothing. Each new week must not end before it starts, and it is inserted only
 * when it overlaps no stored week; the grid then reloads.
 */
#include "registers/territory/TfrmSemEpid.h"

#include "registers/records/territory/TerritoryLists.h"
#include "platform/db/Query.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/FieldValues.h"
#include "platform/ui/Formats.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using vetra::registers::EpiWeek;

TfrmSemEpid::TfrmSemEpid(QWidget *parent)
    : ModeButtonScreen(formTag, QStringLiteral("601   -   Semana Epidemiologica"), parent)
    , queSemana(std::make_unique<vetra::db::Query>(QStringLiteral("Vetra_ZPDR")))
{
    setObjectName(QStringLiteral("frmSemEpid"));
    bitAtualizar->setText(QStringLiteral("Atualizar"));
    // Hidden to match the empty AlteraRegistro and ExcluiRegistro.
    bitAlterar->setVisible(false);
    bitExcluir->setVisible(false);

    auto *fields = new QWidget(this);
    auto *fieldsLayout = new QVBoxLayout(fields);
    fieldsLayout->setContentsMargins(0, 0, 0, 0);
    auto *group = new QGroupBox(QStringLiteral("Ano da Semana Epidemiológica"), fields);
    auto *grid = new QGridLayout(group);
    edtnrideano = new QLineEdit(group);
    edtnrideano->setObjectName(QStringLiteral("edtnrideano"));
    edtnridesep = new QLineEdit(group);
    edtnridesep->setObjectName(QStringLiteral("edtnridesep"));
    edtdtinisep = new vetra::ui::DateEdit(group);
    edtdtinisep->setObjectName(QStringLiteral("edtdtinisep"));
    edtdtfimsep = new vetra::ui::DateEdit(group);
    edtdtfimsep->setObjectName(QStringLiteral("edtdtfimsep"));
    edtdsidesep = new QLineEdit(group);
    edtdsidesep->setObjectName(QStringLiteral("edtdsidesep"));
    edtdsidesep->setMaxLength(40);
    grid->addWidget(makeLabel(QStringLiteral("Ano:"), edtnrideano), 0, 0);
    grid->addWidget(edtnrideano, 0, 1);
    grid->addWidget(makeLabel(QStringLiteral("Nº da semana:"), edtnridesep), 0, 2);
    grid->addWidget(edtnridesep, 0, 3);
    grid->addWidget(makeLabel(QStringLiteral("Data início:"), edtdtinisep), 1, 0);
    grid->addWidget(edtdtinisep, 1, 1);
    grid->addWidget(makeLabel(QStringLiteral("Data Final:"), edtdtfimsep), 1, 2);
    grid->addWidget(edtdtfimsep, 1, 3);
    grid->addWidget(makeLabel(QStringLiteral("Descrição:"), edtdsidesep), 2, 0);
    grid->addWidget(edtdsidesep, 2, 1, 1, 3);
    fieldsLayout->addWidget(group);

    auto *weeks = new QGroupBox(QStringLiteral("Semana Epidemiológica"), fields);
    auto *weeksLayout = new QVBoxLayout(weeks);
    dbgSemana = new vetra::ui::DbGrid(weeks);
    dbgSemana->setObjectName(QStringLiteral("dbgSemana"));
    dbgSemana->setAccessibleName(QStringLiteral("Semanas Epidemiológicas do ano"));
    dbgSemana->setColumns({{QStringLiteral("nridesep"), QStringLiteral("Nº Semana")},
                           {QStringLiteral("dtinisep"), QStringLiteral("Data Início")},
                           {QStringLiteral("dtfimsep"), QStringLiteral("Data Final")},
                           {QStringLiteral("dsidesep"), QStringLiteral("Descrição")}});
    dbgSemana->bind(*queSemana);
    weeksLayout->addWidget(dbgSemana);
    fieldsLayout->addWidget(weeks, 1);

    // The year is the key field; the four others are the record's fields.
    setFields(edtnrideano, {edtnridesep, edtdtinisep, edtdtfimsep, edtdsidesep}, fields);
}

TfrmSemEpid::~TfrmSemEpid() = default;

void TfrmSemEpid::done(int result)
{
    // The weeks query is closed whenever the screen ends, whatever the result.
    queSemana->close();
    ModeButtonScreen::done(result);
}

void TfrmSemEpid::HabilitaCampos()
{
    ModeButtonScreen::HabilitaCampos();
    edtnrideano->setFocus(Qt::OtherFocusReason);
}

void TfrmSemEpid::HabilitaBotoes()
{
    ModeButtonScreen::HabilitaBotoes();
    bitIncluir->setFocus(Qt::OtherFocusReason);
}

// All five fields, and the grid empties.
void TfrmSemEpid::LimpaCampos()
{
    ModeButtonScreen::LimpaCampos();
    queSemana->close();
}

EpiWeek TfrmSemEpid::typedWeek() const
{
    EpiWeek week;
    week.year = vetra::ui::toInt(edtnrideano);
    week.number = vetra::ui::toInt(edtnridesep);
    // first and last feed both the order check in ValidaCampos and the overlap check on insert.
    week.first = vetra::ui::toDate(edtdtinisep);
    week.last = vetra::ui::toDate(edtdtfimsep);
    week.label = edtdsidesep->text();
    return week;
}

bool TfrmSemEpid::ValidaCampos()
{
    const EpiWeek week = typedWeek();
    // Equal dates pass, so a one-day week is accepted. Only an end before the start is refused.
    if (week.last < week.first) {
        refuse(edtdtinisep, QStringLiteral("Período Inválido: data de início maior do que data final."));
        return false;
    }
    return true;
}

void TfrmSemEpid::IncluiRegistro()
{
    if (!ValidaCampos())
        return;
    const EpiWeek week = typedWeek();
    // A returned week is the stored one the typed week overlaps; nothing is inserted then, and the
    // message names it as number/year with its dates.
    const std::optional<EpiWeek> other = EpiWeek::insertUnlessOverlapping(queZPDR().database(), week);
    if (other) {
        refuse(edtdtinisep, QStringLiteral("Período Inválido: coincide com a Semana Epidemiológica %1/%2 (%3 a %4).")
                   .arg(other->number)
                   .arg(other->year)
                   .arg(vetra::ui::formatDate(other->first), vetra::ui::formatDate(other->last)));
        return;
    }
    // The year stays filled, so the next week of the same year can be typed at once. The cast
    // shows DateEdit derives from QLineEdit.
    for (QLineEdit *field : {static_cast<QLineEdit *>(edtnridesep), static_cast<QLineEdit *>(edtdtinisep),
                             static_cast<QLineEdit *>(edtdtfimsep), edtdsidesep})
        field->clear();
    // Reloaded so the new week appears in the grid.
    openWeeksOfYear();
    edtnridesep->setFocus(Qt::OtherFocusReason);
}

// Weeks are never changed or deleted through this screen: it has no such modes.
void TfrmSemEpid::AlteraRegistro()
{
}

void TfrmSemEpid::ExcluiRegistro()
{
}

// Leaving the year lists that year's weeks; in consult mode a year without weeks is reported.
void TfrmSemEpid::keyExit()
{
    // A blank year is refused before any query runs.
    if (edtnrideano->text().trimmed().isEmpty()) {
        refuse(edtnrideano, QStringLiteral("Preenchimento Obrigatório"));
        return;
    }
    openWeeksOfYear();
    // Only consult mode ("c") reports an empty result. In other modes a year without weeks just
    // leaves the grid empty.
    if (vModo() == QLatin1String("c") && queSemana->isEmpty())
        refuse(edtnrideano, QStringLiteral("Semana Epidemiológica não Cadastrada para o Ano Informado"));
}

void TfrmSemEpid::openWeeksOfYear()
{
    // Closed and cleared before selectByKey sets the year filter again, then opened.
    queSemana->close();
    queSemana->clear();
    selectByKey(*queSemana);
    queSemana->open();
}

void TfrmSemEpid::selectByKey(vetra::db::Query &query)
{
    vetra::registers::TerritoryLists::selectWeeksOfYear(query, vetra::ui::toInt(edtnrideano));
}

// The year's weeks go to the grid, never into the fields.
void TfrmSemEpid::showRecord(vetra::db::Query &)
{
}
