#include "canine_survey/human_cases/TfrmApresentaCodEnd.h"

#include "platform/ui/DbNavigator.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

TfrmApresentaCodEnd::TfrmApresentaCodEnd(QWidget *parent)
    : vetra::ui::Screen(parent)
{
    setObjectName(QStringLiteral("frmApresentaCodEnd"));
    setWindowTitle(QStringLiteral("Selecione"));

    DBGrid1 = new vetra::ui::DbGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setAccessibleName(QStringLiteral("Resultado"));
    DBNavigator1 = new vetra::ui::DbNavigator(this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    btnOK = makeButton(QStringLiteral("btnOK"), QStringLiteral("&OK"));
    btnFechar = makeButton(QStringLiteral("btnFechar"), QStringLiteral("&Fechar"));

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(DBNavigator1);
    bottom->addStretch(1);
    bottom->addWidget(btnOK);
    bottom->addWidget(btnFechar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(bottom);
    resize(600, 360);

    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &QDialog::accept);
    onEnter(DBGrid1, [this] { accept(); });
    setCancelButton(btnFechar);
}

void TfrmApresentaCodEnd::setSource(vetra::db::Query &query, const QList<vetra::ui::DbGrid::Column> &columns)
{
    DBGrid1->setColumns(columns);
    DBGrid1->bind(query);
    DBNavigator1->bind(query);
}

