#pragma once
// "038 - Controle de cota.": the laboratory books each month's quota into its pool, hands it to
// the districts and moves it between units; a summary of a unit's month; the RIC reports.
// No family: each page opens, saves and cancels its own entry, which no family's single mode has.

#include "platform/ui/Screen.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

class TfrmControleCota : public vetra::ui::Screen
{
    Q_OBJECT

public:
    static constexpr int formNumber = 38;

    explicit TfrmControleCota(QWidget *parent = nullptr);

    // The unit code of a list item: its text before the first blank.
    static int unitOf(const QString &item);
    // The month number of a month list item: its first two characters.
    static int monthOf(const QString &item);

    void bmpNovoRemanejamentoClick();
    void bmpGravarNovoRemanejamentoClick();
    void bmpCancelarClick();
    void bmpNovaCotaInicialClick();
    void bmpGravaCotaInicialClick();
    void bmpGerarResumoClick();
    // The reports tab: RIC20 for a month chosen in the dialog, RIC21 for a typed month code, the
    // others as they are.
    void BitBtn8Click();
    void BitBtn9Click();

private:
    // Answers whether the tab at index may be left, cleaning it up as it goes.
    bool PageControl1Changing(int leaving);
    void onTabChanged(int index);
    void clearTransfer();
    void clearInitial();
    void lockTransfer(bool locked);
    void lockInitial(bool locked);

    QTabWidget *PageControl1;
    int m_currentTab = 0;
    bool m_settingTab = false;

    QComboBox *cbbMesRemaneja;
    QComboBox *cbbDoador;
    QComboBox *cbbBeneficiado;
    QLineEdit *mkeQtCotaRemaneja;
    QPushButton *bmpNovoRemanejamento;
    QPushButton *bmpGravarNovoRemanejamento;
    QPushButton *bmpCancelarNovoRemanejamento;
    QPlainTextEdit *memResumoRemanejamento;

    QComboBox *cbbMesNova;
    QComboBox *cbbDistritoNova;
    QLineEdit *mkeQtCotaNova;
    QPushButton *bmpNovaCotaInicial;
    QPushButton *bmpGravaCotaInicial;
    QPushButton *bmpCancelCotaInicial;
    QPlainTextEdit *memResumoNova;

    QComboBox *cbbMesResumo;
    QComboBox *cbbDistritoResumo;
    QPushButton *bmpGerarResumo;
    QPlainTextEdit *memResumoGeral;
};
