#pragma once
// "ZK740220 - Exporta Tabelas de Produção": one production or register table of the larval
// subsystem, narrowed to a district where the table allows it, copied into its fixed dBase file
// in the export folder. A failure leaves its message in "ERRO_EXPORT.txt".

#include "framework/HandOver.h"
#include "larval/records/LarvalExport.h"
#include "platform/ui/Screen.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

class TfrmExpTab : public vetra::ui::Screen, public vetra::framework::Receives<vetra::framework::ExportTable>
{
    Q_OBJECT

public:
    static constexpr int formTag = 49;
    explicit TfrmExpTab(QWidget *parent = nullptr);

    void receive(const vetra::framework::ExportTable &table) override;

    // The error file of the export folder.
    static QString errorFilePath();

public slots:
    void FormShow();
    void bitAtualizarClick();
    void bitCancelarClick();

protected:
    void firstShown() override;

private:
    int m_numExportacao = 0;
    std::optional<vetra::larval::LarvalExportTable> m_table;
    QString m_label; // the table's label, for the error message

    QGroupBox *grbPesq;
    QLineEdit *edtNridepes;
    QLineEdit *edtDsidepes;
    QComboBox *cbxDsidedis;
    QLineEdit *edtTabela;
    QPushButton *bitAtualizar;
    QPushButton *bitCancelar;
};
