/*
 * Builds the treatment-campaign register screen on top of CampaignRegister. The constructor gives
 * the base the table zk740010, its number column nridetra and the five columns the screen writes.
 * It then lays out the number field, the description lookup, the origin combo, the two-day period
 * and the larval-survey lookup, and registers them with the base. The overrides supply the
 * screen's own parts: the required fields, the row's values, how a chosen campaign is shown and
 * what the session keeps of it. Clearing goes through the base but keeps the typed days.
 */
#include "registers/campaigns/TfrmTratamento.h"

#include "platform/db/Query.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/FieldValues.h"
#include "platform/ui/Formats.h"
#include "framework/Session.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>


// columnValues returns one value per column in this same order: description, origin, start day,
// end day, survey number.
TfrmTratamento::TfrmTratamento(QWidget *parent)
    : CampaignRegister(formTag, QStringLiteral("ZK740051   -   Tratamento Antivetorial"),
                       {QStringLiteral("ZK740010"), QStringLiteral("nridetra"),
                        {QStringLiteral("dsidetra"), QStringLiteral("tporitra"), QStringLiteral("dtinitra"),
                         QStringLiteral("dtfintra"), QStringLiteral("nridepes")}},
                       parent)
{
    setObjectName(QStringLiteral("frmTratamento"));
    bitAtualizar->setText(QStringLiteral("&OK"));
    bitCancelar->setText(QStringLiteral("&Cancelar"));
    bitFinalizar->setText(QStringLiteral("&Finalizar"));
    auto *group = new QGroupBox(this);
    auto *grid = new QGridLayout(group);
    edtNridetra = new QLineEdit(group);
    edtNridetra->setObjectName(QStringLiteral("edtNridetra"));
    // The description lookup searches dbo.zk740010 by dsidetra from the start of the typed text.
    // It lists the campaign's columns and names nridetra as its return field and edtNridetra as
    // its number edit.
    dleDsidetra = makeLookup(group, {QStringLiteral("dleDsidetra"), 40, QStringLiteral("dbo.zk740010"),
                                     QStringLiteral("dsidetra"),
                                     {QStringLiteral("dsidetra"), QStringLiteral("nridetra"), QStringLiteral("tporitra"),
                                      QStringLiteral("dtinitra"), QStringLiteral("dtfintra"), QStringLiteral("nridepes")},
                                     QStringLiteral("nridetra"), QStringLiteral("dsidetra"),
                                     QStringLiteral("edtNridetra"), TDBLookUpEdit::foBeginWith, true});
    cbbTporitra = new QComboBox(group);
    cbbTporitra->setObjectName(QStringLiteral("cbbTporitra"));
    // showRecord picks the stored origin by matching its trimmed text against these three items. A
    // stored value outside them makes findText give -1, which leaves the combo with no selection,
    // and ValidaCampos then refuses the empty origin.
    cbbTporitra->addItems({QStringLiteral("Denuncia"), QStringLiteral("PE"), QStringLiteral("Pos LI")});

    auto *period = new QGroupBox(QStringLiteral("Período"), group);
    auto *days = new QHBoxLayout(period);
    mseDtinitra = makeDayEdit(period, QStringLiteral("mseDtinitra"));
    mseDtfintra = makeDayEdit(period, QStringLiteral("mseDtfintra"));
    days->addWidget(makeLabel(QStringLiteral("Inícial:"), mseDtinitra));
    days->addWidget(mseDtinitra);
    days->addWidget(makeLabel(QStringLiteral("Final:"), mseDtfintra));
    days->addWidget(mseDtfintra);

    auto *survey = new QGroupBox(QStringLiteral("Pesquisa Larvária"), group);
    auto *surveyGrid = new QGridLayout(survey);
    edtNridepes = new QLineEdit(survey);
    edtNridepes->setObjectName(QStringLiteral("edtNridepes"));
    // The survey lookup over dbo.zk740001 returns nridepes into edtNridepes. showRecord relies on
    // this pairing when it calls SearchByReturnField after writing a stored survey number.
    dleDsidepes = makeLookup(survey, {QStringLiteral("dleDsidepes"), 40, QStringLiteral("dbo.zk740001"),
                                      QStringLiteral("dsidepes"), {QStringLiteral("dsidepes"), QStringLiteral("nridepes")},
                                      QStringLiteral("nridepes"), QStringLiteral("dsidepes"),
                                      QStringLiteral("edtNridepes"), TDBLookUpEdit::foBeginWith, true});
    surveyGrid->addWidget(makeLabel(QStringLiteral("Nº:"), edtNridepes), 0, 0);
    surveyGrid->addWidget(edtNridepes, 0, 1);
    surveyGrid->addWidget(makeLabel(QStringLiteral("Descrição:"), dleDsidepes), 1, 0);
    surveyGrid->addWidget(dleDsidepes, 1, 1);
    surveyGrid->setColumnStretch(1, 1);

    grid->addWidget(makeLabel(QStringLiteral("Nº:"), edtNridetra), 0, 0);
    grid->addWidget(edtNridetra, 0, 1);
    grid->addWidget(makeLabel(QStringLiteral("Descrição:"), dleDsidetra), 1, 0);
    grid->addWidget(dleDsidetra, 1, 1);
    grid->addWidget(makeLabel(QStringLiteral("Origem:"), cbbTporitra), 2, 0);
    grid->addWidget(cbbTporitra, 2, 1);
    grid->addWidget(period, 3, 0, 1, 2);
    grid->addWidget(survey, 4, 0, 1, 2);
    grid->setColumnStretch(1, 1);

    setFields(edtNridetra, {dleDsidetra, cbbTporitra, mseDtinitra, mseDtfintra, edtNridepes, dleDsidepes}, group);
    setCampaignFields(edtNridetra, dleDsidetra);
    setReviewLocked({cbbTporitra, mseDtinitra, mseDtfintra, edtNridepes, dleDsidepes});
    setNumberShownOnInsert(true);
    // The screen opens with both days blank.
    mseDtinitra->setDate(QDate());
    mseDtfintra->setDate(QDate());
    // The three messages cover an unreadable start day, an unreadable end day and an end day
    // before the start day.
    watchDays(mseDtinitra, mseDtfintra,
              {QStringLiteral("Data inicial inválida"), QStringLiteral("Data final inválida"),
               QStringLiteral("Data final menor do que data início")});
    chainLookup(edtNridepes, dleDsidepes);
}

