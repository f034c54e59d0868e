#pragma once
// "ZK740050   -   Pesquisa Larvária": the larval-survey campaigns of zk740001, to which
// larval-survey bulletins are booked. A new survey takes the highest number + 1 (not shown);
// every OK but a delete makes the survey the session's current one, once its statement went
// through, all larval-survey values together.

#include "shell/ModeButtonScreen.h"

class QComboBox;
class QLineEdit;
class TDBLookUpEdit;

namespace vetra::ui {
class DateEdit;
}

class TfrmPESQ : public vetra::shell::ModeButtonScreen
{
    Q_OBJECT

public:
    static constexpr int formTag = 11;

    explicit TfrmPESQ(QWidget *parent = nullptr);

protected:
    void HabilitaCampos() override;
    bool ValidaCampos() override;
    void IncluiRegistro() override;
    void AlteraRegistro() override;
    void ExcluiRegistro() override;
    void ConsultaRegistro() override;
    void selectByKey(vetra::db::Query &query) override;
    void showRecord(vetra::db::Query &query) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The warnings on leaving a day; they never block OK.
    void checkDays(bool leavingLastDay);
    void makeCurrent(const QString &number);

    QLineEdit *edtNridepes;
    TDBLookUpEdit *dledsidepes;
    QComboBox *cbbTpidepes;
    QLineEdit *edtPeamopes;
    vetra::ui::DateEdit *mseDtinipes;
    vetra::ui::DateEdit *mseDtfimpes;
    // A warning moves the focus between the days; that move is no leaving of its own.
    bool m_checkingDays = false;
};
