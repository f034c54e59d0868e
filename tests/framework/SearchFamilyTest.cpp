// The search family, once for every member: each filter kind and way of matching, typed "%" and
// "_" standing for themselves, the refused code, a search that finds nothing, and the row handed
// back. On both engines, since every search is SQL.

#include "support/FocusedForRetype.h"
#include "support/Keyboard.h"
#include "support/Relay.h"
#include "support/StaffFixture.h"

#include "canine_survey/bulletin/TfrmPesq_AtividadeCampoLeish.h"
#include "canine_survey/search/TfrmPesquisaGeral_4.h"
#include "collars/batches/TfrmRegistroColeiraPesquisa.h"
#include "collars/distribution/TfrmDistColeiraEquipePesq.h"
#include "lab_intake/kits/TfrmLoteExamePesquisa.h"
#include "lab_intake/lookups/TfrmConsulta.h"
#include "lab_intake/lookups/TfrmVerificaBoletim.h"
#include "lab_results/private_exams/TfrmExameParticularConsulta.h"
#include "lab_results/private_exams/TfrmLocalizaLogradouro.h"
#include "larval/archiving/CampaignPicker.h"
#include "framework/SearchScreen.h"
#include "framework/Session.h"
#include "lab_results/private_exams/TfrmExParticular.h"
#include "lab_results/private_exams/TfrmExParticularLocaliza.h"
#include "platform/db/MainConnection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/ui/DatasetActions.h"
#include "platform/ui/MessageService.h"
#include "registers/streets/TfrmCadastraLograd.h"
#include "registers/streets/TfrmCadastraLogradConsulta.h"
#include "registers/streets/TfrmPesquisaLograd.h"
#include "registers/streets/TfrmPesquisaLogradouro.h"
#include "registers/streets/TfrmPesquisalogradpadrao.h"
#include "registers/streets/TfrmRelacaoLograd.h"
#include "registers/streets/TfrmTipoLogradouro.h"
#include "registers/streets/TfrmTipoLogradouroConsulta.h"
#include "registers/territory/TfrmCadastroQuadra_Localizar.h"
#include "shell/catalogues/TfrmEmpresa.h"
#include "shell/catalogues/TfrmEmpresaConsulta.h"
#include "shell/catalogues/TfrmUsuarioCargo.h"
#include "shell/catalogues/TfrmUsuarioCargoConsulta.h"
#include "shell/catalogues/TfrmUsuarioVinculo.h"
#include "shell/catalogues/TfrmUsuarioVinculoConsulta.h"
#include "shell/staff/TfrmPesquisaUsuario.h"
#include "shell/staff/TfrmUsuario.h"
#include "shell/staff/TfrmUsuarioConsulta.h"
#include "spraying/bulletin/TfrmBorrifaCabecalhoPesquisa.h"
#include "spraying/oldersearch/TfrmBorrifacaoPesquisa.h"
#include "spraying/picker/TfrmCadastroBorrifacao2Pesq.h"
#include "spraying/picker/TfrmCadastroBorrifacao2PesqCodigo.h"
#include "spraying/search/TfrmBirrifacaoPesquisa3.h"
#include "spraying/catalogues/TfrmConsultaBorrifacaoCategoria.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <functional>

using vetra::framework::SearchCondition;
using vetra::framework::SearchField;
using vetra::framework::SearchKind;
using vetra::framework::SearchMatch;
using vetra::framework::SearchScreen;
using vetra::test::execSql;
using vetra::test::typeText;
using Kind = vetra::ui::MessageService::Kind;

