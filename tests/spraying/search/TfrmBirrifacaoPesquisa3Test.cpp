// The spraying search (507) through its widgets on both engines: what showing it sets, the
// search and its status bar, the refusals, the column order, the block and staff fields, and the
// export with its data dictionary.

#include "spraying/SprayingSearchFixture.h"
#include "support/TabChain.h"
#include "support/ArmedLostServer.h"
#include "support/ScreenTest.h"

#include "framework/Session.h"
#include "platform/files/DbfReader.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Screen.h"
#include "spraying/search/TfrmBirrifacaoPesquisa3.h"
#include "spraying/search/TfrmDicioarioBorrifacao.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <utility>

using vetra::files::DbfReader;

namespace {

// The operation is set to 4, the operation the fixture's rows belong to, as NUM_OPER 4 in the
// export test shows.
class SprayingSearchScreen : public vetra::test::ScreenDbTest
{
protected:
    void SetUp() override
    {
        ScreenDbTest::SetUp();
        vetra::test::spraying_search::addSearchFixture(db());
        vetra::framework::session().vNumIdtoOper = QStringLiteral("4");
    }

    // Logs in as a user of district 3000 and sets the operation again after logging in, as SetUp
    // does.
    void logInDistrict()
    {
        vetra::test::logIn(11, QStringLiteral("ana agente"), QStringLiteral("3000"), QStringLiteral("3000 - D. S. LESTE"),
                           QStringLiteral("OPE"));
        vetra::framework::session().vNumIdtoOper = QStringLiteral("4");
    }

    // BitBtn1 is the search button.
    static void search(TfrmBirrifacaoPesquisa3 &screen) { QTest::mouseClick(screen.BitBtn1, Qt::LeftButton); }

    // The five status panels, 0 to 4, in order.
    static QStringList panels(TfrmBirrifacaoPesquisa3 &screen)
    {
        QStringList list;
        for (int i = 0; i < 5; ++i)
            list << screen.statusPanel(i);
        return list;
    }

    // The values of a grid column, top to bottom.
    static QStringList column(TfrmBirrifacaoPesquisa3 &screen, const QString &title)
    {
        QAbstractItemModel *model = screen.dbgPrincipal->model();
        int c = 0;
        while (c < model->columnCount() && model->headerData(c, Qt::Horizontal).toString() != title)
            ++c;
        QStringList values;
        for (int r = 0; r < model->rowCount(); ++r)
            values << model->data(model->index(r, c)).toString();
        return values;
    }

