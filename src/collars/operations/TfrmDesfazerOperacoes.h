#pragma once
// "Desfazer operações.": the active losses, returns or adjustments of one team; the selected one
// is undone.

#include "platform/ui/Screen.h"

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace vetra::db {
class Query;
}
namespace vetra::ui {
class DbGrid;
}

class TfrmDesfazerOperacoes : public vetra::ui::Screen
{
    Q_OBJECT

public:
    explicit TfrmDesfazerOperacoes(QWidget *parent = nullptr);

    // The team code as the caller hands it; runs the code's exit handling.
    void setTeam(const QString &code);
    // Run after each undo (the loss and return screen's figures).
    void setOnChange(std::function<void()> onChange) { m_onChange = std::move(onChange); }

    void mkeCodACEExit();
    void BitBtn1Click();
    void bmpExcluirOperacaoClick();

private:
    QLineEdit *mkeCodACE;
    QLineEdit *mkeDescriaoACE;
    QPushButton *bmpLocalizar;
    QComboBox *cbbOperacao;
    QPushButton *BitBtn1;
    vetra::db::Query *qryPrincipal;
    vetra::ui::DbGrid *DBGrid1;
    QPushButton *bmpExcluirOperacao;
    QPushButton *bmpSair;
    std::function<void()> m_onChange;
};
