#pragma once
// "040 - Recebimento KOLVA": the laboratory receives a protocol. The protocol's bulletins without a
// code are shown split by arrival (in time or late, judged on the server's date); the typed
// laboratory code is checked and given to the whole protocol in one transaction.

#include "framework/MasterDetailView.h"

class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace vetra::db {
class Database;
}

class TfrmcodKolva : public vetra::framework::MasterDetailView
{
    Q_OBJECT

public:
    static constexpr int formTag = 40;

    explicit TfrmcodKolva(QWidget *parent = nullptr);

    void txtprotoExit();
    void txtcodlabExit();
    void btnokClick();
    void btnlimparClick();
    void BitBtn1Click();
    void BitBtn2Click();

private:
    vetra::db::Database &db() const;

    QLineEdit *txtproto;
    QLineEdit *txtcodlab;
    QPushButton *btnok;
    QPushButton *btnlimpar;
    QPushButton *btnsair;
    QTreeWidget *TreeView1;
    QTreeWidget *TreeView3;
    QTreeWidget *TreeView2;
    QLineEdit *Edit1;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
};
