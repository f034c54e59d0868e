/*
 * The result configuration dialog: it reads the form's rights, builds the six pages in a tab
 * control, and wires them together. The code page feeds its names to the method page and its
 * changes to the rule legend. The method page and the rule page's first lookup move together, in
 * both directions. The connections are made before the pages open, so what they emit while opening
 * already reaches the others. Opening the rule tab refreshes it from the method page, and a user
 * who fails the laboratory gate is turned away once the dialog shows.
 */
#include "lab_results/config/TfrmGerenciamentoResultado.h"

#include "framework/FormRights.h"
#include "lab_results/config/CataloguePages.h"
#include "lab_results/config/DistrictSetupPages.h"
#include "lab_results/config/RuleGridPage.h"
#include "platform/db/Query.h"

#include <QDialog>
#include <QTabWidget>
#include <QTimer>

namespace config = vetra::lab_results::config;

TfrmGerenciamentoResultado::TfrmGerenciamentoResultado(QWidget *parent)
    : PromptDialog(parent)
{
    setObjectName(QStringLiteral("frmGerenciamentoResultado"));
    setWindowTitle(QStringLiteral("634 - Gerenciamento de resultados"));
    // One set of rights from this form's tag is shared by every page.
    const vetra::framework::FormRights rights = vetra::framework::FormRights::forForm(formTag);

    // The pages alone: each page carries its own buttons.
    pgcResponsavelTecnico = new QTabWidget(this);
    pgcResponsavelTecnico->setObjectName(QStringLiteral("pgcResponsavelTecnico"));
    addContent(pgcResponsavelTecnico);
    // The pages start without a parent; addTab reparents them into the tab control, which then
    // owns them.
    m_codes = new config::ResultCodesPage(rights);
    m_methods = new config::ExamMethodsPage(rights);
    m_materials = new config::MaterialsPage(rights);
    m_rules = new config::RuleGridPage(rights);
    m_districts = new config::DistrictMethodsPage(rights);
    m_technician = new config::TechnicalLeadPage(rights);
    pgcResponsavelTecnico->addTab(m_codes, QStringLiteral("Resultados"));
    pgcResponsavelTecnico->addTab(m_methods, QStringLiteral("Método de exame"));
    pgcResponsavelTecnico->addTab(m_materials, QStringLiteral("Material biológico"));
    pgcResponsavelTecnico->addTab(m_rules, QStringLiteral("Comb. resultados"));
    pgcResponsavelTecnico->addTab(m_districts, QStringLiteral("Configuração"));
    pgcResponsavelTecnico->addTab(m_technician, QStringLiteral("Responsável Técnico"));

    // The method page ticks among the listed codes; a code written changes the rules' legend.
    connect(m_codes, &config::ResultCodesPage::listed, m_methods, &config::ExamMethodsPage::setResultNames);
    connect(m_codes, &config::ResultCodesPage::changed, m_rules, &config::RuleGridPage::fillLegend);
    // The method grid and the first lookup are one list: choosing in either moves the other.
    connect(m_methods, &config::ExamMethodsPage::listed, m_rules, &config::RuleGridPage::setFirstMethods);
    connect(m_methods, &config::ExamMethodsPage::scrolled, m_rules, &config::RuleGridPage::followFirstMethod);
    connect(m_rules, &config::RuleGridPage::firstMethodChosen, m_methods, &config::ExamMethodsPage::moveTo);
    connect(pgcResponsavelTecnico, &QTabWidget::currentChanged, this, [this](int index) {
        // Index 3 is "Comb. resultados", the fourth tab added above.
        if (index == 3)
            TabSheet4Enter();
    });

    // Opening.
    m_technician->openTechnicians();
    m_technician->showCurrentTechnician();
    m_codes->open();
    m_methods->open();
    m_materials->open();
    // No earlier second method exists at opening, so the second lookup starts unchosen.
    m_rules->openSecondMethods({});
    m_rules->fillLegend();
    // Enter in the name and description fields moves on.
    setFocusMove(vetra::ui::FocusMove::EnterMovesFocus);
    // The default size, in pixels.
    resize(760, 540);
}

TfrmGerenciamentoResultado::~TfrmGerenciamentoResultado() = default;

void TfrmGerenciamentoResultado::firstShown()
{
    // The reject is queued on the event loop, so it runs once the showing has finished, not during
    // it.
    if (!config::mayConfigure(this))
        QTimer::singleShot(0, this, &QDialog::reject);
}

void TfrmGerenciamentoResultado::TabSheet4Enter()
{
    // Both ids are read before the method list is reopened, since reopening may move its current
    // row.
    const QVariant current = m_methods->currentId();
    const QVariant second = m_rules->secondMethod();
    m_methods->open(current);
    // The query's row after reopening on the same id places the first lookup. With no current
    // method, the first lookup is cleared.
    m_rules->enter(current.isValid() ? m_methods->query().row() : -1, second);
}
