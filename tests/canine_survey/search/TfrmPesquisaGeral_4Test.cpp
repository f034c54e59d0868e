// Screen 034, the canine-survey search, through its widgets on both engines: the district hold,
// a search filling grid and status bars, sorting by a column title, the multiple-category
// dialog, and the colours of a row released yesterday for a district and for the central level.

#include "canine_survey/CanineSearchFixture.h"

#include "canine_survey/search/TfrmMultiplosCodigoCategoria.h"
#include "canine_survey/search/TfrmPesquisaGeral_4.h"
#include "framework/HandOver.h"
#include "framework/ScreenRegistry.h"
#include "lab_results/records/laudo/LaudoRequest.h"
#include "platform/files/DbfReader.h"
#include "framework/Session.h"
#include "canine_survey/search/CanineSearchModel.h"
#include "platform/db/Query.h"
#include "platform/ui/Formats.h"
#include "shell/ShellScreens.h"
#include "support/Keyboard.h"
#include "support/FileModes.h"
#include "support/ArmedLostServer.h"
#include "support/Relay.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QSet>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QToolBar>
#include <QTreeWidget>

using vetra::test::child;
using vetra::test::execSql;
using vetra::test::typeText;
using Kind = vetra::ui::MessageService::Kind;

namespace {

class PesquisaGeralScreen : public vetra::test::CanineSearchDbTest
{
protected:
    void SetUp() override
    {
        CanineSearchDbTest::SetUp();
        // The screen compares with the server's time: the city is dated from it.
        now = db().serverNow();
        seedCity();
        vetra::framework::session().vNumInca = QStringLiteral("10");
    }
    void logInDistrict()
    {
        vetra::test::logIn(501, QStringLiteral("ANA AGENTE"), QStringLiteral("1000"), QStringLiteral("1000 - D. S. NORTE"),
                           QStringLiteral("OPE"));
        vetra::framework::session().vNumInca = QStringLiteral("10");
    }
    void logInSupervisor()
    {
        vetra::test::logIn(77, QStringLiteral("SUPERVISOR"), QStringLiteral("0"), QStringLiteral("0000 - NEBU CENTRAL / CCZ"),
                           QStringLiteral("SUP"));
        vetra::framework::session().vNumInca = QStringLiteral("10");
    }
    static void pickDistrict1000(QDialog &screen)
    {
        auto *district = child<QComboBox>(&screen, QStringLiteral("cbbDistrito"));
        district->setCurrentIndex(district->findText(QStringLiteral("1000"), Qt::MatchStartsWith));
    }
    void show(QDialog &screen)
    {
        screen.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    }
    static void click(QWidget *s, const char *name)
    {
        QTest::mouseClick(child<QPushButton>(s, QString::fromLatin1(name)), Qt::LeftButton);
    }
    // "Pesquisa...", then what the screen does right after showing the first rows.
    static void search(QWidget *s)
    {
        click(s, "bmpPesquisa");
        QCoreApplication::processEvents();
    }
    static QTableView *grid(QWidget *s) { return child<QTableView>(s, QStringLiteral("dbgGeral")); }
    static int columnTitled(QWidget *s, const QString &title)
    {
        const QAbstractItemModel *m = grid(s)->model();
        for (int c = 0; c < m->columnCount(); ++c) {
            if (m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == title)
                return c;
        }
        ADD_FAILURE() << "no column " << title.toStdString();
        return -1;
    }
    // "inquiry:code" of the grid's rows, in their order.
    static QStringList gridRows(QWidget *s)
    {
        const QAbstractItemModel *m = grid(s)->model();
        const int inca = columnTitled(s, QStringLiteral("Nº Inquérito"));
        const int code = columnTitled(s, QStringLiteral("Amostra"));
        QStringList rows;
        for (int r = 0; r < m->rowCount(); ++r)
            rows << m->index(r, inca).data().toString() + QLatin1Char(':') + m->index(r, code).data().toString();
        return rows;
    }
    static int rowOf(QWidget *s, const QString &code)
    {
        const QAbstractItemModel *m = grid(s)->model();
        const int c = columnTitled(s, QStringLiteral("Amostra"));
        for (int r = 0; r < m->rowCount(); ++r) {
            if (m->index(r, c).data().toString() == code)
                return r;
        }
        return -1;
    }
    static QString statusPanel(QWidget *s, const char *bar, int i)
    {
        return child<QLabel>(s, QString::fromLatin1(bar) + QStringLiteral("Panel") + QString::number(i))->text();
    }
    // What screen readers and desktop automation read in a grid row, cell by cell.
    static QStringList accessibleRow(QTableView *view, int row)
    {
        QStringList texts;
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(view);
        QAccessibleTableInterface *table = iface ? iface->tableInterface() : nullptr;
        if (!table) {
            ADD_FAILURE() << "the grid offers no accessible table";
            return texts;
        }
        for (int c = 0; c < table->columnCount(); ++c) {
            if (QAccessibleInterface *cell = table->cellAt(row, c))
                texts << cell->text(QAccessible::Name);
        }
        return texts;
    }
    static void clickTitle(QWidget *s, int column)
    {
        QTableView *view = grid(s);
        view->scrollTo(view->model()->index(0, column));
        QHeaderView *header = view->horizontalHeader();
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }
};

TEST_P(PesquisaGeralScreen, ADistrictUserSeesTheListFixedAndOnlyTheOwnRows)
{
    logInDistrict();
    TfrmPesquisaGeral_4 screen;
    show(screen);
    auto *district = child<QComboBox>(&screen, QStringLiteral("cbbDistrito"));
    EXPECT_FALSE(district->isEnabled());
    EXPECT_TRUE(district->currentText().startsWith(QLatin1String("1000 - D.S.")));
    EXPECT_EQ(child<QDateEdit>(&screen, QStringLiteral("dttDataInicio"))->date(), day(-60));
    EXPECT_EQ(child<QDateEdit>(&screen, QStringLiteral("dttDataFim"))->date(), day(30));

    search(&screen);
    QStringList rows = gridRows(&screen);
    rows.sort();
    EXPECT_EQ(rows, (QStringList{QStringLiteral("10:1A1"), QStringLiteral("10:1A2"), QStringLiteral("10:1A3"),
                                 QStringLiteral("10:1A4"), QStringLiteral("10:1B1")}));

    // Even with another district forced into the list, the search keeps to the own one.
    district->setCurrentIndex(district->findText(QStringLiteral("2000"), Qt::MatchStartsWith));
    search(&screen);
    EXPECT_TRUE(gridRows(&screen).isEmpty());
    EXPECT_EQ(statusPanel(&screen, "StatusBar1", 0), QStringLiteral("Qt. registro encontrado: 0"));
}

// The period as a keyboard user goes through it: each date is one Tab stop and takes its digits.
TEST_P(PesquisaGeralScreen, EachDateOfThePeriodIsOneTabStopTypedAsItsDigits)
{
    logInSupervisor();
    TfrmPesquisaGeral_4 screen;
    show(screen);
    auto *start = child<QDateEdit>(&screen, QStringLiteral("dttDataInicio"));
    auto *end = child<QDateEdit>(&screen, QStringLiteral("dttDataFim"));
    const auto tabTo = [](QWidget *next) {
        vetra::test::press(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    };
    // The batch leads to the staff line (laid out under the period), whose look-up leads to the period.
    child<QLineEdit>(&screen, QStringLiteral("edtLote"))->setFocus();
    tabTo(child<QComboBox>(&screen, QStringLiteral("cbbColaborador")));
    child<QPushButton>(&screen, QStringLiteral("BitBtn3"))->setFocus();
    tabTo(start);
    vetra::test::type(start, "01022026");
    tabTo(end);
    vetra::test::type(end, "15122026");
    tabTo(child<QPushButton>(&screen, QStringLiteral("bmpMultiCodigo")));
    EXPECT_EQ(start->date(), QDate(2026, 2, 1));
    EXPECT_EQ(end->date(), QDate(2026, 12, 15));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(end)->text(QAccessible::Value), QStringLiteral("15/12/2026"));
}

TEST_P(PesquisaGeralScreen, ASearchFillsTheGridAndBothStatusBars)
{
    TfrmPesquisaGeral_4 screen;
    show(screen);
    EXPECT_TRUE(child<QComboBox>(&screen, QStringLiteral("cbbDistrito"))->isEnabled());
    EXPECT_EQ(child<QComboBox>(&screen, QStringLiteral("cbbDistrito"))->currentText(), QStringLiteral("0000 - CCZ"));
    // Before the first search: no rows, blank bars.
    EXPECT_EQ(grid(&screen)->model()->rowCount(), 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(statusPanel(&screen, "StatusBar1", i), QString());
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(statusPanel(&screen, "stbColeira", i), QString());
    // The titles in their order; the laboratory's result column is hidden.
    QStringList titles;
    for (int c = 0; c < grid(&screen)->model()->columnCount(); ++c) {
        if (!grid(&screen)->isColumnHidden(c))
            titles << grid(&screen)->model()->headerData(c, Qt::Horizontal).toString();
    }
    EXPECT_EQ(titles.mid(0, 6), (QStringList{QStringLiteral("Nº Inquérito"), QStringLiteral("Distrito"),
                                             QStringLiteral("Nº Protocolo"), QStringLiteral("Boletim"),
                                             QStringLiteral("Amostra"), QStringLiteral("Nome cão")}));
    EXPECT_EQ(titles.mid(26, 4), (QStringList{QStringLiteral("ACE- III"), QStringLiteral("Resultado"),
                                              QStringLiteral("Data imp. laudo"), QStringLiteral("Data 1º ocorrência")}));
    EXPECT_EQ(titles.mid(titles.size() - 4), (QStringList{QStringLiteral("Validade 2º lote"), QStringLiteral("2º Result."),
                                                          QStringLiteral("Resultado VELDO"), QStringLiteral("Tam. coleira")}));
    EXPECT_EQ(titles.size(), 47);
    // The tool bar's buttons; export and printing are not wired yet.
    auto *bar = screen.findChild<QToolBar *>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(screen.findChild<QAction *>(QStringLiteral("ToolButton1"))->text(), QStringLiteral("&Exportar pesquisa"));
    EXPECT_EQ(screen.findChild<QAction *>(QStringLiteral("ToolButton2"))->text(), QStringLiteral("&Imprimir laudo - PAPEL A4"));

    // Everything: the whole district list emptied by the central level.
    child<QComboBox>(&screen, QStringLiteral("cbbDistrito"))->setEditText(QString());
    search(&screen);
    EXPECT_EQ(gridRows(&screen), (QStringList{QStringLiteral("10:1A1"), QStringLiteral("10:1B1"), QStringLiteral("10:1A2"),
                                              QStringLiteral("10:1A3"), QStringLiteral("10:1A4"), QStringLiteral("10:2A1")}));
    EXPECT_EQ(statusPanel(&screen, "StatusBar1", 0), QStringLiteral("Qt. registro encontrado: 6"));
    EXPECT_EQ(statusPanel(&screen, "StatusBar1", 1), QStringLiteral("Qt.Dias: 4"));
    EXPECT_EQ(statusPanel(&screen, "StatusBar1", 2), QStringLiteral("Qt.Semana: 3"));
    EXPECT_EQ(statusPanel(&screen, "StatusBar1", 3), QStringLiteral("Produtividade: Diario 1,50 Semanal 2,00"));
    EXPECT_EQ(statusPanel(&screen, "stbColeira", 0), QStringLiteral("Entregue  P:0,  M:0,  G:0"));
    EXPECT_EQ(statusPanel(&screen, "stbColeira", 3), QStringLiteral("Usadas: P:1 M:0 G:0"));
    EXPECT_EQ(statusPanel(&screen, "stbColeira", 5), QStringLiteral("Reman.: P:-1 M:0 G:0"));

    // A typed block is padded on leaving the field and finds its sample.
    auto *block = child<QLineEdit>(&screen, QStringLiteral("edtQuarteirao"));
    block->setFocus();
    typeText(block, QStringLiteral("12a"));
    vetra::test::press(block, Qt::Key_Tab);
    EXPECT_EQ(block->text(), QStringLiteral("0012A"));
    search(&screen);
    EXPECT_EQ(gridRows(&screen), QStringList{QStringLiteral("10:1A1")});
    EXPECT_EQ(statusPanel(&screen, "StatusBar1", 3), QStringLiteral("Produtividade: Diario 1,00 Semanal 1,00"));

    // An impossible delivery date: the program's message, nothing searched.
    auto *delivery = child<QLineEdit>(&screen, QStringLiteral("mkeDataPrevEntradaLab"));
    delivery->setFocus();
    delivery->home(false);
    typeText(delivery, QStringLiteral("310224"));
    search(&screen);
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("'31/02/24' não é uma data válida")});
    EXPECT_EQ(gridRows(&screen), QStringList{QStringLiteral("10:1A1")});
}

