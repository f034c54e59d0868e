#pragma once
// A header with items for the editing base's tests: a profile (UsuarioGrupo) and its rights rows
// (UsuarioGrupoFrm), declared and laid out with its name field; each test adds its tool bar.

#include "platform/db/Query.h"
#include "platform/ui/DbEdit.h"
#include "framework/MasterDetailScreen.h"

#include <QString>

namespace vetra::test {

class ProfileWithRights : public vetra::framework::MasterDetailScreen
{
public:
    // itemFlag: the one rights flag the items' statements write besides the form.
    explicit ProfileWithRights(const QString &itemFlag)
        : MasterDetailScreen(0,
                             {QStringLiteral("UsuarioGrupo"),
                              {QStringLiteral("CodUsuarioGrupo")},
                              QStringLiteral("CodUsuarioGrupo"),
                              {QStringLiteral("CodUsuarioGrupo"), QStringLiteral("Nome"), QStringLiteral("ind_inativo")},
                              {},
                              QStringLiteral("CodUsuarioGrupo"),
                              true})
    {
        addDetail({QStringLiteral("qryItens"),
                   {QStringLiteral("UsuarioGrupoFrm"),
                    {QStringLiteral("CodUsuarioGrupoFrm")},
                    QStringLiteral("CodUsuarioGrupoFrm"),
                    {QStringLiteral("CodUsuarioGrupoFrm"), QStringLiteral("CodUsuarioGrupo"), QStringLiteral("CodFormulario"),
                     itemFlag},
                    {},
                    QStringLiteral("CodUsuarioGrupoFrm")},
                   {{QStringLiteral("CodUsuarioGrupo"), QStringLiteral("CodUsuarioGrupo")}}});
        nome = makeDbEdit(QStringLiteral("dbeNome"), QStringLiteral("Nome"), 50);
        addFieldsPage(QStringLiteral("tbsCabecalho"), QStringLiteral("Cabeçalho"), nome);
    }

    vetra::db::Query &items() { return detailQuery(0); }
    // The items of the current header; none while it is new.
    void openItems() { openDetail(0); }
    vetra::ui::DbEdit *nome;

protected:
    QWidget *firstField() const override { return nome; }
};

} // namespace vetra::test
