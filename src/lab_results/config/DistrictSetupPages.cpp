/*
 * The district configuration page and the responsible technician page. On the first page, choosing
 * a district refills the materials and clears the methods. Choosing a material then loads the
 * district's typing flag and ticks the methods linked to that district and material. Gravar writes
 * the flag and the ticked method ids together. On the second page, the technicians fill a lookup
 * keyed by code. The current lead is shown in four labels, which are read again after each save.
 */
#include "lab_results/config/DistrictSetupPages.h"

#include "framework/FormBuilder.h"
#include "framework/Session.h"
#include "lab_results/records/config/DistrictMethods.h"
#include "lab_results/records/results/ResultEntry.h"
#include "platform/ui/QuietList.h"
#include "registers/records/territory/HealthDistricts.h"
#include "shell/records/TechnicalLead.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vetra::lab_results::config {

using vetra::shell::TechnicalLead;

// ---- District configuration ---------------------------------------------------------------------

DistrictMethodsPage::DistrictMethodsPage(const vetra::framework::FormRights &rights, QWidget *parent)
    : ConfigPage(QStringLiteral("TabSheet5"), rights, parent)
{
    auto *v = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    cbbDistrito = makeField<QComboBox>(QStringLiteral("cbbDistrito"));
    cbbDistrito->addItems(districtItems());
    // Nothing is chosen, so saving refuses until a district is picked. This is set before the
    // connects below, so districtChange does not run while the page is built.
    cbbDistrito->setCurrentIndex(-1);
    ckbDigitacao_distrito = makeField<QCheckBox>(QStringLiteral("ckbDigitacao_distrito"));
    cbbConfMaterialBialogico = makeField<QComboBox>(QStringLiteral("cbbConfMaterialBialogico"));
    vetra::framework::FormBuilder(form, this)
        .row(QStringLiteral("Distrito:"), cbbDistrito)
        .row(QStringLiteral("Digitação de resultado no distrito:"), ckbDigitacao_distrito)
        .row(QStringLiteral("Material biológico:"), cbbConfMaterialBialogico);
    v->addLayout(form);
    cklConfMatodo = checkList(this, QStringLiteral("cklConfMatodo"), 2);
    lblMetodo = makeLabel(QStringLiteral("Métodos de exames disponíveis no distrito:"), cklConfMatodo,
                          QStringLiteral("lblMetodo"));
    v->addWidget(lblMetodo);
    v->addWidget(cklConfMatodo, 1);
    ckbSelTudoMetodologia = makeField<QCheckBox>(QStringLiteral("ckbSelTudoMetodologia"));
    ckbSelTudoMetodologia->setText(QStringLiteral("Selecionar tudo."));
    v->addWidget(ckbSelTudoMetodologia);
    bpmGravarConfiguracao = makeButton(QStringLiteral("bpmGravarConfiguracao"), QStringLiteral("&Gravar"));
    auto *row = new QHBoxLayout;
    row->addWidget(bpmGravarConfiguracao);
    row->addStretch(1);
    v->addLayout(row);

    // The button follows the form's change right; saveClick still calls mayWrite, because rights
    // alone do not block district users.
    bpmGravarConfiguracao->setEnabled(rights.alterar);
    connect(bpmGravarConfiguracao, &QPushButton::clicked, this, &DistrictMethodsPage::saveClick);
    connect(cbbDistrito, &QComboBox::currentIndexChanged, this, &DistrictMethodsPage::districtChange);
    connect(cbbConfMaterialBialogico, &QComboBox::currentIndexChanged, this, &DistrictMethodsPage::materialChange);
    // clicked fires only on the user's click, so ticking items one by one never retriggers a
    // select-all.
    connect(ckbSelTudoMetodologia, &QCheckBox::clicked, this, [this](bool on) { setAllChecked(cklConfMatodo, on); });
}

QStringList DistrictMethodsPage::districtItems()
{
    // The central level goes first; its "0000" reads back through leadingNumber as district 0.
    return QStringList{QStringLiteral("0000 - NEBU CENTRAL / CCZ")} + vetra::registers::HealthDistricts::items();
}

void DistrictMethodsPage::districtChange()
{
    // A new district invalidates the methods and the flag shown, until a material is picked again.
    cklConfMatodo->clear();
    ckbDigitacao_distrito->setChecked(false);
    // The material list is refilled while QuietList is in scope; the scope runs to the end of the
    // method.
    const vetra::ui::QuietList quiet(cbbConfMaterialBialogico);
    cbbConfMaterialBialogico->clear();
    for (const Choice &material : materialChoices(db()))
        cbbConfMaterialBialogico->addItem(material.id.toString() + QStringLiteral(" - ") + material.text);
    cbbConfMaterialBialogico->setCurrentIndex(-1);
    lblMetodo->setText(QStringLiteral("Metodo"));
}

