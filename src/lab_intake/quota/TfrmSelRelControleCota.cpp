#include "lab_intake/quota/TfrmSelRelControleCota.h"

#include "lab_intake/records/QuotaLedgerReports.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmSelRelControleCota::TfrmSelRelControleCota(QWidget *parent)
    : vetra::ui::Screen(parent)
{
    setObjectName(QStringLiteral("frmSelRelControleCota"));
    setWindowTitle(QStringLiteral("Selecione"));
    cbbMes = makeField<QComboBox>(QStringLiteral("cbbMes"));
    cbbMes->addItems(vetra::lab_intake::reportMonthNames());
    cbbMes->setCurrentIndex(-1);
    BitBtn1 = makeButton(QStringLiteral("BitBtn1"), QStringLiteral("&Gerar relatório..."));
    BitBtn2 = makeButton(QStringLiteral("BitBtn2"), QStringLiteral("&Cancelar"));

    auto *form = new QFormLayout;
    form->addRow(makeLabel(QStringLiteral("Mês de referência para o relatório:"), cbbMes), cbbMes);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    setCancelButton(BitBtn2);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmSelRelControleCota::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmSelRelControleCota::BitBtn1Click()
{
    const QString month = cbbMes->currentText().trimmed();
    if (month.isEmpty()) {
        refuse(cbbMes, QStringLiteral("Falta selecionar o mês."));
        return;
    }
    m_month = month;
    accept();
}
