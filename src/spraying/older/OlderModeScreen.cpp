/*
 * Builds the shared layout of the older mode-style screens: a data group, a group of mode buttons
 * in one of two orders, and a confirmation group with OK, Cancelar and Finalizar. AbreModo stores
 * a mode letter, gives OK that mode's caption and enables the data and confirmation groups while
 * locking the mode buttons; FechaModo reverses it. The subclass fills grupo3 and lays out the
 * three groups.
 */
#include "spraying/older/OlderModeScreen.h"

#include "platform/ui/MessageService.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QPushButton>

OlderModeScreen::OlderModeScreen(ButtonOrder order, QWidget *parent)
    : Screen(parent)
{
    grupo3 = new QGroupBox(this);
    grupo3->setObjectName(QStringLiteral("grupo3"));
    grupo1 = new QGroupBox(this);
    grupo1->setObjectName(QStringLiteral("grupo1"));
    btnincluir = makeButton(QStringLiteral("btnincluir"), QStringLiteral("&Incluir"));
    btnalterar = makeButton(QStringLiteral("btnalterar"), QStringLiteral("&Alterar"));
    btnexcluir = makeButton(QStringLiteral("btnexcluir"), QStringLiteral("&Excluir"));
    btnconsultar = makeButton(QStringLiteral("btnconsultar"), QStringLiteral("&Consultar"));
    btnsair = makeButton(QStringLiteral("btnsair"), QStringLiteral("&Sair"));
    auto *modes = new QHBoxLayout(grupo1);
    // ConsultBeforeDelete gives Incluir, Alterar, Consultar, Excluir, Sair; the other order swaps
    // Consultar and Excluir.
    const bool consultFirst = order == ButtonOrder::ConsultBeforeDelete;
    for (QPushButton *b : {btnincluir, btnalterar, consultFirst ? btnconsultar : btnexcluir,
                           consultFirst ? btnexcluir : btnconsultar, btnsair})
        modes->addWidget(b);
    grupo4 = new QGroupBox(this);
    grupo4->setObjectName(QStringLiteral("grupo4"));
    btnok = makeButton(QStringLiteral("btnok"), QStringLiteral("&Ok"));
    btncancelar = makeButton(QStringLiteral("btncancelar"), QStringLiteral("Ca&ncelar"));
    btnfinalizar = makeButton(QStringLiteral("btnfinalizar"), QStringLiteral("&Finalizar"));
    auto *confirm = new QHBoxLayout(grupo4);
    for (QPushButton *b : {btnok, btncancelar, btnfinalizar})
        confirm->addWidget(b);
    // Sair closes the screen as rejected.
    connect(btnsair, &QPushButton::clicked, this, &QDialog::reject);
}

void OlderModeScreen::AbreModo(const QString &mode)
{
    // A mode letter not in the table gives OK an empty caption, since the hash returns an empty
    // string for it.
    static const QHash<QString, QString> captions{{QStringLiteral("i"), QStringLiteral("&Incluir")},
                                                  {QStringLiteral("a"), QStringLiteral("&Alterar")},
                                                  {QStringLiteral("c"), QStringLiteral("&Consultar")},
                                                  {QStringLiteral("e"), QStringLiteral("&Excluir")}};
    // The mode is stored as given, whether or not it has a caption.
    m_vModo = mode;
    btnok->setText(captions.value(mode));
    grupo1->setEnabled(false);
    grupo3->setEnabled(true);
    grupo4->setEnabled(true);
}

void OlderModeScreen::FechaModo()
{
    grupo4->setEnabled(false);
    grupo3->setEnabled(false);
    grupo1->setEnabled(true);
    btnok->setText(QStringLiteral("&Ok"));
}

void OlderModeScreen::info(const QString &text)
{
    vetra::ui::messages().info(text, this);
}
