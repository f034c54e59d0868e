// The editing family once over all its members: every register built on MasterDetailScreen
// saves, numbers, stamps, fails, closes, obeys the group's rights and refuses deleting a row in
// use the same way. What a member makes particular stays in that member's own tests.

#include "support/Keyboard.h"
#include "support/Relay.h"
#include "support/StaffFixture.h"

#include "framework/Session.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/ui/DatasetActions.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbLookupCombo.h"
#include "canine_survey/bulletin/TfrmAtividadeCampoLeish.h"
#include "canine_survey/human_cases/TfrmInformaCodgo.h"
#include "canine_survey/human_cases/TfrmRaio.h"
#include "collars/areas/TfrmCensitarioColeira.h"
#include "collars/areas/TfrmTrocaColeira.h"
#include "lab_intake/kits/TfrmLoteExame.h"
#include "lab_intake/quota_table/TfrmCotas.h"
#include "lab_results/history/TfrmTipoHistorico.h"
#include "lab_results/notes/TfrmInformacaoPosResultado.h"
#include "lab_results/private_exams/TfrmExameParticular.h"
#include "lab_results/private_exams/TfrmLabParticular.h"
#include "registers/streets/TfrmCadastraLograd.h"
#include "registers/streets/TfrmTipoLogradouro.h"
#include "registers/territory/TfrmAmostral.h"
#include "registers/territory/TfrmCadastroQuadra.h"
#include "registers/territory/TfrmCensitario.h"
#include "shell/access/TfrmPerfil.h"
#include "shell/catalogues/TfrmEmpresa.h"
#include "shell/catalogues/TfrmUsuarioCargo.h"
#include "shell/catalogues/TfrmUsuarioVinculo.h"
#include "shell/staff/TfrmCurso.h"
#include "shell/staff/TfrmVacina.h"
#include "spraying/catalogues/TfrmCategoriaBorrifacao.h"
#include "spraying/catalogues/TfrmIntercorrencia.h"
#include "spraying/bulletin/TfrmBorrifaCabecalho.h"
#include "spraying/entry/TfrmCadastroBorrifacao2.h"
#include "spraying/items/TfrmBorrifaItens.h"
#include "spraying/records/bulletins/BulletinKey.h"
#include "framework/HandOver.h"

#include <QAction>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QMap>
#include <QTest>
#include <QToolBar>
#include <functional>
#include <memory>
#include <tuple>
#include <utility>

using vetra::db::Database;
using vetra::db::Engine;
using vetra::db::Query;
using vetra::framework::MasterDetailScreen;
using vetra::test::child;
using vetra::test::clickAction;
using vetra::test::execSql;
using vetra::test::scalar;
using vetra::test::typeText;
using Kind = vetra::ui::MessageService::Kind;
using State = Query::State;

