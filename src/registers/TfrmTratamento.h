#pragma once
// "ZK740051   -   Tratamento Antivetorial": the treatment campaigns of zk740010, each
// following from a larval survey, to which treatment bulletins are booked. A new campaign
// takes the highest number + 1, shown as it is tried; the number is found again through the
// description lookup, and the survey through the survey lookup. Every OK but a delete makes
// the campaign the session's current treatment once its statement went through.

#include "shell/ModeButtonScreen.h"

class QComboBox;
class QLineEdit;
class TDBLookUpEdit;

namespace vetra::ui {
class DateEdit;
}

class TfrmTratamento : public vetra::shell::ModeButtonScreen
{
    Q_OBJECT

public:
    static constexpr int formTag = 12;

    explicit TfrmTratamento(QWidget *parent = nullptr);

protected:
    void HabilitaCampos() override;
    void LimpaCampos() override;
    bool ValidaCampos() override;
    void IncluiRegistro() override;
    void AlteraRegistro() override;
    void ExcluiRegistro() override;
    void ConsultaRegistro() override;
    void keyExit() override;
    void selectByKey(vetra::db::Query &query) override;
    void showRecord(vetra::db::Query &query) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The warnings on leaving a day; they never block OK.
    void checkDays(bool leavingLastDay);
    void makeCurrent(const QString &number);

    QLineEdit *edtNridetra;
    TDBLookUpEdit *dleDsidetra;
    QComboBox *cbbTporitra;
    vetra::ui::DateEdit *mseDtinitra;
    vetra::ui::DateEdit *mseDtfintra;
    QLineEdit *edtNridepes;
    TDBLookUpEdit *dleDsidepes;
    // A warning moves the focus between the days; that move is no leaving of its own.
    bool m_checkingDays = false;
};
