#pragma once
// The header fields of a spraying bulletin (zk740051) of the user's district in the current
// insecticide operation, and what the header screens do alike: the district's areas and staff to
// choose from, the header's table, rows and number, the report of the listed headers and the
// typist's line. A screen inherits them (its tests reach the fields by name) and makes them with
// makeHeaderFields().

#include "framework/MasterDetailScreen.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbLookupCombo.h"
#include "spraying/records/bulletins/BulletinKey.h"

#include <QKeySequence>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QAction;

namespace vetra::db {
class Query;
}
namespace vetra::framework {
class FormBuilder;
}
namespace vetra::spraying {

class BulletinHeaderFields
{
public:
    vetra::ui::DbEdit *dbeCodBoletim = nullptr;
    vetra::ui::DbEdit *dbeCodArea = nullptr;
    vetra::ui::DbLookupCombo *dbeDescricaoArea = nullptr;
    vetra::ui::DbEdit *dbeAgSanitario = nullptr;
    vetra::ui::DbLookupCombo *dblDescAgSanitario = nullptr;
    vetra::ui::DbEdit *dbeDataColeta = nullptr;
    vetra::ui::DbEdit *dbeSemEpi = nullptr;
    vetra::ui::DbEdit *dbeCodSupervisor = nullptr;
    vetra::ui::DbLookupCombo *dblDescSupervisor = nullptr;

    // The user's district and the current operation, which the listed headers belong to.
    static int district();
    static int operation();

protected:
    BulletinHeaderFields();
    ~BulletinHeaderFields();

    // The columns every header screen writes, then extra; numbered per district and operation.
    static vetra::framework::MasterDetailScreen::Table headerTable(const QStringList &extra);
    static void districtRows(QStringList &conditions, QVariantMap &params);
    static qint64 nextNumber(vetra::db::Database &db);
    static QVariantList numberingScope();
    // "Operação de Inseticida - Usuário logado: " and the user.
    static QString userTitle();

    // The fields on screen, bound to header, the district's areas and staff open; laid out as the
    // first rows of rows: number, area, agent, date and week, supervisor.
    void makeHeaderFields(QWidget *screen, vetra::db::Query &header, vetra::framework::FormBuilder &rows);

    // A field that may not be left blank, what the check says and the field it sends the focus
    // to (the field itself when none).
    struct Required
    {
        QWidget *field;
        QString message;
        QWidget *focus = nullptr;
    };
    static std::optional<Required> firstBlank(const QList<Required> &fields);

    // What the save derives on the header: a new one's operation, district and situation, the
    // audit columns stamped by user, the code of the category chosen.
    static void fillHeader(vetra::db::Query &header, bool inserting, const QDateTime &serverTime,
                           const QVariant &situation, const QVariant &user, const QString &category);
    // Deletes the bulletin with its houses; false with the error shown over screen.
    static bool deleteHeader(QWidget *screen, vetra::db::Database &db, const BulletinKey &key);

    // The bulletin of the current row of a header or house query.
    static BulletinKey currentKey(vetra::db::Query &query);
    // The listed headers, for their report.
    static QList<BulletinKey> listedBulletins(vetra::db::Query &header);
    // "Informações...": who typed and who last changed the header on screen.
    static void showAuthorship(QWidget *screen, vetra::db::Query &header);

    std::unique_ptr<vetra::db::Query> m_qryArea;
    std::unique_ptr<vetra::db::Query> m_qryAgente;
};

// An action of the screen under its name, with its key for the whole window, running handler
// (none: it only shows).
QAction *addScreenAction(QWidget *screen, const char *name, const QString &text, const QKeySequence &key = {},
                         std::function<void()> handler = {});
// Fechar as the spraying bulletin screens name it: "Sair", Ctrl+S.
void nameExitAction(QAction *fechar);

} // namespace vetra::spraying
