#pragma once
// Rows the field bulletin's tests share: the header's registers of district 2000 (and the central
// level), the field exam catalogue of a district, blocks and streets of the address look-ups, and
// the collar balance of a team with its journal.

#include "support/StaffFixture.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>

namespace vetra::test::field_bulletin {

// Inquiry 3 (LV, 2026) and 4 (collars), the areas 21 and 22 of district 2000 and 31 of 3000, the
// first March week of 2026, area codes 7 (district 2000) and 8 (3000), and the staff of district
// 2000 (11, 12, 13, leader 55, typist 66, inactive 56) and of the central level (the same plus 100).
inline void addHeaderRegisters(db::Database &db)
{
    execSql(db,
            QStringLiteral("insert into zk740040 (numinca, descinca, tipoinca, dtinicioinca, dtfiminca) "
                           "values (3, 'LV 2026', 'LV', :i, :f), (4, 'COLEIRAS', 'CL', :i, :f)"),
            {{QStringLiteral("i"), QDateTime(QDate(2026, 1, 1), QTime(0, 0))},
             {QStringLiteral("f"), QDateTime(QDate(2026, 12, 31), QTime(0, 0))}});
    execSql(db, QStringLiteral("insert into zk740030 (nridedis, nrideaab, dsideaab) values "
                               "(2000, 21, 'AREA VINTE E UM'), (2000, 22, 'AREA VINTE E DOIS'), (3000, 31, 'OUTRA')"));
    execSql(db, QStringLiteral("insert into zk740007 (nrideano, nridesep, dtinisep, dtfimsep, dsidesep) values "
                               "(2026, 9, :i, :f, 'SE 09/2026')"),
            {{QStringLiteral("i"), QDate(2026, 3, 1)}, {QStringLiteral("f"), QDate(2026, 3, 7)}});
    execSql(db, QStringLiteral("insert into Amostral (numinca, numDistrito, codAmostral, nome) values "
                               "(3, 2000, 7, 'A7'), (3, 3000, 8, 'A8')"));
    for (const int district : {2000, 0}) {
        const std::pair<int, const char *> staff[] = {
            {11, "Ana Souza"}, {12, "Bruno Lima"}, {13, "Carla Dias"}, {55, "Encarregado Silva"}, {66, "Digitador"}};
        for (const auto &[code, name] : staff)
            insertStaff(db, {district == 0 ? code + 100 : code, district, QString::fromUtf8(name), QString::fromUtf8(name)});
    }
    Staff inactive{56, 2000, QStringLiteral("Inativo Costa"), QStringLiteral("Inativo Costa")};
    inactive.controle = QStringLiteral("E");
    insertStaff(db, inactive);
}

// The field exam catalogue.
constexpr int blood = 2; // material "Sangue Total (DPP)", for the rapid test
constexpr int dpp = 1;   // method DPP

inline void addBatch(db::Database &db, int id, const QString &number, int method, const QDate &validUntil,
                     const QList<int> &districts)
{
    execSql(db, QStringLiteral("insert into lote_exame (Id_lote_exame, Numero_lote, Data_validade, "
                               "id_tipo_metodo_exame) values (:i, :n, :v, :m)"),
            {{QStringLiteral("i"), id}, {QStringLiteral("n"), number}, {QStringLiteral("v"), validUntil},
             {QStringLiteral("m"), method}});
    for (int d : districts)
        execSql(db, QStringLiteral("insert into lote_exame_distrito (id_lote_exame, NumDistrito) values (:i, :d)"),
                {{QStringLiteral("i"), id}, {QStringLiteral("d"), d}});
}

// district types exams in the field: blood takes DPP and serum ELISA there; DPP gives NR and RE
// too; batches 11 DPP-VALIDO and 12 DPP-VENCIDO (expired) of the district, 13 of otherDistrict
// only, 14 ELISA-VALIDO; the post-result notes 1 ÓBITO and 2 FUGA.
inline void addExamCatalogue(db::Database &db, int district, int otherDistrict)
{
    execSql(db, QStringLiteral("insert into digita_result_distrito (id_digita_result_distrito, numdistrito) values (1, :d)"),
            {{QStringLiteral("d"), district}});
    execSql(db, QStringLiteral("insert into tipo_metodo_exame_tipo_amostra (id_tipo_metodo_exame, id_tipo_amostra, "
                               "numDistrito) values (1, 2, :d), (2, 1, :d)"),
            {{QStringLiteral("d"), district}});
    execSql(db, QStringLiteral("insert into tipo_resultado (Id_Tipo_resultado, nome, descricao) values (6, 'RE', 'Reagente')"));
    execSql(db, QStringLiteral("insert into Tipo_resultado_Tipo_metodo_exame (Id_Tipo_resultado, id_tipo_metodo_exame) "
                               "values (4, 1), (6, 1)"));
    const QDate today = QDate::currentDate();
    addBatch(db, 11, QStringLiteral("DPP-VALIDO"), dpp, today.addYears(1), {district});
    addBatch(db, 12, QStringLiteral("DPP-VENCIDO"), dpp, today.addDays(-30), {district});
    addBatch(db, 13, QStringLiteral("DPP-OUTRO-DISTRITO"), dpp, today.addYears(1), {otherDistrict});
    addBatch(db, 14, QStringLiteral("ELISA-VALIDO"), 2, today.addYears(1), {district});
    execSql(db, QStringLiteral("insert into informacaoPosResultado (Id_informacaoPosResultado, Nome) values "
                               "(1, 'ÓBITO'), (2, 'FUGA')"));
}

// A block of the block register, in an area of a district.
inline void addBlock(db::Database &db, int district, int area, int sector, const QString &block)
{
    execSql(db, QStringLiteral("insert into zk740008 (nridedis, nrideaab, nrsetctm, cdquactm) values (:d, :a, :s, :q)"),
            {{QStringLiteral("d"), district}, {QStringLiteral("a"), area}, {QStringLiteral("s"), sector},
             {QStringLiteral("q"), block}});
}

// A name of a street in the standard street database; neighbourhood 0: listed under none.
inline void addStreet(db::Database &db, int code, int sequence, const QString &type, const QString &name, int neighbourhood)
{
    execSql(db, QStringLiteral("insert into padrao.LogradouroNome (NUM_LOGR, NUM_SEQU_LOGR, TIP_LOGR, NOM_LOGR) "
                               "values (:c, :s, :t, :n)"),
            {{QStringLiteral("c"), code}, {QStringLiteral("s"), sequence}, {QStringLiteral("t"), type},
             {QStringLiteral("n"), name}});
    if (neighbourhood > 0)
        execSql(db, QStringLiteral("insert into padrao.BairroLogradouro (NUM_LOGR, NUM_BAIR, ind_bair_cord) "
                                   "values (:c, :b, 'N')"),
                {{QStringLiteral("c"), code}, {QStringLiteral("b"), neighbourhood}});
}

// The ready collars of a team, small, medium and large.
struct Balance
{
    int small = 0, medium = 0, large = 0;
    bool operator==(const Balance &) const = default;
};

inline void PrintTo(const Balance &b, std::ostream *os)
{
    *os << "P" << b.small << " M" << b.medium << " G" << b.large;
}

inline void addTeam(db::Database &db, int leader, int district, const Balance &ready)
{
    execSql(db,
            QStringLiteral("insert into coleira_saldo (id_coleira_saldo, nridedis, cdauxsan, qt_coleira_pequena_pronta, "
                           "qt_coleira_media_pronta, qt_coleira_grande_pronta) values (:id, :d, :c, :p, :m, :g)"),
            {{QStringLiteral("id"), leader * 10 + district / 1000},
             {QStringLiteral("d"), district},
             {QStringLiteral("c"), leader},
             {QStringLiteral("p"), ready.small},
             {QStringLiteral("m"), ready.medium},
             {QStringLiteral("g"), ready.large}});
}

inline std::optional<Balance> teamBalance(db::Database &db, int leader, int district)
{
    const QList<QVariantList> rows =
        rowsOf(db,
               QStringLiteral("select qt_coleira_pequena_pronta, qt_coleira_media_pronta, qt_coleira_grande_pronta "
                              "from coleira_saldo where cdauxsan = :c and nridedis = :d"),
               {{QStringLiteral("c"), leader}, {QStringLiteral("d"), district}});
    if (rows.isEmpty())
        return std::nullopt;
    return Balance{rows[0][0].toInt(), rows[0][1].toInt(), rows[0][2].toInt()};
}

// The collar journal: operation, ready P, M, G, leader, district, note.
inline QList<QVariantList> collarJournal(db::Database &db)
{
    return rowsOf(db, QStringLiteral("select operacao, qt_coleira_pequena_pronta, qt_coleira_media_pronta, "
                                     "qt_coleira_grande_pronta, cdauxsan, nridedis, observacao "
                                     "from Coleira_transacoes order by id_coleira_transacoes"));
}

// Every modal dialog opened while it lives: its class, and what answer(dialog) did with it.
// A dialog that answer leaves open is rejected, so no test waits on one.
class DialogWatch : public QObject
{
public:
    explicit DialogWatch(std::function<void(QDialog *)> answer = {})
        : m_answer(std::move(answer))
    {
        qApp->installEventFilter(this);
    }
    ~DialogWatch() override { qApp->removeEventFilter(this); }

