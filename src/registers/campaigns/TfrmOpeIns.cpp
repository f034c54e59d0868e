/*
 * Maintains insecticide operations in table ZK740050: a number, a description lookup, a start and
 * end day, and the canine inquiry the operation belongs to, picked through a second lookup. The
 * constructor registers these fields with the campaign base. The overrides validate description,
 * inquiry and period, and supply the values to write in the constructor's column order. They also
 * show a found row and copy the shown operation into the session.
 */
#include "registers/campaigns/TfrmOpeIns.h"

#include "platform/db/Query.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/FieldValues.h"
#include "platform/ui/Formats.h"
#include "framework/Session.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

// The four column names must stay in the order columnValues returns them: description, start, end,
// inquiry number.
TfrmOpeIns::TfrmOpeIns(QWidget *parent)
    : CampaignRegister(formTag, QStringLiteral("ZK740055   -   Operação de Inseticida"),
                       {QStringLiteral("ZK740050"), QStringLiteral("NUM_IDTO_OPER"),
                        {QStringLiteral("DES_OPER"), QStringLiteral("DAT_INIC_OPER"), QStringLiteral("DAT_FIM_OPER"),
                         QStringLiteral("numinca")}},
                       parent)
{
    setObjectName(QStringLiteral("frmOpeIns"));
    auto *group = new QGroupBox(this);
    auto *grid = new QGridLayout(group);
    edtNumIdtoOper = new QLineEdit(group);
    edtNumIdtoOper->setObjectName(QStringLiteral("edtNumIdtoOper"));
    dleDesOper = makeLookup(group, {QStringLiteral("dleDesOper"), 50, QStringLiteral("dbo.zk740050"),
                                    QStringLiteral("DES_OPER"),
                                    {QStringLiteral("DES_OPER"), QStringLiteral("NUM_IDTO_OPER"),
                                     QStringLiteral("DAT_INIC_OPER"), QStringLiteral("DAT_FIM_OPER"),
                                     QStringLiteral("numinca")},
                                    QStringLiteral("NUM_IDTO_OPER"), QStringLiteral("DES_OPER"),
                                    QStringLiteral("edtNumIdtoOper"), TDBLookUpEdit::foBeginWith, true});

    auto *period = new QGroupBox(QStringLiteral("Período"), group);
    auto *days = new QHBoxLayout(period);
    mseDatInicOper = makeDatePicker(period, QStringLiteral("mseDatInicOper"));
    mseDatFimOper = makeDatePicker(period, QStringLiteral("mseDatFimOper"));
    days->addWidget(makeLabel(QStringLiteral("Início:"), mseDatInicOper));
    days->addWidget(mseDatInicOper);
    days->addWidget(makeLabel(QStringLiteral("Final:"), mseDatFimOper));
    days->addWidget(mseDatFimOper);

    auto *inquiry = new QGroupBox(QStringLiteral("Inquérito Canino"), group);
    auto *inquiryGrid = new QGridLayout(inquiry);
    edtNumIdtoInqrCani = new QLineEdit(inquiry);
    edtNumIdtoInqrCani->setObjectName(QStringLiteral("edtNumIdtoInqrCani"));
    // The inquiry lookup on zk740040 is tied to edtNumIdtoInqrCani by object name, the same way
    // the operation lookup is tied to edtNumIdtoOper.
    dleDesInqrCani = makeLookup(inquiry, {QStringLiteral("dleDesInqrCani"), 40, QStringLiteral("dbo.zk740040"),
                                          QStringLiteral("descinca"), {QStringLiteral("numinca"), QStringLiteral("descinca")},
                                          QStringLiteral("numinca"), QStringLiteral("descinca"),
                                          QStringLiteral("edtNumIdtoInqrCani"), TDBLookUpEdit::foBeginWith, true});
    inquiryGrid->addWidget(makeLabel(QStringLiteral("Nº:"), edtNumIdtoInqrCani), 0, 0);
    inquiryGrid->addWidget(edtNumIdtoInqrCani, 0, 1);
    inquiryGrid->addWidget(makeLabel(QStringLiteral("Descrição:"), dleDesInqrCani), 1, 0);
    inquiryGrid->addWidget(dleDesInqrCani, 1, 1);
    inquiryGrid->setColumnStretch(1, 1);

    grid->addWidget(makeLabel(QStringLiteral("Nº:"), edtNumIdtoOper), 0, 0);
    grid->addWidget(edtNumIdtoOper, 0, 1);
    grid->addWidget(makeLabel(QStringLiteral("Descrição:"), dleDesOper), 1, 0);
    grid->addWidget(dleDesOper, 1, 1);
    grid->addWidget(period, 2, 0, 1, 2);
    grid->addWidget(inquiry, 3, 0, 1, 2);
    grid->setColumnStretch(1, 1);

    setFields(edtNumIdtoOper, {dleDesOper, mseDatInicOper, mseDatFimOper, edtNumIdtoInqrCani, dleDesInqrCani}, group);
    setCampaignFields(edtNumIdtoOper, dleDesOper);
    // The dates and the inquiry pair are listed as review-locked, while the operation's
    // description stays out of that list.
    setReviewLocked({mseDatInicOper, mseDatFimOper, edtNumIdtoInqrCani, dleDesInqrCani});
    setNumberShownOnInsert(true);
    // Click focus only: the number is kept out of the tab order and can be entered only by
    // clicking.
    edtNumIdtoOper->setFocusPolicy(Qt::ClickFocus);
    chainLookup(edtNumIdtoInqrCani, dleDesInqrCani);
}

