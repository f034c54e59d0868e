#pragma once
// The action-list register family: the rows of one table in qryPrincipal, the standard dataset
// actions on it, pages of fields with a navigator and a page with a grid, and a status bar with
// the session's regional and inquiry. It is MasterDetailScreen's one-query case: a member
// describes its table, lays out its fields and overrides only the hooks its register makes
// particular; the actions, the save sequence and the delete live in the base once.

#include "framework/MasterDetailScreen.h"

class QEvent;
class QFormLayout;

namespace vetra::db {
class Query;
}
namespace vetra::ui {
class DbComboBox;
class DbLookupCombo;
class DbMemo;
} // namespace vetra::ui

namespace vetra::framework {

class ActionListScreen : public MasterDetailScreen
{
    Q_OBJECT

public:
    ~ActionListScreen() override;

protected:
    // Reads the rights of the session's group on formNumber. The member lays out its fields,
    // chooses its tool bar and opens qryPrincipal.
    ActionListScreen(int formNumber, const Table &table, QWidget *parent = nullptr);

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

    // The captions of the registers whose delete is "&Deletar" (object name actDeletar):
    // "&Novo", "&Alterar", "&Deletar", "&Atualizar", "&Gravar", "&Cancelar", "&Fechar".
    void useDeletarCaptions();

    // For the member's key handler: true when key would type one more character into a memo
    // already holding limit of them; the user has been told and the key must be dropped.
    bool memoOverflows(vetra::ui::DbMemo *memo, const QKeyEvent *key, int limit);
};

} // namespace vetra::framework
