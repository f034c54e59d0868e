// Where the editing base leaves the user. Gravar's checks may bring another page to the front to
// look at its fields (as the user register's do): refused about no field (a refusal about the
// record, a save the database refused, No to the change's question), the page and the field the
// user left come back, the field as it was, so the next key lands at its caret; refused about a
// field, the focus is in that field. A picker on the pages that no field binds takes no typing
// while the register only browses, as a bound field takes none. On both engines, with the boxes
// shown for real and answered from the keyboard.

#include "ProfileWithRights.h"
#include "support/Keyboard.h"
#include "support/MessageRecorder.h"
#include "support/StaffFixture.h"

#include "platform/db/Query.h"
#include "platform/ui/DatasetActions.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/MessageService.h"

#include <QApplication>
#include <QFormLayout>
#include <QMessageBox>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

#include <functional>

using vetra::db::Query;
using vetra::test::clickAction;
using vetra::test::execSql;
using vetra::test::scalar;
using Action = vetra::ui::DatasetActions::Action;

namespace {
// Under a name of their own: the folder's sources are compiled in groups.
namespace editing_place {

// A profile on two pages: its name and an unbound picker on the first, its status on the second.
// Its checks bring the second page to the front before they look at the status, as the user
// register's do, and then refuse as the test says.
class TwoPageProfile : public vetra::test::ProfileWithRights
{
public:
    TwoPageProfile()
        : ProfileWithRights(QStringLiteral("Visualizar"))
    {
        dia = new vetra::ui::DatePicker(QDate(2026, 3, 10));
        dia->setObjectName(QStringLiteral("dtpDia"));
        nome->parentWidget()->layout()->addWidget(dia);
        inativo = makeDbEdit(QStringLiteral("dbeInativo"), QStringLiteral("ind_inativo"), 3);
        second = addFieldsPage(QStringLiteral("tbsComplemento"), QStringLiteral("Complemento"), inativo);
        const vetra::ui::DatasetActions &a = datasetActions();
        setToolBarActions({a.action(Action::New), a.action(Action::Edit), a.action(Action::Post),
                           a.action(Action::Cancel), actFechar()});
        qryPrincipal().setOnNewRecord([](Query &q) { q.field(QStringLiteral("ind_inativo")).setValue(QStringLiteral("NAO")); });
        reopen();
    }

