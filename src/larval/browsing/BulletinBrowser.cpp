/*
 * Builds a read-only walk down from a health district to its bulletins. The district combo loads
 * the areas, and the current area loads either the bulletins directly or, in the by-block form,
 * its blocks and then the current block's bulletins; the current bulletin loads its items. Each
 * step hangs on the afterScroll signal of the query above it, so moving in one grid reopens the
 * query just below. The campaign and module come from the session; with module None the bulletin
 * and item grids stay unbound. The screen owns all its queries.
 */
#include "larval/browsing/BulletinBrowser.h"

#include "framework/Session.h"
#include "larval/records/bulletins/BulletinBrowsing.h"
#include "platform/db/Query.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/FieldText.h"
#include "platform/ui/TabOrder.h"
#include "registers/records/territory/HealthDistricts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vetra::larval {

namespace {

// Every query the browser creates is opened on this one alias.
const QString mainAlias = QStringLiteral("Vetra_ZPDR");

using browsing::Module;

// A number typed into a session value, or null when it holds none.
QVariant numberOf(const QString &text)
{
    // Example: " 007" gives 7 and "abc" gives null, so a campaign with no number in the session is
    // passed on as null, not 0.
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? QVariant(value) : QVariant();
}

// The current row's value of a field, or null when the query has no current row.
QVariant current(vetra::db::Query &query, const QString &field)
{
    // Through this helper a closed or empty query yields a null value, which the browsing queries
    // then get as their parameter.
    if (!query.isOpen() || query.isEmpty())
        return {};
    return query.field(field).asVariant();
}

vetra::ui::DbGrid *makeGrid(QWidget *parent, const QString &name, const QString &accessibleName)
{
    auto *grid = new vetra::ui::DbGrid(parent);
    grid->setObjectName(name);
    grid->setAccessibleName(accessibleName);
    return grid;
}

} // namespace

