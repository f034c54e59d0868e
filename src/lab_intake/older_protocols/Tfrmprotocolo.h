#pragma once
// "Protocolo", the oldest protocol screen: the district's bulletins of a delivery date and a
// material, moved one by one into a protocol of at most 308 samples, numbered over the whole
// protocol table by "Gerar" through the intake rules (OlderProtocol.h). Also prints a protocol,
// opens the protocol administration, and keeps the two print paths no visible control reaches:
// the delivery sheet with its dBase buffer and the sample list.

#include "framework/MasterDetailView.h"

class QAction;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace vetra::db {
class Database;
class Query;
}
namespace vetra::ui {
class DateEdit;
class DbGrid;
}

class Tfrmprotocolo : public vetra::framework::MasterDetailView
{
    Q_OBJECT

public:
    explicit Tfrmprotocolo(QWidget *parent = nullptr);
    ~Tfrmprotocolo() override;

    // The grid's colour of a bulletin's material: filter paper (0) the info-tip background,
    // serum (1) the inactive-caption colour; anything else the default.
    static QColor materialColour(const QVariant &tipomat);

    // The hidden "OK" button: recreates the delivery sheet's buffer for the protocol of Edit2 and
    // previews the sheet read back from it. Returns the buffer's path, or empty when nothing was
    // written.
    QString Button1Click();
    // The action no control uses: the protocol's sample list.
    void actRelProtocoloExecute();

protected:
    void firstShown() override;

private:
    void FormShow();
    void materialClick();
    void btnvefificarClick();
    void btnincluirClick();
    void btngerarClick();
    void actImprimirExecute();
    void Button2Click();
    void clearLists();
    int material() const;

    vetra::db::Database &m_db;
    qint64 m_total = 0;
    vetra::db::Query *qproto = nullptr;

    vetra::ui::DateEdit *txtdata = nullptr;
    QRadioButton *radiofiltro = nullptr;
    QRadioButton *radiosoro = nullptr;
    QPushButton *btnvefificar = nullptr;
    QPushButton *btnincluir = nullptr;
    QPushButton *btngerar = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QPushButton *Button3 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *btnsair = nullptr;
    QAction *actRelProtocolo = nullptr;
    QListWidget *ListBox1 = nullptr;
    QListWidget *ListBox2 = nullptr;
    QListWidget *ListBox3 = nullptr;
    vetra::ui::DbGrid *DBGrid1 = nullptr;
};
