#pragma once
// "601   -   Semana Epidemiologica": the epidemiological weeks of zk740007, listed by year and
// added one by one; weeks are never changed or deleted here. Only the insert and consult
// modes exist. A week whose period is inverted or meets another week's is refused, since
// each day must have at most one week (EpiWeek::ofDate).

#include "registers/records/territory/EpiWeek.h"
#include "framework/ModeButtonScreen.h"

#include <memory>

class QLineEdit;

namespace vetra::ui {
class DateEdit;
class DbGrid;
} // namespace vetra::ui

class TfrmSemEpid : public vetra::framework::ModeButtonScreen
{
    Q_OBJECT

public:
    static constexpr int formTag = 13;

    explicit TfrmSemEpid(QWidget *parent = nullptr);
    ~TfrmSemEpid() override;

    void done(int result) override;

protected:
    void HabilitaCampos() override;
    void HabilitaBotoes() override;
    void LimpaCampos() override;
    bool ValidaCampos() override;
    void IncluiRegistro() override;
    void AlteraRegistro() override;
    void ExcluiRegistro() override;
    void keyExit() override;
    void selectByKey(vetra::db::Query &query) override;
    void showRecord(vetra::db::Query &query) override;

private:
    // The week as typed; throws vetra::ui::ConversionError for a year, number or day that
    // does not convert.
    vetra::registers::EpiWeek typedWeek() const;
    void openWeeksOfYear();

    QLineEdit *edtnrideano;
    QLineEdit *edtnridesep;
    vetra::ui::DateEdit *edtdtinisep;
    vetra::ui::DateEdit *edtdtfimsep;
    QLineEdit *edtdsidesep;
    vetra::ui::DbGrid *dbgSemana;
    std::unique_ptr<vetra::db::Query> queSemana;
};
