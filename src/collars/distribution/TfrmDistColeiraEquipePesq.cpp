/*
 * Runs a staff search limited to the session's district, either by part of a name or by a whole
 * numeric code, and hands back the chosen row's code and name. The constructor gives the base
 * search screen its statement, its one filter and its grid. Before each search mayRun checks the
 * inputs, and fixedConditions adds the district. After a search, searched turns an empty result or
 * an inactive first row into a warning. chooseTeam runs the dialog and reads the hand-back fields
 * through chosen. In code mode, letters typed into the parameter are dropped as they are typed.
 */
#include "collars/distribution/TfrmDistColeiraEquipePesq.h"

#include "collars/records/TeamJournal.h"
#include "framework/Session.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/MessageService.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

using vetra::framework::SearchKind;
using vetra::framework::SearchMatch;
using vetra::framework::session;

namespace {

// Indexes of cbbSelecao's entries, which follow the order of the filter's fields in the
// constructor; edtParametroEdited compares the current index with ByCode.
enum Selection { ByName, ByCode };

// The not-found warning, shared by refused and searched so both report it the same way.
const QString notFound =
    QStringLiteral("Equipe/usuário não encontrada.\rVerifique no cadastro de usuário e tente novamente.");

// Colours both the Base and the Button roles, so a line edit and a combo box alike show the mark;
// the handlers call clearMark when the field changes.
void markYellow(QWidget *field)
{
    QPalette pal = field->palette();
    pal.setColor(QPalette::Base, Qt::yellow);
    pal.setColor(QPalette::Button, Qt::yellow);
    field->setPalette(pal);
}

} // namespace

TfrmDistColeiraEquipePesq::TfrmDistColeiraEquipePesq(QWidget *parent)
    : SearchScreen({QStringLiteral("Vetra_ZPDR"),
                    vetra::collars::TeamJournal::staffSearchStatement(),
                    QStringLiteral("a.cdauxsan")},
                   parent)
{
    setObjectName(QStringLiteral("frmDistColeiraEquipePesq"));
    setWindowTitle(QStringLiteral("Pesquisa"));

    // The filter's default is to match any part of the text, which applies to the name; the code
    // field overrides it with a whole match on a number.
    edtParametro = addFilter({.text = {QStringLiteral("edtParametro"), QStringLiteral("Parâmetro:")},
                              // In the order of Selection.
                              .fields = {{QStringLiteral("Nome"), QStringLiteral("a.nmauxsan"), SearchKind::Text},
                                         {QStringLiteral("Código"), QStringLiteral("a.cdauxsan"), SearchKind::Number,
                                          SearchMatch::Whole}},
                              .fieldList = {QStringLiteral("cbbSelecao"), QStringLiteral("Selecione:")},
                              .match = SearchMatch::AnyPart});
    // The combo is created by addFilter and is taken from the filter just added, so the handlers
    // and the tab order can use it.
    cbbSelecao = filters().constFirst().fieldList;
    bmpPesquisar = addSearchButton(QStringLiteral("bmpPesquisar"), QStringLiteral("Pesquisar"));
    DBGrid1 = addGrid(QStringLiteral("DBGrid1"), {{QStringLiteral("distrito"), QStringLiteral("Distrito")},
                                                  {QStringLiteral("cdauxsan"), QStringLiteral("Código")},
                                                  {QStringLiteral("nmauxsan"), QStringLiteral("Nome")}});
    bmpOK = addChooseButton(QStringLiteral("bmpOK"), QStringLiteral("OK"));
    // OK follows the search button, before the result.
    vetra::framework::FormBuilder::tabOrder({cbbSelecao, edtParametro, bmpPesquisar, bmpOK, DBGrid1});
    // The columns copied out of the current row when OK chooses it; chosen reads them back.
    setHandBack({QStringLiteral("cdauxsan"), QStringLiteral("nmauxsan")});
    resize(405, 327);

    // Switching between name and code clears the parameter, so a name typed earlier never runs as
    // a code search.
    connect(cbbSelecao, &QComboBox::currentIndexChanged, this, [this] {
        clearMark(cbbSelecao);
        edtParametro->clear();
    });
    connect(edtParametro, &QLineEdit::textEdited, this, &TfrmDistColeiraEquipePesq::edtParametroEdited);
}