    enum class Check { Passes, RefusesTheRecord, RefusesTheStatus };
    Check check = Check::Passes;
    vetra::ui::DatePicker *dia;
    vetra::ui::DbEdit *inativo;
    QWidget *second;

protected:
    bool checkRecord() override
    {
        pageControl()->setCurrentWidget(second);
        switch (check) {
        case Check::Passes:
            return true;
        case Check::RefusesTheRecord:
            return refuse(nullptr, QStringLiteral("Registro recusado!"));
        case Check::RefusesTheStatus:
            return refuse(inativo, QStringLiteral("Informe a situação!"));
        }
        return true;
    }
    bool confirmChange() override
    {
        return vetra::ui::messages().confirm(QStringLiteral("Confirma a alteração deste registro?"), this);
    }
};

class EditingPlace : public vetra::test::StaffDbTest
{
protected:
    void SetUp() override
    {
        StaffDbTest::SetUp();
        execSql(db(), QStringLiteral("delete from UsuarioGrupoFrm"));
        execSql(db(), QStringLiteral("delete from UsuarioGrupo"));
        execSql(db(), QStringLiteral("insert into UsuarioGrupo (CodUsuarioGrupo, Nome, ind_inativo) values (1, 'CAMPO', 'NAO')"));
    }
    void show(TwoPageProfile &screen)
    {
        screen.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    }
    // The database refuses every change of a profile.
    void refuseChanges()
    {
        if (isPostgres()) {
            db().execDirect(QStringLiteral("create function recusa() returns trigger language plpgsql as "
                                           "$$ begin raise exception 'recusado'; end $$"));
            db().execDirect(QStringLiteral("create trigger recusa before update on UsuarioGrupo for each row execute function recusa()"));
        } else {
            db().execDirect(QStringLiteral("create trigger recusa before update on UsuarioGrupo begin select raise(abort, 'recusado'); end"));
        }
    }
};

TEST_P(EditingPlace, RefusedAboutNoFieldTheSaveLeavesThePageAndTheFieldTheUserLeft)
{
    struct Case
    {
        const char *name;
        TwoPageProfile::Check check;
        QMessageBox::StandardButton answer; // to the change's question
        bool refusedByTheDatabase;
        QString told; // the last box
    };
    const Case cases[] = {
        {"a refusal about the record", TwoPageProfile::Check::RefusesTheRecord, QMessageBox::NoButton, false,
         QStringLiteral("Registro recusado!")},
        {"No to the change's question", TwoPageProfile::Check::Passes, QMessageBox::No, false,
         QStringLiteral("Confirma a alteração deste registro?")},
        {"a save the database refused", TwoPageProfile::Check::Passes, QMessageBox::Yes, true, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.refusedByTheDatabase)
            refuseChanges();
        TwoPageProfile screen;
        show(screen);
        screen.check = c.check;
        clickAction(&screen, QStringLiteral("actAlterar"));
        QWidget *first = screen.pageControl()->currentWidget();
        vetra::test::press(screen.nome, Qt::Key_End);
        vetra::test::type(QStringLiteral("X"));
        vetra::test::press(Qt::Key_Left);
        {
            vetra::test::AnsweredBoxes boxes;
            if (c.answer != QMessageBox::NoButton)
                boxes.answer({c.answer});
            clickAction(&screen, QStringLiteral("actGravar"));
            ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
            ASSERT_FALSE(boxes.texts().isEmpty());
            if (!c.told.isEmpty()) {
                EXPECT_EQ(boxes.texts().constLast(), c.told);
            }
        }
        EXPECT_EQ(screen.pageControl()->currentWidget(), first);
        ASSERT_EQ(QApplication::focusWidget(), screen.nome);
        if (c.answer == QMessageBox::No)
            continue; // the change was dropped with its typing
        EXPECT_TRUE(screen.qryPrincipal().isEditing());
        vetra::test::type(QStringLiteral("Y"));
        if (c.refusedByTheDatabase) {
            // What was typed is put back by the save itself; the key lands among it.
            QString typed = screen.nome->text();
            EXPECT_EQ(typed.remove(u'Y'), QStringLiteral("CAMPOX"));
        } else {
            EXPECT_EQ(screen.nome->text(), QStringLiteral("CAMPOYX"));
        }
        EXPECT_EQ(scalar(db(), QStringLiteral("select Nome from UsuarioGrupo")).toString(), QStringLiteral("CAMPO"));
    }
}

TEST_P(EditingPlace, RefusedAboutAFieldOnAnotherPageTheFocusIsInThatField)
{
    TwoPageProfile screen;
    show(screen);
    screen.check = TwoPageProfile::Check::RefusesTheStatus;
    clickAction(&screen, QStringLiteral("actAlterar"));
    vetra::test::press(screen.nome, Qt::Key_End);
    {
        vetra::test::AnsweredBoxes boxes;
        clickAction(&screen, QStringLiteral("actGravar"));
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
        EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Informe a situação!")});
    }
    EXPECT_EQ(screen.pageControl()->currentWidget(), screen.second);
    ASSERT_EQ(QApplication::focusWidget(), screen.inativo);
    EXPECT_EQ(screen.inativo->selectedText(), screen.inativo->text());
}

// The picker no field binds takes no typing (digits, arrows) while the register browses; Novo and
// Alterar let it take a date, Cancelar and a save stop it again.
TEST_P(EditingPlace, AnUnboundPickerTakesTypingOnlyWhileARowIsAddedOrChanged)
{
    TwoPageProfile screen;
    show(screen);
    const QDate shown = screen.dia->date();
    vetra::test::type(screen.dia, QStringLiteral("15082033"));
    vetra::test::press(Qt::Key_Up);
    EXPECT_EQ(screen.dia->date(), shown);

    clickAction(&screen, QStringLiteral("actAlterar"));
    vetra::test::type(screen.dia, QStringLiteral("15082033"));
    EXPECT_EQ(screen.dia->date(), QDate(2033, 8, 15));
    clickAction(&screen, QStringLiteral("actCancelar"));
    vetra::test::type(screen.dia, QStringLiteral("01012030"));
    EXPECT_EQ(screen.dia->date(), QDate(2033, 8, 15));

    clickAction(&screen, QStringLiteral("actNovo"));
    vetra::test::type(screen.nome, QStringLiteral("NOVO"));
    vetra::test::type(screen.dia, QStringLiteral("01012030"));
    EXPECT_EQ(screen.dia->date(), QDate(2030, 1, 1));
    clickAction(&screen, QStringLiteral("actGravar"));
    ASSERT_FALSE(screen.qryPrincipal().isEditing()) << recorder->texts().join(u'|').toStdString();
    vetra::test::type(screen.dia, QStringLiteral("02022031"));
    EXPECT_EQ(screen.dia->date(), QDate(2030, 1, 1));
}

INSTANTIATE_TEST_SUITE_P(Engines, EditingPlace, vetra::test::allEngines(), vetra::test::engineName);

} // namespace editing_place
} // namespace