// A search that finds nothing shows its own figures, zeros, not the previous search's.
TEST_P(PesquisaGeralScreen, ASearchThatFindsNothingShowsZeros)
{
    TfrmPesquisaGeral_4 screen;
    show(screen);
    child<QComboBox>(&screen, QStringLiteral("cbbDistrito"))->setCurrentIndex(1);
    search(&screen);
    ASSERT_FALSE(gridRows(&screen).isEmpty());
    ASSERT_NE(statusPanel(&screen, "StatusBar1", 3), QStringLiteral("Produtividade: Diario 0,00 Semanal 0,00"));
    child<QLineEdit>(&screen, QStringLiteral("edtQuarteirao"))->setText(QStringLiteral("0999Z"));
    search(&screen);
    EXPECT_TRUE(gridRows(&screen).isEmpty());
    QStringList panels;
    for (int i = 0; i < 4; ++i)
        panels << statusPanel(&screen, "StatusBar1", i);
    EXPECT_EQ(panels, (QStringList{QStringLiteral("Qt. registro encontrado: 0"), QStringLiteral("Qt.Dias: 0"),
                                   QStringLiteral("Qt.Semana: 0"),
                                   QStringLiteral("Produtividade: Diario 0,00 Semanal 0,00")}));
}

TEST_P(PesquisaGeralScreen, SortingByATitleAndARefusedSort)
{
    TfrmPesquisaGeral_4 screen;
    show(screen);
    child<QComboBox>(&screen, QStringLiteral("cbbDistrito"))->setCurrentIndex(1);
    search(&screen);
    const int dog = columnTitled(&screen, QStringLiteral("Nome cão"));
    clickTitle(&screen, dog);
    QStringList byDog = gridRows(&screen);
    QStringList named = byDog;
    named.removeAll(QStringLiteral("10:1A4"));
    EXPECT_EQ(named, (QStringList{QStringLiteral("10:1B1"), QStringLiteral("10:1A2"), QStringLiteral("10:1A1"),
                                  QStringLiteral("10:1A3")}));
    EXPECT_EQ(grid(&screen)->model()->headerData(dog, Qt::Horizontal, Qt::ForegroundRole).value<QColor>(), QColor(Qt::blue));
    EXPECT_TRUE(recorder->texts().isEmpty());

    // A calculated column: the warning, the previous order and its blue title stay.
    clickTitle(&screen, columnTitled(&screen, QStringLiteral("1º ocorrência")));
    ASSERT_EQ(recorder->entries().size(), 1);
    EXPECT_EQ(recorder->entries().first().kind, Kind::Warning);
    EXPECT_EQ(recorder->entries().first().text, QStringLiteral("Este campo não pode ser ordenado."));
    EXPECT_EQ(gridRows(&screen), byDog);
    EXPECT_EQ(grid(&screen)->model()->headerData(dog, Qt::Horizontal, Qt::ForegroundRole).value<QColor>(), QColor(Qt::blue));

    // The order stays for the next search.
    search(&screen);
    EXPECT_EQ(gridRows(&screen), byDog);
}

