#pragma once
// The two last pages of the result configuration (634): "Configuração", what a district may do
// with the methods (types results itself, which methods on each material), and "Responsável
// Técnico", the laboratory's responsible technician.

#include "lab_results/config/ConfigPage.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace vetra::lab_results::config {

class DistrictMethodsPage : public ConfigPage
{
    Q_OBJECT

public:
    DistrictMethodsPage(const vetra::framework::FormRights &rights, QWidget *parent = nullptr);

    // The central level and the nine health districts.
    static QStringList districtItems();

    void districtChange();
    void materialChange();
    void saveClick();

    QComboBox *cbbDistrito;
    QCheckBox *ckbDigitacao_distrito;
    QComboBox *cbbConfMaterialBialogico;
    QLabel *lblMetodo;
    QListWidget *cklConfMatodo;
    QCheckBox *ckbSelTudoMetodologia;
    QPushButton *bpmGravarConfiguracao;
};

class TechnicalLeadPage : public ConfigPage
{
    Q_OBJECT

public:
    TechnicalLeadPage(const vetra::framework::FormRights &rights, QWidget *parent = nullptr);

    // The technicians in the lookup, none chosen.
    void openTechnicians();
    void showCurrentTechnician();
    void saveClick();

    QComboBox *DBLookupComboBox1;
    QPushButton *BitBtn1;
    QLabel *lblCod_vetra;
    QLabel *lblNome;
    QLabel *lblConselho;
    QLabel *lblRegistroConselho;
};

} // namespace vetra::lab_results::config
