#pragma once
// "031 - Protocolo": a district packs its finished canine-survey bulletins, whole, into a protocol
// for the laboratory, charged to one of three quota months. Nothing is written until generation,
// which goes through the intake rules (Protocols::generateProtocol). Prints any protocol of the
// inquiry through the protocol printout and opens the protocol administration.

#include "framework/MasterDetailView.h"

#include <QList>
#include <QString>
#include <QVariant>

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace vetra::db {
class Database;
class Query;
} // namespace vetra::db
namespace vetra::ui {
class DateEdit;
}

class TfrmDistritoProtocolo2 : public vetra::framework::MasterDetailView
{
    Q_OBJECT

public:
    static constexpr int formTag = 31;

    explicit TfrmDistritoProtocolo2(QWidget *parent = nullptr);
    ~TfrmDistritoProtocolo2() override;

    // The caption of a quota item: "MARÇO de 2026: 12 / 40".
    static QString quotaItemText(int year, int month, qint64 used, qint64 quota);

protected:
    void firstShown() override;

private:
    // What a quota item stands for.
    struct QuotaChoice
    {
        QVariant numinca;
        int month = 0;
    };
    struct TreeCount
    {
        int bulletins = 0;
        int samples = 0;
    };

    void reload();
    void bmpPesquisarClick();
    void BitBtn1Click();
    void bmpRetiraradaClick();
    void bmpLimparClick();
    void bmpGerarProtolocoClick();
    void BitBtn4Click();

    // The search's statement: the district's bulletins without protocol of the inquiry, with the
    // filled filters, or just the one bulletin.
    void prepareBulletinQuery(vetra::db::Query &q, bool withFilters, int numboletim = 0) const;
    // Bulletin nodes with their sample children from the rows of q, in the rows' order.
    static QList<QTreeWidgetItem *> bulletinNodes(const vetra::db::Query &q);
    // Re-reads the bulletin of node and puts it, with its samples, into to; the node goes. False,
    // and nothing moved, when the bulletin is no longer free.
    bool moveBulletin(QTreeWidgetItem *node, QTreeWidget *to);
    static int bulletinNumber(const QTreeWidgetItem *node);
    TreeCount countProtocolTree() const;
    int chosenQuota() const;
    void setQuotaChoice(int index);
    void summaryLine(const QString &line);

    vetra::db::Database &m_db;
    QList<QuotaChoice> m_quota;

    QComboBox *cbbMaterialBiologico;
    vetra::ui::DateEdit *txtdata;
    QComboBox *cbbCategoria;
    QLineEdit *edtCodigo;
    QPushButton *bmpPesquisar;
    QButtonGroup *rdgCota;
    QList<QRadioButton *> m_quotaItems;
    QTreeWidget *trvAmostraDisponivel;
    QPushButton *BitBtn1;
    QPushButton *bmpRetirarada;
    QPushButton *bmpLimpar;
    QTreeWidget *trvAmostraProtocolor;
    QPlainTextEdit *memResumo;
    QPushButton *bmpGerarProtoloco;
    QPushButton *BitBtn4;
    QPushButton *bmpImprimirProtoc;
    QPushButton *BitBtn6;
};