TEST_P(PesquisaGeralScreen, TheMultipleCategoryDialogBringsCodesOfTwoSearches)
{
    TfrmPesquisaGeral_4 screen;
    show(screen);
    QStringList origin;
    vetra::test::whenModalShown([&](QWidget *shown) {
        auto *dialog = qobject_cast<TfrmMultiplosCodigoCategoria *>(shown);
        ASSERT_NE(dialog, nullptr);
        auto *inquiry = child<QComboBox>(dialog, QStringLiteral("dblInquerito"));
        auto *district = child<QComboBox>(dialog, QStringLiteral("dblDistrito"));
        // The nine districts of a central user, newest inquiry first.
        EXPECT_EQ(district->count(), 9);
        EXPECT_EQ(inquiry->itemData(0).toInt(), 11);
        auto *source = child<QTreeWidget>(dialog, QStringLiteral("ltvOrigem"));
        const auto pick = [&](int inca, int dist, const QString &category, const QString &code) {
            inquiry->setCurrentIndex(inquiry->findData(inca));
            district->setCurrentIndex(district->findData(dist));
            click(dialog, "bmpPesquisar");
            for (int i = 0; i < source->topLevelItemCount(); ++i) {
                origin << source->topLevelItem(i)->text(0) + QLatin1Char(' ') + source->topLevelItem(i)->text(1);
                if (source->topLevelItem(i)->text(0) == category && source->topLevelItem(i)->text(1) == code)
                    source->topLevelItem(i)->setCheckState(0, Qt::Checked);
            }
            click(dialog, "BitBtn3");
        };
        pick(10, 1000, QStringLiteral("CE - Censitário"), QStringLiteral("5"));
        pick(11, 1000, QStringLiteral("CE - Censitário"), QStringLiteral("5"));
        EXPECT_EQ(child<QTreeWidget>(dialog, QStringLiteral("ltvDestino"))->topLevelItemCount(), 2);
        click(dialog, "bmpOK");
    });
    click(&screen, "bmpMultiCodigo");
    // What each search listed: three codes of inquiry 10, one of inquiry 11.
    origin.sort();
    EXPECT_EQ(origin, (QStringList{QStringLiteral("AM - Amostral 5"), QStringLiteral("CE - Censitário 5"),
                                   QStringLiteral("CE - Censitário 5"), QStringLiteral("CE - Censitário 6")}));
    EXPECT_EQ(child<QLineEdit>(&screen, QStringLiteral("edtCodCategoria"))->text(), QStringLiteral("VÁRIOS"));
    // The dates span both inquiries.
    EXPECT_EQ(child<QDateEdit>(&screen, QStringLiteral("dttDataInicio"))->date(), day(-60));
    EXPECT_EQ(child<QDateEdit>(&screen, QStringLiteral("dttDataFim"))->date(), day(40));

    search(&screen);
    QStringList rows = gridRows(&screen);
    rows.sort();
    EXPECT_EQ(rows, (QStringList{QStringLiteral("10:1A1"), QStringLiteral("10:1B1"), QStringLiteral("11:1A1")}));

    // Cancel empties the choice and the field.
    vetra::test::whenModalShown([](QWidget *shown) { click(shown, "bmpCancelar"); });
    click(&screen, "bmpMultiCodigo");
    EXPECT_EQ(child<QLineEdit>(&screen, QStringLiteral("edtCodCategoria"))->text(), QString());
    EXPECT_TRUE(screen.categoryCodes().isEmpty());
}

struct LookCase
{
    bool district;
    QColor foreground;
    const char *result;
};

