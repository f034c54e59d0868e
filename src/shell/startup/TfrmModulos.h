#pragma once
// "ZK740900   -   Seleciona Módulo do Sistema": the work module and its current campaign (a
// canine inquiry or an insecticide operation). OK writes the chosen module's session values and
// has the main window (MainMenuHost, when there is one) install the operation menu, choose the
// campaign picture and rebuild the menu. "Sair" and Esc set vSair and close it.

#include "platform/ui/Screen.h"

#include <QList>
#include <memory>

class QAction;
class QButtonGroup;
class QGroupBox;
class QRadioButton;

namespace vetra::db {
class Query;
}
namespace vetra::ui {
class DbGrid;
}
namespace vetra::shell {
class MainMenuHost;
}

// Not a screen family member: the module choice installs the main window's menus, which no family does.
class TfrmModulos : public vetra::ui::Screen
{
    Q_OBJECT

public:
    explicit TfrmModulos(QWidget *parent = nullptr);
    ~TfrmModulos() override;

    void FormShow();
    void rdgModulo1Click(int index);
    void rdgModulo2Click(int index);
    // "Controle de Roedores", "Controle da Raiva", "Controle de Escorpião", "Outros".
    void moduleNotAvailableClick(QButtonGroup *chosen);
    void bitAtualizarClick();
    void bitSairClick();

    vetra::db::Query &quePesquisa() { return *m_quePesquisa; }
    vetra::db::Query &queTratamento() { return *m_queTratamento; }
    vetra::db::Query &queInqCan() { return *m_queInqCan; }
    vetra::db::Query &queOpeIns() { return *m_queOpeIns; }

    QGroupBox *rdgModulo1;
    QGroupBox *rdgModulo2;
    QGroupBox *rdgModulo3;
    QGroupBox *rdgModulo4;
    QGroupBox *rdgModulo5;
    QGroupBox *rdgModulo6;
    QGroupBox *grbTabela;
    vetra::ui::DbGrid *DBGrid1;
    QPushButton *bitAtualizar;
    QPushButton *bitSair;
    QPushButton *bmpUtilitarioSistema;
    QAction *actUtilitarioSistema;

protected:
    void firstShown() override;
    void closeEvent(QCloseEvent *event) override;

private:
    QButtonGroup *addGroup(QGroupBox *box, const QString &name, const QStringList &items);
    void clearOtherGroups(QButtonGroup *chosen);
    void closeLists();
    void showList(vetra::db::Query &list, const QString &message, const QList<QPair<QString, QString>> &columns);
    void setCampaignPictures(vetra::shell::MainMenuHost &host);

    std::unique_ptr<vetra::db::Query> m_quePesquisa;
    std::unique_ptr<vetra::db::Query> m_queTratamento;
    std::unique_ptr<vetra::db::Query> m_queInqCan;
    std::unique_ptr<vetra::db::Query> m_queOpeIns;
    QList<QButtonGroup *> m_groups; // rdgModulo1 .. rdgModulo6 in that order
};