namespace {

// A search and the register it searches, the search going first.
struct Opened
{
    // Null for a search opened alone. Declared before search, so it is destroyed after it, and a
    // search built from the owner never outlives it.
    std::unique_ptr<QWidget> owner;
    std::unique_ptr<SearchScreen> search;
};

// The rows a member is tried on: one per code, with its text.
using Rows = QList<std::pair<int, QString>>;

// One member of the family, as the table-driven tests read it. Each test loops over
// searchMembers() and skips the cases a member's flags rule out.
struct SearchMember
{
    // Shown in SCOPED_TRACE, so a failure names the member.
    const char *name;
    // Replaces the rows the member searches.
    std::function<void(vetra::db::Database &, const Rows &)> seed;
    // Called for each case, so every case starts from a new window.
    std::function<Opened()> open;
    // Object name of the push button that searchFor() clicks.
    const char *searchButton;
    // The column of results() that holds the code.
    const char *codeColumn;
    // Captions of the fields, and the ways each offers (one: fixed).
    QString codeField;
    // Ways the code field offers. The refusal test tries the first of them, and an empty codeField
    // makes the code tests skip the member.
    QList<SearchMatch> codeMatches;
    // The text field's caption. Every member has one, because the text, nothing-found, hand-back
    // and lost-server tests all search on it.
    QString textField;
    // The first way listed is the one used by the tests that do not loop over ways.
    QList<SearchMatch> textMatches;
    // A code that is not a whole number: the message, or nothing said.
    bool refusalSaysSo;
    // What the search leaves when it finds nothing: its empty list, or the register's full list
    // after "Nenhum registro encontrado!".
    bool nothingFoundListsAll;
    // A grid to choose from; the hand-back holds the code column when the search has a query of
    // its own.
    bool chooses;
    // When true, a refused code leaves the search's list empty rather than the register's rows,
    // and the hand-back is checked for the code column.
    bool ownQuery;
    // What the search says when a field or a way is left unchosen; nothing by default.
    const char *unchosenSays = nullptr;
    // The member's own words for a refused code, in place of the family's.
    const char *refusalSays = nullptr;
    // Said when a search finds nothing and its list stays empty; nothing by default.
    const char *nothingFoundSays = nullptr;
    // How a refused code is said, where not as information.
    Kind refusalAs = Kind::Info;
    // An empty code is refused before the search with these words, in place of the refusal's.
    const char *emptyCodeSays = nullptr;
    // The code's text drops letters as they are typed.
    bool codeDropsLetters = false;
    // The member runs a search of its own instead of the family's, refusal included.
    bool ownSearch = false;
    // The member's own error for a search the server did not answer, in place of the lost server.
    const char *lostServerSays = nullptr;
};

// What a search that finds nothing says, where its list stays empty.
QStringList saidOnNothing(const SearchMember &m)
{
    // An empty list when the member says nothing, so the comparison also proves that no message
    // was raised.
    return m.nothingFoundSays ? QStringList{QString::fromUtf8(m.nothingFoundSays)} : QStringList{};
}

// Opens the roles that match, as a records function would: the test may hold the statement.
void openRoles(vetra::db::Query &q, const SearchCondition &condition)
{
    // Closed and cleared first because the same query is reopened at every search.
    q.close();
    q.clear();
    // "where 1=1" lets the condition always be appended with "and", whether or not other terms
    // come before it.
    q.add(QStringLiteral("select CodCargo, Descricao from cargo where 1=1"));
    if (!condition.isEmpty())
        q.add(QStringLiteral("and ") + condition.text());
    q.add(QStringLiteral("order by CodCargo"));
    // Binding comes after the statement text is complete and before open(), so every parameter
    // named in the condition already exists.
    condition.bindTo(q);
    q.open();
}

// A search whose rows a records function opens, with a note the function is not given: a
// field-less filter puts no condition and never holds the search up.
class RoleRecordsSearch : public SearchScreen
{
public:
    // The records function gets the query and the filters' condition. It logs the condition, then
    // opens the roles.
    RoleRecordsSearch()
        : SearchScreen(RecordsRows{QStringLiteral("Vetra_ZPDR"), [this](vetra::db::Query &q, const SearchCondition &c) {
                                       // Logged before the query opens, so the size of conditions
                                       // counts the calls to the function. A refusal is shown by
                                       // this count not growing.
                                       conditions << c.text();
                                       openRoles(q, c);
                                   }})
    {
        // The match is nullopt, so the way comes from cbbForma, except for Código, which is fixed
        // to Whole and ignores the list.
        addFilter({.text = {QStringLiteral("edtTexto"), QStringLiteral("Texto")},
                   .fields = {{QStringLiteral("Código"), QStringLiteral("CodCargo"), SearchKind::Number, SearchMatch::Whole},
                              {QStringLiteral("Descrição"), QStringLiteral("Descricao")}},
                   .fieldList = {QStringLiteral("cbbCampo"), QStringLiteral("Campo")},
                   .match = std::nullopt,
                   .matchList = {QStringLiteral("cbbForma"), QStringLiteral("Forma")}});
        // A filter with no fields: what is typed in it adds no condition and does not stop the
        // search.
        addFilter({.text = {QStringLiteral("edtNota"), QStringLiteral("Nota")}});
        addSearchButton(QStringLiteral("bmpPesquisar"), QStringLiteral("&Pesquisar"));
        addGrid(QStringLiteral("dbgCargos"), {{QStringLiteral("CodCargo"), QStringLiteral("Código")},
                                              {QStringLiteral("Descricao"), QStringLiteral("Descrição")}});
        addChooseButton(QStringLiteral("bitOk"), QStringLiteral("&OK"));
        // The chosen row is handed back by its CodCargo.
        setHandBack({QStringLiteral("CodCargo")});
    }
    // The condition of every opening, as the records function got it.
    QStringList conditions;
};

// Builds the register first and the search from it. Moving the unique_ptr into Opened does not
// move the register, so the search's reference to it stays valid.
template <typename Owner, typename Search>
std::function<Opened()> over()
{
    return [] {
        Opened o;
        auto owner = std::make_unique<Owner>();
        o.search = std::make_unique<Search>(*owner);
        o.owner = std::move(owner);
        return o;
    };
}

// The optional prepare step runs on the new search before it is returned. Such a member has no
// owner.
template <typename Search>
std::function<Opened()> alone(std::function<void(Search &)> prepare = {})
{
    return [prepare] {
        auto search = std::make_unique<Search>();
        if (prepare)
            prepare(*search);
        return Opened{nullptr, std::move(search)};
    };
}

// Gives a seed that empties the table and then inserts one row per pair, binding the code as :c
// and the text as :t.
std::function<void(vetra::db::Database &, const Rows &)> rowsOf(const QString &table, const QString &insert,
                                                                  const QVariantMap &fixed = {})
{
    return [table, insert, fixed](vetra::db::Database &db, const Rows &rows) {
        execSql(db, QStringLiteral("delete from ") + table);
        for (const auto &[code, text] : rows) {
            // The fixed values are copied for each row, so extra parameters such as :i are bound
            // in every insert.
            QVariantMap values = fixed;
            values.insert(QStringLiteral("c"), code);
            values.insert(QStringLiteral("t"), text);
            execSql(db, insert, values);
        }
    };
}

// AnyPart comes first, so members offering all ways are searched AnyPart wherever a test takes the
// first way.
const QList<SearchMatch> allWays{SearchMatch::AnyPart, SearchMatch::Whole, SearchMatch::Start};

// Used both as the refusal message and as the nothing-found message of the collar-team search.
const char *const collarTeamNotFound = "Equipe/usuário não encontrada.\rVerifique no cadastro de usuário e tente novamente.";

// Built once, on first use. The positional entries follow the field order of SearchMember, from
// name through nothingFoundSays. {} stands for a member with no code field, and the later defaults
// are set in a lambda.
const QList<SearchMember> &searchMembers()
{
    static const QList<SearchMember> list{
        {"vinculo", rowsOf(QStringLiteral("vinculo"), QStringLiteral("insert into vinculo (CodVinculo, descricao) values (:c, :t)")),
         over<TfrmUsuarioVinculo, TfrmUsuarioVinculoConsulta>(), "bmpLocalizar", "CodVinculo", QStringLiteral("Por Código"),
         allWays, QStringLiteral("Por Descrição"), allWays, true, false, true, false},
        {"cargo", rowsOf(QStringLiteral("cargo"), QStringLiteral("insert into cargo (CodCargo, Descricao) values (:c, :t)")),
         over<TfrmUsuarioCargo, TfrmUsuarioCargoConsulta>(), "bmpLocalizar", "CodCargo", QStringLiteral("Por Código"), allWays,
         QStringLiteral("Por Descrição"), allWays, true, false, true, false},
        {"empresa", rowsOf(QStringLiteral("Empresa"), QStringLiteral("insert into Empresa (codEmpresa, RazaoSocial) values (:c, :t)")),
         over<TfrmEmpresa, TfrmEmpresaConsulta>(), "bmpLocalizar", "codEmpresa", QStringLiteral("Código"), allWays,
         QStringLiteral("Razão Social"), allWays, true, false, true, false},
        {"usuario", rowsOf(QStringLiteral("zk740006"),
                           QStringLiteral("insert into zk740006 (cdauxsan, nridedis, nmauxsan, Nome, Controle) values (:c, 1000, :t, :t, 'A')")),
         over<TfrmUsuario, TfrmUsuarioConsulta>(), "bmpLocalizar", "cdauxsan", QStringLiteral("Código"), {SearchMatch::AnyPart},
         QStringLiteral("Nome"), {SearchMatch::AnyPart}, false, false, true, false},
        {"pesquisa usuario", rowsOf(QStringLiteral("zk740006"),
                                    QStringLiteral("insert into zk740006 (cdauxsan, nridedis, nmauxsan, Nome, Controle) values (:c, 1000, :t, :t, 'A')")),
         alone<TfrmPesquisaUsuario>([](TfrmPesquisaUsuario &s) { s.setTag(1); }), "bmpPesquisar", "cdauxsan",
         QStringLiteral("Código"), {SearchMatch::Whole}, QStringLiteral("Nome"), {SearchMatch::AnyPart}, true, false, true, true},
        {"logradouro auxiliar", rowsOf(QStringLiteral("zk740046"), QStringLiteral("insert into zk740046 (idlograd, tipolograd, desclograd, bairrolograd) values (:c, 'RUA', :t, 'CENTRO')")),
         over<TfrmCadastraLograd, TfrmCadastraLogradConsulta>(), "bmpOK", "idlograd", {}, {}, QStringLiteral("LOGRADOURO"),
         {SearchMatch::AnyPart}, false, true, false, false, "Falta selecionar alguma opção!"},
        {"tipo de logradouro", rowsOf(QStringLiteral("TipoLogradouro"), QStringLiteral("insert into TipoLogradouro (CodigoTipoLogradouro, TipoLogradouro) values (:c, :t)")),
         over<TfrmTipoLogradouro, TfrmTipoLogradouroConsulta>(), "bmpLocalizar", "CodigoTipoLogradouro", {}, {},
         QStringLiteral("Tipo Logradouro"), {SearchMatch::AnyPart}, false, false, true, false},
        {"quadra", rowsOf(QStringLiteral("zk740008"), QStringLiteral("insert into zk740008 (nridedis, nrideaab, nrsetctm, cdquactm) values (1000, :c, :c, :t)")),
         alone<TfrmCadastroQuadra_Localizar>(), "BitBtn1", "nrideaab", QStringLiteral("Setor CTM"), {SearchMatch::Whole},
         QStringLiteral("Nº quadra"), {SearchMatch::Whole}, false, false, true, true},
        {"exame particular",
         [](vetra::db::Database &db, const Rows &rows) {
             // The register lists the exams of the session's inquiry.
             rowsOf(QStringLiteral("ExameParticular"),
                    QStringLiteral("insert into ExameParticular (CodExPar, numinca, nridedis, NomeProprietario) values (:c, :i, 0, :t)"),
                    {{QStringLiteral("i"), vetra::framework::session().vNumInca.toInt()}})(db, rows);
         },
         over<TfrmExParticular, TfrmExParticularLocaliza>(), "bmbLocalizar", "CodExPar", QStringLiteral("Por Código"), allWays,
         QStringLiteral("Nome do Proprietário"), allWays, false, false, true, false},
        {"lote de coleira", rowsOf(QStringLiteral("coleira_lote"), QStringLiteral("insert into coleira_lote (Id_Coleira_Lote, Numero_Lote, Fabricante, Qt_Coleira_recebida) values (:c, :t, 'SCALIBOR', 10)")),
         alone<TfrmRegistroColeiraPesquisa>(), "bmpPesquisar", "Id_Coleira_Lote", {}, {}, QStringLiteral("Número do lote"),
         {SearchMatch::AnyPart}, false, false, true, true, "Selecione um campo de pesquisa."},
        {"cargo por registros", rowsOf(QStringLiteral("cargo"), QStringLiteral("insert into cargo (CodCargo, Descricao) values (:c, :t)")),
         alone<RoleRecordsSearch>(), "bmpPesquisar", "CodCargo", QStringLiteral("Código"), {SearchMatch::Whole},
         QStringLiteral("Descrição"), allWays, true, false, true, true},
        [] {
            // A lambda is used because ownSearch lies beyond the positional fields. The same text
            // serves as unchosenSays and as refusalSays.
            SearchMember m{"categoria de borrifação", rowsOf(QStringLiteral("Borrifacao_Categoria"), QStringLiteral("insert into Borrifacao_Categoria (id_Borrifacao_Categoria, nome) values (:c, :t)")),
                           alone<TfrmConsultaBorrifacaoCategoria>(), "bmpLocalizar", "id_Borrifacao_Categoria", QStringLiteral("Código"),
                           {SearchMatch::Whole}, QStringLiteral("Nome"), {SearchMatch::Start}, true, false, true, true,
                           "Verifique se o campo selecionado e o texto estão preenchidos corretamente.",
                           "Verifique se o campo selecionado e o texto estão preenchidos corretamente."};
            // Leaves out the check that the keyboard is back in the refused text.
            m.ownSearch = true;
            return m;
        }(),
        // Kits are found by what is typed, whole: no text of the tried ones finds a row to choose.
        {"lote de exame", rowsOf(QStringLiteral("lote_exame"), QStringLiteral("insert into lote_exame (Id_lote_exame, Numero_lote) values (:c, :t)")),
         alone<TfrmLoteExamePesquisa>(), "bmpLocalizar", "Id_lote_exame", {}, {}, QStringLiteral("Número do lote."),
         {SearchMatch::Whole}, false, false, false, true, "Falte selecionar um item da pesquisa.", nullptr,
         "Nenhum registro encontrado!"},
        // Staff of the user's district for a collar team; a refused code and a search that finds
        // nobody both warn that the team was not found.
        [] {
            // The three texts fill unchosenSays, refusalSays and nothingFoundSays, in that order.
            SearchMember m{"equipe de coleiras",
                           rowsOf(QStringLiteral("zk740006"),
                                  QStringLiteral("insert into zk740006 (cdauxsan, nridedis, nmauxsan, Controle) values (:c, 0, :t, 'A')")),
                           alone<TfrmDistColeiraEquipePesq>(), "bmpPesquisar", "cdauxsan", QStringLiteral("Código"),
                           {SearchMatch::Whole}, QStringLiteral("Nome"), {SearchMatch::AnyPart}, true, false, true, true,
                           "Selecione um item de pesquisa.", collarTeamNotFound, collarTeamNotFound};
            // Read by recorder->texts(m.refusalAs), so a warning is expected instead of
            // information.
            m.refusalAs = Kind::Warning;
            // An empty code gets this message, and the search's list stays empty.
            m.emptyCodeSays = "Informe o parametro de pesquisa.";
            // "1a" then keeps only "1", which is searched, while "1.5" and "1%" still reach the
            // refusal.
            m.codeDropsLetters = true;
            return m;
        }(),
    };
    // Returned by reference into the static, so the std::function members stay valid across tests.
    return list;
}

// "%" and "_" in stored texts, and their look-alikes.
const Rows rows{{1, QStringLiteral("AB%CD")}, {2, QStringLiteral("ABXCD")}, {12, QStringLiteral("AB_CD")},
                {21, QStringLiteral("ABYCD")}};

// Runs once per database engine. Each test seeds the shared rows, opens members and reads messages
// through recorder.
class SearchFamily : public vetra::test::StaffDbTest
{
protected:
    // Seeds before opening, so the screen sees the four rows. The recorder is cleared after the
    // window is active, so messages raised while opening are not counted.
    Opened open(const SearchMember &m)
    {
        m.seed(db(), rows);
        Opened o = m.open();
        o.search->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(o.search.get()));
        recorder->clear();
        return o;
    }

