/*
 * Builds the course register on the action-list family. cursoTable describes the Curso table to
 * the base, setInUse makes the base refuse a course that UsuarioCurso refers to through CodCurso,
 * and the constructor lays out the edit fields and a grid over the same columns before the first
 * reopen.
 */
#include "shell/staff/TfrmCurso.h"

#include "framework/FormBuilder.h"
#include "platform/db/Query.h"
#include "platform/ui/DatasetActions.h"
#include "platform/ui/DbEdit.h"
#include "framework/Session.h"

#include <QAction>
#include <QFormLayout>
#include <QLabel>

using vetra::framework::session;
using Action = vetra::ui::DatasetActions::Action;

namespace {

// Describes Curso to the base screen: the five listed columns are the ones the fields and grid
// below bind to, and CodCurso is given in each position that names a column.
vetra::framework::ActionListScreen::Table cursoTable()
{
    return {QStringLiteral("Curso"),
            {QStringLiteral("CodCurso")},
            QStringLiteral("CodCurso"),
            {QStringLiteral("CodCurso"), QStringLiteral("Nome"), QStringLiteral("Descricao"), QStringLiteral("DtInicio"),
             QStringLiteral("DtFim")},
            {},
            QStringLiteral("CodCurso"),
            true};
}

} // namespace

TfrmCurso::TfrmCurso(QWidget *parent)
    : ActionListScreen(formTag, cursoTable(), parent)
{
    // A course is in use when UsuarioCurso holds its CodCurso; the base then refuses the operation
    // with this message.
    setInUse({{QStringLiteral("UsuarioCurso"), QStringLiteral("CodCurso"), QStringLiteral("A operação não poder realizada pois já ouve participação neste curso!")}});
    setObjectName(QStringLiteral("frmCurso"));
    setWindowTitle(QStringLiteral("Cursos e Treinamentos - Usuário : ") + session().vNmauxsan + QLatin1Char(' '));

    vetra::ui::DatasetActions &a = datasetActions();
    setToolBarActions({a.action(Action::New), a.action(Action::Edit), a.action(Action::Delete), a.action(Action::Refresh),
                       nullptr, a.action(Action::Post), a.action(Action::Cancel), nullptr, actFechar()});

    // The code has its own kind of edit, made by makeCodeEdit, and is not the field that takes
    // focus first; see firstField.
    dbeCodCurso = makeCodeEdit(QStringLiteral("dbeCodCurso"), QStringLiteral("CodCurso"));
    dbeNome = makeDbEdit(QStringLiteral("dbeNome"), QStringLiteral("Nome"), 70);
    dbeDtInicio = makeDbEdit(QStringLiteral("dbeDtInicio"), QStringLiteral("DtInicio"), 0, false);
    dbeDtFim = makeDbEdit(QStringLiteral("dbeDtFim"), QStringLiteral("DtFim"), 0, false);
    // An edit left at its bare mask holds no date: the field becomes null.
    for (vetra::ui::DbEdit *date : {dbeDtInicio, dbeDtFim}) {
        date->setKind(vetra::ui::DbEdit::Kind::Date);
        date->setInputMask(QStringLiteral("00/00/0000;_"));
    }
    dbeDescricao = makeDbEdit(QStringLiteral("dbeDescricao"), QStringLiteral("Descricao"), 255);

    auto *fields = new QWidget;
    auto *form = new QFormLayout(fields);
    // The same five columns appear on both pages: the Principal page edits the current row, and
    // the Geral grid lists the rows.
    vetra::framework::FormBuilder(form, this)
        .row(QStringLiteral("Código"), dbeCodCurso)
        .row(QStringLiteral("Nome"), dbeNome)
        .row(QStringLiteral("Data de Inicio"), dbeDtInicio)
        .row(QStringLiteral("Data final"), dbeDtFim)
        .row(QStringLiteral("Descrição"), dbeDescricao);
    addFieldsPage(QStringLiteral("tbsPrincipal"), QStringLiteral("&Principal"), fields);
    dbgPrincipal = addGridPage(QStringLiteral("tbsGeral"), QStringLiteral("&Geral"),
                               {{QStringLiteral("CodCurso"), QStringLiteral("Código")},
                                {QStringLiteral("Nome"), QStringLiteral("Nome")},
                                {QStringLiteral("DtInicio"), QStringLiteral("Data de Inicio")},
                                {QStringLiteral("DtFim"), QStringLiteral("Data final")},
                                {QStringLiteral("Descricao"), QStringLiteral("Descrição")}});
    resize(600, 340);

    // reopen comes last, once every field and grid column that shows its rows has been built.
    reopen();
}

QWidget *TfrmCurso::firstField() const
{
    // When the base moves to the first field, the name gets focus rather than the code.
    return dbeNome;
}
