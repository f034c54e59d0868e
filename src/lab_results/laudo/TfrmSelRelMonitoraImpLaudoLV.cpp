#include "lab_results/laudo/TfrmSelRelMonitoraImpLaudoLV.h"

#include "platform/db/Database.h"
#include "lab_results/laudo/TfrmRelMonitoraImpLaudoLV.h"
#include "lab_results/records/laudo/PrintLog.h"
#include "platform/db/MainConnection.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/MessageService.h"
#include "registers/records/territory/HealthDistricts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// "Todos", the central level, then each health district as its code, " - D.S." and its name.
QStringList districtItems()
{
    QStringList items{TfrmSelRelMonitoraImpLaudoLV::allDistricts, QStringLiteral("0000 - CCZ")};
    for (const QString &item : vetra::registers::HealthDistricts::items())
        items << item.left(4) + QStringLiteral(" - D.S. ") + item.section(QStringLiteral(" - D. S. "), 1);
    return items;
}

} // namespace

TfrmSelRelMonitoraImpLaudoLV::TfrmSelRelMonitoraImpLaudoLV(QWidget *parent)
    : vetra::ui::Screen(parent)
{
    setObjectName(QStringLiteral("frmSelRelMonitoraImpLaudoLV"));
    setWindowTitle(QStringLiteral("Impressão de Laudo"));
    setFocusMove(vetra::ui::FocusMove::EnterMovesFocus);

    rdbDistrito = makeField<QRadioButton>(QStringLiteral("rdbDistrito"));
    rdbDistrito->setText(QStringLiteral("Todo distrito."));
    rdbUsuario = makeField<QRadioButton>(QStringLiteral("rdbUsuario"));
    rdbUsuario->setText(QStringLiteral("Somente um usuário."));

    cbbDistrito = makeField<QComboBox>(QStringLiteral("cbbDistrito"));
    cbbDistrito->addItems(districtItems());
    cbbDistrito->setCurrentIndex(-1);
    cbbDistrito->setEnabled(false);

    dblUsuario = makeField<QListWidget>(QStringLiteral("dblUsuario"));
    dblUsuario->setEnabled(false);
    // Enter in the list moves on, as in the district list (the focus navigator leaves lists alone).
    onEnter(dblUsuario, [this] { focusNextChild(); });
    // Enter moves on from the two lists only.
    vetra::ui::FocusNavigator::setMovesFocus(rdbDistrito, false);
    vetra::ui::FocusNavigator::setMovesFocus(rdbUsuario, false);

    bmpLimpar = makeButton(QStringLiteral("bmpLimpar"), QStringLiteral("&Limpar"));
    bmpVisualizar = makeButton(QStringLiteral("bmpVisualizar"), QStringLiteral("&Visualizar Impressão..."));
    BmpCancelar = makeButton(QStringLiteral("BmpCancelar"), QStringLiteral("&Cancelar"));
    setCancelButton(BmpCancelar);

    auto *layout = new QVBoxLayout(this);
    auto *choice = new QHBoxLayout;
    choice->addWidget(rdbDistrito);
    choice->addWidget(rdbUsuario);
    layout->addLayout(choice);
    auto *fields = new QGridLayout;
    fields->addWidget(makeLabel(QStringLiteral("&Distrito:"), cbbDistrito), 0, 0);
    fields->addWidget(cbbDistrito, 0, 1);
    fields->addWidget(makeLabel(QStringLiteral("&Usuário:"), dblUsuario), 1, 0, Qt::AlignTop);
    fields->addWidget(dblUsuario, 1, 1);
    layout->addLayout(fields);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(bmpLimpar);
    buttons->addStretch();
    buttons->addWidget(bmpVisualizar);
    buttons->addWidget(BmpCancelar);
    layout->addLayout(buttons);

    connect(rdbDistrito, &QRadioButton::clicked, this, &TfrmSelRelMonitoraImpLaudoLV::rdbDistritoClick);
    connect(rdbUsuario, &QRadioButton::clicked, this, &TfrmSelRelMonitoraImpLaudoLV::rdbUsuarioClick);
    connect(cbbDistrito, &QComboBox::currentIndexChanged, this, &TfrmSelRelMonitoraImpLaudoLV::cbbDistritoChange);
    connect(bmpLimpar, &QPushButton::clicked, this, &TfrmSelRelMonitoraImpLaudoLV::bmpLimparClick);
    connect(bmpVisualizar, &QPushButton::clicked, this, &TfrmSelRelMonitoraImpLaudoLV::bmpVisualizarClick);
    connect(BmpCancelar, &QPushButton::clicked, this, &TfrmSelRelMonitoraImpLaudoLV::BmpCancelarClick);
}

TfrmSelRelMonitoraImpLaudoLV::~TfrmSelRelMonitoraImpLaudoLV() = default;

void TfrmSelRelMonitoraImpLaudoLV::rdbDistritoClick()
{
    cbbDistrito->setEnabled(true);
    dblUsuario->setEnabled(false);
    closeUsers();
}

void TfrmSelRelMonitoraImpLaudoLV::rdbUsuarioClick()
{
    cbbDistrito->setEnabled(true);
    dblUsuario->setEnabled(true);
    cbbDistrito->setCurrentIndex(-1);
}

void TfrmSelRelMonitoraImpLaudoLV::cbbDistritoChange()
{
    const int index = cbbDistrito->currentIndex();
    if (index <= 0) {
        closeUsers();
        return;
    }
    if (rdbDistrito->isChecked())
        return;
    openUsers(cbbDistrito->currentText().left(4).toInt());
}

void TfrmSelRelMonitoraImpLaudoLV::bmpLimparClick()
{
    cbbDistrito->setCurrentIndex(-1);
    closeUsers();
}

void TfrmSelRelMonitoraImpLaudoLV::bmpVisualizarClick()
{
    const int index = cbbDistrito->currentIndex();
    if (index < 0) {
        vetra::ui::messages().warning(noDistrict, this);
        cbbDistrito->setFocus();
        return;
    }
    vetra::lab_results::PrintLogFilter filter;
    if (index > 0) {
        filter.district = cbbDistrito->currentText().left(4).toInt();
        if (QListWidgetItem *user = dblUsuario->currentItem(); user && user->isSelected())
            filter.userCode = user->data(Qt::UserRole);
    }
    TfrmRelMonitoraImpLaudoLV report(filter, this);
    report.exec();
    accept();
}

void TfrmSelRelMonitoraImpLaudoLV::BmpCancelarClick()
{
    reject();
}

void TfrmSelRelMonitoraImpLaudoLV::openUsers(int district)
{
    closeUsers();
    for (const vetra::lab_results::PrintLogUser &user : vetra::lab_results::printLogUsers(vetra::db::mainConnection(), district)) {
        auto *item = new QListWidgetItem(user.name + QStringLiteral(" - ") + QString::number(user.code), dblUsuario);
        item->setData(Qt::UserRole, user.code);
    }
}

void TfrmSelRelMonitoraImpLaudoLV::closeUsers()
{
    dblUsuario->clear();
}
