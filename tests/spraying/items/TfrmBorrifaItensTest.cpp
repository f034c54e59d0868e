// The sprayed-house editor through its widgets, on both engines, over bulletin 57 of district
// 3000 (area 31): codes of new houses, the save's checks in their order, continuing the
// insertion, the 20-house limit, the looks of a house not worked, the header stamp of an
// alteration, the last-house delete, the block and street look-ups through the registers'
// dialogs, and closing with a house not saved.

#include "support/FocusedForRetype.h"
#include "support/TabChain.h"
#include "spraying/SprayedHouseFixture.h"

#include "framework/HandOver.h"
#include "framework/ScreenRegistry.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbEdit.h"
#include "registers/RegistersScreens.h"
#include "registers/streets/TfrmCadLograd.h"
#include "registers/streets/TfrmMenssagem.h"
#include "registers/streets/TfrmPesquisaLograd2.h"
#include "registers/streets/TfrmRelacaoLograd.h"
#include "registers/records/territory/BlockNumber.h"
#include "spraying/items/ItemsScreens.h"
#include "spraying/items/TfrmBorrifaItens.h"
#include "support/ScreenTest.h"

#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

using namespace vetra::test::sprayed_houses;
using vetra::spraying::BulletinKey;

namespace {

// Every modal dialog opened while it lives, by class; answer(dialog) runs on each, and one it
// leaves open is rejected.
class DialogWatch : public QObject
{
public:
    // Takes the callback that answers each watched dialog; with the default empty callback, every
    // modal dialog that shows is simply rejected, which is how the tests leave a list or a search
    // without a choice.
    explicit DialogWatch(std::function<void(QDialog *)> answer = {})
        : m_answer(std::move(answer))
    {
        // Filters at the application level, so the Show event of a dialog created deep inside the
        // screen passes here too; the destructor removes the filter, which is why scopes around a
        // watch decide which dialogs it sees.
        qApp->installEventFilter(this);
    }
    ~DialogWatch() override { qApp->removeEventFilter(this); }

    // Class names of the modal dialogs seen, in the order they showed; the tests compare it with
    // the dialogs they expect, and an empty list means none opened.
    QStringList shown;

protected:
    // Never consumes an event; it only notes a modal top-level dialog's Show and schedules the
    // answer, so the dialog still shows and runs as usual.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *dialog = qobject_cast<QDialog *>(watched);
        // Only modal windows are counted, so child dialogs embedded in a form and non-modal
        // windows leave no entry in shown.
        if (event->type() == QEvent::Show && dialog && dialog->isWindow() && dialog->isModal()) {
            shown << QString::fromLatin1(dialog->metaObject()->className());
            // The answer is deferred with a zero timer so it runs from the dialog's own event loop
            // once the dialog is up; the QPointer turns to null if the dialog was destroyed
            // meanwhile, and both checks then skip it.
            QPointer<QDialog> d(dialog);
            QTimer::singleShot(0, this, [this, d] {
                if (d && m_answer)
                    m_answer(d);
                // A dialog the callback closed is no longer visible and is left alone; one it left
                // open, or one shown with no callback, is rejected so the test never blocks on it.
                if (d && d->isVisible())
                    d->reject();
            });
        }
        return false;
    }

private:
    std::function<void(QDialog *)> m_answer;
};

// Message texts the screen shows, kept once here because several tests compare the recorder's
// texts with them exactly, including the carriage returns.
const QString continueQuestion = QStringLiteral("Operação realizada com sucesso! \rdeseja continuar a inserção?");
const QString fullMessage = QStringLiteral("Já foi atingida a quantidade máxima de imóvel por boletim.\rOperação cancelada!");
const QString lastMessage = QStringLiteral("Fim da inserção da seqüência!");
const QString minimumLoad = QStringLiteral(
    "A quantidade de carga de inseticida mínima utilizada na borrifação não pode ser menor ou igual a (0) zero.");
const QString maximumLoad = QStringLiteral(
    "A quantidade máxima utilizada na borrifação de um imóvel não pode ultrapassar a (10)dez carga de inseticida.");

// Fixture for the editor: each test starts logged in as user 77 in district 3000, with the header
// of bulletin 57 in area 31 already stored and no houses.
class BorrifaItens : public vetra::test::ScreenDbTest
{
protected:
    void SetUp() override
    {
        ScreenDbTest::SetUp();
        // The registers' screens are registered so that the block and street look-ups can open
        // their dialogs from inside the editor.
        vetra::registers::registerScreens(vetra::framework::screens());
        vetra::test::logIn(77, QStringLiteral("DIGITADOR"), QStringLiteral("3000"), QStringLiteral("3000 - DISTRITO"),
                           QStringLiteral("OPE"));
        // The header must exist before the editor opens, since the editor is handed bulletin57 and
        // lists and counts the houses under it.
        addHeader(db(), bulletin57, 31);
        // The reply of TfrmMenssagem is a class-wide static; it is set back to 0 so an answer
        // given in one test does not carry over to the next.
        TfrmMenssagem::vRespostaMenssagem = 0;
    }
    void TearDown() override
    {
        // The editor is destroyed before the base teardown, while the database it reads from is
        // still there.
        screen.reset();
        ScreenDbTest::TearDown();
    }

