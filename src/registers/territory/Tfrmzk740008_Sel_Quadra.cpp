#include "registers/territory/Tfrmzk740008_Sel_Quadra.h"

#include "platform/db/Query.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

using vetra::db::Query;

namespace {

const QString allItem = QStringLiteral("Todos");

// The code of an item "<code> - <name>"; none for "Todos", an empty text or no number.
std::optional<int> itemCode(const QString &item)
{
    const QString text = item.trimmed();
    if (text.isEmpty() || text == allItem)
        return std::nullopt;
    bool ok = false;
    const int code = text.section(QStringLiteral(" - "), 0, 0).trimmed().toInt(&ok);
    return ok ? std::optional<int>(code) : std::nullopt;
}

// "Todos" and one "<code> - <name>" item per row of the two-column statement.
void fill(QComboBox *box, const QString &sql, const QVariantMap &params = {})
{
    Query q(QStringLiteral("Vetra_ZPDR"));
    q.setSql(sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.bind(it.key(), it.value());
    q.open();
    box->clear();
    box->addItem(allItem);
    for (q.first(); !q.eof(); q.next())
        box->addItem(q.field(0).asString().trimmed() + QStringLiteral(" - ") + q.field(1).asString().trimmed());
}

} // namespace

Tfrmzk740008_Sel_Quadra::Tfrmzk740008_Sel_Quadra(QWidget *parent)
    : vetra::ui::Screen(parent)
{
    setObjectName(QStringLiteral("frmzk740008_Sel_Quadra"));
    setWindowTitle(QStringLiteral("Configuração..."));

    cbbDistrito = makeField<QComboBox>(QStringLiteral("cbbDistrito"));
    cbbArea = makeField<QComboBox>(QStringLiteral("cbbArea"));
    cbbTipo = makeField<QComboBox>(QStringLiteral("cbbTipo"));
    cbbStatus = makeField<QComboBox>(QStringLiteral("cbbStatus"));
    cbbCiclo = makeField<QComboBox>(QStringLiteral("cbbCiclo"));
    BitBtn2 = makeButton(QStringLiteral("BitBtn2"), QStringLiteral("Visualozar impresão..."));

    Query districts(QStringLiteral("Vetra_ZPDR"));
    districts.setSql(QStringLiteral("select Descricao from distrito where codJVX >= 1000 and codJVX <= 9000 order by codJVX"));
    districts.open();
    cbbDistrito->addItem(allItem);
    for (districts.first(); !districts.eof(); districts.next())
        cbbDistrito->addItem(districts.field(0).asString().trimmed());
    cbbDistrito->addItem(QStringLiteral("0000 - KOLVA / CCZ / BAXEL"));

    auto *form = new QFormLayout(this);
    form->addRow(makeLabel(QStringLiteral("Distrito:"), cbbDistrito), cbbDistrito);
    form->addRow(makeLabel(QStringLiteral("Área abrangência:"), cbbArea), cbbArea);
    form->addRow(makeLabel(QStringLiteral("Tipo:"), cbbTipo), cbbTipo);
    form->addRow(makeLabel(QStringLiteral("Status:"), cbbStatus), cbbStatus);
    form->addRow(makeLabel(QStringLiteral("Ciclo:"), cbbCiclo), cbbCiclo);
    form->addRow(BitBtn2);
    resize(420, 220);

    // The area list follows the district as soon as one is chosen.
    connect(cbbDistrito, &QComboBox::currentIndexChanged, this, &Tfrmzk740008_Sel_Quadra::cbbDistritoExit);
    connect(BitBtn2, &QPushButton::clicked, this, &Tfrmzk740008_Sel_Quadra::BitBtn2Click);
    cbbDistritoExit();
}

void Tfrmzk740008_Sel_Quadra::cbbDistritoExit()
{
    const std::optional<int> district = itemCode(cbbDistrito->currentText());
    if (!cbbDistrito->currentText().trimmed().isEmpty()) {
        if (district)
            fill(cbbArea, QStringLiteral("select nrideaab, dsideaab from zk740030 where nridedis = :pnridedis order by nrideaab"),
                 {{QStringLiteral("pnridedis"), *district}});
        else
            fill(cbbArea, QStringLiteral("select nrideaab, dsideaab from zk740030 order by nridedis, nrideaab"));
    }
    // Switched-off rows too: old blocks still carry them and can be printed.
    fill(cbbTipo, QStringLiteral("select id_zk740008_Tipo, nome from zk740008_tipo order by id_zk740008_Tipo"));
    fill(cbbStatus, QStringLiteral("select id_zk740008_Status, nome from zk740008_Status order by id_zk740008_Status"));
    fill(cbbCiclo, QStringLiteral("select id_zk740008_ciclo_vida_quadra, nome from zk740008_ciclo_vida_quadra "
                                  "order by id_zk740008_ciclo_vida_quadra"));
}

Tfrmzk740008_Rel_Quadra::Selection Tfrmzk740008_Sel_Quadra::selection() const
{
    Tfrmzk740008_Rel_Quadra::Selection s;
    const struct
    {
        QComboBox *box;
        std::optional<int> &code;
    } choices[] = {{cbbDistrito, s.district}, {cbbArea, s.area}, {cbbTipo, s.tipo}, {cbbStatus, s.status}, {cbbCiclo, s.ciclo}};
    for (const auto &c : choices) {
        c.code = itemCode(c.box->currentText());
        if (c.code)
            s.qrlCabecalho += QLatin1Char('/') + c.box->currentText();
    }
    return s;
}

void Tfrmzk740008_Sel_Quadra::BitBtn2Click()
{
    Tfrmzk740008_Rel_Quadra(selection()).preview(this);
}
