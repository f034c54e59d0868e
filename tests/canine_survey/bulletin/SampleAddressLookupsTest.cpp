// The address look-ups of the sample page, installed on a small page holding the address
// controls over a real sample query: the block and its sector, the street by code and by name
// through the street dialogs, the keys that clear paired fields and move the focus, and the
// owner's name whose erasure clears the address and the dog.

#include "support/CanineFixture.h"
#include "canine_survey/FieldBulletinFixture.h"

#include "canine_survey/bulletin/SampleAddressLookups.h"
#include "framework/ScreenRegistry.h"
#include "framework/Session.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbLookupCombo.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/Screen.h"
#include "registers/RegistersScreens.h"
#include "registers/streets/TfrmCadLograd.h"
#include "registers/streets/TfrmMenssagem.h"
#include "registers/streets/TfrmPesquisaLograd2.h"

#include <QApplication>
#include <QFormLayout>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

using vetra::canine_survey::SampleAddressFields;
using vetra::canine_survey::SampleAddressLookups;
using vetra::test::execSql;
using vetra::test::field_bulletin::DialogWatch;
using vetra::test::typeText;
using vetra::ui::DbEdit;
using Kind = vetra::ui::MessageService::Kind;

namespace {

const QString codeHint =
    QStringLiteral("Digite o código do lograd. e ENTER para localizar endereço ou TAB para sair do campo.");

// The address part of the sample page: its controls bound to a sample row, in the page's order.
class AddressPage : public vetra::ui::Screen
{
public:
    explicit AddressPage(vetra::db::Database &db)
        : qrySequencia(db)
        , qryTipoLograd(db)
    {
        setFocusMove(vetra::ui::FocusMove::EnterMovesFocus);
        qrySequencia.setSql(QStringLiteral("select * from zk740042 where numinca = 3 and numdistrito = 1000 "
                                           "and numboletim = 7 order by codamostra"));
        qrySequencia.open();
        qryTipoLograd.setSql(QStringLiteral("select TIP_LOGR, DES_TIP_LOGR from padrao.tipoLogradouro where SIT_REGT = 'A'"));
        qryTipoLograd.open();

        auto *form = new QFormLayout(this);
        const auto edit = [&](const char *name, const char *column, DbEdit::Kind kind = DbEdit::Kind::Text,
                              bool upper = false) {
            auto *e = makeField<DbEdit>(QString::fromLatin1(name));
            e->setKind(kind);
            e->setUpperCase(upper);
            e->bind(qrySequencia, QString::fromLatin1(column));
            form->addRow(QString::fromLatin1(name), e);
            return e;
        };
        dbeSetor = edit("dbeSetor", "num_setr", DbEdit::Kind::Integer);
        dbeQuadra = edit("dbeQuadra", "numquart", DbEdit::Kind::Text, true);
        dbeQuadra->setMaxLength(5);
        bmpLocalizaQuadra = makeButton(QStringLiteral("bmpLocalizaQuadra"), QStringLiteral("..."));
        bmpLocalizaQuadra->setFocusPolicy(Qt::NoFocus);
        form->addRow(bmpLocalizaQuadra);
        dbeProprietario = edit("dbeProprietario", "nompropri", DbEdit::Kind::Text, true);
        dbeCodLograd = edit("dbeCodLograd", "codlograd", DbEdit::Kind::Integer);
        dbeSeqLograd = edit("dbeSeqLograd", "seqlograd", DbEdit::Kind::Integer);
        dbeSeqLograd->link().setReadOnly(true);
        dbeSeqLograd->setFocusPolicy(Qt::NoFocus);
        dblTipoLograd = makeField<vetra::ui::DbLookupCombo>(QStringLiteral("dblTipoLograd"));
        dblTipoLograd->setLookup(qryTipoLograd, QStringLiteral("TIP_LOGR"), QStringLiteral("DES_TIP_LOGR"));
        dblTipoLograd->bind(qrySequencia, QStringLiteral("tipolograd"));
        form->addRow(QStringLiteral("dblTipoLograd"), dblTipoLograd);
        dbeDescLograd = edit("dbeDescLograd", "desclograd", DbEdit::Kind::Text, true);
        dbeNumImovel = edit("dbeNumImovel", "numendprop", DbEdit::Kind::Integer);
        dbeComplemento = edit("dbeComplemento", "aptocomprop");
        dbeNomeCao = edit("dbeNomeCao", "nomecao", DbEdit::Kind::Text, true);
        dbcSexoCao = makeField<vetra::ui::DbComboBox>(QStringLiteral("dbcSexoCao"));
        dbcSexoCao->addItems({QStringLiteral("M"), QStringLiteral("F")});
        dbcSexoCao->bind(qrySequencia, QStringLiteral("CaoSexo"));
        form->addRow(QStringLiteral("dbcSexoCao"), dbcSexoCao);

        SampleAddressFields fields;
        fields.sample = &qrySequencia;
        fields.setor = dbeSetor;
        fields.quadra = dbeQuadra;
        fields.localizaQuadra = bmpLocalizaQuadra;
        fields.proprietario = dbeProprietario;
        fields.codLograd = dbeCodLograd;
        fields.seqLograd = dbeSeqLograd;
        fields.tipoLograd = dblTipoLograd;
        fields.descLograd = dbeDescLograd;
        fields.numImovel = dbeNumImovel;
        fields.complemento = dbeComplemento;
        fields.nomeCao = dbeNomeCao;
        fields.sexoCao = dbcSexoCao;
        fields.area = [this] { return area; };
        fields.status = [this](const QString &text) { status = text; };
        new SampleAddressLookups(db, vetra::framework::session(), fields, this);
    }