namespace {

// The saved message most members show; tests compare it verbatim with the recorded texts, so a
// member that words it even slightly differently (a final dot, another sentence) carries its own
// string in its entry instead.
const QString done = QStringLiteral("Operação realizada com sucesso!");

// A member whose next newKey() answers a number another workstation has just taken.
template <class S>
class Raced : public S
{
public:
    // The number the next newKey() answers once; zero means no race, and every call goes to the
    // member's own numbering.
    qint64 stale = 0;

protected:
    // std::exchange hands back stale and leaves zero behind, so only the first call answers the
    // taken number and a retry reaches S::newKey(); with open(101) over rows 101 to 103, the first
    // try gets 101 and clashes, and the next asks the member.
    qint64 newKey() override { return stale ? std::exchange(stale, 0) : S::newKey(); }
};

// Wraps a member type in Raced and returns the factory the list stores; S must be
// default-constructible and have an overridable newKey(), since Raced overrides it.
template <class S>
std::function<std::unique_ptr<MasterDetailScreen>(qint64)> maker()
{
    // The stale number arrives per call, so one factory serves both open() with no race (0) and
    // open(101).
    return [](qint64 stale) {
        auto screen = std::make_unique<Raced<S>>();
        screen->stale = stale;
        return std::unique_ptr<MasterDetailScreen>(std::move(screen));
    };
}

// Types through the keyboard helper after giving focus, so the field's own key handling runs; that
// is why a member can type "febre amarela" and expect "FEBRE AMARELA" in its typed field.
void typeInto(MasterDetailScreen &screen, const char *field, const QString &text)
{
    // Looked up by object name, so renaming a widget on the screen breaks the member's fill here.
    auto *edit = child<QLineEdit>(&screen, QString::fromLatin1(field));
    edit->setFocus();
    typeText(edit, text);
}

// Chooses the item that starts with text, as a click in the list does.
void choose(MasterDetailScreen &screen, const char *combo, const QString &text)
{
    // The first item whose text starts with text wins; the loop stops once index is set, so an
    // earlier item sharing the prefix shadows a later one.
    auto *box = child<QComboBox>(&screen, QString::fromLatin1(combo));
    int index = -1;
    for (int i = 0; i < box->count() && index < 0; ++i) {
        if (box->itemText(i).startsWith(text))
            index = i;
    }
    // No item starting with text fails the test and names the text; as an ASSERT inside a void
    // helper it returns from choose only, and the caller goes on.
    ASSERT_GE(index, 0) << text.toStdString();
    // setCurrentIndex alone emits currentIndexChanged but not activated, which Qt emits only on
    // user interaction; the explicit emit lets screens that react to activated behave as after a
    // click.
    box->setCurrentIndex(index);
    emit box->activated(index);
}

// One member of the family and the facts the scenarios need about it; list entries fill it by
// aggregate initialization, so their positional values follow the order of the fields, and the
// fields with defaults at the end may be left out.
struct EditingMember
{
    // Also the test name's stem, with the engine appended by memberName.
    const char *name;
    // The form the group's rights rows are keyed by; MembersWithRights takes only members whose
    // tag is above zero.
    int formTag;
    // Builds a fresh screen; the argument is the stale number its first newKey() answers, zero for
    // none.
    std::function<std::unique_ptr<MasterDetailScreen>(qint64 stale)> make;
    // Counted by rowCount, read by the saved-row checks and the target of the triggers that refuse
    // or clash inserts.
    QString table;
    // Numbered by the save; empty when the user types the key.
    QString keyColumn;
    // Whether InseridoPor, InseridoEm, ModificadoPor and ModificadoEm are read; true puts the
    // member in AuditedMembers.
    bool audited;
    // Tries again when another workstation took the number.
    bool retries;
    // Session values and rows the member needs, before the screen is made.
    std::function<void(Database &)> prepare;
    // A stored row; numbered members get the key, the others the number as they see fit.
    std::function<void(Database &, int key)> insertRow;
    // After Novo: a valid new row typed in; the field named here holds typed afterwards.
    std::function<void(MasterDetailScreen &)> fill;
    // Object name of the QLineEdit typedNow reads and that the delete scenario types into during
    // an alteration.
    const char *typedField;
    // The text that field holds as the screen shows it, which may differ in case from what fill
    // typed.
    QString typed;
    // When it holds "%1", savedMessage() puts the highest key in its place.
    QString savedMessage; // empty: a save that went through says nothing
    // The box a failed save shows; empty: the engine's error.
    QString failureMessage;
    // Asked before closing drops a pending row; empty: dropped without asking.
    QString closeQuestion;
    // Asked before a change is saved; empty: none.
    QString changeQuestion;
    // The screen lists no rows until Atualizar.
    bool opensEmpty = false;
    // Rows of another table that keep a row from being deleted.
    QString inUseMessage;
    // Stores a row of another table naming the key k, so deleting row k must be refused with
    // inUseMessage.
    std::function<void(Database &, int key)> use;
    // The delete action's object name.
    const char *deleteAction = "actExcluir";
    // The saved message asks whether to go on typing another row; the suite answers No.
    bool savedAsks = false;
    // The member's own object names of the standard actions, by the family's name.
    QMap<QString, QString> actionNames = {};
    // A new row's number is shown in a dialog of its own, in place of the saved message; the
    // suite closes it.
    bool numberInADialog = false;
    // Every action is the member's own (a bulletin with its samples or houses): of the family
    // it keeps the gate of the group's rights, which alone is tried here.
    bool rightsOnly = false;
    // Brings the stored row into view, where the screen opens on none.
    std::function<void(MasterDetailScreen &)> showRow = {};
};

// The spraying operation 4 of district 3000, and a header of it numbered k.
void sprayingOperation(Database &)
{
    // Session for the spraying members: user 77 as DIGITADOR in district 3000, and operation 4,
    // the operation the header rows below are stored under.
    vetra::test::logIn(77, QStringLiteral("DIGITADOR"), QStringLiteral("3000"), QStringLiteral("3000 - DISTRITO"));
    // Set after logIn, which sets the other session values, so this value is not left out.
    vetra::framework::session().vNumIdtoOper = QStringLiteral("4");
}

void sprayingHeader(Database &db, int k)
{
    // Header k of operation 4 in district 3000; the other columns are fixed values shared by every
    // header the suite stores.
    execSql(db, QStringLiteral("insert into zk740051 (numbole, num_idto_oper, nridedis, areabrg, catbole, numsitu) "
                               "values (:k, 4, 3000, 31, 'DE', 0)"),
            {{QStringLiteral("k"), k}});
}

// A member of the family's rights only: its form, its stored row and how it comes into view.
EditingMember rightsOnly(const char *name, int formTag, std::function<std::unique_ptr<MasterDetailScreen>(qint64)> make,
                         std::function<void(Database &)> prepare, std::function<void(Database &, int key)> insertRow,
                         std::function<void(MasterDetailScreen &)> showRow = {})
{
    // Positional: no table or key column, not audited, no retries, no fill and a null typedField;
    // the !rightsOnly, audited, key-column and in-use filters leave such a member out of every
    // suite but MembersWithRights.
    EditingMember m{name, formTag, std::move(make), {}, {}, false, false, std::move(prepare), std::move(insertRow),
                    {}, nullptr, {}, {}};
    // Set after the aggregate, since the field lies past those the initializer names.
    m.rightsOnly = true;
    m.showRow = std::move(showRow);
    return m;
}

// Table and column names are spliced in with arg, the values bound; the helper stores a row of
// just a key and one name.
void insertKeyed(Database &db, const QString &table, const QString &key, const QString &name, int code, const QString &text)
{
    // For Vacina with code 101 this runs "insert into Vacina (CodVacina, Nome) values (:k, :n)"
    // with "V101".
    execSql(db, QStringLiteral("insert into %1 (%2, %3) values (:k, :n)").arg(table, key, name),
            {{QStringLiteral("k"), code}, {QStringLiteral("n"), text}});
}

// Makes a staff row from code (code 101 gives "USO101"), then sets the named column of zk740006 to
// code for that staff member, so the member's row keyed code is named by staff.
void staffNaming(Database &db, const QString &column, int code)
{
    // Each code makes a staff row of its own, so two codes in one test do not share one.
    vetra::test::Staff s{900 + code, 1000, QStringLiteral("USO%1").arg(code), QStringLiteral("USO%1").arg(code)};
    vetra::test::insertStaff(db, s);
    // The column is spliced in and the code bound; matching on s.cdauxsan updates only the row
    // just inserted.
    execSql(db, QStringLiteral("update zk740006 set %1 = :c where cdauxsan = :s").arg(column),
            {{QStringLiteral("c"), code}, {QStringLiteral("s"), s.cdauxsan}});
}

// The question some members ask before a change is saved; the change scenario answers Yes when a
// member names it.
const QString changeQuestion = QStringLiteral("Confirma a alteração deste registro?");

// The standard actions under the names some registers give them.
QMap<QString, QString> actionListNames()
{
    // Keyed by the family's names; click() looks up value(action, action), so a name absent here
    // passes unchanged, and the delete action is named through deleteAction instead.
    return {{QStringLiteral("actNovo"), QStringLiteral("actAppend")},
            {QStringLiteral("actAlterar"), QStringLiteral("actEdit")},
            {QStringLiteral("actGravar"), QStringLiteral("actPost")},
            {QStringLiteral("actAtualizar"), QStringLiteral("actRefresh")}};
}

// A collar area register of district 1000 in inquiry 5: its rows, a new one typed in, and the
// bulletins of its category that name an area.
EditingMember collarArea(const char *name, int formTag, std::function<std::unique_ptr<MasterDetailScreen>(qint64)> make,
                         const QString &table, const QString &numberColumn, const QString &category, const QString &usedMessage)
{
    // Collar areas are numbered by numberColumn, not audited and retry a clashing number; they
    // type the same fields as Censitario and fail with the same box as Intercorrencia.
    EditingMember m{name, formTag, std::move(make), table, numberColumn, false, true,
                    [](Database &) {
                        // Inquiry 5 and district 1000 are the ones every stored row and bulletin
                        // of these members is given.
                        vetra::test::logIn(77, QStringLiteral("SUPERVISOR"), QStringLiteral("1000"), QStringLiteral("1000 - REGIONAL"));
                        vetra::framework::session().vNumInca = QStringLiteral("5");
                    },
                    [table, numberColumn](Database &db, int k) {
                        // The table and number column come from the call, so one builder stores
                        // rows for both collar registers; row k is named "A" and k, e.g. "A101".
                        execSql(db, QStringLiteral("insert into %1 (NumInca, NumDistrito, %2, Nome, RG) values (5, 1000, :k, :n, 1)")
                                        .arg(table, numberColumn),
                                {{QStringLiteral("k"), k}, {QStringLiteral("n"), QStringLiteral("A%1").arg(k)}});
                    },
                    [](MasterDetailScreen &s) {
                        // Typed in lower case and read back as "VILA NOVA"; the district is chosen
                        // from the list between the two typed fields.
                        typeInto(s, "dbeNome", QStringLiteral("vila nova"));
                        choose(s, "dblDistrito", QStringLiteral("1000 - D. S. NORTE"));
                        typeInto(s, "dbeRG", QStringLiteral("3"));
                    },
                    "dbeNome", QStringLiteral("VILA NOVA"), done, QStringLiteral("Erro ao tentar gravar.")};
    // The text the screen shows when deleting a row a bulletin still names; it differs between the
    // two collar registers.
    m.inUseMessage = usedMessage;
    // The collar screens name their delete action actDeletar.
    m.deleteAction = "actDeletar";
    // A bulletin of the member's category whose RaioCensitario is the area's number k, as the
    // in-use scenario needs.
    m.use = [category](Database &db, int k) {
        execSql(db, QStringLiteral("insert into zk740041 (numinca, numdistrito, numboletim, catboletim, RaioCensitario) "
                                   "values (5, 1000, :k, :c, :k)"),
                {{QStringLiteral("k"), k}, {QStringLiteral("c"), category}});
    };
    return m;
}

// Built once, on the first call, as a function-local static; test parameters are indexes into it,
// so member() and memberName must read the same order, and inserting an entry moves the indexes of
// all later ones.
const std::vector<EditingMember> &editingMembers()
{
    static const std::vector<EditingMember> list{
        {"Vacina", TfrmVacina::formTag, maker<TfrmVacina>(), QStringLiteral("Vacina"), QStringLiteral("CodVacina"), true,
         false, [](Database &) {},
         [](Database &db, int k) { insertKeyed(db, QStringLiteral("Vacina"), QStringLiteral("CodVacina"), QStringLiteral("Nome"), k, QStringLiteral("V%1").arg(k)); },
         [](MasterDetailScreen &s) { typeInto(s, "dbeNome", QStringLiteral("febre amarela")); }, "dbeNome",
         QStringLiteral("FEBRE AMARELA"), done, {}, {}, {}, false,
         QStringLiteral("A operação não pode ser realizada pois esta vacina já foi aplicada a funcionários!"),
         [](Database &db, int k) {
             // The staff link takes 800 + k as its own key (901 for 101), so each used row gets a
             // link key of its own.
             execSql(db, QStringLiteral("insert into UsuarioVacina (CodUsuarioVacina, cdauxsan, nridedis, CodVacina) values (:u, 5, 1000, :k)"),
                     {{QStringLiteral("u"), 800 + k}, {QStringLiteral("k"), k}});
         }},
        {"Curso", TfrmCurso::formTag, maker<TfrmCurso>(), QStringLiteral("Curso"), QStringLiteral("CodCurso"), true, false,
         [](Database &) {},
         [](Database &db, int k) { insertKeyed(db, QStringLiteral("Curso"), QStringLiteral("CodCurso"), QStringLiteral("Nome"), k, QStringLiteral("C%1").arg(k)); },
         [](MasterDetailScreen &s) { typeInto(s, "dbeNome", QStringLiteral("primeiros socorros")); }, "dbeNome",
         QStringLiteral("PRIMEIROS SOCORROS"), done, {}, {}, {}, false,
         QStringLiteral("A operação não poder realizada pois já ouve participação neste curso!"),
         [](Database &db, int k) {
             // Same shape as the vaccine link: a staff link row with key 800 + k naming course k.
             execSql(db, QStringLiteral("insert into UsuarioCurso (CodUsuarioCurso, cdauxsan, nridedis, CodCurso) values (:u, 5, 1000, :k)"),
                     {{QStringLiteral("u"), 800 + k}, {QStringLiteral("k"), k}});
         }},
        {"Empresa", TfrmEmpresa::formTag, maker<TfrmEmpresa>(), QStringLiteral("Empresa"), QStringLiteral("codEmpresa"), true,
         false, [](Database &) {},
         [](Database &db, int k) { insertKeyed(db, QStringLiteral("Empresa"), QStringLiteral("codEmpresa"), QStringLiteral("razaoSocial"), k, QStringLiteral("E%1").arg(k)); },
         [](MasterDetailScreen &s) { typeInto(s, "dbeRazaoSocial", QStringLiteral("limpa bem ltda")); }, "dbeRazaoSocial",
         QStringLiteral("LIMPA BEM LTDA"), done, {}, {}, changeQuestion, false,
         QStringLiteral("A operação não pode ser realizada pois esta empresa já foi atribuída a funcionários!"),
         [](Database &db, int k) { staffNaming(db, QStringLiteral("Empresa"), k); }},
        {"Cargo", TfrmUsuarioCargo::formTag, maker<TfrmUsuarioCargo>(), QStringLiteral("cargo"), QStringLiteral("CodCargo"), true,
         false, [](Database &) {},
         [](Database &db, int k) { insertKeyed(db, QStringLiteral("cargo"), QStringLiteral("CodCargo"), QStringLiteral("Descricao"), k, QStringLiteral("C%1").arg(k)); },
         [](MasterDetailScreen &s) { typeInto(s, "dbeDescricao", QStringLiteral("AGENTE")); }, "dbeDescricao",
         QStringLiteral("AGENTE"), done, {}, {}, changeQuestion, false,
         QStringLiteral("A operação não pode ser realizada pois este cargo já foi atribuído a funcionários!"),
         [](Database &db, int k) { staffNaming(db, QStringLiteral("Cargo"), k); }},
        {"Vinculo", TfrmUsuarioVinculo::formTag, maker<TfrmUsuarioVinculo>(), QStringLiteral("vinculo"),
         QStringLiteral("CodVinculo"), true, false, [](Database &) {},
         [](Database &db, int k) { insertKeyed(db, QStringLiteral("vinculo"), QStringLiteral("CodVinculo"), QStringLiteral("descricao"), k, QStringLiteral("V%1").arg(k)); },
         [](MasterDetailScreen &s) { typeInto(s, "dbeDescricao", QStringLiteral("EFETIVO")); }, "dbeDescricao",
         QStringLiteral("EFETIVO"), done, {}, {}, changeQuestion, false,
         QStringLiteral("A operação não pode ser realizada pois este vínculo já foi atribuído a funcionários!"),
         [](Database &db, int k) { staffNaming(db, QStringLiteral("Vinculo"), k); }},
        {"TipoLogradouro", TfrmTipoLogradouro::formTag, maker<TfrmTipoLogradouro>(), QStringLiteral("TipoLogradouro"),
         QStringLiteral("CodigoTipoLogradouro"), true, false, [](Database &) {},
         [](Database &db, int k) { insertKeyed(db, QStringLiteral("TipoLogradouro"), QStringLiteral("CodigoTipoLogradouro"), QStringLiteral("TipoLogradouro"), k, QStringLiteral("T%1").arg(k)); },
         [](MasterDetailScreen &s) { typeInto(s, "DBEdit1", QStringLiteral("Viela")); }, "DBEdit1", QStringLiteral("Viela"),
         done},
        {"CadastraLograd", TfrmCadastraLograd::formTag, maker<TfrmCadastraLograd>(), QStringLiteral("zk740046"),
         QStringLiteral("idlograd"), false, true,
         [](Database &) { TfrmCadastraLograd::vLogradouroCadastraLograd.clear(); },
         [](Database &db, int k) { insertKeyed(db, QStringLiteral("zk740046"), QStringLiteral("idlograd"), QStringLiteral("desclograd"), k, QStringLiteral("R%1").arg(k)); },
         [](MasterDetailScreen &s) {
             // A street needs a type, a description and a neighbourhood typed before the save; the
             // description is the field read back.
             typeInto(s, "dbeTipo", QStringLiteral("rua"));
             typeInto(s, "dbeDescricao", QStringLiteral("das flores"));
             typeInto(s, "dbeBairro", QStringLiteral("centro"));
         },
         "dbeDescricao", QStringLiteral("DAS FLORES"), done},
        {"Censitario", TfrmCensitario::formTag, maker<TfrmCensitario>(), QStringLiteral("Censitario"), QStringLiteral("CodCen"),
         false, true,
         [](Database &) {
             // Logs in as a supervisor of district 1000 and sets inquiry 5, so the screen lists
             // the rows insertRow stores for that inquiry.
             vetra::test::logIn(77, QStringLiteral("SUPERVISOR"), QStringLiteral("1000"), QStringLiteral("1000 - REGIONAL"));
             vetra::framework::session().vNumInca = QStringLiteral("5");
         },
         [](Database &db, int k) {
             // Every stored area is in inquiry 5, district 1000, named "A" and k.
             execSql(db, QStringLiteral("insert into Censitario (NumInca, NumDistrito, CodCen, Nome, RG) values (5, 1000, :k, :n, 1)"),
                     {{QStringLiteral("k"), k}, {QStringLiteral("n"), QStringLiteral("A%1").arg(k)}});
         },
         [](MasterDetailScreen &s) {
             // The district is chosen between the two typed fields, as a user of the screen would.
             typeInto(s, "dbeNome", QStringLiteral("vila nova"));
             choose(s, "dblDistrito", QStringLiteral("1000 - D. S. NORTE"));
             typeInto(s, "dbeRg", QStringLiteral("3"));
         },
         "dbeNome", QStringLiteral("VILA NOVA"), done},
        collarArea("CensitarioColeira", 642, maker<TfrmCensitarioColeira>(), QStringLiteral("censitario_coleira"),
                   QStringLiteral("Id_censitario_coleira"), QStringLiteral("CC"),
                   QStringLiteral("Este censitário faz parte de algum boletim, razão pela qual não é possível exclui-lo!")),
        collarArea("TrocaColeira", 643, maker<TfrmTrocaColeira>(), QStringLiteral("troca_coleira"),
                   QStringLiteral("Id_troca_coleira"), QStringLiteral("TC"),
                   QStringLiteral("Este registro já esta sendo utilizado.\rEle não pode ser excluído.")),
        {"Perfil", TfrmPerfil::formTag, maker<TfrmPerfil>(), QStringLiteral("UsuarioGrupo"), QStringLiteral("CodUsuarioGrupo"),
         true, true, [](Database &) {},
         [](Database &db, int k) { vetra::test::insertGroup(db, k, QStringLiteral("G%1").arg(k)); },
         [](MasterDetailScreen &s) { typeInto(s, "dbeNome", QStringLiteral("técnico")); }, "dbeNome",
         QStringLiteral("TÉCNICO"), QStringLiteral("Registro inserido con sucesso!"),
         QStringLiteral("Erro ao processar operação, tente novamente!\rOperação camcelada!"), {}, {}, false,
         QStringLiteral("Este perfil já esta sendo usado por usuário cadastrado!"),
         [](Database &db, int k) { staffNaming(db, QStringLiteral("CodUsuarioGrupo"), k); }},
        {"CadastroQuadra", TfrmCadastroQuadra::formTag, maker<TfrmCadastroQuadra>(), QStringLiteral("zk740008"), {}, true,
         false,
         [](Database &db) {
             // The session district is "0" here, while area 5 of district 1000 is stored for the
             // area the fill types.
             vetra::framework::session().vNridedis = QStringLiteral("0");
             execSql(db, QStringLiteral("insert into zk740030 (nridedis, nrideaab, dsideaab) values (1000, 5, 'VILA NORTE')"));
         },
         [](Database &db, int k) {
             // The block number is k padded to five digits: 101 gives "00101".
             execSql(db, QStringLiteral("insert into zk740008 (nridedis, nrideaab, cdquactm, nrsetctm, nrsetcen, cdzonctm, "
                                        "id_Zk740008_Tipo, id_zk740008_Status, id_zk740008_ciclo_vida_quadra) "
                                        "values (1000, 5, :q, 1, '1', 'ZAP', 1, 1, 2)"),
                     {{QStringLiteral("q"), QStringLiteral("%1").arg(k, 5, 10, QLatin1Char('0'))}});
         },
         [](MasterDetailScreen &s) {
             // Typed-key member: it has no key column, so savedRow finds its row by nrsetcen,
             // which is why the typed field is the census sector and its typed text "310620005".
             choose(s, "dblDistrito", QStringLiteral("1000"));
             typeInto(s, "dbeArea", QStringLiteral("5"));
             typeInto(s, "dbeSetorCTM", QStringLiteral("12"));
             typeInto(s, "dbeSetorCen", QStringLiteral("310620005"));
             choose(s, "dblTipo", QStringLiteral("RESIDENCIAL"));
             choose(s, "dblStatus", QStringLiteral("ATIVO"));
             choose(s, "dblCiclo", QStringLiteral("PLANEJADA"));
             typeInto(s, "dbeQuadra", QStringLiteral("7"));
         },
         "dbeSetorCen", QStringLiteral("310620005"), done, {},
         QStringLiteral("Uma operação de Inserção/Alteração esta pendente, deseja fechar esta janela assim mesmo e "
                        "cancelar a operação pendente?"),
         {}, true},
        {"TipoHistorico", TfrmTipoHistorico::formTag, maker<TfrmTipoHistorico>(), QStringLiteral("TipoHistorico"),
         QStringLiteral("CodTipoHistorico"), true, false, [](Database &) {},
         [](Database &db, int k) {
             // Each stored history type starts with its last-occurrence flag at the value the fill
             // chooses.
             execSql(db, QStringLiteral("insert into TipoHistorico (CodTipoHistorico, Nome, UltimaOcorrencia) values (:k, :n, 'NÃO')"),
                     {{QStringLiteral("k"), k}, {QStringLiteral("n"), QStringLiteral("T%1").arg(k)}});
         },
         [](MasterDetailScreen &s) {
             // The name keeps its case as typed, so typed is "Adotado".
             typeInto(s, "dbeNome", QStringLiteral("Adotado"));
             choose(s, "dbcUltimaOcorrencia", QStringLiteral("NÃO"));
         },
         "dbeNome", QStringLiteral("Adotado"), done, {}, {}, {}, false,
         QStringLiteral("Este registro não pode ser excluído. Ele já foi usado como ocorrência do histórico do animal. "
                        "\rOperação cancelada."),
         [](Database &db, int k) {
             // A history row of one sample whose type is k; the same k also goes into tpocorlaudo.
             execSql(db, QStringLiteral("insert into zk740043 (CodHistorico, codamostra, numboletim, numdistrito, numinca, "
                                        "tpocorlaudo, CodTipoHistorico) values (1, '3A77', 77, 3000, 9, :k, :k)"),
                     {{QStringLiteral("k"), k}});
         },
         "actDeletar"},
        {"CategoriaBorrifacao", TfrmCategoriaBorrifacao::formTag, maker<TfrmCategoriaBorrifacao>(),
         QStringLiteral("Borrifacao_Categoria"), QStringLiteral("id_Borrifacao_Categoria"), true, false, [](Database &) {},
         [](Database &db, int k) {
             // A spraying category is a key and a name, so insertKeyed serves; row k is named "C"
             // and k.
             insertKeyed(db, QStringLiteral("Borrifacao_Categoria"), QStringLiteral("id_Borrifacao_Categoria"), QStringLiteral("nome"), k,
                         QStringLiteral("C%1").arg(k));
         },
         [](MasterDetailScreen &s) { typeInto(s, "dbeNome", QStringLiteral("intradomiciliar")); }, "dbeNome",
         QStringLiteral("INTRADOMICILIAR"), done, {}, {}, {}, true,
         QStringLiteral("O registro não pode ser excluído.\rExiste animal neste grupo."),
         [](Database &db, int k) {
             // A spraying bulletin of operation 1 in district 1000 that names category k.
             execSql(db, QStringLiteral("insert into zk740051 (numbole, num_idto_oper, nridedis, id_Borrifacao_Categoria) "
                                        "values (:k, 1, 1000, :k)"),
                     {{QStringLiteral("k"), k}});
         }},
        // Stamps audit columns of its own names, which the audited scenario does not read.
        {"Intercorrencia", TfrmIntercorrencia::formTag, maker<TfrmIntercorrencia>(), QStringLiteral("intercorrencia"),
         QStringLiteral("id_intercorrencia"), false, false, [](Database &) {},
         [](Database &db, int k) {
             // Stored rows start ATIVO, the status the fill also chooses.
             execSql(db, QStringLiteral("insert into intercorrencia (id_intercorrencia, nome_intercorrencia, status) values (:k, :n, 'ATIVO')"),
                     {{QStringLiteral("k"), k}, {QStringLiteral("n"), QStringLiteral("I%1").arg(k)}});
         },
         [](MasterDetailScreen &s) {
             // The status is chosen from a list after the name is typed.
             typeInto(s, "dbeNomeIntercorrencia", QStringLiteral("chuva"));
             choose(s, "dbcStatus", QStringLiteral("ATIVO"));
         },
         "dbeNomeIntercorrencia", QStringLiteral("CHUVA"), QStringLiteral("Operação realizada com sucesso."),
         QStringLiteral("Erro ao tentar gravar."), {}, {}, false,
         QStringLiteral("O registro não pode ser excluído pois já esta sendo usando em um boletim."),
         [](Database &db, int k) {
             // A spraying bulletin of operation 1, district 1000, naming occurrence k; the
             // bulletin takes number k as well.
             execSql(db, QStringLiteral("insert into zk740051 (numbole, num_idto_oper, nridedis, id_intercorrencia) values (:k, 1, 1000, :k)"),
                     {{QStringLiteral("k"), k}});
         }},
        [] {
            // A laboratory is never deleted from here; a save ends asking whether to type another.
            EditingMember m{"LabParticular", TfrmLabParticular::formTag, maker<TfrmLabParticular>(), QStringLiteral("LabParticular"),
                            QStringLiteral("CodLab"), false, true, [](Database &) {},
                            [](Database &db, int k) {
                                // Laboratory k is named "L" and k.
                                insertKeyed(db, QStringLiteral("LabParticular"), QStringLiteral("CodLab"), QStringLiteral("NomeLab"), k,
                                            QStringLiteral("L%1").arg(k));
                            },
                            [](MasterDetailScreen &s) { typeInto(s, "dbeNome", QStringLiteral("lab vida")); }, "dbeNome",
                            QStringLiteral("LAB VIDA"), QStringLiteral("Deseja continuar cadastrando mais laboratório?")};
            // post(true) answers No to the saved message, so the screen stops asking for more
            // laboratories and the test goes on.
            m.savedAsks = true;
            return m;
        }(),
        [] {
            // Stamps audit columns of its own names; its actions have names of their own.
            EditingMember m{"InformacaoPosResultado", TfrmInformacaoPosResultado::formTag, maker<TfrmInformacaoPosResultado>(),
                            QStringLiteral("informacaoPosResultado"), QStringLiteral("Id_informacaoPosResultado"), false, false,
                            [](Database &) {},
                            [](Database &db, int k) {
                                // A note is stored active, with a fixed description.
                                execSql(db, QStringLiteral("insert into informacaoPosResultado (Id_informacaoPosResultado, Nome, "
                                                           "Descricao, ind_inativo) values (:k, :n, 'D', 'NAO')"),
                                        {{QStringLiteral("k"), k}, {QStringLiteral("n"), QStringLiteral("N%1").arg(k)}});
                            },
                            [](MasterDetailScreen &s) {
                                // Both the name and the description are typed; the name is read
                                // back upper-cased.
                                typeInto(s, "dbeNome", QStringLiteral("reteste"));
                                typeInto(s, "dbeDescricao", QStringLiteral("Refazer o exame"));
                            },
                            "dbeNome", QStringLiteral("RETESTE"), done};
            // The text names exam 9, the Id_exame the use row below stores.
            m.inUseMessage = QStringLiteral("Reste registro está sendo usado na amostra de exame: 9");
            m.use = [](Database &db, int k) {
                // Exam 9 of sample 3A77 names note k.
                execSql(db, QStringLiteral("insert into exame (Id_exame, Codamostra, Numboletim, Numdistrito, Numinca, "
                                           "Id_informacaoPosResultado) values (9, '3A77', 77, 3000, 9, :k)"),
                        {{QStringLiteral("k"), k}});
            };
            // Its delete action is actDelete, and the other standard actions take the list names
            // below.
            m.deleteAction = "actDelete";
            // So Novo, Alterar, Gravar and Atualizar reach actAppend, actEdit, actPost and
            // actRefresh.
            m.actionNames = actionListNames();
            return m;
        }(),
        // A sampling area of district 1000 in inquiry 5; the saved message names its number.
        {"Amostral", TfrmAmostral::formTag, maker<TfrmAmostral>(), QStringLiteral("Amostral"), QStringLiteral("codAmostral"), false,
         true,
         [](Database &) {
             // Same session as the other area registers: supervisor of district 1000, inquiry 5.
             vetra::test::logIn(77, QStringLiteral("SUPERVISOR"), QStringLiteral("1000"), QStringLiteral("1000 - REGIONAL"));
             vetra::framework::session().vNumInca = QStringLiteral("5");
         },
         [](Database &db, int k) {
             // Every stored sampling area is of year 2024, the year the fill types.
             execSql(db, QStringLiteral("insert into Amostral (numinca, numDistrito, codAmostral, nome, ano) values (5, 1000, :k, :n, '2024')"),
                     {{QStringLiteral("k"), k}, {QStringLiteral("n"), QStringLiteral("A%1").arg(k)}});
         },
         [](MasterDetailScreen &s) {
             // The year is typed before the name; the name is the field read back.
             typeInto(s, "dbeAno", QStringLiteral("2024"));
             typeInto(s, "dbeNome", QStringLiteral("vila nova"));
         },
         "dbeNome", QStringLiteral("VILA NOVA"), QStringLiteral("Operação realizada com sucesso! \rO código do amostral é: %1"), {}, {},
         {}, false, QStringLiteral("Este amostral faz parte de algum boletim, razão pela qual não é possível exclui-lo!"),
         [](Database &db, int k) {
             // A bulletin of category AM whose RaioCensitario is k, so area k is in use.
             execSql(db, QStringLiteral("insert into zk740041 (numinca, numdistrito, numboletim, catboletim, RaioCensitario) "
                                        "values (5, 1000, :k, 'AM', :k)"),
                     {{QStringLiteral("k"), k}});
         },
         "actDeletar"},
        // Kit batches: listed on Atualizar, stamped under names of their own, valid from tomorrow on.
        {"LoteExame", TfrmLoteExame::formTag, maker<TfrmLoteExame>(), QStringLiteral("lote_exame"), QStringLiteral("Id_lote_exame"),
         false, true, [](Database &) {},
         [](Database &db, int k) {
             // Batch k is numbered "L" and k (L101 for 101), which the in-use message names.
             execSql(db, QStringLiteral("insert into lote_exame (Id_lote_exame, Numero_lote, Nome_fabricante, Numero_licenca, "
                                        "id_tipo_metodo_exame) values (:k, :n, 'BIO', 'LIC', 1)"),
                     {{QStringLiteral("k"), k}, {QStringLiteral("n"), QStringLiteral("L%1").arg(k)}});
         },
         [](MasterDetailScreen &s) {
             // The method is chosen before the batch number is typed.
             choose(s, "cbbMetodo", QStringLiteral("ELISA"));
             typeInto(s, "bdeLote", QStringLiteral("L-77"));
             // The expiry date is set on the widget directly, not typed, to a date 30 days ahead.
             child<QDateTimeEdit>(&s, QStringLiteral("dtpDataValidade"))->setDate(QDate::currentDate().addDays(30));
             typeInto(s, "dbeNumLicenca", QStringLiteral("123"));
             typeInto(s, "dbeFabricante", QStringLiteral("Bioclin"));
         },
         "bdeLote", QStringLiteral("L-77"), done, {}, {}, {}, true,
         QStringLiteral("O lote número L101 está sendo utilizado.\rO lote não poderá ser excluído."),
         [](Database &db, int k) {
             // Exam 9 names batch k; with k = 101 the screen's refusal names L101, the number the
             // expected text holds.
             execSql(db, QStringLiteral("insert into exame (Id_exame, Codamostra, Numboletim, Numdistrito, Numinca, Id_lote_exame) "
                                        "values (9, '3A77', 77, 3000, 9, :k)"),
                     {{QStringLiteral("k"), k}});
         },
         "actDelete", false, actionListNames()},
        [] {
            // Human case addresses of district 1000 in inquiry 5: typed with a block of the area
            // and a street found by its name.
            EditingMember m{"Raio", TfrmRaio::formTag, maker<TfrmRaio>(), QStringLiteral("Raio"), QStringLiteral("CodRaio"), false,
                            true,
                            [](Database &db) {
                                // Supervisor of district 1000 in inquiry 5, as for the other area
                                // registers.
                                vetra::test::logIn(77, QStringLiteral("SUPERVISOR"), QStringLiteral("1000"),
                                                   QStringLiteral("1000 - REGIONAL"));
                                vetra::framework::session().vNumInca = QStringLiteral("5");
                                // Street 100, "DAS FLORES", with its neighbourhood and postcode
                                // rows, so a search by "FLORES" finds it.
                                execSql(db, QStringLiteral("insert into padrao.LogradouroNome (NUM_LOGR, NUM_SEQU_LOGR, TIP_LOGR, "
                                                           "NOM_LOGR, NOM_FNET_LOGR) values (100, 1, 'RUA', 'DAS FLORES', 'DAS FLORES')"));
                                // Links street 100 to neighbourhood 1.
                                execSql(db, QStringLiteral("insert into padrao.BairroLogradouro (NUM_LOGR, NUM_BAIR) values (100, 1)"));
                                // Gives street 100 a postcode.
                                execSql(db, QStringLiteral("insert into padrao.CEPLogradouro (NUM_LOGR, NUM_CEP) values (100, 30110000)"));
                                // Names neighbourhood 1 "CENTRO", the neighbourhood stored rows
                                // carry.
                                execSql(db, QStringLiteral("insert into padrao.Bairro (NUM_BAIR, NOM_BAIR) values (1, 'CENTRO')"));
                                // Block 00012 of area 101 in district 1000, the block and area the
                                // fill types.
                                execSql(db, QStringLiteral("insert into zk740008 (nridedis, nrideaab, cdquactm) values (1000, 101, '00012')"));
                            },
                            [](Database &db, int k) {
                                // Every stored address is number 10 on street 100 of block 00012,
                                // area 101.
                                execSql(db, QStringLiteral("insert into Raio (numInca, numDistrito, CodRaio, Logradouro, Numero, nrideaab, "
                                                           "numQuart, Bairro, tipoLograd, CodLogr, seqlograd) values (5, 1000, :k, "
                                                           "'RUA X', 10, 101, '00012', 'CENTRO', 'RUA', 100, 1)"),
                                        {{QStringLiteral("k"), k}});
                            },
                            [](MasterDetailScreen &s) {
                                // The area and block are typed before the street, so its search
                                // runs with both in place.
                                typeInto(s, "dbeCodArea", QStringLiteral("101"));
                                typeInto(s, "dbeQuadra", QStringLiteral("12"));
                                typeInto(s, "dbeLogradouro", QStringLiteral("FLORES"));
                                // Return in the street field runs the search that fills the street
                                // in from the name typed.
                                vetra::test::press(child<QLineEdit>(&s, QStringLiteral("dbeLogradouro")), Qt::Key_Return);
                                typeInto(s, "dbeNumero", QStringLiteral("10"));
                            },
                            "dbeNumero", QStringLiteral("10"), {}};
            // post(true) closes the TfrmInformaCodgo dialog that shows a new row's number; the
            // saved message is left empty.
            m.numberInADialog = true;
            // Shown when a bulletin still names the address.
            m.inUseMessage = QStringLiteral("Este raio faz parte de algum boletim, razão pela qual não é possível exclui-lo!");
            // A bulletin of category RH whose RaioCensitario is k.
            m.use = [](Database &db, int k) {
                execSql(db, QStringLiteral("insert into zk740041 (numinca, numdistrito, numboletim, catboletim, RaioCensitario) "
                                           "values (5, 1000, :k, 'RH', :k)"),
                        {{QStringLiteral("k"), k}});
            };
            // Delete runs through actDeletar here too.
            m.deleteAction = "actDeletar";
            return m;
        }(),
        [] {
            // The monthly quotas of inquiry 5: a new month's row is typed with a month and the
            // quotas; a save says nothing. Its rows are of another year than the months typed
            // here, and one is there before the screen opens, which says so when it has none.
            EditingMember m{"Cotas", TfrmCotas::formTag, maker<TfrmCotas>(), QStringLiteral("zk740047"),
                            QStringLiteral("CodigoCota"), true, false,
                            [](Database &db) {
                                // Only inquiry 5's quota rows are shown; the row stored here is of
                                // month 12 of 1999.
                                vetra::framework::session().vNumInca = QStringLiteral("5");
                                // Rows of 1999 keep the months the fill types free, and this row
                                // gives the screen one to show when it opens.
                                execSql(db, QStringLiteral("insert into zk740047 (CodigoCota, numinca, cotames, cotaAno) "
                                                           "values (1, 5, '12', 1999)"));
                            },
                            [](Database &db, int k) {
                                // A month of its own: an inquiry has one row a month.
                                execSql(db, QStringLiteral("insert into zk740047 (CodigoCota, numinca, cotames, cotaAno) "
                                                           "values (:k, 5, :m, 1999)"),
                                        {{QStringLiteral("k"), k}, {QStringLiteral("m"), QString::number(k % 11 + 1)}});
                            },
                            [](MasterDetailScreen &s) {
                                // The first month in the list is chosen, before the quota is
                                // typed.
                                child<QComboBox>(&s, QStringLiteral("cbbMes"))->setCurrentIndex(0);
                                typeInto(s, "dbe1000", QStringLiteral("120"));
                            },
                            "dbe1000", QStringLiteral("120"), {}, QStringLiteral("Erro ao gravar!"),
                            QStringLiteral("Operação de Inserção ou Alteração ainda não foi concluída.\r"
                                           "                Deseja cancelar a operação!")};
            // Cotas names its delete action actDeletar.
            m.deleteAction = "actDeletar";
            return m;
        }(),
        // The field bulletin of inquiry 5, district 1000, shown as the search shows it.
        rightsOnly(
            "AtividadeCampoLeish", TfrmAtividadeCampoLeish::formTag, maker<TfrmAtividadeCampoLeish>(),
            [](Database &) {
                // Same supervisor session as the area registers; showRow below finds bulletin 101
                // of this inquiry and district.
                vetra::test::logIn(77, QStringLiteral("SUPERVISOR"), QStringLiteral("1000"), QStringLiteral("1000 - REGIONAL"));
                // Set after logIn, next to the district it chose.
                vetra::framework::session().vNumInca = QStringLiteral("5");
            },
            [](Database &db, int k) {
                // A field bulletin of category CP numbered k.
                execSql(db, QStringLiteral("insert into zk740041 (numinca, numdistrito, numboletim, catboletim) values (5, 1000, :k, 'CP')"),
                        {{QStringLiteral("k"), k}});
            },
            [](MasterDetailScreen &s) { static_cast<TfrmAtividadeCampoLeish &>(s).showBulletin({5, 1000, 101}); }),
        // The houses of spraying bulletin 57, handed over as the header hands it; the bulletin's
        // form keys the rights.
        rightsOnly(
            "BorrifaItens", 506,
            [](qint64) -> std::unique_ptr<MasterDetailScreen> {
                // Made without Raced, since the stale argument goes unused; the form tag 506 is
                // the one the rights test reads.
                auto screen = std::make_unique<TfrmBorrifaItens>();
                // The bulletin key is handed over before open() shows the screen, as the header
                // does.
                vetra::framework::handOver(screen.get(), vetra::spraying::BulletinKey{57, 4, 3000});
                // The converting return turns the typed unique_ptr into the base pointer the
                // member stores.
                return screen;
            },
            [](Database &db) {
                // Header 57 of operation 4 in district 3000, the one handed over above.
                execSql(db, QStringLiteral("insert into zk740051 (numbole, num_idto_oper, nridedis, areabrg, catbole, numsitu) "
                                           "values (57, 4, 3000, 31, 'DE', 0)"));
            },
            [](Database &db, int k) {
                // A house of bulletin 57 whose sequence is "3A" and k.
                execSql(db, QStringLiteral("insert into zk740052 (seqbole, numbole, num_idto_oper, nridedis, numquat, "
                                           "SituacaoBoletim, motirec) values (:s, 57, 4, 3000, '00012', 1, 0)"),
                        {{QStringLiteral("s"), QStringLiteral("3A%1").arg(k)}});
            }),
        // Spraying bulletin headers of district 3000 in operation 4, found by their number.
        rightsOnly(
            "BorrifaCabecalho", TfrmBorrifaCabecalho::formTag, maker<TfrmBorrifaCabecalho>(), sprayingOperation, sprayingHeader,
            [](MasterDetailScreen &s) { static_cast<TfrmBorrifaCabecalho &>(s).locateBulletin(QStringLiteral("101")); }),
        rightsOnly(
            "CadastroBorrifacao2", TfrmCadastroBorrifacao2::formTag, maker<TfrmCadastroBorrifacao2>(), sprayingOperation,
            sprayingHeader, [](MasterDetailScreen &s) { static_cast<TfrmCadastroBorrifacao2 &>(s).showBulletin(101); }),
        [] {
            // The older private exams: numbered over the rows of theirs in a table they share,
            // asked before closing drops a pending row (No keeps it), actions named bmb*.
            EditingMember m{"ExameParticular", TfrmExameParticular::formTag, maker<TfrmExameParticular>(),
                            QStringLiteral("ExameParticular"), QStringLiteral("CodigoExameParticular"), true, true,
                            [](Database &) {},
                            [](Database &db, int k) {
                                // Private exam k names its owner "P" and k.
                                insertKeyed(db, QStringLiteral("ExameParticular"), QStringLiteral("CodigoExameParticular"),
                                            QStringLiteral("Proprietario"), k, QStringLiteral("P%1").arg(k));
                            },
                            [](MasterDetailScreen &s) { typeInto(s, "dbeProprietario", QStringLiteral("Maria Souza")); },
                            "dbeProprietario", QStringLiteral("Maria Souza"), done, {},
                            QStringLiteral("Operação de Inserção ou Alteração ainda não foi concluida.\r"
                                           "                Deseja continuar a operação!")};
            // The older screen names its actions bmb*, and the delete action bmbDeletar.
            m.deleteAction = "bmbDeletar";
            // Lets click() reach the bmb* actions by the family's names.
            m.actionNames = {{QStringLiteral("actNovo"), QStringLiteral("bmbNovo")},
                             {QStringLiteral("actAlterar"), QStringLiteral("bmbAlterar")},
                             {QStringLiteral("actGravar"), QStringLiteral("bmbGravar")},
                             {QStringLiteral("actAtualizar"), QStringLiteral("bmbAtualizar")}};
            // The lambda is called where the list is built, so the entry is the member it returns.
            return m;
        }(),
    };
    // Returned by reference to the static, so each call sees the same objects.
    return list;
}

// A save the engine refuses whatever the row holds.
void refuseInserts(Database &db, const QString &table)
{
    // Both engines get a trigger named recusa that aborts each insert into the table; PostgreSQL
    // needs a trigger function to raise from, SQLite raises in the trigger itself.
    if (db.engine() == Engine::Postgres) {
        db.execDirect(QStringLiteral("create function recusa() returns trigger language plpgsql as "
                                     "$$ begin raise exception 'recusado'; end $$"));
        // The table name is spliced in; one such trigger can exist at a time, since allowInserts
        // drops it by the same name.
        db.execDirect(QStringLiteral("create trigger recusa before insert on %1 for each row execute function recusa()").arg(table));
    } else {
        // In SQLite raise(abort, ...) ends the statement with that message.
        db.execDirect(QStringLiteral("create trigger recusa before insert on %1 begin select raise(abort, 'recusado'); end").arg(table));
    }
}

// Drops what refuseInserts made, so the same test can save again.
void allowInserts(Database &db, const QString &table)
{
    if (db.engine() == Engine::Postgres) {
        // The trigger goes before its function, since PostgreSQL refuses to drop a function a
        // trigger still uses.
        db.execDirect(QStringLiteral("drop trigger recusa on %1").arg(table));
        db.execDirect(QStringLiteral("drop function recusa()"));
    } else {
        // SQLite names triggers in the schema, so no table is needed.
        db.execDirect(QStringLiteral("drop trigger recusa"));
    }
}

// Every number the save tries is taken: each insert meets a key another row already holds.
void takeEveryNumber(Database &db, const QString &table)
{
    // Every insert into the member's table first inserts 1 again into tomada, whose primary key
    // already holds 1, so each attempt fails with a key clash whatever number it tries; nothing
    // removes this trigger before the database is torn down.
    db.execDirect(QStringLiteral("create table tomada (k INTEGER NOT NULL PRIMARY KEY)"));
    // Seeded so that even the first insert clashes.
    db.execDirect(QStringLiteral("insert into tomada (k) values (1)"));
    if (db.engine() == Engine::Postgres) {
        db.execDirect(QStringLiteral("create function tomada() returns trigger language plpgsql as "
                                     "$$ begin insert into tomada (k) values (1); return new; end $$"));
        // The function returns new, so only the clash in tomada stops the insert.
        db.execDirect(QStringLiteral("create trigger tomada before insert on %1 for each row execute function tomada()").arg(table));
    } else {
        db.execDirect(QStringLiteral("create trigger tomada before insert on %1 begin insert into tomada (k) values (1); end").arg(table));
    }
}

// The parameter is the member's index in editingMembers() and the engine; each test gets its own
// database and screen.
class EditingFamily : public ::testing::TestWithParam<std::tuple<int, Engine>>
{
protected:
    // Creates the database, logs in as supervisor 77 of the central group SUP, then runs the
    // member's prepare, which may log in again or set its own session values over these.
    void SetUp() override
    {
        m_db = vetra::test::TestDatabase::create(std::get<1>(GetParam()));
        vetra::test::logIn(77, QStringLiteral("SUPERVISOR"), QStringLiteral("0"), QStringLiteral("0000 - NEBU CENTRAL / CCZ"),
                           QStringLiteral("SUP"));
        // The recorder exists before prepare and before any screen, so no message goes by
        // unrecorded.
        recorder = std::make_unique<vetra::test::MessageRecorder>();
        member().prepare(db());
    }
    void TearDown() override
    {
        // The screen goes first, while the session and database it was opened against still exist;
        // the database goes last.
        m_screen.reset();
        recorder.reset();
        vetra::test::clearSession();
        m_db.reset();
    }