BulletinBrowser::BulletinBrowser(const QString &caption, bool byBlock, QWidget *parent)
    : vetra::ui::Screen(parent)
    , m_byBlock(byBlock)
    , queArea(std::make_unique<vetra::db::Query>(mainAlias))
    , queBol(std::make_unique<vetra::db::Query>(mainAlias))
    , queAti(std::make_unique<vetra::db::Query>(mainAlias))
{
    setWindowTitle(caption);
    const vetra::framework::Session &s = vetra::framework::session();

    grbPesTra = new QGroupBox(this);
    grbPesTra->setObjectName(QStringLiteral("grbPesTra"));
    edtNridetra = makeField<QLineEdit>(QStringLiteral("edtNridetra"), QStringLiteral("Número da campanha"));
    edtDsidetra = makeField<QLineEdit>(QStringLiteral("edtDsidetra"), QStringLiteral("Descrição da campanha"));
    for (QLineEdit *edit : {edtNridetra, edtDsidetra})
        edit->setReadOnly(true);
    auto *campaign = new QHBoxLayout(grbPesTra);
    campaign->addWidget(edtNridetra);
    campaign->addWidget(edtDsidetra, 1);

    cbxDsidedis = makeField<QComboBox>(QStringLiteral("cbxDsidedis"));
    cbxDsidedis->addItems(vetra::registers::HealthDistricts::items());

    dbgAreAbr = makeGrid(this, QStringLiteral("dbgAreAbr"), QStringLiteral("Áreas de abrangência"));
    dbgAreAbr->setColumns({{QStringLiteral("nrideaab"), QStringLiteral("Código")},
                           {QStringLiteral("dsideaab"), QStringLiteral("Descrição")}});
    dbgAreAbr->bind(*queArea);
    // Only the by-block form has the block query and grid; otherwise they stay null, which the
    // layout tests before adding the grid.
    if (m_byBlock) {
        queQuart = std::make_unique<vetra::db::Query>(mainAlias);
        dbgQuart = makeGrid(this, QStringLiteral("dbgQuart"), QStringLiteral("Quarteirões"));
        dbgQuart->setColumns({{QStringLiteral("cdquactm"), QStringLiteral("Quarteirão")},
                              {QStringLiteral("Setor CTM"), QStringLiteral("Setor CTM")},
                              {QStringLiteral("Zona CTM"), QStringLiteral("Zona CTM")},
                              {QStringLiteral("Setor Censitário"), QStringLiteral("Setor Censitário")}});
        dbgQuart->bind(*queQuart);
    }
    dbgBol = makeGrid(this, QStringLiteral("dbgBol"), QStringLiteral("Boletins"));
    // The bulletin and item grids get their columns further down, once the module is known.
    dbgAti = makeGrid(this, QStringLiteral("dbgAti"), QStringLiteral("Itens do boletim"));

    bitCancelar = makeButton(QStringLiteral("bitCancelar"), QStringLiteral("&Sair"));
    connect(bitCancelar, &QPushButton::clicked, this, &BulletinBrowser::bitCancelarClick);

    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(grbPesTra, 1);
    top->addWidget(makeLabel(QStringLiteral("Distrito Sanitário:"), cbxDsidedis));
    top->addWidget(cbxDsidedis);
    layout->addLayout(top);
    auto *walk = new QHBoxLayout;
    walk->addWidget(dbgAreAbr);
    if (dbgQuart)
        walk->addWidget(dbgQuart);
    layout->addLayout(walk, 1);
    layout->addWidget(dbgBol, 1);
    layout->addWidget(dbgAti, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bitCancelar);
    layout->addLayout(buttons);
    resize(900, 650);
    // The walk down from the district comes first; the campaign is only shown.
    vetra::ui::declareTabOrder({cbxDsidedis, dbgAreAbr, dbgQuart, dbgBol, dbgAti, grbPesTra});

    // FormShow: the campaign of the module, and its bulletin grid over an empty walk.
    m_module = s.vModulo;
    const Module module = browsing::moduleOf(m_module);
    if (module == Module::Survey) {
        grbPesTra->setTitle(QStringLiteral("Pesquisa Larvária"));
        vetra::ui::showText(edtNridetra, s.vNridepes);
        vetra::ui::showText(edtDsidetra, s.vDsidepes);
        // A campaign number that is no number becomes null here.
        m_campaign = numberOf(s.vNridepes);
        dbgBol->setColumns({{QStringLiteral("nrideati"), QStringLiteral("Nº Boletim")},
                            {QStringLiteral("cdauxsan"), QStringLiteral("Ag. San.")},
                            {QStringLiteral("cdsupati"), QStringLiteral("Superv.")},
                            {QStringLiteral("nridesep"), QStringLiteral("Sem. Epid.")},
                            {QStringLiteral("dtreaati"), QStringLiteral("Realizado em")},
                            {QStringLiteral("cddigati"), QStringLiteral("Digitador")},
                            {QStringLiteral("dtdigati"), QStringLiteral("Digitado em")}});
        dbgAti->setColumns({{QStringLiteral("nrideamo"), QStringLiteral("Seq.")},
                            {QStringLiteral("cdquactm"), QStringLiteral("Quadra")},
                            {QStringLiteral("tpuniamo"), QStringLiteral("Unid.")},
                            {QStringLiteral("tpexiamo"), QStringLiteral("Amostra")}});
    } else if (module == Module::Treatment) {
        grbPesTra->setTitle(QStringLiteral("Tratamento Antivetorial"));
        vetra::ui::showText(edtNridetra, s.vNridetra);
        vetra::ui::showText(edtDsidetra, s.vDsidetra);
        m_campaign = numberOf(s.vNridetra);
        dbgBol->setColumns({{QStringLiteral("nrideatt"), QStringLiteral("Nº Boletim")},
                            {QStringLiteral("tpidetra"), QStringLiteral("Tipo")},
                            {QStringLiteral("cdauxsan"), QStringLiteral("Ag. San.")},
                            {QStringLiteral("cdsupatt"), QStringLiteral("Superv.")},
                            {QStringLiteral("nridesep"), QStringLiteral("Sem. Epid.")},
                            {QStringLiteral("dtreaatt"), QStringLiteral("Realizado em")},
                            {QStringLiteral("cddigatt"), QStringLiteral("Digitador")},
                            {QStringLiteral("dtdigatt"), QStringLiteral("Digitado em")}});
        dbgAti->setColumns({{QStringLiteral("nrideloc"), QStringLiteral("Seq.")},
                            {QStringLiteral("cdquactm"), QStringLiteral("Nº Quart.")},
                            {QStringLiteral("tpuniloc"), QStringLiteral("T. Unid.")},
                            {QStringLiteral("qtlarloc"), QStringLiteral("Qte. Larv.")},
                            {QStringLiteral("qtaduloc"), QStringLiteral("Qte. Adult.")},
                            {QStringLiteral("cdpenloc"), QStringLiteral("Pend.")}});
    }
    if (module != Module::None) {
        dbgBol->bind(*queBol);
        dbgAti->bind(*queAti);
        // The first bulletin list has no area; in the by-block form the block is passed as a null
        // value, in the other as no block at all.
        openBulletins({}, m_byBlock ? std::optional<QVariant>(QVariant()) : std::nullopt);
        // Bulletin scrolls refill the items; with module None this is never connected, so
        // dtsBolDataChange only runs for survey or treatment.
        connect(queBol.get(), &vetra::db::Query::afterScroll, this, &BulletinBrowser::dtsBolDataChange);
    }

    // A central-level user starts with no district; a district user on his own, with its areas.
    cbxDsidedis->setCurrentIndex(-1);
    // A vNridedis2 starting with '0' counts as central and keeps no district.
    if (!s.vNridedis2.startsWith(u'0')) {
        const QVariant own = numberOf(s.vNridedis2);
        // The loop does not stop at a match, so with duplicate codes the last matching item wins;
        // a non-numeric vNridedis2 matches none.
        for (int i = 0; i < cbxDsidedis->count(); ++i) {
            if (own.isValid() && vetra::registers::HealthDistricts::code(cbxDsidedis->itemText(i)) == own.toInt())
                cbxDsidedis->setCurrentIndex(i);
        }
    }
    // Every choice the user makes loads the areas, the district already shown included.
    connect(cbxDsidedis, &QComboBox::activated, this, &BulletinBrowser::cbxDsidedisChange);
    if (m_byBlock) {
        // The blocks follow the current area, the bulletins the current block.
        connect(queArea.get(), &vetra::db::Query::afterScroll, this, &BulletinBrowser::dtsAreaBlocks);
        connect(queQuart.get(), &vetra::db::Query::afterScroll, this, &BulletinBrowser::dtsQuartDataChange);
    } else {
        connect(queArea.get(), &vetra::db::Query::afterScroll, this, &BulletinBrowser::dtsAreaDataChange);
    }
    // Called once directly because setting the index in code does not emit activated; with no
    // district chosen it returns at once and the area query stays closed.
    cbxDsidedisChange();
}