    // Emits titleClicked with the column's field directly, as the grid does for a header click.
    // Fails the test if no column has this title.
    static void clickTitle(TfrmBirrifacaoPesquisa3 &screen, const QString &title)
    {
        QAbstractItemModel *model = screen.dbgPrincipal->model();
        for (int c = 0; c < model->columnCount(); ++c) {
            if (model->headerData(c, Qt::Horizontal).toString() == title) {
                emit screen.dbgPrincipal->titleClicked(c, screen.dbgPrincipal->columns().at(c).field);
                return;
            }
        }
        ADD_FAILURE() << "no column " << title.toStdString();
    }
};

// A central user gets an enabled district list set to the central level, with ten entries. The
// period is set and the query is open but holds no rows.
TEST_P(SprayingSearchScreen, ShowingSetsTheOperationsPeriodAndTheDistrictList)
{
    TfrmBirrifacaoPesquisa3 screen;
    show(screen);
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Pesquisa - Borrifação"));
    EXPECT_TRUE(screen.cmbDistrito->isEnabled());
    EXPECT_EQ(screen.cmbDistrito->currentText(), QStringLiteral("0000 - CCZ"));
    EXPECT_EQ(screen.cmbDistrito->count(), 10);
    EXPECT_EQ(screen.dttDataInicio->date(), QDate(2019, 3, 1));
    EXPECT_EQ(screen.dttDataFim->date(), QDate(2019, 3, 31));
    EXPECT_TRUE(screen.qryPrincipal().isOpen());
    EXPECT_EQ(screen.dbgPrincipal->model()->rowCount(), 0);
    EXPECT_EQ(screen.dbgPrincipal->model()->columnCount(), 30);
    EXPECT_EQ(screen.dblCategoriaBoletim->itemText(2), QStringLiteral("DE - DENÚNCIA"));

    // A district user's list is disabled on the user's own district, and a search shows only that
    // district's four houses.
    logInDistrict();
    TfrmBirrifacaoPesquisa3 district;
    show(district);
    EXPECT_FALSE(district.cmbDistrito->isEnabled());
    EXPECT_EQ(district.cmbDistrito->currentText(), QStringLiteral("3000 - D. S. LESTE"));
    search(district);
    EXPECT_EQ(column(district, QStringLiteral("Distrito")), (QStringList{"3000", "3000", "3000", "3000"}));
}

TEST_P(SprayingSearchScreen, ASearchFillsTheGridAndTheFivePanels)
{
    TfrmBirrifacaoPesquisa3 screen;
    show(screen);
    typeText(screen.edtBoletim, QStringLiteral("57"));
    search(screen);
    // Bulletin 57 has three houses on one day in one week: 3 rows over 1 gives 3,00.
    EXPECT_EQ(screen.dbgPrincipal->model()->rowCount(), 3);
    EXPECT_EQ(panels(screen), (QStringList{"Total registro: 3", "Qt.Dias: 1", "Qt.Semana: 1",
                                           "Produtividade: Diario 3,00  Semanal 3,00", "Carga: 4"}));
    EXPECT_EQ(column(screen, QStringLiteral("Agente")), (QStringList{"ANA AGENTE", "ANA AGENTE", "ANA AGENTE"}));

    // The unit limits the rows and the load, not the days and weeks.
    screen.edtBoletim->clear();
    screen.cbbUnidadeBorrifada->setCurrentText(QStringLiteral("0 - Intra"));
    search(screen);
    // These are the same figures the statement test reads for the unit "0 - Intra".
    EXPECT_EQ(panels(screen), (QStringList{"Total registro: 2", "Qt.Dias: 3", "Qt.Semana: 3",
                                           "Produtividade: Diario 0,67  Semanal 0,67", "Carga: 6,5"}));

    screen.cbbUnidadeBorrifada->setCurrentIndex(0);
    // Index 0 leaves the unit unset. The bulletin box was cleared above, so it now holds 999
    // alone.
    typeText(screen.edtBoletim, QStringLiteral("999"));
    search(screen);
    EXPECT_EQ(panels(screen), (QStringList{"Total registro: 0", "Qt.Dias: 0", "Qt.Semana: 0",
                                           "Produtividade: Diario 0,00  Semanal 0,00", "Carga: "}));
    // No message is shown for any of these searches, not even the one that finds nothing.
    EXPECT_TRUE(recorder->texts().isEmpty());
}

// A search, or a column order, that loses its server says so once and leaves neither the houses
// nor the figures of the search before it on screen.
TEST_P(SprayingSearchScreen, ASearchOrAnOrderLostToTheServerLeavesNoFigures)
{
    TfrmBirrifacaoPesquisa3 screen;
    show(screen);
    const QStringList noFigures{QString(), QString(), QString(), QString(), QString()};
    const std::pair<const char *, std::function<void()>> actions[] = {
        {"search", [&] { search(screen); }},
        {"order", [&] { clickTitle(screen, QStringLiteral("Agente")); }},
    };
    // A good search comes first, so there are houses and figures for the lost server to take away.
    for (const auto &[name, act] : actions) {
        SCOPED_TRACE(name);
        recorder->clear();
        search(screen);
        ASSERT_EQ(screen.dbgPrincipal->model()->rowCount(), 5);
        ASSERT_NE(panels(screen), noFigures);
        {
            const vetra::test::ArmedLostServer fault;
            act();
            EXPECT_TRUE(fault.fired());
        }
        // Exactly one message, the lost-server text.
        EXPECT_EQ(recorder->texts(), QStringList{vetra::test::lostServerText(db())});
        EXPECT_EQ(screen.dbgPrincipal->model()->rowCount(), 0);
        EXPECT_EQ(panels(screen), noFigures);
    }
}

// A code without a role brings a message and puts focus on the role list. The rows of the last
// search stay.
TEST_P(SprayingSearchScreen, ACodeWithoutARoleAndTextInANumberFieldAreRefused)
{
    TfrmBirrifacaoPesquisa3 screen;
    show(screen);
    search(screen);
    ASSERT_EQ(screen.dbgPrincipal->model()->rowCount(), 5);

    screen.mkeCodUsuario->setText(QStringLiteral("13"));
    search(screen);
    EXPECT_EQ(recorder->texts(Kind::Info), QStringList{QStringLiteral("Falta selecionar o colaborador.")});
    EXPECT_TRUE(screen.cbbColaborador->hasFocus());
    EXPECT_EQ(screen.dbgPrincipal->model()->rowCount(), 5);

    recorder->clear();
    screen.cbbColaborador->setCurrentText(QStringLiteral("Digitador distrito"));
    search(screen);
    EXPECT_TRUE(recorder->texts().isEmpty());
    // The typist code 13 with its role finds district 3000's four houses.
    EXPECT_EQ(screen.dbgPrincipal->model()->rowCount(), 4);

    screen.mkeCodUsuario->clear();
    typeText(screen.edtArea, QStringLiteral("3a"));
    search(screen);
    ASSERT_EQ(recorder->texts(Kind::Error).size(), 1);
    EXPECT_TRUE(recorder->texts(Kind::Error).first().contains(QStringLiteral("3a")));
    // Text in the area box brings one error that quotes the text, and the grid is emptied.
    EXPECT_EQ(screen.dbgPrincipal->model()->rowCount(), 0);
}

TEST_P(SprayingSearchScreen, TitlesOrderTheLastSearchButNotTheOperationNumber)
{
    TfrmBirrifacaoPesquisa3 screen;
    show(screen);
    // Clicking a title before any search has nothing to order and gives the error message.
    clickTitle(screen, QStringLiteral("Agente"));
    EXPECT_EQ(recorder->texts(Kind::Error), QStringList{QStringLiteral("Erro ao ordenar registros.")});

    recorder->clear();
    search(screen);
    const QStringList before = panels(screen);
    clickTitle(screen, QStringLiteral("Nº da operação"));
    EXPECT_EQ(recorder->texts(Kind::Error), QStringList{QStringLiteral("Não é possível ordenar por este campo.")});
    // Refusing the operation-number column leaves the figures as they were.
    EXPECT_EQ(panels(screen), before);

    recorder->clear();
    // A filter typed after the search does not change what the order runs again.
    typeText(screen.edtBoletim, QStringLiteral("57"));
    clickTitle(screen, QStringLiteral("Nº imovél"));
    EXPECT_TRUE(recorder->texts().isEmpty());
    // The order runs the last search again, so all five rows are still found despite the 57 just
    // typed.
    EXPECT_EQ(column(screen, QStringLiteral("Nº imovél")), (QStringList{"3", "7", "10", "11", "12"}));
    // After ordering, panels 0 and 1 show the count and a success text, while panel 2 keeps its
    // earlier figure.
    EXPECT_EQ(screen.statusPanel(0), QStringLiteral("Registro(os) encontrados: 5"));
    EXPECT_EQ(screen.statusPanel(1), QStringLiteral("Pesquisa realizada com sucesso!"));
    EXPECT_EQ(screen.statusPanel(2), before.at(2));
    clickTitle(screen, QStringLiteral("Agente"));
    EXPECT_EQ(column(screen, QStringLiteral("Agente")).last(), QStringLiteral("ZECA AGENTE"));
}

TEST_P(SprayingSearchScreen, EveryColumnTitleOrdersTheSearch)
{
    TfrmBirrifacaoPesquisa3 screen;
    show(screen);
    search(screen);
    ASSERT_EQ(screen.dbgPrincipal->model()->rowCount(), 5);
    recorder->clear();

    // Ascending, the empty values together at one end (the engines put them first or last).
    const auto ordered = [](const QVariantList &values) {
        QVariantList filled;
        int firstFilled = -1;
        int lastFilled = -1;
        for (int i = 0; i < values.size(); ++i) {
            if (values.at(i).isNull())
                continue;
            filled << values.at(i);
            if (firstFilled < 0)
                firstFilled = i;
            lastFilled = i;
        }
        if (!filled.isEmpty() && lastFilled - firstFilled + 1 != filled.size())
            return false;
        for (int i = 1; i < filled.size(); ++i) {
            if (QVariant::compare(filled.at(i - 1), filled.at(i)) == QPartialOrdering::Greater)
                return false;
        }
        return true;
    };

    struct Title
    {
        const char *title;
        const char *field;
    };
    // The titles listed here, with their fields. The grid has one more column, which this loop
    // does not visit.
    const Title titles[] = {
        {"Boletim", "numbole"},          {"Sequência", "seqbole"},           {"Distrito", "nridedis"},
        {"Quadra", "numquat"},           {"Proprietário", "nomprop"},        {"Cód. Logradouro", "codlogr"},
        {"Tipo lograd.", "tiplogr"},     {"Logradouro", "deslogr"},          {"Nº imovél", "numende"},
        {"Complemento", "numapto"},      {"Qt. Carga ", "quacarg"},          {"Produto utilizado", "proutil"},
        {"Unidade", "uniborr"},          {"Motivo da recusa", "motirec"},    {"OBS", "obsborr"},
        {"Sitiação boletim", "SitBol"},  {"Setor CTM", "nrsetctm"},          {"Área", "areabrg"},
        {"Data borrifação", "datborr"},  {"Cód. ACE", "agesani"},            {"Agente", "nomeAgesani"},
        {"Semana", "semepid"},           {"Categoria", "catbole"},           {"Cód. Supervisor", "numsupe"},
        {"Supervisor", "supervisor"},    {"", "numdigi"},                    {"Digitador", "digitador"},
        {"Data digit.", "datdigi"},      {"Operação inseticida", "DES_OPER"},
    };
    QHeaderView *header = screen.dbgPrincipal->horizontalHeader();
    QAbstractItemModel *model = screen.dbgPrincipal->model();
    ASSERT_EQ(model->columnCount(), int(std::size(titles)) + 1);
    for (const Title &t : titles) {
        SCOPED_TRACE(t.title);
        const QString field = QString::fromUtf8(t.field);
        int c = 0;
        // The column is found by its field, because one title is empty.
        while (c < model->columnCount() && screen.dbgPrincipal->columns().at(c).field != field)
            ++c;
        ASSERT_LT(c, model->columnCount());
        EXPECT_EQ(model->headerData(c, Qt::Horizontal).toString(), QString::fromUtf8(t.title));
        // Twice: a second click on the same title orders again.
        for (int click = 0; click < 2; ++click) {
            // The column is scrolled into view before its header is clicked at the middle of its
            // section.
            screen.dbgPrincipal->scrollTo(model->index(0, c));
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(c) + header->sectionSize(c) / 2, 5));
            EXPECT_TRUE(recorder->texts().isEmpty()) << recorder->texts().join('|').toStdString();
            recorder->clear();
        }
        EXPECT_EQ(screen.statusPanel(0), QStringLiteral("Registro(os) encontrados: 5"));
        EXPECT_EQ(screen.statusPanel(1), QStringLiteral("Pesquisa realizada com sucesso!"));
        // Raw values are read from the query, so nulls are still null and not display texts.
        vetra::db::Query &q = screen.qryPrincipal();
        QVariantList values;
        for (int r = 0; r < q.recordCount(); ++r)
            values << q.value(r, q.fieldIndex(field));
        EXPECT_EQ(values.size(), 5);
        EXPECT_TRUE(ordered(values));
    }
}