    // Types text into the filter that offers field, the way chosen where the search offers a
    // choice, every other filter empty; then the search button.
    static void searchFor(const SearchMember &m, SearchScreen &s, const QString &field, SearchMatch way, const QString &text)
    {
        // Fails the test when no filter offers the field, so a misspelled caption cannot pass
        // silently.
        bool found = false;
        for (const SearchScreen::Filter &f : s.filters()) {
            // Every filter is emptied, including those without the field, so text typed in an
            // earlier search cannot narrow this one.
            f.text->clear();
            int i = -1;
            // With no break, the last field carrying the caption is the one chosen.
            for (int k = 0; k < f.setup.fields.size(); ++k) {
                if (f.setup.fields.at(k).caption == field)
                    i = k;
            }
            if (i < 0)
                continue;
            found = true;
            // The field list's index equals the field's position in setup.fields.
            if (f.fieldList)
                f.fieldList->setCurrentIndex(i);
            // The way is chosen by index int(way), so this relies on the match list offering the
            // ways in the enum's order.
            if (f.matchList)
                f.matchList->setCurrentIndex(int(way));
            else // a field compared its own way keeps it whatever the filter's
                ASSERT_EQ(f.setup.fields.at(i).match ? f.setup.fields.at(i).match : f.setup.match, way);
            typeText(f.text, text);
        }
        ASSERT_TRUE(found) << field.toStdString();
        // Clicked even when the field list or way list has nothing to set, as for a filter with
        // one fixed field.
        QTest::mouseClick(vetra::test::child<QPushButton>(&s, QString::fromLatin1(m.searchButton)), Qt::LeftButton);
    }

