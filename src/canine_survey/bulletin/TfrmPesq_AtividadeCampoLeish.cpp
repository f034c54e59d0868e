/*
 * Search dialog over field bulletins, always limited to the session's district and inquiry. The
 * user picks a field to search in and types a value; codes must match whole and names can match
 * any part. Searching shows a waiting title, then the number of rows found. On accept, the
 * numboletim and numdistrito of the picked row are turned into a bulletin key, with the session's
 * inquiry, and passed to the chosen callback in m_choice.
 */
#include "canine_survey/bulletin/TfrmPesq_AtividadeCampoLeish.h"

#include "canine_survey/records/bulletin/FieldBulletin.h"
#include "framework/Session.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/ConversionError.h"
#include "platform/ui/FieldValues.h"
#include "platform/ui/Formats.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using vetra::framework::SearchKind;
using vetra::framework::SearchMatch;
using vetra::framework::session;

TfrmPesq_AtividadeCampoLeish::TfrmPesq_AtividadeCampoLeish(QWidget *parent)
    : SearchScreen({QStringLiteral("Vetra_ZPDR"), vetra::canine_survey::FieldBulletin::searchStatement(),
                    QStringLiteral("a.numboletim")},
                   parent)
{
    setObjectName(QStringLiteral("frmPesq_AtividadeCampoLeish"));
    setWindowTitle(QStringLiteral("Pesquisa"));

    // Extra columns for the agent code and name entries, so agents 2 and 3 are searched along with
    // agent 1.
    const QStringList agentNames{QStringLiteral("d.nmauxsan"), QStringLiteral("e.nmauxsan")};
    const QStringList agentCodes{QStringLiteral("a.cdauxsan2"), QStringLiteral("a.cdauxsan3")};
    edtTexto = addFilter({.text = {QStringLiteral("edtTexto"), QStringLiteral("Texto:")},
                          // In the order of Selection.
                          .fields = {{QStringLiteral("Nº Boletim"), QStringLiteral("a.numboletim"), SearchKind::Number},
                                     {QStringLiteral("Cód. agente"), QStringLiteral("a.cdauxsan1"), SearchKind::Number,
                                      std::nullopt, agentCodes},
                                     {QStringLiteral("Nome agente"), QStringLiteral("c.nmauxsan"), SearchKind::Text,
                                      SearchMatch::AnyPart, agentNames},
                                     {QStringLiteral("Cód. encarregado"), QStringLiteral("a.numsuperv"), SearchKind::Number},
                                     {QStringLiteral("Nome encarregado"), QStringLiteral("f.nmauxsan"), SearchKind::Text,
                                      SearchMatch::AnyPart},
                                     {QStringLiteral("Cód. digitador"), QStringLiteral("a.cdauxsandig"), SearchKind::Number},
                                     {QString(), QString()}},
                          .fieldList = {QStringLiteral("cbbSelecao"), QStringLiteral("Selecione:")},
                          // Codes are compared whole, names by any part.
                          .match = SearchMatch::Whole,
                          .asTyped = true});
    cbbSelecao = filters().constFirst().fieldList;
    // Nothing chosen and the empty item both list every bulletin.
    cbbSelecao->setCurrentIndex(Todos);
    BitBtn1 = addSearchButton(QStringLiteral("BitBtn1"), QStringLiteral("&Pesquisar"));
    DBGrid1 = addGrid(QStringLiteral("DBGrid1"),
                      {{QStringLiteral("numboletim"), QStringLiteral("Boletim")},
                       {QStringLiteral("dtdigboletim"), QStringLiteral("Data digitação")},
                       {QStringLiteral("dtcoleta"), QStringLiteral("Data Coleta")},
                       {QStringLiteral("cdauxsandig"), QStringLiteral("Cód. Digitador")},
                       {QStringLiteral("NomeDigitador"), QStringLiteral("Digitador")},
                       {QStringLiteral("cdauxsan1"), QStringLiteral("Cód.agente1")},
                       {QStringLiteral("NomeACE1"), QStringLiteral("Agente 1")},
                       {QStringLiteral("cdauxsan2"), QStringLiteral("Cód.agente2")},
                       {QStringLiteral("NomeACE2"), QStringLiteral("Agente 2")},
                       {QStringLiteral("cdauxsan3"), QStringLiteral("Cód.agente3")},
                       {QStringLiteral("NomeACE3"), QStringLiteral("Agente 3")},
                       {QStringLiteral("numsuperv"), QStringLiteral("Cód. supervisor")},
                       {QStringLiteral("NomeEncarregado"), QStringLiteral("Supervisor")}});
    mainLayout()->insertWidget(mainLayout()->indexOf(DBGrid1), makeLabel(QStringLiteral("Boletins encontrados:"), DBGrid1));
    // A click on a column title also chooses.
    connect(DBGrid1, &vetra::ui::DbGrid::titleClicked, this, [this] { choose(); });
    bmpOK = addChooseButton(QStringLiteral("bmpOK"), QStringLiteral("&OK"));
    // The columns whose values chosenBulletin reads from the picked row.
    setHandBack({QStringLiteral("numboletim"), QStringLiteral("numdistrito")});
    resize(640, 400);
}

void TfrmPesq_AtividadeCampoLeish::fixedConditions(vetra::framework::SearchCondition &condition) const
{
    // The user's own district only; the central level's is 0.
    condition.add(QStringLiteral("a.numdistrito = :pnumdistrito and a.numinca = :pnuminca"),
                  {{QStringLiteral("pnumdistrito"), session().vNridedis.toInt()},
                   {QStringLiteral("pnuminca"), session().vNumInca.toInt()}});
}

void TfrmPesq_AtividadeCampoLeish::search()
{
    // The base search runs after this title is set, and searched() replaces it with the count.
    setWindowTitle(QStringLiteral("Pesquisando aguarde..."));
    SearchScreen::search();
}

void TfrmPesq_AtividadeCampoLeish::refused()
{
    // When the typed text does not convert to an integer, the conversion error is shown and the
    // base handling is skipped.
    try {
        vetra::ui::toInt(edtTexto);
    } catch (const vetra::ui::ConversionError &e) {
        vetra::ui::Application::showError(e, this);
        return;
    }
    SearchScreen::refused();
}

void TfrmPesq_AtividadeCampoLeish::searched()
{
    // For example, 17 rows give "17 Registros encontrados.".
    setWindowTitle(QString::number(results().recordCount()) + QStringLiteral(" Registros encontrados."));
}

std::optional<vetra::canine_survey::BulletinKey> TfrmPesq_AtividadeCampoLeish::chosenBulletin() const
{
    // Nothing when no row was handed back, or when its bulletin number is null or blank.
    if (!handBack())
        return std::nullopt;
    const QVariant number = handBack()->value(QStringLiteral("numboletim"));
    if (number.isNull() || number.toString().trimmed().isEmpty())
        return std::nullopt;
    // The inquiry comes from the session, not from the row; a null district reads as 0.
    return vetra::canine_survey::BulletinKey{session().vNumInca.toInt(), handBack()->value(QStringLiteral("numdistrito")).toInt(),
                                              number.toInt()};
}

void TfrmPesq_AtividadeCampoLeish::done(int result)
{
    // The base closes the dialog first. The callback then runs only on accept, when one is set and
    // a key could be built.
    SearchScreen::done(result);
    if (result == QDialog::Accepted && m_choice.chosen) {
        if (const auto bulletin = chosenBulletin())
            m_choice.chosen(*bulletin);
    }
}