    // at() throws on an index out of range.
    const EditingMember &member() const { return editingMembers().at(size_t(std::get<0>(GetParam()))); }
    Database &db() { return m_db->db(); }
    // Only CadastroQuadra among the members saving rows has no key column.
    bool numbered() const { return !member().keyColumn.isEmpty(); }

    // Replaces any earlier screen, so calling open again destroys the first; the reference stays
    // valid until the next open or TearDown.
    MasterDetailScreen &open(qint64 stale = 0)
    {
        m_screen = member().make(stale);
        m_screen->show();
        // EXPECT rather than ASSERT: a window not activated fails the test, and the steps go on.
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_screen.get()));
        if (member().opensEmpty)
            click(QStringLiteral("actAtualizar"));
        // After Atualizar, so the row to show is already listed.
        if (member().showRow)
            member().showRow(*m_screen);
        return *m_screen;
    }
    void newRow()
    {
        // Novo first, so fill types into a row in insert.
        click(QStringLiteral("actNovo"));
        member().fill(*m_screen);
    }
    // The standard action of that name, under the member's own name where it has one.
    void click(const QString &action)
    {
        // Falls back to the family's name when the member names no action of its own.
        clickAction(m_screen.get(), member().actionNames.value(action, action));
    }
    // Gravar; goesThrough: the save is expected to commit, so a question it ends with is answered.
    void post(bool goesThrough)
    {
        // Answers are queued before the click because the questions appear during the save.
        if (goesThrough && member().savedAsks)
            recorder->answer(QMessageBox::No);
        // Only a new row's save shows the number dialog; a change's save shows none, and a failed
        // save (goesThrough false) must not expect one.
        if (goesThrough && member().numberInADialog && m_screen->qryPrincipal().state() == State::Insert)
            vetra::test::whenModalShown(
                [](QWidget *dialog) {
                    // The dialog must be the one that shows the number; accepting it lets the save
                    // return.
                    ASSERT_NE(qobject_cast<TfrmInformaCodgo *>(dialog), nullptr);
                    static_cast<QDialog *>(dialog)->accept();
                },
                [] { ADD_FAILURE() << "no dialog showed the new number"; });
        click(QStringLiteral("actGravar"));
    }
    // What a save that went through says; an empty saved message: nothing.
    QStringList said() { return member().savedMessage.isEmpty() ? QStringList{} : QStringList{savedMessage()}; }
    // The message of a save that went through; "%1" in it stands for the highest key.
    QString savedMessage()
    {
        // For Amostral after rows 101 and 102, the message ends with "103".
        const QString &text = member().savedMessage;
        return text.contains(QStringLiteral("%1")) ? text.arg(highestKey()) : text;
    }
    // Reads the widget, not the query, so it shows what the user sees.
    QString typedNow() { return child<QLineEdit>(m_screen.get(), QString::fromLatin1(member().typedField))->text(); }
    // The table name is appended as it stands.
    int rowCount() { return scalar(db(), QStringLiteral("select count(*) from ") + member().table).toInt(); }
    int highestKey()
    {
        // max() of an empty table is null, which toInt turns into 0.
        return scalar(db(), QStringLiteral("select max(%1) from %2").arg(member().keyColumn, member().table)).toInt();
    }
    // The one row the key or, for a typed key, the typed text finds.
    QVariantList savedRow(const QString &columns, int key)
    {
        // Numbered members are found by key; the typed-key member by nrsetcen with its typed text.
        const QString where = numbered() ? member().keyColumn + QStringLiteral(" = :k") : QStringLiteral("nrsetcen = :k");
        const auto rows = vetra::test::rowsOf(db(), QStringLiteral("select %1 from %2 where %3").arg(columns, member().table, where),
                                              {{QStringLiteral("k"), numbered() ? QVariant(key) : QVariant(member().typed)}});
        // More than one row, or none, fails here; rows.value(0) then gives an empty list instead
        // of reading out of range.
        EXPECT_EQ(rows.size(), 1);
        return rows.value(0);
    }
    void expectKeptTyped()
    {
        // The row stays in insert with its text, and the failed save left no transaction open.
        EXPECT_EQ(m_screen->qryPrincipal().state(), State::Insert);
        EXPECT_EQ(typedNow(), member().typed);
        EXPECT_FALSE(db().inTransaction());
    }
    void expectOneFailure()
    {
        // ASSERT, so the index below is never out of range.
        ASSERT_EQ(recorder->entries().size(), 1);
        // An empty failureMessage means the engine's own error goes through as an error box with
        // some text.
        if (member().failureMessage.isEmpty()) {
            EXPECT_EQ(recorder->entries()[0].kind, Kind::Error);
            EXPECT_FALSE(recorder->entries()[0].text.isEmpty());
        } else {
            EXPECT_EQ(recorder->entries()[0].text, member().failureMessage);
        }
    }

    // Public so the tests themselves read and answer through it.
    std::unique_ptr<vetra::test::MessageRecorder> recorder;

