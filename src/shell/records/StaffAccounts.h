#pragma once
// The staff table (zk740006): every row is a person of a unit, the users among them log in. The
// shell owns it; the login, the password change, the main menu's release rule, the user register
// and the registers' older agent register read and write it here. A password reaches these
// functions only as its StaffPassword hash, and lists never select it.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace vetra::db {
class AsRead;
class Database;
class Query;
} // namespace vetra::db

namespace vetra::shell {

class StaffAccounts
{
public:
    // Whether a row has the code, in any district (codes are unique over the table).
    static bool codeTaken(vetra::db::Database &db, int code);

    // An account the deployment creates: active ('A'), not blocked ('0'), its name also as the
    // full name.
    struct DeploymentAccount
    {
        int cdauxsan = 0;
        QString nmauxsan;
        QString tpvinsan;
        int nridedis = 0;
        int distrito = 0;
        QString cdatisan;
        QString passwordHash;
        int group = 0;
        QDateTime insertedAt;
    };
    // Inserts the account (its code must be free: codeTaken()).
    static void insertDeploymentAccount(vetra::db::Database &db, const DeploymentAccount &account);

    // --- The login

    // The login's name lookup by code: the lines of its statement, the typed code as :StrParam
    // and the district as :pNridedis.
    static QStringList loginLookupLines();
    // The stored password hash of the person; nothing when there is no such row.
    // asRead, when given, gets the column as the engine gave it, for a change made over it.
    static std::optional<QString> storedPassword(vetra::db::Database &db, int district, int code,
                                                 vetra::db::AsRead *asRead = nullptr);
    // The login list of a district into query (opened): cdauxsan, cdatisan, nmauxsan (upper
    // case), nridedis, Bloqueado, Distrito, Controle, tpvinsan of the rows that are not excluded
    // ('E') nor blocked ('1'), by name then code.
    static void openLoginList(vetra::db::Query &query, int district);

    // A row the login checks, as the login reads its fields.
    struct LoginRow
    {
        QString tpvinsan;
        QString cdatisan;
        QString cdauxsan;
        int code = 0;
        QString nmauxsan;
        QString nridedis;
        QString bloqueado;
        QString controle;
        QString codUsuarioGrupo;
        QString cdsensan;
    };
    // The central level's rows (district 0) with the code.
    static QList<LoginRow> centralRows(vetra::db::Database &db, int code);
    // The rows of the code in the district that are not excluded ('E').
    static QList<LoginRow> districtRows(vetra::db::Database &db, int code, int district);

    // --- The password change

    // Only over the password as it was read when the current one was checked (cdsensan).
    static void changePassword(vetra::db::Database &db, int code, int district, const QString &passwordHash,
                               const vetra::db::AsRead &asRead);

    // --- The main menu

    // The unit (Distrito) of the person; 0 for a row without one, nothing without a row.
    static std::optional<int> unitOf(vetra::db::Database &db, int code, int district);

    // --- The user register (TfrmUsuario)

    // The columns a new user may not repeat within the district among the rows not excluded.
    enum class UniqueColumn { FullName, Login };
    // Whether value (any case) is in column among the rows of the district not excluded.
    static bool taken(vetra::db::Database &db, UniqueColumn column, const QString &value, int district);
    // The lowest free staff code from 1.
    static qint64 lowestFreeCode(vetra::db::Database &db);

    // --- The user report

    // The staff of a district into query (opened): cdauxsan, Nome, cdatisan, Bloqueado, Controle,
    // by code.
    static void openDistrictStaff(vetra::db::Query &query, const QVariant &district);

    // --- The tick lists of the staff

    // An active person of a district, as the tick lists show them.
    struct ListedPerson
    {
        int cdauxsan = 0;
        int nridedis = 0;
        QString nome;
        QString apelido;
    };
    // The active ('A') staff of the district, by full name then code.
    static QList<ListedPerson> activeStaff(vetra::db::Database &db, int district);

    // --- The staff search (TfrmPesquisaUsuario)

    // The search's statement up to " where 1=1" (cdauxsan, nmauxsan upper case, distrito: the
    // district's name without its code) over zk740006 a, and its order.
    static QStringList searchLines();
    static QString searchOrder();

    // --- A person named by code: the collar teams' leaders, the field bulletin's leader

    // A staff row of a district: its name and control mark, both trimmed ("E": inactive).
    struct Member
    {
        QString name;
        QString controle;
        bool inactive() const { return controle == QLatin1String("E"); }
    };
    // The row of the district with the code, excluded or not; nothing when there is none.
    static std::optional<Member> member(vetra::db::Database &db, int district, const QVariant &code);

    // --- The older agent register (registers' TfrmAuxSanitario)

    // The agent lookup's statement by name (a prefix of the name as :StrParam) or by code
    // (:StrParam), in the district :pnridedis, among the rows not excluded; never the password.
    static QStringList agentLookupLines(bool byName);
    // The profile (cdatisan) of the agent's row that is not excluded; nothing without one.
    static std::optional<QString> agentProfile(vetra::db::Database &db, int district, int code);
    struct Agent
    {
        int nridedis = 0;
        int cdauxsan = 0;
        QString nmauxsan;
        QString tpvinsan;
        QString cdatisan;
        QString passwordHash; // empty: a change keeps the stored one
    };
    // Inserts the agent active ('A') and not blocked ('0'). A taken code throws the engine's
    // key violation (DbError).
    static void insertAgent(vetra::db::Database &db, const Agent &agent);
    // Sets name, bond and profile (and the password when the hash is not empty) of the row as
    // it was read (nmauxsan, tpvinsan, cdatisan); another user's change since throws
    // DbError::rowChanged.
    static void updateAgent(vetra::db::Database &db, const Agent &agent, const vetra::db::AsRead &asRead);
    // Marks the row excluded ('E') as it was read; the row stays.
    static void excludeAgent(vetra::db::Database &db, int district, int code, const vetra::db::AsRead &asRead);
    // The key statements of the register into query (not opened): any row with the code (a new
    // number must be free in every district), or the active row of the district.
    static void selectCode(vetra::db::Query &query, int code);
    static void selectAgent(vetra::db::Query &query, int district, int code);
};

} // namespace vetra::shell