    QVariant value(const char *column) { return qrySequencia.field(QString::fromLatin1(column)).asVariant(); }
    QString text(const char *column) { return qrySequencia.field(QString::fromLatin1(column)).asString().trimmed(); }

    vetra::db::Query qrySequencia;
    vetra::db::Query qryTipoLograd;
    QVariant area = 3;
    QString status = QStringLiteral("(nothing yet)");
    DbEdit *dbeSetor, *dbeQuadra, *dbeProprietario, *dbeCodLograd, *dbeSeqLograd, *dbeDescLograd, *dbeNumImovel,
        *dbeComplemento, *dbeNomeCao;
    QPushButton *bmpLocalizaQuadra;
    vetra::ui::DbLookupCombo *dblTipoLograd;
    vetra::ui::DbComboBox *dbcSexoCao;
};

class AddressLookups : public vetra::test::CanineDbTest
{
public:
    void SetUp() override
    {
        CanineDbTest::SetUp();
        // The street dialogs open through the registry, as in the program.
        vetra::registers::registerScreens(vetra::framework::screens());
        logInAs(QStringLiteral("1000"));
        // Blocks of district 1000: 00012 in area 3; 00020 only in area 5; 00030 in areas 5 and 6;
        // 00099 only in district 2000.
        addBlock(1000, 3, 41, QStringLiteral("00012"));
        addBlock(1000, 5, 52, QStringLiteral("00020"));
        addBlock(1000, 5, 61, QStringLiteral("00030"));
        addBlock(1000, 6, 62, QStringLiteral("00030"));
        addBlock(2000, 3, 77, QStringLiteral("00099"));
        // Neighbourhood 1 is an official one; the streets of neighbourhood 2 are not found by code.
        execSql(db(), QStringLiteral("insert into padrao.Bairro (NUM_BAIR, NOM_BAIR, tip_clss_bair, sit_regt) "
                                     "values (1, 'CENTRO', 'O', 'A')"));
        execSql(db(), QStringLiteral("insert into padrao.Bairro (NUM_BAIR, NOM_BAIR, tip_clss_bair, sit_regt) "
                                     "values (2, 'VILA', 'P', 'A')"));
        addStreet(500, 1, QStringLiteral("RUA"), QStringLiteral("DAS FLORES"), 1);
        addStreet(600, 1, QStringLiteral("AVE"), QStringLiteral("BRASIL"), 1);
        addStreet(600, 2, QStringLiteral("AVE"), QStringLiteral("DO BRASIL"), 0);
        addStreet(700, 1, QStringLiteral("RUA"), QStringLiteral("ESQUECIDA"), 2);
        addStreet(800, 1, QStringLiteral("RUA"), QStringLiteral("AXB"), 1);
        execSql(db(), QStringLiteral("insert into padrao.testada (NUM_SETR, NUM_QUDR, NUM_LOGR, IND_LADO_LOGR, "
                                     "NUM_BAIR_OFIC, sit_regt) values (41, 12, 500, 'P', 1, 'A')"));
        execSql(db(), QStringLiteral("insert into zk740046 (idlograd, tipolograd, desclograd, bairrolograd) "
                                     "values (1, 'rua', 'DOS ANJOS', 'CENTRO')"));
        addBulletin({3, 1000, 7});
        TfrmMenssagem::vRespostaMenssagem = 0;
    }
    void TearDown() override
    {
        page.reset();
        CanineDbTest::TearDown();
    }