    // Each call replaces any editor already open, destroying the old one; the key is handed over
    // before show so the screen opens on that bulletin, and the wait makes keyboard and focus
    // tests act on an active window.
    TfrmBorrifaItens &open(const BulletinKey &key = bulletin57)
    {
        screen = std::make_unique<TfrmBorrifaItens>();
        vetra::framework::handOver(screen.get(), key);
        screen->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(screen.get()));
        return *screen;
    }

    // A worked house typed into a new item: block, load 2,5, the first product, "2 - Intra e peri".
    void typeWorked(const QString &block = QStringLiteral("12"), const QString &load = QStringLiteral("2,5"))
    {
        // Index 0 of the situation is "0 - Casa trabalhada", index 2 of the part is "2 - Intra e
        // peri" and index 0 of the product is "DELTAMETRINA - SC", as the first test reads back;
        // the block is set with setText, so it is not padded until focus leaves it.
        TfrmBorrifaItens &s = *screen;
        clickAction(&s, QStringLiteral("actAppend"));
        s.dbeQuarteirao->setText(block);
        s.dbeProprietario->setText(QStringLiteral("MARIA"));
        s.cbbSituacao->setCurrentIndex(0);
        s.dbeCarga->setText(load);
        s.dbcProdUtil->setCurrentIndex(0);
        s.cbbUnidadeBorrifada->setCurrentIndex(2);
    }
    // A house not worked: situation index 1 ("1 - Não trabalhada") with the first reason, and no
    // load, product or part.
    void typeClosed(const QString &block = QStringLiteral("12"))
    {
        TfrmBorrifaItens &s = *screen;
        clickAction(&s, QStringLiteral("actAppend"));
        s.dbeQuarteirao->setText(block);
        s.cbbSituacao->setCurrentIndex(1);
        s.cbbMotivo->setCurrentIndex(0);
    }
    // Saving goes through the actPost action, as a click on the toolbar would; what it shows is
    // read afterwards from the recorder.
    void save() { clickAction(screen.get(), QStringLiteral("actPost")); }
    // Drops a house being typed and starts a new one.
    void startNew()
    {
        // Cancelling first brings the query back to browse, so the append that follows always
        // starts an empty house rather than acting on the one half typed.
        if (screen->qryItens().isEditing())
            clickAction(screen.get(), QStringLiteral("actCancel"));
        clickAction(screen.get(), QStringLiteral("actAppend"));
    }
    // Object name of the widget with focus, or empty when none has it; the checks compare it with
    // the widget a message should send the user to.
    QString focused() const { return screen->focusWidget() ? screen->focusWidget()->objectName() : QString(); }
    // Reads the current house straight from the item query, so a cleared field shows up as a null
    // QVariant even when its widget text looks empty.
    QVariant item(const char *column) { return screen->qryItens().field(QString::fromLatin1(column)).asVariant(); }

    std::unique_ptr<TfrmBorrifaItens> screen;
};

// Follows one house from typing to storage and then the next house that the continue question
// starts.
TEST_P(BorrifaItens, NewHousesGetTheirCodesAndTheNextStartsWithTheCarriedValues)
{
    TfrmBorrifaItens &s = open();
    EXPECT_EQ(s.windowTitle(), QStringLiteral("Unidades borrifadas."));
    // The spaced block " 1 2 " is stored as "00012": the spaces are dropped and the number padded
    // to five digits.
    typeWorked(QStringLiteral(" 1 2 "));
    s.dbeCodLograd->setText(QStringLiteral("500"));
    s.dbeDescLograd->setText(QStringLiteral("DAS FLORES"));
    s.dbeTipoLograd->setText(QStringLiteral("rua"));
    s.dbeSetorCTM->setText(QStringLiteral("41"));
    s.dbeObs->setText(QStringLiteral("CACHORRO BRAVO"));
    // Yes to the continue question leaves the editor inserting the next house instead of returning
    // to browse.
    recorder->answer(QMessageBox::Yes);
    save();
    EXPECT_EQ(recorder->texts(), QStringList{continueQuestion});
    EXPECT_EQ(codes(db(), bulletin57), QStringList{QStringLiteral("3A57")});
    const QList<QVariantList> saved = rowsOf(
        db(), QStringLiteral("select numquat, quacarg, proutil, uniborr, motirec, SituacaoBoletim, numdigi, numende, "
                             "tiplogr, nrsetctm from zk740052"));
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0][0].toString(), QStringLiteral("00012"));
    EXPECT_DOUBLE_EQ(saved[0][1].toDouble(), 2.5);
    EXPECT_EQ(saved[0][2].toString(), QStringLiteral("DELTAMETRINA - SC"));
    EXPECT_EQ(saved[0][3].toInt(), 2);
    EXPECT_TRUE(saved[0][4].isNull());
    EXPECT_EQ(saved[0][5].toInt(), 0);
    // numdigi holds the logged-in user 77 from SetUp, and the lowercase type "rua" is stored in
    // capitals.
    EXPECT_EQ(saved[0][6].toInt(), 77);
    EXPECT_EQ(saved[0][7].toInt(), 0) << "an empty house number is stored as 0";
    EXPECT_EQ(saved[0][8].toString(), QStringLiteral("RUA"));
    EXPECT_EQ(saved[0][9].toInt(), 41);

    // The next house is being typed, with the block, street and spraying data of the last.
    ASSERT_EQ(s.qryItens().state(), vetra::db::Query::State::Insert);
    EXPECT_EQ(s.dbeQuarteirao->text(), QStringLiteral("00012"));
    EXPECT_EQ(s.dbeCodLograd->text(), QStringLiteral("500"));
    EXPECT_EQ(s.dbeDescLograd->text(), QStringLiteral("DAS FLORES"));
    EXPECT_EQ(s.cbbSituacao->currentText(), QStringLiteral("0 - Casa trabalhada"));
    EXPECT_EQ(s.cbbUnidadeBorrifada->currentText(), QStringLiteral("2 - Intra e peri"));
    EXPECT_EQ(s.dbcProdUtil->currentText(), QStringLiteral("DELTAMETRINA - SC"));
    // The load 2,5 typed before comes back formatted with two decimals as "2,50".
    EXPECT_EQ(s.dbeCarga->text(), QStringLiteral("2,50"));
    // Owner, sector, remarks and code start empty on the carried house; only the fields checked
    // above come along.
    EXPECT_TRUE(s.dbeProprietario->text().isEmpty());
    EXPECT_TRUE(s.dbeSetorCTM->text().isEmpty());
    EXPECT_TRUE(s.dbeObs->text().isEmpty());
    EXPECT_TRUE(s.dbeSeguencia->text().isEmpty());

    recorder->clear();
    recorder->answer(QMessageBox::No);
    save();
    EXPECT_EQ(recorder->texts(), QStringList{continueQuestion});
    // The second house takes the next letter, 3B57, and answering No leaves the query browsing on
    // it.
    EXPECT_EQ(codes(db(), bulletin57), (QStringList{QStringLiteral("3A57"), QStringLiteral("3B57")}));
    EXPECT_EQ(s.qryItens().state(), vetra::db::Query::State::Browse);
    EXPECT_EQ(s.dbeSeguencia->text(), QStringLiteral("3B57"));
}