protected:
    // The database's own parameters, such as its port for the relay.
    vetra::test::TestDatabase &testDb() { return *m_db; }
    MasterDetailScreen &screen() { return *m_screen; }

private:
    std::unique_ptr<vetra::test::TestDatabase> m_db;
    // Held by the fixture, so open() can replace it and TearDown can destroy it before the
    // database.
    std::unique_ptr<MasterDetailScreen> m_screen;
};

// The members a scenario applies to.
class AuditedMembers : public EditingFamily
{};
// Fixture types of their own, so each instantiation below can filter the members it runs over.
class NumberedMembers : public EditingFamily
{};
// Runs over the members with a form tag above zero.
class MembersWithRights : public EditingFamily
{};
// Runs over the members that name an in-use message.
class MembersWithRowsInUse : public EditingFamily
{};

// The link to the server falls silent with the screen open (PostgreSQL).
class MembersOnALostServer : public EditingFamily
{
protected:
    // The tool bar button of the standard action, clicked through the window.
    void clickThroughWindow(const QString &action)
    {
        // Maps the family's name first, so members with actions of their own are clicked too.
        const QString name = member().actionNames.value(action, action);
        auto *a = screen().findChild<QAction *>(name);
        ASSERT_NE(a, nullptr) << name.toStdString();
        // Clicks the toolbar button instead of triggering the action, so a disabled button fails
        // the test; the first toolbar found is used.
        QWidget *button = screen().findChild<QToolBar *>()->widgetForAction(a);
        ASSERT_NE(button, nullptr) << name.toStdString();
        // The button must be enabled before the click, or the test stops and names the action.
        ASSERT_TRUE(button->isEnabled()) << name.toStdString() << " is disabled";
        vetra::test::click(button);
    }
};

