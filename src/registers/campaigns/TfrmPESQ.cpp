/*
 * Maintains larval surveys in table ZK740001: description, survey type, sample percentage and a
 * start and end day. The constructor registers the first four with the campaign base and leaves
 * the days outside it, guarding them with watchDays instead. The overrides validate the three data
 * fields and return the values in the table's column order. They also show a found row with the
 * percentage in comma notation and copy the survey into the session.
 */
#include "registers/campaigns/TfrmPESQ.h"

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


// The column order here must match columnValues: description, type, percentage, start day, end
// day.
TfrmPESQ::TfrmPESQ(QWidget *parent)
    : CampaignRegister(formTag, QStringLiteral("ZK740050   -   Pesquisa Larvária"),
                       {QStringLiteral("ZK740001"), QStringLiteral("nridepes"),
                        {QStringLiteral("dsidepes"), QStringLiteral("tpidepes"), QStringLiteral("peamopes"),
                         QStringLiteral("dtinipes"), QStringLiteral("dtfimpes")}},
                       parent)
{
    setObjectName(QStringLiteral("frmPESQ"));
    auto *group = new QGroupBox(this);
    auto *grid = new QGridLayout(group);
    edtNridepes = new QLineEdit(group);
    edtNridepes->setObjectName(QStringLiteral("edtNridepes"));
    dledsidepes = makeLookup(group, {QStringLiteral("dledsidepes"), 40, QStringLiteral("dbo.zk740001"),
                                     QStringLiteral("dsidepes"),
                                     {QStringLiteral("nridepes"), QStringLiteral("dsidepes"), QStringLiteral("tpidepes"),
                                      QStringLiteral("peamopes"), QStringLiteral("dtinipes"), QStringLiteral("dtfimpes")},
                                     QStringLiteral("nridepes"), QStringLiteral("nridepes"),
                                     QStringLiteral("edtNridepes"), TDBLookUpEdit::foBetween, true});
    cbbTpidepes = new QComboBox(group);
    cbbTpidepes->setObjectName(QStringLiteral("cbbTpidepes"));
    // These three type codes are the only values showRecord can select, by exact text after
    // trimming.
    cbbTpidepes->addItems({QStringLiteral("LI"), QStringLiteral("PE"), QStringLiteral("PVE")});
    edtPeamopes = new QLineEdit(group);
    edtPeamopes->setObjectName(QStringLiteral("edtPeamopes"));

    auto *period = new QGroupBox(QStringLiteral("Período"), group);
    auto *days = new QHBoxLayout(period);
    mseDtinipes = makeDayEdit(period, QStringLiteral("mseDtinipes"));
    mseDtfimpes = makeDayEdit(period, QStringLiteral("mseDtfimpes"));
    days->addWidget(makeLabel(QStringLiteral("Inícial:"), mseDtinipes));
    days->addWidget(mseDtinipes);
    days->addWidget(makeLabel(QStringLiteral("Final:"), mseDtfimpes));
    days->addWidget(mseDtfimpes);

    grid->addWidget(makeLabel(QStringLiteral("Nº:"), edtNridepes), 0, 0);
    grid->addWidget(edtNridepes, 0, 1);
    grid->addWidget(makeLabel(QStringLiteral("Descrição:"), dledsidepes), 1, 0);
    grid->addWidget(dledsidepes, 1, 1);
    grid->addWidget(makeLabel(QStringLiteral("Tipo da Pesquisa:"), cbbTpidepes), 2, 0);
    grid->addWidget(cbbTpidepes, 2, 1);
    grid->addWidget(makeLabel(QStringLiteral("% de Amostra:"), edtPeamopes), 3, 0);
    grid->addWidget(edtPeamopes, 3, 1);
    grid->addWidget(period, 4, 0, 1, 2);
    grid->setColumnStretch(1, 1);

    // The number is disabled in insert mode, so the insert-mode texts of the key exit never show.
    setKeyMessages({QString(), QStringLiteral("Número da Pesquisa Larvária não Cadastrado"), QString()});
    // The days are no data fields of the family: they stay enabled and keep their values.
    setFields(edtNridepes, {dledsidepes, cbbTpidepes, edtPeamopes}, group);
    setCampaignFields(edtNridepes, dledsidepes);
    // Type and percentage are review-locked; the description is not.
    setReviewLocked({cbbTpidepes, edtPeamopes});
    edtNridepes->setFocusPolicy(Qt::ClickFocus);
    // Both days start on today's date, so a new survey defaults to a one-day period until changed.
    mseDtinipes->setDate(QDate::currentDate());
    mseDtfimpes->setDate(QDate::currentDate());
    // watchDays gets three texts: one for an invalid start, one for an invalid end, and one for an
    // end before the start.
    watchDays(mseDtinipes, mseDtfimpes,
              {QStringLiteral("Data inicial Inválida"), QStringLiteral("Data final inválida"),
               QStringLiteral("Data final menor do que data Início")});
}

// The days are not checked here. Checks stop at the first blank among description, type and
// percentage.
bool TfrmPESQ::ValidaCampos()
{
    if (dledsidepes->text().trimmed().isEmpty())
        return refuse(dledsidepes, QStringLiteral("Descrição da Pesquisa Inválida"));
    if (cbbTpidepes->currentText().trimmed().isEmpty())
        return refuse(cbbTpidepes, QStringLiteral("Tipo de Pesquisa Inválida"));
    if (edtPeamopes->text().trimmed().isEmpty())
        return refuse(edtPeamopes, QStringLiteral("Percentual de Amostra Inválido"));
    return true;
}

QVariantList TfrmPESQ::columnValues()
{
    return {dledsidepes->text(), cbbTpidepes->currentText(), vetra::ui::toDouble(edtPeamopes),
            dayOf(mseDtinipes), dayOf(mseDtfimpes)};
}

void TfrmPESQ::showRecord(vetra::db::Query &query)
{
    vetra::ui::showText(edtNridepes, query.field(QStringLiteral("nridepes")).asString());
    vetra::ui::showText(dledsidepes, query.field(QStringLiteral("dsidepes")).asString());
    // findText returns -1 for a stored type that is not among the three codes, and
    // setCurrentIndex(-1) then leaves the combo with no selection.
    cbbTpidepes->setCurrentIndex(cbbTpidepes->findText(query.field(QStringLiteral("tpidepes")).asString().trimmed()));
    const vetra::db::Field percent = query.field(QStringLiteral("peamopes"));
    // A null percentage shows as empty. Otherwise it shows up to 15 significant digits with the
    // decimal point turned into a comma, so 12.5 shows as "12,5".
    vetra::ui::showText(edtPeamopes, percent.isNull() ? QString()
                                          : QString::number(percent.asDouble(), 'g', 15).replace(u'.', u','));
    mseDtinipes->setDate(query.field(QStringLiteral("dtinipes")).asDate());
    mseDtfimpes->setDate(query.field(QStringLiteral("dtfimpes")).asDate());
}

void TfrmPESQ::makeCurrent(const QString &number)
{
    vetra::framework::Session &s = vetra::framework::session();
    s.vNridepes = number;
    s.vDsidepes = dledsidepes->text();
    // The days pass through validDay before formatting, whereas the values written to the table
    // use dayOf.
    s.vDtinipes = vetra::ui::formatDate(validDay(mseDtinipes));
    s.vDtfimpes = vetra::ui::formatDate(validDay(mseDtfimpes));
}