TEST_P(BorrifaItens, TheLetterFollowsTheHighestStoredHouseWhereverTheCursorIs)
{
    // Three houses stored, then the last one removed through deleteLastHouse, leaving 3A57 and
    // 3B57.
    addRawHouse(db(), bulletin57, QStringLiteral("3A57"));
    addRawHouse(db(), bulletin57, QStringLiteral("3B57"));
    addRawHouse(db(), bulletin57, QStringLiteral("3C57"));
    vetra::spraying::deleteLastHouse(db(), bulletin57, QStringLiteral("3C57"),
                                     vetra::test::sprayed_houses::houseAsRead(db(), bulletin57, QStringLiteral("3C57")));
    TfrmBorrifaItens &s = open();
    // The cursor is moved to the first house so the code cannot come from the current record; 3C57
    // is expected, one past the highest stored, and the deleted code is used again.
    s.qryItens().first();
    EXPECT_EQ(s.dbeSeguencia->text(), QStringLiteral("3A57"));
    typeClosed();
    recorder->answer(QMessageBox::No);
    save();
    EXPECT_EQ(codes(db(), bulletin57), (QStringList{QStringLiteral("3A57"), QStringLiteral("3B57"), QStringLiteral("3C57")}));
}

// Each case fills a new house so that exactly one check fails, and the test expects that check's
// message alone with focus on its widget; the order of the cases follows the order in which the
// checks fire.
TEST_P(BorrifaItens, TheChecksRunInTheirOrder)
{
    TfrmBorrifaItens &s = open();
    const struct
    {
        const char *name;
        std::function<void(TfrmBorrifaItens &)> type;
        QString message;
        const char *focus;
    } cases[] = {
        {"no situation", [](TfrmBorrifaItens &t) { t.dbeQuarteirao->clear(); },
         QStringLiteral("Selecione a situação da unidade borrifada!"), "cbbSituacao"},
        {"no load",
         [](TfrmBorrifaItens &t) {
             t.dbeQuarteirao->clear();
             t.cbbSituacao->setCurrentIndex(0);
         },
         QStringLiteral("Digite a quantidade de carga!"), "dbeCarga"},
        {"no product",
         [](TfrmBorrifaItens &t) {
             t.dbeQuarteirao->clear();
             t.cbbSituacao->setCurrentIndex(0);
             t.dbeCarga->setText(QStringLiteral("0"));
         },
         QStringLiteral("Selecione o produto utilizado!"), "dbcProdUtil"},
        {"no part",
         [](TfrmBorrifaItens &t) {
             t.dbeQuarteirao->clear();
             t.cbbSituacao->setCurrentIndex(0);
             t.dbeCarga->setText(QStringLiteral("0"));
             t.dbcProdUtil->setCurrentIndex(1);
         },
         QStringLiteral("Selecione a unidade borrifada!"), "cbbUnidadeBorrifada"},
        {"the empty part",
         [](TfrmBorrifaItens &t) {
             t.cbbSituacao->setCurrentIndex(0);
             t.dbeCarga->setText(QStringLiteral("1"));
             t.dbcProdUtil->setCurrentIndex(1);
             t.cbbUnidadeBorrifada->setCurrentIndex(3);
         },
         QStringLiteral("Selecione a unidade borrifada!"), "cbbUnidadeBorrifada"},
        {"no reason",
         [](TfrmBorrifaItens &t) {
             t.dbeQuarteirao->clear();
             t.cbbSituacao->setCurrentIndex(1);
         },
         QStringLiteral("Selecione o campo \"motivo\"!"), "cbbMotivo"},
        {"the empty reason",
         [](TfrmBorrifaItens &t) {
             t.cbbSituacao->setCurrentIndex(1);
             t.cbbMotivo->setCurrentIndex(2);
         },
         QStringLiteral("Selecione o campo \"motivo\"!"), "cbbMotivo"},
        {"no block, not worked",
         [](TfrmBorrifaItens &t) {
             t.dbeQuarteirao->setText(QStringLiteral("  "));
             t.cbbSituacao->setCurrentIndex(1);
             t.cbbMotivo->setCurrentIndex(1);
         },
         QStringLiteral("Digite o nº do quarteirão!"), "dbeQuarteirao"},
        {"no block, worked with load 0",
         [](TfrmBorrifaItens &t) {
             t.cbbSituacao->setCurrentIndex(0);
             t.dbeCarga->setText(QStringLiteral("0"));
             t.dbcProdUtil->setCurrentIndex(1);
             t.cbbUnidadeBorrifada->setCurrentIndex(0);
         },
         QStringLiteral("Digite o nº do quarteirão!"), "dbeQuarteirao"},
        {"worked with a reason",
         [](TfrmBorrifaItens &t) {
             t.dbeQuarteirao->setText(QStringLiteral("12"));
             t.cbbSituacao->setCurrentIndex(0);
             t.dbeCarga->setText(QStringLiteral("0"));
             t.dbcProdUtil->setCurrentIndex(1);
             t.cbbUnidadeBorrifada->setCurrentIndex(0);
             t.cbbMotivo->setCurrentIndex(0);
         },
         QStringLiteral("Inconsistência de informação!\rCampos casa trabalhada e motivo."), "cbbSituacao"},
        {"load 0",
         [](TfrmBorrifaItens &t) {
             t.dbeQuarteirao->setText(QStringLiteral("12"));
             t.cbbSituacao->setCurrentIndex(0);
             t.dbeCarga->setText(QStringLiteral("0"));
             t.dbcProdUtil->setCurrentIndex(1);
             t.cbbUnidadeBorrifada->setCurrentIndex(0);
         },
         minimumLoad, "dbeCarga"},
        {"load 10,5",
         [](TfrmBorrifaItens &t) {
             t.dbeQuarteirao->setText(QStringLiteral("12"));
             t.cbbSituacao->setCurrentIndex(0);
             t.dbeCarga->setText(QStringLiteral("10,5"));
             t.dbcProdUtil->setCurrentIndex(1);
             t.cbbUnidadeBorrifada->setCurrentIndex(0);
         },
         maximumLoad, "dbeCarga"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        startNew();
        // Focus is put on the remarks first so that a check that moves focus can be seen doing so.
        s.dbeObs->setFocus(Qt::OtherFocusReason);
        c.type(s);
        recorder->clear();
        save();
        EXPECT_EQ(recorder->texts(), QStringList{c.message});
        EXPECT_EQ(focused(), QString::fromLatin1(c.focus));
        // A refused save keeps the house being inserted, so the typed values are not lost.
        EXPECT_EQ(s.qryItens().state(), vetra::db::Query::State::Insert);
    }
    // No case reached storage.
    EXPECT_EQ(vetra::spraying::houseCount(db(), bulletin57), 0);

    // A load of 10 is the most a house takes.
    clickAction(&s, QStringLiteral("actCancel"));
    typeWorked(QStringLiteral("12"), QStringLiteral("10"));
    recorder->clear();
    recorder->answer(QMessageBox::No);
    save();
    EXPECT_EQ(recorder->texts(), QStringList{continueQuestion});
    EXPECT_DOUBLE_EQ(scalar(db(), QStringLiteral("select quacarg from zk740052")).toDouble(), 10.0);
}

// Choosing "not worked" turns off the fields that only a worked house uses and turns on the
// reason.
TEST_P(BorrifaItens, AHouseNotWorkedLocksTheLoadProductAndPart)
{
    TfrmBorrifaItens &s = open();
    typeWorked();
    EXPECT_TRUE(s.dbeCarga->isEnabled());
    EXPECT_FALSE(s.cbbMotivo->isEnabled());
    s.cbbSituacao->setCurrentIndex(1);
    for (QWidget *w : {static_cast<QWidget *>(s.dbeCarga), static_cast<QWidget *>(s.dbcProdUtil),
                       static_cast<QWidget *>(s.cbbUnidadeBorrifada)}) {
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_FALSE(w->isEnabled());
        EXPECT_EQ(w->focusPolicy(), Qt::NoFocus);
        // The locked widgets are painted with a base colour different from the enabled reason box.
        EXPECT_NE(w->palette().color(QPalette::Base), s.cbbMotivo->palette().color(QPalette::Base));
    }
    EXPECT_TRUE(s.dbeCarga->text().isEmpty());
    EXPECT_EQ(s.dbcProdUtil->currentIndex(), -1);
    EXPECT_EQ(s.cbbUnidadeBorrifada->currentIndex(), -1);
    // The values are emptied in the record too, not just on screen, so a house switched from
    // worked is stored without load or product.
    EXPECT_TRUE(item("quacarg").isNull());
    EXPECT_TRUE(item("proutil").isNull());
    EXPECT_TRUE(s.cbbMotivo->isEnabled());
    save();
    // The save is refused on the missing reason; nothing was answered, since no question was
    // reached.
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Selecione o campo \"motivo\"!")});

    s.cbbMotivo->setCurrentIndex(1);
    recorder->clear();
    recorder->answer(QMessageBox::No);
    save();
    const QList<QVariantList> row =
        rowsOf(db(), QStringLiteral("select SituacaoBoletim, motirec, quacarg, proutil, uniborr from zk740052"));
    ASSERT_EQ(row.size(), 1);
    // The stored row has situation 1 and reason 1 ("1 - Casa Recusada"), with load, product and
    // part null.
    EXPECT_EQ(row[0][0].toInt(), 1);
    EXPECT_EQ(row[0][1].toInt(), 1);
    EXPECT_TRUE(row[0][2].isNull());
    EXPECT_TRUE(row[0][3].isNull());
    EXPECT_TRUE(row[0][4].isNull());
    // Browsing the house shows its situation and reason again.
    EXPECT_EQ(s.cbbSituacao->currentText(), QStringLiteral("1 - Não trabalhada"));
    EXPECT_EQ(s.cbbMotivo->currentText(), QStringLiteral("1 - Casa Recusada"));
}