    // The filter that offers the field of that caption, and the field.
    static const SearchScreen::Filter *filterOf(const SearchScreen &s, const QString &caption)
    {
        // Returns the first filter offering the caption. The pointer points into filters() and is
        // valid only while the search lives.
        for (const SearchScreen::Filter &f : s.filters()) {
            for (const SearchField &field : f.setup.fields) {
                if (field.caption == caption)
                    return &f;
            }
        }
        return nullptr;
    }
    static SearchField fieldOf(const SearchScreen::Filter &f, const QString &caption)
    {
        for (const SearchField &field : f.setup.fields) {
            if (field.caption == caption)
                return field;
        }
        // A default field when no caption matches. Callers first check the filter with filterOf().
        return {};
    }

    // The codes of the rows found; the grid, where there is one, shows as many.
    static QList<int> found(const SearchMember &m, SearchScreen &s)
    {
        // Sorted, so the expected lists can be written in ascending order whatever order the rows
        // come in.
        QList<int> codes;
        vetra::db::Query &q = s.results();
        // A closed query counts as no rows found.
        if (q.isOpen()) {
            const int column = q.fieldIndex(QString::fromLatin1(m.codeColumn));
            for (int r = 0; r < q.recordCount(); ++r)
                codes << q.value(r, column).toInt();
            std::sort(codes.begin(), codes.end());
        }
        if (s.grid()) {
            // A grid showing other rows than results() would fail here.
            EXPECT_EQ(s.grid()->model()->rowCount(), codes.size());
        }
        return codes;
    }
};

// One search: the way, the typed text and the sorted codes it should find.
struct Case
{
    SearchMatch way;
    const char *text;
    QList<int> expected;
};

TEST_P(SearchFamily, TextFieldsMatchEachWayAndTypedWildcardsStandForThemselves)
{
    // With rows 1 "AB%CD", 2 "ABXCD", 12 "AB_CD" and 21 "ABYCD", "B%C" finds only 1 and "B_C" only
    // 12. A typed wildcard matches only its own character. The quoted text is compared as plain
    // text and finds nothing.
    const Case cases[] = {
        {SearchMatch::AnyPart, "B%C", {1}},    {SearchMatch::AnyPart, "B_C", {12}},   {SearchMatch::AnyPart, "X", {2}},
        {SearchMatch::AnyPart, "%", {1}},      {SearchMatch::AnyPart, "_", {12}},     {SearchMatch::Whole, "AB%CD", {1}},
        {SearchMatch::Whole, "AB_CD", {12}},   {SearchMatch::Whole, "ABXCD", {2}},    {SearchMatch::Whole, "AB", {}},
        {SearchMatch::Start, "AB%", {1}},      {SearchMatch::Start, "AB_", {12}},     {SearchMatch::Start, "ABY", {21}},
        {SearchMatch::AnyPart, "' OR 1=1 --", {}},
    };
    for (const SearchMember &m : searchMembers()) {
        for (const Case &c : cases) {
            // Cases with no result are skipped for members that answer nothing found with their
            // full list, since they would show four rows.
            if (!m.textMatches.contains(c.way) || (m.nothingFoundListsAll && c.expected.isEmpty()))
                continue;
            SCOPED_TRACE(std::string(m.name) + " " + std::to_string(int(c.way)) + " " + c.text);
            Opened o = open(m);
            searchFor(m, *o.search, m.textField, c.way, QString::fromLatin1(c.text));
            EXPECT_EQ(found(m, *o.search), c.expected);
            // A hit raises no message. A miss raises exactly the member's nothing-found message,
            // or none.
            EXPECT_EQ(recorder->texts(), c.expected.isEmpty() ? saidOnNothing(m) : QStringList{});
        }
    }
}

TEST_P(SearchFamily, CodeFieldsMatchEachWay)
{
    // " 2 " finds 2, so the spaces around a code are dropped. AnyPart "1" finds 1, 12 and 21.
    // Start "2" finds 2 and 21 but not 12.
    const Case cases[] = {
        {SearchMatch::Whole, "12", {12}}, {SearchMatch::Whole, " 2 ", {2}},   {SearchMatch::Whole, "3", {}},
        {SearchMatch::AnyPart, "1", {1, 12, 21}}, {SearchMatch::Start, "2", {2, 21}},
    };
    for (const SearchMember &m : searchMembers()) {
        if (m.codeField.isEmpty())
            continue;
        for (const Case &c : cases) {
            if (!m.codeMatches.contains(c.way))
                continue;
            SCOPED_TRACE(std::string(m.name) + " " + std::to_string(int(c.way)) + " " + c.text);
            Opened o = open(m);
            searchFor(m, *o.search, m.codeField, c.way, QString::fromLatin1(c.text));
            EXPECT_EQ(found(m, *o.search), c.expected);
            EXPECT_EQ(recorder->texts(), c.expected.isEmpty() ? saidOnNothing(m) : QStringList{});
        }
    }
}