TEST_P(PesquisaGeralScreen, ARowReleasedYesterdayForADistrictAndForTheCentralLevel)
{
    // A positive released yesterday on bulletin 2.
    addSample({10, 1000, 2, "1B2", "PO", dayInSeconds - 600});
    const LookCase cases[] = {
        {true, QColor(Qt::black), ""},
        {false, QColor(Qt::red), "PO"},
    };
    for (const LookCase &c : cases) {
        if (c.district)
            logInDistrict();
        else
            logInSupervisor();
        TfrmPesquisaGeral_4 screen;
        show(screen);
        pickDistrict1000(screen);
        search(&screen);
        const int row = rowOf(&screen, QStringLiteral("1B2"));
        ASSERT_GE(row, 0);
        const QAbstractItemModel *m = grid(&screen)->model();
        for (const char *title : {"Amostra", "Resultado"}) {
            const QModelIndex cell = m->index(row, columnTitled(&screen, QString::fromUtf8(title)));
            EXPECT_EQ(cell.data(Qt::BackgroundRole).value<QColor>(), QColor(0xFF, 0xFF, 0xE1)) << title << c.district;
            EXPECT_EQ(cell.data(Qt::ForegroundRole).value<QColor>(), c.foreground) << title << c.district;
        }
        EXPECT_EQ(m->index(row, columnTitled(&screen, QStringLiteral("Resultado"))).data().toString(),
                  QString::fromLatin1(c.result));
        // Released three days ago: no background, red for both.
        const QModelIndex older = m->index(rowOf(&screen, QStringLiteral("1A1")), 0);
        EXPECT_FALSE(older.data(Qt::BackgroundRole).isValid());
        EXPECT_EQ(older.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
        // Not released: nobody sees it here (no laboratory user).
        EXPECT_EQ(m->index(rowOf(&screen, QStringLiteral("1A3")), columnTitled(&screen, QStringLiteral("Resultado"))).data(),
                  QVariant());
        // The legend.
        EXPECT_EQ(child<QLabel>(&screen, QStringLiteral("lblLaudoIndisponivel"))->text(), QStringLiteral("Laudo indisponível."));
        EXPECT_EQ(child<QLabel>(&screen, QStringLiteral("lblLaudoImpresso"))->text(), QStringLiteral("Laudo já impresso."));
    }
}

TEST_P(PesquisaGeralScreen, ALaboratoryUserSeesResultsBeforeTheirRelease)
{
    vetra::test::insertStaff(db(), {.cdauxsan = 900, .nridedis = 0, .nmauxsan = QStringLiteral("LAB")});
    vetra::test::execSql(db(), QStringLiteral("update zk740006 set Distrito = 10 where cdauxsan = 900"));
    vetra::test::logIn(900, QStringLiteral("LAB"), QStringLiteral("0"), QStringLiteral("0000 - KOLV(Laboratório)"),
                       QStringLiteral("OPE"));
    vetra::framework::session().vNumInca = QStringLiteral("10");
    TfrmPesquisaGeral_4 screen;
    show(screen);
    child<QComboBox>(&screen, QStringLiteral("cbbDistrito"))->setCurrentIndex(1);
    search(&screen);
    const QAbstractItemModel *m = grid(&screen)->model();
    EXPECT_EQ(m->index(rowOf(&screen, QStringLiteral("1A3")), columnTitled(&screen, QStringLiteral("Resultado"))).data(),
              QVariant(QStringLiteral("PO")));
}

TEST_P(PesquisaGeralScreen, TheCollaboratorByCodeOrThroughTheStaffSearch)
{
    logInDistrict();
    // The staff search is the shell's, opened by class name.
    vetra::shell::registerShellScreens(vetra::framework::screens());
    TfrmPesquisaGeral_4 screen;
    show(screen);
    auto *code = child<QLineEdit>(&screen, QStringLiteral("mkeCodUsuario"));
    auto *name = child<QLineEdit>(&screen, QStringLiteral("edtNomeUsuario"));
    // Leaving the code looks the name up in the user's district; letters are not taken.
    code->setFocus();
    typeText(code, QStringLiteral("5x02"));
    EXPECT_EQ(code->text(), QStringLiteral("502"));
    vetra::test::press(code, Qt::Key_Tab);
    EXPECT_EQ(name->text(), QStringLiteral("BETO SUPERVISOR"));
    // Typing in the name drops the code, and the other way round.
    name->setFocus();
    typeText(name, QStringLiteral("X"));
    EXPECT_EQ(code->text(), QString());
    code->setFocus();
    typeText(code, QStringLiteral("5"));
    EXPECT_EQ(name->text(), QString());

    // "..." hands code and name to the staff search and takes back the person chosen there.
    code->clear();
    typeText(code, QStringLiteral("501"));
    QString shownClass;
    vetra::test::whenModalShown([&](QWidget *shown) {
        shownClass = QString::fromLatin1(shown->metaObject()->className());
        EXPECT_EQ(child<QLineEdit>(shown, QStringLiteral("edtCodigo"))->text(), QStringLiteral("501"));
        click(shown, "bmpPesquisar");
        click(shown, "bitOk");
    });
    click(&screen, "BitBtn3");
    EXPECT_EQ(shownClass, QStringLiteral("TfrmPesquisaUsuario"));
    EXPECT_EQ(code->text(), QStringLiteral("501"));
    EXPECT_EQ(name->text(), QStringLiteral("ANA AGENTE"));

    // The collaborator in any place of the bulletin: 501 is the first agent of bulletin 1.
    search(&screen);
    EXPECT_EQ(gridRows(&screen), (QStringList{QStringLiteral("10:1A1"), QStringLiteral("10:1B1")}));
}

TEST_P(PesquisaGeralScreen, TheDialogOfADistrictUserAndItsClearingButtons)
{
    logInDistrict();
    TfrmPesquisaGeral_4 screen;
    show(screen);
    // A district user: only the own district; OK brings one code.
    vetra::test::whenModalShown([&](QWidget *shown) {
        auto *district = child<QComboBox>(shown, QStringLiteral("dblDistrito"));
        EXPECT_EQ(district->count(), 1);
        EXPECT_EQ(district->itemData(0).toInt(), 1000);
        auto *inquiry = child<QComboBox>(shown, QStringLiteral("dblInquerito"));
        inquiry->setCurrentIndex(inquiry->findData(10));
        click(shown, "bmpPesquisar");
        auto *source = child<QTreeWidget>(shown, QStringLiteral("ltvOrigem"));
        ASSERT_EQ(source->topLevelItemCount(), 3);
        for (int i = 0; i < source->topLevelItemCount(); ++i) {
            if (source->topLevelItem(i)->text(0).startsWith(QLatin1String("AM")))
                source->topLevelItem(i)->setCheckState(0, Qt::Checked);
        }
        click(shown, "BitBtn3");
        EXPECT_EQ(source->topLevelItemCount(), 2);
        click(shown, "bmpOK");
    });
    click(&screen, "bmpMultiCodigo");
    ASSERT_EQ(screen.categoryCodes().size(), 1);
    EXPECT_EQ(screen.categoryCodes().first().category, QStringLiteral("AM"));
    search(&screen);
    EXPECT_EQ(gridRows(&screen), QStringList{QStringLiteral("10:1A3")});

    // The close box keeps the choice.
    vetra::test::whenModalShown([](QWidget *shown) { shown->close(); });
    click(&screen, "bmpMultiCodigo");
    EXPECT_EQ(screen.categoryCodes().size(), 1);
    EXPECT_EQ(child<QLineEdit>(&screen, QStringLiteral("edtCodCategoria"))->text(), QStringLiteral("VÁRIOS"));

    // "&Limpar" empties the choice and both lists; closing then leaves the field empty.
    vetra::test::whenModalShown([](QWidget *shown) {
        click(shown, "bmpLimpar");
        EXPECT_EQ(child<QTreeWidget>(shown, QStringLiteral("ltvDestino"))->topLevelItemCount(), 0);
        shown->close();
    });
    click(&screen, "bmpMultiCodigo");
    EXPECT_TRUE(screen.categoryCodes().isEmpty());
    EXPECT_EQ(child<QLineEdit>(&screen, QStringLiteral("edtCodCategoria"))->text(), QString());

    // Editing the field away from "VÁRIOS" drops a choice at the next search.
    vetra::test::whenModalShown([&](QWidget *shown) {
        click(shown, "bmpPesquisar");
        auto *source = child<QTreeWidget>(shown, QStringLiteral("ltvOrigem"));
        source->topLevelItem(0)->setCheckState(0, Qt::Checked);
        click(shown, "BitBtn3");
        click(shown, "bmpOK");
    });
    click(&screen, "bmpMultiCodigo");
    ASSERT_EQ(screen.categoryCodes().size(), 1);
    child<QLineEdit>(&screen, QStringLiteral("edtCodCategoria"))->setText(QStringLiteral("6"));
    search(&screen);
    EXPECT_TRUE(screen.categoryCodes().isEmpty());
    EXPECT_EQ(gridRows(&screen), QStringList{QStringLiteral("10:1A2")});
}

TEST_P(PesquisaGeralScreen, ExportWritesTheRowsFoundAndClosesTheScreen)
{
    // 1A1 stands on a block with a centre and at a house the street database places by its neighbour.
    execSql(db(), QStringLiteral("insert into zk740008 (nridedis, nrideaab, cdquactm, coo_x, coo_y) values (1000, 3, '0012A', 610.5, 779.25)"));
    execSql(db(), QStringLiteral("update zk740042 set codlograd = 70001, numendprop = 102 where codamostra = '1A1'"));
    execSql(db(), QStringLiteral("insert into padrao.LogradouroImovel (NUM_LOGR, NUM_IMOV, Val_Cood_X, Val_Cood_Y) "
                                 "values (70001, '00100', 611.5, 780.5)"));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Run
    {
        bool district;
        const char *file;
        QString releasedYesterday; // resultFim of 1A2, released yesterday
    };
    for (const Run &run : {Run{false, "central", QStringLiteral("NE")}, Run{true, "distrito.DBF", QString()}}) {
        SCOPED_TRACE(run.file);
        if (run.district)
            logInDistrict();
        recorder->clear();
        TfrmPesquisaGeral_4 screen;
        show(screen);
        child<QComboBox>(&screen, QStringLiteral("cbbDistrito"))->setCurrentIndex(1);
        search(&screen);
        const int found = grid(&screen)->model()->rowCount();
        ASSERT_GT(found, 0);
        const QString path = dir.filePath(QString::fromLatin1(run.file));
        vetra::test::whenModalShown([&](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->objectName(), QStringLiteral("SaveDialog1"));
            vetra::test::chooseFile(dialog, path);
        });
        child<QAction>(&screen, QStringLiteral("ToolButton1"))->trigger();
        EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Operação realizada com sucesso!")});
        EXPECT_FALSE(screen.isVisible());
        EXPECT_FALSE(child<QWidget>(&screen, QStringLiteral("gugExportacao"))->isVisible());

        vetra::files::DbfReader reader(run.district ? path : path + QStringLiteral(".dbf"));
        EXPECT_EQ(reader.fields().size(), 54);
        EXPECT_EQ(reader.rowCount(), found);
        QMap<QString, QStringList> byCode;
        while (reader.next()) {
            byCode.insert(reader.value(QStringLiteral("codamostra")).toString(),
                          {reader.value(QStringLiteral("resultFim")).toString(), reader.value(QStringLiteral("obs_end")).toString(),
                           reader.value(QStringLiteral("x_end")).toString(), reader.value(QStringLiteral("x_quadra")).toString(),
                           reader.value(QStringLiteral("y_quadra")).toString()});
        }
        EXPECT_EQ(byCode.value(QStringLiteral("1A1")),
                  (QStringList{QStringLiteral("PO"), QStringLiteral("APROXIMADO"), QStringLiteral("611,5"),
                               QStringLiteral("610,5"), QStringLiteral("779,25")}));
        EXPECT_EQ(byCode.value(QStringLiteral("1A2")).value(0), run.releasedYesterday);
        EXPECT_EQ(byCode.value(QStringLiteral("1A2")).value(1), QStringLiteral("ENDERECO INCOMPLETO"));
    }
}

