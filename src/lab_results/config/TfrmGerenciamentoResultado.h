#pragma once
// "634 - Gerenciamento de resultados": the laboratory's result configuration. Result codes,
// exam methods with the codes each may give, biological materials, the final-result rule of each
// ordered pair of methods, which methods each district may use on each material (and whether it
// types results itself), and the responsible technician, one page each (lab_results/config).
// Every write runs in one transaction; a row that exams or rules use cannot be deleted. District
// users are refused at opening and at every write.

#include "framework/PromptDialog.h"

class QTabWidget;

namespace vetra::lab_results::config {
class DistrictMethodsPage;
class ExamMethodsPage;
class MaterialsPage;
class ResultCodesPage;
class RuleGridPage;
class TechnicalLeadPage;
} // namespace vetra::lab_results::config

class TfrmGerenciamentoResultado : public vetra::framework::PromptDialog
{
    Q_OBJECT

public:
    static constexpr int formTag = 634;

    explicit TfrmGerenciamentoResultado(QWidget *parent = nullptr);
    ~TfrmGerenciamentoResultado() override;

protected:
    void firstShown() override;

private:
    // Entering the rule page: the first lookup on the method page's current method, the second
    // list read again.
    void TabSheet4Enter();

    QTabWidget *pgcResponsavelTecnico;
    vetra::lab_results::config::ResultCodesPage *m_codes;
    vetra::lab_results::config::ExamMethodsPage *m_methods;
    vetra::lab_results::config::MaterialsPage *m_materials;
    vetra::lab_results::config::RuleGridPage *m_rules;
    vetra::lab_results::config::DistrictMethodsPage *m_districts;
    vetra::lab_results::config::TechnicalLeadPage *m_technician;
};
