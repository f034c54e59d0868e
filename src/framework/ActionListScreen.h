#pragma once
// The action-list register family: the rows of one table in a cached-update query qryPrincipal,
// the standard dataset actions on it (each running the screen's own handler), pages of fields
// with a navigator and a page with a grid. A member describes its table, lays out its fields
// and overrides only the hooks its register makes particular; the actions, the save sequence
// and the delete live here once.

#include "platform/ui/Screen.h"
#include "platform/ui/DbGrid.h"
#include "framework/FormRights.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <exception>
#include <memory>

class QAction;
class QFormLayout;
class QTabWidget;
class QToolBar;

namespace vetra::db {
class Query;
}
namespace vetra::ui {
class DatasetActions;
class DbComboBox;
class DbEdit;
class DbLookupCombo;
} // namespace vetra::ui

namespace vetra::framework {

class ActionListScreen : public vetra::ui::Screen
{
    Q_OBJECT

public:
    // The table of a member.
    struct Table
    {
        QString name;
        // Changes and deletes find the row by the old values of these.
        QStringList keyColumns;
        // Numbered by newKey() on insert.
        QString newKeyColumn;
        // Every column the update statements name, in the order of the insert.
        QStringList columns;
        // Columns never read back (selected as null) and changed only when given a value.
        QStringList writeOnly;
        QString orderBy;
    };

    ~ActionListScreen() override;

    // The menu Tag of the screen, which also keys its rights.
    int formNumber() const { return m_formNumber; }
    const FormRights &rights() const { return m_rights; }

    vetra::db::Query &qryPrincipal() { return *m_qryPrincipal; }
    // Scratch query on the same connection: server time, new key, delete, checks.
    vetra::db::Query &qryAuxiliar() { return *m_qryAuxiliar; }
    vetra::ui::DatasetActions &datasetActions() { return *m_actions; }
    QAction *actFechar() const { return m_actFechar; }
    QTabWidget *pageControl() const { return m_pages; }

    // An extra condition on the listed rows (a search), its values bound by name.
    struct Filter
    {
        QString condition;
        QVariantMap params;
    };
    // Reopens qryPrincipal on the table's rows: the member's own conditions and extra; a
    // pending change is dropped.
    void reopen(const Filter &extra = {});
    // Reopens qryPrincipal with no rows (" where 1=2 ").
    void reopenEmpty();

    // Closing drops a pending change when mayDropPending() agrees; otherwise the screen stays.
    void done(int result) override;

protected:
    // Reads the rights of the session's group on formNumber. The member lays out its fields,
    // chooses its tool bar and opens qryPrincipal.
    ActionListScreen(int formNumber, const Table &table, QWidget *parent = nullptr);

    const Table &table() const { return m_table; }

    // Layout. The tool bar holds actions in order; nullptr is a separator.
    void setToolBarActions(const QList<QAction *> &actions);
    QToolBar *toolBar() const { return m_toolBar; }
    // A page holding content over a first/prior/next/last navigator on qryPrincipal.
    QWidget *addFieldsPage(const QString &objectName, const QString &title, QWidget *content);
    // A page with a read-only grid over qryPrincipal.
    vetra::ui::DbGrid *addGridPage(const QString &objectName, const QString &title,
                                   const QList<vetra::ui::DbGrid::Column> &columns);
    // An edit bound to qryPrincipal; upper case as the family's edits are.
    // The address fields staff and companies share, bound to LogradouroTipo (a type of
    // streetTypes), Logradouro, Numero, Complemento, Bairro, Cidade and UF, made in that tab
    // order; addAddressRows lays them out with their labels.
    struct AddressFields
    {
        vetra::ui::DbLookupCombo *tipo;
        vetra::ui::DbEdit *logradouro;
        vetra::ui::DbEdit *numero;
        vetra::ui::DbEdit *complemento;
        vetra::ui::DbEdit *bairro;
        vetra::ui::DbEdit *cidade;
        vetra::ui::DbComboBox *uf;
    };
    AddressFields makeAddressFields(vetra::db::Query &streetTypes);
    void addAddressRows(QFormLayout *form, const AddressFields &fields);
    vetra::ui::DbEdit *makeDbEdit(const QString &objectName, const QString &field, int maxLength = 0,
                                  bool upperCase = true);
    // The key edit: always read-only, in the info-tip colour.
    vetra::ui::DbEdit *makeCodeEdit(const QString &objectName, const QString &field);