TEST_P(PesquisaGeralScreen, ExportOfNothingAsksAndAFailureKeepsTheScreenOpen)
{
    using Button = vetra::ui::MessageService::Button;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TfrmPesquisaGeral_4 screen;
    show(screen);
    // No search yet: No ends it before any file is asked for.
    recorder->answer(Button::No);
    {
        // A file dialog coming up would wait for the user: the watch closes it and names it.
        vetra::test::ModalWatch dialogs(nullptr);
        child<QAction>(&screen, QStringLiteral("ToolButton1"))->trigger();
        EXPECT_EQ(dialogs.shown(), QStringList());
    }
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Não há registro para ser exportado.\rDeseja continuar a operação? ")});
    // Yes: the file holds the fields and no record.
    recorder->clear();
    recorder->answer(Button::Yes);
    const QString empty = dir.filePath(QStringLiteral("vazio"));
    vetra::test::whenModalShown([&](QWidget *modal) { vetra::test::chooseFile(qobject_cast<QFileDialog *>(modal), empty); });
    child<QAction>(&screen, QStringLiteral("ToolButton1"))->trigger();
    EXPECT_EQ(vetra::files::DbfReader(empty + QStringLiteral(".dbf")).rowCount(), 0);

    // A table that cannot be made (a folder holds its name): refused before any sample is read, so
    // the error names none; the screen stays open and the folder is left as it was.
    TfrmPesquisaGeral_4 again;
    show(again);
    child<QComboBox>(&again, QStringLiteral("cbbDistrito"))->setCurrentIndex(1);
    search(&again);
    ASSERT_GT(grid(&again)->model()->rowCount(), 0);
    recorder->clear();
    const QString blocked = dir.filePath(QStringLiteral("saida.dbf"));
    ASSERT_TRUE(QDir().mkpath(blocked + QStringLiteral("/dentro")));
    vetra::test::whenModalShown([&](QWidget *modal) {
        vetra::test::chooseFile(qobject_cast<QFileDialog *>(modal), dir.filePath(QStringLiteral("saida")));
    });
    child<QAction>(&again, QStringLiteral("ToolButton1"))->trigger();
    ASSERT_EQ(recorder->entries().size(), 1);
    EXPECT_EQ(recorder->entries().first().kind, Kind::Error);
    EXPECT_EQ(recorder->entries().first().text, QStringLiteral("Erro ao exportar dados.\rAmostra: "));
    EXPECT_TRUE(QFileInfo(blocked).isDir());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("vazio.dbf")});
    EXPECT_TRUE(again.isVisible());
    EXPECT_FALSE(child<QWidget>(&again, QStringLiteral("gugExportacao"))->isVisible());

    // The disk fills up while the samples are written over an earlier export: the error names the
    // sample, and the earlier table stays whole and its owner's only.
    const QString earlier = dir.filePath(QStringLiteral("vazio.dbf"));
    QFile before(earlier);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray bytes = before.readAll();
    before.close();
    EXPECT_EQ(vetra::test::modeOf(earlier), vetra::test::ownerOnlyFile);
    recorder->clear();
    vetra::test::whenModalShown([&](QWidget *modal) {
        // The dialog asks before it replaces a file.
        vetra::test::whenModalShown([](QWidget *question) {
            if (auto *box = qobject_cast<QMessageBox *>(question))
                box->button(QMessageBox::Yes)->click();
        });
        vetra::test::chooseFile(qobject_cast<QFileDialog *>(modal), earlier);
    });
    {
        vetra::test::FileSizeLimit full(1024);
        child<QAction>(&again, QStringLiteral("ToolButton1"))->trigger();
    }
    ASSERT_EQ(recorder->entries().size(), 1);
    EXPECT_EQ(recorder->entries().first().kind, Kind::Error);
    EXPECT_TRUE(recorder->entries().first().text.startsWith(QStringLiteral("Erro ao exportar dados.\rAmostra: 1")))
        << recorder->entries().first().text.toStdString();
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    EXPECT_EQ(before.readAll(), bytes);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("vazio.dbf")});
    EXPECT_TRUE(again.isVisible());
}

// Stands in for the laudo: keeps the keys it is handed.
struct ReleaseDayCase
{
    const char *name;
    int releasedDaysAgo; // the release's day, counted back from the server's date
    QTime releasedAt;
    QTime serverTime;    // the hour of the server's own day
    bool seen;           // by the district: its result, its laudo
};

TEST_P(PesquisaGeralScreen, ADistrictSeesAndPrintsAResultFromTheSecondCalendarDayAfterItsRelease)
{
    using Button = vetra::ui::MessageService::Button;
    const QDate today = now.date();
    const ReleaseDayCase cases[] = {
        {"D + 2 before the hour of the release", 2, QTime(15, 0), QTime(9, 0), true},
        {"D + 2 after the hour of the release", 2, QTime(15, 0), QTime(16, 0), true},
        {"D + 2 at midnight, released at the last second of D", 2, QTime(23, 59, 59), QTime(0, 0), true},
        {"D + 1 after the hour of the release", 1, QTime(15, 0), QTime(16, 0), false},
        {"D + 1 at its last second, released at its midnight", 1, QTime(0, 0), QTime(23, 59, 59), false},
    };
    logInDistrict();
    vetra::framework::session().vNmauxsan = QStringLiteral("ANA AGENTE");
    for (const ReleaseDayCase &c : cases) {
        SCOPED_TRACE(c.name);
        // 1A2: a negative of the district's bulletin 2.
        const QDateTime released(today.addDays(-c.releasedDaysAgo), c.releasedAt);
        execSql(db(), QStringLiteral("update zk740042 set dtconfamostra = :t where numinca = 10 and codamostra = '1A2'"),
                {{QStringLiteral("t"), released}});
        vetra::test::fixServerNow(db(), QDateTime(today, c.serverTime));
        TfrmPesquisaGeral_4 screen;
        show(screen);
        typeText(child<QLineEdit>(&screen, QStringLiteral("edtCodAmostra")), QStringLiteral("1A2"));
        search(&screen);
        ASSERT_EQ(gridRows(&screen), QStringList{QStringLiteral("10:1A2")});

        const QAbstractItemModel *m = grid(&screen)->model();
        const QString shown = c.seen ? QStringLiteral("NE") : QString();
        EXPECT_EQ(m->index(0, columnTitled(&screen, QStringLiteral("Resultado"))).data().toString(), shown);
        // The hidden column of the raw result holds no more than the grid shows, nor does any cell
        // an assistive tool reads.
        const int raw = columnTitled(&screen, QStringLiteral("resultamostra"));
        EXPECT_TRUE(grid(&screen)->isColumnHidden(raw));
        EXPECT_EQ(m->index(0, raw).data().toString(), shown);
        EXPECT_EQ(accessibleRow(grid(&screen), 0).contains(QStringLiteral("NE")), c.seen);
        const QVariant background = m->index(0, 0).data(Qt::BackgroundRole);
        if (c.seen)
            EXPECT_FALSE(background.isValid());
        else
            EXPECT_EQ(background.value<QColor>(), QColor(0xFF, 0xFF, 0xE1));

        // The laudo: the audit question (No: nothing written) once seen, otherwise the day it may be printed.
        recorder->clear();
        if (c.seen)
            recorder->answer(Button::No);
        child<QAction>(&screen, QStringLiteral("ToolButton2"))->trigger();
        EXPECT_EQ(recorder->texts(),
                  QStringList{c.seen ? QStringLiteral("A impressão de laudo é uma operação sujeito a auditória. O sistema "
                                                      "registrará informações do usuário \"ANA AGENTE\".\rDeseja continuar?")
                                     : QStringLiteral("O laudo referente a amostra 1A2, só poderá ser impresso apartir do dia ")
                                           + released.date().addDays(2).toString(QStringLiteral("dd/MM/yyyy"))
                                           + QStringLiteral(".\rOperação cancelada!")});

        // Filtering by its result finds it only once it is seen.
        auto *result = child<QComboBox>(&screen, QStringLiteral("cbbResultado"));
        result->setCurrentIndex(result->findText(QStringLiteral("NE - JVX")));
        search(&screen);
        EXPECT_EQ(gridRows(&screen), c.seen ? QStringList{QStringLiteral("10:1A2")} : QStringList());
    }
    EXPECT_EQ(vetra::test::scalar(db(), QStringLiteral("select count(*) from Monitoracao")).toInt(), 0);
}

