#include "lab_results/monthly/TfrmSelRelMensal.h"

#include "framework/Session.h"
#include "platform/db/Database.h"
#include "lab_results/monthly/TfrmRelMensalAmontra.h"
#include "lab_results/records/MonthlyReports.h"
#include "platform/db/MainConnection.h"
#include "platform/ui/MessageService.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int rci15Tag = 15;
}

TfrmSelRelMensal::TfrmSelRelMensal(QWidget *parent)
    : vetra::ui::Screen(parent)
{
    setObjectName(QStringLiteral("frmSelRelMensal"));
    setWindowTitle(QStringLiteral("632 - Relatório mensal."));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFocusMove(vetra::ui::FocusMove::EnterMovesFocus);

    lblDescricaoInq = new QLabel(this);
    lblDescricaoInq->setObjectName(QStringLiteral("lblDescricaoInq"));
    cbbMes = makeField<QComboBox>(QStringLiteral("cbbMes"));
    bmpVisualizar = makeButton(QStringLiteral("bmpVisualizar"), QStringLiteral("&Visualizar..."));
    bmpCancelar = makeButton(QStringLiteral("bmpCancelar"), QStringLiteral("&Cancelar"));
    setCancelButton(bmpCancelar);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblDescricaoInq);
    auto *fields = new QGridLayout;
    fields->addWidget(makeLabel(QStringLiteral("Mês:"), cbbMes), 0, 0);
    fields->addWidget(cbbMes, 0, 1);
    layout->addLayout(fields);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bmpVisualizar);
    buttons->addWidget(bmpCancelar);
    layout->addLayout(buttons);

    connect(bmpVisualizar, &QPushButton::clicked, this, &TfrmSelRelMensal::bmpVisualizarClick);
    connect(bmpCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmSelRelMensal::showEvent(QShowEvent *event)
{
    vetra::ui::Screen::showEvent(event);
    FormShow();
}

void TfrmSelRelMensal::FormShow()
{
    const auto &session = vetra::framework::session();
    lblDescricaoInq->setText(session.vDescInca);
    cbbMes->clear();
    cbbMes->addItems(vetra::lab_results::rci15MonthItems(vetra::db::mainConnection(), session.vNumInca.trimmed().toInt()));
    cbbMes->setCurrentIndex(-1);
}

int TfrmSelRelMensal::chosenMonth() const
{
    if (cbbMes->currentIndex() < 0)
        return -1;
    const QString text = cbbMes->currentText();
    if (text.contains(vetra::lab_results::allMonthsItem))
        return 0;
    return text.section(QStringLiteral(" - "), 0, 0).trimmed().toInt();
}

void TfrmSelRelMensal::bmpVisualizarClick()
{
    if (property("Tag").toInt() != rci15Tag)
        return;
    const int month = chosenMonth();
    if (month < 0) {
        refuse(cbbMes, noMonth);
        return;
    }
    {
        TfrmRelMensalAmontra report(month, this);
        report.exec();
    }
    accept();
}