// Atualizar while the server is gone says so once; once it is back, Atualizar in the same window
// lists the rows again and a new row saves.
TEST_P(MembersOnALostServer, OnceTheServerIsBackAtualizarListsTheRowsAndANewRowSaves)
{
    // Stored before the relay exists, so the first Atualizar lists it.
    member().insertRow(db(), 101);
    // A relay in front of the database's port; stop() silences the link and resume() restores it.
    vetra::test::Relay relay(testDb().params().port);
    // Routes the test's connection through the relay for the rest of the test.
    const vetra::test::RelayedConnection relayed(relay, db());
    const vetra::test::ProbedWaits probed;
    open();
    // The first Atualizar goes through the live relay; its count is what the later refresh must
    // match.
    clickThroughWindow(QStringLiteral("actAtualizar"));
    const int listed = screen().qryPrincipal().recordCount();
    const int before = rowCount();
    // Cleared so only what the lost link causes is counted.
    recorder->clear();

    relay.stop();
    clickThroughWindow(QStringLiteral("actAtualizar"));
    // Exactly one message, and the assert prints every recorded text when it fails.
    ASSERT_EQ(recorder->entries().size(), 1) << recorder->texts().join(u'|').toStdString();
    EXPECT_EQ(recorder->entries().first().kind, Kind::Warning);
    // The text names the server of the database in use.
    EXPECT_EQ(recorder->entries().first().text, vetra::db::DbError::connectionLostText(db().serverName()));
    // Losing the server leaves the window open.
    EXPECT_TRUE(screen().isVisible());
    recorder->clear();

    relay.resume();
    clickThroughWindow(QStringLiteral("actAtualizar"));
    // A refresh after resume shows nothing and lists as many rows as before.
    EXPECT_TRUE(recorder->texts().isEmpty()) << recorder->texts().join(u'|').toStdString();
    ASSERT_TRUE(screen().qryPrincipal().isOpen());
    EXPECT_EQ(screen().qryPrincipal().recordCount(), listed);
    newRow();
    // The window that saw the loss still saves a new row, and leaves no transaction open.
    post(true);
    EXPECT_EQ(recorder->texts(), said());
    EXPECT_EQ(rowCount(), before + 1);
    EXPECT_FALSE(db().inTransaction());
}