TEST_P(SearchFamily, ACodeThatIsNotAWholeNumberIsRefused)
{
    for (const SearchMember &m : searchMembers()) {
        if (m.codeField.isEmpty())
            continue;
        // Letters, a fraction, nothing, a wildcard and a quote, all tried with the first way the
        // code field offers.
        for (const char *text : {"1a", "1.5", "", "1%", "' or 1=1"}) {
            SCOPED_TRACE(std::string(m.name) + " " + text);
            Opened o = open(m);
            const SearchScreen::Filter *filter = filterOf(*o.search, m.codeField);
            ASSERT_NE(filter, nullptr);
            // A filter for which empty means all gives no refusal to check.
            if (!*text && filter->setup.emptyMeansAll)
                continue;
            searchFor(m, *o.search, m.codeField, m.codeMatches.first(), QString::fromLatin1(text));
            // For a member that drops letters, the kept text decides. "1a" becomes "1", a whole
            // number that is searched. The other texts keep something that is not a whole number.
            if (m.codeDropsLetters) {
                QString kept = QString::fromLatin1(text);
                kept.remove(QRegularExpression(QStringLiteral("[A-Za-z]")));
                EXPECT_EQ(filter->text->text(), kept);
                bool whole = false;
                // Trimmed first, so spaces alone would not stop a number.
                const int code = kept.trimmed().toInt(&whole);
                if (whole) { // nothing left to refuse: the code is searched
                    EXPECT_EQ(found(m, *o.search), QList<int>{code});
                    EXPECT_TRUE(recorder->entries().isEmpty());
                    continue;
                }
            }
            // The empty-code message replaces the refusal, and the search's list stays empty.
            if (!*text && m.emptyCodeSays) {
                EXPECT_EQ(recorder->texts(), QStringList{QString::fromUtf8(m.emptyCodeSays)});
                EXPECT_EQ(found(m, *o.search), QList<int>{});
                continue;
            }
            // Only a Number field refuses. A text code field compares what is typed as it stands.
            if (fieldOf(*filter, m.codeField).kind == SearchKind::Number) {
                // Refused: the register's rows come back whole, a search's own list stays empty.
                const QString says = m.refusalSays ? QString::fromUtf8(m.refusalSays)
                                                   : QStringLiteral("Texto invalido para este tipo de pesquisa!");
                // Members with refusalSaysSo false must raise nothing of that kind.
                EXPECT_EQ(recorder->texts(m.refusalAs), m.refusalSaysSo ? QStringList{says} : QStringList{});
                // The keyboard is back in the text refused, which a retype replaces.
                if (!m.ownSearch) {
                    EXPECT_TRUE(vetra::test::readyForRetype(filter->text));
                }
                // Members that search the register's own rows bring back all four rows, while a
                // search with its own query is left empty.
                EXPECT_EQ(found(m, *o.search), m.ownQuery ? QList<int>{} : (QList<int>{1, 2, 12, 21}));
            } else {
                // Compared with the digits: nothing is said, and what is not a digit matches none.
                EXPECT_TRUE(recorder->entries().isEmpty());
                // An empty text is not checked, since it may match every row.
                if (*text) {
                    EXPECT_EQ(found(m, *o.search), QList<int>{});
                }
            }
        }
    }
}

// Unsets the field list, then the way list, of each filter in turn. The search must keep its rows,
// stay open and raise only the member's unchosen message.
TEST_P(SearchFamily, WithAFieldOrAWayLeftUnchosenNothingIsSearched)
{
    for (const SearchMember &m : searchMembers()) {
        // A spare instance, neither seeded nor shown, used only to count the filters. It is
        // destroyed at the end of the statement.
        const int filterCount = m.open().search->filters().size();
        for (int i = 0; i < filterCount; ++i) {
            for (bool fieldList : {true, false}) {
                Opened o = open(m);
                const SearchScreen::Filter &f = o.search->filters().at(i);
                QComboBox *list = fieldList ? f.fieldList : f.matchList;
                if (!list)
                    continue;
                SCOPED_TRACE(std::string(m.name) + " " + list->objectName().toStdString());
                // Both lists are set first, so the one unset below is the only thing left
                // unchosen.
                if (f.fieldList)
                    f.fieldList->setCurrentIndex(0);
                if (f.matchList)
                    f.matchList->setCurrentIndex(0);
                typeText(f.text, QStringLiteral("AB"));
                list->setCurrentIndex(-1);
                // Read after typing and before the click, so the check covers only what the click
                // does.
                const QList<int> before = found(m, *o.search);
                QTest::mouseClick(vetra::test::child<QPushButton>(o.search.get(), QString::fromLatin1(m.searchButton)),
                                  Qt::LeftButton);
                EXPECT_EQ(found(m, *o.search), before);
                EXPECT_TRUE(o.search->isVisible());
                EXPECT_EQ(recorder->texts(), m.unchosenSays ? QStringList{QString::fromUtf8(m.unchosenSays)} : QStringList{});
            }
        }
    }
}

// "NADA" matches none of the four rows, whatever way is used.
TEST_P(SearchFamily, ASearchThatFindsNothing)
{
    for (const SearchMember &m : searchMembers()) {
        SCOPED_TRACE(m.name);
        Opened o = open(m);
        searchFor(m, *o.search, m.textField, m.textMatches.first(), QStringLiteral("NADA"));
        // Members that fall back to the full list say so as information and list all four codes.
        if (m.nothingFoundListsAll) {
            EXPECT_EQ(recorder->texts(Kind::Info), QStringList{QStringLiteral("Nenhum registro encontrado!")});
            EXPECT_EQ(found(m, *o.search), (QList<int>{1, 2, 12, 21}));
        } else {
            EXPECT_EQ(recorder->texts(), saidOnNothing(m));
            EXPECT_EQ(found(m, *o.search), QList<int>{});
            EXPECT_TRUE(o.search->isVisible());
        }
    }
}

// Each member that offers a grid hands back the clicked row by button, double click or Return. The
// dialog is then Accepted and results() stays on that row.
TEST_P(SearchFamily, TheChosenRowIsHandedBackByTheButtonADoubleClickOrEnter)
{
    enum By { Button, DoubleClick, Enter };
    for (const SearchMember &m : searchMembers()) {
        if (!m.chooses)
            continue;
        for (By by : {Button, DoubleClick, Enter}) {
            // Checked on a spare instance, since some members have no choose button.
            if (by == Button && !m.open().search->chooseButton())
                continue; // the street-type search closes from its tool bar
            SCOPED_TRACE(std::string(m.name) + " " + std::to_string(by));
            Opened o = open(m);
            SearchScreen &s = *o.search;
            searchFor(m, s, m.textField, m.textMatches.first(), QStringLiteral("AB"));
            if (m.textMatches.first() == SearchMatch::Whole) // a whole block number: search by sector
                searchFor(m, s, m.codeField, m.codeMatches.first(), QStringLiteral("12"));
            vetra::db::Query &q = s.results();
            ASSERT_GE(q.recordCount(), 1);
            // The last row is picked, so with more than one row the click must move the current
            // row away from the first.
            const int row = q.recordCount() - 1;
            const QModelIndex cell = s.grid()->model()->index(row, 1);
            QTest::mouseClick(s.grid()->viewport(), Qt::LeftButton, {}, s.grid()->visualRect(cell).center());
            // Matching the value at that row proves the click made it current.
            const int code = q.field(QString::fromLatin1(m.codeColumn)).asInt();
            EXPECT_EQ(code, q.value(row, q.fieldIndex(QString::fromLatin1(m.codeColumn))).toInt());
            if (by == Button)
                QTest::mouseClick(s.chooseButton(), Qt::LeftButton);
            else if (by == DoubleClick)
                QTest::mouseDClick(s.grid()->viewport(), Qt::LeftButton, {}, s.grid()->visualRect(cell).center());
            else
                vetra::test::press(s.grid(), Qt::Key_Return);
            // Every way of choosing closes the dialog as accepted.
            EXPECT_FALSE(s.isVisible());
            EXPECT_EQ(s.result(), QDialog::Accepted);
            // The results stay on the chosen row: a register's own query is its current row.
            EXPECT_EQ(q.field(QString::fromLatin1(m.codeColumn)).asInt(), code);
            ASSERT_TRUE(s.handBack().has_value());
            // Only a search with its own query is held to the code column in its hand-back.
            if (m.ownQuery) {
                EXPECT_EQ(s.handBack()->value(QString::fromLatin1(m.codeColumn)).toInt(), code);
            }
        }
    }
}

