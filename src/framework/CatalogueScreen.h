#pragma once
// The bond, position and company registers: action-list members that depart from the family
// in the same ways. Novo starts on an empty list; a change is confirmed before it is saved;
// the audit dates are the workstation's date at midnight; the focus entering page "Principal"
// from outside it while a typed row is pending saves it and starts a new one; Consultar,
// Imprimir, Ajuda and the record information; a row that staff rows still name is not deleted.

#include "framework/ActionListScreen.h"

#include <QPointer>

class QLineEdit;
class QMenu;

namespace vetra::framework {

class CatalogueScreen : public ActionListScreen
{
    Q_OBJECT

public:
    // What the member adds to its table.
    struct Catalogue
    {
        // The column of zk740006 that names a row of this table by its key.
        QString staffColumn;
        // Shown when a delete is refused because staff rows name the row.
        QString inUseMessage;
        // "Operação realizada com sucesso!" after a change too, not only after an insert.
        bool messageAfterChange = true;
    };

    ~CatalogueScreen() override;

    QAction *actConsultar() const { return m_actConsultar; }
    QAction *actImprimir() const { return m_actImprimir; }
    QAction *actAjuda() const { return m_actAjuda; }
    QAction *actInformacoes() const { return m_actInformacoes; }

    // "Informações do Registro": a pending row is dropped and the list reopened first; with no
    // row "Não há registro!", otherwise the record-information dialog of the current row.
    void actInformacoesExecute();

protected:
    CatalogueScreen(int formNumber, const Table &table, const Catalogue &catalogue, QWidget *parent = nullptr);

    // The pop-up menu of the screen, in order; nullptr is a separator.
    void setPopupActions(const QList<QAction *> &actions);
    // The page whose entry by the focus saves the pending row and starts a new one. firstField()
    // is the field that must not be blank for it.
    void setPrincipalPage(QWidget *page);

    // The member's search and report, run by Consultar and Imprimir.
    virtual void openSearch() = 0;
    virtual void openReport() = 0;

    // Alterar: only when the list has rows.
    void actAlterarExecute() override;
    // "Confirma a alteração deste registro?"
    bool confirmChange() override;
    // The audit dates become the workstation's date at midnight.
    void fillRecord(bool inserting, const QDateTime &serverTime) override;
    void afterSave(bool inserted) override;
    // "O registro nº " + key + ", será excluido definitivamente!  Deseja continuar? "
    QString deleteQuestion() const override;

    void contextMenuEvent(QContextMenuEvent *event) override;

    // Puts the focus on firstField() without counting as an entry into page "Principal".
    void focusFirstField() override;

private:
    void focusMoved(QWidget *old, QWidget *now);
    void saveAndNew();

    Catalogue m_catalogue;
    QAction *m_actConsultar;
    QAction *m_actImprimir;
    QAction *m_actAjuda;
    QAction *m_actInformacoes;
    QMenu *m_popup = nullptr;
    QPointer<QWidget> m_principal;
    bool m_movingFocus = false;
    bool m_saveQueued = false;
};

} // namespace vetra::framework