TEST_P(SprayingSearchScreen, TheScreenFitsTheSmallestDesktopAndShowsAStaffMemberWhole)
{
    TfrmBirrifacaoPesquisa3 screen;
    show(screen);
    // What a 1024×768 desktop leaves for a window.
    EXPECT_LE(screen.width(), vetra::ui::Screen::largestInitialSize.width());
    EXPECT_LE(screen.height(), vetra::ui::Screen::largestInitialSize.height());

    // The width an edit leaves for its text inside its frame and margins.
    const auto textRoom = [](QLineEdit *e) {
        QStyleOptionFrame option;
        option.initFrom(e);
        option.rect = e->rect();
        // Without a frame the frame width is 0, so the contents rectangle takes the whole edit.
        option.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, e) : 0;
        const QRect contents = e->style()->subElementRect(QStyle::SE_LineEditContents, &option, e);
        const QMargins margins = e->textMargins();
        return contents.width() - margins.left() - margins.right() - 4; // the edit keeps 2 px each side
    };
    const QString code = QStringLiteral("12345678");
    const QString name = QStringLiteral("MARIA APARECIDA DA CONCEIÇÃO M");
    ASSERT_EQ(name.size(), 30);
    screen.mkeCodUsuario->setText(code);
    screen.edtNomeUsuario->setText(name);
    // An eight-digit code and a thirty-character name both fit within the text room of their
    // edits.
    EXPECT_LE(screen.mkeCodUsuario->fontMetrics().horizontalAdvance(code), textRoom(screen.mkeCodUsuario));
    EXPECT_LE(screen.edtNomeUsuario->fontMetrics().horizontalAdvance(name), textRoom(screen.edtNomeUsuario));
    // Every button of the filters is on the screen, none cut at its edge.
    for (QPushButton *b : {screen.BitBtn1, screen.BitBtn2, screen.BitBtn3, screen.BitBtn4}) {
        const QRect r(b->mapTo(&screen, QPoint(0, 0)), b->size());
        EXPECT_TRUE(screen.rect().contains(r)) << b->text().toStdString();
        // Each button is at least as wide as its minimum size hint, so its text isn't cut.
        EXPECT_GE(b->width(), b->minimumSizeHint().width()) << b->text().toStdString();
    }
}