    QStringList shown;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *dialog = qobject_cast<QDialog *>(watched);
        if (event->type() == QEvent::Show && dialog && dialog->isWindow() && dialog->isModal()) {
            shown << QString::fromLatin1(dialog->metaObject()->className());
            QPointer<QDialog> d(dialog);
            QTimer::singleShot(0, this, [this, d] {
                if (d && m_answer)
                    m_answer(d);
                if (d && d->isVisible())
                    d->reject();
            });
        }
        return false;
    }

private:
    std::function<void(QDialog *)> m_answer;
};

// Each caption of a shown part stands to the left of the field it names, on the same line, with
// that field as its buddy: Alt+letter and screen readers reach the field by it.
inline void expectCaptionsName(QWidget *part, std::initializer_list<std::pair<const char *, const char *>> captions)
{
    const QList<QLabel *> labels = part->findChildren<QLabel *>();
    for (const auto &[text, name] : captions) {
        const auto label = std::find_if(labels.begin(), labels.end(),
                                        [text = text](const QLabel *l) { return l->text() == QString::fromUtf8(text); });
        ASSERT_NE(label, labels.end()) << text;
        const QWidget *field = (*label)->buddy();
        ASSERT_NE(field, nullptr) << text;
        EXPECT_EQ(field->objectName(), QString::fromLatin1(name)) << text;
        const QRect caption((*label)->mapTo(part, QPoint()), (*label)->size());
        const QRect box(field->mapTo(part, QPoint()), field->size());
        EXPECT_LE(caption.right(), box.left()) << text;
        EXPECT_TRUE(caption.top() <= box.bottom() && box.top() <= caption.bottom()) << text;
    }
}

} // namespace vetra::test::field_bulletin