TEST_P(EditingFamily, ANewRowIsNumberedStampedAndSavedInOneTransaction)
{
    // With 101 and 102 stored, a numbered member's new row must get 103.
    for (int k : {101, 102})
        member().insertRow(db(), k);
    const int before = rowCount();
    MasterDetailScreen &screen = open();
    // One second back from the server's clock, to allow the stamp and the read to fall in the same
    // second.
    const QDateTime start = db().serverNow().addSecs(-1);
    newRow();
    post(true);

    EXPECT_EQ(recorder->texts(), said());
    EXPECT_EQ(rowCount(), before + 1);
    // Zero for the typed-key member, whose row savedRow finds by its typed text instead.
    const int key = numbered() ? 103 : 0;
    if (numbered()) {
        EXPECT_EQ(highestKey(), key);
    }
    if (member().audited) {
        // Read in this column order, so the indexes below are InseridoPor, InseridoEm,
        // ModificadoPor.
        const QVariantList row = savedRow(QStringLiteral("InseridoPor, InseridoEm, ModificadoPor"), key);
        ASSERT_EQ(row.size(), 3);
        EXPECT_EQ(row[0].toInt(), 77);
        // The server's clock, or the workstation's date for the registers that stamp that.
        EXPECT_TRUE(row[1].toDateTime().isValid());
        // Compared with the start of start's day, since some registers stamp the date alone.
        EXPECT_GE(row[1].toDateTime(), QDateTime(start.date(), QTime(0, 0)));
        // A new row has no modifier yet.
        EXPECT_TRUE(row[2].isNull());
    } else {
        // Only checks that exactly one row has the new key.
        savedRow(member().keyColumn, key);
    }
    // The save leaves the screen browsing, with nothing queued and no open transaction.
    EXPECT_EQ(screen.qryPrincipal().state(), State::Browse);
    EXPECT_FALSE(screen.qryPrincipal().hasPendingUpdates());
    EXPECT_FALSE(db().inTransaction());
}

