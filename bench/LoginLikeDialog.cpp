// The start-up benchmark's second yardstick: a plain Qt Widgets program that shows a dialog built
// like the login window (the same group boxes, labels, line edits, combo boxes, radio and push
// buttons and status bar, with the same captions), made of QDialog and layouts only: nothing of
// ours, no database. Unlike the empty dialog it draws text, so it pays for the font list as any
// dialog with a caption does. The probe ends it once the dialog has been painted.

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("VETRA - Zelmora"));
    QDialog dialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog.setObjectName(QStringLiteral("loginLikeDialog"));
    dialog.setWindowTitle(QStringLiteral("Identificação do Usuário"));

    auto *district = new QComboBox(&dialog);
    district->setMaxVisibleItems(10);
    district->addItems({QStringLiteral("0000 - NEBU CENTRAL / CCZ"), QStringLiteral("1000 - DISTRITO SANITÁRIO NORTE")});
    district->setCurrentIndex(1);
    auto *name = new QComboBox(&dialog);
    name->view()->setMinimumWidth(300);
    auto *password = new QLineEdit(&dialog);
    password->setEchoMode(QLineEdit::Password);

    // The login's fields that stay hidden until a supervisor looks up a user.
    auto *code = new QLineEdit(&dialog);
    code->hide();
    auto *userName = new QLineEdit(&dialog);
    userName->hide();
    auto *profile = new QComboBox(&dialog);
    profile->setEditable(true);
    profile->addItems({QStringLiteral("ADM"), QStringLiteral("OPE"), QStringLiteral("CON")});
    profile->setCurrentIndex(-1);
    profile->setEnabled(false);
    profile->hide();
    auto *bond = new QComboBox(&dialog);
    bond->setEditable(true);
    bond->setEnabled(false);
    bond->hide();

    auto *ok = new QPushButton(QStringLiteral("&Ok"), &dialog);
    auto *quit = new QPushButton(QStringLiteral("&Sair"), &dialog);
    for (QPushButton *button : {ok, quit}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    auto *identification = new QGroupBox(QStringLiteral(" Identificação "), &dialog);
    auto *form = new QFormLayout(identification);
    const auto label = [identification](const QString &text, QWidget *buddy) {
        auto *l = new QLabel(text, identification);
        l->setBuddy(buddy);
        return l;
    };
    form->addRow(label(QStringLiteral("Distrito Sanitário:"), district), district);
    form->addRow(label(QStringLiteral("Nome :"), name), name);
    form->addRow(label(QStringLiteral("Senha :"), password), password);
    form->addRow(new QLabel(QStringLiteral("Regional :"), identification));
    for (QWidget *hidden : {static_cast<QWidget *>(code), static_cast<QWidget *>(userName),
                            static_cast<QWidget *>(profile), static_cast<QWidget *>(bond)})
        form->addRow(hidden);

    auto *welcomeBox = new QGroupBox(QStringLiteral("Bem vindo ao sistema"), &dialog);
    auto *welcome = new QVBoxLayout(welcomeBox);
    for (const QString &line : {QStringLiteral("Zelmora - VETRA: Controle da Leishmaniose"),
                                QStringLiteral("BAXEL - Gerência de Controle de Zoonoses"), QStringLiteral("Ver.:19.10.03"),
                                QStringLiteral("Última Atualização: 29/01/2024"), QStringLiteral("Produção"),
                                QStringLiteral("Banco: ")})
        welcome->addWidget(new QLabel(line, welcomeBox));

    auto *databaseBox = new QGroupBox(QStringLiteral(" Selecinar Opção"), &dialog);
    auto *processing = new QRadioButton(QStringLiteral("&1  [ Processamento ] "), databaseBox);
    auto *research = new QRadioButton(QStringLiteral("&2  [ Pesquisa ]"), databaseBox);
    auto *databases = new QButtonGroup(&dialog);
    databases->addButton(processing, 0);
    databases->addButton(research, 1);
    processing->setChecked(true);
    auto *choice = new QHBoxLayout(databaseBox);
    choice->addWidget(processing);
    choice->addWidget(research);

    auto *status = new QStatusBar(&dialog);
    status->setSizeGripEnabled(false);
    for (int i = 0; i < 4; ++i)
        status->addWidget(new QLabel(status), i == 3 ? 1 : 0);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(databaseBox, 1);
    buttons->addWidget(ok);
    buttons->addWidget(quit);
    auto *top = new QHBoxLayout;
    top->addWidget(identification, 1);
    top->addWidget(welcomeBox);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addLayout(top);
    layout->addLayout(buttons);
    layout->addWidget(status);

    district->setFocus();
    return dialog.exec();
}