    static void logInAs(const QString &district)
    {
        vetra::test::logIn(77, QStringLiteral("AGENTE"), district, district + QStringLiteral(" - DISTRITO"),
                           QStringLiteral("OPE"));
        vetra::framework::session().vNumInca = QStringLiteral("3");
    }
    void addBlock(int district, int area, int sector, const QString &block)
    {
        vetra::test::field_bulletin::addBlock(db(), district, area, sector, block);
    }
    void addStreet(int code, int sequence, const QString &type, const QString &name, int neighbourhood)
    {
        vetra::test::field_bulletin::addStreet(db(), code, sequence, type, name, neighbourhood);
    }

    // The page with a new sample being typed, the focus in the owner's field.
    AddressPage &openNew()
    {
        page = std::make_unique<AddressPage>(db());
        page->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(page.get()));
        page->qrySequencia.append();
        page->dbeProprietario->setFocus(Qt::OtherFocusReason);
        return *page;
    }
    void fillStreet()
    {
        vetra::db::Query &q = page->qrySequencia;
        q.field(QStringLiteral("codlograd")).setValue(500);
        q.field(QStringLiteral("seqlograd")).setValue(1);
        q.field(QStringLiteral("tipolograd")).setValue(QStringLiteral("RUA"));
        q.field(QStringLiteral("desclograd")).setValue(QStringLiteral("DAS FLORES"));
    }
    // The page's focus field; after a dialog closed the page may not be the active window yet.
    QString focused() const { return page && page->focusWidget() ? page->focusWidget()->objectName() : QString(); }

    std::unique_ptr<AddressPage> page;
};

