#pragma once
// The screens over the headers of the spraying bulletins (zk740051) of the user's district in the
// current insecticide operation: their fields, and what the header screens do alike: the
// district's areas and staff to choose from, the header's table, rows and number, the tool bar,
// the report of the listed headers and the typist's line. A screen makes the fields with
// makeHeaderFields() (its tests reach them by name).
// Local base over the master-detail family: the two header screens list, number and lay out a header alike.

#include "framework/MasterDetailScreen.h"
#include "spraying/bulletin_parts/FieldRefusal.h"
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

class BulletinHeaderScreen : public vetra::framework::MasterDetailScreen
{
    Q_OBJECT

public:
    // The group's rights on the spraying bulletins of menu entry 506 gate the header screens.
    static constexpr int formTag = 506;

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
    // The screen objectName over the columns every header screen writes, then extra, its header
    // query named queryName; titled "Operação de Inseticida - Usuário logado: " and the user. Its
    // actions go by their list names with the Ctrl keys; Fechar is "Sair", Ctrl+S.
    BulletinHeaderScreen(const QString &objectName, const QString &queryName, const QStringList &extra,
                         QWidget *parent);
    ~BulletinHeaderScreen() override;

    // The district's headers in the operation, numbered within them; Novo and Alterar start at the area.
    QWidget *firstField() const override { return dbeCodArea; }
    void rowConditions(QStringList &conditions, QVariantMap &params) const override;
    qint64 newKey() override;
    QVariantList numberingScope() override;

    // "Informações...", Ctrl+I: who typed and who last changed the header on screen.
    QAction *addInformationAction();

    // The fields on screen, bound to the header, the district's areas and staff open; laid out as
    // the first rows of rows: number, area, agent, date and week, supervisor.
    void makeHeaderFields(vetra::framework::FormBuilder &rows);

    // A field that may not be left blank, what the check says and the field it sends the focus
    // to (the field itself when none).
    using Required = FieldRefusal;
    static std::optional<Required> firstBlank(const QList<Required> &fields);

    // What the save derives on the header: a new one's operation, district and situation, the
    // audit columns stamped by user, the code of the category chosen.
    static void fillHeader(vetra::db::Query &header, bool inserting, const QDateTime &serverTime,
                           const QVariant &situation, const QVariant &user, const QString &category);
    // Deletes the bulletin with its houses; false with the error shown.
    bool deleteHeader(const BulletinKey &key);

    // The bulletin of the current row of a header or house query.
    static BulletinKey currentKey(vetra::db::Query &query);
    // The listed headers, for their report.
    static QList<BulletinKey> listedBulletins(vetra::db::Query &header);

private:
    // The columns every header screen writes, then extra.
    static Table headerTable(const QStringList &extra);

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
