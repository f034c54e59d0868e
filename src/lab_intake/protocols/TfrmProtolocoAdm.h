#pragma once
// "Protocolo - ULQX0014": the protocols the user's district generated in a month of the current
// inquiry, with their bulletins and samples; a protocol the laboratory has not coded yet can be
// deleted (Protocols::deleteProtocol), which frees its bulletins for a new protocol: a pick-and-act
// member whose action is the delete.

#include "framework/PickActionScreen.h"

#include <QStringList>
#include <memory>

class QComboBox;
class QPushButton;

namespace vetra::db {
class Database;
class Query;
} // namespace vetra::db
namespace vetra::ui {
class DbGrid;
}

class TfrmProtolocoAdm : public vetra::framework::PickActionScreen
{
    Q_OBJECT

public:
    explicit TfrmProtolocoAdm(QWidget *parent = nullptr);
    ~TfrmProtolocoAdm() override;

    // "01 - Janeiro" .. "12 - Dezembro".
    static QStringList monthItems();

    vetra::db::Query &qproto() { return *m_qproto; }
    vetra::db::Query &qboletim() { return *m_qboletim; }
    vetra::db::Query &qamostra() { return *m_qamostra; }

protected:
    // The protocols listed; Excluir deletes the picked one.
    vetra::db::Query &pickList() override;
    void reload() override;

private:
    void showDistrict();
    void BitBtn1Click();
    void listProtocols(int month);
    void btnprotoClick();
    void dtprotoDataChange();
    void dtboletimDataChange();

    vetra::db::Database &m_db;
    std::unique_ptr<vetra::db::Query> m_qproto;
    std::unique_ptr<vetra::db::Query> m_qboletim;
    std::unique_ptr<vetra::db::Query> m_qamostra;
    // The month listed last, which a deletion lists again.
    int m_month = 0;

    QComboBox *cbxdistrito;
    QComboBox *cbxmes;
    QPushButton *BitBtn1;
    QPushButton *btnproto;
    QPushButton *btnsair;
    vetra::ui::DbGrid *gridproto;
    vetra::ui::DbGrid *gridboletim;
    vetra::ui::DbGrid *gridamostra;
};
