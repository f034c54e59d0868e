// The laudo print log over a real database, on both engines: the rows a print run logs (one
// transaction, one server time, numbering that holds with two workstations at once), the RCI16
// listing, and its selection dialog through its widgets.

#include "support/StaffFixture.h"
#include "lab_results/LabIds.h"
#include "support/Workstations.h"

#include "framework/ScreenRegistry.h"
#include "framework/Session.h"
#include "lab_results/laudo/LaudoScreens.h"
#include "lab_results/laudo/TfrmRelMonitoraImpLaudoLV.h"
#include "lab_results/laudo/TfrmSelRelMonitoraImpLaudoLV.h"
#include "lab_results/records/laudo/PrintLog.h"
#include "platform/db/DbError.h"
#include "platform/report/ReportPreview.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <set>

using vetra::lab_results::LaudoSample;
using vetra::lab_results::PrintLogFilter;
using vetra::lab_results::PrintLogListing;
using vetra::test::execSql;
using vetra::test::lab::kInca;
using vetra::test::rowsOf;
using vetra::test::scalar;
using Kind = vetra::ui::MessageService::Kind;

namespace {


QList<LaudoSample> samplesOf(const QStringList &codes)
{
    QList<LaudoSample> samples;
    for (const QString &code : codes)
        samples.append({kInca, 3000, code});
    return samples;
}

class PrintLog : public vetra::test::StaffDbTest
{
protected:
    void SetUp() override
    {
        StaffDbTest::SetUp();
        // A district user prints.
        vetra::test::logIn(3001, QStringLiteral("JOSE"), QStringLiteral("3000"), QStringLiteral("3000 - D. S. LESTE"));
        vetra::framework::session().vNumInca = QString::number(kInca);
    }