TEST_P(PesquisaGeralScreen, TheResultListGoesBackToEveryResult)
{
    logInSupervisor();
    TfrmPesquisaGeral_4 screen;
    show(screen);
    pickDistrict1000(screen);
    auto *result = child<QComboBox>(&screen, QStringLiteral("cbbResultado"));
    // The list opens on its empty first item: every result.
    EXPECT_EQ(result->currentIndex(), 0);
    EXPECT_TRUE(result->currentText().isEmpty());
    EXPECT_EQ(result->itemText(1), QStringLiteral("NE - JVX"));
    search(&screen);
    const QStringList every = gridRows(&screen);
    EXPECT_EQ(every.size(), 5);

    result->setCurrentIndex(result->findText(QStringLiteral("PO - JVX")));
    search(&screen);
    EXPECT_EQ(gridRows(&screen), (QStringList{QStringLiteral("10:1A1"), QStringLiteral("10:1B1")}));

    // Back to the first item from the keyboard; the next search filters by no result.
    result->setFocus();
    vetra::test::press(result, Qt::Key_Home);
    EXPECT_EQ(result->currentIndex(), 0);
    EXPECT_TRUE(result->currentText().isEmpty());
    search(&screen);
    EXPECT_EQ(gridRows(&screen), every);
}

class LaudoStandIn : public QWidget, public vetra::framework::Receives<vetra::lab_results::LaudoRequest>
{
public:
    void receive(const vetra::lab_results::LaudoRequest &request) override { received = request; }
    vetra::lab_results::LaudoRequest received;
};

TEST_P(PesquisaGeralScreen, PrintingLaudosChecksTheSamplesLogsThemAndHandsTheirKeys)
{
    using Button = vetra::ui::MessageService::Button;
    QList<vetra::lab_results::LaudoSample> opened;
    int openings = 0;
    vetra::framework::screens() = vetra::framework::ScreenRegistry();
    vetra::framework::screens().add(QStringLiteral("TfrmLaudoLaboratorio"),
                                    [&](QWidget *, const vetra::framework::ScreenRegistry::Prepare &prepare) {
                                        LaudoStandIn laudo;
                                        prepare(&laudo);
                                        opened = laudo.received.samples;
                                        ++openings;
                                    });
    const auto logged = [&] { return vetra::test::scalar(db(), QStringLiteral("select count(*) from Monitoracao")).toInt(); };
    logInDistrict();
    vetra::framework::session().vNmauxsan = QStringLiteral("ANA AGENTE");
    TfrmPesquisaGeral_4 screen;
    show(screen);
    auto *sample = child<QLineEdit>(&screen, QStringLiteral("edtCodAmostra"));
    const auto find = [&](const QString &code) {
        sample->clear();
        typeText(sample, code);
        search(&screen);
        recorder->clear();
    };
    auto *print = child<QAction>(&screen, QStringLiteral("ToolButton2"));

    // Released yesterday: a district user waits two days.
    find(QStringLiteral("1A2"));
    print->trigger();
    const QDate released = vetra::test::scalar(db(), QStringLiteral("select dtconfamostra from zk740042 where codamostra = '1A2'"))
                               .toDateTime()
                               .date();
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("O laudo referente a amostra 1A2, só poderá ser impresso apartir do dia ")
                                             + released.addDays(2).toString(QStringLiteral("dd/MM/yyyy"))
                                             + QStringLiteral(".\rOperação cancelada!")});
    // A result not released.
    find(QStringLiteral("1A3"));
    print->trigger();
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Amostra 1A3 sem confirmação do laboratório.\rO laudo não pode ser impresso!")});
    EXPECT_EQ(logged(), 0);

    // Released three days ago: the audit question; No writes nothing.
    find(QStringLiteral("1A1"));
    recorder->answer(Button::No);
    print->trigger();
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("A impressão de laudo é uma operação sujeito a auditória. O sistema "
                                                            "registrará informações do usuário \"ANA AGENTE\".\rDeseja continuar?")});
    EXPECT_EQ(logged(), 0);
    EXPECT_EQ(openings, 0);
    // Yes: the audit row, then the laudo with exactly the sample found.
    recorder->answer(Button::Yes);
    print->trigger();
    EXPECT_EQ(logged(), 1);
    EXPECT_EQ(vetra::test::rowsOf(db(), QStringLiteral("select CodTipoOcorMonit, cdauxsan, nridedis, codAmostra, numinca from Monitoracao")),
              (QList<QVariantList>{{2, 501, 1000, QStringLiteral("1A1"), 10}}));
    ASSERT_EQ(openings, 1);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first().numinca, 10);
    EXPECT_EQ(opened.first().numdistrito, 1000);
    EXPECT_EQ(opened.first().codamostra, QStringLiteral("1A1"));

    // The next search shows the print in "Data imp. laudo".
    search(&screen);
    const QAbstractItemModel *m = grid(&screen)->model();
    EXPECT_FALSE(m->index(rowOf(&screen, QStringLiteral("1A1")), columnTitled(&screen, QStringLiteral("Data imp. laudo")))
                     .data()
                     .toString()
                     .isEmpty());
    vetra::framework::screens() = vetra::framework::ScreenRegistry();
}

// Opens the search as the menu does, from an event the application delivers, and hands look the
// screen if it comes up (before it is closed); the classes of the windows that came up.
QStringList openFromTheMenu(const std::function<void(QWidget *)> &look)
{
    vetra::framework::screens() = vetra::framework::ScreenRegistry();
    vetra::framework::screens().addModal<TfrmPesquisaGeral_4>();
    QStringList shown;
    {
        const vetra::test::ModalWatch watch([&](QWidget *window) {
            shown << QString::fromLatin1(window->metaObject()->className());
            look(window);
        });
        vetra::test::fromAnEvent([] { vetra::framework::screens().open(QStringLiteral("TfrmPesquisaGeral_4"), nullptr); });
    }
    vetra::framework::screens() = vetra::framework::ScreenRegistry();
    return shown;
}

// A district user opens the search while the server is lost: the screen does not open, and the
// lost server is told once. Opened again once the server is back, it is whole: the district held to
// the user's own, the inquiry's dates, and a search finds the district's rows.
TEST_P(PesquisaGeralScreen, OpenedOnALostServerItStaysClosedAndOpensWholeOnceTheServerIsBack)
{
    logInDistrict();
    recorder->clear();
    {
        const vetra::test::ArmedLostServer fault;
        EXPECT_TRUE(openFromTheMenu([](QWidget *) {}).isEmpty());
        EXPECT_TRUE(fault.fired());
    }
    EXPECT_EQ(recorder->texts(), QStringList{vetra::test::lostServerText(db())});

    // The user opens it again from the menu.
    recorder->clear();
    vetra::db::Database::userActed();
    bool searched = false;
    const QStringList shown = openFromTheMenu([&](QWidget *screen) {
        auto *district = child<QComboBox>(screen, QStringLiteral("cbbDistrito"));
        EXPECT_FALSE(district->isEnabled());
        EXPECT_TRUE(district->currentText().startsWith(QLatin1String("1000 - D.S."))) << district->currentText().toStdString();
        EXPECT_EQ(child<QDateEdit>(screen, QStringLiteral("dttDataInicio"))->date(), day(-60));
        EXPECT_EQ(child<QDateEdit>(screen, QStringLiteral("dttDataFim"))->date(), day(30));
        search(screen);
        EXPECT_EQ(gridRows(screen).size(), 5);
        EXPECT_EQ(statusPanel(screen, "StatusBar1", 0), QStringLiteral("Qt. registro encontrado: 5"));
        searched = true;
    });
    EXPECT_EQ(shown, QStringList{QStringLiteral("TfrmPesquisaGeral_4")});
    EXPECT_TRUE(searched);
    EXPECT_TRUE(recorder->texts().isEmpty()) << recorder->texts().join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, PesquisaGeralScreen, vetra::test::allEngines(), vetra::test::engineName);

