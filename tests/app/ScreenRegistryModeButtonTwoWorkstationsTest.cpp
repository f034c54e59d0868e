// Every registered screen of the mode-button family over one database that a second workstation
// also writes (SQLite and PostgreSQL), opened through the registry as the menu opens it and driven
// by clicks and keys: A clicks Alterar, types the key and leaves it with Tab, retypes a field and
// clicks OK. First alone (the save goes through), then with B: B changes another column of the row
// A shows and commits, and A's OK is refused with the other user's change, A's typed value stays
// and the row is B's; B deletes the row and A's OK is refused again. The same for Excluir: B
// changes the row A shows, then deletes it, and each OK of A's is refused with nothing written.
// The screens differ in table, key, fields and look, so each is one row of the table below and
// one driver walks them all; a member whose writer still finds the row by its key alone fails
// here under its class name.

#include "DemoTwoWorkstations.h"
#include "support/RowChangedRefusal.h"
#include "support/StaffFixture.h"
#include "support/uitest.h"

#include "app/AllScreens.h"
#include "framework/ModeButtonScreen.h"
#include "framework/ScreenRegistry.h"
#include "framework/Session.h"
#include "platform/db/FieldValue.h"
#include "platform/db/Query.h"
#include "registers/campaigns/TfrmDeposito.h"
#include "registers/campaigns/TfrmINQCAN.h"
#include "registers/campaigns/TfrmINQENTO.h"
#include "registers/campaigns/TfrmOpeIns.h"
#include "registers/campaigns/TfrmPESQ.h"
#include "registers/campaigns/TfrmTipoZoo.h"
#include "registers/campaigns/TfrmTratamento.h"
#include "registers/staff/TfrmAuxSanitario.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <iostream>

using vetra::db::FieldValue;
using vetra::db::Query;
using vetra::framework::ModeButtonScreen;

