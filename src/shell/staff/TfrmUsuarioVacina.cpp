/*
 * Sets up the vaccination tick screen with two choices: a vaccine list keyed by CodVacina, and a
 * year list. missingChoice reports the first of the two left empty. choiceValues passes the
 * vaccine key and then the year text, in that order.
 */
#include "shell/staff/TfrmUsuarioVacina.h"

#include "framework/Session.h"

#include <QComboBox>

TfrmUsuarioVacina::TfrmUsuarioVacina(QWidget *parent)
    : StaffTickScreen(vetra::shell::StaffParticipations::vaccinations(), parent)
{
    setObjectName(QStringLiteral("frmUsuarioVacina"));
    setWindowTitle(QStringLiteral("Controle de Vacina - Usuário : ") + vetra::framework::session().vNmauxsan + QLatin1Char(' '));

    dblVacina = makeField<QComboBox>(QStringLiteral("dblVacina"));
    fillLookup(dblVacina, &vetra::shell::StaffParticipations::selectVaccines, QStringLiteral("CodVacina"),
               {QStringLiteral("Nome"), QStringLiteral("CodVacina")});
    cbxAno = makeField<QComboBox>(QStringLiteral("cbxAno"));
    // Six years are offered, 2005 through 2010 inclusive.
    for (int year = 2005; year <= 2010; ++year)
        cbxAno->addItem(QString::number(year));
    // No year is preselected, so missingChoice asks for one until the user picks it.
    cbxAno->setCurrentIndex(-1);
    addChoice(QStringLiteral("Vacina:"), dblVacina);
    addChoice(QStringLiteral("Ano:"), cbxAno);
    dblVacina->setFocus(Qt::OtherFocusReason);
}

TfrmUsuarioVacina::Missing TfrmUsuarioVacina::missingChoice() const
{
    // The vaccine is checked first, so its message is the one given when both are empty.
    if (dblVacina->currentIndex() < 0)
        return {dblVacina, QStringLiteral("Selecione a vacina!")};
    if (cbxAno->currentIndex() < 0)
        return {cbxAno, QStringLiteral("Selecione o ano!")};
    return {};
}

QVariantList TfrmUsuarioVacina::choiceValues() const
{
    // The year goes as the item's text, for example "2007", not as a number or an index.
    return {chosenKey(dblVacina), cbxAno->currentText()};
}