void DistrictMethodsPage::materialChange()
{
    cklConfMatodo->clear();
    // Both lookups are needed to pick the links; with either unset, the list stays empty.
    if (cbbConfMaterialBialogico->currentIndex() < 0 || cbbDistrito->currentIndex() < 0) {
        lblMetodo->setText(QStringLiteral("Metodo"));
        return;
    }
    const QVariant district = leadingNumber(cbbDistrito->currentText());
    const QVariant material = leadingNumber(cbbConfMaterialBialogico->currentText());
    // The typing flag belongs to the district alone, but it is read only once a material is
    // chosen.
    ckbDigitacao_distrito->setChecked(DistrictMethods::typesResults(db(), district));
    const QSet<qint64> linked = DistrictMethods::linked(db(), district, material);
    // Every method is listed; a method is ticked when its id is in the linked set. With linked {2,
    // 5}, only methods 2 and 5 are ticked.
    for (const Choice &method : DistrictMethods::methods(db()))
        addChecked(cklConfMatodo, method.id.toString() + QStringLiteral(" - ") + method.text,
                   linked.contains(method.id.toLongLong()));
    lblMetodo->setText(QStringLiteral("Método para \"") + cbbConfMaterialBialogico->currentText() + QLatin1Char('"'));
}

void DistrictMethodsPage::saveClick()
{
    // Selections are checked before the write gate, so a district user still sees which field is
    // missing first.
    if (cbbDistrito->currentIndex() < 0)
        return void(refuse(cbbDistrito, QStringLiteral("Falta selecionar o distrito.")));
    if (cbbConfMaterialBialogico->currentIndex() < 0)
        return void(refuse(cbbConfMaterialBialogico, QStringLiteral("Falta selecionar o material biológico.")));
    if (!mayWrite())
        return;
    const QVariant district = leadingNumber(cbbDistrito->currentText());
    const QVariant material = leadingNumber(cbbConfMaterialBialogico->currentText());
    QList<QVariant> methods;
    // Each ticked "id - text" item becomes its id; no ticked item gives an empty list for the
    // save.
    for (const QString &text : checkedTexts(cklConfMatodo))
        methods << leadingNumber(text);
    // On failure, attempt has already shown the error, so the success message is skipped.
    if (!attempt([&] {
            DistrictMethods::save(db(), district, ckbDigitacao_distrito->isChecked(), material, methods);
        }))
        return;
    info(QStringLiteral("Operação realizada com sucesso!\rUsuário:") + vetra::framework::session().vNmauxsan);
}

// ---- Responsible technician ---------------------------------------------------------------------

TechnicalLeadPage::TechnicalLeadPage(const vetra::framework::FormRights &rights, QWidget *parent)
    : ConfigPage(QStringLiteral("TabSheet6"), rights, parent)
{
    auto *v = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    DBLookupComboBox1 = makeField<QComboBox>(QStringLiteral("DBLookupComboBox1"));
    vetra::framework::FormBuilder(form, this).row(QStringLiteral("Técnicos laboratório:"), DBLookupComboBox1);
    v->addLayout(form);
    BitBtn1 = makeButton(QStringLiteral("BitBtn1"), QStringLiteral("&Salvar"));
    auto *row = new QHBoxLayout;
    row->addWidget(BitBtn1);
    row->addStretch(1);
    v->addLayout(row);
    auto *group = new QGroupBox(QStringLiteral(" Responsável técnico atual: "), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    auto *g = new QFormLayout(group);
    // Each entry ties a member label to its object name and caption, so one loop builds the four
    // rows.
    const std::pair<QLabel **, std::pair<const char *, QString>> labels[] = {
        {&lblCod_vetra, {"lblCod_vetra", QStringLiteral("Código Vetra:")}},
        {&lblNome, {"lblNome", QStringLiteral("Nome:")}},
        {&lblConselho, {"lblConselho", QStringLiteral("Conselho:")}},
        {&lblRegistroConselho, {"lblRegistroConselho", QStringLiteral("Registro conselho:")}},
    };
    for (const auto &[slot, entry] : labels) {
        *slot = new QLabel(group);
        (*slot)->setObjectName(QString::fromLatin1(entry.first));
        auto *caption = new QLabel(entry.second, group);
        // The buddy ties the caption to its value label.
        caption->setBuddy(*slot);
        g->addRow(caption, *slot);
    }
    v->addWidget(group);
    v->addStretch(1);

    BitBtn1->setEnabled(rights.alterar);
    connect(BitBtn1, &QPushButton::clicked, this, &TechnicalLeadPage::saveClick);
}

void TechnicalLeadPage::openTechnicians()
{
    DBLookupComboBox1->clear();
    for (const TechnicalLead::Technician &t : TechnicalLead::technicians(db()))
        DBLookupComboBox1->addItem(t.name, t.code);
    // Nothing is picked until the user picks.
    DBLookupComboBox1->setCurrentIndex(-1);
}

void TechnicalLeadPage::showCurrentTechnician()
{
    // With no current lead, an empty Technician is used, so the four labels go blank.
    const TechnicalLead::Technician current = TechnicalLead::current(db()).value_or(TechnicalLead::Technician{});
    lblCod_vetra->setText(current.code.toString());
    lblNome->setText(current.name);
    lblConselho->setText(current.council);
    lblRegistroConselho->setText(current.councilCode);
}

void TechnicalLeadPage::saveClick()
{
    if (DBLookupComboBox1->currentIndex() < 0)
        return void(refuse(DBLookupComboBox1, QStringLiteral("Falta selecionar o técnico responsável.")));
    // The choice is checked before the write gate, the same order as the district page.
    if (!mayWrite())
        return;
    const QVariant code = DBLookupComboBox1->currentData();
    if (!attempt([&] { TechnicalLead::choose(db(), code); }))
        return;
    // The labels are read again from the database, so they show what was stored, not what was
    // picked.
    showCurrentTechnician();
    info(QStringLiteral("Operação realizada com sucesso."));
}

} // namespace vetra::lab_results::config