namespace registry_mode_button_two_workstations {

using vetra::test::Agreeing;
using vetra::test::kRowChangedText;

// The group the session's user belongs to: it may insert, change, delete and consult on every
// screen walked (the standard look gates its mode buttons by these rights).
constexpr int kGroup = 91;

// The names a screen gives its mode buttons, OK and Finalizar.
struct Look
{
    const char *alterar;
    const char *excluir;
    const char *ok;
    const char *finalizar;
};
constexpr Look standardLook{"bitAlterar", "bitExcluir", "bitAtualizar", "bitFinalizar"};

// One screen of the family: its rows, how the user reaches its row, and what A and B change.
struct Case
{
    const char *screen;
    int formTag;
    // Rows the walked row needs, written once on the test's database.
    QStringList needs;
    // The walked row itself (written again for the delete's walk).
    const char *row;
    const char *table;
    const char *where; // finds the row (and, for a register that marks rows excluded, only active)
    const char *keyEdit;
    const char *key;
    const char *field;  // the field A retypes
    const char *column; // the column it is written to
    const char *bColumn;
    const char *bValue; // B's value for bColumn, as SQL
    Look look = standardLook;
    // A screen that reads the stored row itself before writing says so in its own words when the
    // row is gone.
    const char *goneText = nullptr;
    // Why the screen is not walked (it changes and deletes no row read before).
    const char *leftOut = nullptr;
};

const QList<Case> &cases()
{
    static const QList<Case> all{
        {"TfrmTipoZoo", TfrmTipoZoo::formTag, {},
         "insert into zk740021 (nridezoo, dsidezoo) values (91, 'NEBULIZACAO')",
         "zk740021", "nridezoo = 91", "edtNridezoo", "91", "dleDsidezoo", "dsidezoo",
         // The description is the table's only column besides the key: B changes it too.
         "dsidezoo", "'DE B'"},
        {"TfrmDeposito", TfrmDeposito::formTag, {},
         "insert into zk740020 (nridedep, dsidedep) values (91, 'POCO')",
         "zk740020", "nridedep = 91", "edtNridedep", "91", "dleDsidedep", "dsidedep", "dsidedep", "'DE B'"},
        {"TfrmINQCAN", TfrmINQCAN::formTag, {},
         "insert into zk740040 (numinca, descinca, tipoinca, catinca, dtinicioinca, dtfiminca) "
         "values (91, 'INQUERITO TESTE', 'LV', 'Geral', '2024-01-01', '2024-12-31')",
         "zk740040", "numinca = 91", "edtNum_Idto_Inqr_Cani", "91", "dleDes_Inqr_Cani", "descinca", "catinca",
         "'Amostral'"},
        {"TfrmINQENTO", TfrmINQENTO::formTag, {},
         "insert into zk740056 (NUM_IDTO_INQR_ENTL, DES_INQR_ENTL, TIP_ENDM, TIP_CATE, DAT_INIC_INQR, DAT_FIM_INQR) "
         "values (91, 'ENTOMOLOGICO TESTE', 'LV', 'Amostral', '2024-01-01', '2024-12-31')",
         "zk740056", "NUM_IDTO_INQR_ENTL = 91", "edtNum_Idto_Inqr_Ento", "91", "dleDes_Inqr_Ento", "DES_INQR_ENTL",
         "TIP_CATE", "'Censitário'"},
        {"TfrmOpeIns", TfrmOpeIns::formTag,
         {"insert into zk740040 (numinca, descinca, tipoinca, catinca, dtinicioinca, dtfiminca) "
          "values (91, 'INQUERITO TESTE', 'LV', 'Geral', '2024-01-01', '2024-12-31')"},
         "insert into zk740050 (NUM_IDTO_OPER, DES_OPER, DAT_INIC_OPER, DAT_FIM_OPER, numinca) "
         "values (91, 'OPERACAO TESTE', '2024-02-01', '2024-03-31', 91)",
         "zk740050", "NUM_IDTO_OPER = 91", "edtNumIdtoOper", "91", "dleDesOper", "DES_OPER", "DAT_FIM_OPER",
         "'2024-04-30'"},
        {"TfrmPESQ", TfrmPESQ::formTag, {},
         "insert into zk740001 (nridepes, dsidepes, tpidepes, peamopes, dtinipes, dtfimpes) "
         "values (91, 'PESQUISA TESTE', 'LI', 10, '2024-01-01', '2024-01-31')",
         "zk740001", "nridepes = 91", "edtNridepes", "91", "dledsidepes", "dsidepes", "tpidepes", "'PE'"},
        {"TfrmTratamento", TfrmTratamento::formTag,
         {"insert into zk740001 (nridepes, dsidepes, tpidepes, peamopes, dtinipes, dtfimpes) "
          "values (91, 'PESQUISA TESTE', 'LI', 10, '2024-01-01', '2024-01-31')"},
         "insert into zk740010 (nridetra, dsidetra, tporitra, dtinitra, dtfintra, nridepes) "
         "values (91, 'TRATAMENTO TESTE', 'PE', '2024-02-01', '2024-02-28', 91)",
         "zk740010", "nridetra = 91", "edtNridetra", "91", "dleDsidetra", "dsidetra", "tporitra", "'Denuncia'"},
        {"TfrmAuxSanitario", TfrmAuxSanitario::formTag, {},
         "insert into zk740006 (cdauxsan, nmauxsan, Nome, tpvinsan, nridedis, cdatisan, Controle, Bloqueado) "
         "values (9191, 'AGENTE TESTE', 'AGENTE TESTE', 'CLT', 0, 'OPE', 'A', '0')",
         // Excluir marks the agent excluded: the row walked is the active one.
         "zk740006", "cdauxsan = 9191 and nridedis = 0 and coalesce(Controle, 'A') <> 'E'", "edtCdauxsan", "9191",
         "dleNmauxsan", "nmauxsan", "tpvinsan", "'ESTATUT'", standardLook, "Auxiliar Sanitário não cadastrado."},
        {"TfrmSemEpid", 0, {}, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
         standardLook, nullptr,
         "Alterar and Excluir are hidden and its AlteraRegistro and ExcluiRegistro write nothing: weeks are only "
         "added"},
    };
    return all;
}

class ModeButtonScreensTwoWorkstations : public vetra::test::DemoTwoWorkstations
{
protected:
    void SetUp() override
    {
        DemoTwoWorkstations::SetUp();
        vetra::test::insertGroup(db(), kGroup, QStringLiteral("TODOS OS MODOS"));
        vetra::framework::session().vCodUsuarioGrupo = QString::number(kGroup);
    }

    void grantRights(int tag)
    {
        if (vetra::test::scalar(db(), QStringLiteral("select count(*) from UsuarioGrupoFrm a join formulario b on "
                                                     "a.CodFormulario = b.CodFormulario where a.CodUsuarioGrupo = :g "
                                                     "and b.Tag = :t"),
                                {{QStringLiteral("g"), kGroup}, {QStringLiteral("t"), tag}})
                .toInt()
            == 0)
            vetra::test::insertRights(db(), kGroup, tag, QStringLiteral("SIM"), QStringLiteral("SIM"),
                                      QStringLiteral("SIM"));
    }
};

// Walks one screen; faults says what went wrong (empty: it passed).
class Walk
{
public:
    Walk(const Case &c, ModeButtonScreen &screen, vetra::db::Database &db, vetra::db::Database &other)
        : m_case(c), m_screen(screen), m_db(db), m_other(other)
    {
    }

    QStringList faults;

