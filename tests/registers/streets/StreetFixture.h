#pragma once
// The street dialogs over a fresh database holding the demo street set, with the standard
// street database also reachable as its own connection (DadosPadrao) as in the program.

#include "support/RegisterScreenFixture.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"
#include "registers/records/streets/StreetDemoData.h"

#include <QDialog>
#include <QHeaderView>
#include <memory>

namespace vetra::test {

class StreetTest : public RegisterScreenTest
{
protected:
    void SetUp() override
    {
        RegisterScreenTest::SetUp();
        registers::StreetDemoData::install(db());
        db::ConnectionParams params = testDb().params();
        params.defaultNamespace = QStringLiteral("padrao");
        m_padrao = std::make_unique<db::Database>(QStringLiteral("DadosPadrao"), params);
    }

    void TearDown() override
    {
        RegisterScreenTest::TearDown();
        m_padrao.reset();
    }

    // One more street with one name, a neighbourhood and a frontage.
    void addStreet(int code, int sequence, const QString &type, const QString &name, int neighbourhood = 1,
                   int sector = 0, int block = 0, const QString &side = QStringLiteral("P"),
                   const QString &situation = QStringLiteral("A"))
    {
        exec(QStringLiteral("insert into padrao.LogradouroNome (NUM_LOGR, NUM_SEQU_LOGR, TIP_LOGR, NOM_LOGR) "
                            "values (:p0, :p1, :p2, :p3)"),
             {code, sequence, type, name});
        if (sequence == 1)
            exec(QStringLiteral("insert into padrao.BairroLogradouro (NUM_LOGR, NUM_BAIR, ind_bair_cord) values (:p0, :p1, 'N')"),
                 {code, neighbourhood});
        if (sector > 0)
            exec(QStringLiteral("insert into padrao.testada (NUM_SETR, NUM_QUDR, NUM_LOGR, IND_LADO_LOGR, NUM_BAIR_OFIC, sit_regt) "
                                "values (:p0, :p1, :p2, :p3, :p4, :p5)"),
                 {sector, block, code, side, neighbourhood, situation});
    }

    // Shows a dialog the way its callers do (modal), runs `act` on it once shown, and answers
    // the dialog's result; the dialog is closed by then in every case.
    template <typename Dialog>
    int runModal(Dialog &dialog, const std::function<void(Dialog &)> &act)
    {
        whenModalShown([&](QWidget *) {
            saveScreenshot(&dialog);
            act(dialog);
        });
        return dialog.exec();
    }

    // The grid's cells, one "a|b|..." text per row.
    static QStringList gridRows(ui::DbGrid *grid)
    {
        QStringList out;
        QAbstractItemModel *m = grid->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < m->columnCount(); ++c)
                cells << m->index(r, c).data().toString().trimmed();
            out << cells.join(u'|');
        }
        return out;
    }

    static void clickTitle(ui::DbGrid *grid, int column)
    {
        QHeaderView *header = grid->horizontalHeader();
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }

private:
    std::unique_ptr<db::Database> m_padrao;
};

} // namespace vetra::test
