// The entomological inquiries: their own table and their own session values, never the
// canine inquiry's.

#include "RegisterScreenFixture.h"

#include "registers/campaigns/TfrmINQENTO.h"

#include <QComboBox>
#include <QDateEdit>

using vetra::test::typeText;

namespace {

class Inqento : public vetra::test::RegisterScreenTest
{
protected:
    void addRow(int number, const QString &description)
    {
        // Every seeded row has the same type, category and days, so the change test can check that
        // they come back unchanged: row 2 is expected as LTA, Raio Canino, 04/05/2026 to
        // 29/05/2026.
        exec(QStringLiteral("insert into zk740056 (NUM_IDTO_INQR_ENTL, DES_INQR_ENTL, TIP_ENDM, TIP_CATE, "
                            "DAT_INIC_INQR, DAT_FIM_INQR) values (:p0, :p1, :p2, :p3, :p4, :p5)"),
             {number, description, QStringLiteral("LTA"), QStringLiteral("Raio Canino"), QDate(2026, 5, 4),
              QDate(2026, 5, 29)});
    }
    QStringList table()
    {
        // Ordered by number, so last() is the row with the highest number, which is where a new
        // insert must land.
        return rows(QStringLiteral("select NUM_IDTO_INQR_ENTL, DES_INQR_ENTL, TIP_ENDM, TIP_CATE, DAT_INIC_INQR, "
                                   "DAT_FIM_INQR from zk740056 order by NUM_IDTO_INQR_ENTL"));
    }
    QComboBox *combo(const char *name) { return vetra::test::child<QComboBox>(screen(), QString::fromLatin1(name)); }
    QDateEdit *day(const char *name) { return vetra::test::child<QDateEdit>(screen(), QString::fromLatin1(name)); }
    QLineEdit *number() { return edit(QStringLiteral("edtNum_Idto_Inqr_Ento")); }
    QLineEdit *description() { return edit(QStringLiteral("dleDes_Inqr_Ento")); }
    // The canine inquiry current before the screen opened.
    void presetCanine()
    {
        // Both copies of each canine value are set, so a write by the screen to either copy breaks
        // the comparison made by canine().
        vetra::framework::Session &s = vetra::framework::session();
        s.vNumInca = s.vNumInca2 = QStringLiteral("3");
        s.vDtInicioInca = s.vDtInicioInca2 = QStringLiteral("02/01/2026");
        s.vDtFimInca = s.vDtFimInca2 = QStringLiteral("30/06/2026");
        s.vTituloInquerito = QStringLiteral("Inquerito:3 - CANINO Semana de 02/01/2026 a 30/06/2026");
    }
    static QString canine()
    {
        const vetra::framework::Session &s = vetra::framework::session();
        // Joins the seven canine values in a fixed order; taking it before opening and comparing
        // it after saving shows whether any of them changed.
        return QStringList{s.vNumInca, s.vNumInca2, s.vDtInicioInca, s.vDtInicioInca2, s.vDtFimInca, s.vDtFimInca2,
                           s.vTituloInquerito}
            .join(u'|');
    }
    static QString current()
    {
        // With nothing current this yields just "|", which is how MessagesOfItsOwn checks that a
        // refused save made nothing current.
        return vetra::framework::session().vNumIdtoInqrEntl + u'|' + vetra::framework::session().vDesInqrEntl;
    }
    using RegisterScreenTest::key;
};

// A separate subclass, so that only these saving tests are instantiated over every engine while
// Inqento's own tests run on SQLite alone.
class InqentoSaves : public Inqento
{
};

TEST_P(InqentoSaves, InsertNumbersAfterTheHighestAndTouchesOnlyItsOwnValues)
{
    // The highest existing number is 4, so the insert below is expected to be stored as 5.
    addRow(4, QStringLiteral("Flebotomíneos 2025"));
    presetCanine();
    const QString before = canine();
    open<TfrmINQENTO>();
    EXPECT_EQ(screen()->windowTitle(), QStringLiteral("ZK740056   -   Inquérito Entomológico"));
    click(QStringLiteral("bitIncluir"));
    // In insert mode the number is not typed; it is assigned when the row is saved.
    EXPECT_FALSE(number()->isEnabled());
    typeInto(QStringLiteral("dleDes_Inqr_Ento"), QStringLiteral("Captura em área urbana"));
    // Index 0 of this combo is stored as "LV", as the expected row below shows.
    combo("cbbTip_Endm")->setCurrentIndex(0);
    combo("cbbTip_Catg")->setEditText(QStringLiteral("Raio Humano"));
    day("mseDat_Inic_Inqr_Ento")->setDate(QDate(2026, 9, 1));
    day("mseDat_Fim_Inqr_Ento")->setDate(QDate(2026, 9, 30));
    click(QStringLiteral("bitAtualizar"));

    EXPECT_TRUE(messages.entries().isEmpty());
    EXPECT_EQ(table().last(),
              QStringLiteral("5|Captura em área urbana|LV|Raio Humano|01/09/2026 00:00:00|30/09/2026 00:00:00"));
    EXPECT_EQ(current(), QStringLiteral("5|Captura em área urbana"));
    // Saving an entomological inquiry must leave every canine value exactly as presetCanine set
    // it.
    EXPECT_EQ(canine(), before);
    EXPECT_EQ(focusName(), QStringLiteral("dleDes_Inqr_Ento"));
}

TEST_P(InqentoSaves, ChangeAndConsultMakeItCurrentDeleteDoesNot)
{
    addRow(1, QStringLiteral("Flebotomíneos"));
    addRow(2, QStringLiteral("Culicídeos"));
    open<TfrmINQENTO>();

    // In change mode a row is found by typing its number and pressing Return, which fills the
    // remaining fields.
    click(QStringLiteral("bitAlterar"));
    typeInto(QStringLiteral("edtNum_Idto_Inqr_Ento"), QStringLiteral("2"));
    key(Qt::Key_Return);
    EXPECT_EQ(description()->text(), QStringLiteral("Culicídeos"));
    EXPECT_EQ(combo("cbbTip_Catg")->currentText(), QStringLiteral("Raio Canino"));
    EXPECT_EQ(day("mseDat_Fim_Inqr_Ento")->date(), QDate(2026, 5, 29));
    description()->selectAll();
    typeText(description(), QStringLiteral("Culicídeos adultos"));
    click(QStringLiteral("bitAtualizar"));
    EXPECT_EQ(table().last(),
              QStringLiteral("2|Culicídeos adultos|LTA|Raio Canino|04/05/2026 00:00:00|29/05/2026 00:00:00"));
    EXPECT_EQ(current(), QStringLiteral("2|Culicídeos adultos"));
    // Each mode is closed with Finalizar before the next mode button is clicked.
    click(QStringLiteral("bitFinalizar"));

    click(QStringLiteral("bitConsultar"));
    typeInto(QStringLiteral("edtNum_Idto_Inqr_Ento"), QStringLiteral("1"));
    key(Qt::Key_Return);
    // OK in consult mode writes nothing but makes the consulted inquiry current.
    click(QStringLiteral("bitAtualizar"));
    EXPECT_EQ(current(), QStringLiteral("1|Flebotomíneos"));
    click(QStringLiteral("bitFinalizar"));

    click(QStringLiteral("bitExcluir"));
    typeInto(QStringLiteral("edtNum_Idto_Inqr_Ento"), QStringLiteral("2"));
    key(Qt::Key_Return);
    click(QStringLiteral("bitAtualizar"));
    EXPECT_EQ(table().size(), 1);
    // Deleting inquiry 2 leaves inquiry 1 current, because a delete does not move the session.
    EXPECT_EQ(current(), QStringLiteral("1|Flebotomíneos"));
    EXPECT_TRUE(messages.entries().isEmpty());
    // No canine value was preset here, and the screen did not set one.
    EXPECT_TRUE(vetra::framework::session().vNumInca.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, InqentoSaves, vetra::test::allEngines(), vetra::test::engineName);

TEST_P(Inqento, MessagesOfItsOwn)
{
    addRow(1, QStringLiteral("Flebotomíneos"));
    open<TfrmINQENTO>();
    click(QStringLiteral("bitConsultar"));
    typeInto(QStringLiteral("edtNum_Idto_Inqr_Ento"), QStringLiteral("8"));
    key(Qt::Key_Return);
    // Number 8 does not exist, so the lookup reports this message.
    EXPECT_EQ(messages.texts(), QStringList({"Número do Inquérito Entomológico não cadastrado."}));
    click(QStringLiteral("bitFinalizar"));

    messages.clear();
    click(QStringLiteral("bitIncluir"));
    // With every field empty, the description check fails first and focus returns to it.
    click(QStringLiteral("bitAtualizar"));
    EXPECT_EQ(messages.texts(), QStringList({"Descrição do Inquérito Entomológico inválida."}));
    EXPECT_EQ(focusName(), QStringLiteral("dleDes_Inqr_Ento"));

    messages.clear();
    description()->setText(QStringLiteral("X"));
    combo("cbbTip_Endm")->setCurrentIndex(1);
    combo("cbbTip_Catg")->setEditText(QStringLiteral("Geral"));
    day("mseDat_Inic_Inqr_Ento")->setDate(QDate(2026, 2, 1));
    // The end is one day before the start, which is refused with focus on the start day.
    day("mseDat_Fim_Inqr_Ento")->setDate(QDate(2026, 1, 31));
    click(QStringLiteral("bitAtualizar"));
    EXPECT_EQ(messages.texts(), QStringList({"Período Inválido: data de início maior do que data de fim."}));
    EXPECT_EQ(focusName(), QStringLiteral("mseDat_Inic_Inqr_Ento"));
    EXPECT_EQ(table().size(), 1);
    // None of the refused saves made an inquiry current.
    EXPECT_TRUE(current() == QStringLiteral("|"));
}

// These message tests run on SQLite only.
INSTANTIATE_TEST_SUITE_P(Sqlite, Inqento, ::testing::Values(vetra::db::Engine::Sqlite), vetra::test::engineName);

} // namespace