// The days keep their values.
void TfrmTratamento::LimpaCampos()
{
    // The day texts are read before the base clears every field and are written back afterwards,
    // so the period typed for one campaign stays on screen for the next.
    const QString start = mseDtinitra->text();
    const QString end = mseDtfintra->text();
    CampaignRegister::LimpaCampos();
    vetra::ui::showText(mseDtinitra, start);
    vetra::ui::showText(mseDtfintra, end);
}

bool TfrmTratamento::ValidaCampos()
{
    // Only the description and the origin are required here; the days and the survey are not
    // checked by this method.
    if (dleDsidetra->text().trimmed().isEmpty())
        return refuse(dleDsidetra, QStringLiteral("Descrição do Tratamento Antivetorial Inválida"));
    if (cbbTporitra->currentText().trimmed().isEmpty())
        return refuse(cbbTporitra, QStringLiteral("Tipo de Origem de Tratamento Antivetorial Inválido"));
    return true;
}

QVariantList TfrmTratamento::columnValues()
{
    // The order must match the column list given to the base in the constructor. The survey number
    // is taken from the text of its edit.
    return {dleDsidetra->text(), cbbTporitra->currentText(), dayOf(mseDtinitra), dayOf(mseDtfintra),
            vetra::ui::toInt(edtNridepes)};
}

void TfrmTratamento::keyExit()
{
    lookupKeyExit(QString());
}

// The chosen campaign's origin, days and survey; the lookup itself writes the number and
// the description.
void TfrmTratamento::showRecord(vetra::db::Query &query)
{
    cbbTporitra->setCurrentIndex(cbbTporitra->findText(query.field(QStringLiteral("tporitra")).asString().trimmed()));
    mseDtinitra->setDate(query.field(QStringLiteral("dtinitra")).asDate());
    mseDtfintra->setDate(query.field(QStringLiteral("dtfintra")).asDate());
    // Only a positive survey number is shown and looked up. For 0 or below, the survey fields are
    // left as they are.
    const int survey = query.field(QStringLiteral("nridepes")).asInt();
    if (survey > 0) {
        vetra::ui::showText(edtNridepes, QString::number(survey));
        dleDsidepes->SearchByReturnField();
    }
    focusAfterRecord();
}

void TfrmTratamento::makeCurrent(const QString &number)
{
    // Copies the campaign's number, description and both days into the shared session as text. The
    // days go through validDay and then formatDate.
    vetra::framework::Session &s = vetra::framework::session();
    s.vNridetra = number;
    s.vDsidetra = dleDsidetra->text();
    s.vDtinitra = vetra::ui::formatDate(validDay(mseDtinitra));
    s.vDtfintra = vetra::ui::formatDate(validDay(mseDtfintra));
}
