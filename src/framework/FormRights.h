#pragma once
// What the logged-in user's access group may do on one form, from UsuarioGrupoFrm.

namespace vetra::db {
class Database;
}

namespace vetra::framework {

struct FormRights
{
    // Each flag is false only when the group's row for the form says "NAO"; a group without a
    // row for the form keeps every action.
    bool inserir = true;
    bool alterar = true;
    bool excluir = true;
    bool consultar = true;
    bool visualizar = true;

    // Rights of the session's group (vCodUsuarioGrupo) on the form whose formulario.Tag is
    // formNumber, read on the main connection (alias Vetra_ZPDR).
    static FormRights forForm(int formNumber);
    static FormRights forForm(vetra::db::Database &db, int userGroup, int formNumber);
};

} // namespace vetra::framework
