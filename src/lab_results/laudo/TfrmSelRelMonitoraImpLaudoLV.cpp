#include "lab_results/laudo/TfrmSelRelMonitoraImpLaudoLV.h"

#include "lab_results/laudo/TfrmRelMonitoraImpLaudoLV.h"
#include "lab_results/records/laudo/PrintLog.h"
#include "platform/db/MainConnection.h"
#include "platform/ui/FocusNavigator.h"
#include "registers/records/territory/HealthDistricts.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

using vetra::framework::ReportFilter;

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
    : ReportSelection(QStringLiteral("Impressão de Laudo"), parent, Fields::Grid)
{
    setObjectName(QStringLiteral("frmSelRelMonitoraImpLaudoLV"));
    const QList<QRadioButton *> options = addOptions(
        {QStringLiteral("grpEscolha"), {}},
        {{QStringLiteral("rdbDistrito"), QStringLiteral("Todo distrito.")},
         {QStringLiteral("rdbUsuario"), QStringLiteral("Somente um usuário.")}},
        Qt::Horizontal);
    rdbDistrito = options.at(0);
    rdbUsuario = options.at(1);
    putOptionsAboveFields();

    cbbDistrito = addChoiceList({QStringLiteral("cbbDistrito"), QStringLiteral("&Distrito:")}, districtItems(), noDistrict,
                                Refusal::Warning);
    // The combo and the user list stay disabled until one of the two options is clicked.
    cbbDistrito->setEnabled(false);
    dblUsuario = makeField<QListWidget>(QStringLiteral("dblUsuario"));
    addField(QStringLiteral("&Usuário:"), dblUsuario);
    dblUsuario->setEnabled(false);
    // Enter in the list moves on, as in the district list (the focus navigator leaves lists alone).
    onEnter(dblUsuario, [this] { focusNextChild(); });
    // Enter moves on from the two lists only.
    vetra::ui::FocusNavigator::setMovesFocus(rdbDistrito, false);
    vetra::ui::FocusNavigator::setMovesFocus(rdbUsuario, false);

    bmpLimpar = addSideButton(QStringLiteral("bmpLimpar"), QStringLiteral("&Limpar"));
    bmpVisualizar = addRunButton(QStringLiteral("bmpVisualizar"), QStringLiteral("&Visualizar Impressão..."));
    BmpCancelar = addCloseButton(QStringLiteral("BmpCancelar"), QStringLiteral("&Cancelar"));

    connect(rdbDistrito, &QRadioButton::clicked, this, &TfrmSelRelMonitoraImpLaudoLV::rdbDistritoClick);
    connect(rdbUsuario, &QRadioButton::clicked, this, &TfrmSelRelMonitoraImpLaudoLV::rdbUsuarioClick);
    // Fires on every index change, including the -1 that rdbUsuarioClick and bmpLimparClick set.
    connect(cbbDistrito, &QComboBox::currentIndexChanged, this, &TfrmSelRelMonitoraImpLaudoLV::cbbDistritoChange);
    connect(bmpLimpar, &QPushButton::clicked, this, &TfrmSelRelMonitoraImpLaudoLV::bmpLimparClick);
}

TfrmSelRelMonitoraImpLaudoLV::~TfrmSelRelMonitoraImpLaudoLV() = default;

void TfrmSelRelMonitoraImpLaudoLV::rdbDistritoClick()
{
    // District mode disables and empties the user list but keeps the chosen district.
    cbbDistrito->setEnabled(true);
    dblUsuario->setEnabled(false);
    closeUsers();
}

void TfrmSelRelMonitoraImpLaudoLV::rdbUsuarioClick()
{
    cbbDistrito->setEnabled(true);
    dblUsuario->setEnabled(true);
    // Clearing the district fires cbbDistritoChange with -1, which empties the list. The user must
    // then pick a district again before any users load.
    cbbDistrito->setCurrentIndex(-1);
}

void TfrmSelRelMonitoraImpLaudoLV::cbbDistritoChange()
{
    const int index = cbbDistrito->currentIndex();
    if (index <= 0) {
        closeUsers();
        return;
    }
    // In district mode the user list stays empty even after a district is picked.
    if (rdbDistrito->isChecked())
        return;
    // The code is the item's first four characters, so "0000 - CCZ" gives 0. A non-numeric prefix
    // also gives 0, since toInt returns 0 on failure.
    openUsers(cbbDistrito->currentText().left(4).toInt());
}

void TfrmSelRelMonitoraImpLaudoLV::bmpLimparClick()
{
    cbbDistrito->setCurrentIndex(-1);
    closeUsers();
}

void TfrmSelRelMonitoraImpLaudoLV::run(const ReportFilter &filter)
{
    const ReportFilter::Item district = filter.list(cbbDistrito->objectName());
    vetra::lab_results::PrintLogFilter chosen;
    // "Todos" (the first item) lists every district.
    if (district.index > 0) {
        // A missing code becomes 0. A user is added only when the list has a current item that is
        // also selected, so a focused but unselected row does not narrow the listing.
        chosen.district = district.code.value_or(0);
        if (QListWidgetItem *user = dblUsuario->currentItem(); user && user->isSelected())
            chosen.userCode = user->data(Qt::UserRole);
    }
    // The preview lives on the stack with the dialog as parent. The dialog accepts only after the
    // preview closes.
    TfrmRelMonitoraImpLaudoLV report(chosen, this);
    report.exec();
    accept();
}

void TfrmSelRelMonitoraImpLaudoLV::openUsers(int district)
{
    // Clears first so that no users from a previous district remain. Each item shows "name - code"
    // and keeps the code under Qt::UserRole for run to read.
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