// Drives RoleRecordsSearch by hand, counting the calls to its records function through conditions.
TEST_P(SearchFamily, RowsFromARecordsFunctionAreOpenedWithTheFiltersConditionAndClosedOnARefusal)
{
    // Seeded directly because the fixture's open() is not used here.
    rowsOf(QStringLiteral("cargo"), QStringLiteral("insert into cargo (CodCargo, Descricao) values (:c, :t)"))(db(), rows);
    RoleRecordsSearch s;
    s.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&s));
    auto *field = vetra::test::child<QComboBox>(&s, QStringLiteral("cbbCampo"));
    auto *way = vetra::test::child<QComboBox>(&s, QStringLiteral("cbbForma"));
    auto *text = vetra::test::child<QLineEdit>(&s, QStringLiteral("edtTexto"));
    auto *note = vetra::test::child<QLineEdit>(&s, QStringLiteral("edtNota"));
    auto *button = vetra::test::child<QPushButton>(&s, QStringLiteral("bmpPesquisar"));
    // Nothing is opened before the search, and the note neither holds it up nor filters.
    EXPECT_FALSE(s.results().isOpen());
    // Field 1 is Descrição, with AnyPart and an empty text. The note's SQL-like text is typed to
    // show it filters nothing, since all four rows come back.
    field->setCurrentIndex(1);
    way->setCurrentIndex(int(SearchMatch::AnyPart));
    typeText(note, QStringLiteral("CodCargo = 1"));
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(s.conditions.size(), 1);
    EXPECT_TRUE(s.conditions.last().contains(QStringLiteral("Descricao"))) << s.conditions.last().toStdString();
    EXPECT_EQ(s.results().recordCount(), 4);
    EXPECT_EQ(s.grid()->model()->rowCount(), 4);
    // A code: the function gets the condition with its value bound.
    field->setCurrentIndex(0);
    typeText(text, QStringLiteral("12"));
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(s.conditions.size(), 2);
    EXPECT_TRUE(s.conditions.last().contains(QStringLiteral("CodCargo"))) << s.conditions.last().toStdString();
    EXPECT_EQ(s.results().recordCount(), 1);
    EXPECT_EQ(s.results().field(QStringLiteral("Descricao")).asString(), QStringLiteral("AB_CD"));
    // Refused: the function is not called and the rows it opened are closed.
    text->clear();
    typeText(text, QStringLiteral("1x"));
    recorder->clear();
    QTest::mouseClick(button, Qt::LeftButton);
    // Still two: the refused code never reached the function.
    EXPECT_EQ(s.conditions.size(), 2);
    EXPECT_FALSE(s.results().isOpen());
    EXPECT_EQ(s.grid()->model()->rowCount(), 0);
    EXPECT_EQ(recorder->texts(Kind::Info), QStringList{QStringLiteral("Texto invalido para este tipo de pesquisa!")});
    EXPECT_TRUE(vetra::test::readyForRetype(text));
}

// The members whose rows come from a records function or from the screen that opens them: each
// shows the family's rows in the family's grid, not a grid of its own over other rows.
TEST_P(SearchFamily, MembersOverRecordsOrTheCallersRowsShowTheFamilysRows)
{
    // The caller's query that TfrmBorrifaCabecalhoPesquisa is built over. It is captured by
    // reference and outlives the loop.
    vetra::db::Query callersRows(vetra::db::mainConnection());
    const QList<std::pair<const char *, std::function<std::unique_ptr<SearchScreen>()>>> members{
        {"TfrmConsulta", [] { return std::make_unique<TfrmConsulta>(); }},
        {"TfrmExameParticularConsulta", [] { return std::make_unique<TfrmExameParticularConsulta>(); }},
        {"TfrmLocalizaLogradouro", [] { return std::make_unique<TfrmLocalizaLogradouro>(); }},
        {"TfrmPesquisalogradpadrao", [] { return std::make_unique<TfrmPesquisalogradpadrao>(); }},
        {"TfrmRelacaoLograd", [] { return std::make_unique<TfrmRelacaoLograd>(); }},
        {"TfrmBorrifaCabecalhoPesquisa", [&] { return std::make_unique<TfrmBorrifaCabecalhoPesquisa>(callersRows); }},
        {"TfrmCadastroBorrifacao2Pesq", [] { return std::make_unique<TfrmCadastroBorrifacao2Pesq>(); }},
        {"TfrmCadastroBorrifacao2PesqCodigo", [] { return std::make_unique<TfrmCadastroBorrifacao2PesqCodigo>(); }},
        {"TFrmNumPesq", [] { return std::make_unique<TFrmNumPesq>(); }},
        {"TFrmNumTrat", [] { return std::make_unique<TFrmNumTrat>(); }},
        {"TfrmBirrifacaoPesquisa3", [] { return std::make_unique<TfrmBirrifacaoPesquisa3>(); }},
        {"TfrmBorrifacaoPesquisa", [] { return std::make_unique<TfrmBorrifacaoPesquisa>(); }},
        {"TfrmVerificaBoletim", [] { return std::make_unique<TfrmVerificaBoletim>(); }},
        {"TfrmDistColeiraEquipePesq", [] { return std::make_unique<TfrmDistColeiraEquipePesq>(); }},
        {"TfrmPesq_AtividadeCampoLeish", [] { return std::make_unique<TfrmPesq_AtividadeCampoLeish>(); }},
    };
    for (const auto &[name, make] : members) {
        SCOPED_TRACE(name);
        std::unique_ptr<SearchScreen> s = make();
        ASSERT_NE(s->grid(), nullptr);
        // The grid must show results() itself, not a query of its own.
        EXPECT_EQ(s->grid()->query(), &s->results());
    }
}

// A search over rows of its own kind, its parameters flowing two a row, with a tool bar, a legend
// and a view of its model.
class FlowSearch : public SearchScreen
{
public:
    // The records function is empty because search() is overridden and only counts the calls.
    explicit FlowSearch(LegendPlace legendPlace = LegendPlace::AboveGrid)
        : SearchScreen(RecordsRows{QStringLiteral("Vetra_ZPDR"), {}})
    {
        // Tools come first so they land in the tool bar that TheClosingToolClosesTheSearch looks
        // up.
        exportTool = addTool(QStringLiteral("actExportar"), QStringLiteral("&Exportar"));
        addToolSeparator();
        closeTool = addCloseTool(QStringLiteral("actSair"), QStringLiteral("&Sair"));
        // Two parameters per row: code at (0,1), date at (0,3), name at (1,1) and kind at (1,3).
        setParametersPerRow(2);
        // Only digits are accepted, so typing "1a2" leaves "12".
        code = addFilter({.text = {QStringLiteral("edtCodigo"), QStringLiteral("Código:")}, .accepts = QStringLiteral("[0-9]*")});
        date = addFilter({.text = {QStringLiteral("edtData"), QStringLiteral("Data:")}, .inputMask = QStringLiteral("99/99/99;_")});
        // "maria" is shown as "MARIA".
        name = addFilter({.text = {QStringLiteral("edtNome"), QStringLiteral("Nome:")}, .upperCase = true});
        kind = addParameter<QComboBox>({QStringLiteral("cbbTipo"), QStringLiteral("Tipo:")});
        // Made without a place in the flow; addParameterLine puts it, with its caption, on the
        // line below the pairs.
        note = makeField<QLineEdit>(QStringLiteral("edtNota"));
        button = addSearchButton(QStringLiteral("bmpPesquisa"), QStringLiteral("Pesquisa"));
        addParameterLine({{QStringLiteral("Nota:"), note}}, {button});
        model.setColumnCount(2);
        model.appendRow({new QStandardItem(QStringLiteral("1")), new QStandardItem(QStringLiteral("UM"))});
        // The view is added before the legend when the legend goes below, and after it when the
        // legend goes above, so both orders of calls are covered.
        if (legendPlace == LegendPlace::BelowGrid)
            table = addView(QStringLiteral("dbgLinhas"), &model);
        addLegend(QStringLiteral("pnlLegenda"), {{QStringLiteral("lblVermelho"), QColor(Qt::red), QStringLiteral("Vermelho")}},
                  legendPlace);
        if (legendPlace == LegendPlace::AboveGrid)
            table = addView(QStringLiteral("dbgLinhas"), &model);
    }
    // Counts the runs, so the test can tell that the search button ran this search.
    void search() override { ++searches; }