TEST_P(BorrifaItens, TheTwentiethHouseEndsTheSequenceAndNovoRefusesMore)
{
    // houseCode gives the 19 codes for indexes 0 to 18; the typed house is the twentieth, expected
    // as 3T57, T being the twentieth letter.
    for (int i = 0; i < 19; ++i)
        addRawHouse(db(), bulletin57, vetra::spraying::houseCode(bulletin57, i));
    TfrmBorrifaItens &s = open();
    typeWorked();
    save();
    // Reaching the limit replaces the continue question with lastMessage, so no answer is needed.
    EXPECT_EQ(recorder->texts(), QStringList{lastMessage});
    EXPECT_EQ(codes(db(), bulletin57).last(), QStringLiteral("3T57"));
    recorder->clear();
    // A new house is then refused with fullMessage and the query stays in browse.
    clickAction(&s, QStringLiteral("actAppend"));
    EXPECT_EQ(recorder->texts(), QStringList{fullMessage});
    EXPECT_EQ(s.qryItens().state(), vetra::db::Query::State::Browse);
}

// The count is checked again when saving, not only when a new house starts: a house stored by
// someone else after typing began fills the bulletin.
TEST_P(BorrifaItens, AHouseAddedElsewhereMeanwhileFillsTheBulletin)
{
    for (int i = 0; i < 19; ++i)
        addRawHouse(db(), bulletin57, vetra::spraying::houseCode(bulletin57, i));
    TfrmBorrifaItens &s = open();
    typeWorked();
    addRawHouse(db(), bulletin57, QStringLiteral("3T57"));
    save();
    EXPECT_EQ(recorder->texts(), QStringList{fullMessage});
    // The refused house stays in insert, and the count of 20 is only the stored houses.
    EXPECT_EQ(s.qryItens().state(), vetra::db::Query::State::Insert);
    EXPECT_EQ(vetra::spraying::houseCount(db(), bulletin57), 20);
}

TEST_P(BorrifaItens, AnAlterationStampsTheHeaderNotTheHouse)
{
    // The house is stored with 55 as its typist, to tell it apart from the user 77 who edits it.
    vetra::spraying::addHouse(db(), bulletin57, workedHouse(), 55);
    TfrmBorrifaItens &s = open();
    EXPECT_EQ(s.cbbSituacao->currentText(), QStringLiteral("0 - Casa trabalhada"));
    EXPECT_EQ(s.cbbUnidadeBorrifada->currentText(), QStringLiteral("2 - Intra e peri"));
    clickAction(&s, QStringLiteral("actEdit"));
    s.dbeProprietario->setText(QStringLiteral("JOANA"));
    save();
    // Saving an edit asks no question, unlike an insertion.
    EXPECT_TRUE(recorder->texts().isEmpty());
    const QList<QVariantList> house = rowsOf(db(), QStringLiteral("select nomprop, numdigi, proutil, uniborr from zk740052"));
    ASSERT_EQ(house.size(), 1);
    EXPECT_EQ(house[0][0].toString(), QStringLiteral("JOANA"));
    // numdigi keeps 55: an edit does not change who typed the house.
    EXPECT_EQ(house[0][1].toInt(), 55);
    EXPECT_EQ(house[0][2].toString(), QStringLiteral("DELTAMETRINA - SC"));
    EXPECT_EQ(house[0][3].toInt(), 2);
    // The edit is stamped on the header in zk740051 instead, with user 77 and a time.
    EXPECT_EQ(scalar(db(), QStringLiteral("select ModificadoPor from zk740051")).toInt(), 77);
    EXPECT_FALSE(scalar(db(), QStringLiteral("select ModificadiEm from zk740051")).isNull());
}