TEST_P(AddressLookups, TheBlockIsPaddedToFiveCharactersOnLeaving)
{
    const struct
    {
        const char *typed;
        const char *stored;
    } cases[] = {{"12 a", "0012A"}, {"7", "00007"}, {"12345", "12345"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        AddressPage &p = openNew();
        p.area = QVariant(); // no area: nothing to look up
        p.dbeQuadra->setFocus(Qt::TabFocusReason);
        typeText(p.dbeQuadra, QString::fromLatin1(c.typed));
        QTest::keyClick(p.dbeQuadra, Qt::Key_Return);
        EXPECT_EQ(p.dbeQuadra->text(), QString::fromLatin1(c.stored));
        EXPECT_EQ(p.text("numquart"), QString::fromLatin1(c.stored));
        EXPECT_EQ(focused(), QStringLiteral("dbeProprietario"));
    }
    EXPECT_TRUE(recorder->texts().isEmpty());
}

TEST_P(AddressLookups, TheSectorIsLookedUpInTheAreaThenInTheDistrict)
{
    const struct
    {
        const char *block;
        QVariant sector;
        QString warning;
        bool searches;
    } cases[] = {
        {"12", 41, {}, false},
        {"20", 52, QStringLiteral("Quadra localizada na área 5 e não na 3 como foi informado."), false},
        {"99", QVariant(), QStringLiteral("A quadra não encontrada no distrito."), true},
        {"30", QVariant(), QStringLiteral("A quadra foi localizada em mais de um setor dentro de sua regional."), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.block);
        recorder->clear();
        AddressPage &p = openNew();
        QString searchedBlock;
        DialogWatch watch([&](QDialog *d) {
            if (auto *search = qobject_cast<TfrmPesquisaLograd2 *>(d))
                searchedBlock = search->mkeQuadra->text();
        });
        p.dbeQuadra->setFocus(Qt::TabFocusReason);
        typeText(p.dbeQuadra, QString::fromLatin1(c.block));
        QTest::keyClick(p.dbeQuadra, Qt::Key_Tab);
        EXPECT_EQ(p.value("num_setr").isNull(), c.sector.isNull());
        if (!c.sector.isNull()) {
            EXPECT_EQ(p.value("num_setr").toInt(), c.sector.toInt());
            EXPECT_EQ(p.dbeSetor->text(), c.sector.toString());
        }
        EXPECT_EQ(recorder->texts(), c.warning.isEmpty() ? QStringList() : QStringList{c.warning});
        if (!c.warning.isEmpty()) {
            EXPECT_EQ(recorder->entries().first().kind, Kind::Warning);
        }
        EXPECT_EQ(watch.shown, c.searches ? QStringList{QStringLiteral("TfrmPesquisaLograd2")} : QStringList());
        if (c.searches) {
            EXPECT_EQ(searchedBlock, QStringLiteral("000") + QString::fromLatin1(c.block));
            EXPECT_EQ(focused(), QStringLiteral("dbeProprietario"));
        }
        // The bulletin's area stays as it was.
        EXPECT_EQ(p.area, QVariant(3));
    }
}

TEST_P(AddressLookups, ATypedSectorIsTakenAsItStandsAndABrowsedSampleIsLeftAlone)
{
    AddressPage &p = openNew();
    DialogWatch watch;
    p.dbeSetor->setFocus(Qt::TabFocusReason);
    typeText(p.dbeSetor, QStringLiteral("5"));
    QTest::keyClick(p.dbeSetor, Qt::Key_Tab);
    typeText(p.dbeQuadra, QStringLiteral("99"));
    QTest::keyClick(p.dbeQuadra, Qt::Key_Tab);
    EXPECT_EQ(p.value("num_setr").toInt(), 5);
    EXPECT_EQ(p.text("numquart"), QStringLiteral("00099"));
    EXPECT_TRUE(recorder->texts().isEmpty());

    p.qrySequencia.cancel();
    p.dbeQuadra->setFocus(Qt::TabFocusReason);
    QTest::keyClick(p.dbeQuadra, Qt::Key_Tab);
    EXPECT_TRUE(recorder->texts().isEmpty());
    EXPECT_TRUE(watch.shown.isEmpty());
}

TEST_P(AddressLookups, TheStreetCodeFindsOneStreetOrOpensTheSearch)
{
    const struct
    {
        const char *code;
        bool found;
        QString message;
        bool searches;
    } cases[] = {
        {"500", true, {}, false},
        {"600", false, {}, true},                                      // two names of the street
        {"700", false, QStringLiteral("Logradouro não localizado."), true}, // not an official neighbourhood
        {"9999", false, QStringLiteral("Logradouro não localizado."), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        recorder->clear();
        AddressPage &p = openNew();
        p.qrySequencia.field(QStringLiteral("desclograd")).setValue(QStringLiteral("ANTIGA"));
        p.qrySequencia.field(QStringLiteral("seqlograd")).setValue(4);
        p.qrySequencia.field(QStringLiteral("tipolograd")).setValue(QStringLiteral("AVE"));
        QString searchedCode;
        DialogWatch watch([&](QDialog *d) {
            if (auto *search = qobject_cast<TfrmPesquisaLograd2 *>(d))
                searchedCode = search->mkeCodLograd->text();
        });
        p.dbeCodLograd->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(p.status, codeHint);
        p.dbeCodLograd->setText(QString::fromLatin1(c.code));
        QTest::keyClick(p.dbeCodLograd, Qt::Key_Return);

        if (c.found) {
            EXPECT_EQ(p.value("codlograd").toInt(), 500);
            EXPECT_EQ(p.value("seqlograd").toInt(), 1);
            EXPECT_EQ(p.text("tipolograd"), QStringLiteral("RUA"));
            EXPECT_EQ(p.text("desclograd"), QStringLiteral("DAS FLORES"));
            EXPECT_EQ(p.dbeDescLograd->text(), QStringLiteral("DAS FLORES"));
        } else if (!c.message.isEmpty()) {
            EXPECT_TRUE(p.value("seqlograd").isNull());
            EXPECT_TRUE(p.value("tipolograd").isNull());
            EXPECT_TRUE(p.value("desclograd").isNull());
            EXPECT_EQ(p.dblTipoLograd->currentIndex(), -1);
        } else {
            EXPECT_EQ(p.text("desclograd"), QStringLiteral("ANTIGA")) << "several streets change nothing";
        }
        EXPECT_EQ(recorder->texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        EXPECT_EQ(watch.shown, c.searches ? QStringList{QStringLiteral("TfrmPesquisaLograd2")} : QStringList());
        if (c.searches) {
            EXPECT_EQ(searchedCode, QString::fromLatin1(c.code));
        }
        EXPECT_EQ(focused(), QStringLiteral("dblTipoLograd"));
        EXPECT_TRUE(p.status.isEmpty()) << "leaving the code clears the hint";
    }
}

TEST_P(AddressLookups, AStreetChosenByNameFillsTheSampleAndTheDistrictsBlock)
{
    const struct
    {
        const char *district;
        QVariant sector;
        QString block;
    } cases[] = {{"1000", 41, QStringLiteral("00012")}, {"0", 8, QStringLiteral("00777")}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.district);
        logInAs(QString::fromLatin1(c.district));
        AddressPage &p = openNew();
        p.qrySequencia.field(QStringLiteral("num_setr")).setValue(8);
        p.qrySequencia.field(QStringLiteral("numquart")).setValue(QStringLiteral("00777"));
        QStringList filters;
        DialogWatch watch([&](QDialog *d) {
            auto *search = qobject_cast<TfrmPesquisaLograd2 *>(d);
            ASSERT_NE(search, nullptr);
            filters = {search->mkeSetor->text(), search->mkeQuadra->text(), search->mkeCodLograd->text(),
                       search->mkeLograd->text()};
            // Clear the sector and block so the frontage of the street is found by name alone.
            search->mkeSetor->clear();
            search->mkeQuadra->clear();
            search->bmpLocalizarClick();
            ASSERT_EQ(search->qryPrincipal().recordCount(), 1);
            search->bmpOKClick();
        });
        p.dbeDescLograd->setFocus(Qt::TabFocusReason);
        typeText(p.dbeDescLograd, QStringLiteral("das fl"));
        QTest::keyClick(p.dbeDescLograd, Qt::Key_Return);

        EXPECT_EQ(watch.shown, QStringList{QStringLiteral("TfrmPesquisaLograd2")});
        EXPECT_EQ(filters, (QStringList{QStringLiteral("8"), QStringLiteral("00777"), QString(), QStringLiteral("DAS FL")}));
        EXPECT_EQ(p.value("codlograd").toInt(), 500);
        EXPECT_EQ(p.value("seqlograd").toInt(), 1);
        EXPECT_EQ(p.dblTipoLograd->currentText(), QStringLiteral("RUA"));
        EXPECT_EQ(p.text("desclograd"), QStringLiteral("DAS FLORES"));
        EXPECT_EQ(p.value("num_setr").toInt(), c.sector.toInt());
        EXPECT_EQ(p.text("numquart"), c.block);
        EXPECT_EQ(focused(), QStringLiteral("dbeNumImovel"));
    }
}

TEST_P(AddressLookups, AMissingStreetNameOffersTheAuxiliaryRegister)
{
    AddressPage &p = openNew();
    const QString fill = QStringLiteral("Deseja Preencher os Dados de Logradouro com os Dados Atuais ?");
    QString searchedName;
    DialogWatch watch([&](QDialog *d) {
        if (auto *box = qobject_cast<TfrmMenssagem *>(d)) {
            QTest::mouseClick(box->BitBtn1, Qt::LeftButton); // "Sim"
        } else if (auto *reg = qobject_cast<TfrmCadLograd *>(d)) {
            EXPECT_EQ(reg->tag(), 7);
            searchedName = reg->txtconsultlograd->text();
            recorder->answer(QMessageBox::Yes);
            reg->DBGrid1->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(reg->DBGrid1, Qt::Key_Return);
        }
    });
    p.dbeDescLograd->setFocus(Qt::TabFocusReason);
    typeText(p.dbeDescLograd, QStringLiteral("dos an"));
    QTest::keyClick(p.dbeDescLograd, Qt::Key_Return);

    EXPECT_EQ(watch.shown, (QStringList{QStringLiteral("TfrmMenssagem"), QStringLiteral("TfrmCadLograd")}));
    EXPECT_EQ(searchedName, QStringLiteral("DOS AN"));
    EXPECT_EQ(recorder->texts(), QStringList{fill});
    EXPECT_EQ(p.value("codlograd").toInt(), 0);
    EXPECT_EQ(p.value("seqlograd").toInt(), 0);
    EXPECT_EQ(p.dbeCodLograd->text(), QStringLiteral("0"));
    EXPECT_EQ(p.text("tipolograd"), QStringLiteral("RUA")) << "the type list's own code";
    EXPECT_EQ(p.text("desclograd"), QStringLiteral("DOS ANJOS"));
    EXPECT_EQ(focused(), QStringLiteral("dbeNumImovel"));
}

TEST_P(AddressLookups, TheTypedNameIsMatchedLiterallyAndNaoOpensNothingMore)
{
    AddressPage &p = openNew();
    fillStreet();
    DialogWatch watch([](QDialog *d) {
        if (auto *box = qobject_cast<TfrmMenssagem *>(d))
            QTest::mouseClick(box->BitBtn2, Qt::LeftButton); // "Não"
    });
    p.dbeDescLograd->setFocus(Qt::TabFocusReason);
    p.dbeDescLograd->setText(QStringLiteral("A%B"));
    QTest::keyClick(p.dbeDescLograd, Qt::Key_Return);
    // "A%B" would find "AXB" as a pattern; as typed text it finds nothing.
    EXPECT_EQ(watch.shown, QStringList{QStringLiteral("TfrmMenssagem")});
    EXPECT_EQ(p.text("desclograd"), QStringLiteral("A%B"));
    EXPECT_EQ(focused(), QStringLiteral("dbeNumImovel"));
}

TEST_P(AddressLookups, KeysInOneStreetFieldClearItsPartnersAndArrowsMove)
{
    const struct
    {
        const char *field;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool clears;
        const char *partner; // the street field emptied with the sequence and the type
    } cases[] = {
        {"dbeCodLograd", Qt::Key_5, Qt::NoModifier, true, "desclograd"},
        {"dbeCodLograd", Qt::Key_Backspace, Qt::NoModifier, true, "desclograd"},
        {"dbeCodLograd", Qt::Key_5, Qt::KeypadModifier, true, "desclograd"},
        {"dbeDescLograd", Qt::Key_A, Qt::NoModifier, true, "codlograd"},
        {"dbeDescLograd", Qt::Key_Delete, Qt::NoModifier, true, "codlograd"},
        {"dbeDescLograd", Qt::Key_F2, Qt::NoModifier, true, "codlograd"},
        {"dbeDescLograd", Qt::Key_Space, Qt::NoModifier, false, "codlograd"},
        {"dbeDescLograd", Qt::Key_Left, Qt::NoModifier, false, "codlograd"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + std::to_string(int(c.key)));
        AddressPage &p = openNew();
        fillStreet();
        auto *field = vetra::test::child<QLineEdit>(&p, QString::fromLatin1(c.field));
        field->setFocus(Qt::TabFocusReason);
        field->end(false);
        QTest::keyClick(field, c.key, c.modifiers);
        EXPECT_EQ(p.value(c.partner).isNull(), c.clears);
        EXPECT_EQ(p.value("seqlograd").isNull(), c.clears);
        EXPECT_EQ(p.value("tipolograd").isNull(), c.clears);
        EXPECT_EQ(p.dblTipoLograd->currentIndex() < 0, c.clears);
        EXPECT_FALSE(p.value(c.field == std::string("dbeCodLograd") ? "codlograd" : "desclograd").isNull());
    }

    const struct
    {
        const char *from;
        Qt::Key key;
        const char *to;
    } moves[] = {{"dbeCodLograd", Qt::Key_Down, "dblTipoLograd"},
                 {"dbeCodLograd", Qt::Key_Up, "dbeProprietario"},
                 {"dbeDescLograd", Qt::Key_Down, "dbeNumImovel"},
                 {"dbeDescLograd", Qt::Key_Up, "dblTipoLograd"}};
    for (const auto &m : moves) {
        SCOPED_TRACE(std::string(m.from) + (m.key == Qt::Key_Down ? " down" : " up"));
        AddressPage &p = openNew();
        fillStreet();
        auto *field = vetra::test::child<QLineEdit>(&p, QString::fromLatin1(m.from));
        field->setFocus(Qt::TabFocusReason);
        QTest::keyClick(field, m.key);
        EXPECT_EQ(focused(), QString::fromLatin1(m.to));
        EXPECT_EQ(p.value("codlograd").toInt(), 500) << "moving clears nothing";
    }
}

TEST_P(AddressLookups, ErasingTheOwnerClearsTheAddressAndTheDog)
{
    AddressPage &p = openNew();
    vetra::db::Query &q = p.qrySequencia;
    fillStreet();
    q.field(QStringLiteral("num_setr")).setValue(41);
    q.field(QStringLiteral("numquart")).setValue(QStringLiteral("00012"));
    q.field(QStringLiteral("nompropri")).setValue(QStringLiteral("JO"));
    q.field(QStringLiteral("numendprop")).setValue(120);
    q.field(QStringLiteral("aptocomprop")).setValue(QStringLiteral("FUNDOS"));
    q.field(QStringLiteral("nomecao")).setValue(QStringLiteral("REX"));
    q.field(QStringLiteral("CaoSexo")).setValue(QStringLiteral("M"));
    p.dbeProprietario->setFocus(Qt::TabFocusReason);
    p.dbeProprietario->end(false);

    QTest::keyClick(p.dbeProprietario, Qt::Key_Backspace);
    EXPECT_EQ(p.text("nomecao"), QStringLiteral("REX")) << "the owner is not empty yet";
    QTest::keyClick(p.dbeProprietario, Qt::Key_Backspace);
    for (const char *column : {"num_setr", "numquart", "codlograd", "seqlograd", "tipolograd", "desclograd", "numendprop",
                               "aptocomprop", "nomecao", "CaoSexo"}) {
        SCOPED_TRACE(column);
        EXPECT_TRUE(p.value(column).isNull());
    }
    for (QLineEdit *e : {static_cast<QLineEdit *>(p.dbeSetor), static_cast<QLineEdit *>(p.dbeQuadra),
                         static_cast<QLineEdit *>(p.dbeCodLograd), static_cast<QLineEdit *>(p.dbeDescLograd),
                         static_cast<QLineEdit *>(p.dbeNomeCao)})
        EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString();
    EXPECT_EQ(p.dbcSexoCao->currentIndex(), -1);
}

TEST_P(AddressLookups, ABrowsedSampleKeepsItsAddressWhateverIsPressed)
{
    execSql(db(), QStringLiteral("insert into zk740042 (numinca, numdistrito, numboletim, codamostra, codlograd, seqlograd, "
                                 "tipolograd, desclograd, nomecao) values (3, 1000, 7, '1A7', 500, 1, 'RUA', 'DAS FLORES', 'REX')"));
    page = std::make_unique<AddressPage>(db());
    page->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
    ASSERT_EQ(page->qrySequencia.recordCount(), 1);
    DialogWatch watch;
    page->dbeProprietario->setFocus(Qt::TabFocusReason);
    QTest::keyClick(page->dbeProprietario, Qt::Key_Backspace);
    page->dbeCodLograd->setFocus(Qt::TabFocusReason);
    QTest::keyClick(page->dbeCodLograd, Qt::Key_5);
    QTest::keyClick(page->dbeCodLograd, Qt::Key_Return);
    EXPECT_EQ(page->text("desclograd"), QStringLiteral("DAS FLORES"));
    EXPECT_EQ(page->text("nomecao"), QStringLiteral("REX"));
    EXPECT_EQ(page->value("seqlograd").toInt(), 1);
    EXPECT_TRUE(watch.shown.isEmpty());
    EXPECT_TRUE(recorder->texts().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, AddressLookups, vetra::test::allEngines(), vetra::test::engineName);

} // namespace