TEST_P(AuditedMembers, AChangeStampsWhoAndWhen)
{
    // Only row 101, so a member without a key has one row to change.
    member().insertRow(db(), 101);
    MasterDetailScreen &screen = open();
    // A member without a key must list exactly that one row, since it cannot be located by key.
    ASSERT_TRUE(numbered() || screen.qryPrincipal().recordCount() == 1);
    if (numbered()) {
        ASSERT_TRUE(screen.qryPrincipal().locate(member().keyColumn, 101));
    }
    // Alterar changes nothing typed; the save must still stamp the row.
    click(QStringLiteral("actAlterar"));
    ASSERT_EQ(screen.qryPrincipal().state(), State::Edit);
    // Queued before Gravar, which asks it.
    if (!member().changeQuestion.isEmpty())
        recorder->answer(QMessageBox::Yes);
    post(true);

    EXPECT_TRUE(recorder->texts(Kind::Error).isEmpty());
    // "1 = 1" reads the typed-key member's only row.
    const QString where = numbered() ? member().keyColumn + QStringLiteral(" = 101") : QStringLiteral("1 = 1");
    const auto rows = vetra::test::rowsOf(
        db(), QStringLiteral("select ModificadoPor, ModificadoEm, InseridoPor from %1 where %2").arg(member().table, where));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].toInt(), 77);
    EXPECT_TRUE(rows[0][1].toDateTime().isValid());
    // InseridoPor stays null because insertRow never set it.
    EXPECT_TRUE(rows[0][2].isNull()) << "a change leaves the insert's columns alone";
    EXPECT_EQ(screen.qryPrincipal().state(), State::Browse);
    EXPECT_FALSE(db().inTransaction());
}

// Excluir during an alteration, answered No (or Cancel), leaves the alteration as it was, with
// what was typed.
class SayingNo : public vetra::ui::MessageService
{
public:
    // Installs itself as the message service at once and keeps the one it replaced.
    SayingNo()
        : m_previous(vetra::ui::setMessageService(this))
    {
    }
    // Puts the previous service back, so a scope around a click limits the answers to that click.
    ~SayingNo() override { vetra::ui::setMessageService(m_previous); }
    SayingNo(const SayingNo &) = delete;
    SayingNo &operator=(const SayingNo &) = delete;
    // Counts each question answered No or Cancel.
    int questions = 0;

protected:
    // A box offering No gets No; one offering only Cancel gets Cancel; anything else is answered
    // Ok.
    Button present(const Message &message) override
    {
        for (Button no : {QMessageBox::No, QMessageBox::Cancel}) {
            if (message.buttons.testFlag(no)) {
                ++questions;
                return no;
            }
        }
        return QMessageBox::Ok;
    }

private:
    vetra::ui::MessageService *m_previous;
};

TEST_P(MembersWithRowsInUse, NoToTheDeleteQuestionKeepsTheAlterationTyped)
{
    // Row 101, located when the member is numbered; otherwise the screen is on its first row.
    member().insertRow(db(), 101);
    MasterDetailScreen &screen = open();
    if (numbered()) {
        ASSERT_TRUE(screen.qryPrincipal().locate(member().keyColumn, 101));
    }
    click(QStringLiteral("actAlterar"));
    ASSERT_EQ(screen.qryPrincipal().state(), State::Edit);
    auto *typed = child<QLineEdit>(&screen, QString::fromLatin1(member().typedField));
    ASSERT_NE(typed, nullptr);
    // Types the member's typed text into the row being altered.
    vetra::test::type(typed, member().typed);
    // Taken after typing, as the screen shows it.
    const QString typedText = typedNow();
    {
        // Within this scope every question gets No or Cancel, so the delete question is refused.
        const SayingNo no;
        click(QString::fromLatin1(member().deleteAction));
    }
    // Still in edit, with the typed text kept.
    EXPECT_EQ(screen.qryPrincipal().state(), State::Edit);
    EXPECT_EQ(typedNow(), typedText);
}

