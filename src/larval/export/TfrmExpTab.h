#pragma once
// "ZK740220 - Exporta Tabelas de Produção": one production or register table of the larval
// subsystem, narrowed to a district where the table allows it, copied into its fixed dBase file
// in the export folder. A failure leaves its message in "ERRO_EXPORT.txt".

#include "framework/ExportScreen.h"
#include "framework/HandOver.h"
#include "larval/records/LarvalExport.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

class TfrmExpTab : public vetra::framework::ExportScreen, public vetra::framework::Receives<vetra::framework::ExportTable>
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

protected:
    void firstShown() override;
    // "OK": the table chosen, the user's confirmation, the copy; a failure of the database or of
    // the file leaves its message in the error file.
    bool ready() override;
    void write() override;
    QString doneMessage() const override;
    void done() override;
    void failed(const std::exception &error) override;

private:
    int m_numExportacao = 0;
    std::optional<vetra::larval::LarvalExportTable> m_table;
    QString m_label; // the table's label, for the error message
    std::optional<int> m_district;

    QGroupBox *grbPesq;
    QLineEdit *edtNridepes;
    QLineEdit *edtDsidepes;
    QComboBox *cbxDsidedis;
    QLineEdit *edtTabela;
    QPushButton *bitAtualizar;
    QPushButton *bitCancelar;
};