    // The member's own conditions on the listed rows (joined with "and"), values by name.
    virtual void rowConditions(QStringList &conditions, QVariantMap &params) const;
    // Asked before Novo, Atualizar or closing drop a row being inserted or changed. The family
    // drops it without asking.
    virtual bool mayDropPending();
    // Where Novo and Alterar put the focus.
    virtual QWidget *firstField() const { return nullptr; }

    // The handlers the actions run. Defaults are the family's:
    //   Novo: drop a pending change, reopen the rows, insert a row at the cursor;
    //   Alterar: drop a pending change, edit the current row;
    //   Excluir: deleteRefused(), the question, delete by key, reopen the rows (Yes or No);
    //   Atualizar and Cancelar: drop a pending change and reopen the rows;
    //   Gravar: the save sequence below; Fechar: close the screen.
    virtual void actNovoExecute();
    virtual void actAlterarExecute();
    virtual void actExcluirExecute();
    virtual void actAtualizarExecute();
    virtual void actCancelarExecute();
    virtual void actGravarExecute();
    virtual void actFecharExecute();

    // Gravar: checkRecord(); for a change confirmChange() (false cancels it); then the server
    // time, one transaction on the main connection, the new key (the table's numbering lock for
    // numberingScope(), then newKey(), tried again up to keyAttempts() times when another
    // workstation took it anyway), the audit columns, fillRecord(),
    // post, apply, commit; afterSave(). A failure rolls back, shows the error and leaves the
    // row being inserted or changed with what the user typed.
    virtual bool checkRecord() { return true; }
    virtual bool confirmChange() { return true; }
    // Columns the member derives, inside the save's transaction.
    virtual void fillRecord(bool inserting, const QDateTime &serverTime);
    // Highest key + 1 (1 on an empty table).
    virtual qint64 newKey();
    // The values newKey() numbers within (none: the whole table); saves of other scopes need not wait.
    virtual QVariantList numberingScope() { return {}; }
    virtual int keyAttempts() const { return 1; }
    // After a failed save has put the typed row back, before the error is shown.
    // The box a failed save shows; by default the engine's own message.
    virtual void showSaveError(const std::exception &error);
    virtual void saveFailed() {}
    // "Operação realizada com sucesso!".
    virtual void afterSave(bool inserted);

    // Excluir: true refuses (the member has said why).
    virtual bool deleteRefused() { return false; }
    virtual QString deleteQuestion() const;

    // True while a row is being inserted or changed.
    bool isEditing() const;
    // An information box over this screen.
    void info(const QString &text);

private:
    void save(bool inserting);
    void insertNumbered();
    void restoreTyped(bool inserting, int row, const QVariantList &typed);
    void stampAudit(bool inserting, const QDateTime &serverTime);
    void forgetWriteOnly();
    void deleteCurrent();
    QString selectList() const;
    void buildUpdateStatements();

    int m_formNumber;
    FormRights m_rights;
    Table m_table;
    std::unique_ptr<vetra::db::Query> m_qryPrincipal;
    std::unique_ptr<vetra::db::Query> m_qryAuxiliar;
    vetra::ui::DatasetActions *m_actions;
    QAction *m_actFechar;
    QToolBar *m_toolBar;
    QTabWidget *m_pages;
    int m_navigators = 0;
};

} // namespace vetra::framework