    QStandardItemModel model;
    QAction *exportTool = nullptr;
    QAction *closeTool = nullptr;
    QLineEdit *code = nullptr;
    QLineEdit *date = nullptr;
    QLineEdit *name = nullptr;
    QComboBox *kind = nullptr;
    QLineEdit *note = nullptr;
    QPushButton *button = nullptr;
    QTableView *table = nullptr;
    int searches = 0;
};

// Row and column of a widget in the grid layout that holds it.
std::pair<int, int> cellOf(QWidget *widget)
{
    // Returns (-1,-1) when the widget's parent has no grid layout or the widget is not in it.
    auto *grid = qobject_cast<QGridLayout *>(widget->parentWidget()->layout());
    int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
    if (grid && grid->indexOf(widget) >= 0)
        grid->getItemPosition(grid->indexOf(widget), &row, &column, &rowSpan, &columnSpan);
    return {row, column};
}

// FlowSearch's layout: parameter pairs, captions tied to their fields, and text fields that keep
// only what they accept.
TEST_P(SearchFamily, ParametersFlowPairsARowEachCaptionNamingItsFieldAndTextsTakeWhatTheyAccept)
{
    FlowSearch s;
    s.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&s));
    EXPECT_EQ(cellOf(s.code), std::make_pair(0, 1));
    EXPECT_EQ(cellOf(s.date), std::make_pair(0, 3));
    EXPECT_EQ(cellOf(s.name), std::make_pair(1, 1));
    // A field of the member's own, made by the family, flows as the next pair.
    EXPECT_EQ(s.kind->objectName(), QStringLiteral("cbbTipo"));
    EXPECT_EQ(cellOf(s.kind), std::make_pair(1, 3));
    QLabel *kindLabel = nullptr;
    // The caption is found as the label whose buddy is the combo box.
    for (QLabel *l : s.findChildren<QLabel *>()) {
        if (l->buddy() == s.kind)
            kindLabel = l;
    }
    ASSERT_NE(kindLabel, nullptr);
    EXPECT_EQ(kindLabel->text(), QStringLiteral("Tipo:"));
    for (const SearchScreen::Filter &f : s.filters()) {
        ASSERT_NE(f.label, nullptr) << f.text->objectName().toStdString();
        EXPECT_EQ(f.label->buddy(), f.text);
        // Filters with no fields get neither a field list nor a way list.
        EXPECT_EQ(f.fieldList, nullptr);
        EXPECT_EQ(f.matchList, nullptr);
    }
    EXPECT_EQ(s.filters().at(2).label->text(), QStringLiteral("Nome:"));
    typeText(s.code, QStringLiteral("1a2"));
    EXPECT_EQ(s.code->text(), QStringLiteral("12"));
    typeText(s.name, QStringLiteral("maria"));
    EXPECT_EQ(s.name->text(), QStringLiteral("MARIA"));
    EXPECT_EQ(s.date->inputMask(), QStringLiteral("99/99/99;_"));
    // The line under the pairs: its field captioned, the search button at its end, running the
    // member's search.
    QLabel *noteLabel = nullptr;
    for (QLabel *l : s.findChildren<QLabel *>()) {
        if (l->buddy() == s.note)
            noteLabel = l;
    }
    ASSERT_NE(noteLabel, nullptr);
    EXPECT_EQ(noteLabel->text(), QStringLiteral("Nota:"));
    // The note line sits below the last row of pairs, with the button to the right of the note.
    EXPECT_GT(s.button->mapTo(&s, QPoint()).y(), s.name->mapTo(&s, QPoint()).y());
    EXPECT_GT(s.button->mapTo(&s, QPoint()).x(), s.note->mapTo(&s, QPoint()).x());
    QTest::mouseClick(s.button, Qt::LeftButton);
    EXPECT_EQ(s.searches, 1);
}

// The view shows the member's own model, and a double click changes neither the item's text nor
// the dialog's visibility.
TEST_P(SearchFamily, AViewShowsTheMembersModelAndADoubleClickNeitherEditsNorCloses)
{
    FlowSearch s;
    s.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&s));
    EXPECT_EQ(s.view(), s.table);
    EXPECT_EQ(s.table->model(), &s.model);
    // The double click lands on the "UM" cell, which would enter editing if the view allowed it.
    QTest::mouseDClick(s.table->viewport(), Qt::LeftButton, {}, s.table->visualRect(s.model.index(0, 1)).center());
    EXPECT_EQ(s.model.item(0, 1)->text(), QStringLiteral("UM"));
    EXPECT_TRUE(s.isVisible());
    EXPECT_EQ(vetra::test::child<QLabel>(&s, QStringLiteral("lblVermelho"))->text(), QStringLiteral("Vermelho"));
}

// Every member with a legend: under the parameters, on its declared side of the rows; a view of
// a member's own model reads only and takes whole rows, one at a time.
TEST_P(SearchFamily, TheLegendStandsOnItsSideOfTheRowsAndAViewReadsOnly)
{
    // A member with a legend: the legend's object name, and whether it stands above the rows.
    struct LegendMember
    {
        const char *name;
        std::function<std::unique_ptr<SearchScreen>()> make;
        const char *legend;
        bool above;
    };
    const QList<LegendMember> members{
        {"FlowSearch", [] { return std::make_unique<FlowSearch>(); }, "pnlLegenda", true},
        {"FlowSearch below", [] { return std::make_unique<FlowSearch>(SearchScreen::LegendPlace::BelowGrid); },
         "pnlLegenda", false},
        {"TfrmPesquisaGeral_4", [] { return std::make_unique<TfrmPesquisaGeral_4>(); }, "pnlLegenda", true},
        {"TfrmVerificaBoletim", [] { return std::make_unique<TfrmVerificaBoletim>(); }, "grpLegenda", false},
    };
    for (const LegendMember &m : members) {
        SCOPED_TRACE(m.name);
        std::unique_ptr<SearchScreen> s = m.make();
        s->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(s.get()));
        // The rows are the view where there is one, otherwise the grid.
        QWidget *shown = s->view() ? static_cast<QWidget *>(s->view()) : s->grid();
        ASSERT_NE(shown, nullptr);
        const int legendY = vetra::test::child<QWidget>(s.get(), QString::fromLatin1(m.legend))->mapTo(s.get(), QPoint()).y();
        const int rowsY = shown->mapTo(s.get(), QPoint()).y();
        if (m.above)
            EXPECT_LT(legendY, rowsY);
        else
            EXPECT_GT(legendY, rowsY);
        // Both the legend and the rows stand below the last filter's text.
        EXPECT_GT(std::min(legendY, rowsY), s->filters().last().text->mapTo(s.get(), QPoint()).y());
        // A member with a view has no grid, and its view is read-only with single whole-row
        // selection and clickable headers.
        if (QTableView *view = s->view()) {
            EXPECT_EQ(s->grid(), nullptr);
            EXPECT_EQ(view->editTriggers(), QAbstractItemView::NoEditTriggers);
            EXPECT_EQ(view->selectionBehavior(), QAbstractItemView::SelectRows);
            EXPECT_EQ(view->selectionMode(), QAbstractItemView::SingleSelection);
            EXPECT_TRUE(view->horizontalHeader()->sectionsClickable());
        }
    }
}