TEST_P(BorrifaItens, AFailedSaveKeepsTheTypedHouse)
{
    TfrmBorrifaItens &s = open();
    typeWorked();
    // Writes to the house table fail from here on, making the save fail inside the editor.
    vetra::test::refuseWrites(db(), QStringLiteral("zk740052"));
    save();
    // At least two entries are expected, both errors; only the first one's text is fixed.
    ASSERT_GE(recorder->entries().size(), 2);
    EXPECT_EQ(recorder->entries().at(0).text, QStringLiteral("Erro ao gravar!\rOperação cancelada!"));
    EXPECT_EQ(recorder->entries().at(0).kind, Kind::Error);
    EXPECT_EQ(recorder->entries().at(1).kind, Kind::Error);
    EXPECT_EQ(s.qryItens().state(), vetra::db::Query::State::Insert);
    // The block is still "12" unpadded, as typed, showing the house was kept as it was.
    EXPECT_EQ(s.dbeQuarteirao->text(), QStringLiteral("12"));
    EXPECT_EQ(vetra::spraying::houseCount(db(), bulletin57), 0);
    vetra::test::allowWrites(db(), QStringLiteral("zk740052"));
    recorder->clear();
    recorder->answer(QMessageBox::No);
    save();
    // Once writes work again the same house saves as 3A57, so the failed attempt took no code.
    EXPECT_EQ(codes(db(), bulletin57), QStringList{QStringLiteral("3A57")});
}

// Three houses not worked, so they get the codes 3A57 to 3C57.
TEST_P(BorrifaItens, OnlyTheLastHouseIsDeleted)
{
    for (int i = 0; i < 3; ++i)
        vetra::spraying::addHouse(db(), bulletin57, closedHouse(), 55);
    TfrmBorrifaItens &s = open();
    const QString question = QStringLiteral("O registro será excluído definitivamente.\rDeseja continuar?");
    s.qryItens().first();
    // Yes to the confirmation on the first house is followed by a refusal: only the last house may
    // be deleted, and the cursor stays on 3A57.
    recorder->answer(QMessageBox::Yes);
    clickAction(&s, QStringLiteral("actDelete"));
    EXPECT_EQ(recorder->texts(),
              (QStringList{question, QStringLiteral("Somente é permitido excluir o ultimo registro!\rSelecione o ultimo "
                                                    "registro para exclusão.")}));
    EXPECT_EQ(s.dbeSeguencia->text(), QStringLiteral("3A57"));

    s.qryItens().last();
    recorder->clear();
    // On the last house, No to the confirmation keeps all three.
    recorder->answer(QMessageBox::No);
    clickAction(&s, QStringLiteral("actDelete"));
    EXPECT_EQ(recorder->texts(), QStringList{question});
    EXPECT_EQ(vetra::spraying::houseCount(db(), bulletin57), 3);

    recorder->clear();
    recorder->answer(QMessageBox::Yes);
    clickAction(&s, QStringLiteral("actDelete"));
    // Yes deletes 3C57 and reports success; the record count of 2 shows the list was read again.
    EXPECT_EQ(recorder->texts(), (QStringList{question, QStringLiteral("Operação realizada com sucesso!")}));
    EXPECT_EQ(codes(db(), bulletin57), (QStringList{QStringLiteral("3A57"), QStringLiteral("3B57")}));
    EXPECT_EQ(s.qryItens().recordCount(), 2);
}

TEST_P(BorrifaItens, LeavingTheBlockPadsItAndFindsItsSector)
{
    // Blocks are set so each case hits one lookup outcome: block 12 lies in area 31 of the
    // district, 20 only in area 32, 99 only in another district, and 30 under two sectors.
    addBlock(db(), 3000, 31, 41, QStringLiteral("00012"));
    addBlock(db(), 3000, 32, 52, QStringLiteral("00020"));
    addBlock(db(), 3000, 32, 61, QStringLiteral("00030"));
    addBlock(db(), 3000, 33, 62, QStringLiteral("00030"));
    addBlock(db(), 2000, 31, 77, QStringLiteral("00099"));
    const struct
    {
        const char *block;
        QVariant sector;
        QString warning;
        bool searches;
    } cases[] = {
        {" 1 2", 41, {}, false},
        {"20", 52, QStringLiteral("Quadra localizada na área 32 e não na 31 como foi informado."), false},
        {"99", QVariant(), QStringLiteral("A quadra não encontrada no distrito."), true},
        {"30", QVariant(), QStringLiteral("A quadra foi localizada em mais de um setor dentro de sua regional."), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.block);
        recorder->clear();
        // A fresh screen: the one a street dialog closed over is not active again at once.
        TfrmBorrifaItens &s = open();
        startNew();
        QString searchedBlock;
        // The search dialog's block filter is read before the watch rejects it, to check what the
        // lookup passed on.
        DialogWatch watch([&](QDialog *d) {
            if (auto *search = qobject_cast<TfrmPesquisaLograd2 *>(d))
                searchedBlock = search->mkeQuadra->text();
        });
        s.dbeQuarteirao->setFocus(Qt::TabFocusReason);
        // The block is typed and then left with Tab, because the padding and lookup happen when
        // the field is left.
        typeText(s.dbeQuarteirao, QString::fromLatin1(c.block));
        QTest::keyClick(s.dbeQuarteirao, Qt::Key_Tab);
        // The expected text comes from the same padding the registers use, so " 1 2" is compared
        // with "00012".
        const QString padded = vetra::registers::BlockNumber::padded(QString::fromLatin1(c.block));
        EXPECT_EQ(item("numquat").toString(), padded);
        EXPECT_EQ(s.dbeQuarteirao->text(), padded);
        EXPECT_EQ(item("nrsetctm").isNull(), c.sector.isNull());
        if (!c.sector.isNull()) {
            EXPECT_EQ(s.dbeSetorCTM->text(), c.sector.toString());
        }
        EXPECT_EQ(recorder->texts(), c.warning.isEmpty() ? QStringList() : QStringList{c.warning});
        if (!c.warning.isEmpty()) {
            EXPECT_EQ(recorder->entries().first().kind, Kind::Warning);
        }
        // The search opens only when no single sector is found, and focus then goes on to the
        // owner.
        EXPECT_EQ(watch.shown, c.searches ? QStringList{QStringLiteral("TfrmPesquisaLograd2")} : QStringList());
        if (c.searches) {
            EXPECT_EQ(searchedBlock, padded);
            EXPECT_EQ(focused(), QStringLiteral("dbeProprietario"));
        }
    }
    // A typed sector is kept as it stands.
    TfrmBorrifaItens &s = open();
    startNew();
    s.dbeSetorCTM->setText(QStringLiteral("9"));
    s.dbeQuarteirao->setFocus(Qt::TabFocusReason);
    typeText(s.dbeQuarteirao, QStringLiteral("12"));
    QTest::keyClick(s.dbeQuarteirao, Qt::Key_Tab);
    EXPECT_EQ(item("nrsetctm").toInt(), 9);
    EXPECT_EQ(item("numquat").toString(), QStringLiteral("00012"));
}

