/*
 * Builds the street picker on SearchScreen over the main connection. The grid and a navigator are
 * both bound to streets(), so they move the same cursor. The caller fills streets() before showing
 * the picker and reads handBack() after it closes. done captures the current row before the base
 * closes the screen.
 */
#include "lab_results/private_exams/TfrmLocalizaLogradouro.h"

#include "platform/db/MainConnection.h"
#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNavigator.h"

#include <QHBoxLayout>
#include <QPushButton>

TfrmLocalizaLogradouro::TfrmLocalizaLogradouro(QWidget *parent)
    : SearchScreen(RecordsRows{vetra::db::mainAlias(), {}}, parent)
{
    setObjectName(QStringLiteral("frmLocalizaLogradouro"));
    setWindowTitle(QStringLiteral("Logradouro"));
    setFocusMove(vetra::ui::FocusMove::None);
    streets().setObjectName(QStringLiteral("qryProcuraLogr"));

    dbgLogradouro = addGrid(QStringLiteral("dbgLogradouro"), {{QStringLiteral("NUM_LOGR"), QStringLiteral("Nº Logradouro")},
                                                              {QStringLiteral("TIP_LOGR"), QStringLiteral("Tipo Logradouro")},
                                                              {QStringLiteral("NOM_LOGR"), QStringLiteral("Logradouro")},
                                                              {QStringLiteral("NOM_BAIR"), QStringLiteral("Bairro")}});
    DBNavigator1 = new vetra::ui::DbNavigator(this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->bind(streets());
    // Inserted at index 0, the navigator sits at the left of the button row, ahead of "Fechar".
    buttonRow()->insertWidget(0, DBNavigator1);
    bmbFechar = addChooseButton(QStringLiteral("bmbFechar"), QStringLiteral("&Fechar"));
    resize(620, 380);
    dbgLogradouro->setFocus();
}

TfrmLocalizaLogradouro::~TfrmLocalizaLogradouro() = default;

// Clears the previous hand-back first, so a closed or empty list yields none rather than a stale
// street. The result code plays no part. The base done runs last, so handBack() is already set
// when the caller resumes.
void TfrmLocalizaLogradouro::done(int result)
{
    // However it closes, the row under the cursor is the street chosen.
    m_handBack.reset();
    if (streets().isOpen() && !streets().isEmpty())
        m_handBack = vetra::registers::StreetHandBack::fromCurrentRow(streets());
    SearchScreen::done(result);
}
