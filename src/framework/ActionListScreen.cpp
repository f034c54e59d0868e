/*
 * Supplies the shared pieces of the action-list registers: a two-panel status bar with the
 * session's regional and inquiry title, address fields bound to qryPrincipal and their form rows,
 * alternative action captions, and a length check for memos. The member screen calls these helpers
 * while building itself. They make widgets and set captions, but open no query.
 */
#include "framework/ActionListScreen.h"

#include "platform/ui/DatasetActions.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/DbMemo.h"
#include "framework/BrazilianStates.h"
#include "framework/FormBuilder.h"
#include "framework/Session.h"

#include <QAction>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>
#include <QVBoxLayout>

namespace vetra::framework {

ActionListScreen::ActionListScreen(int formNumber, const Table &table, QWidget *parent)
    : MasterDetailScreen(formNumber, table, parent)
{
    // The bar is appended to the screen layout with two panels: panel 0 shows the regional and
    // panel 1 the inquiry title, both taken from the session at construction.
    screenLayout()->addWidget(createStatusBar(QStringLiteral("StatusBar1"), 2));
    setStatusPanel(0, session().vRegional);
    setStatusPanel(1, session().vTituloInquerito);
}

ActionListScreen::~ActionListScreen() = default;

ActionListScreen::AddressFields ActionListScreen::makeAddressFields(vetra::db::Query &streetTypes)
{
    AddressFields f;
    f.tipo = makeField<vetra::ui::DbLookupCombo>(QStringLiteral("dblLogradouroTipo"));
    f.tipo->setLookup(streetTypes, QStringLiteral("Tip_logr"), QStringLiteral("Des_tip_logr"));
    f.tipo->bind(qryPrincipal(), QStringLiteral("LogradouroTipo"));
    f.logradouro = makeDbEdit(QStringLiteral("dbeLogradouro"), QStringLiteral("Logradouro"), 60);
    f.numero = makeDbEdit(QStringLiteral("dbeNumero"), QStringLiteral("Numero"), 9);
    // Numero is the only address field restricted to integers; the others stay text, so
    // AccentsOnEnter, which strips only text-kind DbEdits, still reaches them.
    f.numero->setKind(vetra::ui::DbEdit::Kind::Integer);
    f.complemento = makeDbEdit(QStringLiteral("dbeComplemento"), QStringLiteral("Complemento"), 30);
    f.bairro = makeDbEdit(QStringLiteral("dbeBairro"), QStringLiteral("Bairro"), 50);
    f.cidade = makeDbEdit(QStringLiteral("dbeCidade"), QStringLiteral("Cidade"), 60);
    f.uf = makeField<vetra::ui::DbComboBox>(QStringLiteral("dbcUF"));
    f.uf->addItems(stateAbbreviations());
    f.uf->bind(qryPrincipal(), QStringLiteral("UF"));
    return f;
}

void ActionListScreen::addAddressRows(QFormLayout *form, const AddressFields &f)
{
    FormBuilder(form, this)
        .row(QStringLiteral("Tipo Logr."), f.tipo)
        .row(QStringLiteral("Logradouro"), f.logradouro)
        .row(QStringLiteral("Número"), f.numero)
        .row(QStringLiteral("Complemento"), f.complemento)
        .row(QStringLiteral("Bairro"), f.bairro)
        .row(QStringLiteral("Cidade"), f.cidade)
        .row(QStringLiteral("UF"), f.uf);
}

void ActionListScreen::useDeletarCaptions()
{
    using Action = vetra::ui::DatasetActions::Action;
    vetra::ui::DatasetActions &a = datasetActions();
    a.action(Action::New)->setText(QStringLiteral("&Novo"));
    a.action(Action::Edit)->setText(QStringLiteral("&Alterar"));
    a.action(Action::Delete)->setText(QStringLiteral("&Deletar"));
    // Renamed together with the caption, so code that looks the delete action up by object name
    // finds actDeletar.
    a.action(Action::Delete)->setObjectName(QStringLiteral("actDeletar"));
    a.action(Action::Refresh)->setText(QStringLiteral("&Atualizar"));
    a.action(Action::Post)->setText(QStringLiteral("&Gravar"));
    a.action(Action::Cancel)->setText(QStringLiteral("&Cancelar"));
    actFechar()->setText(QStringLiteral("&Fechar"));
}

bool ActionListScreen::memoOverflows(vetra::ui::DbMemo *memo, const QKeyEvent *key, int limit)
{
    const QString text = key->text();
    // Only keys that produce a printable character count, so Backspace, arrows and Enter still
    // work in a full memo.
    const bool typesCharacter = !text.isEmpty() && text.at(0).isPrint();
    const bool replacesSelection = memo->textCursor().hasSelection();
    // A key that replaces a selection is let through even at the limit. Example with limit 200: at
    // 199 characters typing "a" passes, but at 200 it is refused and the user is told.
    if (!typesCharacter || replacesSelection || memo->toPlainText().size() < limit)
        return false;
    info(QStringLiteral("Você extravasou o limite máximo de caracter para este campo!"));
    return true;
}

} // namespace vetra::framework