// The engine refuses the save: nothing is written, the transaction is gone, the typed row is
// back in insert to correct and save again.
TEST_P(EditingFamily, ARefusedSaveRollsBackAndKeepsTheTypedRow)
{
    // Counted before the screen opens, and nothing in this test stores a row first.
    const int before = rowCount();
    open();
    // After the screen opens, so listing is not affected; only the save meets the trigger.
    refuseInserts(db(), member().table);
    newRow();
    // post(false): no answer is queued for a save expected to fail.
    post(false);

    expectOneFailure();
    expectKeptTyped();
    EXPECT_EQ(rowCount(), before);

    // Once the trigger is dropped, saving the same kept row goes through.
    allowInserts(db(), member().table);
    // Clears the failure box so only the second save's message is compared.
    recorder->clear();
    post(true);
    EXPECT_EQ(recorder->texts(), said());
    EXPECT_EQ(rowCount(), before + 1);
}

// Another workstation saved the number this one read: a member that retries takes the next free
// one, any other reports the clash and keeps the row for a second Gravar with a fresh number.
TEST_P(NumberedMembers, ANumberTakenMeanwhileIsRetriedOrReported)
{
    // Rows 101 to 103; a fresh number would be 104.
    for (int k : {101, 102, 103})
        member().insertRow(db(), k);
    // The screen's first newKey() answers 101, a number another row already holds.
    MasterDetailScreen &screen = open(101);
    newRow();
    // A member that retries is expected to commit on the first Gravar.
    post(member().retries);
    if (member().retries) {
        EXPECT_EQ(recorder->texts(), said());
        // It moved on from 101 to the next free number, 104.
        EXPECT_EQ(highestKey(), 104);
        EXPECT_EQ(screen.qryPrincipal().state(), State::Browse);
    } else {
        expectOneFailure();
        expectKeptTyped();
        // The failed save stored nothing, so 103 is still the highest.
        EXPECT_EQ(highestKey(), 103);
        recorder->clear();
        // The stale number was used up on the first try, so the second Gravar gets 104.
        post(true);
        EXPECT_EQ(recorder->texts(), said());
        EXPECT_EQ(highestKey(), 104);
    }
    EXPECT_FALSE(db().inTransaction());
}

// Every number clashes: the retries are bounded, and the save gives up as any failed save does.
TEST_P(NumberedMembers, EveryNumberTakenEndsAsAFailedSave)
{
    // Counted before the trigger, which stays until the database goes.
    const int before = rowCount();
    open();
    // After open, so only the save's inserts clash.
    takeEveryNumber(db(), member().table);
    newRow();
    // Whether a member retries or not, the save must end with one failure and the row kept.
    post(false);
    expectOneFailure();
    expectKeptTyped();
    EXPECT_EQ(rowCount(), before);
}

TEST_P(EditingFamily, ClosingWithAPendingRowAsksOnlyWhereTheMemberDoes)
{
    // A pending new row, never saved, must not reach the table however the close ends.
    const int before = rowCount();
    MasterDetailScreen &screen = open();
    newRow();
    const QString &question = member().closeQuestion;
    if (!question.isEmpty()) {
        // No keeps the window and the row; then Yes is queued for the second close.
        recorder->answer(QMessageBox::No);
        // reject() is the close path the question hangs on.
        screen.reject();
        EXPECT_TRUE(screen.isVisible());
        EXPECT_EQ(screen.qryPrincipal().state(), State::Insert);
        EXPECT_EQ(typedNow(), member().typed);
        recorder->answer(QMessageBox::Yes);
    }
    // Members without a question close at the first reject.
    screen.reject();
    EXPECT_FALSE(screen.isVisible());
    // A member with a question is asked twice, once per close; the others are asked nothing.
    EXPECT_EQ(recorder->texts(), question.isEmpty() ? QStringList{} : QStringList({question, question}));
    // Closing drops the pending row, leaving the query out of edit.
    EXPECT_FALSE(screen.qryPrincipal().isEditing());
    EXPECT_EQ(rowCount(), before);
}

// Each "NAO" in the group's row for the form turns its action off; a group without a row for the
// form keeps them all.
TEST_P(MembersWithRights, TheGroupsRightsOnTheFormGateTheActions)
{
    // One stored row, so each screen opens with a row and delete can be judged.
    member().insertRow(db(), 101);
    struct Case
    {
        int group;
        // A null entry stores no rights row, so the group has none for the form.
        const char *inserir; // nullptr: no row for the form
        const char *alterar;
        const char *excluir;
    };
    // Group 40 may only change, 41 may not change, 42 has no row: every action stays on.
    const Case cases[] = {{40, "NAO", "SIM", "NAO"}, {41, "SIM", "NAO", "SIM"}, {42, nullptr, nullptr, nullptr}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.group);
        // Each case has a group of its own, so rights rows never mix.
        vetra::test::insertGroup(db(), c.group, QStringLiteral("GRUPO %1").arg(c.group));
        if (c.inserir)
            vetra::test::insertRights(db(), c.group, member().formTag, QString::fromLatin1(c.inserir),
                                      QString::fromLatin1(c.alterar), QString::fromLatin1(c.excluir));
        // Set before each open; each open builds a new screen under this group.
        vetra::framework::session().vCodUsuarioGrupo = QString::number(c.group);
        MasterDetailScreen &screen = open();
        ASSERT_FALSE(screen.qryPrincipal().isEmpty());
        // Only "NAO" turns an action off; a missing row keeps it on.
        const auto allowed = [](const char *flag) { return !flag || qstrcmp(flag, "NAO") != 0; };
        using Action = vetra::ui::DatasetActions::Action;
        const vetra::ui::DatasetActions &a = screen.datasetActions();
        EXPECT_EQ(a.action(Action::New)->isEnabled(), allowed(c.inserir));
        EXPECT_EQ(a.action(Action::Edit)->isEnabled(), allowed(c.alterar));
        EXPECT_EQ(a.action(Action::Delete)->isEnabled(), allowed(c.excluir));
        // Refresh is never gated.
        EXPECT_TRUE(a.action(Action::Refresh)->isEnabled());
    }
}

// A row another table still names stays; one nobody names goes.
TEST_P(MembersWithRowsInUse, ARowStillInUseIsNotDeleted)
{
    // Two rows; only 101 is named by another table.
    member().insertRow(db(), 101);
    member().insertRow(db(), 102);
    member().use(db(), 101);
    MasterDetailScreen &screen = open();
    ASSERT_TRUE(screen.qryPrincipal().locate(member().keyColumn, 101));
    // Clicks the delete action by its member name directly, since the map is for the family's
    // names only.
    clickAction(&screen, QString::fromLatin1(member().deleteAction));
    // The refusal is the only message; no question came before it.
    EXPECT_EQ(recorder->texts(), QStringList{member().inUseMessage});
    EXPECT_EQ(scalar(db(), QStringLiteral("select count(*) from %1 where %2 = 101").arg(member().table, member().keyColumn)).toInt(), 1);

    recorder->clear();
    // Row 102 is free, so Yes to the question deletes it.
    ASSERT_TRUE(screen.qryPrincipal().locate(member().keyColumn, 102));
    recorder->answer(QMessageBox::Yes);
    clickAction(&screen, QString::fromLatin1(member().deleteAction));
    // Exactly one question comes before deleting.
    EXPECT_EQ(recorder->texts(Kind::Question).size(), 1) << "asked before deleting";
    EXPECT_EQ(scalar(db(), QStringLiteral("select count(*) from %1 where %2 = 102").arg(member().table, member().keyColumn)).toInt(), 0);
    EXPECT_TRUE(recorder->texts(Kind::Error).isEmpty());
}

// The member's name and the engine, e.g. "Vacina_Sqlite".
std::string memberName(const ::testing::TestParamInfo<std::tuple<int, Engine>> &info)
{
    return std::string(editingMembers().at(size_t(std::get<0>(info.param))).name)
        + (std::get<1>(info.param) == Engine::Sqlite ? "_Sqlite" : "_Postgres");
}

// The indexes of the members for which applies is true.
std::vector<int> membersWhere(const std::function<bool(const EditingMember &)> &applies)
{
    // Indexes, not members, are the parameters, so member() finds them again in the same list.
    std::vector<int> indexes;
    for (size_t i = 0; i < editingMembers().size(); ++i) {
        if (applies(editingMembers()[i]))
            indexes.push_back(int(i));
    }
    return indexes;
}

auto over(const std::function<bool(const EditingMember &)> &applies)
{
    // Each chosen member runs on every engine allEngines() gives.
    return ::testing::Combine(::testing::ValuesIn(membersWhere(applies)), vetra::test::allEngines());
}

// Every member but those of rights only runs the general scenarios.
INSTANTIATE_TEST_SUITE_P(Members, EditingFamily, over([](const EditingMember &m) { return !m.rightsOnly; }), memberName);
// Only PostgreSQL: the relay stands in front of a server's port.
INSTANTIATE_TEST_SUITE_P(Members, MembersOnALostServer,
                         ::testing::Combine(::testing::ValuesIn(membersWhere([](const EditingMember &m) { return !m.rightsOnly; })),
                                            ::testing::Values(Engine::Postgres)),
                         memberName);
// Only audited members have the stamp columns the change test reads.
INSTANTIATE_TEST_SUITE_P(Members, AuditedMembers, over([](const EditingMember &m) { return m.audited; }), memberName);
// Only members with a key column are numbered by the save.
INSTANTIATE_TEST_SUITE_P(Members, NumberedMembers, over([](const EditingMember &m) { return !m.keyColumn.isEmpty(); }), memberName);
// The rights scenario takes members with a form tag above zero, those of rights only included.
INSTANTIATE_TEST_SUITE_P(Members, MembersWithRights, over([](const EditingMember &m) { return m.formTag > 0; }), memberName);
// A member without an in-use message is never tried for deletion.
INSTANTIATE_TEST_SUITE_P(Members, MembersWithRowsInUse, over([](const EditingMember &m) { return !m.inUseMessage.isEmpty(); }),
                         memberName);

} // namespace