    void run()
    {
        QLineEdit *field = m_screen.findChild<QLineEdit *>(QString::fromUtf8(m_case.field));
        if (!field)
            return fault(QStringLiteral("no field ") + QString::fromUtf8(m_case.field));
        const QString first = QStringLiteral("ALTERADO POR A");
        const QString second = QStringLiteral("DE NOVO POR A");

        // A alone: the row shown is the row stored, and the change goes through.
        if (!showRow(m_case.look.alterar) || !retype(field, first) || !click(m_case.look.ok))
            return;
        if (m_boxes.texts.contains(kRowChangedText))
            return fault(QStringLiteral("a row nobody else touched was refused"));
        if (stored(m_case.column) != first)
            return fault(QStringLiteral("A alone did not save: ") + stored(m_case.column) + QStringLiteral(" / ")
                         + m_boxes.texts.join(QStringLiteral(" / ")));

        // With B: A shows the row again and retypes; B changes another column and commits.
        if (!click(m_case.look.finalizar) || !showRow(m_case.look.alterar) || !retype(field, second))
            return;
        const QString bValue = bChanges();
        m_boxes.texts.clear();
        click(m_case.look.ok);
        expectRefused(QStringLiteral("OK of Alterar after B's change"));
        if (field->text() != second)
            fault(QStringLiteral("the typed value went: ") + field->text());
        if (stored(m_case.bColumn) != bValue)
            fault(QStringLiteral("B's ") + QString::fromUtf8(m_case.bColumn) + QStringLiteral(" became ")
                  + stored(m_case.bColumn));
        if (QString::fromUtf8(m_case.bColumn).compare(QString::fromUtf8(m_case.column), Qt::CaseInsensitive) != 0
            && stored(m_case.column) != first)
            fault(QStringLiteral("A's value was written: ") + stored(m_case.column));

        // B deletes the row: A's OK again.
        bDeletes();
        m_boxes.texts.clear();
        click(m_case.look.ok);
        expectRefused(QStringLiteral("OK of Alterar after B's delete"), true);
        if (rowsLeft() != 0)
            fault(QStringLiteral("OK of Alterar after B's delete wrote the row again"));

        // Excluir: the row back as it was, shown for the delete; B changes it, then deletes it.
        if (!click(m_case.look.finalizar))
            return;
        exec(m_db, QString::fromUtf8(m_case.row));
        if (!showRow(m_case.look.excluir))
            return;
        const QString bValueAgain = bChanges();
        m_boxes.texts.clear();
        click(m_case.look.ok);
        expectRefused(QStringLiteral("OK of Excluir after B's change"));
        if (rowsLeft() != 1 || stored(m_case.bColumn) != bValueAgain)
            fault(QStringLiteral("OK of Excluir after B's change deleted B's row"));
        bDeletes();
        m_boxes.texts.clear();
        click(m_case.look.ok);
        expectRefused(QStringLiteral("OK of Excluir after B's delete"), true);
        if (rowsLeft() != 0)
            fault(QStringLiteral("OK of Excluir after B's delete wrote a row"));
        click(m_case.look.finalizar);
    }

private:
    void fault(const QString &what) { faults << what; }

    bool click(const char *name)
    {
        auto *button = m_screen.findChild<QPushButton *>(QString::fromUtf8(name));
        if (!button || !button->isVisible() || !button->isEnabled()) {
            fault(QString::fromUtf8(name) + QString::fromLatin1(button ? " cannot be clicked" : " is missing"));
            return false;
        }
        QTest::mouseClick(button, Qt::LeftButton);
        return true;
    }

    // The mode button, the key typed and left with Tab: true when the row came up.
    bool showRow(const char *modeButton)
    {
        if (!click(modeButton))
            return false;
        auto *key = m_screen.findChild<QLineEdit *>(QString::fromUtf8(m_case.keyEdit));
        if (!key || !key->isEnabled()) {
            fault(QString::fromUtf8(m_case.keyEdit) + QStringLiteral(" cannot take the key"));
            return false;
        }
        vetra::test::click(key);
        vetra::test::press(key, Qt::Key_A, Qt::ControlModifier);
        vetra::test::type(key, QString::fromUtf8(m_case.key));
        vetra::test::press(key, Qt::Key_Tab);
        auto *field = m_screen.findChild<QLineEdit *>(QString::fromUtf8(m_case.field));
        if (field->text().isEmpty()) {
            fault(QString::fromUtf8(modeButton) + QStringLiteral(": the key showed no row: ")
                  + m_boxes.texts.join(QStringLiteral(" / ")));
            return false;
        }
        return true;
    }