// Returns nothing on any close other than Accepted; on Accepted the result still depends on
// chosen, which can also be empty.
std::optional<vetra::collars::TeamMember> TfrmDistColeiraEquipePesq::chooseTeam(QWidget *parent)
{
    TfrmDistColeiraEquipePesq dialog(parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.chosen();
}

std::optional<vetra::collars::TeamMember> TfrmDistColeiraEquipePesq::chosen() const
{
    // With no hand-back, or an empty one such as OK pressed on an empty list, no member is
    // returned.
    if (!handBack() || handBack()->isEmpty())
        return std::nullopt;
    const QVariant code = handBack()->value(QStringLiteral("cdauxsan"));
    // A null code means no member; the name is not checked, and only the code is trimmed.
    if (code.isNull())
        return std::nullopt;
    return vetra::collars::TeamMember{code.toString().trimmed(), handBack()->value(QStringLiteral("nmauxsan")).toString()};
}

// Works only in code mode and removes only ASCII letters; digits, spaces and other symbols stay.
// For example, typing 'a' after '12' with the cursor at 3 leaves '12' with the cursor at 2.
void TfrmDistColeiraEquipePesq::edtParametroEdited(const QString &text)
{
    clearMark(edtParametro);
    if (cbbSelecao->currentIndex() != ByCode)
        return;
    static const QRegularExpression letters(QStringLiteral("[A-Za-z]"));
    QString digits = text;
    digits.remove(letters);
    if (digits != text) {
        const int cursor = edtParametro->cursorPosition() - int(text.size() - digits.size());
        vetra::ui::showText(edtParametro, digits);
        // qMax keeps the cursor at 0 or more when more letters were removed than stood before the
        // cursor, as when text is pasted.
        edtParametro->setCursorPosition(qMax(0, cursor));
    }
}

// Checks run in order and the first failure wins: an unselected field is marked and refused before
// the parameter is looked at, and a parameter of only spaces counts as blank.
bool TfrmDistColeiraEquipePesq::mayRun()
{
    if (cbbSelecao->currentIndex() < 0) {
        markYellow(cbbSelecao);
        return refuse(cbbSelecao, QStringLiteral("Selecione um item de pesquisa."));
    }
    if (edtParametro->text().trimmed().isEmpty()) {
        markYellow(edtParametro);
        return refuse(edtParametro, QStringLiteral("Informe o parametro de pesquisa."));
    }
    return true;
}

void TfrmDistColeiraEquipePesq::fixedConditions(vetra::framework::SearchCondition &condition) const
{
    // Every search is limited to the session's district, whatever the filter, so members of other
    // districts are never listed.
    condition.add(QStringLiteral("a.nridedis = :pnridedis"), {{QStringLiteral("pnridedis"), session().vNridedis.toInt()}});
}

void TfrmDistColeiraEquipePesq::search()
{
    // Only DbError is caught and shown with the generic search-failure text; any other exception
    // passes on to the caller.
    try {
        SearchScreen::search();
    } catch (const vetra::db::DbError &e) {
        vetra::ui::messages().error(vetra::db::saveFailureText(e, QStringLiteral("Erro ao tentar pesquisar.")), this);
    }
}

void TfrmDistColeiraEquipePesq::refused()
{
    // Shows the same not-found warning as an empty result, anchored at the parameter field.
    refuse(edtParametro, notFound, Refusal::Warning);
}

// When the first row is marked 'E', the results are closed before the warning. The else-if keeps
// that closed result from also getting the not-found warning.
void TfrmDistColeiraEquipePesq::searched()
{
    vetra::db::Query &q = results();
    // Only the first row tells: an inactive member further down stays listed.
    if (!q.isEmpty() && q.field(QStringLiteral("Controle")).asString().trimmed() == QLatin1String("E")) {
        q.close();
        refuse(edtParametro, QStringLiteral("Esta equipe/usuário está inativa.\rVerifique no cadastro de usuário e tente novamente."),
               Refusal::Warning);
    } else if (q.isEmpty()) {
        refuse(edtParametro, notFound, Refusal::Warning);
    }
}