// Checks run in order and stop at the first failure: description, then inquiry description, then
// period. The inquiry number itself is not checked.
bool TfrmOpeIns::ValidaCampos()
{
    if (dleDesOper->text().trimmed().isEmpty())
        return refuse(dleDesOper, QStringLiteral("Descrição da Operação de Inseticida inválida"));
    if (dleDesInqrCani->text().trimmed().isEmpty())
        return refuse(dleDesInqrCani, QStringLiteral("Descrição do Inquérito Canino inválida."));
    // An end before the start is refused with focus on the start day. Equal days pass, so an
    // operation whose start and end are both the 10th is accepted.
    if (mseDatFimOper->date() < mseDatInicOper->date())
        return refuse(mseDatInicOper, QStringLiteral("Período Inválido: data de início maior do que data de fim."));
    return true;
}

// An inquiry description typed without its number stops here, before any number is taken.
QVariantList TfrmOpeIns::columnValues()
{
    return {dleDesOper->text(), mseDatInicOper->date(), mseDatFimOper->date(),
            vetra::ui::toInt(edtNumIdtoInqrCani)};
}

void TfrmOpeIns::keyExit()
{
    lookupKeyExit(QStringLiteral("Número da Operação de Inseticida não cadastrado."));
}

// The chosen operation's days and its inquiry; the lookup itself writes the number and
// the description.
void TfrmOpeIns::showRecord(vetra::db::Query &query)
{
    vetra::ui::showDate(mseDatInicOper, query.field(QStringLiteral("DAT_INIC_OPER")).asDate());
    vetra::ui::showDate(mseDatFimOper, query.field(QStringLiteral("DAT_FIM_OPER")).asDate());
    // Only a positive numinca is shown. With 12, the edit gets "12" and the lookup searches by
    // that return value to fill the description; 0 or less leaves both inquiry fields as they
    // were.
    const int inquiry = query.field(QStringLiteral("numinca")).asInt();
    if (inquiry > 0) {
        vetra::ui::showText(edtNumIdtoInqrCani, QString::number(inquiry));
        dleDesInqrCani->SearchByReturnField();
    }
    // Runs only after every field of the row has been filled.
    focusAfterRecord();
}

void TfrmOpeIns::makeCurrent(const QString &number)
{
    vetra::framework::Session &s = vetra::framework::session();
    // Values come from the screen, not from the database row. Number and description fill three
    // session slots each, and the two days fill two each.
    const QString description = dleDesOper->text();
    const QString start = vetra::ui::formatDate(mseDatInicOper->date());
    const QString end = vetra::ui::formatDate(mseDatFimOper->date());
    s.vNumIdtoOper = s.vNumIdtoOper2 = s.vNumIdtoOper3 = number;
    s.vDesOper = s.vDesOper2 = s.vDesOper3 = description;
    s.vDatInicOper = s.vDatInicOper2 = start;
    s.vDatFimOper = s.vDatFimOper2 = end;
}