// Every member with a tool bar: captions only, and its closing tool closes the search unchosen.
TEST_P(SearchFamily, TheClosingToolClosesTheSearch)
{
    // Each entry names a member and the object name of its closing action.
    const QList<std::tuple<const char *, std::function<std::unique_ptr<SearchScreen>()>, const char *>> members{
        {"FlowSearch", [] { return std::make_unique<FlowSearch>(); }, "actSair"},
        {"TfrmPesquisaGeral_4", [] { return std::make_unique<TfrmPesquisaGeral_4>(); }, "ToolButton3"},
    };
    for (const auto &[name, make, closeTool] : members) {
        SCOPED_TRACE(name);
        std::unique_ptr<SearchScreen> s = make();
        s->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(s.get()));
        auto *bar = vetra::test::child<QToolBar>(s.get(), QStringLiteral("ToolBar1"));
        // Tools show captions only.
        EXPECT_EQ(bar->toolButtonStyle(), Qt::ToolButtonTextOnly);
        auto *close = s->findChild<QAction *>(QString::fromLatin1(closeTool));
        ASSERT_NE(close, nullptr);
        EXPECT_TRUE(bar->actions().contains(close));
        // Closing by the tool rejects the dialog and hands nothing back.
        close->trigger();
        EXPECT_FALSE(s->isVisible());
        EXPECT_EQ(s->result(), QDialog::Rejected);
        EXPECT_FALSE(s->handBack().has_value());
    }
}

// Every filter of every member is named by its caption (screen readers, Alt+letter).
TEST_P(SearchFamily, EveryFiltersCaptionNamesItsText)
{
    // Every table member, plus searches that are not in the table.
    QList<std::pair<std::string, std::function<Opened()>>> members;
    for (const SearchMember &m : searchMembers())
        members.append({m.name, m.open});
    members.append({"TfrmPesquisaGeral_4", alone<TfrmPesquisaGeral_4>()});
    members.append({"TfrmVerificaBoletim", alone<TfrmVerificaBoletim>()});
    members.append({"TfrmConsulta", alone<TfrmConsulta>()});
    members.append({"TfrmPesq_AtividadeCampoLeish", alone<TfrmPesq_AtividadeCampoLeish>()});
    for (const auto &[name, open] : members) {
        SCOPED_TRACE(name);
        Opened o = open();
        ASSERT_FALSE(o.search->filters().isEmpty());
        for (const SearchScreen::Filter &f : o.search->filters()) {
            ASSERT_NE(f.label, nullptr) << f.text->objectName().toStdString();
            EXPECT_EQ(f.label->buddy(), f.text) << f.text->objectName().toStdString();
            // The caption shown is the one the filter was set up with.
            EXPECT_EQ(f.label->text(), f.setup.text.label);
        }
    }
}

// Every SearchFamily test runs once per engine from allEngines(), named by engineName.
INSTANTIATE_TEST_SUITE_P(Engines, SearchFamily, vetra::test::allEngines(), vetra::test::engineName);

// The link to the server falls silent with a search open (PostgreSQL).
class SearchFamilySilentServer : public SearchFamily
{
};

// A search while the server is gone says so once; once it is back, the same search in the same
// window finds the rows. A register whose rows the search reopens offers its Atualizar meanwhile.
TEST_P(SearchFamilySilentServer, OnceTheServerIsBackTheSameSearchFindsTheRows)
{
    // The relay sits between the test and the database's port, so the link can be silenced and
    // then restored.
    vetra::test::Relay relay(testDb().params().port);
    const vetra::test::RelayedConnection relayed(relay, db());
    const vetra::test::ProbedWaits probed;
    for (const SearchMember &m : searchMembers()) {
        SCOPED_TRACE(m.name);
        Opened o = open(m);
        const SearchMatch way = m.textMatches.first();
        // Each text finds only row 2 ("ABXCD") in its own way, which makes the search after the
        // server returns checkable.
        const QString text = way == SearchMatch::AnyPart ? QStringLiteral("X")
                             : way == SearchMatch::Whole ? QStringLiteral("ABXCD")
                                                         : QStringLiteral("ABX");
        // Stopped before the search, so the search itself meets the silent server.
        relay.stop();
        searchFor(m, *o.search, m.textField, way, text);
        // Exactly one message, so the lost server is not reported more than once.
        ASSERT_EQ(recorder->entries().size(), 1) << recorder->texts().join(u'|').toStdString();
        if (m.lostServerSays) {
            EXPECT_EQ(recorder->entries().first().kind, Kind::Error);
            EXPECT_EQ(recorder->entries().first().text, QString::fromUtf8(m.lostServerSays));
        } else {
            EXPECT_EQ(recorder->entries().first().kind, Kind::Warning);
            // Without a member's own text, a warning naming the server is expected.
            EXPECT_EQ(recorder->entries().first().text, vetra::db::DbError::connectionLostText(db().serverName()));
        }
        EXPECT_TRUE(o.search->isVisible());
        // A member opened over a register leaves that register's Refresh action enabled.
        if (o.owner) {
            auto *actions = o.owner->findChild<vetra::ui::DatasetActions *>();
            ASSERT_NE(actions, nullptr);
            EXPECT_TRUE(actions->action(vetra::ui::DatasetActions::Action::Refresh)->isEnabled());
        }
        recorder->clear();

        // The same window searches again, with no reopening, and must find the row without any
        // message.
        relay.resume();
        searchFor(m, *o.search, m.textField, way, text);
        EXPECT_TRUE(recorder->texts().isEmpty()) << recorder->texts().join(u'|').toStdString();
        EXPECT_EQ(found(m, *o.search), QList<int>{2});
    }
}

// Only PostgreSQL is run, as the server the relay fronts.
INSTANTIATE_TEST_SUITE_P(Postgres, SearchFamilySilentServer,
                         ::testing::Values(vetra::test::DbSetting(vetra::db::Engine::Postgres)), vetra::test::engineName);

} // namespace