// The search over a link to its server that falls silent (PostgreSQL).
class PesquisaGeralSilentServer : public PesquisaGeralScreen
{
};

// The export ends as every action ends when the server cannot be reached: with the lost server,
// not with the sample it stopped at; the screen stays open for another try.
TEST_P(PesquisaGeralSilentServer, AnExportCutByASilentServerEndsWithTheLostServer)
{
    vetra::test::Relay relay(testDb().params().port);
    const vetra::test::RelayedConnection relayed(relay, db());
    const vetra::test::ProbedWaits probed;
    TfrmPesquisaGeral_4 screen;
    show(screen);
    child<QComboBox>(&screen, QStringLiteral("cbbDistrito"))->setCurrentIndex(1);
    search(&screen);
    ASSERT_GT(grid(&screen)->model()->rowCount(), 0);
    recorder->clear();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The export's first statement is the last the server hears.
    relay.stopAt([](const vetra::test::Relay::Message &) { return true; });
    vetra::test::whenModalShown([&](QWidget *modal) {
        vetra::test::chooseFile(qobject_cast<QFileDialog *>(modal), dir.filePath(QStringLiteral("saida")));
    });
    child<QAction>(&screen, QStringLiteral("ToolButton1"))->trigger();
    ASSERT_EQ(recorder->entries().size(), 1) << recorder->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(recorder->entries().first().kind, Kind::Warning);
    EXPECT_EQ(recorder->entries().first().text, vetra::db::DbError::connectionLostText(db().serverName()));
    EXPECT_TRUE(screen.isVisible());
    EXPECT_FALSE(child<QWidget>(&screen, QStringLiteral("gugExportacao"))->isVisible());
    relay.resume();
}

// A search lost to a silent link shows nothing it did not find: the grid empties and so do the
// figures under it, the last search's counts with it; the user is told once.
TEST_P(PesquisaGeralSilentServer, ASearchLostToASilentServerLeavesNoFiguresOfTheLastOne)
{
    vetra::test::Relay relay(testDb().params().port);
    const vetra::test::RelayedConnection relayed(relay, db());
    const vetra::test::ProbedWaits probed;
    TfrmPesquisaGeral_4 screen;
    show(screen);
    child<QComboBox>(&screen, QStringLiteral("cbbDistrito"))->setCurrentIndex(1);
    search(&screen);
    ASSERT_GT(grid(&screen)->model()->rowCount(), 0);
    ASSERT_FALSE(statusPanel(&screen, "StatusBar1", 0).isEmpty());
    ASSERT_FALSE(statusPanel(&screen, "stbColeira", 0).isEmpty());
    recorder->clear();
    relay.stopAt([](const vetra::test::Relay::Message &) { return true; });
    search(&screen);
    EXPECT_EQ(recorder->texts(), QStringList{vetra::db::DbError::connectionLostText(db().serverName())});
    EXPECT_EQ(relay.heldUnanswered(), 1);
    EXPECT_EQ(grid(&screen)->model()->rowCount(), 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(statusPanel(&screen, "StatusBar1", i), QString()) << i;
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(statusPanel(&screen, "stbColeira", i), QString()) << i;
    relay.resume();
}

// The link falls silent as a district user opens the search: the screen does not open and the
// lost server is told once; once the link is back the search opens whole and finds the rows.
TEST_P(PesquisaGeralSilentServer, OpenedOnASilentServerItStaysClosedAndOpensWholeOnceTheServerIsBack)
{
    vetra::test::Relay relay(testDb().params().port);
    const vetra::test::RelayedConnection relayed(relay, db());
    const vetra::test::ProbedWaits probed;
    logInDistrict();
    recorder->clear();
    relay.stopAt([](const vetra::test::Relay::Message &) { return true; });
    EXPECT_TRUE(openFromTheMenu([](QWidget *) {}).isEmpty());
    EXPECT_EQ(recorder->texts(), QStringList{vetra::db::DbError::connectionLostText(db().serverName())});

    relay.resume();
    recorder->clear();
    vetra::db::Database::userActed();
    int rows = -1;
    const QStringList shown = openFromTheMenu([&](QWidget *screen) {
        EXPECT_FALSE(child<QComboBox>(screen, QStringLiteral("cbbDistrito"))->isEnabled());
        search(screen);
        rows = gridRows(screen).size();
    });
    EXPECT_EQ(shown, QStringList{QStringLiteral("TfrmPesquisaGeral_4")});
    EXPECT_EQ(rows, 5);
    EXPECT_TRUE(recorder->texts().isEmpty()) << recorder->texts().join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Postgres, PesquisaGeralSilentServer,
                         ::testing::Values(vetra::test::DbSetting(vetra::db::Engine::Postgres)), vetra::test::engineName);

} // namespace

using vetra::canine_survey::CanineSearchModel;
using vetra::canine_survey::CanineSearchRow;

// More rows than the first screen: the rest is read between the screen's events.
class PesquisaGeralFill : public PesquisaGeralScreen
{
protected:
    static constexpr int extra = 300;
    void SetUp() override
    {
        PesquisaGeralScreen::SetUp();
        if (HasFatalFailure())
            return;
        addBulletin({10, 1000, 5, "CE", 5, 1, 6, "W4"});
        for (int i = 1; i <= extra; ++i) {
            const QByteArray code = QStringLiteral("9X%1").arg(i, 3, 10, QLatin1Char('0')).toLatin1();
            addSample({10, 1000, 5, code.constData(), i % 2 ? "NE" : "PO", (i % 3 + 1) * dayInSeconds});
        }
        // History and exams of rows far past the first screen, one with more than it shows.
        addHistory(901, 10, 1000, 5, "9X250", 1, day(-3));
        addHistory(902, 10, 1000, 5, "9X250", 2, day(-1));
        addHistory(903, 10, 1000, 5, "9X250", 3, QVariant());
        addHistory(904, 10, 1000, 5, "9X250", 4, day(-2));
        addExam(901, 10, 1000, 5, "9X299", 1, 1, 1, 1);
        addExam(902, 10, 1000, 5, "9X299", 2, 2, 2, 2);
        addExam(903, 10, 1000, 5, "9X299", 1, 1, 2, QVariant());
    }
    static void startSearch(TfrmPesquisaGeral_4 &screen)
    {
        pickDistrict1000(screen);
        // Clicked without letting events through: only the first screen is read.
        child<QPushButton>(&screen, QStringLiteral("bmpPesquisa"))->click();
    }
    static void waitForFill(TfrmPesquisaGeral_4 &screen)
    {
        QTRY_VERIFY_WITH_TIMEOUT(!screen.filling(), 120000);
        QCoreApplication::processEvents();
    }
    // Every cell of the grid as shown: text, colours, background.
    static QList<QVariantList> cells(const QAbstractItemModel &m)
    {
        QList<QVariantList> all;
        for (int r = 0; r < m.rowCount(); ++r) {
            QVariantList row;
            for (int c = 0; c < m.columnCount(); ++c) {
                const QModelIndex i = m.index(r, c);
                row << i.data(Qt::DisplayRole) << i.data(Qt::ForegroundRole) << i.data(Qt::BackgroundRole);
            }
            all << row;
        }
        return all;
    }
    // The same search read whole through the records, as the grid would show it.
    std::vector<CanineSearchRow> wholeRead(const TfrmPesquisaGeral_4 &screen)
    {
        vetra::canine_survey::CanineSearchSession whole;
        EXPECT_FALSE(whole.search(db(), screen.searchSession().filter(), screen.searchSession().user(), -1));
        return whole.rows();
    }
    // Connections open on the test's database, where the engine can tell.
    int serverConnections()
    {
        vetra::db::Query q(db());
        q.setSql(QStringLiteral("select count(*) from pg_stat_activity where datname = current_database()"));
        q.open();
        return q.value(0, 0).toInt();
    }
    // The screen holds no connection of its own any more, on the client and on the server (where
    // a closed connection's backend may take a moment to go).
    void expectNoReadingConnection(const QStringList &namesBefore, int serverBefore)
    {
        EXPECT_EQ(QSqlDatabase::connectionNames(), namesBefore);
        if (isPostgres()) {
            QTRY_VERIFY_WITH_TIMEOUT(serverConnections() == serverBefore, 120000);
            EXPECT_EQ(serverConnections(), serverBefore);
        }
    }
};