TEST_P(SprayingSearchScreen, TheBlockIsPaddedAndAStaffCodeIsLookedUpInTheUsersDistrict)
{
    TfrmBirrifacaoPesquisa3 screen;
    show(screen);
    // The block is padded with zeros to five digits and blanks are removed. Six digits are kept as
    // typed.
    for (const auto &[typed, kept] : {std::pair{"7", "00007"}, std::pair{"1 23", "00123"}, std::pair{"123456", "123456"}}) {
        screen.edtQuarteirao->setText(QString::fromLatin1(typed));
        screen.edtQuarteiraoExit();
        EXPECT_EQ(screen.edtQuarteirao->text(), QString::fromLatin1(kept));
    }

    // Central users find central staff only.
    screen.mkeCodUsuario->setText(QStringLiteral("11"));
    screen.mkeCodUsuarioExit();
    EXPECT_EQ(recorder->texts(Kind::Info), QStringList{QStringLiteral("Código não localizado!")});
    EXPECT_TRUE(screen.edtNomeUsuario->text().isEmpty());

    recorder->clear();
    logInDistrict();
    TfrmBirrifacaoPesquisa3 district;
    show(district);
    // A district 3000 user finds its supervisor, 12. Code 21, the agent of the district 1000
    // house, is not found.
    district.mkeCodUsuario->setText(QStringLiteral("12"));
    district.mkeCodUsuarioExit();
    EXPECT_TRUE(recorder->texts().isEmpty());
    EXPECT_EQ(district.edtNomeUsuario->text(), QStringLiteral("BRUNO SUPERVISOR"));
    district.mkeCodUsuario->setText(QStringLiteral("21"));
    district.mkeCodUsuarioExit();
    EXPECT_EQ(recorder->texts(Kind::Info), QStringList{QStringLiteral("Código não localizado!")});

    // Typing in one of code and name empties the other.
    district.mkeCodUsuario->setFocus();
    QTest::keyClick(district.mkeCodUsuario, Qt::Key_1);
    EXPECT_TRUE(district.edtNomeUsuario->text().isEmpty());
    district.edtNomeUsuario->setFocus();
    QTest::keyClick(district.edtNomeUsuario, Qt::Key_A);
    EXPECT_TRUE(district.mkeCodUsuario->text().isEmpty());
}