// Adds a district area, streets and facings so that the street code, the street search and the
// auxiliary register each have something to find.
class BorrifaItensStreets : public BorrifaItens
{
protected:
    void SetUp() override
    {
        BorrifaItens::SetUp();
        execSql(db(), QStringLiteral("insert into padrao.Bairro (NUM_BAIR, NOM_BAIR, tip_clss_bair, sit_regt) "
                                     "values (1, 'CENTRO', 'O', 'A')"));
        // Street 500 has one name; street 600 has two, so looking up its code has to list them.
        addStreet(500, 1, QStringLiteral("RUA"), QStringLiteral("DAS FLORES"));
        addStreet(600, 1, QStringLiteral("AVE"), QStringLiteral("BRASIL"));
        addStreet(600, 2, QStringLiteral("AVE"), QStringLiteral("DO BRASIL"));
        // The facing rows tie sector 41 and block 12 to street 500, which is what the street
        // search writes into the house.
        execSql(db(), QStringLiteral("insert into padrao.testada (NUM_SETR, NUM_QUDR, NUM_LOGR, IND_LADO_LOGR, "
                                     "NUM_BAIR_OFIC, sit_regt) values (41, 12, 500, 'P', 1, 'A')"));
        execSql(db(), QStringLiteral("insert into padrao.testada (NUM_SETR, NUM_QUDR, NUM_LOGR, IND_LADO_LOGR, "
                                     "NUM_BAIR_OFIC, sit_regt) values (42, 15, 600, 'P', 1, 'A')"));
        // DOS ANJOS is only in the auxiliary register, not among the streets, so the auxiliary
        // register is its only source.
        execSql(db(), QStringLiteral("insert into zk740046 (idlograd, tipolograd, desclograd, bairrolograd) "
                                     "values (1, 'rua', 'DOS ANJOS', 'CENTRO')"));
    }
    // Stores one name of a street; only its first sequence is tied to district area 1.
    void addStreet(int code, int sequence, const QString &type, const QString &name)
    {
        execSql(db(), QStringLiteral("insert into padrao.LogradouroNome (NUM_LOGR, NUM_SEQU_LOGR, TIP_LOGR, NOM_LOGR) "
                                     "values (:c, :s, :t, :n)"),
                {{QStringLiteral("c"), code}, {QStringLiteral("s"), sequence}, {QStringLiteral("t"), type},
                 {QStringLiteral("n"), name}});
        if (sequence == 1)
            execSql(db(), QStringLiteral("insert into padrao.BairroLogradouro (NUM_LOGR, NUM_BAIR, ind_bair_cord) "
                                         "values (:c, 1, 'N')"),
                    {{QStringLiteral("c"), code}});
    }
};

TEST_P(BorrifaItensStreets, TheStreetCodeFindsOneStreetOrListsItsNames)
{
    TfrmBorrifaItens &s = open();
    // The street code is looked up on Return, and with one name the house is filled at once and
    // focus moves on to the house number.
    clickAction(&s, QStringLiteral("actAppend"));

    // One name: taken at once.
    s.dbeCodLograd->setFocus(Qt::TabFocusReason);
    typeText(s.dbeCodLograd, QStringLiteral("500"));
    QTest::keyClick(s.dbeCodLograd, Qt::Key_Return);
    EXPECT_EQ(item("seqlogr").toInt(), 1);
    EXPECT_EQ(item("tiplogr").toString(), QStringLiteral("RUA"));
    EXPECT_EQ(item("deslogr").toString(), QStringLiteral("DAS FLORES"));
    EXPECT_EQ(focused(), QStringLiteral("dbeNumLograd"));
    EXPECT_TRUE(recorder->texts().isEmpty());

    // Unknown.
    s.dbeCodLograd->setFocus(Qt::TabFocusReason);
    // 999 matches no street.
    s.dbeCodLograd->setText(QStringLiteral("999"));
    QTest::keyClick(s.dbeCodLograd, Qt::Key_Return);
    EXPECT_EQ(recorder->texts(), QStringList{QStringLiteral("Numero de logradouro não encontrado!")});
    // The code is selected where it was typed, for the right one to replace it.
    EXPECT_TRUE(vetra::test::readyForRetype(s.dbeCodLograd));

    // Two names: the street list of the code, whose choice also goes into the house number.
    {
        QString caption;
        DialogWatch watch([&](QDialog *d) {
            auto *list = qobject_cast<TfrmRelacaoLograd *>(d);
            // ASSERT inside the lambda returns from the lambda only; the watch then rejects the
            // list, and the checks below fail instead of hanging.
            ASSERT_NE(list, nullptr);
            caption = list->windowTitle();
            ASSERT_NE(list->streetQuery(), nullptr);
            ASSERT_EQ(list->streetQuery()->recordCount(), 2);
            list->streetQuery()->moveTo(1); // "DO BRASIL", after "BRASIL"
            list->bmpOkClick();
        });
        // The code's two names show the list titled with the code; the choice writes code,
        // sequence and name.
        s.dbeCodLograd->setFocus(Qt::TabFocusReason);
        s.dbeCodLograd->setText(QStringLiteral("600"));
        QTest::keyClick(s.dbeCodLograd, Qt::Key_Return);
        EXPECT_EQ(watch.shown, QStringList{QStringLiteral("TfrmRelacaoLograd")});
        EXPECT_EQ(caption, QStringLiteral("Logradouro nº: 600"));
        EXPECT_EQ(item("codlogr").toInt(), 600);
        EXPECT_EQ(item("seqlogr").toInt(), 2);
        EXPECT_EQ(item("deslogr").toString(), QStringLiteral("DO BRASIL"));
        EXPECT_EQ(item("numende").toInt(), 600);
        EXPECT_EQ(focused(), QStringLiteral("dbeNumLograd"));
    }

    // Leaving the list without a choice empties the street.
    DialogWatch cancel;
    s.dbeCodLograd->setFocus(Qt::TabFocusReason);
    QTest::keyClick(s.dbeCodLograd, Qt::Key_Return);
    EXPECT_EQ(cancel.shown, QStringList{QStringLiteral("TfrmRelacaoLograd")});
    EXPECT_TRUE(item("codlogr").isNull());
    EXPECT_TRUE(item("seqlogr").isNull());
    EXPECT_TRUE(item("deslogr").isNull());
}

