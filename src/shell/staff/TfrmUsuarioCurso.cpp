/*
 * Fills in the course choice of the staff tick screen: one list of courses, keyed by CodCurso and
 * showing Nome. missingChoice names the empty list and its message. choiceValues hands over the
 * chosen course key as the only value.
 */
#include "shell/staff/TfrmUsuarioCurso.h"

#include "framework/Session.h"

#include <QComboBox>

TfrmUsuarioCurso::TfrmUsuarioCurso(QWidget *parent)
    : StaffTickScreen(vetra::shell::StaffParticipations::courses(), parent)
{
    setObjectName(QStringLiteral("frmUsuarioCurso"));
    setWindowTitle(QStringLiteral("Curos e Treinamento - Usuário : ") + vetra::framework::session().vNmauxsan + QLatin1Char(' '));

    dblCurso = makeField<QComboBox>(QStringLiteral("dblCurso"));
    fillLookup(dblCurso, &vetra::shell::StaffParticipations::selectCourses, QStringLiteral("CodCurso"),
               {QStringLiteral("Nome")});
    addChoice(QStringLiteral("Curso:"), dblCurso);
    dblCurso->setFocus(Qt::OtherFocusReason);
}

TfrmUsuarioCurso::Missing TfrmUsuarioCurso::missingChoice() const
{
    // An index below zero means no course is selected, which includes a list that loaded no rows.
    if (dblCurso->currentIndex() < 0)
        return {dblCurso, QStringLiteral("Selecione o curso!")};
    return {};
}

QVariantList TfrmUsuarioCurso::choiceValues() const
{
    return {chosenKey(dblCurso)};
}
