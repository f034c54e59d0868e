#include "lab_intake/quota_table/TfrmConsultaCota.h"

#include "lab_intake/records/quota/QuotaTable.h"
#include "platform/db/Database.h"
#include "platform/db/MainConnection.h"
#include "platform/db/Query.h"
#include "platform/ui/MessageService.h"
#include "framework/Session.h"

#include <QComboBox>
#include <QLabel>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using vetra::framework::session;

TfrmConsultaCota::TfrmConsultaCota(QWidget *parent)
    : vetra::ui::Screen(parent)
{
    setObjectName(QStringLiteral("frmConsultaCota"));
    setWindowTitle(QStringLiteral("Consulta cotas"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    edtAno = makeField<QLineEdit>(QStringLiteral("edtAno"));
    edtAno->setValidator(new QIntValidator(0, 9999, edtAno));
    cbbMes = makeField<QComboBox>(QStringLiteral("cbbMes"));
    cbbMes->addItems(vetra::lab_intake::quotaMonthItems());
    cbbMes->setCurrentIndex(-1);
    form->addRow(makeLabel(QStringLiteral("Ano"), edtAno), edtAno);
    form->addRow(makeLabel(QStringLiteral("Mês"), cbbMes), cbbMes);
    layout->addLayout(form);
    auto *buttons = new QHBoxLayout;
    bmpOk = makeButton(QStringLiteral("bmpOk"), QStringLiteral("&OK"));
    bmbCancelar = makeButton(QStringLiteral("bmbCancelar"), QStringLiteral("&Cancelar"));
    buttons->addStretch(1);
    buttons->addWidget(bmpOk);
    buttons->addWidget(bmbCancelar);
    layout->addLayout(buttons);
    setCancelButton(bmbCancelar);
    connect(bmpOk, &QPushButton::clicked, this, &TfrmConsultaCota::bmpOkClick);
    connect(bmbCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

int TfrmConsultaCota::year() const
{
    return edtAno->text().trimmed().toInt();
}

int TfrmConsultaCota::month() const
{
    return cbbMes->currentIndex() + 1;
}

void TfrmConsultaCota::bmpOkClick()
{
    if (edtAno->text().trimmed().isEmpty()) {
        refuse(edtAno, QStringLiteral("Falta preencher o ano."));
        return;
    }
    if (cbbMes->currentIndex() < 0) {
        refuse(cbbMes, QStringLiteral("Falta selecionar o mês."));
        return;
    }
    // The quota data belongs to the current inquiry: the search looks in it only.
    m_found = vetra::lab_intake::hasQuotaMonth(vetra::db::mainConnection(), year(), month(), session().vNumInca.toInt());
    if (!m_found)
        vetra::ui::messages().info(QStringLiteral("Cotas do mês não cadastrado."), this);
    accept();
}
