/*
 * Prompts for a year and a month and then looks that month up among the current inquiry's quota
 * rows. Each field has a check that refuses an empty year or an unselected month. handOver() runs
 * the lookup with the typed values and the session's inquiry number. It records the result in
 * m_found and tells the user when the month is missing.
 */
#include "lab_intake/quota_table/TfrmConsultaCota.h"

#include "lab_intake/records/quota/QuotaTable.h"
#include "platform/db/Database.h"
#include "platform/db/MainConnection.h"
#include "platform/db/Query.h"
#include "platform/ui/MessageService.h"
#include "framework/Session.h"

#include <QComboBox>
#include <QLabel>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>

using vetra::framework::session;

TfrmConsultaCota::TfrmConsultaCota(QWidget *parent)
    : PromptDialog(parent)
{
    setObjectName(QStringLiteral("frmConsultaCota"));
    setWindowTitle(QStringLiteral("Consulta cotas"));
    edtAno = makeField<QLineEdit>(QStringLiteral("edtAno"));
    // The validator limits the year to whole numbers from 0 to 9999. year() parses the trimmed
    // text and returns 0 for empty text.
    edtAno->setValidator(new QIntValidator(0, 9999, edtAno));
    cbbMes = makeField<QComboBox>(QStringLiteral("cbbMes"));
    cbbMes->addItems(vetra::lab_intake::quotaMonthItems());
    // No month is selected at first, so the month check refuses until the user picks one.
    cbbMes->setCurrentIndex(-1);
    form().row(QStringLiteral("Ano"), edtAno).row(QStringLiteral("Mês"), cbbMes);
    addCheck(edtAno, [this] { return edtAno->text().trimmed().isEmpty() ? QStringLiteral("Falta preencher o ano.") : QString(); });
    addCheck(cbbMes, [this] { return cbbMes->currentIndex() < 0 ? QStringLiteral("Falta selecionar o mês.") : QString(); });
    bmpOk = addOkButton(QStringLiteral("bmpOk"), QStringLiteral("&OK"));
    bmbCancelar = addCancelButton(QStringLiteral("bmbCancelar"), QStringLiteral("&Cancelar"));
}

int TfrmConsultaCota::year() const
{
    return edtAno->text().trimmed().toInt();
}

int TfrmConsultaCota::month() const
{
    // Month numbers are the list position plus one, so the first entry is 1. With nothing selected
    // this returns 0.
    return cbbMes->currentIndex() + 1;
}

void TfrmConsultaCota::handOver()
{
    // The quota data belongs to the current inquiry: the search looks in it only.
    m_found = vetra::lab_intake::hasQuotaMonth(vetra::db::mainConnection(), year(), month(), session().vNumInca.toInt());
    if (!m_found)
        vetra::ui::messages().info(QStringLiteral("Cotas do mês não cadastrado."), this);
}