    int rows() { return scalar(db(), QStringLiteral("select count(*) from Monitoracao")).toInt(); }
};

// The lower bound is read from the server one second early, so a run that lands in the same second
// still compares greater or equal.
TEST_P(PrintLog, OneRowPerSampleWithTheSessionAndOneServerTime)
{
    const QDateTime before = db().serverNow().addSecs(-1);
    // Three samples with codes 3000001 to 3000003, all under kInca and district 3000 until the
    // next line changes the third.
    QList<LaudoSample> samples = samplesOf({QStringLiteral("3000001"), QStringLiteral("3000002"), QStringLiteral("3000003")});
    // A search of several category codes spans inquiries: each row carries its sample's own.
    samples[2].numinca = kInca - 1;
    // logLaudoPrints returns the time it stamped. The loop checks that every row carries exactly
    // this value, so all three rows of the run share one server time.
    const QDateTime when = vetra::lab_results::logLaudoPrints(db(), samples);
    EXPECT_GE(when, before);
    const QList<QVariantList> logged =
        rowsOf(db(), QStringLiteral("select CodMonitoracao, CodTipoOcorMonit, cdauxsan, nridedis, dataOcorencia, "
                                    "codAmostra, numinca from Monitoracao order by CodMonitoracao"));
    ASSERT_EQ(logged.size(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // On an empty table the keys start at 1 and rise by one per sample in list order: 1, 2 and
        // 3 for 3000001, 3000002 and 3000003.
        EXPECT_EQ(logged.at(i).at(0).toInt(), i + 1);
        EXPECT_EQ(logged.at(i).at(1).toInt(), 2);
        // cdauxsan and nridedis come from the login in SetUp (user 3001, district 3000), not from
        // the samples.
        EXPECT_EQ(logged.at(i).at(2).toInt(), 3001);
        EXPECT_EQ(logged.at(i).at(3).toInt(), 3000);
        EXPECT_EQ(logged.at(i).at(4).toDateTime(), when);
        EXPECT_EQ(logged.at(i).at(5).toString(), QStringLiteral("300000%1").arg(i + 1));
        // Only the third sample's numinca was changed to kInca - 1, and only its row shows it; the
        // others keep kInca.
        EXPECT_EQ(logged.at(i).at(6).toInt(), i == 2 ? kInca - 1 : kInca);
    }
}

TEST_P(PrintLog, PrintingTwiceAddsASecondRowPerSample)
{
    // The first run writes key 1. The second run carries on from there with keys 2 and 3, and logs
    // 3000001 again instead of skipping a code already in the table.
    vetra::lab_results::logLaudoPrints(db(), samplesOf({QStringLiteral("3000001")}));
    vetra::lab_results::logLaudoPrints(db(), samplesOf({QStringLiteral("3000001"), QStringLiteral("3000002")}));
    const QList<QVariantList> logged =
        rowsOf(db(), QStringLiteral("select CodMonitoracao, codAmostra, dataOcorencia from Monitoracao order by CodMonitoracao"));
    ASSERT_EQ(logged.size(), 3);
    EXPECT_EQ(logged.at(0).at(1).toString(), QStringLiteral("3000001"));
    EXPECT_EQ(logged.at(1).at(1).toString(), QStringLiteral("3000001"));
    EXPECT_EQ(logged.at(2).at(0).toInt(), 3);
    // The second run's rows share their own time, not before the first run's.
    EXPECT_EQ(logged.at(1).at(2).toDateTime(), logged.at(2).at(2).toDateTime());
    // GE rather than EQ, since two runs can fall in the same second.
    EXPECT_GE(logged.at(1).at(2).toDateTime(), logged.at(0).at(2).toDateTime());
}

// A committed row from an earlier run sits in the table first, so the count afterwards shows that
// the failing run was undone whole and nothing before it was touched.
TEST_P(PrintLog, ARunThatFailsHalfwayLogsNothing)
{
    vetra::lab_results::logLaudoPrints(db(), samplesOf({QStringLiteral("3000009")}));
    // The server refuses the second sample's row.
    if (isPostgres()) {
        db().execDirect(QStringLiteral("CREATE FUNCTION recusa_falha() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                                       "IF NEW.codamostra = 'FALHA' THEN RAISE EXCEPTION 'recusado'; END IF; RETURN NEW; "
                                       "END $$"));
        db().execDirect(QStringLiteral("CREATE TRIGGER recusa_falha BEFORE INSERT ON Monitoracao FOR EACH ROW "
                                       "EXECUTE FUNCTION recusa_falha()"));
    } else {
        db().execDirect(QStringLiteral("CREATE TRIGGER recusa_falha BEFORE INSERT ON Monitoracao "
                                       "WHEN NEW.codAmostra = 'FALHA' BEGIN SELECT RAISE(ABORT, 'recusado'); END"));
    }
    // FALHA sits in the middle, so 3000001 has already been inserted when the server refuses a
    // row; the error must reach the caller as DbError.
    EXPECT_THROW(vetra::lab_results::logLaudoPrints(
                     db(), samplesOf({QStringLiteral("3000001"), QStringLiteral("FALHA"), QStringLiteral("3000003")})),
                 vetra::db::DbError);
    // No transaction is left open after the throw, and the count is still 1, so the 3000001 row of
    // the failed run was rolled back too.
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(rows(), 1);
    // The connection goes on working.
    vetra::lab_results::logLaudoPrints(db(), samplesOf({QStringLiteral("3000004")}));
    // A later run on the same connection commits normally: 1 + 1 = 2.
    EXPECT_EQ(rows(), 2);
}

TEST_P(PrintLog, TwoWorkstationsLoggingAtOnceKeepEveryRowAndEachRunTogether)
{
    // Each station logs 4 runs of 5 samples. Codes are W<station>R<run>S<i>, so their first four
    // characters name one run, e.g. W1R2 for station 1, run 2.
    constexpr int runs = 4;
    constexpr int perRun = 5;
    // Two workstations built from the test database's parameters. The lambda gets a connection and
    // an index for each one, and each station logs only through its own connection.
    vetra::test::Workstations stations(testDb().params(), 2);
    stations.start([&](vetra::db::Database &connection, int index) {
        for (int run = 0; run < runs; ++run) {
            QStringList codes;
            for (int i = 0; i < perRun; ++i)
                codes << QStringLiteral("W%1R%2S%3").arg(index).arg(run).arg(i);
            vetra::lab_results::logLaudoPrints(connection, samplesOf(codes));
        }
    });
    stations.finish();

    // The rows are read after finish, through the fixture's own connection.
    const QList<QVariantList> logged = rowsOf(
        db(), QStringLiteral("select CodMonitoracao, codAmostra, dataOcorencia from Monitoracao order by CodMonitoracao"));
    // 2 × 4 × 5 = 40 rows, none lost while both stations wrote at once.
    ASSERT_EQ(logged.size(), 2 * runs * perRun);
    std::set<QString> codes;
    for (int i = 0; i < logged.size(); ++i) {
        // Keys run 1 to 40 with no gap and no repeat, even though both stations numbered rows at
        // the same time.
        EXPECT_EQ(logged.at(i).at(0).toInt(), i + 1);
        codes.insert(logged.at(i).at(1).toString());
    }
    // 40 distinct codes: no sample was written twice or dropped.
    EXPECT_EQ(int(codes.size()), 2 * runs * perRun);
    // A run's rows are numbered together and carry one time.
    for (int first = 0; first < logged.size(); first += perRun) {
        // left(4) of "W1R2S3" is "W1R2", the station and the run.
        const QString run = logged.at(first).at(1).toString().left(4);
        for (int i = first; i < first + perRun; ++i) {
            SCOPED_TRACE(logged.at(i).at(1).toString().toStdString());
            EXPECT_EQ(logged.at(i).at(1).toString().left(4), run);
            EXPECT_EQ(logged.at(i).at(2).toDateTime(), logged.at(first).at(2).toDateTime());
        }
    }
}

// ---- the listing ----

class LaudoLogListing : public vetra::test::StaffDbTest
{
protected:
    // Seeds district 1000 with two active staff, one blocked (1007) and one inactive (1008), plus
    // 9100 in district 0. Seven log rows then cover a user with no staff row (1999), an empty
    // user, a midnight time and user 1001 logged under district 10.
    void SetUp() override
    {
        StaffDbTest::SetUp();
        vetra::test::insertStaff(db(), {1001, 1000, QStringLiteral("ZULEIDE"), QStringLiteral("ZULEIDE")});
        vetra::test::insertStaff(db(), {1005, 1000, QStringLiteral("ALBERTO"), QStringLiteral("ALBERTO")});
        vetra::test::Staff blocked{1007, 1000, QStringLiteral("BLOQUEADO"), QStringLiteral("BLOQUEADO")};
        blocked.bloqueado = QStringLiteral("1");
        vetra::test::insertStaff(db(), blocked);
        vetra::test::Staff inactive{1008, 1000, QStringLiteral("INATIVO"), QStringLiteral("INATIVO")};
        inactive.controle = QStringLiteral("I");
        vetra::test::insertStaff(db(), inactive);
        vetra::test::insertStaff(db(), {9100, 0, QStringLiteral("LABORATORIO"), QStringLiteral("LABORATORIO")});
        log(1, 1001, 1000, QDateTime(QDate(2026, 2, 3), QTime(9, 15)), QStringLiteral("1000001"));
        // An exact midnight; the listing prints this row's time as the date alone.
        log(2, 1005, 1000, QDateTime(QDate(2026, 2, 3), QTime(0, 0)), QStringLiteral("1000002"));
        log(3, 1999, 1000, QDateTime(QDate(2026, 2, 4), QTime(8, 0)), QStringLiteral("1000003")); // no staff row
        // A default QVariant leaves the user code empty; the listing then prints just "..." as the
        // user.
        log(4, {}, 1000, QDateTime(QDate(2026, 2, 4), QTime(8, 1)), QStringLiteral("1000004"));   // no user code
        log(5, 9100, 0, QDateTime(QDate(2026, 2, 5), QTime(7, 0)), QStringLiteral("2000001"));
        log(6, 1001, 10, QDateTime(QDate(2026, 2, 6), QTime(7, 0)), QStringLiteral("2000002"));
        log(7, 1001, 1000, QDateTime(QDate(2026, 2, 7), QTime(7, 0)), QStringLiteral("1000005"));
    }

    // Writes one log row straight into Monitoracao with a chosen key, user, district, time and
    // sample; type 2 and numinca 12 are fixed. This bypasses logLaudoPrints so that past times and
    // users without staff rows can be set.
    void log(int code, const QVariant &user, int district, const QDateTime &when, const QString &sample)
    {
        execSql(db(), QStringLiteral("insert into Monitoracao (CodMonitoracao, CodTipoOcorMonit, cdauxsan, nridedis, "
                                     "dataOcorencia, codAmostra, numinca) values (:k, 2, :u, :d, :t, :s, 12)"),
                {{QStringLiteral("k"), code},
                 {QStringLiteral("u"), user},
                 {QStringLiteral("d"), district},
                 {QStringLiteral("t"), when},
                 {QStringLiteral("s"), sample}});
    }

    // Flattens the lines of the district whose description matches into "user | action | time"
    // strings; a description that is not in the listing gives an empty list.
    static QStringList linesOf(const PrintLogListing &listing, const QString &district)
    {
        QStringList lines;
        for (const auto &d : listing.districts) {
            if (d.descricao == district) {
                for (const auto &l : d.lines)
                    lines << l.user + QStringLiteral(" | ") + l.action + QStringLiteral(" | ") + l.occurredAt;
            }
        }
        return lines;
    }

    // Joins the text of every page, each followed by a newline, so a test can search the whole
    // report at once.
    static QString textOf(const vetra::report::PageModel &model)
    {
        QString text;
        for (int p = 0; p < model.pageCount(); ++p)
            text += model.pageText(p) + QLatin1Char('\n');
        return text;
    }
};

// An empty filter lists every district of the distrito table in CodDistrito order, including
// districts with no rows.
TEST_P(LaudoLogListing, AllDistrictsListEveryDistrictWithItsOwnRows)
{
    const PrintLogListing listing = vetra::lab_results::readPrintLog(db(), {});
    QStringList names;
    for (const auto &d : listing.districts)
        names << d.descricao;
    // The expected order is read from the table rather than written out.
    const QList<QVariantList> catalogue = rowsOf(db(), QStringLiteral("select Descricao from distrito order by CodDistrito"));
    QStringList expected;
    for (const QVariantList &row : catalogue)
        expected << row.at(0).toString();
    EXPECT_EQ(names, expected);
    EXPECT_TRUE(names.contains(QStringLiteral("0000 - KOLVA")));

    const QString action = QStringLiteral("Impressão de laudo");
    // Rows come in log order. A user with a staff row prints as "code - name", 1999 without one as
    // "1999...", the empty user as "...", and the midnight row drops its clock part.
    EXPECT_EQ(linesOf(listing, QStringLiteral("1000 - D. S. NORTE")),
              QStringList({QStringLiteral("1001 - ZULEIDE | ") + action + QStringLiteral(" | 03/02/2026 09:15:00"),
                           QStringLiteral("1005 - ALBERTO | ") + action + QStringLiteral(" | 03/02/2026"),
                           QStringLiteral("1999... | ") + action + QStringLiteral(" | 04/02/2026 08:00:00"),
                           QStringLiteral("... | ") + action + QStringLiteral(" | 04/02/2026 08:01:00"),
                           QStringLiteral("1001 - ZULEIDE | ") + action + QStringLiteral(" | 07/02/2026 07:00:00")}));
    EXPECT_EQ(linesOf(listing, QStringLiteral("0000 - CCZ")),
              QStringList({QStringLiteral("9100 - LABORATORIO | ") + action + QStringLiteral(" | 05/02/2026 07:00:00")}));
    // 1001 has no staff row in the laboratory unit's district.
    EXPECT_EQ(linesOf(listing, QStringLiteral("0000 - KOLVA")),
              QStringList({QStringLiteral("1001... | ") + action + QStringLiteral(" | 06/02/2026 07:00:00")}));
    // A district with no rows is still listed, with no lines under it.
    EXPECT_TRUE(linesOf(listing, QStringLiteral("2000 - D. S. SUL")).isEmpty());
}

// The filter's first member is the district and the second an optional user. 1000 alone gives all
// 5 of its rows, 1000 with 1001 gives that user's 2 rows (keys 1 and 7), and 2000 is listed with 0
// lines.
TEST_P(LaudoLogListing, ADistrictAndAUserNarrowTheListing)
{
    struct Case
    {
        const char *what;
        PrintLogFilter filter;
        QStringList districts;
        int lines;
    };
    const Case cases[] = {
        {"district 1000", {1000, {}}, {QStringLiteral("1000 - D. S. NORTE")}, 5},
        {"district 1000, user 1001", {1000, 1001}, {QStringLiteral("1000 - D. S. NORTE")}, 2},
        {"district 2000, nothing printed", {2000, {}}, {QStringLiteral("2000 - D. S. SUL")}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const PrintLogListing listing = vetra::lab_results::readPrintLog(db(), c.filter);
        QStringList names;
        int lines = 0;
        for (const auto &d : listing.districts) {
            names << d.descricao;
            lines += int(d.lines.size());
        }
        EXPECT_EQ(names, c.districts);
        EXPECT_EQ(lines, c.lines);
    }
}

// Lays out a district with no rows: one page with header, district heading, column headings and
// footer, but no data line.
TEST_P(LaudoLogListing, ReportPrintsHeaderDistrictsHeadingsAndFooter)
{
    const PrintLogListing listing = vetra::lab_results::readPrintLog(db(), {2000, {}});
    const vetra::report::PageModel model = TfrmRelMonitoraImpLaudoLV::layout(listing);
    ASSERT_EQ(model.pageCount(), 1);
    const QString text = textOf(model);
    for (const QString &part :
         {QStringLiteral("Vetra - Zelmora"), QStringLiteral("RCI16"), QStringLiteral("KIRVANTE"),
          QStringLiteral("Pesquisa Larvária: 3/1998 (Teste/Paralelo)"), QStringLiteral("Lista de Transações"),
          QStringLiteral("2000 - D. S. SUL"), QStringLiteral("Usuário Ocorrência Data da ocorrência"),
          QStringLiteral("Lista das transações realizada no sistema. Atualmente este relatório lista somente "
                         "impressões de laudo."),
          QStringLiteral("Pag.: 1"), listing.printedAt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))})
        EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\nnot in:\n" << text.toStdString();
    // The action text appears only on data lines, so it is absent here.
    EXPECT_FALSE(text.contains(QStringLiteral("Impressão de laudo")));
}

// ---- the dialog ----

class LaudoLogDialog : public LaudoLogListing
{
protected:
    // Shown non-modal so the test can keep driving its widgets, and waited on until active so that
    // clicks and keys reach it.
    static void show(QDialog &screen)
    {
        screen.setModal(false);
        screen.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    }
    template <typename T>
    static T *w(QWidget *screen, const char *name)
    {
        return vetra::test::child<T>(screen, QString::fromLatin1(name));
    }
    static void choose(QWidget *screen, const char *radio)
    {
        auto *button = w<QRadioButton>(screen, radio);
        // Clicks 6 pixels in from the left at mid-height, near the radio's left edge.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }
    static void pickDistrict(QWidget *screen, const QString &item)
    {
        // The dialog's items read "1000 - D.S. NORTE", unlike the listing's "1000 - D. S. NORTE",
        // so callers must pass the dialog's spelling.
        auto *combo = w<QComboBox>(screen, "cbbDistrito");
        const int index = combo->findText(item);
        ASSERT_GE(index, 0) << item.toStdString();
        combo->setCurrentIndex(index);
    }
    static QStringList users(QWidget *screen)
    {
        QStringList items;
        auto *list = w<QListWidget>(screen, "dblUsuario");
        for (int i = 0; i < list->count(); ++i)
            items << list->item(i)->text();
        return items;
    }

    // Clicks Visualizar and gives the text of the preview it opens (empty when none opens).
    QString visualise(QWidget *screen, QString *shownClass = nullptr)
    {
        QString text;
        // modalDuring runs the click and passes the modal that opens to the second lambda.
        // shownClass takes its class name, and the text is filled only when that modal is a
        // ReportPreview.
        vetra::test::modalDuring([&] { QTest::mouseClick(w<QPushButton>(screen, "bmpVisualizar"), Qt::LeftButton); },
                                 [&](QWidget *modal) {
                                     if (shownClass)
                                         *shownClass = QString::fromLatin1(modal->metaObject()->className());
                                     if (auto *preview = qobject_cast<vetra::report::ReportPreview *>(modal))
                                         text = textOf(preview->model());
                                 });
        return text;
    }
};

TEST_P(LaudoLogDialog, ChoicesEnableTheListsAndLoadTheDistrictsActiveUsers)
{
    TfrmSelRelMonitoraImpLaudoLV dialog;
    show(dialog);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Impressão de Laudo"));
    auto *district = w<QComboBox>(&dialog, "cbbDistrito");
    auto *user = w<QListWidget>(&dialog, "dblUsuario");
    EXPECT_FALSE(w<QRadioButton>(&dialog, "rdbDistrito")->isChecked());
    EXPECT_FALSE(w<QRadioButton>(&dialog, "rdbUsuario")->isChecked());
    EXPECT_FALSE(district->isEnabled());
    EXPECT_FALSE(user->isEnabled());
    ASSERT_GE(district->count(), 11);
    EXPECT_EQ(district->itemText(0), QStringLiteral("Todos"));
    EXPECT_EQ(district->itemText(1), QStringLiteral("0000 - CCZ"));
    EXPECT_EQ(district->itemText(2), QStringLiteral("1000 - D.S. NORTE"));
    EXPECT_EQ(district->itemText(10), QStringLiteral("9000 - D.S. SUDESTE"));

    // Every district: no user list, even with a district chosen.
    choose(&dialog, "rdbDistrito");
    EXPECT_TRUE(district->isEnabled());
    EXPECT_FALSE(user->isEnabled());
    pickDistrict(&dialog, QStringLiteral("1000 - D.S. NORTE"));
    EXPECT_TRUE(users(&dialog).isEmpty());

    // One user: both lists, the district choice cleared, then the district's active users by name.
    choose(&dialog, "rdbUsuario");
    EXPECT_TRUE(district->isEnabled());
    EXPECT_TRUE(user->isEnabled());
    EXPECT_EQ(district->currentIndex(), -1);
    pickDistrict(&dialog, QStringLiteral("1000 - D.S. NORTE"));
    // Only active users appear, so 1007 (blocked) and 1008 (inactive) are left out. Entries read
    // "name - code" and are ordered by name: ALBERTO before ZULEIDE.
    EXPECT_EQ(users(&dialog), QStringList({QStringLiteral("ALBERTO - 1005"), QStringLiteral("ZULEIDE - 1001")}));
    pickDistrict(&dialog, QStringLiteral("0000 - CCZ"));
    EXPECT_EQ(users(&dialog), QStringList({QStringLiteral("LABORATORIO - 9100")}));
    pickDistrict(&dialog, QStringLiteral("Todos"));
    EXPECT_TRUE(users(&dialog).isEmpty());

    // Back to every district: the user list closes.
    pickDistrict(&dialog, QStringLiteral("1000 - D.S. NORTE"));
    EXPECT_FALSE(users(&dialog).isEmpty());
    choose(&dialog, "rdbDistrito");
    EXPECT_FALSE(user->isEnabled());
    EXPECT_TRUE(users(&dialog).isEmpty());

    // Limpar clears the district and the users.
    choose(&dialog, "rdbUsuario");
    pickDistrict(&dialog, QStringLiteral("1000 - D.S. NORTE"));
    QTest::mouseClick(w<QPushButton>(&dialog, "bmpLimpar"), Qt::LeftButton);
    EXPECT_EQ(district->currentIndex(), -1);
    EXPECT_TRUE(users(&dialog).isEmpty());
    // recorder collects the messages shown; none came up in any step.
    EXPECT_TRUE(recorder->texts().isEmpty());
}

TEST_P(LaudoLogDialog, EnterMovesFromTheListsToTheNextControl)
{
    TfrmSelRelMonitoraImpLaudoLV dialog;
    show(dialog);
    choose(&dialog, "rdbUsuario");
    auto *district = w<QComboBox>(&dialog, "cbbDistrito");
    auto *user = w<QListWidget>(&dialog, "dblUsuario");
    pickDistrict(&dialog, QStringLiteral("1000 - D.S. NORTE"));
    district->setFocus();
    // Return in the district combo moves focus to the user list.
    QTest::keyClick(district, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), user);
    user->setCurrentRow(0);
    // Return on a chosen user moves focus on but neither closes the dialog nor shows a message.
    QTest::keyClick(user, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), user);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(recorder->texts().isEmpty());
}