TEST_P(BorrifaItensStreets, TheStreetSearchWritesTheStreetSectorAndPaddedBlock)
{
    TfrmBorrifaItens &s = open();
    clickAction(&s, QStringLiteral("actAppend"));
    QStringList filters;
    // The search dialog is opened with the typed text as its only filter; it finds one street, and
    // OK takes it.
    DialogWatch watch([&](QDialog *d) {
        auto *search = qobject_cast<TfrmPesquisaLograd2 *>(d);
        ASSERT_NE(search, nullptr);
        filters = {search->mkeSetor->text(), search->mkeQuadra->text(), search->mkeCodLograd->text(),
                   search->mkeLograd->text()};
        ASSERT_EQ(search->qryPrincipal().recordCount(), 1);
        search->bmpOKClick();
    });
    s.dbeDescLograd->setFocus(Qt::TabFocusReason);
    typeText(s.dbeDescLograd, QStringLiteral("DAS FL"));
    QTest::keyClick(s.dbeDescLograd, Qt::Key_Return);
    EXPECT_EQ(watch.shown, QStringList{QStringLiteral("TfrmPesquisaLograd2")});
    EXPECT_EQ(filters, (QStringList{QString(), QString(), QString(), QStringLiteral("DAS FL")}));
    EXPECT_EQ(item("codlogr").toInt(), 500);
    EXPECT_EQ(item("seqlogr").toInt(), 1);
    EXPECT_EQ(item("tiplogr").toString(), QStringLiteral("RUA"));
    EXPECT_EQ(item("deslogr").toString(), QStringLiteral("DAS FLORES"));
    // Sector and padded block come from the facing row of street 500, not from typing.
    EXPECT_EQ(item("nrsetctm").toInt(), 41);
    EXPECT_EQ(item("numquat").toString(), QStringLiteral("00012"));
    EXPECT_EQ(focused(), QStringLiteral("dbeNumLograd"));

    // Typing in the name empties the code, sequence and type found for the old name.
    s.dbeDescLograd->setFocus(Qt::TabFocusReason);
    s.dbeDescLograd->end(false);
    QTest::keyClick(s.dbeDescLograd, Qt::Key_Backspace);
    EXPECT_TRUE(item("codlogr").isNull());
    EXPECT_TRUE(item("seqlogr").isNull());
    EXPECT_TRUE(item("tiplogr").isNull());
    EXPECT_EQ(item("deslogr").toString(), QStringLiteral("DAS FLORE"));
}

TEST_P(BorrifaItensStreets, AMissingStreetNameOffersTheAuxiliaryRegister)
{
    TfrmBorrifaItens &s = open();
    clickAction(&s, QStringLiteral("actAppend"));
    int registerTag = -1;
    {
    DialogWatch watch([&](QDialog *d) {
        // BitBtn1 answers yes to opening the auxiliary register; inside the register, "DOS" is
        // searched and the found row taken with Return on the grid, after the recorder is set to
        // answer Yes to the question that follows.
        if (auto *box = qobject_cast<TfrmMenssagem *>(d)) {
            QTest::mouseClick(box->BitBtn1, Qt::LeftButton); // "Sim"
        } else if (auto *reg = qobject_cast<TfrmCadLograd *>(d)) {
            registerTag = reg->tag();
            reg->txtconsultlograd->setText(QStringLiteral("DOS"));
            reg->btnverificarClick();
            recorder->answer(QMessageBox::Yes);
            reg->DBGrid1->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(reg->DBGrid1, Qt::Key_Return);
        }
    });
    s.dbeDescLograd->setFocus(Qt::TabFocusReason);
    typeText(s.dbeDescLograd, QStringLiteral("DOS AN"));
    QTest::keyClick(s.dbeDescLograd, Qt::Key_Return);
    EXPECT_EQ(watch.shown, (QStringList{QStringLiteral("TfrmMenssagem"), QStringLiteral("TfrmCadLograd")}));
    // The register is opened with tag 5, and the street taken from it has code and sequence 0.
    EXPECT_EQ(registerTag, 5);
    EXPECT_EQ(item("codlogr").toInt(), 0);
    EXPECT_EQ(item("seqlogr").toInt(), 0);
    EXPECT_EQ(item("tiplogr").toString().toUpper(), QStringLiteral("RUA"));
    EXPECT_EQ(item("deslogr").toString(), QStringLiteral("DOS ANJOS"));
    }

    // "Não" opens nothing more.
    DialogWatch nao([](QDialog *d) {
        if (auto *box = qobject_cast<TfrmMenssagem *>(d))
            QTest::mouseClick(box->BitBtn2, Qt::LeftButton);
    });
    s.dbeDescLograd->setFocus(Qt::TabFocusReason);
    s.dbeDescLograd->setText(QStringLiteral("NENHUMA"));
    QTest::keyClick(s.dbeDescLograd, Qt::Key_Return);
    EXPECT_EQ(nao.shown, QStringList{QStringLiteral("TfrmMenssagem")});
    EXPECT_EQ(item("deslogr").toString(), QStringLiteral("NENHUMA"));
}