    bool retype(QLineEdit *field, const QString &text)
    {
        if (!field->isEnabled() || field->isReadOnly()) {
            fault(QString::fromUtf8(m_case.field) + QStringLiteral(" cannot be typed in"));
            return false;
        }
        vetra::test::click(field);
        vetra::test::press(field, Qt::Key_A, Qt::ControlModifier);
        vetra::test::type(field, text);
        if (field->text() != text) {
            fault(QString::fromUtf8(m_case.field) + QStringLiteral(" took ") + field->text());
            return false;
        }
        return true;
    }

    void expectRefused(const QString &what, bool rowGone = false)
    {
        if (!m_boxes.texts.contains(kRowChangedText)
            && !(rowGone && m_case.goneText && m_boxes.texts.contains(QString::fromUtf8(m_case.goneText))))
            fault(what + QStringLiteral(" said: ") + m_boxes.texts.join(QStringLiteral(" / ")));
    }

    // B's change, committed; the value as stored.
    QString bChanges()
    {
        Query up(m_other);
        up.setSql(QStringLiteral("update ") + QString::fromUtf8(m_case.table) + QStringLiteral(" set ")
                  + QString::fromUtf8(m_case.bColumn) + QStringLiteral(" = ") + QString::fromUtf8(m_case.bValue)
                  + QStringLiteral(" where ") + QString::fromUtf8(m_case.where));
        if (up.exec() != 1)
            fault(QStringLiteral("B's change found no row"));
        return stored(m_case.bColumn);
    }

    void bDeletes()
    {
        exec(m_other, QStringLiteral("delete from ") + QString::fromUtf8(m_case.table) + QStringLiteral(" where ")
                          + QString::fromUtf8(m_case.where));
    }

    static void exec(vetra::db::Database &db, const QString &sql)
    {
        Query q(db);
        q.setSql(sql);
        q.exec();
    }

    QString stored(const char *column)
    {
        Query r(m_db);
        r.setSql(QStringLiteral("select ") + QString::fromUtf8(column) + QStringLiteral(" from ")
                 + QString::fromUtf8(m_case.table) + QStringLiteral(" where ") + QString::fromUtf8(m_case.where));
        r.open();
        return r.isEmpty() ? QStringLiteral("(gone)") : FieldValue::toText(r.field(0).asVariant());
    }

    qint64 rowsLeft()
    {
        Query r(m_db);
        r.setSql(QStringLiteral("select count(*) from ") + QString::fromUtf8(m_case.table) + QStringLiteral(" where ")
                 + QString::fromUtf8(m_case.where));
        r.open();
        return r.field(0).asInt64();
    }

    const Case &m_case;
    ModeButtonScreen &m_screen;
    vetra::db::Database &m_db;
    vetra::db::Database &m_other;
    Agreeing m_boxes;
};

TEST_P(ModeButtonScreensTwoWorkstations, NoChangeOrDeleteOverwritesAnotherWorkstationsChange)
{
    vetra::framework::ScreenRegistry registry;
    vetra::app::registerAllScreens(registry);
    QStringList passed, failed, leftOut;
    for (const Case &c : cases()) {
        const QString screenClass = QString::fromUtf8(c.screen);
        ASSERT_TRUE(registry.contains(screenClass)) << c.screen;
        if (c.leftOut) {
            leftOut << screenClass + QStringLiteral(": ") + QString::fromUtf8(c.leftOut);
            continue;
        }
        grantRights(c.formTag);
        for (const QString &sql : c.needs)
            vetra::test::execSql(db(), sql);
        vetra::test::execSql(db(), QString::fromUtf8(c.row));
        bool shown = false;
        vetra::test::whenModalShown(
            [&](QWidget *window) {
                shown = true;
                auto *screen = qobject_cast<ModeButtonScreen *>(window);
                if (!screen) {
                    failed << screenClass + QStringLiteral(": not of the mode-button family");
                    return;
                }
                Walk walk(c, *screen, db(), *other);
                walk.run();
                if (walk.faults.isEmpty())
                    passed << screenClass;
                else
                    failed << screenClass + QStringLiteral(": ") + walk.faults.join(QStringLiteral("; "));
            },
            [] { ADD_FAILURE() << "no screen appeared"; });
        registry.open(screenClass, nullptr);
        EXPECT_TRUE(shown) << c.screen;
    }
    EXPECT_FALSE(passed.isEmpty());
    EXPECT_TRUE(failed.isEmpty()) << failed.join(QLatin1Char('\n')).toStdString();
    // What was walked and what was left out, for whoever reads the run.
    std::cout << "passed: " << passed.join(QLatin1Char(' ')).toStdString() << "\nleft out:\n  "
              << leftOut.join(QStringLiteral("\n  ")).toStdString() << std::endl;
}

INSTANTIATE_TEST_SUITE_P(Engines, ModeButtonScreensTwoWorkstations, vetra::test::allEngines(), vetra::test::engineName);

} // namespace registry_mode_button_two_workstations