TEST_P(PesquisaGeralFill, TheFirstScreenComesFirstAndTheGridEndsAsAWholeRead)
{
    TfrmPesquisaGeral_4 screen;
    show(screen);
    startSearch(screen);
    EXPECT_TRUE(screen.filling());
    EXPECT_EQ(grid(&screen)->model()->rowCount(), 100);
    EXPECT_EQ(statusPanel(&screen, "StatusBar1", 0), QString());

    waitForFill(screen);
    const auto rows = wholeRead(screen);
    ASSERT_EQ(rows.size(), size_t(extra + 5));
    CanineSearchModel reference;
    reference.setRows(&rows, screen.searchSession().user());
    EXPECT_EQ(cells(*grid(&screen)->model()), cells(reference));
    // Rows past the first screen: the latest three occurrences, the first two exams.
    const int late = rowOf(&screen, QStringLiteral("9X250"));
    ASSERT_GT(late, 100);
    const QAbstractItemModel *m = grid(&screen)->model();
    EXPECT_EQ(m->index(late, columnTitled(&screen, QStringLiteral("Data 1º ocorrência"))).data().toString(),
              vetra::ui::formatDate(day(-1)));
    EXPECT_EQ(m->index(late, columnTitled(&screen, QStringLiteral("Data 3º ocorrência"))).data().toString(),
              vetra::ui::formatDate(day(-3)));
    const int exams = rowOf(&screen, QStringLiteral("9X299"));
    EXPECT_EQ(m->index(exams, columnTitled(&screen, QStringLiteral("1º Lote"))).data().toString(), QStringLiteral("LOTE-9"));
    EXPECT_EQ(m->index(exams, columnTitled(&screen, QStringLiteral("2º Lote"))).data().toString(), QStringLiteral("LOTE-10"));
    // The bars as after a search read at once.
    EXPECT_EQ(statusPanel(&screen, "StatusBar1", 0), QStringLiteral("Qt. registro encontrado: %1").arg(extra + 5));
    const auto counts = vetra::canine_survey::searchCounts(db(), *screen.searchSession().statement(), extra + 5);
    EXPECT_EQ(statusPanel(&screen, "StatusBar1", 1), vetra::canine_survey::daysPanel(counts));
    EXPECT_EQ(statusPanel(&screen, "StatusBar1", 3), vetra::canine_survey::productivityPanel(counts));
}

TEST_P(PesquisaGeralFill, AnExportDuringTheFillHoldsEveryRow)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("parcial.dbf"));
    TfrmPesquisaGeral_4 screen;
    show(screen);
    startSearch(screen);
    ASSERT_TRUE(screen.filling());
    vetra::test::whenModalShown([&](QWidget *modal) { vetra::test::chooseFile(qobject_cast<QFileDialog *>(modal), path); });
    child<QAction>(&screen, QStringLiteral("ToolButton1"))->trigger();
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Operação realizada com sucesso!")});
    EXPECT_FALSE(screen.filling());
    vetra::files::DbfReader reader(path);
    EXPECT_EQ(reader.rowCount(), extra + 5);
    QSet<QString> codes;
    while (reader.next())
        codes.insert(reader.value(QStringLiteral("codamostra")).toString());
    EXPECT_TRUE(codes.contains(QStringLiteral("9X300")));
    EXPECT_EQ(codes.size(), extra + 5);
}

TEST_P(PesquisaGeralFill, ANewSearchOrClosingTheScreenStopsTheFill)
{
    const int before = isPostgres() ? serverConnections() : 0;
    const QStringList namesBefore = QSqlDatabase::connectionNames();
    {
        TfrmPesquisaGeral_4 screen;
        show(screen);
        startSearch(screen);
        ASSERT_TRUE(screen.filling());
        // The reading's connection is the screen's one for every search that follows.
        const QStringList namesReading = QSqlDatabase::connectionNames();
        EXPECT_EQ(namesReading.size(), namesBefore.size() + 1);
        // A narrower search replaces the one being read.
        typeText(child<QLineEdit>(&screen, QStringLiteral("edtBoletim")), QStringLiteral("1"));
        child<QPushButton>(&screen, QStringLiteral("bmpPesquisa"))->click();
        waitForFill(screen);
        EXPECT_EQ(gridRows(&screen), (QStringList{QStringLiteral("10:1A1"), QStringLiteral("10:1B1")}));
        EXPECT_EQ(statusPanel(&screen, "StatusBar1", 0), QStringLiteral("Qt. registro encontrado: 2"));
        // A search being read shows no bars of the one before.
        child<QLineEdit>(&screen, QStringLiteral("edtBoletim"))->clear();
        startSearch(screen);
        ASSERT_TRUE(screen.filling());
        EXPECT_EQ(statusPanel(&screen, "StatusBar1", 0), QString());
        waitForFill(screen);
        EXPECT_EQ(statusPanel(&screen, "StatusBar1", 0), QStringLiteral("Qt. registro encontrado: %1").arg(extra + 5));
        EXPECT_EQ(QSqlDatabase::connectionNames(), namesReading);
        // A sort during a fill, on the same connection, ends with every row.
        startSearch(screen);
        ASSERT_TRUE(screen.filling());
        const int dog = columnTitled(&screen, QStringLiteral("Nome cão"));
        clickTitle(&screen, dog);
        EXPECT_EQ(grid(&screen)->model()->headerData(dog, Qt::Horizontal, Qt::ForegroundRole).value<QColor>(), QColor(Qt::blue));
        waitForFill(screen);
        EXPECT_EQ(grid(&screen)->model()->rowCount(), extra + 5);
        EXPECT_EQ(QSqlDatabase::connectionNames(), namesReading);

        // Closing in the middle of a fill: nothing more is read.
        startSearch(screen);
        ASSERT_TRUE(screen.filling());
        child<QAction>(&screen, QStringLiteral("ToolButton3"))->trigger();
        EXPECT_FALSE(screen.isVisible());
        EXPECT_FALSE(screen.filling());
        QCoreApplication::processEvents();
        EXPECT_EQ(grid(&screen)->model()->rowCount(), 100);
        expectNoReadingConnection(namesBefore, before);

        // A screen destroyed while it reads.
        show(screen);
        startSearch(screen);
        ASSERT_TRUE(screen.filling());
    }
    // No connection of a reading stays behind.
    expectNoReadingConnection(namesBefore, before);
}

INSTANTIATE_TEST_SUITE_P(Engines, PesquisaGeralFill, vetra::test::allEngines(), vetra::test::engineName);
