#pragma once
// The bulletin browsing screens: district -> coverage areas -> (city blocks) -> bulletins of
// the current larval campaign -> units of one bulletin. Read only. The two screens differ in
// whether the walk passes through the blocks of the area.

#include "platform/ui/Screen.h"

#include <QVariant>
#include <memory>
#include <optional>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace vetra::db {
class Query;
}
namespace vetra::ui {
class DbGrid;
}

namespace vetra::larval {

// A base of its own: a read-only walk down linked grids, which no family (editing, search, pick) models.
class BulletinBrowser : public vetra::ui::Screen
{
    Q_OBJECT

public:
    ~BulletinBrowser() override;

    void done(int result) override;

protected:
    BulletinBrowser(const QString &caption, bool byBlock, QWidget *parent);

    void cbxDsidedisChange();
    void dtsAreaBlocks();
    void dtsQuartDataChange();
    void dtsAreaDataChange();
    void dtsBolDataChange();
    void bitCancelarClick();

    QComboBox *cbxDsidedis;
    vetra::ui::DbGrid *dbgAreAbr;
    vetra::ui::DbGrid *dbgQuart = nullptr;
    vetra::ui::DbGrid *dbgBol;
    vetra::ui::DbGrid *dbgAti;
    QGroupBox *grbPesTra;
    QLineEdit *edtNridetra;
    QLineEdit *edtDsidetra;
    QPushButton *bitCancelar;

private:
    // The bulletins of the current area (and block), or none when there is no current row.
    void openBulletins(const QVariant &area, const std::optional<QVariant> &block);

    bool m_byBlock;
    int m_module = 0; // 1 survey, 2 treatment, else no bulletins
    QVariant m_campaign;
    std::unique_ptr<vetra::db::Query> queArea;
    std::unique_ptr<vetra::db::Query> queQuart;
    std::unique_ptr<vetra::db::Query> queBol;
    std::unique_ptr<vetra::db::Query> queAti;
};

} // namespace vetra::larval