// Owner, address and load are filled, then the owner is typed and erased with a key, since the
// clearing follows editing in that field.
TEST_P(BorrifaItens, ErasingTheOwnerEmptiesTheAddressAndLoad)
{
    TfrmBorrifaItens &s = open();
    typeWorked();
    s.dbeSetorCTM->setText(QStringLiteral("41"));
    s.dbeCodLograd->setText(QStringLiteral("500"));
    s.dbeDescLograd->setText(QStringLiteral("DAS FLORES"));
    s.dbeNumLograd->setText(QStringLiteral("10"));
    s.dbeComplemento->setText(QStringLiteral("FUNDOS"));
    s.dbeProprietario->setFocus(Qt::TabFocusReason);
    s.dbeProprietario->setText(QStringLiteral("M"));
    QTest::keyClick(s.dbeProprietario, Qt::Key_Backspace);
    // Block, sector, street code and name, number, complement and load all become null; the
    // product stays.
    for (const char *column : {"numquat", "nrsetctm", "codlogr", "deslogr", "numende", "numapto", "quacarg"}) {
        SCOPED_TRACE(column);
        EXPECT_TRUE(item(column).isNull());
    }
    EXPECT_TRUE(s.dbeQuarteirao->text().isEmpty());
    EXPECT_EQ(item("proutil").toString(), QStringLiteral("DELTAMETRINA - SC"));
}

// Return in the remarks saves the house, so the continue question is asked as with actPost.
TEST_P(BorrifaItens, EnterInTheRemarksSaves)
{
    TfrmBorrifaItens &s = open();
    typeClosed();
    s.dbeObs->setFocus(Qt::TabFocusReason);
    recorder->answer(QMessageBox::No);
    QTest::keyClick(s.dbeObs, Qt::Key_Return);
    EXPECT_EQ(recorder->texts(), QStringList{continueQuestion});
    EXPECT_EQ(codes(db(), bulletin57), QStringList{QStringLiteral("3A57")});
}

TEST_P(BorrifaItens, LeavingTheLoadWarnsOfItsLimits)
{
    TfrmBorrifaItens &s = open();
    const struct
    {
        const char *load;
        QString warning;
    } cases[] = {{"11", maximumLoad}, {"0", minimumLoad}, {"", minimumLoad}, {"10", {}}, {"0,5", {}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.load);
        // A house left open by the last case is cancelled before a new one is typed.
        if (s.qryItens().isEditing())
            clickAction(&s, QStringLiteral("actCancel"));
        typeWorked();
        s.dbeCarga->setFocus(Qt::TabFocusReason);
        s.dbeCarga->setText(QString::fromLatin1(c.load));
        recorder->clear();
        QTest::keyClick(s.dbeCarga, Qt::Key_Tab);
        EXPECT_EQ(recorder->texts(), c.warning.isEmpty() ? QStringList() : QStringList{c.warning});
    }
}

TEST_P(BorrifaItens, ClosingWithAHouseNotSavedAsksFirst)
{
    TfrmBorrifaItens &s = open();
    typeClosed();
    const QString question = QStringLiteral("O registro não foi salvo.\rDeseja realmente sair?");
    // No to the question keeps the editor open and the house being inserted.
    recorder->answer(QMessageBox::No);
    clickAction(&s, QStringLiteral("actSair"));
    EXPECT_EQ(recorder->texts(), QStringList{question});
    EXPECT_TRUE(s.isVisible());
    EXPECT_EQ(s.qryItens().state(), vetra::db::Query::State::Insert);
    recorder->clear();
    recorder->answer(QMessageBox::Yes);
    // Closing the window directly asks the same question; with Yes it closes and nothing is
    // stored.
    s.close();
    EXPECT_EQ(recorder->texts(), QStringList{question});
    EXPECT_FALSE(s.isVisible());
    EXPECT_EQ(vetra::spraying::houseCount(db(), bulletin57), 0);
}

TEST_P(BorrifaItens, TheRegistryOpensTheEditorOnTheBulletinHandedOver)
{
    vetra::spraying::addHouse(db(), bulletin57, closedHouse(), 55);
    QString shownCode;
    // Runs when the editor shows modally; it reads the code of the first house shown and rejects,
    // so open returns.
    vetra::test::whenModalShown([&](QWidget *w) {
        if (auto *items = qobject_cast<TfrmBorrifaItens *>(w))
            shownCode = items->dbeSeguencia->text();
        static_cast<QDialog *>(w)->reject();
    });
    vetra::spraying::registerItemsScreens(vetra::framework::screens());
    // The screen is opened by name through the registry, and the bulletin is handed over in the
    // callback before it shows.
    const bool opened = vetra::framework::screens().open(QStringLiteral("TfrmBorrifaItens"), nullptr, [](QWidget *w) {
        vetra::framework::handOver(w, bulletin57);
    });
    EXPECT_TRUE(opened);
    EXPECT_EQ(shownCode, QStringLiteral("3A57"));
}

TEST_P(BorrifaItens, TheBulletinsRightsGateTheHouses)
{
    vetra::spraying::addHouse(db(), bulletin57, closedHouse(), 55);
    vetra::test::insertGroup(db(), 9, QStringLiteral("DIGITAÇÃO"));
    // Group 9 gets these rights on screen 506, and logging in again with group 9 puts the user
    // under them.
    vetra::test::insertRights(db(), 9, 506, QStringLiteral("NAO"), QStringLiteral("SIM"), QStringLiteral("NAO"));
    vetra::test::logIn(77, QStringLiteral("DIGITADOR"), QStringLiteral("3000"), QStringLiteral("3000 - DISTRITO"),
                       QStringLiteral("OPE"), QStringLiteral("9"));
    TfrmBorrifaItens &s = open();
    // With these rights the editor opens with appending and deleting disabled and editing enabled.
    EXPECT_FALSE(vetra::test::actionEnabled(&s, QStringLiteral("actAppend")));
    EXPECT_FALSE(vetra::test::actionEnabled(&s, QStringLiteral("actDelete")));
    EXPECT_TRUE(vetra::test::actionEnabled(&s, QStringLiteral("actEdit")));
}

TEST_P(BorrifaItens, TabGoesThroughTheHouseInOrder)
{
    TfrmBorrifaItens &s = open();
    clickAction(&s, QStringLiteral("actAppend"));
    // The Tab order of a new house, from the sector through the remarks.
    EXPECT_EQ(vetra::test::tabChain(&s).toStdString(),
              "dbeSetorCTM dbeQuarteirao dbeProprietario dbeCodLograd dbeTipoLograd dbeDescLograd "
              "dbeNumLograd dbeComplemento cbbSituacao cbbMotivo cbbUnidadeBorrifada dbeCarga dbcProdUtil "
              "dbeObs");
}

// Each test runs once for each engine from allEngines, named by engineName.
INSTANTIATE_TEST_SUITE_P(Engines, BorrifaItens, vetra::test::allEngines(), vetra::test::engineName);
// The street tests run on each engine too.
INSTANTIATE_TEST_SUITE_P(Engines, BorrifaItensStreets, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