TEST_P(SprayingSearchScreen, ExportWritesTheFileAndOpensTheDictionary)
{
    QTemporaryDir dir;
    TfrmBirrifacaoPesquisa3 screen;
    show(screen);

    // Nothing found: the single-button warning and no file dialog.
    {
        // With nothing found, there is one warning with only a Yes button and no file dialog
        // opens.
        vetra::test::ModalWatch dialogs(nullptr);
        screen.actExportar->trigger();
        EXPECT_EQ(dialogs.shown(), QStringList());
    }
    ASSERT_EQ(recorder->entries().size(), 1);
    EXPECT_EQ(recorder->entries().first().text, QStringLiteral("Não há registro para ser exportado."));
    EXPECT_EQ(recorder->entries().first().buttons, QMessageBox::StandardButtons(QMessageBox::Yes));

    search(screen);
    // One name without an extension and one with it. Both end up as .dbf files, as the folder
    // listing below shows.
    for (const QString &typed : {QStringLiteral("pesquisa"), QStringLiteral("outra.dbf")}) {
        SCOPED_TRACE(typed.toStdString());
        recorder->clear();
        vetra::test::whenModalShown([&](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->objectName(), QStringLiteral("sdgPrincipal"));
            vetra::test::chooseFile(dialog, dir.filePath(typed));
        });
        screen.actExportar->trigger();
        // The message quotes the name as it was typed.
        EXPECT_EQ(recorder->texts(Kind::Info),
                  QStringList{QStringLiteral("Operação realizada com sucesso!\rArquivo foi salvo em ") + dir.path()
                              + QStringLiteral("//") + typed + QStringLiteral(".")});
        // After the export, the progress bar is hidden again and the grid is enabled again.
        EXPECT_FALSE(screen.ProgressBar1->isVisible());
        EXPECT_TRUE(screen.dbgPrincipal->isEnabled());
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"outra.dbf", "pesquisa.dbf"}));
    DbfReader file(dir.filePath(QStringLiteral("pesquisa.dbf")));
    EXPECT_EQ(file.fields().size(), 43);
    EXPECT_EQ(file.rowCount(), 5);

    // One dictionary window per export, beside the search.
    const QList<TfrmDicioarioBorrifacao *> windows = screen.findChildren<TfrmDicioarioBorrifacao *>();
    ASSERT_EQ(windows.size(), 2);
    TfrmDicioarioBorrifacao *window = windows.last();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Dicioário de dados - Borrifação"));
    EXPECT_TRUE(window->memPrincipal->isReadOnly());
    const QStringList lines = window->memPrincipal->toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 39);
    EXPECT_EQ(lines.first(), QStringLiteral("Dicionário de dados - Exportação borrifação."));
    EXPECT_EQ(lines.at(3), QStringLiteral("num_oper = Nº DA OPERAÇÃO INSETICIDA (ZK740052)"));
    EXPECT_EQ(lines.last(), QStringLiteral("coo_OBS = Informação referente a precisão das coordenadas  do endereço."));
    window->close();
    // Deferred deletions are run so the closed window is actually gone when the children are
    // counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(screen.findChildren<TfrmDicioarioBorrifacao *>().size(), 1);
}