TEST_P(LaudoLogDialog, VisualiseWithoutADistrictSaysSoAndOpensNothing)
{
    // Three rounds with no district picked: no choice, every district, and one user. Each round
    // uses a fresh dialog, warns noDistrict exactly once and opens nothing.
    for (const char *radio : {"", "rdbDistrito", "rdbUsuario"}) {
        SCOPED_TRACE(radio);
        // Cleared each round so that the warning list holds only this round's message.
        recorder->clear();
        TfrmSelRelMonitoraImpLaudoLV dialog;
        show(dialog);
        if (*radio)
            choose(&dialog, radio);
        QString shownClass;
        visualise(&dialog, &shownClass);
        EXPECT_TRUE(shownClass.isEmpty()) << shownClass.toStdString();
        EXPECT_EQ(recorder->texts(Kind::Warning), QStringList(TfrmSelRelMonitoraImpLaudoLV::noDistrict));
        EXPECT_TRUE(dialog.isVisible());
    }
}

TEST_P(LaudoLogDialog, AUserRunFiltersAndALaterAllDistrictsRunDoesNot)
{
    {
        TfrmSelRelMonitoraImpLaudoLV dialog;
        show(dialog);
        choose(&dialog, "rdbUsuario");
        pickDistrict(&dialog, QStringLiteral("1000 - D.S. NORTE"));
        auto *list = w<QListWidget>(&dialog, "dblUsuario");
        // MatchExactly must find exactly one entry, in the dialog's "name - code" form.
        const auto found = list->findItems(QStringLiteral("ZULEIDE - 1001"), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        list->setCurrentItem(found.first());
        QString shownClass;
        const QString text = visualise(&dialog, &shownClass);
        EXPECT_EQ(shownClass, QStringLiteral("TfrmRelMonitoraImpLaudoLV"));
        // The report uses the listing's "code - name" and "D. S." forms, not the dialog's.
        EXPECT_TRUE(text.contains(QStringLiteral("1000 - D. S. NORTE")));
        EXPECT_TRUE(text.contains(QStringLiteral("1001 - ZULEIDE")));
        EXPECT_FALSE(text.contains(QStringLiteral("1005 - ALBERTO")));
        EXPECT_FALSE(text.contains(QStringLiteral("0000 - CCZ")));
        // The dialog closes after the preview.
        EXPECT_FALSE(dialog.isVisible());
    }
    {
        TfrmSelRelMonitoraImpLaudoLV dialog;
        show(dialog);
        choose(&dialog, "rdbDistrito");
        pickDistrict(&dialog, QStringLiteral("Todos"));
        const QString text = visualise(&dialog);
        for (const QString &part : {QStringLiteral("1001 - ZULEIDE"), QStringLiteral("1005 - ALBERTO"), QStringLiteral("1999..."),
                                    QStringLiteral("9100 - LABORATORIO"), QStringLiteral("0000 - KOLVA"),
                                    QStringLiteral("9000 - D. S. SUDESTE")})
            EXPECT_TRUE(text.contains(part)) << part.toStdString();
    }
    {
        // A district without a user: every user of it.
        TfrmSelRelMonitoraImpLaudoLV dialog;
        show(dialog);
        choose(&dialog, "rdbDistrito");
        // Every district with 1000 picked gives all of that district's users but nothing from
        // district 0.
        pickDistrict(&dialog, QStringLiteral("1000 - D.S. NORTE"));
        const QString text = visualise(&dialog);
        EXPECT_TRUE(text.contains(QStringLiteral("1005 - ALBERTO")));
        EXPECT_TRUE(text.contains(QStringLiteral("1001 - ZULEIDE")));
        EXPECT_FALSE(text.contains(QStringLiteral("9100 - LABORATORIO")));
    }
    EXPECT_TRUE(recorder->texts().isEmpty());
}

// The screen is opened by name through the registry, as a menu would open it. A user in district 0
// gets the dialog; a user in district 1000 gets a message and no dialog.
TEST_P(LaudoLogDialog, OnlyLaboratoryAndCentralUsersOpenIt)
{
    vetra::framework::ScreenRegistry registry;
    vetra::lab_results::registerLaudoScreens(registry);
    struct Case
    {
        const char *what;
        int user;
        const char *district;
        bool opens;
    };
    const Case cases[] = {
        {"central user", 77, "0", true},
        {"district user", 1001, "1000", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        recorder->clear();
        vetra::test::logIn(c.user, QStringLiteral("U"), QString::fromLatin1(c.district), QStringLiteral("R"));
        QString shownClass;
        vetra::test::modalDuring([&] { registry.open(QStringLiteral("TfrmSelRelMonitoraImpLaudoLV"), nullptr); },
                                 [&](QWidget *modal) { shownClass = QString::fromLatin1(modal->metaObject()->className()); });
        EXPECT_EQ(shownClass == QStringLiteral("TfrmSelRelMonitoraImpLaudoLV"), c.opens) << shownClass.toStdString();
        // A message is shown exactly when the dialog does not open.
        EXPECT_EQ(recorder->texts().isEmpty(), c.opens);
    }
}

// Each suite runs once per engine from allEngines, and each run is named by engineName.
INSTANTIATE_TEST_SUITE_P(Engines, PrintLog, vetra::test::allEngines(), vetra::test::engineName);
INSTANTIATE_TEST_SUITE_P(Engines, LaudoLogListing, vetra::test::allEngines(), vetra::test::engineName);
INSTANTIATE_TEST_SUITE_P(Engines, LaudoLogDialog, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