BulletinBrowser::~BulletinBrowser() = default;

void BulletinBrowser::done(int result)
{
    // The area query is closed before the base finishes the dialog.
    queArea->close();
    vetra::ui::Screen::done(result);
}

void BulletinBrowser::cbxDsidedisChange()
{
    // No district chosen leaves the area query as it was.
    if (cbxDsidedis->currentIndex() < 0)
        return;
    browsing::areas(*queArea, vetra::registers::HealthDistricts::code(cbxDsidedis->currentText()));
    queArea->open();
}

void BulletinBrowser::dtsAreaBlocks()
{
    // Runs on each area scroll in the by-block form; with no current area the blocks are asked for
    // a null area.
    browsing::blocks(*queQuart, current(*queArea, QStringLiteral("nrideaab")));
    queQuart->open();
}

void BulletinBrowser::dtsQuartDataChange()
{
    // Needed because block scrolls are connected whatever the module, and with module None no
    // bulletin grid is bound.
    if (browsing::moduleOf(m_module) == Module::None)
        return;
    openBulletins(current(*queArea, QStringLiteral("nrideaab")), current(*queQuart, QStringLiteral("cdquactm")));
}

void BulletinBrowser::dtsAreaDataChange()
{
    if (browsing::moduleOf(m_module) == Module::None)
        return;
    // Passes no block at all, unlike the by-block form, which passes the current block even when
    // it is null.
    openBulletins(current(*queArea, QStringLiteral("nrideaab")), std::nullopt);
}

void BulletinBrowser::openBulletins(const QVariant &area, const std::optional<QVariant> &block)
{
    // The module, campaign, area and optional block all go to browsing::bulletins, which sets up
    // the query before it is reopened.
    browsing::bulletins(*queBol, browsing::moduleOf(m_module), m_campaign, area, block);
    queBol->open();
}

void BulletinBrowser::dtsBolDataChange()
{
    const Module module = browsing::moduleOf(m_module);
    // Only Survey uses nrideati; Treatment, the other module this slot is connected for, uses
    // nrideatt.
    const QString number = module == Module::Survey ? QStringLiteral("nrideati") : QStringLiteral("nrideatt");
    // With no current bulletin the items are asked for a null bulletin number.
    browsing::units(*queAti, module, m_campaign, current(*queBol, number));
    queAti->open();
}

void BulletinBrowser::bitCancelarClick()
{
    close();
}

} // namespace vetra::larval