TEST_P(SprayingSearchScreen, AFailedExportGivesTheGridBack)
{
    QTemporaryDir dir;
    // A folder holds the file's name: the table cannot be put in place.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("pesquisa.dbf")));
    TfrmBirrifacaoPesquisa3 screen;
    show(screen);
    search(screen);
    vetra::test::whenModalShown(
        [&](QWidget *modal) { vetra::test::chooseFile(qobject_cast<QFileDialog *>(modal), dir.filePath("pesquisa")); });
    screen.actExportar->trigger();
    EXPECT_EQ(recorder->texts(Kind::Error).size(), 1);
    EXPECT_TRUE(recorder->texts(Kind::Info).isEmpty());
    EXPECT_FALSE(screen.ProgressBar1->isVisible());
    EXPECT_TRUE(screen.dbgPrincipal->isEnabled());
    // A failed export gives one error, no success text and no dictionary, and the search's five
    // rows stay.
    EXPECT_TRUE(screen.findChildren<TfrmDicioarioBorrifacao *>().isEmpty());
    EXPECT_EQ(screen.dbgPrincipal->model()->rowCount(), 5);
}

TEST_P(SprayingSearchScreen, TabGoesThroughTheFiltersInReadingOrderThenTheButtonsAndTheGrid)
{
    TfrmBirrifacaoPesquisa3 screen;
    show(screen);
    // The expected tab order: the filters in reading order, then the buttons and the grid.
    EXPECT_EQ(vetra::test::tabChain(&screen).toStdString(),
              "qt_tabwidget_tabbar cmbDistrito edtArea edtSetorCTM edtQuarteirao edtCodLogradouro "
              "edtLogradouro edtNumeroLograd edtNomeProprietario edtBoletim edtCodAmostra "
              "dblCategoriaBoletim cbbSituacaoBoletim cbbMotivo cbbProtdutoUtilizada cbbUnidadeBorrifada "
              "cbbColaborador mkeCodUsuario edtNomeUsuario BitBtn3 dttDataInicio dttDataFim BitBtn1 BitBtn4 "
              "BitBtn2 dbgPrincipal");
}

INSTANTIATE_TEST_SUITE_P(Engines, SprayingSearchScreen, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
